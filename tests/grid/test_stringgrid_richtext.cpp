// Rich-text cells: the conversions between a cell and a rich edit, the
// in-place rich editor of edRichEdit cells driven by keys, the offset of the
// selection, and rich text where the grid shows, measures, saves and selects
// cell texts.

#include "grid/loominplaceedit.h"
#include "grid/loomrichedit.h"
#include "stringgrid_test.h"

using namespace lwtest;

namespace {

const QString BoldRed = QStringLiteral(
    "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\fs16 {\\b\\cf1 bold} x}");

int RedPixels(const QImage &img, const TRect &r)
{
    int n = 0;
    for (int y = std::max(0, r.Top); y < std::min(img.height(), r.Bottom); ++y)
        for (int x = std::max(0, r.Left); x < std::min(img.width(), r.Right); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.red() > 180 && c.green() < 80 && c.blue() < 80;
        }
    return n;
}

} // namespace

class GridRichText : public StringGridOnForm
{
protected:
    // A 4 x 4 grid with one fixed row and column, editing on, no word wrap;
    // column 2 edits with the rich editor. The grid has the focus at (2, 1).
    TLoomStringGrid *RichGrid()
    {
        TLoomStringGrid *g = NewGrid(4, 4);
        g->SetOptions(g->Options() | goEditing);
        g->SetWordWrap(false);
        g->OnGetEditorType = [](TObject *, int ACol, int, TEditorType &E) {
            if (ACol == 2)
                E = edRichEdit;
        };
        g->SetFocus();
        g->FocusCell(2, 1);
        ProcessMessages();
        return g;
    }
};

TEST_F(GridRichText, CellAndRichEditConvertBothWays)
{
    TLoomStringGrid *g = NewGrid(3, 3);
    TRichEdit *e = new TRichEdit(g);
    e->SetParent(g);
    g->SetCells(1, 1, BoldRed);
    g->CellToRich(1, 1, e);
    EXPECT_EQ(e->Text(), "bold x");
    const TRichDocument loaded = e->Document();
    EXPECT_TRUE(loaded.Formats[0].Bold);
    EXPECT_EQ(loaded.Formats[0].Color, RGB(255, 0, 0));

    // The cell written from the edit holds RTF, one byte a character, and
    // loads back to the same content.
    g->RichToCell(2, 2, e);
    const QString cell = g->Cells(2, 2);
    EXPECT_TRUE(cell.startsWith("{\\rtf"));
    for (QChar c : cell)
        EXPECT_LT(c.unicode(), 256);
    EXPECT_EQ(cell, g->RichToString(e));
    e->Clear();
    g->CellToRich(2, 2, e);
    EXPECT_TRUE(e->Document() == loaded);

    // Characters beyond Latin-1 survive as RTF escapes.
    g->SetCells(1, 2, QString::fromUtf8("{\\rtf1 \\u8364?\\'e9}"));
    g->CellToRich(1, 2, e);
    EXPECT_EQ(e->Text(), QString::fromUtf8("€é"));
    g->RichToCell(1, 2, e);
    g->CellToRich(1, 2, e);
    EXPECT_EQ(e->Text(), QString::fromUtf8("€é"));

    // An empty cell empties the edit.
    g->CellToRich(0, 2, e);
    EXPECT_EQ(e->Text(), QString());
    EXPECT_TRUE(e->Document().Formats.empty());
}

TEST_F(GridRichText, RichEditorEditsTheCellByKeys)
{
    TLoomStringGrid *g = RichGrid();
    int selChanges = 0;
    g->OnRichEditSelectionChange = [&](TObject *) { ++selChanges; };
    g->SetCells(2, 1, BoldRed);

    PressKey(VK_F2);
    TLoomRichEdit *e = g->InplaceRichEdit();
    ASSERT_TRUE(e->Visible());
    ASSERT_TRUE(e->Focused());
    EXPECT_EQ(e->Text(), "bold x");
    PressKey(VK_END);
    EXPECT_GT(selChanges, 0);
    TypeText("yz");
    // Select "yz" and raise it.
    PressKey(VK_LEFT, ssShift);
    PressKey(VK_LEFT, ssShift);
    e->SelSuperscript();
    EXPECT_TRUE(e->IsSelSuperscript());
    // Down (no word wrap, one-line cells) ends the edit and moves on.
    PressKey(VK_DOWN);
    EXPECT_FALSE(e->Visible());
    EXPECT_TRUE(g->Focused());
    EXPECT_EQ(g->Row(), 2);

    const QString cell = g->Cells(2, 1);
    EXPECT_TRUE(cell.startsWith("{\\rtf"));
    EXPECT_EQ(g->RichCellPlainText(cell), "bold xyz");
    TRichEdit *check = new TRichEdit(g);
    g->CellToRich(2, 1, check);
    const TRichDocument d = check->Document();
    ASSERT_EQ(d.Formats.size(), size_t(8));
    EXPECT_TRUE(d.Formats[0].Bold);
    EXPECT_EQ(d.Formats[0].Color, RGB(255, 0, 0));
    EXPECT_EQ(d.Formats[6].Offset, 40);
    EXPECT_EQ(d.Formats[5].Offset, 0);

    // Opened and left without a change, the cell keeps its text as it was.
    const QString foreign = QStringLiteral("{\\rtf1\\ansi  untouched {\\i text}}");
    g->SetCells(2, 3, foreign);
    g->FocusCell(2, 3);
    PressKey(VK_F2);
    ASSERT_TRUE(e->Visible());
    PressKey(VK_UP);
    EXPECT_EQ(g->Cells(2, 3), foreign);
    EXPECT_EQ(g->Row(), 2);
}

