// The string grid's per-cell hooks: each answer of the grid itself, then its
// event, with the event's arguments in their order.

#include "controls/celltext.h"
#include "grid/stringgrid.h"
#include "platform/rtl/dateutils.h"

#include <gtest/gtest.h>

namespace {

// A grid whose cell (2, 3) carries a graphic of the given kind.
void GiveGraphic(TLoomStringGrid &g, int c, int r, TCellType Kind)
{
    auto *graphic = new TCellGraphic;
    graphic->CellType = Kind;
    g.SetGraphicObjects(c, r, graphic);
}

} // namespace

TEST(StringGridHooks, CellColourFromActiveHeadersPropertiesAndTheEvent)
{
    TLoomStringGrid g;
    TBrush brush;
    TFont font;
    auto reset = [&] {
        brush.SetColor(clWhite);
        font.SetColor(clBlack);
        font.SetStyle(0);
        font.SetName(QStringLiteral("Tahoma"));
    };
    // Nothing assigned and no properties: brush and font as the caller set them.
    reset();
    g.GetCellColor(2, 2, 0, &brush, &font);
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(font.Color(), clBlack);

    // The headers of the current cell's row and column take the active look.
    g.ActiveCellShow = true;
    g.SetCol(2);
    g.SetRow(3);
    g.ActiveCellFont()->SetColor(clRed);
    struct Case
    {
        int c, r;
        bool active;
    } cases[] = {{0, 3, true}, {2, 0, true}, {0, 2, false}, {1, 0, false}, {2, 3, false}};
    for (const Case &k : cases) {
        reset();
        g.GetCellColor(k.c, k.r, 0, &brush, &font);
        EXPECT_EQ(brush.Color() == g.ActiveCellColor, k.active) << k.c << "," << k.r;
        EXPECT_EQ(font.Color() == clRed, k.active) << k.c << "," << k.r;
    }
    g.ActiveCellShow = false;

    // Cell properties: the brush only for kinds that leave the background to
    // the cell, the font for every kind.
    g.CellProperties(2, 2)->SetBrushColor(clYellow);
    g.CellProperties(2, 2)->SetFontColor(clBlue);
    g.CellProperties(2, 2)->SetFontStyle(fsBold);
    reset();
    g.GetCellColor(2, 2, 0, &brush, &font);
    EXPECT_EQ(brush.Color(), clYellow);
    EXPECT_EQ(font.Color(), clBlue);
    EXPECT_EQ(font.Style(), TFontStyles(fsBold));
    GiveGraphic(g, 2, 2, ctCheckBox);
    reset();
    g.GetCellColor(2, 2, 0, &brush, &font);
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(font.Color(), clBlue);

    // The event comes last, row first.
    QStringList log;
    g.OnGetCellColor = [&](TObject *, int ARow, int ACol, TGridDrawState, TBrush *ABrush, TFont *) {
        log << QStringLiteral("%1,%2").arg(ARow).arg(ACol);
        ABrush->SetColor(clLime);
    };
    g.GetCellColor(4, 1, gdSelected, &brush, &font);
    EXPECT_EQ(log, QStringList{"1,4"});
    EXPECT_EQ(brush.Color(), clLime);
}

