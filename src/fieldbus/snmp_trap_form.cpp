#include "fieldbus/snmp_trap_form.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/language.h"
#include "core/codes.h"
#include "core/mib_names.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/labels.h"
#include "tables/row_routines.h"

#include <QStringList>

TFSNMP_Trap_Access *FSNMP_Trap_Access = nullptr;

namespace {

constexpr int Trap_Client_Width = 1256;
constexpr int Agent_Type = 17;

const TColor Enable_Color = RGB(255, 216, 176), Name_Color = RGB(224, 250, 254), Trigger_Color = RGB(168, 255, 168),
             Place_Color = RGB(252, 214, 244), Size_Color = RGB(255, 255, 168), Desc_Color = RGB(213, 213, 255),
             IP_Color = RGB(201, 228, 228);

const QStringList Conversions{"None", "Float", "Float * 10", "Float * 100", "Float / 10", "Float / 100"};
const QStringList Communities{"Tulpen", "Vendrak"};
const QStringList Types{"Int", "String"};

// The reasons of one table's checks, in the order they run.
struct TTable_Texts
{
    int Community, Type, Time, Position, Bit, Bit_String, Bits_Int, Bytes_String, Description, IP, Conversion;
    int Area, Name_Taken;
};
constexpr TTable_Texts Read_Texts{2076, 2061, 2062, 2063, 2064, 2065, 2066, 2067, 2077, 2068, 2085, 2544, 2546};
constexpr TTable_Texts Write_Texts{2078, 2069, 0, 2070, 2071, 2072, 2073, 2074, 2079, 0, 2086, 2545, 2547};
constexpr int Text_Unique = 2080;

std::vector<TAccess_Column> Read_Columns()
{
    namespace T = Schema::SNMP_Trap;
    return {
        {.Header_Text = 2016, .Width = 40, .Color = clWindow},
        {.Header_Text = 2017, .Width = 50, .Attr = &T::Enable, .Editor = edDataCheckBox, .Color = Enable_Color},
        {.Header_Text = 2018, .Width = 130, .Attr = &T::Community_Name, .Editor = edComboEdit, .Color = Name_Color,
         .Items = Communities, .Max_Length = 15},
        {.Header_Text = 2019, .Width = 60, .Attr = &T::Type, .Editor = edComboList, .Color = Name_Color, .Items = Types},
        {.Header_Text = 2020, .Width = 75, .Attr = &T::On_Change, .Editor = edDataCheckBox, .Color = Trigger_Color},
        {.Header_Text = 2021, .Width = 50, .Attr = &T::On_Command, .Editor = edDataCheckBox, .Color = Trigger_Color},
        {.Header_Text = 2022, .Width = 60, .Attr = &T::On_Timer, .Editor = edDataCheckBox, .Color = Trigger_Color},
        {.Header_Text = 2023, .Width = 65, .Attr = &T::Time, .Color = Trigger_Color},
        {.Header_Text = 2024, .Width = 60, .Attr = &T::Position, .Editor = edComboList, .Color = Place_Color},
        {.Header_Text = 2025, .Width = 60, .Attr = &T::Bit, .Editor = edComboList, .Color = Place_Color,
         .Items = TAccess_Form::Number_Items(8)},
        {.Header_Text = 2026, .Width = 95, .Attr = &T::NumBits, .Color = Size_Color},
        {.Header_Text = 2027, .Width = 130, .Attr = &T::Description, .Color = Desc_Color, .Max_Length = 15},
        {.Header_Text = 2028, .Width = 120, .Attr = &T::IP_Address, .Color = IP_Color},
        {.Header_Text = 2081, .Width = 100, .Attr = &T::Conversion, .Editor = edComboList, .Color = Enable_Color,
         .Items = Conversions},
        {.Header_Text = 2029, .Width = 130, .Attr = &T::Mnemonic, .Color = clWhite},
    };
}

std::vector<TAccess_Column> Write_Columns()
{
    namespace T = Schema::SNMP_Trap;
    return {
        {.Header_Text = 2030, .Width = 40, .Color = clWindow},
        {.Header_Text = 2031, .Width = 50, .Attr = &T::Enable, .Editor = edDataCheckBox, .Color = Enable_Color},
        {.Header_Text = 2032, .Width = 130, .Attr = &T::Community_Name, .Editor = edComboEdit, .Color = Name_Color,
         .Items = Communities, .Max_Length = 15},
        {.Header_Text = 2033, .Width = 60, .Attr = &T::Type, .Editor = edComboList, .Color = Name_Color, .Items = Types},
        {.Header_Text = 2034, .Width = 60, .Attr = &T::Position, .Editor = edComboList, .Color = Place_Color},
        {.Header_Text = 2035, .Width = 60, .Attr = &T::Bit, .Editor = edComboList, .Color = Place_Color,
         .Items = TAccess_Form::Number_Items(8)},
        {.Header_Text = 2036, .Width = 95, .Attr = &T::NumBits, .Color = Size_Color},
        {.Header_Text = 2037, .Width = 130, .Attr = &T::Description, .Color = Desc_Color, .Max_Length = 15},
        {.Header_Text = 2082, .Width = 100, .Attr = &T::Conversion, .Editor = edComboList, .Color = Enable_Color,
         .Items = Conversions},
        {.Header_Text = 2038, .Width = 500, .Attr = &T::Mnemonic, .Color = clWhite},
    };
}

// Column c of the read grid for what column Write_Col is in the write grid.
constexpr int Read_Col(bool Write, int Col)
{
    constexpr int Write_To_Read[] = {0, 1, 2, 3, 8, 9, 10, 11, 13, 14};
    return Write ? Write_To_Read[Col] : Col;
}

} // namespace

