#include "modbus_tables_by_hand.h"

#include "controls/pagecontrol.h"
#include "grid/columngrid.h"
#include "support/gui_kit.h"
#include "support/table_input.h"

using namespace lwtest;

namespace {

// Makes the grid take the keys: a click on a cell other than the current one
// (a click on the current cell would open its editor).
void Focus_Grid(ZAzoRadoroDero *G)
{
    const TRect R = G->CellRect(G->Col() == 1 ? 2 : 1, 1);
    Click(G, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

void Show_Page(TLoomPageControl *P, TLoomTabSheet *Page)
{
    P->SetActivePage(Page);
    ProcessMessages();
}

} // namespace

void Enter_Master_Objects(TFBACnetSetAccess *O)
{
    Focus_Grid(O->ACG_BACnet_in_Read);
    Enter_Row(O->ACG_BACnet_in_Read, 1, {{1, "Analog Input"}, {2, "62"}, {3, "0"}, {4, "0"}, {5, "4"}, {6, "Flow"}});
    Show_Page(O->PageControl1, O->TS_BACnet_in_Write);
    Focus_Grid(O->ACG_BACnet_in_Write);
    Enter_Row(O->ACG_BACnet_in_Write, 1, {{1, "Analog Out"}, {2, "98"}, {3, "2"}, {6, "Set point"}});
}

void Enter_Three_Requests(TModbus_Access_Base *Q)
{
    const int S = Q->TCP ? 2 : 0;
    auto Row = [&](TRowCells Cells) {
        for (auto &Cell : Cells)
            Cell.first += S;
        if (Q->TCP)
            Cells.insert(Cells.begin(), {{1, "127.0.0.1"}, {2, "502"}});
        return Cells;
    };
    ZAzoRadoroDero *R = Q->ACG_Modbus_Read;
    Focus_Grid(R);
    Enter_Row(R, 1, Row({{1, "1"}, {2, "Holding Register"}, {3, "100"}, {4, "2"}, {5, "1000"}, {6, "3"}, {7, "0"},
                         {10, "Little"}, {11, "None"}, {14, "Flow"}}));
    Enter_Row(R, 2, Row({{1, "2"}, {2, "Coil Status"}, {3, "0"}, {4, "8"}, {5, "500"}, {6, "0"}, {7, "4"}, {8, "3"},
                         {10, "Big"}, {11, "None"}, {14, "Coils"}}));
    Show_Page(Q->PageControl1, Q->TS_Modbus_Write);
    ZAzoRadoroDero *W = Q->ACG_Modbus_Write;
    Focus_Grid(W);
    Enter_Row(W, 1, Row({{1, "1"}, {2, "Holding Register"}, {3, "200"}, {4, "1"}, {5, "0"}, {7, "0"}, {8, "2"},
                         {11, "Little"}, {12, "None"}, {16, "Set point"}}));
}

void Enter_BDT_Peer(TFBACnet_BDT *B)
{
    Focus_Grid(B->ACG);
    Enter_Row(B->ACG, 1, {{2, "192.168.1.20"}, {3, "255.255.255.0"}, {4, "47808"}, {5, "Peer"}});
}

QString BDT_Header(TFBACnet_BDT *B, int Col) { return B->ACG->Cells(Col, 0); }
