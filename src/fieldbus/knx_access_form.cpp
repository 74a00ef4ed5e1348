#include "fieldbus/knx_access_form.h"

#include "controls/lbbutton.h"
#include "core/codes.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/labels.h"
#include "tables/row_routines.h"

TFKNXAccess *FKNXAccess = nullptr;

namespace {

constexpr int KNX_Client_Width = 1250;
const QStringList Priorities{"System", "Urgent", "Normal", "Low"};

std::vector<TAccess_Column> KNX_Columns()
{
    namespace K = Schema::KNX;
    constexpr TEditorType Check = edDataCheckBox, List = edComboList;
    QStringList Bit_Modes{"No"};
    Bit_Modes << TAccess_Form::Number_Items(8);
    return {
        {.Header_Text = 965, .Width = 40},
        {.Header_Text = 1040, .Width = 50, .Attr = &K::Enable, .Editor = Check},
        {.Header_Text = 966, .Width = 70, .Attr = &K::Source_Address},
        {.Header_Text = 967, .Width = 80, .Attr = &K::Destination_Address},
        {.Header_Text = 968, .Width = 60, .Attr = &K::APCI, .Editor = edComboEdit, .Items = {"Read", "Write"}},
        {.Header_Text = 969, .Width = 75, .Attr = &K::Priority, .Editor = List, .Items = Priorities},
        {.Header_Text = 970, .Width = 110, .Attr = &K::Format, .Editor = List,
         .Items = {"None", "Swap16", "Swap32", "Swap All", "Int to Float", "Float to Int", "Float16 to Float32",
                   "Float16 to Int"}},
        {.Header_Text = 2333, .Width = 68, .Attr = &K::MultiplicationFactor},
        {.Header_Text = 971, .Width = 68, .Attr = &K::Extended, .Editor = Check},
        {.Header_Text = 973, .Width = 50, .Attr = &K::ReTest, .Editor = Check},
        {.Header_Text = 1048, .Width = 52, .Attr = &K::On_Command, .Editor = Check},
        {.Header_Text = 975, .Width = 71, .Attr = &K::On_Change, .Editor = Check},
        {.Header_Text = 1038, .Width = 62, .Attr = &K::On_Timer, .Editor = Check},
        {.Header_Text = 974, .Width = 67, .Attr = &K::Poll_Time},
        {.Header_Text = 976, .Width = 55, .Attr = &K::Position, .Editor = List},
        {.Header_Text = 977, .Width = 55, .Attr = &K::Bit_Mode, .Editor = List, .Items = Bit_Modes},
        {.Header_Text = 978, .Width = 55, .Attr = &K::Length},
        {.Header_Text = 2334, .Width = 65, .Attr = &K::TimeOut},
        {.Header_Text = 979, .Width = 96, .Attr = &K::Mnemonic},
    };
}

} // namespace

TFKNXAccess::TFKNXAccess(TComponent *AOwner, int AType) : TAccess_Form(AOwner, TProjectFileRole::KNX, AType)
{
    BeginLoading();
    Build_Frame(KNX_Client_Width, false, true);
    TAccess_Table &T = Add_Table({}, "ACG_KNX_in_Write", "KNX_in_Write", KNX_Columns(), Rows_Max);
    T.Key_Col = Col_Source;
    ACG_KNX_in_Write = T.Grid;
    for (int c = 1; c <= Col_Mnemonic; ++c) {
        TGridColumnItem *Item = ACG_KNX_in_Write->Columns()->Items(c);
        Item->CheckTrue = QStringLiteral("Y");
        Item->CheckFalse = QStringLiteral("N");
    }
    ACG_KNX_in_Write->Columns()->Items(Col_Enable)->SetAlignment(taCenter);
    Error_Row_Text = 980;
    Delete_Row_Text = 1000;
    EndLoading();

    ACG_KNX_in_Write->OnClickCell = [this](TObject *S, int R, int C) { ACG_KNX_in_WriteClickCell(S, R, C); };
    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

TFKNXAccess::~TFKNXAccess()
{
    if (FKNXAccess == this)
        FKNXAccess = nullptr;
}

void TFKNXAccess::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(KNX_Client_Width, 337);
    Set_Lang();
}

void TFKNXAccess::Set_Lang()
{
    Set_Frame_Texts(942);
    Set_Headers(Tables.front());
}

