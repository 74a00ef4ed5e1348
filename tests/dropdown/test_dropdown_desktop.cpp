// Drop-downs as a user meets them on a desktop: what the pop-up shows is
// read back from the screen (the keypad whole, the list's cells and colour
// boxes), its size and place through twenty openings and at the screen's
// bottom; Escape after work in the pop-up; typed times in a grid cell; the
// calculator's Back on a large number. The X11 suite runs these again on
// Xvfb under a window manager, where the window system answers late.

#include "dropdown/calckeypad.h"
#include "dropdown/calculator.h"
#include "dropdown/colorpicker.h"
#include "dropdown/dropdown_kit.h"
#include "dropdown/dropdownbutton.h"
#include "dropdown/dropdownform.h"
#include "dropdown/gridcelleditors.h"
#include "dropdown/itemselector.h"
#include "dropdown/trackmemo.h"
#include "dropdown/user_input.h"
#include "grid/stringgrid.h"
#include "platform/ui/trackbar.h"
#include "support/gui_kit.h"
#include "platform/qt/native_widget.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

using namespace ddtest;

namespace {

// The screen's pixels of a rectangle in screen coordinates.
QImage ScreenPixels(const TRect &r)
{
    lwtest::ProcessMessages();
    QScreen *s = QGuiApplication::primaryScreen();
    return s->grabWindow(0, r.Left, r.Top, r.Width(), r.Height()).toImage().convertToFormat(QImage::Format_RGB32);
}

TColor ColorOf(QRgb p)
{
    return TColor(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

// The points of a painted control (client coordinates) whose screen pixel
// differs from what the control drew there.
QStringList Unshown(TWinControl *c, const QList<TPoint> &points)
{
    QStringList wrong;
    const QImage *drawn = lw::BackingImage(c);
    if (!drawn)
        return {QStringLiteral("no image")};
    const TRect nc = c->NonClientInsets();
    const TPoint o = c->ClientToScreen(TPoint(0, 0));
    const QImage screen = ScreenPixels(TRect(o.X, o.Y, o.X + c->ClientWidth(), o.Y + c->ClientHeight()));
    for (const TPoint &p : points) {
        const QRgb want = drawn->pixel(p.X + nc.Left, p.Y + nc.Top) | 0xFF000000u;
        const QRgb got = screen.valid(p.X, p.Y) ? screen.pixel(p.X, p.Y) | 0xFF000000u : 0;
        if (want != got)
            wrong << QStringLiteral("(%1,%2) drawn %3 shown %4")
                         .arg(p.X).arg(p.Y).arg(want, 8, 16, QLatin1Char('0')).arg(got, 8, 16, QLatin1Char('0'));
    }
    return wrong;
}

// What Probe finds unshown once the window system has had its time to put
// the last paint on the screen (a loaded machine shows it late).
QStringList UnshownOnceShown(const std::function<QStringList()> &Probe)
{
    QStringList wrong;
    Hands().WaitFor([&] { return (wrong = Probe()).isEmpty(); });
    return wrong;
}

// A fixture on a shown, active form; the tests work it with the user's hands.
class DropDownOnDesktop : public ::testing::Test
{
protected:
    void SetUp() override { SetTickCountSource([this] { return m_now += 1000; }); }
    void TearDown() override
    {
        Hands().Forget();
        SetTickCountSource({});
    }

    template <class T>
    T *Make(int formLeft, int formTop, int formHeight = 300, int editTop = 40, int editWidth = 180)
    {
        m_form = std::make_unique<TForm>();
        m_form->SetBorderStyle(bsNone);
        m_form->SetBounds(formLeft, formTop, 420, formHeight);
        auto *dd = new T(m_form.get());
        dd->SetParent(m_form.get());
        dd->SetBounds(30, editTop, editWidth, 21);
        dd->SetTabStop(true);
        m_form->Show();
        Hands().WaitForActive(m_form.get());
        dd->SetFocus();
        Hands().Settle();
        return dd;
    }
    static bool Open(TLoomCustomDropDown *d) { return d->DroppedDown() && d->DropDownForm()->Visible(); }
    static bool Shut(TLoomCustomDropDown *d) { return !d->DropDownForm()->Visible(); }
    // The pop-up as the window system has it.
    static QSize WindowSize(TLoomCustomDropDown *d) { return lw::NativeWidget(d->DropDownForm())->size(); }

    std::unique_ptr<TForm> m_form;

private:
    uint32_t m_now = 100000;
};

int KeyIndex(TCustomButtonPanel *pad, const QString &caption)
{
    for (int i = 0; i < pad->Buttons()->Count(); ++i)
        if (pad->Buttons()->Items(i)->Caption() == caption)
            return i;
    return -1;
}

void ClickKey(TCustomButtonPanel *pad, const QString &caption)
{
    const int i = KeyIndex(pad, caption);
    ASSERT_GE(i, 0) << caption.toStdString();
    const TPoint c = Centre(pad->Buttons()->Items(i)->Rect());
    Hands().Click(pad, c.X, c.Y);
}

// The keypad as drawn is the keypad on the screen: every key's centre and
// the pad's far corner.
QStringList KeypadUnshown(TCustomButtonPanel *pad)
{
    QList<TPoint> points;
    for (int i = 0; i < pad->Buttons()->Count(); ++i)
        if (pad->Buttons()->Items(i)->FWidth > 0)
            points << Centre(pad->Buttons()->Items(i)->Rect());
    points << TPoint(pad->ClientWidth() - 2, pad->ClientHeight() - 2);
    return Unshown(pad, points);
}

} // namespace

TEST_F(DropDownOnDesktop, TwentyOpeningsKeepTheUsersSize)
{
    // The size the user gave with the grip.
    auto *dd = Make<TTestDropDown>(100, 100);
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([dd] { return Open(dd); }));
    TDropDownForm *popup = dd->DropDownForm();
    TLoomFooter *footer = popup->Footer();
    ASSERT_NE(footer, nullptr);
    const int w = popup->Width() + 40, h = popup->Height() + 30;
    Hands().Drag(footer, footer->Width() - 4, footer->Height() - 4, 40, 30);
    ASSERT_TRUE(Hands().WaitFor([&] { return popup->Width() == w && popup->Height() == h; }))
        << popup->Width() << "x" << popup->Height();
    Hands().Key(VK_RETURN);
    ASSERT_TRUE(Hands().WaitFor([dd] { return Shut(dd); }));
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        Hands().WaitFor([dd] { return dd->Focused(); });
        Hands().Key(VK_F4);
        ASSERT_TRUE(Hands().WaitFor([&] { return Open(dd) && WindowSize(dd) == QSize(w, h); }))
            << popup->Width() << "x" << popup->Height() << ", window " << WindowSize(dd).width() << "x"
            << WindowSize(dd).height();
        EXPECT_EQ(popup->Width(), w);
        EXPECT_EQ(popup->Height(), h);
        // The content's far corner shows on the screen.
        TProbeContent *c = dd->Content;
        EXPECT_EQ(UnshownOnceShown([c] { return Unshown(c, {TPoint(c->ClientWidth() - 2, c->ClientHeight() - 2)}); }),
                  QStringList());
        Hands().Key(VK_RETURN);
        ASSERT_TRUE(Hands().WaitFor([dd] { return Shut(dd); }));
    }

