#include "support/table_input.h"

#include "support/gui_kit.h"

#include "grid/columngrid.h"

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
    if (Item->Editor() == edComboList || Item->Editor() == edComboEdit) {
        ASSERT_GE(Item->ComboItems()->IndexOf(Text), 0) << qPrintable(Text);
        // Stand-in until the grid's list editors take keys: the cell as the
        // list writes it.
        G->SetCells(C, R, Text);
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
