// Looks, styles, colour tones and themes of the string grid: the colours a
// look or style leaves, looks applied once, the flat tone scheme, the XP
// schemes and following the office theme; balloon tips and the date
// picker's notification.

#include "controls/drawing.h"
#include "grid/stringgrid.h"
#include "platform/gui_test_controls.h"
#include "platform/ui/commctrl.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

QString Hex(TColor c) { return QString::number(c, 16); }

struct TLookOf
{
    TLoomStringGrid *g;
    QStringList operator()() const
    {
        TControlLook *cl = g->ControlLook();
        return {QString::number(g->Look()),
                Hex(g->RAZGradientFrom),
                Hex(g->RAZGradientTo),
                Hex(g->RAZGradientMirrorFrom),
                Hex(g->RAZGradientMirrorTo),
                Hex(g->ActiveCellColor),
                Hex(g->ActiveCellColorTo),
                Hex(g->SelectionColor()),
                Hex(g->SelectionColorTo()),
                Hex(g->SelectionTextColor()),
                Hex(g->GridLineColor()),
                Hex(g->GridFixedLineColor()),
                Hex(g->SearchFooter()->Color()),
                Hex(g->SearchFooter()->ColorTo()),
                Hex(g->FixedGradientColor(fgHover, fgFrom)),
                Hex(g->FixedGradientColor(fgDown, fgBorder)),
                Hex(g->SortSettings()->HeaderColor()),
                QString::number(g->SelectionStyle()),
                Hex(cl->FixedGradient(fgNormal, fgFrom))};
    }
};

} // namespace

TEST(StringGridStyles, StyleColourTablesSpotChecked)
{
    const QString none = Hex(clNone);
    struct Case
    {
        TRAZStyle style;
        QStringList expected;
    } cases[] = {
        {tsOffice2003Blue,
         {QString::number(glXP), "fce1cb", "e0a57d", none, none, "94e6fb", "1595ee", "94e6fb", "1595ee", "0",
          "c0c0c0", "808080", "fce1cb", none, none, none, none, QString::number(ssDefault), "fce1cb"}},
        {tsOffice2007Luna,
         {QString::number(glOffice2007), "fbf9f6", "e8dbd2", none, none, "9dd8f9", "5ec1f1", "5ec1f1", none, "0",
          "f1edeb", "d1bba4", "fbf9f6", none, "e4e2df", "e4c19d", none, QString::number(ssOffice2007), "fbf9f6"}},
        {tsWindows7,
         {QString::number(glWin7), "fdfcfa", "faf0e6", "f4e6dc", "f7e9dd", "fcebdc", "fcdbc1", "eacab6", none, "0",
          "ececf0", "d4d2d1", "fdfcfa", "f7e9dd", "fefbf8", "d5bcaa", "fcf9f2", QString::number(ssWin7), none}},
        {tsOffice2010Black,
         {QString::number(glOffice2007), "6a6a6a", "6a6a6a", "6a6a6a", "6a6a6a", "5bd5ff", "71efff", "ffdbb7",
          none, "0", "c0c0c0", "444444", "6a6a6a", "6a6a6a", "6bdfff", "308ac2", "bababa",
          QString::number(ssDefault), none}},
        {tsWindowsXP,
         {QString::number(glXP), Hex(ColorToRGB(clBtnFace)), Hex(ColorToRGB(clBtnFace)), none, none, Hex(clBtnFace),
          Hex(clBtnFace), Hex(clHighlight), none, Hex(clHighlightText), "c0c0c0", "808080", Hex(clBtnFace), none,
          none, none, none, QString::number(ssDefault), none}},
    };
    for (const Case &c : cases) {
        TLoomStringGrid g;
        g.SetComponentStyle(c.style);
        EXPECT_EQ(TLookOf{&g}(), c.expected) << "style " << int(c.style);
        EXPECT_EQ(g.Style(), c.style);
    }
}

TEST(StringGridStyles, StylesThatKeepWhatTheyDoNotName)
{
    TLoomStringGrid g;
    g.SetLook(glListView);
    g.SetComponentStyle(tsWhidbey);
    EXPECT_EQ(g.Look(), glListView) << "Whidbey keeps the look";
    EXPECT_EQ(g.ActiveCellColor, 0x94E6FBu);

    // Office2007Silver keeps the mirrors; its footer takes the mirror end.
    g.SetComponentStyle(tsOffice2007Luna);
    g.SetRAZGradient(fgMirrorFrom, 0x111111);
    g.SetRAZGradient(fgMirrorTo, 0x222222);
    g.SetComponentStyle(tsOffice2007Silver);
    EXPECT_EQ(g.Look(), glOffice2007);
    EXPECT_EQ(g.RAZGradientFrom, 0xF3F3F1u);
    EXPECT_EQ(g.RAZGradientMirrorFrom, 0x111111u);
    EXPECT_EQ(g.RAZGradientMirrorTo, 0x222222u);
    EXPECT_EQ(g.SearchFooter()->ColorTo(), 0x222222u);

    // Custom resets only the selection, sort header and control look.
    g.SetComponentStyle(tsOffice2003Olive);
    g.SortSettings()->SetHeaderColor(0x123456);
    g.SetComponentStyle(tsCustom);
    EXPECT_EQ(g.SelectionColor(), clHighlight);
    EXPECT_EQ(g.SortSettings()->HeaderColor(), clNone);
    EXPECT_EQ(g.ActiveCellColor, 0x94E6FBu);
    EXPECT_EQ(g.RAZGradientFrom, 0xCFF0EAu);
    EXPECT_EQ(g.Look(), glXP);
}