TEST(StringGridHooks, FixedCellsEditingAndPasswords)
{
    TLoomStringGrid g;
    int asked = 0;
    g.OnIsFixedCell = [&](TObject *, int ARow, int ACol, bool &IsFixed) {
        ++asked;
        IsFixed = ARow == 5 && ACol == 3; // a handler can make a normal cell fixed
    };
    bool fixed = false;
    g.IsFixedCell(0, 4, fixed);
    EXPECT_TRUE(fixed);
    EXPECT_EQ(asked, 0); // column 0 is fixed without asking
    EXPECT_TRUE(g.IsFixed(3, 5));
    EXPECT_FALSE(g.IsFixed(3, 4));
    fixed = true;
    g.IsFixedCell(3, 4, fixed); // arriving true stays true
    EXPECT_TRUE(fixed);

    // A read-only cell is not editable without any handler; without editing
    // options a cell with properties is not editable, one without keeps the
    // caller's answer.
    g.CellProperties(2, 2)->SetReadOnly(true);
    bool can = true;
    g.CanEditCellEx(2, 2, can);
    EXPECT_FALSE(can);
    g.CellProperties(3, 3)->SetFontSize(9);
    can = true;
    g.CanEditCellEx(3, 3, can);
    EXPECT_FALSE(can);
    g.SetOptions(g.Options() | goEditing);
    can = true;
    g.CanEditCellEx(3, 3, can);
    EXPECT_TRUE(can);
    can = true;
    g.CanEditCellEx(4, 4, can);
    EXPECT_TRUE(can);
    QStringList log;
    g.OnCanEditCell = [&](TObject *, int ARow, int ACol, bool &CanEdit) {
        log << QStringLiteral("%1,%2").arg(ARow).arg(ACol);
        CanEdit = false;
    };
    can = true;
    g.CanEditCellEx(4, 1, can);
    EXPECT_FALSE(can);
    EXPECT_EQ(log, QStringList{"1,4"});

    bool password = false;
    g.OnIsPasswordCell = [](TObject *, int ARow, int, bool &IsPassword) { IsPassword = ARow == 2; };
    g.IsPasswordCell(1, 2, password);
    EXPECT_TRUE(password);
}

TEST(StringGridHooks, EditorKindsCombosSpinsAndCheckTexts)
{
    TLoomStringGrid g;
    EXPECT_FALSE(g.IsNoEditorCell(2, 2));
    g.OnGetEditorType = [](TObject *, int ACol, int, TEditorType &AEditor) {
        if (ACol == 2)
            AEditor = edNone;
        if (ACol == 3)
            AEditor = edSpinEdit;
    };
    EXPECT_TRUE(g.IsNoEditorCell(2, 2));
    EXPECT_FALSE(g.IsNoEditorCell(1, 2));

    EXPECT_FALSE(g.HasComboBox(1, 1));
    g.ControlLook()->DropDownAlwaysVisible = true;
    g.DefaultEditor = edComboList;
    EXPECT_TRUE(g.HasComboBox(1, 1)); // every cell unless the editor hook changes it
    EXPECT_FALSE(g.HasComboBox(3, 1));
    g.ControlLook()->SpinButtonsAlwaysVisible = true;
    EXPECT_TRUE(g.HasSpinEdit(3, 1));
    EXPECT_FALSE(g.HasSpinEdit(3, 0)); // never in a fixed row
    g.OnHasComboBox = [](TObject *, int, int ARow, bool &Has) { Has = ARow == 7; };
    EXPECT_TRUE(g.HasComboBox(1, 7));
    EXPECT_FALSE(g.HasComboBox(1, 1));

    QString v;
    g.GetCheckTrue(1, 1, v);
    EXPECT_EQ(v, "Y");
    g.GetCheckFalse(1, 1, v);
    EXPECT_EQ(v, "N");
    g.OnGetCheckTrue = [](TObject *, int, int, QString &Value) { Value += QStringLiteral("es"); };
    g.GetCheckTrue(1, 1, v);
    EXPECT_EQ(v, "Yes");
}

TEST(StringGridHooks, ColumnFilterItems)
{
    TLoomStringGrid g;
    g.SetRowCount(6);
    EXPECT_FALSE(g.GetColumnFilter(1)); // not automatic and no handler: nothing
    g.FilterDropDownAuto = true;
    g.SetCells(1, 1, QStringLiteral("a"));
    g.SetCells(1, 2, QStringLiteral("b b"));
    g.SetCells(1, 3, QStringLiteral("a"));
    g.SetCells(1, 4, QString());
    g.SetCells(1, 5, QStringLiteral(" c "));
    g.HideRow(5); // a hidden row's value counts too
    EXPECT_TRUE(g.GetColumnFilter(1));
    // A hidden row's value is taken untrimmed.
    EXPECT_EQ(g.FilterList()->Text(), QStringLiteral("(All)\r\n\r\n c =\" c \"\r\na\r\nb b=\"b b\"\r\n"));
    g.FilterIncremental = true;
    int handled = -1;
    g.OnGetColumnFilter = [&](TObject *, int Column, TStrings *Filter) {
        handled = Column;
        Filter->Add(QStringLiteral("extra"));
    };
    EXPECT_TRUE(g.GetColumnFilter(1));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(g.FilterList()->Count(), 5);
    EXPECT_FALSE(g.FilterList()->Sorted());
}

