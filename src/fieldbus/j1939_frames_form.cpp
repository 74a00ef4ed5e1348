#include "fieldbus/j1939_frames_form.h"

#include "controls/lbbutton.h"
#include "grid/columngrid.h"
#include "platform/os/xmldoc.h"

TFReceiveJ1939 *FReceiveJ1939 = nullptr;
TFTransmitJ1939 *FTransmitJ1939 = nullptr;

namespace {

constexpr TColor Group_Color = RGB(224, 250, 254);
constexpr TColor TP_Color = RGB(255, 255, 168);
constexpr TColor Bytes_Color = RGB(202, 255, 202);
constexpr TColor Delete_Color = RGB(252, 214, 244);
constexpr TColor Request_Color = RGB(255, 216, 176);

const QStringList Data_Pages{QStringLiteral("0"), QStringLiteral("1")};

// The requests' period.
constexpr int Request_Time_Min = 2, Request_Time_Max = 10000000;

std::vector<TAccess_Column> J1939_Receive_Columns()
{
    namespace J = Schema::J1939_Rec;
    return {
        {.Header_Text = 2414, .Width = 40, .Color = clWindow},
        {.Header_Text = 2415, .Width = 65, .Attr = &J::DP, .Editor = edComboList, .Color = Group_Color,
         .Items = Data_Pages, .Hint_Text = 2425},
        {.Header_Text = 2416, .Width = 85, .Attr = &J::PGN, .Color = Group_Color, .Hint_Text = 2426},
        {.Header_Text = 2417, .Width = 95, .Attr = &J::SA, .Color = Group_Color, .Hint_Text = 2427},
        {.Header_Text = 2418, .Width = 113, .Attr = &J::TP, .Editor = edDataCheckBox, .Color = TP_Color,
         .Hint_Text = 2428},
        {.Header_Text = 2419, .Width = 65, .Attr = &J::TP_Start, .Color = Bytes_Color, .Hint_Text = 2429},
        {.Header_Text = 2420, .Width = 55, .Attr = &J::TP_NByte, .Color = Bytes_Color, .Hint_Text = 2430},
        {.Header_Text = 2421, .Width = 75, .Attr = &J::Delete, .Editor = edDataCheckBox, .Color = Delete_Color,
         .Hint_Text = 2431},
        {.Header_Text = 2422, .Width = 75, .Attr = &J::OnRequest, .Editor = edDataCheckBox, .Color = Request_Color,
         .Hint_Text = 2432},
        {.Header_Text = 2423, .Width = 65, .Attr = &J::OnReq_Time, .Color = Request_Color, .Hint_Text = 2433},
        {.Header_Text = 2424, .Width = 120, .Attr = &J::Mnemonic, .Color = clWhite, .Hint_Text = 2434},
    };
}

std::vector<TAccess_Column> J1939_Transmit_Columns()
{
    namespace J = Schema::J1939_Send;
    return {
        {.Header_Text = 2514, .Width = 40},
        {.Header_Text = 2515, .Width = 50, .Attr = &J::Priority, .Hint_Text = 2525},
        {.Header_Text = 2516, .Width = 65, .Attr = &J::DP, .Editor = edComboList, .Items = Data_Pages,
         .Hint_Text = 2526},
        {.Header_Text = 2517, .Width = 85, .Attr = &J::PGN, .Hint_Text = 2527},
        {.Header_Text = 2518, .Width = 95, .Attr = &J::SA, .Hint_Text = 2528},
        {.Header_Text = 2519, .Width = 60, .Attr = &J::TP_NByte, .Hint_Text = 2529},
        {.Header_Text = 2520, .Width = 55, .Attr = &J::On_Request, .Editor = edDataCheckBox, .Hint_Text = 2530},
        {.Header_Text = 2521, .Width = 80, .Attr = &J::On_Data_Change, .Editor = edDataCheckBox, .Hint_Text = 2531},
        {.Header_Text = 2522, .Width = 60, .Attr = &J::On_Timer, .Editor = edDataCheckBox, .Hint_Text = 2532},
        {.Header_Text = 2523, .Width = 70, .Attr = &J::SendTimer, .Hint_Text = 2533},
        {.Header_Text = 2524, .Width = 115, .Attr = &J::Mnemonic, .Hint_Text = 2534},
    };
}

} // namespace

// ---- receive -----------------------------------------------------------------------------