    // The calculator keeps its keypad whole, opening after opening.
    FormatGuard format(u'.', u',');
    auto *calc = Make<TLoomCalculatorDropdown>(100, 100);
    QSize first;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        Hands().WaitFor([calc] { return calc->Focused(); });
        Hands().Key(VK_F4);
        ASSERT_TRUE(Hands().WaitFor([calc] { return Open(calc); }));
        const QSize size(calc->DropDownForm()->Width(), calc->DropDownForm()->Height());
        if (i == 0)
            first = size;
        EXPECT_EQ(size, first);
        EXPECT_EQ(size.width(), 230);
        EXPECT_TRUE(Hands().WaitFor([&] { return WindowSize(calc) == first; }));
        EXPECT_EQ(UnshownOnceShown([calc] { return KeypadUnshown(calc->ButtonPanel()); }), QStringList());
        Hands().Key(VK_RETURN);
        ASSERT_TRUE(Hands().WaitFor([calc] { return Shut(calc); }));
    }
}

TEST_F(DropDownOnDesktop, CalculatorAtTheBottomOfTheScreenIsWhollyVisible)
{
    FormatGuard format(u'.', u',');
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    // The edit's top plus the pop-up's height is just inside the screen,
    // its bottom plus that height is not.
    auto *calc = Make<TLoomCalculatorDropdown>(100, screenH - 180, 180, 24);
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([calc] { return Open(calc); }));
    TDropDownForm *popup = calc->DropDownForm();
    const TRect edit = lwtest::ScreenBounds(calc);
    ASSERT_LT(edit.Top + popup->Height(), screenH);
    ASSERT_GT(edit.Bottom + popup->Height(), screenH);
    const TRect work = Screen->MonitorFromPoint(TPoint(edit.Left, edit.Top)).WorkareaRect;
    const TRect r = lwtest::ScreenBounds(popup);
    EXPECT_GE(r.Top, work.Top);
    EXPECT_LE(r.Bottom, work.Bottom);
    EXPECT_GE(r.Left, work.Left);
    EXPECT_LE(r.Right, work.Right);
    // Above the edit, touching it.
    EXPECT_EQ(r.Bottom, edit.Top);
    EXPECT_EQ(UnshownOnceShown([calc] { return KeypadUnshown(calc->ButtonPanel()); }), QStringList());
}

