#include "fieldbus/can_frames_form.h"

#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/ui/labels.h"

TFCAN_Rec_Frames *FCAN_Rec_Frames = nullptr;
TFCAN_Send_Frame *FCAN_Send_Frame = nullptr;

namespace {

constexpr int Frames_Width = 759;
constexpr TColor Frame_Color = RGB(224, 250, 254);
constexpr TColor Time_Color = RGB(202, 255, 202);
constexpr int Time_Max = 10000000;

// The two identifier formats, as the list offers them and the builder reads them.
const QString Type_11 = QStringLiteral("2.0A (11 bits)");
const QString Type_29 = QStringLiteral("2.0B (29 bits)");

enum TReason { Why_Type, Why_Id_11, Why_Id_29, Why_Dimension, Why_Time };

std::vector<TAccess_Column> Frame_Columns(bool Send)
{
    namespace C = Schema::CAN_Frames;
    const int T = Send ? 561 : 542; // the header texts
    std::vector<TAccess_Column> Cols{
        {.Header_Text = T, .Width = 64},
        {.Header_Text = T + 1, .Width = 110, .Attr = &C::Cob_Id, .Color = Frame_Color},
        {.Header_Text = T + 2, .Width = 85, .Attr = &C::Type, .Editor = edComboList, .Color = Frame_Color,
         .Items = {Type_11, Type_29}},
        {.Header_Text = T + 3, .Width = Send ? 71 : 75, .Attr = &C::Dimension, .Color = Frame_Color, .Min = 1,
         .Max = 8, .Check_Text = Send ? 572 : 552}};
    if (Send) {
        Cols.push_back({.Header_Text = 565, .Width = 106, .Attr = &C::Send_Type, .Editor = edComboList,
                        .Color = Time_Color, .Items = {QStringLiteral("On Data Change"), QStringLiteral("On Timer")}});
        Cols.push_back({.Header_Text = 566, .Width = 85, .Attr = &C::Timer_Send, .Color = Time_Color, .Min = 0,
                        .Max = Time_Max, .Check_Text = 573});
        Cols.push_back({.Header_Text = 567, .Width = 210, .Attr = &C::Mnemonic, .Color = clWhite});
    } else {
        Cols.push_back({.Header_Text = 546, .Width = 85, .Attr = &C::TimeOut, .Color = Time_Color, .Min = 0,
                        .Max = Time_Max, .Check_Text = 553});
        Cols.push_back({.Header_Text = 547, .Width = 310, .Attr = &C::Mnemonic, .Color = clWhite});
    }
    return Cols;
}

} // namespace

TCAN_Frames_Form::TCAN_Frames_Form(TComponent *AOwner, bool ASend)
    : TAccess_Form(AOwner, ASend ? TProjectFileRole::CAN_Send_Frames : TProjectFileRole::CAN_Rec_Frames, CAN_Converter_Type),
      Send(ASend)
{
    BeginLoading();
    Build_Frame(Frames_Width, false);
    sga = Add_Table({}, QStringLiteral("sga"), Send ? "Send_Frames" : "Receive_Frames", Frame_Columns(Send),
                    Frames_Max)
              .Grid;
    Error_Row_Text = Send ? 568 : 548;
    Delete_Row_Text = Send ? 574 : 554;
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

TFCAN_Rec_Frames::~TFCAN_Rec_Frames()
{
    if (FCAN_Rec_Frames == this)
        FCAN_Rec_Frames = nullptr;
}

TFCAN_Send_Frame::~TFCAN_Send_Frame()
{
    if (FCAN_Send_Frame == this)
        FCAN_Send_Frame = nullptr;
}

void TCAN_Frames_Form::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(Frames_Width, ClientHeight());
    Set_Lang();
}

void TCAN_Frames_Form::Set_Lang()
{
    Set_Frame_Texts(Send ? 555 : 536);
    Set_Headers(Tables.front());
}

void TCAN_Frames_Form::FormShow(TObject *)
{
    Clear_Load_Report();
    Clear_And_Number(Frames_Max);
    Load_Tables(File_Path());
}

QString TCAN_Frames_Form::Reason(int Index) const { return Lang((Send ? 569 : 549) + Index); }

bool TCAN_Frames_Form::Controllo_dati()
{
    const TAccess_Table &T = Tables.front();
    const int Rows = T.Used_Rows();
    for (int r = 1; r <= Rows; ++r) {
        // Only the two formats of the list: the builder tells them apart by
        // the text, so any other would build as an 11-bit identifier.
        const QString Type = sga->Cells(Col_Type, r);
        if (Type != Type_11 && Type != Type_29)
            return Row_Error(T, r, Reason(Why_Type));
        // Unsigned: a negative number, or no number, is above both limits.
        int32_t Id = int32_t(0x80000000u);
        Read_Int(sga->Cells(Col_Cob_Id, r), T.Columns[Col_Cob_Id].Reading(), Id);
        if (Type == Type_11 ? uint32_t(Id) > 0x7FFu : uint32_t(Id) > 0x1FFFFFFFu)
            return Row_Error(T, r, Reason(Type == Type_11 ? Why_Id_11 : Why_Id_29));
        if (const int Why = T.Range_Failure(r))
            return Row_Error(T, r, Lang(Why));
    }
    return Check_No_Gap(T);
}