TFSNMP_Trap_Access::TFSNMP_Trap_Access(TComponent *AOwner)
    : TAccess_Form(AOwner, TProjectFileRole::SNMP_Trap, Agent_Type), Hint_SNMP_Read(std::make_unique<TStringList>()),
      Hint_SNMP_Write(std::make_unique<TStringList>()), SL_Check_Desc(std::make_unique<TStringList>())
{
    BeginLoading();
    Build_Frame(Trap_Client_Width, true, true);
    Add_Table("TS_SNMP_Read", "ACG_SNMP_Read", "SNMP_Trap_Read", Read_Columns(), Rows_Max);
    Add_Table("TS_SNMP_Write", "ACG_SNMP_Write", "SNMP_Trap_Write", Write_Columns(), Rows_Max);
    TAccess_Table &R = Tables[0], &W = Tables[1];
    TS_SNMP_Read = R.Page;
    TS_SNMP_Write = W.Page;
    ACG_SNMP_Read = R.Grid;
    ACG_SNMP_Write = W.Grid;
    for (TAccess_Table *T : {&R, &W}) {
        T->Key_Col = Col_Community;
        ZAzoRadoroDero *G = T->Grid;
        G->SetShowHint(true);
        for (int c = 1; c < int(T->Columns.size()); ++c) {
            TGridColumnItem *Item = G->Columns()->Items(c);
            Item->CheckTrue = QStringLiteral("Y");
            Item->CheckFalse = QStringLiteral("N");
        }
        G->Columns()->Items(Col_Enable)->SetAlignment(taCenter);
        G->OnCheckBoxClick = [this](TObject *S, int C, int Row, bool State) { ACG_SNMP_ReadCheckBoxClick(S, C, Row, State); };
        G->OnKeyPress = [G](TObject *, TKeyChar &Key) { Grid_Enter_Next_Cell(G, Key); };
        G->OnDblClickCell = [G](TObject *, int Row, int C) { Grid_Auto_Size_Col(G, Row, C); };
        G->OnGridHint = [this](TObject *S, int Row, int C, QString &H) { SGA_GridHint(S, Row, C, H); };
    }
    Error_Row_Text = 2060;
    Delete_Row_Text = 2075;
    for (TLbButton *B : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
        B->SetShowHint(true);
    // A row copied in one table is pasted only in that table.
    Btn_CopyRow->OnClick = [this](TObject *S) { Btn_CopyRowClick(S); };
    Btn_PasteRow->OnClick = [this](TObject *S) { Btn_PasteRowClick(S); };
    PageControl1->SetActivePage(TS_SNMP_Read);
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

TFSNMP_Trap_Access::~TFSNMP_Trap_Access()
{
    if (FSNMP_Trap_Access == this)
        FSNMP_Trap_Access = nullptr;
}

void TFSNMP_Trap_Access::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(Trap_Client_Width, 337);
    PageControl1->SetActivePage(TS_SNMP_Read);
    Set_Lang();
}

void TFSNMP_Trap_Access::Set_Lang()
{
    SetCaption(Lang(2000));
    L_SW_Desc->SetCaption(Lang(2001));
    TS_SNMP_Read->SetCaption(Lang(2008));
    TS_SNMP_Write->SetCaption(Lang(2009));
    TLbButton *const Buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < 6; ++i) {
        Buttons[i]->SetCaption(Lang(2002 + i));
        Buttons[i]->SetHint(Lang(2010 + i));
    }
    for (TAccess_Table &T : Tables)
        Set_Headers(T);
    Hint_SNMP_Read->Clear();
    for (int t : {2039, 2040, 2041, 2042, 2043, 2044, 2045, 2046, 2047, 2048, 2049, 2050, 2083, 2051})
        Hint_SNMP_Read->Add(Lang(t));
    Hint_SNMP_Write->Clear();
    for (int t : {2052, 2053, 2054, 2055, 2056, 2057, 2058, 2084, 2059})
        Hint_SNMP_Write->Add(Lang(t));
}