void TFKNXAccess::FormShow(TObject *)
{
    Clear_Load_Report();
    Clear_And_Number(Rows_Max);
    for (int r = 1; r <= Rows_Max; ++r)
        ACG_KNX_in_Write->SetCells(Col_Enable, r, QStringLiteral("Y"));
    Set_Items(Tables.front(), Col_Position, Number_Items(Area_Bytes));
    Load_Tables(File_Path());
    // A priority the list does not hold reads as the usual one, and a check
    // box the image takes as ticked ("y", " Y") shows ticked: the table shows
    // what the image builder makes of the row.
    const TGrid_Row_Cells Cells(ACG_KNX_in_Write);
    for (int r = 1; r <= Rows_Max; ++r) {
        if (Rows_Is_Free(Cells, r))
            continue;
        ACG_KNX_in_Write->SetCells(Col_Priority, r, KNX_Priority_Text(ACG_KNX_in_Write->Cells(Col_Priority, r)));
        for (int c : {Col_Enable, Col_Extended, Col_ReTest, Col_On_Command, Col_On_Change, Col_On_Timer})
            if (Flag_Ticked(ACG_KNX_in_Write->Cells(c, r)))
                ACG_KNX_in_Write->SetCells(c, r, QStringLiteral("Y"));
    }
    Do_Copy = false;
}

void TFKNXAccess::ACG_KNX_in_WriteClickCell(TObject *, int ARow, int ACol)
{
    if (ACol == 0 && ARow >= 1)
        ACG_KNX_in_Write->SelectRows(ARow, 1);
}

bool TFKNXAccess::Controllo_dati()
{
    const TAccess_Table &T = Tables.front();
    ZAzoRadoroDero *G = ACG_KNX_in_Write;
    auto Int = [&T](int Col, int r) { return T.Cell_Int(Col, r); };
    const QChar Separator = Get_Decimal_Separator();
    const int Rows = T.Used_Rows();
    for (int r = 1; r <= Rows; ++r) {
        if (!Check_Enable_Set(T, Col_Enable, r))
            return false;
        if (!Flag_Ticked(G->Cells(Col_Enable, r)))
            continue;
        auto Refuse = [&](int Text, const QString &More = QString()) { return Row_Error(T, r, Lang(Text) + More); };
        if (Check_KNX_Address(Trim(G->Cells(Col_Source, r)), false, true))
            return Refuse(991);
        const QString Dest = Trim(G->Cells(Col_Dest, r));
        const bool Group = Is_Group_Address(Dest);
        if (Check_KNX_Address(Dest, Group, true))
            return Refuse(Group ? 1002 : 992);
        const QString APCI = G->Cells(Col_APCI, r).toUpper();
        if (APCI != u"READ" && APCI != u"WRITE") {
            const int Code = Int(Col_APCI, r);
            if (Code < 0 || Code > 1023)
                return Refuse(993);
        }
        if (!Priorities.contains(G->Cells(Col_Priority, r)))
            return Refuse(994);
        if (Trim(G->Cells(Col_Format, r)).isEmpty())
            return Refuse(1047);
        const QString Factor = Trim(G->Cells(Col_Factor, r));
        float Value;
        if (!Factor.isEmpty() && !Str_To_Float_Dec(Factor, Separator, Value))
            return Refuse(2335);
        if (Flag_Ticked(G->Cells(Col_On_Timer, r))) {
            const int Poll = Int(Col_Poll_Time, r);
            if (Poll < 1 || Poll > 100000000)
                return Refuse(995);
        }
        const int Position = Int(Col_Position, r);
        if (Position < 0 || Position > Area_Bytes - 1)
            return Refuse(996, QString::number(Area_Bytes - 1));
        const bool Bit_Mode = G->Cells(Col_Bit_Mode, r).toUpper() != u"NO";
        const int Start_Bit = Bit_Mode ? Int(Col_Bit_Mode, r) : 0;
        if (Bit_Mode && (Start_Bit < 0 || Start_Bit > 7))
            return Refuse(997);
        const bool Extended = Flag_Ticked(G->Cells(Col_Extended, r));
        // The image keeps the Length in one byte: an extended frame in bit
        // mode could carry more bits than that holds.
        const int Largest = Bit_Mode ? (Extended ? Schema::KNX::Length_Max : 112) : (Extended ? 255 : 14);
        const int Length = Int(Col_Length, r);
        if (Length < 1 || Length > Largest)
            return Refuse(998, QString::number(Largest));
        const int Bytes = Bit_Mode ? (Start_Bit + Length + 7) / 8 : Length;
        if (Position + Bytes > Area_Bytes)
            return Refuse(999, QString::number(Area_Bytes));
        const int Time_Out = Int(Col_TimeOut, r);
        if (Time_Out < 0 || Time_Out > 100000000)
            return Refuse(2336);
    }
    return Check_No_Gap(T);
}
