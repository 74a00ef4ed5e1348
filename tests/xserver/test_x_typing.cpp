// Typing into grid cells through a real X server, at a fast typist's pace.

#include "support/gui_kit.h"
#include "support/xserver.h"

#include "grid/stringgrid.h"
#include "platform/ui/forms.h"
#include "platform/qt/native_widget.h"

#include <QRandomGenerator>
#include <QThread>
#include <QWidget>

#include <memory>

using namespace lwtest;

namespace {

class XTyping : public XServerTest
{
protected:
    void SetUp() override
    {
        XServerTest::SetUp();
        if (IsSkipped())
            return;
        Form.reset(new TForm(nullptr));
        Form->SetBounds(40, 40, 360, 420);
        G = new TLoomStringGrid(Form.get());
        G->SetParent(Form.get());
        G->SetBounds(8, 8, 320, 360);
        G->SetColCount(2);
        G->SetRowCount(Cells + 1);
        G->SetOptions(G->Options() | goEditing);
        // Moving to a cell takes a while, as on a loaded machine: the keys
        // typed meanwhile wait in the queue together.
        G->OnSelectCell = [this](TObject *, int, int ARow, bool &) {
            if (ARow != SlowRow) {
                SlowRow = ARow;
                QThread::msleep(40);
            }
        };
        Form->Show();
        ASSERT_TRUE(WaitUntil([this] { return lw::NativeWidget(Form)->isActiveWindow(); }))
            << "the form never became the active window";
        G->SetFocus();
        G->FocusCell(1, 1);
        ProcessMessages();
    }
    void TearDown() override { Form.reset(); }

    static constexpr int Cells = 200;
    std::unique_ptr<TForm> Form;
    TLoomStringGrid *G = nullptr;
    int SlowRow = -1;
};

// Each cell gets a three-digit number typed into it while it is not being
// edited, then Down leaves it for the next one. The first key opens the
// editor and has to reach it before the keys typed after it: the numbers
// are chosen so that any two swapped digits show.
TEST_F(XTyping, EveryCellKeepsTheOrderOfItsKeysAtTenToThirtyMillisecondsAKey)
{
    QRandomGenerator random(58);
    QStringList expected;
    QString script;
    for (int i = 0; i < Cells; ++i) {
        QString value;
        while (value.size() < 3) {
            const QChar d = QChar(u'0' + random.bounded(10));
            if (!value.contains(d))
                value += d;
        }
        expected << value;
        for (QChar d : value)
            script += QStringLiteral("key --delay 0 %1\nsleep 0.0%2\n").arg(d).arg(10 + random.bounded(21), 2, 10, QChar(u'0'));
        script += QStringLiteral("key --delay 0 Down\nsleep 0.0%1\n").arg(10 + random.bounded(21), 2, 10, QChar(u'0'));
    }
    ASSERT_TRUE(RunXdotool(script));
    ASSERT_TRUE(WaitUntil([this] { return G->Row() == Cells || !G->Cells(1, Cells).isEmpty(); }));
    ProcessMessages();
    QStringList wrong;
    for (int i = 0; i < Cells; ++i)
        if (G->Cells(1, i + 1) != expected[i])
            wrong << QStringLiteral("row %1: \"%2\" for \"%3\"").arg(i + 1).arg(G->Cells(1, i + 1), expected[i]);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " of " << Cells << " cells wrong: "
                                 << wrong.mid(0, 8).join(QStringLiteral("; ")).toStdString();
}

} // namespace
