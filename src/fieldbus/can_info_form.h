#pragma once

// The byte maps of the CAN frames (converter type 7): for each frame of the
// frame file the exchange-area byte (0-5999) that each of its data bytes goes
// to (received frames, "CAN_Rec_Info.xml") or is taken from (sent frames,
// "CAN_Send_Info.xml"), or none. The list shows the frames by identifier;
// eight fields show the bytes of the one selected. Row i of the map belongs
// to frame i of the frame file.
//
// The receive form takes a field when it loses the focus and refuses two data
// bytes going to one exchange-area byte; the send form takes a field at every
// change and lets two frames send the same byte.
//
// A frame or map file that cannot be read whole (an element or attribute
// missing, a number that is not one, a position outside the area) is
// reported with the file and the row when the form opens, and OK asks before
// it replaces the map; so it does when the map holds positions of rows
// beyond the last frame, which OK would drop.

#include "core/project_schema.h"
#include "platform/ui/forms.h"
#include "tables/access_form.h"

#include <array>
#include <cstdint>
#include <vector>

class TLabel;
class TListBox;
class TEdit;
class TPanel;
class TLbButton;
class TXMLDocument;

// One frame's map.
struct TRecInfo
{
    static constexpr uint16_t None = 0xFFFF;
    uint8_t Dim = 0; // the frame's data bytes, 0-8
    std::array<uint16_t, 8> PosB{None, None, None, None, None, None, None, None};
};

class TCAN_Info_Form : public TForm
{
public:
    TCAN_Info_Form(TComponent *AOwner, bool ASend);
    ~TCAN_Info_Form() override;
    LW_CLASSNAME(TCAN_Info_Form)

    TPanel *P_Title = nullptr;
    TLabel *L_SW_Code = nullptr;
    TLabel *L_SW_Desc = nullptr;
    TLabel *StaticText1 = nullptr; // "COB ID"
    TLabel *StaticText2 = nullptr; // "Bytes"
    TListBox *ListBox1 = nullptr;
    // Per data byte k (index k - 1): its panel, the label naming it, the
    // field, "of BACnet" and "Not in use".
    std::array<TPanel *, 8> Panel{};
    std::array<TLabel *, 8> Byte_Label{};
    std::array<TEdit *, 8> Edit{};
    std::array<TLabel *, 8> Of_BACnet{};
    std::array<TLabel *, 8> Not_In_Use{};
    TPanel *P_Button = nullptr;
    TLbButton *Btn_OK = nullptr;
    TLbButton *Btn_Cancel = nullptr;
    TXMLDocument *XML1 = nullptr;

    const bool Send;
    // Positions run from 0 to Num_Byte_Max - 1.
    int Num_Byte_Max = 6000;
    std::vector<TRecInfo> Data_arr;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void Set_Lang();
    void ListBox1Click(TObject *Sender);
    // Takes field k (1-8) into the frame shown; false, after the error box,
    // when the field holds neither a position nor "none".
    bool Take_Entry(int K);
    // Receive form: no exchange-area byte is taken by two data bytes.
    bool Controlla_dati();
    void bitbtn1Click(TObject *Sender);

    // What the last load reported (empty when both files loaded whole).
    QString Load_Message() const { return m_report.Message; }

private:
    TProjectFileRole Frame_Role() const;
    TProjectFileRole Map_Role() const;
    void Load_Frames(const QString &Path);
    void Load_Map(const QString &Path);
    // The position field K shows, or -1 when it holds neither one nor "none".
    int Entry(int K) const;
    void Entry_Error(int K);
    void Save(const QString &Path);

    int m_shown = -1;         // the frame the fields show
    bool m_refused = false;   // the last entry taken was refused with a box
    TLoad_Report m_report;
};

class TF_Rec_Info : public TCAN_Info_Form
{
public:
    explicit TF_Rec_Info(TComponent *AOwner) : TCAN_Info_Form(AOwner, false) {}
    ~TF_Rec_Info() override;
    LW_CLASSNAME(TF_Rec_Info)
};

class TF_Sen_Info : public TCAN_Info_Form
{
public:
    explicit TF_Sen_Info(TComponent *AOwner) : TCAN_Info_Form(AOwner, true) {}
    ~TF_Sen_Info() override;
    LW_CLASSNAME(TF_Sen_Info)
};

extern TF_Rec_Info *F_Rec_Info;
extern TF_Sen_Info *F_Sen_Info;
