#pragma once

// The J1939 frame tables of converter type 15: the parameter groups the
// converter captures ("J1939_Rec_Frames.xml", 512 rows, whose data take at
// most 1440 bytes of the exchange area) and those it sends
// ("J1939_Send_Frames.xml", 512 rows, at most 512 bytes).
//
// The receive table reads its numbers as the builder does, hexadecimal
// spellings included; the send table takes decimal numbers only, and the
// builder reads its file alike.

#include "fieldbus/frame_table_form.h"

inline constexpr int J1939_Converter_Type = 15;

class TFReceiveJ1939 : public TFrame_Table_Form
{
public:
    explicit TFReceiveJ1939(TComponent *AOwner);
    ~TFReceiveJ1939() override;
    LW_CLASSNAME(TFReceiveJ1939)

    enum : int
    {
        Col_DP = 1, Col_PGN, Col_SA, Col_TP, Col_Start, Col_NByte, Col_Delete, Col_OnRequest, Col_Time, Col_Mnemonic
    };
    int NUM_BYTE_IN = 1440;

    bool Controllo_dati() override;

protected:
    // A row without a request period shows one second.
    void Shown() override;
};

class TFTransmitJ1939 : public TFrame_Table_Form
{
public:
    explicit TFTransmitJ1939(TComponent *AOwner);
    ~TFTransmitJ1939() override;
    LW_CLASSNAME(TFTransmitJ1939)

    enum : int
    {
        Col_Priority = 1, Col_DP, Col_PGN, Col_SA, Col_NByte, Col_Request, Col_Data_Change, Col_On_Timer,
        Col_Send_Timer, Col_Mnemonic
    };
    int NUM_BYTE_OUT = 512;

    bool Controllo_dati() override;

protected:
    // Empty byte counts read as 8, and the trigger of older files.
    void Shown() override;
};

extern TFReceiveJ1939 *FReceiveJ1939;
extern TFTransmitJ1939 *FTransmitJ1939;