TEST_F(GridRichText, TabWithGoTabsMovesToTheNextRichCell)
{
    TLoomStringGrid *g = RichGrid();
    g->SetOptions(g->Options() | goTabs);
    g->OnGetEditorType = [](TObject *, int ACol, int, TEditorType &E) {
        if (ACol >= 2)
            E = edRichEdit;
    };
    PressKey(VK_F2);
    TypeText("ab");
    PressKey(VK_TAB);
    EXPECT_EQ(g->RichCellPlainText(g->Cells(2, 1)), "ab");
    EXPECT_EQ(g->Col(), 3);
    // The editor opened again on the cell reached.
    EXPECT_TRUE(g->InplaceRichEdit()->Visible());
    TypeText("c");
    PressKey(VK_UP);
    EXPECT_EQ(g->RichCellPlainText(g->Cells(3, 1)), "c");
}

TEST_F(GridRichText, RowGrowsWhileTypingWithSizeWhileTypingHeight)
{
    TLoomStringGrid *g = RichGrid();
    g->SizeWhileTyping()->Height = true;
    std::vector<int> sized;
    g->OnEndRowSize = [&](TObject *, int ARow) { sized.push_back(ARow); };
    const int before = g->RowHeights(1);
    PressKey(VK_F2);
    TLoomRichEdit *e = g->InplaceRichEdit();
    ASSERT_TRUE(e->Visible());
    // Loading the cell asks for no size.
    EXPECT_TRUE(sized.empty());
    TypeText("a");
    PressKey(VK_RETURN);
    TypeText("b");
    PressKey(VK_RETURN);
    TypeText("c");
    EXPECT_GT(g->RowHeights(1), before);
    EXPECT_EQ(g->RowHeights(1), e->Height() + 1);
    ASSERT_FALSE(sized.empty());
    EXPECT_EQ(sized.back(), 1);
    // A click on the next cell ends the edit; without the setting its row
    // keeps its height.
    g->SizeWhileTyping()->Height = false;
    const TRect next = g->CellRect(2, 2);
    Click(g, (next.Left + next.Right) / 2, (next.Top + next.Bottom) / 2);
    EXPECT_FALSE(e->Visible());
    EXPECT_EQ(g->RichCellPlainText(g->Cells(2, 1)), "a\r\nb\r\nc");
    ASSERT_EQ(g->Row(), 2);
    const int row2 = g->RowHeights(2);
    PressKey(VK_F2);
    TypeText("a");
    PressKey(VK_RETURN);
    TypeText("b");
    PressKey(VK_RETURN);
    TypeText("c");
    EXPECT_EQ(g->RowHeights(2), row2);
}

TEST_F(GridRichText, SelectionOffsetIsItsOwnOnlyAtExactly40Twips)
{
    TLoomStringGrid *g = NewGrid(3, 3);
    TLoomRichEdit *e = g->InplaceRichEdit();
    struct Case
    {
        const char *Rtf;
        bool Normal, Sub, Super;
    };
    const Case cases[] = {
        {"{\\rtf1 ab}", true, false, false},
        {"{\\rtf1 {\\up4 ab}}", false, false, true},
        {"{\\rtf1 {\\dn4 ab}}", false, true, false},
        {"{\\rtf1 {\\up2 ab}}", false, false, false},
        {"{\\rtf1 {\\up6 ab}}", false, false, false},
        {"{\\rtf1 {\\super ab}}", true, false, false}, // a script, not an offset
        {"{\\rtf1 a{\\up4 b}}", false, false, false},  // mixed
    };
    for (const Case &c : cases) {
        g->SetCells(1, 1, QString::fromLatin1(c.Rtf));
        g->CellToRich(1, 1, e);
        e->SelectAll();
        EXPECT_EQ(e->IsSelNormal(), c.Normal) << c.Rtf;
        EXPECT_EQ(e->IsSelSubscript(), c.Sub) << c.Rtf;
        EXPECT_EQ(e->IsSelSuperscript(), c.Super) << c.Rtf;
    }
    e->SelSubscript();
    EXPECT_TRUE(e->IsSelSubscript());
    e->SelNormal();
    EXPECT_TRUE(e->IsSelNormal());
}

