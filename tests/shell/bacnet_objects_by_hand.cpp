#include "bacnet_objects_by_hand.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "grid/columngrid.h"
#include "support/gui_kit.h"

using namespace lwtest;

void Enter_Three_Objects(TFBACnetSetAccess_ModSlave *O)
{
    auto Click_Cell = [](ZAzoRadoroDero *G, int Col, int Row) {
        const TRect R = G->CellRect(G->MapRealColToDisplay(Col), Row);
        Click(G, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    };
    auto Type_Cell = [&](ZAzoRadoroDero *G, int Col, int Row, const QString &Text) {
        Click_Cell(G, Col, Row);
        TypeText(Text);
        PressKey(VK_RETURN);
    };
    // A list cell: open its list and step down to the item.
    auto Pick = [&](ZAzoRadoroDero *G, int Col, int Row, int Index) {
        Click_Cell(G, Col, Row);
        PressKey(VK_F2);
        for (int i = 0; i <= Index; ++i)
            PressKey(VK_DOWN);
        PressKey(VK_RETURN);
    };
    struct Object
    {
        ZAzoRadoroDero *Grid;
        int Row;
        int Type, Position, Bit; // list items
        const char *Unit, *Length, *Name;
    } Objects[] = {
        {O->ACG_BACnet_in_Read, 1, 0, 0, 0, "62", "4", "Temp"},    // Analog Input
        {O->ACG_BACnet_in_Read, 2, 2, 4, 3, "95", "1", "Door"},    // Binary Input
        {O->ACG_BACnet_in_Write, 1, 0, 10, 0, "98", nullptr, "Set point"}, // Analog Out: Length by the type
    };
    for (const Object &B : Objects) {
        O->PageControl1->SetActivePage(B.Grid == O->ACG_BACnet_in_Read ? O->TS_BACnet_in_Read : O->TS_BACnet_in_Write);
        ProcessMessages();
        Pick(B.Grid, 1, B.Row, B.Type);
        Type_Cell(B.Grid, 2, B.Row, B.Unit);
        Pick(B.Grid, 3, B.Row, B.Position);
        Pick(B.Grid, 4, B.Row, B.Bit);
        if (B.Length)
            Type_Cell(B.Grid, 5, B.Row, B.Length);
        Type_Cell(B.Grid, 7, B.Row, B.Name);
    }
}
