// The analogue clock: the angle of a point as a minute and an hour (tables),
// clicks on the face, outside it and on the AM/PM box, the keys the time
// picker hands over, animation steps driven tick by tick (no sleeping), and
// the drawing by pixel probes: hands, tick marks, numbers, centre point.

#include "dropdown/watch.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "support/gui_kit.h"
#include "platform/qt/native_widget.h"

#include <QEvent>
#include <QImage>
#include <QWidget>

#include <cmath>

using namespace lwtest;

namespace {

// A 180 x 180 clock: face 10..170, centre (90, 90), radius 80.
struct WatchOnForm
{
    explicit WatchOnForm(bool animation = false)
    {
        Form = std::make_unique<TForm>();
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(100, 100, 220, 220);
        Watch = new TLoomWatch(Form.get());
        Watch->SetParent(Form.get());
        Watch->SetBounds(0, 0, 180, 180);
        Watch->Animation = animation;
        Watch->OnChange = [this](TObject *) { ++Changes; };
        Form->Show();
        ProcessMessages();
    }
    void SetTime(int h, int m) { Watch->SetTime(EncodeTime(h, m, 0, 0)); }
    QString HourMinute() const
    {
        int h, m, s, ms;
        DecodeTime(Watch->Time(), h, m, s, ms);
        return QString::asprintf("%02d:%02d", h, m);
    }
    // Ticks the animation until it stops, noting the time after each tick.
    QStringList Animate()
    {
        QStringList seen;
        for (int i = 0; i < 100 && Watch->AnimationTimer()->Enabled(); ++i) {
            Watch->AnimationTimer()->Tick();
            if (seen.isEmpty() || seen.last() != HourMinute())
                seen << HourMinute();
        }
        return seen;
    }
    TColor Pixel(int x, int y)
    {
        ProcessMessages();
        return QColorToColor(Screenshot(Watch).pixelColor(x, y));
    }
    // The colour within one pixel of the point.
    bool Near(int x, int y, TColor c)
    {
        ProcessMessages();
        const QImage img = Screenshot(Watch);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (QColorToColor(img.pixelColor(x + dx, y + dy)) == c)
                    return true;
        return false;
    }
    int CountNear(TColor c, int tolerance = 40)
    {
        ProcessMessages();
        const QImage img = Screenshot(Watch);
        const QColor want(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor p = img.pixelColor(x, y);
                if (std::abs(p.red() - want.red()) + std::abs(p.green() - want.green()) +
                        std::abs(p.blue() - want.blue()) <=
                    tolerance)
                    ++n;
            }
        return n;
    }
    std::unique_ptr<TForm> Form;
    TLoomWatch *Watch = nullptr;
    int Changes = 0;
};

} // namespace

TEST(Watch, AngleToMinuteAndHour)
{
    WatchOnForm f;
    struct Row
    {
        int X, Y, Minute;
    };
    // Quadrants include their axes; the top gives 60, which becomes 0.
    for (const Row r : {Row{90, 90, 23}, Row{90, 5, 0}, Row{170, 90, 15}, Row{90, 175, 30}, Row{5, 90, 45},
                        Row{150, 30, 7}, Row{30, 150, 37}, Row{150, 150, 23}, Row{30, 30, 53}, Row{95, 20, 1},
                        Row{85, 20, 59}})
        EXPECT_EQ(f.Watch->AngleToMinute(r.X, r.Y), r.Minute) << r.X << "," << r.Y;

    struct HourRow
    {
        int X, Y, AM, PM;
    };
    for (const HourRow r : {HourRow{90, 20, 0, 12}, HourRow{95, 20, 0, 12}, HourRow{85, 20, 0, 12},
                            HourRow{90, 90, 5, 17}, HourRow{40, 90, 9, 21}, HourRow{140, 90, 3, 15}}) {
        f.SetTime(8, 0);
        EXPECT_EQ(f.Watch->AngleToHour(r.X, r.Y), r.AM) << r.X << "," << r.Y;
        f.SetTime(20, 0);
        EXPECT_EQ(f.Watch->AngleToHour(r.X, r.Y), r.PM) << r.X << "," << r.Y;
    }
}