TEST_F(GridRichText, RichCellsShowMeasureSaveAndSelectAsText)
{
    TLoomStringGrid *g = NewGrid(4, 3);
    g->SetColWidths(1, 120);
    g->SetCells(1, 1, BoldRed);
    g->SetCells(2, 1, QStringLiteral("plain"));
    ProcessMessages();
    // Painted formatted: red ink in the cell, none of the raw RTF.
    const QImage shot = Screenshot(g);
    EXPECT_GT(RedPixels(shot, g->CellRect(1, 1)), 10);

    // Measured as the rich edit lays it out: a bigger font is wider.
    g->SetCells(3, 1, QStringLiteral("{\\rtf1\\fs48 WWWW}"));
    g->SetCells(3, 2, QStringLiteral("WWWW"));
    EXPECT_GT(g->GetCellTextSize(3, 1).X, g->GetCellTextSize(3, 2).X + 10);
    EXPECT_GT(g->GetCellTextSize(3, 1).Y, g->GetCellTextSize(3, 2).Y);

    // Saved as plain text, or as RTF on one line with SaveWithRTF.
    g->SetCells(3, 2, QStringLiteral("{\\rtf1 a\\par\r\nb}"));
    EXPECT_EQ(g->GetCellTextForSave(3, 2), "a\r\nb");
    // The line break that ended a control word becomes its blank (one word
    // "parb" would lose the paragraph and the letter).
    g->SaveWithRTF = true;
    EXPECT_EQ(g->GetCellTextForSave(3, 2), "{\\rtf1 a\\par b}");
    g->SetCells(3, 2, QStringLiteral("{\\rtf1 a\\\\\r\nb{\\b\r\n c}}"));
    EXPECT_EQ(g->GetCellTextForSave(3, 2), "{\\rtf1 a\\\\b{\\b  c}}");

    // Selected by keys, the selection's text holds the plain text.
    g->SetOptions(g->Options() | goRangeSelect);
    g->SetFocus();
    g->FocusCell(1, 1);
    PressKey(VK_RIGHT, ssShift);
    EXPECT_EQ(g->SelectedText(), "bold x\tplain");
}

// In a grid of plain texts (EnableHTML off, as the forms' grids have it),
// "{\" and "|\" begin a text like any other characters: drawn, measured,
// saved and edited as the text they are.
TEST_F(GridRichText, PlainGridsTakeRtfAndWideBeginningsAsText)
{
    TLoomStringGrid *g = NewGrid(4, 4);
    g->EnableHTML = false;
    g->SetOptions(g->Options() | goEditing);
    g->SetColWidths(1, 250);
    auto ink = [&](int r) {
        const QImage shot = Screenshot(g);
        const TRect cell = g->CellRect(1, r);
        int n = 0;
        for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left; x < cell.Right; ++x)
                n += qGray(shot.pixel(x, y)) < 128;
        return n;
    };
    g->SetFocus();
    g->FocusCell(2, 1);
    for (const QString &t : {QStringLiteral("{\\rtf1\\fs48 WWWW}"), QStringLiteral("|\\AB"), QStringLiteral("{\\b bold} x")}) {
        // The same characters in another order: as wide, with as much ink.
        const QString turned = t.mid(2) + t.left(2);
        g->SetCells(1, 2, t);
        g->SetCells(1, 3, turned);
        ProcessMessages();
        EXPECT_EQ(g->GetCellTextSize(1, 2).X, g->GetCellTextSize(1, 3).X) << t.toStdString();
        EXPECT_NEAR(ink(2), ink(3), 3) << t.toStdString();
        EXPECT_EQ(g->GetCellTextForSave(1, 2), t);
        g->SetFocus();
        g->FocusCell(1, 2);
        PressKey(VK_F2);
        ASSERT_TRUE(g->NormalEdit() && g->NormalEdit()->Visible()) << t.toStdString();
        EXPECT_EQ(g->NormalEdit()->Text(), t);
        PressKey(VK_RETURN);
        EXPECT_EQ(g->Cells(1, 2), t);
        g->FocusCell(2, 1); // the current cell's look away from the cells compared
    }
}