TEST_F(DropDownOnDesktop, ColourListShowsAllSixteenNamedColours)
{
    // Without bars, and with both (as every grid cell editor gives it).
    for (const bool bars : {false, true}) {
        SCOPED_TRACE(bars ? "with bars" : "without bars");
        auto *p = Make<TLoomColorPickerDropDown>(100, 100);
        p->AddDefaultColors();
        p->DropDownHeader()->SetVisible(bars);
        p->DropDownFooter()->SetVisible(bars);
        p->SetItemIndex(0);
        Hands().Key(VK_F4);
        ASSERT_TRUE(Hands().WaitFor([p] { return Open(p); }));
        TLoomCustomItemSelector *list = p->ItemSelector();
        ASSERT_TRUE(list && list->Visible());
        EXPECT_FALSE(list->HorzScrollBar().IsScrollBarVisible());
        TCustomItemSelector *panel = list->Panel();
        for (int i = 0; i < 16; ++i) {
            SCOPED_TRACE(i);
            if (i > 0)
                Hands().Key(VK_DOWN);
            ASSERT_TRUE(Hands().WaitFor([p, i] { return p->ItemIndex() == i; }));
            // The item lies wholly in the list's visible client area.
            const TPoint lo = list->ClientToScreen(TPoint(0, 0));
            const TRect visible(lo.X, lo.Y, lo.X + list->ClientWidth(), lo.Y + list->ClientHeight());
            const TRect ir = panel->GetItemRect(i);
            const TPoint io = panel->ClientToScreen(TPoint(ir.Left, ir.Top));
            const TRect item(io.X, io.Y, io.X + ir.Width(), io.Y + ir.Height());
            EXPECT_GE(item.Left, visible.Left);
            EXPECT_LE(item.Right, visible.Right);
            EXPECT_GE(item.Top, visible.Top);
            EXPECT_LE(item.Bottom, visible.Bottom);
            // The screen shows its colour box and its caption's ink.
            // (Once the window system has put the paint on the screen.)
            const TColor want = p->Colors()->Items(i)->Color();
            int box = 0, ink = 0;
            const auto Count = [&] {
                const QImage shown = ScreenPixels(item);
                box = ink = 0;
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x) {
                        const TColor c = ColorOf(shown.pixel(x, y));
                        box += c == want;
                        ink += x > ir.Width() / 3 && qGray(shown.pixel(x, y)) < 128;
                    }
                return box >= 60 && ink >= 10;
            };
            Hands().WaitFor(Count);
            EXPECT_GE(box, 60) << p->Colors()->Items(i)->Caption().toStdString();
            EXPECT_GE(ink, 10) << p->Colors()->Items(i)->Caption().toStdString();
        }
        // The last caption ends inside the list.
        const QString last = p->Colors()->Items(15)->Caption();
        EXPECT_LE(panel->GetItemRect(15).Right, list->ClientWidth()) << last.toStdString();
        Hands().Key(VK_ESCAPE);
        ASSERT_TRUE(Hands().WaitFor([p] { return Shut(p); }));
    }
}

