#pragma once

// The CAN frame tables of converter type 7: the frames the converter receives
// ("CAN_Rec_Frames.xml") and the frames it sends ("CAN_Send_Frames.xml"), 500
// each, on the access-table form pattern. The two forms are twins; the send
// form has a "Send Frame Type" column and a send timer where the receive form
// has a time-out.
//
// The row order is the frame order: row i of a byte-mapping file belongs to
// frame i.

#include "tables/access_form.h"

// The converter whose frames these are.
inline constexpr int CAN_Converter_Type = 7;

class TCAN_Frames_Form : public TAccess_Form
{
public:
    TCAN_Frames_Form(TComponent *AOwner, bool ASend);
    LW_CLASSNAME(TCAN_Frames_Form)

    ZAzoRadoroDero *sga = nullptr;
    const bool Send;

    static constexpr int Frames_Max = 500;
    static constexpr int Col_Cob_Id = 1, Col_Type = 2, Col_Dimension = 3;
    // The receive form's TimeOut, the send form's Timer Send.
    int Col_Time() const { return Send ? 5 : 4; }

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void Set_Lang() override;
    bool Controllo_dati() override;

private:
    // The reasons of the row check, from "!! Cob-Id Type ..." on: the receive
    // form's texts 549-553, the send form's 569-573.
    QString Reason(int Index) const;
};

class TFCAN_Rec_Frames : public TCAN_Frames_Form
{
public:
    explicit TFCAN_Rec_Frames(TComponent *AOwner) : TCAN_Frames_Form(AOwner, false) {}
    ~TFCAN_Rec_Frames() override;
    LW_CLASSNAME(TFCAN_Rec_Frames)
};

class TFCAN_Send_Frame : public TCAN_Frames_Form
{
public:
    explicit TFCAN_Send_Frame(TComponent *AOwner) : TCAN_Frames_Form(AOwner, true) {}
    ~TFCAN_Send_Frame() override;
    LW_CLASSNAME(TFCAN_Send_Frame)
};

extern TFCAN_Rec_Frames *FCAN_Rec_Frames;
extern TFCAN_Send_Frame *FCAN_Send_Frame;