TFReceiveJ1939::TFReceiveJ1939(TComponent *AOwner)
    : TFrame_Table_Form(AOwner, TProjectFileRole::J1939_Rec, J1939_Converter_Type, 876, 512, J1939_Receive_Columns(),
                        Col_PGN, 2400, true)
{
    TAccess_Table &T = Tables.front();
    Use_Row_Handlers(T);
    // The header cells explain their columns; the others keep the grid's own
    // hint, the text of a cell too narrow to show it.
    Use_Header_Hints(T, false);
    sga->HintShowCells = true;
    for (int c : {Col_TP, Col_Delete, Col_OnRequest})
        sga->Columns()->Items(c)->SetAlignment(taCenter);
    for (TLbButton *B : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
        B->SetShowHint(true);
    Error_Row_Text = 2435;
    Delete_Row_Text = 2447;
    DoCreate();
}

TFReceiveJ1939::~TFReceiveJ1939()
{
    if (FReceiveJ1939 == this)
        FReceiveJ1939 = nullptr;
}

void TFReceiveJ1939::Shown()
{
    NUM_BYTE_IN = 1440;
    // A row without a request period shows one second (the image takes 0).
    For_Loaded_Rows([this](const IXMLNode &Node, int r) {
        if (!Node.HasAttribute(Schema::J1939_Rec::OnReq_Time.Key()))
            sga->SetCells(Col_Time, r, QStringLiteral("1000"));
    });
}

bool TFReceiveJ1939::Controllo_dati()
{
    const int Rows = Used_Rows();
    int Sum = 0;
    for (int r = 1; r <= Rows; ++r) {
        // The data page is one bit of the identifier: any other number
        // would build into the bits above it.
        if (!In(Int(Col_DP, r), 0, 1))
            return Fail(r, 2436);
        if (!In(Int(Col_PGN, r), 0, 0xFFFF))
            return Fail(r, 2437);
        if (!In(Int(Col_SA, r), 0, 239))
            return Fail(r, 2438);
        const int Start = Int(Col_Start, r), Count = Int(Col_NByte, r);
        int Bytes = 8; // a single frame taken whole
        if (Is_Y(Col_TP, r)) {
            if (!Message_Part(r, Col_Start, Col_NByte, TP_Message_Bytes, 2439, 2440, Bytes))
                return false;
        } else if (Blank(Col_Start, r) != Blank(Col_NByte, r)) {
            return Fail(r, 2441);
        } else if (!Blank(Col_Start, r)) {
            if (!In(Start, 1, 8))
                return Fail(r, 2442);
            if (!In(Count, 1, 8))
                return Fail(r, 2443);
            if (Start + Count > 8)
                return Fail(r, 2444);
            Bytes = Count;
        }
        if (!Add_Bytes(Sum, Bytes, NUM_BYTE_IN, 2445))
            return false;
        if (Is_Y(Col_OnRequest, r) && !In(Int(Col_Time, r), Request_Time_Min, Request_Time_Max))
            return Fail(r, 2446);
    }
    return Check_Table_End(2437);
}

// ---- transmit ----------------------------------------------------------------------------

TFTransmitJ1939::TFTransmitJ1939(TComponent *AOwner)
    : TFrame_Table_Form(AOwner, TProjectFileRole::J1939_Send, J1939_Converter_Type, 800, 512, J1939_Transmit_Columns(),
                        Col_Priority, 2500, true)
{
    TAccess_Table &T = Tables.front();
    Use_Row_Handlers(T);
    Use_Header_Hints(T, true);
    sga->Columns()->Items(Col_Request)->SetAlignment(taCenter);
    for (TLbButton *B : {Btn_CopyRow, Btn_PasteRow})
        B->SetShowHint(true);
    Error_Row_Text = 2535;
    Delete_Row_Text = 2543;
    DoCreate();
}

TFTransmitJ1939::~TFTransmitJ1939()
{
    if (FTransmitJ1939 == this)
        FTransmitJ1939 = nullptr;
}

void TFTransmitJ1939::Shown()
{
    NUM_BYTE_OUT = 512;
    const QString Y = QStringLiteral("Y"), N = QStringLiteral("N");
    For_Loaded_Rows([&](const IXMLNode &Node, int r) {
        if (sga->Cells(Col_NByte, r).isEmpty())
            sga->SetCells(Col_NByte, r, QStringLiteral("8"));
        // Older files name one trigger in place of the three flags.
        if (const std::optional<QString> Trigger = Node.Attribute(Schema::J1939_Send::T_Type.Key())) {
            const int T = J1939_T_Type_Trigger(*Trigger);
            sga->SetCells(Col_Request, r, N);
            sga->SetCells(Col_Data_Change, r, T == 1 ? Y : N);
            sga->SetCells(Col_On_Timer, r, T == 2 ? Y : N);
        }
    });
}

bool TFTransmitJ1939::Controllo_dati()
{
    // The checks take every row the file will hold: up to the first row
    // without a priority.
    const int Rows = Used_Rows();
    const QString Limit = QString::number(NUM_BYTE_OUT);
    int Sum = 0;
    for (int r = 1; r <= Rows; ++r) {
        if (!In(Int(Col_Priority, r), 0, 7))
            return Fail(r, 2536);
        if (!In(Int(Col_DP, r), 0, 1))
            return Fail(r, 2537);
        // The data page has its own column: a PGN above 0xFFFF would spill
        // into the page's bit of the identifier (the receive table's limit
        // and message).
        if (!In(Int(Col_PGN, r), 0, 0xFFFF))
            return Fail(r, 2437);
        if (!In(Int(Col_SA, r), 0, 255))
            return Fail(r, 2539);
        const int Bytes = Int(Col_NByte, r);
        if (!In(Bytes, 0, NUM_BYTE_OUT))
            return Fail(r, 2540, Limit);
        if (!Add_Bytes(Sum, Bytes, NUM_BYTE_OUT, 2541))
            return false;
        if (Is_Y(Col_On_Timer, r) && !In(Int(Col_Send_Timer, r), 1, 65535))
            return Fail(r, 2542);
    }
    // A group typed without its priority would be left out of the file.
    return Check_Table_End(2536);
}
