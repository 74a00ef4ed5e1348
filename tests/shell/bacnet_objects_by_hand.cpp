#include "bacnet_objects_by_hand.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "grid/columngrid.h"
#include "support/gui_kit.h"

using namespace lwtest;

void Enter_Three_Objects(TFBACnetSetAccess_ModSlave *O)
{
    auto Type_Cell = [](ZAzoRadoroDero *G, int Col, int Row, const QString &Text) {
        const TRect R = G->CellRect(G->MapRealColToDisplay(Col), Row);
        Click(G, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        TypeText(Text);
        PressKey(VK_RETURN);
    };
    struct Object
    {
        ZAzoRadoroDero *Grid;
        int Row;
        const char *Type, *Unit, *Position, *Bit, *Length, *Name;
    } Objects[] = {
        {O->ACG_BACnet_in_Read, 1, "Analog Input", "62", "0", "0", "4", "Temp"},
        {O->ACG_BACnet_in_Read, 2, "Binary Input", "95", "4", "3", "1", "Door"},
        {O->ACG_BACnet_in_Write, 1, "Analog Out", "98", "10", "0", "4", "Set point"},
    };
    for (const Object &B : Objects) {
        O->PageControl1->SetActivePage(B.Grid == O->ACG_BACnet_in_Read ? O->TS_BACnet_in_Read : O->TS_BACnet_in_Write);
        ProcessMessages();
        // The list cells are set directly until their editor takes input here.
        B.Grid->SetCells(1, B.Row, B.Type);
        B.Grid->SetCells(3, B.Row, B.Position);
        B.Grid->SetCells(4, B.Row, B.Bit);
        Type_Cell(B.Grid, 2, B.Row, B.Unit);
        Type_Cell(B.Grid, 5, B.Row, B.Length);
        Type_Cell(B.Grid, 7, B.Row, B.Name);
    }
}