TEST(StringGridStyles, ANamedStyleLeavesTheMetroBarsCustomKeepsThem)
{
    TForm f(nullptr);
    f.SetBounds(0, 0, 300, 200);
    TLoomStringGrid *g = new TLoomStringGrid(&f);
    g->SetParent(&f);
    f.Show();
    lwtest::ProcessMessages();
    g->SetScrollType(ssMetro);
    g->SetComponentStyle(tsCustom);
    EXPECT_EQ(g->ScrollType, ssMetro);
    g->SetComponentStyle(tsOffice2003Blue);
    EXPECT_EQ(g->ScrollType, ssNormal);
    EXPECT_EQ(g->VertScrollControl(), nullptr);
}

TEST(StringGridStyles, ALookSetTwiceAppliesOnce)
{
    TLoomStringGrid g;
    g.SetLook(glSoft);
    EXPECT_EQ(g.SelectionColor(), clHighlight);
    EXPECT_EQ(g.FixedColor(), clBtnFace);
    EXPECT_EQ(g.RAZGradientTo, clNone);
    g.SetLook(glXP);
    EXPECT_EQ(g.SelectionColor(), 0xEACAB6u);
    EXPECT_EQ(g.RAZGradientFrom, ColorToRGB(clWhite));
    EXPECT_EQ(g.RAZGradientTo, ColorToRGB(clBtnFace));
    EXPECT_EQ(g.FixedGradientColor(fgDown, fgMirrorTo), 0x627376u);
    EXPECT_EQ(g.BorderColor(), 0xB99D7Fu);
    g.SetSelectionColor(clRed);
    g.SetLook(glXP);
    EXPECT_EQ(g.SelectionColor(), clRed) << "the same look again changes nothing";
    g.SetLook(glRAZ);
    EXPECT_EQ(g.RAZGradientTo, 0xC0C0C0u);
    g.SetLook(glVista);
    EXPECT_EQ(g.SelectionStyle(), ssVista);
    EXPECT_EQ(g.Style(), tsWindowsVista);
    EXPECT_EQ(g.RAZGradientMirrorFrom, 0xFAF8F7u);

    EXPECT_EQ(TLoomStringGrid::LookIdentifier(glXP), "glXP");
    EXPECT_EQ(TLoomStringGrid::LookCaption(glXP), "Windows XP");
    EXPECT_EQ(TLoomStringGrid::LookCaption(glCustom), "");
}

TEST(StringGridStyles, ColourTonesMakeAFlatMetroGrid)
{
    TLoomStringGrid g;
    TColorTones t;
    t.Background = {0xFFFFFF, 0xCCCCCC, 0x202020};
    t.Foreground = {0xF0E0D0, 0x999999, 0x101010};
    t.Selected = {0xAA5500, 0x884400, 0xFFFFFF};
    t.Hover = {0xDDDDDD, 0x999999, 0};
    g.SetColorTones(t);
    EXPECT_EQ(g.Look(), glClassic);
    EXPECT_TRUE(g.Flat());
    EXPECT_EQ(g.ScrollType, ssMetro);
    EXPECT_EQ(g.BorderStyle(), bsNone);
    EXPECT_EQ(g.FixedColor(), 0xF0E0D0u);
    EXPECT_EQ(g.FixedFont()->Color(), 0x101010u);
    EXPECT_EQ(g.Color(), 0xFFFFFFu);
    EXPECT_EQ(g.SelectionColor(), 0xAA5500u);
    EXPECT_EQ(g.SelectionTextColor(), 0xFFFFFFu);
    EXPECT_EQ(g.GridLineColor(), 0xE6E6E6u);
    EXPECT_EQ(g.GridFixedLineColor(), ScaleColorPercent(0xF0E0D0, -20));
    EXPECT_EQ(g.ControlLook()->ControlStyle(), csGlyph);
    EXPECT_FALSE(g.ControlLook()->CheckedGlyph()->Empty());
    EXPECT_FALSE(g.ControlLook()->RadioOffGlyph()->Empty());
    EXPECT_TRUE(g.ControlLook()->FlatButton());
    EXPECT_EQ(g.SearchFooter()->ColorTo(), 0xF0E0D0u);
    EXPECT_EQ(g.CellNode()->NodeType(), cnFlat);
    EXPECT_EQ(g.ColorTones().Selected.BrushColor, 0xAA5500u);
}

