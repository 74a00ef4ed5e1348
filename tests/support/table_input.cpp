#include "support/table_input.h"

#include "support/gui_kit.h"

#include "grid/columngrid.h"
#include "grid/grideditors.h"

namespace lwtest {

void Go_To_Cell(ZAzoRadoroDero *G, int C, int R)
{
    for (int Guard = 0; G->Col() != C && Guard < G->ColCount(); ++Guard)
        PressKey(G->Col() < C ? VK_RIGHT : VK_LEFT);
    for (int Guard = 0; G->Row() != R && Guard < G->RowCount(); ++Guard)
        PressKey(G->Row() < R ? VK_DOWN : VK_UP);
    ASSERT_EQ(G->Col(), C);
    ASSERT_EQ(G->Row(), R);
}

void Enter_Cell(ZAzoRadoroDero *G, int C, int R, const QString &Text)
{
    Go_To_Cell(G, C, R);
    const TGridColumnItem *Item = G->Columns()->Items(C);
    if (Item->Editor() == edComboList) {
        // F2 opens the list's editor; Down steps through the items.
        const int Index = Item->ComboItems()->IndexOf(Text);
        ASSERT_GE(Index, 0) << qPrintable(Text);
        PressKey(VK_F2);
        ASSERT_TRUE(G->EditMode() && G->Combobox()->Visible()) << C << "," << R;
        for (int Guard = 0; G->Combobox()->Text() != Text && Guard <= Item->ComboItems()->Count(); ++Guard)
            PressKey(VK_DOWN);
        PressKey(VK_RETURN);
    } else if (Item->Editor() == edDataCheckBox) {
        // Space ticks and unticks.
        if (G->Cells(C, R) != Text)
            PressKey(VK_SPACE);
    } else if (Item->Editor() == edComboEdit) {
        PressKey(VK_F2);
        ASSERT_TRUE(G->EditMode() && G->Combobox()->Visible()) << C << "," << R;
        TypeText(Text);
        PressKey(VK_RETURN);
    } else {
        TypeText(Text);
        PressKey(VK_RETURN);
    }
    EXPECT_EQ(G->Cells(C, R).toStdString(), Text.toStdString()) << C << "," << R;
}

void Enter_Row(ZAzoRadoroDero *G, int R, const TRowCells &Cells)
{
    for (const auto &[C, Text] : Cells)
        Enter_Cell(G, C, R, Text);
}

} // namespace lwtest