void TFSNMP_Trap_Access::FormShow(TObject *)
{
    Clear_Load_Report();
    Clear_And_Number(Rows_Max);
    for (const TAccess_Table &T : Tables)
        for (int r = 1; r <= Rows_Max; ++r)
            T.Grid->SetCells(Col_Enable, r, QStringLiteral("Y"));
    NByte_IN = Area_Bytes;
    NByte_OUT = Area_Bytes;
    Set_Items(Tables[0], Col_Position, Number_Items(NByte_IN));
    Set_Items(Tables[1], WCol_Position, Number_Items(NByte_OUT));
    Load_Tables(File_Path());
    Index_Row_Build(ACG_SNMP_Read);
    Index_Row_Build(ACG_SNMP_Write);
    Do_Copy_In_Read = Do_Copy_In_Write = false;
}

void TFSNMP_Trap_Access::Index_Row_Build(ZAzoRadoroDero *app_SGA)
{
    int n = 0;
    for (int r = 1; r <= Rows_Max; ++r)
        app_SGA->SetCells(Col_N, r, app_SGA->Cells(Col_Enable, r).toUpper() == u"Y" ? QString::number(++n) : QString());
}

void TFSNMP_Trap_Access::ACG_SNMP_ReadCheckBoxClick(TObject *Sender, int ACol, int, bool)
{
    auto *G = dynamic_cast<ZAzoRadoroDero *>(Sender);
    if (G && G->RealColIndex(ACol) == Col_Enable)
        Index_Row_Build(G);
}

void TFSNMP_Trap_Access::Btn_CopyRowClick(TObject *)
{
    ZAzoRadoroDero *G = Active_Grid();
    Grid_Copy_Row(G, G->Row());
    Do_Copy_In_Read = G == ACG_SNMP_Read;
    Do_Copy_In_Write = G == ACG_SNMP_Write;
}

void TFSNMP_Trap_Access::Btn_PasteRowClick(TObject *)
{
    ZAzoRadoroDero *G = Active_Grid();
    Grid_Paste_Row(G, G->Row(), G == ACG_SNMP_Read ? Do_Copy_In_Read : Do_Copy_In_Write);
}

void TFSNMP_Trap_Access::SGA_GridHint(TObject *Sender, int ARow, int ACol, QString &hintstr)
{
    const TStringList *Hints = Sender == ACG_SNMP_Read ? Hint_SNMP_Read.get() : Hint_SNMP_Write.get();
    if (ARow == 0 && ACol >= 1 && ACol <= Hints->Count())
        hintstr = Hints->Strings(ACol - 1);
    else
        hintstr.clear();
}