TEST(StringGridStyles, XPSchemesAndTheOfficeTheme)
{
    TLoomStringGrid g;
    g.SetTheme(xpGreen);
    EXPECT_EQ(g.RAZGradientFrom, 0xCFF0EAu);
    EXPECT_EQ(g.ActiveCellColor, 0x94E6FBu);
    EXPECT_EQ(g.SearchFooter()->ColorTo(), 0x8CC0B1u);
    EXPECT_EQ(g.ControlLook()->FixedGradient(fgNormal, fgTo), 0x8CC0B1u);
    g.SetTheme(xpNone);
    EXPECT_EQ(g.ActiveCellColorTo, 0xFFD9B3u);
    EXPECT_EQ(g.ControlLook()->FixedGradient(fgNormal, fgFrom), clNone);

    g.SetAutoThemeAdapt(true);
    const TOfficeTheme theme = CurrentOfficeTheme();
    EXPECT_EQ(g.AdaptedOfficeTheme(), theme);
    // An unchanged theme applies no style again.
    g.SetSelectionColor(clRed);
    g.AdaptToOfficeTheme();
    EXPECT_EQ(g.SelectionColor(), clRed);
}

// ===========================================================================
// Balloon tips and the date picker's notification

namespace {

class BalloonTest : public GuiTest
{
protected:
    TLoomStringGrid *g = nullptr;
    void SetUp() override
    {
        GuiTest::SetUp();
        TForm *f = NewForm(420, 270);
        g = new TLoomStringGrid(f);
        g->SetParent(f);
        g->SetBounds(10, 10, 400, 250);
        f->Show();
        ProcessMessages();
    }
    // Puts the mouse on the cell and asks for the tip as the tool tip does.
    NMTTDISPINFOW Ask(int ACol, int ARow)
    {
        const TRect r = g->CellRect(ACol, ARow);
        SetCursorPosForTests(g->ClientToScreen(TPoint(r.Left + 5, r.Top + 5)));
        NMTTDISPINFOW info;
        info.hdr.code = TTN_GETDISPINFOW;
        g->Perform(WM_NOTIFY, 0, LPARAM(&info));
        return info;
    }
};

} // namespace

TEST_F(BalloonTest, ALongCellTextIsCutAt2045CharactersAndThreeDots)
{
    g->Balloon()->SetEnable(true);
    g->SetCells(1, 1, QStringLiteral("\r\n") + QString(3000, u'x'));
    NMTTDISPINFOW info = Ask(1, 1);
    ASSERT_NE(info.lpszText, nullptr);
    const QString tip(info.lpszText);
    EXPECT_EQ(tip.size(), 2048);
    EXPECT_EQ(tip.left(2045), QString(2045, u'x'));
    EXPECT_TRUE(tip.endsWith("xxx..."));
    EXPECT_EQ(g->BalloonTip().Title, " ");
    EXPECT_EQ(g->BalloonTip().Icon, 1);
    EXPECT_EQ(g->BalloonTip().MaxTipWidth, 300);
    EXPECT_EQ(g->LastBalloonCell(), TPoint(1, 1));

    // A short text only loses its leading breaks; tabs become blanks; the
    // handler's long title is cut to 97 characters and "...".
    g->SetCells(2, 3, QStringLiteral("\nA\tB"));
    g->OnCellBalloon = [](TObject *, int, int, QString &Title, QString &, TBalloonIcon &Icon) {
        Title = QString(120, u't');
        Icon = biWarning;
    };
    info = Ask(2, 3);
    EXPECT_EQ(QString(info.lpszText), "A B");
    EXPECT_EQ(g->BalloonTip().Title, QString(97, u't') + "...");
    EXPECT_EQ(g->BalloonTip().Icon, int(biWarning));
}

TEST_F(BalloonTest, WithoutBalloonsTheTipRequestIsNotAnswered)
{
    g->SetCells(1, 1, QStringLiteral("text"));
    const NMTTDISPINFOW info = Ask(1, 1);
    EXPECT_EQ(info.lpszText, nullptr);
    EXPECT_EQ(g->LastBalloonCell(), TPoint(-1, -1));
}

TEST_F(BalloonTest, ADatePickerChangeWithoutADayReportsZero)
{
    std::vector<double> seen;
    g->OnDateTimeChange = [&](TObject *, int, int, double d) { seen.push_back(d); };
    NMDATETIMECHANGE n;
    n.nmhdr.code = DTN_DATETIMECHANGE;
    n.st.wYear = 2024;
    n.st.wMonth = 3;
    n.st.wDay = 0;
    g->Perform(WM_NOTIFY, 0, LPARAM(&n));
    n.st.wDay = 1;
    g->Perform(WM_NOTIFY, 0, LPARAM(&n));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 0.0);
    EXPECT_EQ(seen[1], EncodeDate(2024, 3, 1));
}
