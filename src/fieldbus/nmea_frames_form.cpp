#include "fieldbus/nmea_frames_form.h"

#include "core/shared_state.h"
#include "grid/columngrid.h"

TFReceiveNMEA *FReceiveNMEA = nullptr;
TFTransmitNMEA *FTransmitNMEA = nullptr;

namespace {

constexpr int NMEA_Client_Width = 810;
constexpr int NMEA_Rows = 62;
constexpr int FP_Bytes_Max = 223;  // a fast packet

std::vector<TAccess_Column> NMEA_Receive_Columns()
{
    namespace M = Schema::NMEA;
    return {
        {.Header_Text = 886, .Width = 40},
        {.Header_Text = 887, .Width = 80, .Attr = &M::PGN},
        {.Header_Text = 888, .Width = 95, .Attr = &M::SA},
        {.Header_Text = 889, .Width = 113, .Attr = &M::TP, .Editor = edDataCheckBox},
        {.Header_Text = 890, .Width = 73, .Attr = &M::FP, .Editor = edDataCheckBox},
        {.Header_Text = 891, .Width = 65, .Attr = &M::TP_Start},
        {.Header_Text = 892, .Width = 50, .Attr = &M::TP_NByte},
        {.Header_Text = 893, .Width = 74, .Attr = &M::Delete, .Editor = edDataCheckBox},
        {.Header_Text = 894, .Width = 195, .Attr = &M::Mnemonic},
    };
}

std::vector<TAccess_Column> NMEA_Transmit_Columns()
{
    namespace M = Schema::NMEA;
    return {
        {.Header_Text = 910, .Width = 40},
        {.Header_Text = 911, .Width = 50, .Attr = &M::Priority},
        {.Header_Text = 912, .Width = 85, .Attr = &M::PGN},
        {.Header_Text = 913, .Width = 95, .Attr = &M::SA},
        {.Header_Text = 914, .Width = 115, .Attr = &M::TP, .Editor = edDataCheckBox},
        {.Header_Text = 915, .Width = 75, .Attr = &M::FP, .Editor = edDataCheckBox},
        {.Header_Text = 916, .Width = 65, .Attr = &M::TP_NByte},
        {.Header_Text = 917, .Width = 110, .Attr = &M::T_Type, .Editor = edComboList,
         .Items = {QStringLiteral("On Data Change"), QStringLiteral("On Timer")}},
        {.Header_Text = 918, .Width = 70, .Attr = &M::SendTimer},
        {.Header_Text = 919, .Width = 80, .Attr = &M::Mnemonic},
    };
}

} // namespace

// The forms write the comment of the model the program serves: none but
// for type 13.
TFReceiveNMEA::TFReceiveNMEA(TComponent *AOwner, int AType)
    : TFrame_Table_Form(AOwner, TProjectFileRole::NMEA_Rec, AType, NMEA_Client_Width, NMEA_Rows,
                        NMEA_Receive_Columns(), Col_PGN, 880, false)
{
    sga->Columns()->Items(Col_TP)->SetAlignment(taCenter);
    Error_Row_Text = 895;
    Delete_Row_Text = 903;
    DoCreate();
}

TFReceiveNMEA::~TFReceiveNMEA()
{
    if (FReceiveNMEA == this)
        FReceiveNMEA = nullptr;
}

bool TFReceiveNMEA::Controllo_dati()
{
    const int Rows = Used_Rows();
    int Sum = 0;
    for (int r = 1; r <= Rows; ++r) {
        if (!In(Int(Col_PGN, r), 0, 0x1FFFF))
            return Fail(r, 896);
        if (!In(Int(Col_SA, r), 0, 239))
            return Fail(r, 897);
        int Bytes = 8; // a single frame
        if (Is_Y(Col_TP, r)) {
            if (!Message_Part(r, Col_Start, Col_NByte, TP_Message_Bytes, 898, 899, Bytes))
                return false;
        } else if (Is_Y(Col_FP, r)) {
            if (!Message_Part(r, Col_Start, Col_NByte, FP_Bytes_Max, 900, 901, Bytes))
                return false;
        }
        if (!Add_Bytes(Sum, Bytes, NUM_BYTE_IN, 902))
            return false;
    }
    return Check_Table_End(896);
}

TFTransmitNMEA::TFTransmitNMEA(TComponent *AOwner, int AType)
    : TFrame_Table_Form(AOwner, TProjectFileRole::NMEA_Send, AType, NMEA_Client_Width, NMEA_Rows,
                        NMEA_Transmit_Columns(), Col_Priority, 904, false)
{
    sga->Columns()->Items(Col_TP)->SetAlignment(taCenter);
    Error_Row_Text = 920;
    Delete_Row_Text = 929;
    DoCreate();
}

TFTransmitNMEA::~TFTransmitNMEA()
{
    if (FTransmitNMEA == this)
        FTransmitNMEA = nullptr;
}

bool TFTransmitNMEA::Controllo_dati()
{
    // The checks take every row the file will hold: up to the first row
    // without a priority.
    const int Rows = Used_Rows();
    const QString Limit = QString::number(NUM_BYTE_OUT);
    int Sum = 0;
    for (int r = 1; r <= Rows; ++r) {
        if (!In(Int(Col_Priority, r), 0, 7))
            return Fail(r, 921);
        if (!In(Int(Col_PGN, r), 0, 0x1FFFF))
            return Fail(r, 922);
        if (!In(Int(Col_SA, r), 0, 239))
            return Fail(r, 923);
        const int Count = Int(Col_NByte, r);
        int Bytes = 8;
        if (Is_Y(Col_TP, r)) {
            if (!In(Count, 0, NUM_BYTE_OUT))
                return Fail(r, 924, Limit);
            Bytes = Count;
        } else if (Is_Y(Col_FP, r)) {
            if (!In(Count, 0, FP_Bytes_Max))
                return Fail(r, 925);
            Bytes = Count;
        }
        if (!Add_Bytes(Sum, Bytes, NUM_BYTE_OUT, 926))
            return false;
        const QString Trigger = sga->Cells(Col_T_Type, r).trimmed().toUpper();
        if (Trigger != QStringLiteral("ON DATA CHANGE") && Trigger != QStringLiteral("ON TIMER"))
            return Fail(r, 927);
        if (Trigger == QStringLiteral("ON TIMER") && !In(Int(Col_Send_Timer, r), 1, 65535))
            return Fail(r, 928);
    }
    // A group typed without its priority would be left out of the file.
    return Check_Table_End(921);
}