TEST(Watch, ClicksSetHourMinuteAndHalfOfTheDay)
{
    WatchOnForm f;
    f.SetTime(3, 10);
    // Inside the face: the hour; the exact centre is 5 o'clock.
    Click(f.Watch, 90, 90);
    EXPECT_EQ(f.HourMinute(), QStringLiteral("05:10"));
    Click(f.Watch, 90, 20);
    EXPECT_EQ(f.HourMinute(), QStringLiteral("00:10"));
    // Outside it: the minute.
    Click(f.Watch, 175, 90);
    EXPECT_EQ(f.HourMinute(), QStringLiteral("00:15"));
    Click(f.Watch, 90, 3);
    EXPECT_EQ(f.HourMinute(), QStringLiteral("00:00"));

    // The AM/PM box switches the half of the day.
    f.SetTime(9, 30);
    EXPECT_TRUE(f.Watch->AM());
    const TRect box = f.Watch->GetAMPMRect();
    ASSERT_GT(box.Width(), 8);
    const TPoint c((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    Click(f.Watch, c.X, c.Y);
    EXPECT_EQ(f.HourMinute(), QStringLiteral("21:30"));
    EXPECT_FALSE(f.Watch->AM());
    Click(f.Watch, 90, 20); // 12 o'clock in the PM half
    EXPECT_EQ(f.HourMinute(), QStringLiteral("12:30"));
    Click(f.Watch, c.X, c.Y);
    EXPECT_EQ(f.HourMinute(), QStringLiteral("00:30"));

    // With animation the box plays its roll and lands on the other half.
    WatchOnForm g(true);
    g.SetTime(21, 30);
    Click(g.Watch, c.X, c.Y);
    EXPECT_EQ(g.HourMinute(), QStringLiteral("09:30"));
    EXPECT_TRUE(g.Watch->AM());

    // A live clock takes no clicks.
    f.Watch->Settings()->SetAuto(true);
    const TDateTime before = f.Watch->Time();
    Click(f.Watch, 175, 90);
    EXPECT_EQ(f.Watch->Time(), before);
    EXPECT_TRUE(f.Watch->WatchTimer()->Enabled());
    f.Watch->Settings()->SetAuto(false);
    EXPECT_FALSE(f.Watch->WatchTimer()->Enabled());
}

namespace {

// Notes the AM/PM box of every picture the clock puts on the screen.
class BoxFrames : public QObject
{
public:
    BoxFrames(TLoomWatch *Watch, const TRect &Box) : m_watch(Watch), m_box(Box.Left, Box.Top, Box.Width(), Box.Height())
    {
        lw::NativeWidget(Watch)->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && lw::BackingImage(m_watch))
            Frames << lw::BackingImage(m_watch)->copy(m_box);
        return false;
    }
    QList<QImage> Frames;

private:
    TLoomWatch *m_watch;
    QRect m_box;
};

} // namespace

TEST(Watch, TheAMPMRollShowsItsFrames)
{
    WatchOnForm g(true);
    g.SetTime(9, 30);
    ASSERT_TRUE(WaitUntil([&g] { return lw::BackingImage(g.Watch) != nullptr; }));
    const TRect box = g.Watch->GetAMPMRect();
    ASSERT_GT(box.Height(), 8);
    const QImage am = lw::BackingImage(g.Watch)->copy(box.Left, box.Top, box.Width(), box.Height());
    BoxFrames seen(g.Watch, box);
    Click(g.Watch, (box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    ProcessMessages();
    ASSERT_FALSE(g.Watch->AM());
    const QImage pm = lw::BackingImage(g.Watch)->copy(box.Left, box.Top, box.Width(), box.Height());
    ASSERT_NE(am, pm);
    // Each frame of the roll reached the screen: the text moving through
    // the box, neither "AM" nor "PM" standing.
    int between = 0;
    for (const QImage &f : seen.Frames)
        between += f != am && f != pm;
    EXPECT_GE(between, box.Height() / 2) << seen.Frames.size() << " pictures shown";
}

TEST(Watch, AnimationStepsWithOneChange)
{
    WatchOnForm f(true);
    f.SetTime(3, 0);
    f.Watch->SetHour(9);
    EXPECT_EQ(f.HourMinute(), QStringLiteral("03:00")); // moves only with the ticks
    EXPECT_EQ(f.Animate(), QStringList({"04:00", "05:00", "06:00", "07:00", "08:00", "09:00"}));
    EXPECT_EQ(f.Changes, 1);
    EXPECT_FALSE(f.Watch->AnimationTimer()->Enabled());

    // A larger distance takes larger steps: 0 -> 20 with factor 10 by 2s.
    f.Changes = 0;
    f.SetTime(0, 0);
    f.Watch->SetHour(20);
    const QStringList hours = f.Animate();
    EXPECT_EQ(hours.first(), QStringLiteral("02:00"));
    EXPECT_EQ(hours.last(), QStringLiteral("20:00"));
    EXPECT_EQ(f.Changes, 1);

    // 50 -> 0 runs forward through 12 o'clock and carries the hour once.
    f.Changes = 0;
    f.SetTime(10, 50);
    f.Watch->SetMinute(0);
    EXPECT_EQ(f.Animate(), QStringList({"10:51", "10:52", "10:53", "10:54", "10:55", "10:56", "10:57", "10:58",
                                        "10:59", "11:00"}));
    EXPECT_EQ(f.Changes, 1);

    // Backward past 12 o'clock does not borrow.
    f.SetTime(10, 10);
    f.Watch->SetMinute(0);
    EXPECT_EQ(f.Animate().last(), QStringLiteral("10:00"));
}

TEST(Watch, KeysWithAndWithoutAnimation)
{
    struct Row
    {
        int H, M;
        WORD Key;
        const char *After;
    };
    const Row rows[] = {
        {10, 59, VK_RIGHT, "11:00"}, {10, 45, VK_END, "11:00"}, {10, 15, VK_END, "10:00"},
        {11, 0, VK_LEFT, "10:59"},   {0, 0, VK_LEFT, "23:59"},  {23, 5, VK_PRIOR, "00:05"},
        {0, 5, VK_NEXT, "23:05"},    {7, 5, VK_HOME, "12:05"},  {15, 5, 'A', "03:05"},
        {3, 5, 'P', "15:05"},        {3, 5, 'A', "03:05"},      {9, 5, VK_PRIOR, "10:05"},
    };
    for (bool animation : {false, true}) {
        WatchOnForm f(animation);
        for (const Row &r : rows) {
            f.SetTime(r.H, r.M);
            f.Watch->HandleKeyDown(r.Key);
            f.Animate();
            EXPECT_EQ(f.HourMinute(), QString::fromLatin1(r.After)) << r.H << ":" << r.M << " key " << r.Key
                                                                     << (animation ? " animated" : "");
        }
    }
    WatchOnForm f;
    f.SetTime(10, 10);
    try {
        f.Watch->SetMinute(60);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Invalid time"));
    }
    EXPECT_EQ(f.HourMinute(), QStringLiteral("10:10"));
}

TEST(Watch, HandsByPixelProbes)
{
    WatchOnForm f;
    TWatchAppearance *a = f.Watch->Appearance();
    a->SetHourPointer(0x0000FF);
    a->SetMinutePointer(0xFF0000);
    a->SetHourPointerShadow(clNone);
    a->SetMinutePointerShadow(clNone);
    a->SetTickMarks(tmNone);
    a->SetCenterPointSize(0);
    f.Watch->SetShowAMPM(false);
    struct Row
    {
        int H, M;
        int HourX, HourY, MinuteX, MinuteY;
    };
    // Hour hand to 0.5 R (40), minute hand to 0.7 R (56), both from 0.1 R behind.
    for (const Row r : {Row{3, 0, 120, 90, 90, 45}, Row{9, 0, 60, 90, 90, 45}, Row{6, 0, 90, 120, 90, 45},
                        Row{12, 15, 94, 60, 130, 90}, Row{0, 45, 101, 62, 50, 90}}) {
        f.SetTime(r.H, r.M);
        EXPECT_EQ(f.Pixel(r.HourX, r.HourY), TColor(0x0000FF)) << r.H << ":" << r.M;
        EXPECT_EQ(f.Pixel(r.MinuteX, r.MinuteY), TColor(0xFF0000)) << r.H << ":" << r.M;
    }
    // The back stubs: 0.1 R (8) behind the centre.
    f.SetTime(3, 0);
    EXPECT_EQ(f.Pixel(85, 90), TColor(0x0000FF));
    EXPECT_EQ(f.Pixel(70, 90), clWhite);
    // The kite hands fill a wedge round the same line.
    a->SetPointerStyle(psPointer);
    f.SetTime(3, 0);
    EXPECT_EQ(f.Pixel(100, 91), TColor(0x0000FF));
    EXPECT_EQ(f.Pixel(91, 60), TColor(0xFF0000));
    // No second hand unless the clock runs on the system time.
    a->SetSecondPointer(0x00FF00);
    EXPECT_EQ(f.CountNear(0x00FF00, 0), 0);
    f.Watch->Settings()->SetAuto(true);
    f.Watch->RedrawHands();
    EXPECT_GT(f.CountNear(0x00FF00, 0), 20);
}

TEST(Watch, TickMarksNumbersAndCentrePoint)
{
    WatchOnForm f;
    TWatchAppearance *a = f.Watch->Appearance();
    a->SetHourColor(0x00AA00);
    a->SetMinuteColor(0xAA00AA);
    a->SetHourMarkWidth(2);
    a->HourFont()->SetColor(0xFF8800);
    a->HourFont()->SetSize(12);
    f.Watch->SetShowAMPM(false);
    f.SetTime(4, 20); // hands away from the 12, 1 and 6 o'clock marks
    // Outer radius 78, hour marks from 0.9 of it: the 12 o'clock mark spans y 12..19.
    struct Row
    {
        TTickMarks Marks;
        bool Quarter, Hour, Minute, Numbers;
    };
    for (const Row r : {Row{tmAll, true, true, true, true}, Row{tmHours, true, true, false, false},
                        Row{tmQuartHours, true, false, false, true}, Row{tmNone, false, false, false, false}}) {
        a->SetTickMarks(r.Marks);
        f.Watch->Invalidate();
        EXPECT_EQ(f.Near(90, 15, 0x00AA00), r.Quarter) << int(r.Marks);
        const TPoint one(90 + int(std::lround(74 * std::sin(M_PI / 6))), 90 - int(std::lround(74 * std::cos(M_PI / 6))));
        EXPECT_EQ(f.Near(one.X, one.Y, 0x00AA00), r.Hour) << int(r.Marks);
        EXPECT_EQ(f.CountNear(0xAA00AA, 0) > 0, r.Minute) << int(r.Marks);
        EXPECT_EQ(f.CountNear(0xFF8800, 60) > 0, r.Numbers) << int(r.Marks);
    }
    a->SetTickMarks(tmAll);
    f.Watch->SetShowNumbers(false);
    EXPECT_EQ(f.CountNear(0xFF8800, 60), 0);

    // The centre point: fill, and none at size 0.
    a->SetCenterPointColor(0x3366CC);
    a->SetCenterPointSize(10);
    EXPECT_EQ(f.Pixel(90, 92), TColor(0x3366CC));
    a->SetCenterPointSize(0);
    EXPECT_EQ(f.CountNear(0x3366CC, 0), 0);

    // A picture lies over the face at the top left; the colour of the
    // layer's bottom-left pixel (the white around the picture) lets the
    // face show through.
    TBitmap pic;
    pic.SetSize(12, 12);
    pic.Canvas()->Brush()->SetColor(0x0000FF);
    pic.Canvas()->FillRect(TRect(0, 0, 12, 12));
    a->Picture()->SetGraphic(&pic);
    EXPECT_EQ(f.Pixel(5, 5), TColor(0x0000FF));
    EXPECT_EQ(f.Pixel(14, 5), ColorToRGB(f.Watch->Color()));
    EXPECT_TRUE(f.Near(90, 15, 0x00AA00));
}

TEST(Watch, StyleColourSetsAndLookPresets)
{
    WatchOnForm f;
    TWatchAppearance *a = f.Watch->Appearance();
    f.Watch->SetComponentStyle(tsOffice2007Luna);
    EXPECT_EQ(a->BackgroundColor(), TColor(0xFFEFE3));
    EXPECT_EQ(a->HourPointer(), TColor(0x723708));
    EXPECT_EQ(a->MinuteColor(), TColor(0x723708));
    EXPECT_EQ(a->CenterPointOuterBorderColor(), clBlack);
    f.Watch->SetComponentStyle(tsOffice2010Silver);
    EXPECT_EQ(a->HourPointerShadow(), TColor(0xC0C0C0));
    EXPECT_EQ(a->BackgroundColor(), clWhite);
    f.Watch->SetComponentStyle(tsOffice2007Obsidian);
    EXPECT_EQ(a->HourFont()->Color(), TColor(0xF2F1F0));
    // The custom style touches only the shared part.
    f.Watch->SetComponentStyle(tsCustom);
    EXPECT_EQ(a->BackgroundColor(), TColor(0x5C534C));
    EXPECT_EQ(a->HourFont()->Color(), clBlack);

    f.Watch->SetStyle(wsTower);
    EXPECT_EQ(a->Shape(), wsRect);
    EXPECT_EQ(a->PointerStyle(), psPointer);
    EXPECT_EQ(a->AMPMColor(), TColor(0xB1F0FE));
    EXPECT_EQ(a->TickMarks(), tmHours);
    EXPECT_FALSE(f.Watch->ShowNumbers());
    f.Watch->SetStyle(wsSuperNova);
    EXPECT_EQ(a->Shape(), wsCircle); // reset to the defaults first
    EXPECT_EQ(a->HourMarkLength(), 40);
    EXPECT_EQ(a->MinuteMarkLength(), 60);
    EXPECT_EQ(a->BorderColor(), clNone);
    f.Watch->SetStyle(wsSports);
    EXPECT_EQ(a->CenterPointSize(), 50);
    EXPECT_FALSE(f.Watch->ShowAMPM());
    f.Watch->SetStyle(wsClassic);
    EXPECT_EQ(a->HourFont()->Name(), QStringLiteral("Comic Sans MS"));
    // The AM/PM box is one line of "MS Sans Serif" high, under the centre.
    const TRect box = f.Watch->GetAMPMRect();
    EXPECT_GE(box.Height(), 10);
    EXPECT_LE(box.Height(), 16);
    EXPECT_GT(box.Top, 90);
    EXPECT_EQ(a->HourPointerSize(), 5);
    EXPECT_TRUE(f.Watch->ShowAMPM());
    EXPECT_TRUE(f.Watch->ShowNumbers());
    // The rectangular face fills the corners the round one leaves.
    f.Watch->SetStyle(wsBlack);
    EXPECT_EQ(f.Pixel(110, 110), TColor(0x202020));
    EXPECT_NE(f.Pixel(8, 8), TColor(0x202020));
    f.Watch->SetStyle(wsFuchsia);
    EXPECT_EQ(f.Pixel(8, 8), clBlack);
}
