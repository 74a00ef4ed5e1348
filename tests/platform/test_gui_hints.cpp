// The application's hint: shown after the pause over a control with a hint,
// changeable through CM_HINTSHOW (text and window class), cancelled on demand.

#include "gui_test_controls.h"

#include "platform/ui/images.h"
#include "platform/qt/native_widget.h"

#include <QWidget>
#include <QWindow>

using namespace lwtest;

namespace {

class TOtherHint : public THintWindow
{
public:
    using THintWindow::THintWindow;
    QString ClassName() const override { return QStringLiteral("TOtherHint"); }
};

bool HintShowing()
{
    THintWindow *w = Application->CurrentHintWindow();
    return w && lw::NativeWidgetIfMade(w) && lw::NativeWidgetIfMade(w)->isVisible();
}

} // namespace

class GuiHints : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        Application->HintPause = 5;
        Application->HintHidePause = 5000;
    }
    void TearDown() override
    {
        Application->CancelHint();
        Application->HintPause = 500;
        Application->HintHidePause = 2500;
        GuiTest::TearDown();
    }
};

TEST_F(GuiHints, TheShortHintShowsAfterThePause)
{
    TForm *f = NewForm();
    auto *label = new TTestLabel(f);
    label->SetParent(f);
    label->SetBounds(10, 10, 80, 16);
    label->SetHint(QStringLiteral("Open|Opens an existing project"));
    label->SetShowHint(true);
    auto *plain = new TTestLabel(f);
    plain->SetParent(f);
    plain->SetBounds(10, 50, 80, 16);
    f->Show();

    MouseMove(label);
    ASSERT_TRUE(WaitUntil(HintShowing));
    EXPECT_EQ(Application->CurrentHintWindow()->Caption(), QStringLiteral("Open"));
    EXPECT_EQ(Application->Hint, QStringLiteral("Opens an existing project"));
    EXPECT_EQ(Application->HintControl(), label);
    // Below the cursor.
    EXPECT_GT(Application->CurrentHintWindow()->Top(), label->ClientToScreen(TPoint(0, 0)).Y);

    // Moving to a control without a hint takes it away.
    MouseMove(plain);
    EXPECT_FALSE(HintShowing());

    // A click cancels a pending hint.
    MouseMove(label);
    Click(label);
    WaitUntil([] { return false; }, 30);
    EXPECT_FALSE(HintShowing());
}

TEST_F(GuiHints, CmHintShowChangesTextAndWindowClassOrRefuses)
{
    TForm *f = NewForm();
    auto *box = new TLogBox(f);
    box->SetParent(f);
    box->SetHint(QStringLiteral("cell"));
    box->SetShowHint(true);
    bool refuse = false;
    box->OnMessage = [&](TMessage &m) {
        if (m.Msg != CM_HINTSHOW)
            return;
        auto *info = reinterpret_cast<THintInfo *>(m.LParam);
        EXPECT_EQ(info->HintControl, box);
        info->HintStr = QStringLiteral("Row 3: 42");
        info->HintWindowClass = [] { return new TOtherHint(nullptr); };
        if (refuse)
            m.Result = 1;
    };
    f->Show();
    MouseMove(box, 10, 10);
    ASSERT_TRUE(WaitUntil(HintShowing));
    EXPECT_EQ(Application->CurrentHintWindow()->ClassName(), QStringLiteral("TOtherHint"));
    EXPECT_EQ(Application->CurrentHintWindow()->Caption(), QStringLiteral("Row 3: 42"));
    Application->CancelHint();
    EXPECT_FALSE(HintShowing());

    refuse = true;
    MouseMove(f, 250, 150);
    MouseMove(box, 10, 10);
    WaitUntil([] { return false; }, 40);
    EXPECT_FALSE(HintShowing());
}

// The hint window holds its whole text: descenders inside the bottom edge,
// and a long hint on one line, not wrapped into a window one line high.
TEST_F(GuiHints, TheWindowHoldsItsWholeText)
{
    TForm *f = NewForm();
    auto *label = new TTestLabel(f);
    label->SetParent(f);
    label->SetBounds(10, 10, 80, 16);
    label->SetShowHint(true);
    f->Show();
    const QString Hints[] = {QStringLiteral("Collapse"), QStringLiteral("Expand"),
                             QStringLiteral("Enable Auto Size of Table Columns by Double Click (jpqgy)"),
                             QStringLiteral("Jump into next field in the tables by pressing the Enter Key, "
                                            "typing quickly and going through every page")};
    for (const QString &H : Hints) {
        SCOPED_TRACE(H.toStdString());
        label->SetHint(H);
        MouseMove(f, 250, 150);
        MouseMove(label);
        ASSERT_TRUE(WaitUntil(HintShowing));
        THintWindow *w = Application->CurrentHintWindow();
        const QImage Shot = Screenshot(w);
        // The rows and columns inside the one-pixel frame that hold ink
        // (darker than the background).
        const QRgb Back = Shot.pixel(Shot.width() / 2, 1);
        int Top = Shot.height(), Bottom = -1, Right = -1;
        for (int Y = 1; Y < Shot.height() - 1; ++Y)
            for (int X = 1; X < Shot.width() - 1; ++X)
                if (qGray(Shot.pixel(X, Y)) < qGray(Back) - 60) {
                    Top = std::min(Top, Y);
                    Bottom = std::max(Bottom, Y);
                    Right = std::max(Right, X);
                }
        ASSERT_GE(Bottom, 0) << "no text drawn";
        EXPECT_LT(Bottom, Shot.height() - 2) << "descenders cut";
        EXPECT_LT(Right, Shot.width() - 2) << "text cut at the right";
        // One line: the ink is no taller than a line of the hint font.
        TBitmap Probe(1, 1);
        Probe.Canvas()->Font()->Assign(w->Font());
        EXPECT_LE(Bottom - Top + 1, Probe.Canvas()->TextHeight(H)) << "the text wrapped";
        Application->CancelHint();
    }
}

// No hint starts while a mouse button is held, however long the pointer rests
// (a column sized by its border, a drag); the first move after the release
// starts the wait again. A hint that comes up while a modal form runs is
// that form's window, not one the form blocks.
TEST_F(GuiHints, NoHintStartsWhileAButtonIsHeldAndAHintBelongsToTheModalForm)
{
    TForm *f = NewForm();
    auto *box = new TLogBox(f);
    box->SetParent(f);
    box->SetBounds(10, 10, 120, 60);
    box->SetHint(QStringLiteral("cell"));
    box->SetShowHint(true);
    RunModal(f, [&] {
        MouseMove(box, 10, 10);
        MouseDown(box, 10, 10);
        for (int X = 12; X < 60; X += 4)
            MouseMove(box, X, 10, Qt::LeftButton);
        WaitUntil([] { return false; }, 60);
        EXPECT_FALSE(HintShowing());
        MouseUp(box, 60, 10);
        MouseMove(box, 62, 10);
        ASSERT_TRUE(WaitUntil(HintShowing));
        QWindow *Hint = lw::NativeWidgetIfMade(Application->CurrentHintWindow())->windowHandle();
        ASSERT_NE(Hint, nullptr);
        EXPECT_EQ(Hint->transientParent(), lw::NativeWidget(f)->windowHandle());
        Application->CancelHint();
        f->SetModalResult(mrCancel);
    });
}
