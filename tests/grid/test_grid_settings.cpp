#include "grid/cellnode.h"
#include "grid/grid_settings.h"

#include <gtest/gtest.h>

namespace {
struct Counter {
    int n = 0;
    TNotifyEvent fn() { return [this](TObject *) { ++n; }; }
};
} // namespace

TEST(CellNode, DefaultsRepaintAndAssign)
{
    TComponent grid;
    TCellNode n(&grid);
    EXPECT_EQ(n.Color, clSilver);
    EXPECT_EQ(n.NodeType(), cnXP);
    EXPECT_EQ(n.NodeColor, clBlack);
    EXPECT_FALSE(n.ExpandOne);
    EXPECT_TRUE(n.ShowTree());
    EXPECT_TRUE(n.ShowTreeFull());
    EXPECT_EQ(n.NodeIndent(), 12);
    EXPECT_EQ(n.TreeColor(), clGray);
    EXPECT_TRUE(n.ExpandGlyph()->Empty());
    EXPECT_EQ(n.Owner(), &grid);

    Counter repaint;
    n.OnChange = repaint.fn();
    n.SetNodeIndent(12); // same value: no repaint
    EXPECT_EQ(repaint.n, 0);
    n.SetNodeIndent(16);
    n.SetTreeColor(clSilver);
    n.SetNodeType(cnFlat);
    n.SetShowTree(false);
    n.SetShowTreeFull(false);
    EXPECT_EQ(repaint.n, 5);
    n.Color = clRed; // stores only
    EXPECT_EQ(repaint.n, 5);

    TBitmap glyph(7, 5);
    n.SetExpandGlyph(&glyph);
    EXPECT_EQ(n.ExpandGlyph()->Width(), 7);
    EXPECT_NE(n.ExpandGlyph(), &glyph);

    TCellNode m(nullptr);
    Counter mc;
    m.OnChange = mc.fn();
    m.Assign(&n);
    EXPECT_EQ(mc.n, 0);
    EXPECT_EQ(m.NodeIndent(), 16);
    EXPECT_EQ(m.TreeColor(), clSilver);
    EXPECT_EQ(m.NodeType(), cnFlat);
    EXPECT_FALSE(m.ShowTree());
    EXPECT_FALSE(m.ShowTreeFull());
    EXPECT_EQ(m.Color, clRed);
    EXPECT_EQ(m.ExpandGlyph()->Height(), 5);
    EXPECT_TRUE(m.ContractGlyph()->Empty());

    TColumnSize other;
    m.Assign(&other); // ignored
    EXPECT_EQ(m.NodeIndent(), 16);
}

TEST(ColumnSize, DefaultsAndStretchOnlyOnWrite)
{
    TColumnSize c;
    EXPECT_FALSE(c.Save);
    EXPECT_TRUE(c.Key.isEmpty());
    EXPECT_TRUE(c.Section.isEmpty());
    EXPECT_FALSE(c.Stretch());
    EXPECT_EQ(c.StretchColumn, -1);
    EXPECT_FALSE(c.SynchWithGrid);
    EXPECT_FALSE(c.SynchNormalCellsOnly);
    EXPECT_EQ(c.Location, clRegistry);
    EXPECT_EQ(c.Rows, arAll);

    TColumnSize src;
    src.SetStretch(true);
    src.StretchColumn = 3;
    src.Key = QStringLiteral("k");
    src.Section = QStringLiteral("s");
    src.Location = clIniFile;
    src.Rows = arFixed;
    src.Save = src.SynchWithGrid = src.SynchNormalCellsOnly = true;

    Counter stretch;
    c.OnStretch = stretch.fn();
    c.Assign(&src); // stored without stretching
    EXPECT_EQ(stretch.n, 0);
    EXPECT_TRUE(c.Stretch());
    EXPECT_EQ(c.StretchColumn, 3);
    EXPECT_EQ(c.Key, QStringLiteral("k"));
    EXPECT_EQ(c.Section, QStringLiteral("s"));
    EXPECT_EQ(c.Location, clIniFile);
    EXPECT_EQ(c.Rows, arFixed);
    EXPECT_TRUE(c.Save && c.SynchWithGrid && c.SynchNormalCellsOnly);
    c.SetStretch(true); // writing it stretches again
    EXPECT_EQ(stretch.n, 1);

    TSizeWhileTyping t;
    EXPECT_FALSE(t.Height);
    EXPECT_FALSE(t.Width);
}