TEST_F(DropDownOnDesktop, EscapeRestoresTheOpeningValueAfterWork)
{
    FormatGuard format(u'.', u',');
    auto *calc = Make<TLoomCalculatorDropdown>(100, 100);
    calc->SetValue(12);
    ASSERT_EQ(calc->Text(), QStringLiteral("12.00"));
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([calc] { return Open(calc); }));
    for (const char *k : {"5", "+", "3", "="})
        ClickKey(calc->ButtonPanel(), QString::fromLatin1(k));
    ASSERT_TRUE(Hands().WaitFor([calc] { return calc->Text() == QLatin1String("8.00"); })) << calc->Text().toStdString();
    Hands().Key(VK_ESCAPE);
    ASSERT_TRUE(Hands().WaitFor([calc] { return Shut(calc); }));
    EXPECT_EQ(calc->Text(), QStringLiteral("12.00"));

    auto *track = Make<TLoomTrackBarDropDown>(100, 100);
    track->SetMax(10);
    track->SetPosition(4);
    QStringList events;
    track->OnBeforeDropUp = [&](TObject *) { events << QStringLiteral("before up"); };
    track->OnDropUp = [&](TObject *, bool cancelled) { events << (cancelled ? QStringLiteral("up cancel") : QStringLiteral("up")); };
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([track] { return Open(track); }));
    // Opening closes nothing; the pop-up is as wide as the edit.
    EXPECT_EQ(events, QStringList());
    EXPECT_EQ(track->DropDownForm()->Width(), track->Width());
    TTrackBar *bar = track->TrackBar();
    Hands().Click(bar, bar->ClientWidth() - 6, bar->ClientHeight() / 2);
    ASSERT_TRUE(Hands().WaitFor([track] { return track->Position() != 4; }));
    Hands().Key(VK_ESCAPE);
    ASSERT_TRUE(Hands().WaitFor([track] { return Shut(track); }));
    EXPECT_EQ(track->Position(), 4);
    EXPECT_EQ(track->Text(), QStringLiteral("4"));
    EXPECT_EQ(events, QStringList({QStringLiteral("before up"), QStringLiteral("up cancel")}));

    // The memo's pop-up is as wide as its edit too.
    auto *memo = Make<TLoomMemoDropDown>(100, 100);
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([memo] { return Open(memo); }));
    EXPECT_EQ(memo->DropDownForm()->Width(), memo->Width());
    Hands().Key(VK_ESCAPE);
    ASSERT_TRUE(Hands().WaitFor([memo] { return Shut(memo); }));
}

TEST_F(DropDownOnDesktop, CalculatorBackOnALargeNumber)
{
    FormatGuard format(u'.', u',');
    auto *calc = Make<TLoomCalculatorDropdown>(100, 100);
    calc->SetValue(123456789012346000.0);
    EXPECT_EQ(calc->Text(), QStringLiteral("123456789012346000.00"));
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([calc] { return Open(calc); }));
    ClickKey(calc->ButtonPanel(), QStringLiteral("Back"));
    EXPECT_TRUE(Hands().WaitFor([calc] { return calc->Text() == QLatin1String("12345678901234600.00"); }))
        << calc->Text().toStdString();
    ClickKey(calc->ButtonPanel(), QStringLiteral("Back"));
    EXPECT_TRUE(Hands().WaitFor([calc] { return calc->Text() == QLatin1String("1234567890123460.00"); }))
        << calc->Text().toStdString();
}

TEST_F(DropDownOnDesktop, TypedTimesInAGridCell)
{
    InstallGridDropDownEditors();
    m_form = std::make_unique<TForm>();
    m_form->SetBorderStyle(bsNone);
    m_form->SetBounds(100, 100, 520, 260);
    auto *grid = new TLoomStringGrid(m_form.get());
    grid->SetParent(m_form.get());
    grid->SetBounds(5, 5, 500, 200);
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetDefaultColWidth(150);
    grid->SetOptions(grid->Options() | goEditing);
    grid->OnGetEditorType = [](TObject *, int ACol, int, TEditorType &e) {
        if (ACol == 1)
            e = edTimePickerDropDown;
    };
    grid->SetCells(1, 1, QStringLiteral("12:20:30"));
    m_form->Show();
    Hands().WaitForActive(m_form.get());
    grid->SetFocus();
    grid->FocusCell(1, 1, true);
    Hands().Settle();
    auto *editor = dynamic_cast<TLoomTimePickerDropDown *>(grid->DropDownEditor(edTimePickerDropDown)->Control());
    ASSERT_NE(editor, nullptr);

    // "99" over the hours is no time: Enter leaves the cell as it was.
    Hands().Key(VK_F2);
    ASSERT_TRUE(Hands().WaitFor([editor] { return editor->Visible() && editor->Focused(); }));
    EXPECT_EQ(editor->Text(), QStringLiteral("12:20:30"));
    Hands().Key(VK_HOME);
    Hands().Key('9');
    Hands().Key('9');
    ASSERT_TRUE(Hands().WaitFor([editor] { return editor->Text().startsWith(QLatin1String("99")); }))
        << editor->Text().toStdString();
    Hands().Key(VK_RETURN);
    ASSERT_TRUE(Hands().WaitFor([editor] { return !editor->Visible(); }));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("12:20:30"));

    // An empty cell edited next opens as 0, not with the last cell's time,
    // and stays empty when nothing was changed.
    grid->FocusCell(1, 2, true);
    Hands().Settle();
    Hands().Key(VK_F2);
    ASSERT_TRUE(Hands().WaitFor([editor] { return editor->Visible() && editor->Focused(); }));
    EXPECT_EQ(editor->Text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(editor->Time(), 0.0);
    Hands().Key(VK_RETURN);
    ASSERT_TRUE(Hands().WaitFor([editor] { return !editor->Visible(); }));
    EXPECT_EQ(grid->Cells(1, 2), QString());
}