TEST(StringGridHooks, FontsHintsAlignmentAndDrawProperties)
{
    TLoomStringGrid g;
    EXPECT_EQ(g.GetCellFont(1, 1), g.Font());
    g.CellProperties(1, 1)->SetFontName(QStringLiteral("Symbol"));
    g.CellProperties(2, 2)->SetFontSize(14);
    TFont *a = g.GetCellFont(1, 1);
    TFont *b = g.GetCellFont(2, 2);
    EXPECT_EQ(a, b); // one scratch font, holding the last cell's
    EXPECT_EQ(b->Size(), 14);

    QString hint, wide;
    g.OnGridHint = [](TObject *, int ARow, int ACol, QString &H) { H = QStringLiteral("%1/%2").arg(ARow).arg(ACol); };
    g.GetCellHint(3, 4, hint, wide);
    EXPECT_EQ(hint, "4/3");
    g.OnGridWideHint = [](TObject *, int, int, QString &W) { W = QString::fromUtf16(u"\u0416"); };
    g.GetCellHint(3, 4, hint, wide);
    EXPECT_EQ(hint, EncodeWideCellText(QString::fromUtf16(u"\u0416")));

    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    g.MouseActions()->SetHotmailRowSelect(true);
    g.GetCellAlign(0, 3, ha, va);
    EXPECT_EQ(ha, taCenter);

    // Fixed, banded and selected cells leave their background to the grid.
    TFont font;
    TBrush brush;
    TColor to = clRed, mirror = clNone, mirrorTo = clNone;
    TAlignment h = taLeftJustify;
    TVAlignment v = vtaTop;
    bool ww = true;
    TCellGradientDirection gd = GradientVertical;
    g.GetCellDrawProperties(0, 2, &font, &brush, to, mirror, mirrorTo, h, v, ww, gd);
    EXPECT_EQ(brush.Color(), clNone);
    EXPECT_EQ(to, clNone);
    g.GetCellDrawProperties(2, 2, &font, &brush, to, mirror, mirrorTo, h, v, ww, gd);
    EXPECT_EQ(brush.Color(), g.Color());
    g.Bands()->SetActive(true);
    g.GetCellDrawProperties(2, 2, &font, &brush, to, mirror, mirrorTo, h, v, ww, gd);
    EXPECT_EQ(brush.Color(), clNone);
}

TEST(StringGridHooks, EventsOfTheOwnedControlsNameTheCurrentCell)
{
    TLoomStringGrid g;
    g.SetCol(2);
    g.SetRow(4);
    QStringList log;
    g.OnButtonClick = [&](TObject *, int ACol, int ARow) { log << QStringLiteral("button %1,%2").arg(ACol).arg(ARow); };
    g.OnDateTimeChange = [&](TObject *, int ACol, int ARow, double) { log << QStringLiteral("dt %1,%2").arg(ACol).arg(ARow); };
    g.OnEditChange = [&](TObject *, int, int, const QString &Value) { log << QStringLiteral("edit ") + Value; };
    g.OnDatePickerCloseUp = [&](TObject *, int ARow, int ACol) { log << QStringLiteral("close %1,%2").arg(ARow).arg(ACol); };
    g.OnDatePickerDropDown = [&](TObject *, int ARow, int ACol) { log << QStringLiteral("drop %1,%2").arg(ARow).arg(ACol); };
    g.GridButtonClicked();
    g.DateTimeChanged(45000.5);
    g.DatePickerChanged(false, 36526);
    g.DatePickerCloseUp();
    g.DatePickerDropDown();
    EXPECT_EQ(log, (QStringList{"button 2,4", "dt 2,4", QStringLiteral("edit ") + DateToStr(36526), "close 4,2",
                                "drop 4,2"}));
}