TEST(HTMLSettings, DefaultsAndAssignLeavesExportImages)
{
    THTMLSettings h;
    EXPECT_FALSE(h.AutoPreview || h.ConvertSpecialChars || h.NonBreakingText || h.XHTML);
    EXPECT_TRUE(h.SaveColor && h.SaveFonts && h.ExportImages);
    EXPECT_EQ(h.BorderSize, 1);
    EXPECT_EQ(h.CellSpacing, 0);
    EXPECT_EQ(h.CellPadding, 0);
    EXPECT_EQ(h.Width, 100);
    EXPECT_EQ(h.ColWidths()->Count(), 0);
    EXPECT_TRUE(h.TableStyle.isEmpty() && h.Summary.isEmpty() && h.HeaderFile.isEmpty());

    THTMLSettings src;
    src.ExportImages = false;
    src.ColWidths()->Add(40);
    src.BorderSize = 2;
    src.CellSpacing = 3;
    src.CellPadding = 4;
    src.SaveColor = src.SaveFonts = false;
    src.FooterFile = QStringLiteral("f.html");
    src.HeaderFile = QStringLiteral("h.html");
    src.TableStyle = QStringLiteral("t");
    src.PrefixTag = QStringLiteral("<p>");
    src.SuffixTag = QStringLiteral("</p>");
    src.Summary = QStringLiteral("s");
    src.Width = 80;
    src.XHTML = src.ConvertSpecialChars = src.AutoPreview = src.NonBreakingText = true;
    h.Assign(&src);
    EXPECT_TRUE(h.ExportImages);             // not copied
    EXPECT_EQ(h.ColWidths()->Count(), 0);    // not copied
    EXPECT_EQ(h.BorderSize, 2);
    EXPECT_EQ(h.CellSpacing, 3);
    EXPECT_EQ(h.CellPadding, 4);
    EXPECT_FALSE(h.SaveColor || h.SaveFonts);
    EXPECT_EQ(h.FooterFile, QStringLiteral("f.html"));
    EXPECT_EQ(h.HeaderFile, QStringLiteral("h.html"));
    EXPECT_EQ(h.TableStyle, QStringLiteral("t"));
    EXPECT_EQ(h.PrefixTag, QStringLiteral("<p>"));
    EXPECT_EQ(h.SuffixTag, QStringLiteral("</p>"));
    EXPECT_EQ(h.Summary, QStringLiteral("s"));
    EXPECT_EQ(h.Width, 80);
    EXPECT_TRUE(h.XHTML && h.ConvertSpecialChars && h.AutoPreview && h.NonBreakingText);
}