bool TFSNMP_Trap_Access::Check_Table(bool Write)
{
    const TAccess_Table &T = Tables[Write ? 1 : 0];
    const TTable_Texts &X = Write ? Write_Texts : Read_Texts;
    ZAzoRadoroDero *G = T.Grid;
    auto Col_Of = [&](int Read_Column) {
        int c = 0;
        while (Read_Col(Write, c) != Read_Column)
            ++c;
        return c;
    };
    auto Cell = [&](int Read_Column, int r) { return G->Cells(Col_Of(Read_Column), r); };
    auto Int = [&](int Read_Column, int r) { return T.Cell_Int(Col_Of(Read_Column), r); };
    const int Rows = T.Used_Rows();
    for (int r = 1; r <= Rows; ++r) {
        // A row made by Insert Row starts with no Enable at all: typed into,
        // it would be saved and then left out of the image.
        if (!Check_Enable_Set(T, Col_Of(Col_Enable), r))
            return false;
        if (Cell(Col_Enable, r).toUpper() != u"Y")
            continue;
        auto Refuse = [&](int Text, const QString &More = QString()) { return Row_Error(T, r, Lang(Text) + More); };
        if (Check_Error_CommName_Desc(Cell(Col_Community, r), 0))
            return Refuse(X.Community);
        if (Trim(Cell(Col_Type, r)).isEmpty())
            return Refuse(X.Type);
        const bool Is_Int = Cell(Col_Type, r).toUpper() == u"INT";
        if (!Write && Cell(Col_On_Timer, r).toUpper() == u"Y") {
            const int Time = Int(Col_Time, r);
            if (Time < 1 || Time > 1000000000)
                return Refuse(X.Time);
        }
        if (Trim(Cell(Col_Position, r)).isEmpty())
            return Refuse(X.Position);
        const QString Bit = Trim(Cell(Col_Bit, r));
        if (Bit.isEmpty())
            return Refuse(X.Bit);
        if (!Is_Int && Bit != u"0")
            return Refuse(X.Bit_String);
        const int Size = Int(Col_NumBits, r);
        if (Is_Int && (Size < 1 || Size > 32))
            return Refuse(X.Bits_Int);
        if (!Is_Int && (Size < 1 || Size > 16))
            return Refuse(X.Bytes_String);
        // The object lies in the exchange area: the converter never reads
        // or writes past its end.
        const int Position = Int(Col_Position, r);
        const int Start_Bit = Int(Col_Bit, r);
        const int Bytes = Is_Int ? (Start_Bit + Size + 7) / 8 : Size;
        if (Position < 0 || Start_Bit < 0 || Position + Bytes > (Write ? NByte_OUT : NByte_IN))
            return Refuse(X.Area, QString::number(Write ? NByte_OUT : NByte_IN));
        const QString Description = Cell(Col_Description, r);
        if (Check_Error_CommName_Desc(Description, 1))
            return Refuse(X.Description);
        // The Description names the object in the MIB: a name the module
        // already has would be defined twice there.
        if (MIB_Name_Taken(Description))
            return Refuse(X.Name_Taken, Description);
        SL_Check_Desc->Add(Description);
        if (!Write) {
            if (Check_IP_Address(Cell(Col_IP, r)))
                return Refuse(X.IP);
        }
        if (Trim(Cell(Col_Conversion, r)).isEmpty())
            return Refuse(X.Conversion);
    }
    return Check_No_Gap(T);
}

bool TFSNMP_Trap_Access::Controllo_dati()
{
    SL_Check_Desc->Clear();
    if (!Check_Table(false) || !Check_Table(true))
        return false;
    const int n = SL_Check_Desc->Count();
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (SL_Check_Desc->Strings(i) == SL_Check_Desc->Strings(j)) {
                MessageDlg(Lang(Text_Unique), mtError, mbOKOnly);
                return false;
            }
    return true;
}
