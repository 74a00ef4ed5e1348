#pragma once

// The NMEA 2000 frame tables of converter type 13: the parameter groups the
// converter receives ("NMEA_Rec_Frames.xml") and sends
// ("NMEA_Send_Frames.xml"), 62 rows each, whose data take at most 512 bytes
// of the exchange area in each direction. A group is a single frame (8
// bytes), a transport-protocol message, or a fast packet of at most 223
// bytes; with both ticked the transport protocol rules.
//
// Both files have the root "Receive_NMEA_2000"; the comment with the
// version follows it only when the program serves converter type 13.

#include "core/shared_state.h"
#include "fieldbus/frame_table_form.h"

class TFReceiveNMEA : public TFrame_Table_Form
{
public:
    // Type: the model the program serves, whose comment the files take.
    explicit TFReceiveNMEA(TComponent *AOwner, int AType = Converter_Type);
    ~TFReceiveNMEA() override;
    LW_CLASSNAME(TFReceiveNMEA)

    enum : int
    {
        Col_PGN = 1, Col_SA, Col_TP, Col_FP, Col_Start, Col_NByte, Col_Delete, Col_Mnemonic
    };
    int NUM_BYTE_IN = 512;

    bool Controllo_dati() override;

protected:
    void Shown() override { NUM_BYTE_IN = 512; }
};

class TFTransmitNMEA : public TFrame_Table_Form
{
public:
    explicit TFTransmitNMEA(TComponent *AOwner, int AType = Converter_Type);
    ~TFTransmitNMEA() override;
    LW_CLASSNAME(TFTransmitNMEA)

    enum : int
    {
        Col_Priority = 1, Col_PGN, Col_SA, Col_TP, Col_FP, Col_NByte, Col_T_Type, Col_Send_Timer, Col_Mnemonic
    };
    int NUM_BYTE_OUT = 512;

    bool Controllo_dati() override;

protected:
    void Shown() override { NUM_BYTE_OUT = 512; }
};

extern TFReceiveNMEA *FReceiveNMEA;
extern TFTransmitNMEA *FTransmitNMEA;