TEST(PrintSettings, Defaults)
{
    TComponent grid;
    TPrintSettings p(&grid);
    EXPECT_EQ(p.Grid(), &grid);
    EXPECT_EQ(p.DateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(p.PageNumSep, QStringLiteral("/"));
    for (TPrintPosition pos : {p.Time, p.Date, p.PageNr, p.Title})
        EXPECT_EQ(pos, ppNone);
    EXPECT_EQ(p.Borders, pbSingle);
    EXPECT_EQ(p.BorderStyle, psSolid);
    EXPECT_EQ(p.BorderColor, clBlack);
    EXPECT_TRUE(p.Centered);
    EXPECT_TRUE(p.UseDisplayFont);
    EXPECT_EQ(p.Orientation, poPortrait);
    EXPECT_EQ(p.FitToPage, fpNever);
    for (int v : {p.FooterSize, p.HeaderSize, p.LeftSize, p.RightSize, p.ColumnSpacing, p.RowSpacing,
                  p.TitleSpacing, p.FixedHeight, p.FixedWidth, p.PageNumberOffset, p.MaxPagesOffset})
        EXPECT_EQ(v, 0);
    for (bool b : {p.RepeatFixedRows, p.RepeatFixedCols, p.UseFixedHeight, p.UseFixedWidth, p.NoAutoSize,
                   p.PrintGraphics, p.NoAutoSizeRow, p.UseDefaultOrientation, p.FixedCellsAlways})
        EXPECT_FALSE(b);
    EXPECT_EQ(p.TitleLines()->Count(), 0);
    const TFont platformDefault;
    for (TFont *f : {p.Font(), p.HeaderFont(), p.FooterFont(), p.FixedFont()}) {
        EXPECT_EQ(f->Name(), platformDefault.Name());
        EXPECT_EQ(f->Height(), platformDefault.Height());
    }
}

TEST(PrintSettings, AssignCopiesContentsAndRefusesOtherClasses)
{
    TComponent gridA, gridB;
    TPrintSettings src(&gridA);
    src.DateFormat = QStringLiteral("yyyy-mm-dd");
    src.PageNr = ppBottomCenter;
    src.Borders = pbAround;
    src.BorderStyle = psDot;
    src.Orientation = poLandscape;
    src.FitToPage = fpShrink;
    src.LeftSize = 100;
    src.JobName = QStringLiteral("job");
    src.BorderColor = clRed;
    src.UseDisplayFont = false;
    src.FixedCellsAlways = true;
    src.Font()->SetName(QStringLiteral("Arial"));
    src.HeaderFont()->SetStyle(fsBold);
    src.FixedFont()->SetHeight(-20);
    src.TitleLines()->Add(QStringLiteral("Title"));

    TPrintSettings dst(&gridB);
    dst.Assign(&src);
    EXPECT_EQ(dst.Grid(), &gridB);
    EXPECT_FALSE(dst.FixedCellsAlways);
    EXPECT_EQ(dst.DateFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(dst.PageNr, ppBottomCenter);
    EXPECT_EQ(dst.Borders, pbAround);
    EXPECT_EQ(dst.BorderStyle, psDot);
    EXPECT_EQ(dst.Orientation, poLandscape);
    EXPECT_EQ(dst.FitToPage, fpShrink);
    EXPECT_EQ(dst.LeftSize, 100);
    EXPECT_EQ(dst.JobName, QStringLiteral("job"));
    EXPECT_EQ(dst.BorderColor, clRed);
    EXPECT_FALSE(dst.UseDisplayFont);
    EXPECT_EQ(dst.Font()->Name(), QStringLiteral("Arial"));
    EXPECT_NE(dst.Font(), src.Font());
    EXPECT_EQ(dst.HeaderFont()->Style(), TFontStyles(fsBold));
    EXPECT_EQ(dst.FixedFont()->Height(), -20);
    ASSERT_EQ(dst.TitleLines()->Count(), 1);
    src.TitleLines()->Clear();
    EXPECT_EQ(dst.TitleLines()->Count(), 1); // contents copied, not shared

    THTMLSettings html;
    EXPECT_THROW(dst.Assign(&html), EInvalidCast);
    EXPECT_THROW(dst.Assign(nullptr), EInvalidCast);
    EXPECT_EQ(dst.DateFormat, QStringLiteral("yyyy-mm-dd"));

    TFont f;
    f.SetName(QStringLiteral("Courier New"));
    dst.SetFooterFont(&f);
    EXPECT_EQ(dst.FooterFont()->Name(), QStringLiteral("Courier New"));
    EXPECT_NE(dst.FooterFont(), &f);
}
