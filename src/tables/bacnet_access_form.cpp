#include "tables/bacnet_access_form.h"

#include "controls/pagecontrol.h"
#include "core/language.h"
#include "core/pargen_value.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/labels.h"
#include "controls/lbbutton.h"
#include "tables/eng_unit_form.h"

#include <QHash>

TFBACnetSetAccess_ModSlave *FBACnetSetAccess_ModSlave = nullptr;
TFBACnetSetAccess *FBACnetSetAccess = nullptr;

namespace {

constexpr int Rows_Max = 2000;
constexpr int Rows_Short_Desc = 1000;
constexpr int Text_Too_Many = 1154; // "Error!! Too many Requests. Max requests "
constexpr int Text_ParGen_Unreadable = 2590;
constexpr int Text_Name_Used = 2380;      // "!! Object names must be unique in the device: ... the same as in "
constexpr int Text_Name_Used_Row = 2477;  // ", row "
// The checks the tables add: a Length every object type must respect, and
// a Data Type from the column's list.
constexpr int Text_Read_Integer_Length = 2580;
constexpr int Text_Read_Octet_Length = 2581;
constexpr int Text_Read_CharString_Length = 2582;
constexpr int Text_Write_CharString_Length = 2583;
constexpr int Text_Read_Type = 2584;
constexpr int Text_Write_Type = 2585;
// A binary object's Length: any number the image's byte holds.
constexpr int Text_Read_Binary_Length = 2450;
constexpr int Text_Write_Binary_Length = 2451;

const QStringList Read_Types_Base = {
    "Analog Input",      "Analog Value",      "Binary Input",     "Binary Value",      "Positive Integer Value",
    "Large Analog Value", "Integer Value",    "Multi State Input", "Multi State Value", "Life Safety Point",
    "Life Safety Zone",  "Access Door",       "Accumulator",      "Octet String",      "Bit String Value"};
const QStringList Write_Types_Base = {
    "Analog Out",         "Analog Value",  "Binary Out",         "Binary Value",      "Positive Integer Value",
    "Large Analog Value", "Integer Value", "Multi State Output", "Multi State Value", "Access Door",
    "Octet String",       "Bit String Value"};

QStringList With_CharString(QStringList L)
{
    L.insert(L.indexOf(QStringLiteral("Bit String Value")), QStringLiteral("CharacterString Value"));
    return L;
}

// One Length rule: the allowed range and the reason text.
struct TLength_Rule
{
    const char *Type;
    int Min, Max;
    int Text;
    bool Bits = false; // the Length counts bits; the object takes (Length + 7) / 8 bytes
};

const TLength_Rule *Find_Rule(const TLength_Rule *Begin, const TLength_Rule *End, const QString &Type)
{
    for (const TLength_Rule *R = Begin; R != End; ++R)
        if (Type == QLatin1String(R->Type))
            return R;
    return nullptr;
}

// Read Lengths of the object form of every model but the Modbus masters.
const TLength_Rule Slave_Read_Rules[] = {
    {"Analog Input", 1, 4, 467},
    {"Positive Integer Value", 1, 4, 468},
    {"Large Analog Value", 1, 8, 469},
    {"Analog Value", 1, 4, 931},
    {"Multi State Input", 1, 4, 932},
    {"Multi State Value", 1, 4, 933},
    {"Life Safety Point", 1, 2, 934},
    {"Life Safety Zone", 1, 2, 935},
    {"Access Door", 1, 1, 936},
    {"Accumulator", 1, 4, 937},
    {"Bit String Value", 1, 120, 2340, true},
    {"Integer Value", 1, 4, Text_Read_Integer_Length},
    {"Octet String", 1, 50, Text_Read_Octet_Length},
    {"CharacterString Value", 1, 50, Text_Read_CharString_Length},
};

const TLength_Rule Slave_Write_Rules[] = {
    {"Analog Out", 1, 4, 1288},
    {"Analog Value", 1, 4, 1289},
    {"Positive Integer Value", 1, 4, 1290},
    {"Large Analog Value", 1, 8, 1291},
    {"Integer Value", 1, 4, 1292},
    {"Multi State Output", 1, 4, 1293},
    {"Multi State Value", 1, 4, 1294},
    {"Access Door", 1, 1, 1295},
    {"Bit String Value", 1, 120, 2341, true},
    {"Octet String", 1, 50, 1943},
    {"CharacterString Value", 1, 50, Text_Write_CharString_Length},
};

// Read Lengths of the Modbus masters' form.
const TLength_Rule Master_Read_Rules[] = {
    {"Analog Input", 1, 4, 1028},
    {"Positive Integer Value", 1, 4, 1029},
    {"Large Analog Value", 1, 8, 1030},
    {"Analog Value", 1, 4, 1031},
    {"Multi State Input", 1, 4, 1032},
    {"Multi State Value", 1, 4, 1033},
    {"Life Safety Point", 1, 2, 1034},
    {"Life Safety Zone", 1, 2, 1035},
    {"Access Door", 1, 1, 1036},
    {"Accumulator", 1, 4, 1037},
    {"Bit String Value", 1, 120, 2340, true},
    {"Integer Value", 1, 4, Text_Read_Integer_Length},
    {"Octet String", 1, 50, Text_Read_Octet_Length},
};

// The texts of one form's row checks.
struct TCheck_Texts
{
    int Eng_Unit, Position, Bit, Span, Type;
};

// The column table of one grid: Data Type, Eng. Unit, Position, Start Bit,
// Length, [Swap,] Mnemonic.
std::vector<TAccess_Column> Object_Columns(const QStringList &Types, bool Swap)
{
    namespace O = Schema::BACnet_Objects;
    std::vector<TAccess_Column> C{
        {.Header = "N", .Width = 40},
        {.Header = "Data Type", .Width = 150, .Attr = &O::Data_Type, .Editor = edComboList, .Items = Types},
        {.Header = "Eng. Unit", .Width = 100, .Attr = &O::Eng_Unit},
        {.Header = "Position", .Width = 64, .Attr = &O::Position, .Editor = edComboList},
        {.Header = "Start Bit", .Width = 64, .Attr = &O::Bit, .Editor = edComboList,
         .Items = TAccess_Form::Number_Items(8)},
        {.Header = "Length", .Width = 64, .Attr = &O::Length}};
    if (Swap)
        C.push_back({.Header = "Swap", .Width = 40, .Attr = &O::Swap, .Editor = edDataCheckBox});
    C.push_back({.Header = "Mnemonic", .Width = 250, .Attr = &O::Mnemonic, .Export_Field = true});
    return C;
}

} // namespace

std::optional<TBACnet_Access_Model> BACnet_Access_Model(int Type)
{
    TBACnet_Access_Model M;
    M.Swap = Type == 6 || Type == 9 || Type == 16 || Type == 18 || Type == 19;
    M.Write_Length_Free = Type == 4 || Type == 16 || Type == 2016 || Type == 18 || Type == 19;
    auto Sizes = [&M](int In, int Out, const char *In_Element = nullptr, const char *Out_Element = nullptr) {
        M.NByte_IN = In;
        M.NByte_OUT = Out;
        M.NB_IN_Element = In_Element;
        M.NB_OUT_Element = Out_Element;
    };
    switch (Type) {
    case 2:
    case 4:
    case 7:
    case 8:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
    case 16:
    case 2016: break;
    case 6: Sizes(244, 244, "PROFIBUS_SLAVE_NB_IN", "PROFIBUS_SLAVE_NB_OUT"); break;
    case 11: Sizes(455, 455, "DNETS_NB_IN", "DNETS_NB_OUT"); break;
    case 12: Sizes(496, 500, "EtherNetIP_NB_IN", "EtherNetIP_NB_OUT"); break;
    case 17: Sizes(1024, 1024); break;
    case 18: Sizes(512, 512); break;
    case 19: Sizes(1440, 1440); break;
    default: return std::nullopt;
    }
    return M;
}

QStringList BACnet_Read_Types(int Type) { return Type == 16 ? With_CharString(Read_Types_Base) : Read_Types_Base; }
QStringList BACnet_Write_Types(int Type) { return Type == 16 ? With_CharString(Write_Types_Base) : Write_Types_Base; }

// ---- the shared part ------------------------------------------------------------------

TBACnet_Access_Base::TBACnet_Access_Base(TComponent *AOwner, int AType, bool Swap_Col, int Client_Width)
    : TAccess_Form(AOwner, TProjectFileRole::BACnet_1, AType), m_swap_col(Swap_Col)
{
    BeginLoading();
    Build_Frame(Client_Width, true);
    const bool Masters = AType == 0 || AType == 3;
    TAccess_Table &R = Add_Table("TS_BACnet_in_Read", "ACG_BACnet_in_Read", "BACnet_in_Read",
                                 Object_Columns(Masters ? Read_Types_Base : BACnet_Read_Types(AType), Swap_Col),
                                 Rows_Max);
    TS_BACnet_in_Read = R.Page;
    ACG_BACnet_in_Read = R.Grid;
    TAccess_Table &W = Add_Table("TS_BACnet_in_Write", "ACG_BACnet_in_Write", "BACnet_in_Write",
                                 Object_Columns(Masters ? Write_Types_Base : BACnet_Write_Types(AType), Swap_Col),
                                 Rows_Max);
    TS_BACnet_in_Write = W.Page;
    ACG_BACnet_in_Write = W.Grid;
    Error_Row_Text = Masters ? 373 : 464;
    Delete_Row_Text = Masters ? 382 : 476;
    EndLoading();

    ACG_BACnet_in_Read->OnDblClickCell = [this](TObject *S, int R, int C) { ACG_BACnet_in_ReadDblClickCell(S, R, C); };
    ACG_BACnet_in_Write->OnDblClickCell = [this](TObject *S, int R, int C) {
        ACG_BACnet_in_WriteDblClickCell(S, R, C);
    };
    ACG_BACnet_in_Write->OnComboChange = [this](TObject *S, int C, int R, int I, const QString &Sel) {
        ACG_BACnet_in_WriteComboChange(S, C, R, I, Sel);
    };
    ACG_BACnet_in_Read->OnComboChange = [this](TObject *S, int C, int R, int I, const QString &Sel) {
        ACG_BACnet_in_ReadComboChange(S, C, R, I, Sel);
    };
    OnShow = [this](TObject *S) { FormShow(S); };
}

std::optional<QString> TBACnet_Access_Base::ParGen_Text(const QString &ParGen, const char *Key)
{
    if (m_pargen_unreadable)
        return std::nullopt;
    try {
        return ParGen_Value(ParGen, QLatin1String(Key), TRead_Errors::Raise);
    } catch (const Exception &E) {
        // The object table does not depend on it: take the defaults, say so,
        // and still load the table.
        m_pargen_unreadable = true;
        MessageDlg(Lang(Text_ParGen_Unreadable) + ParGen + QLatin1Char('\n') + E.Message, mtError, mbOKOnly);
        return std::nullopt;
    }
}

int TBACnet_Access_Base::ParGen_Number(const QString &ParGen, const char *Key, int Default)
{
    const std::optional<QString> V = ParGen_Text(ParGen, Key);
    return V ? StrToIntDef(*V, Default) : Default;
}

int TBACnet_Access_Base::ParGen_Size(const QString &ParGen, const char *Key, int Default, int Min, int Max)
{
    const std::optional<QString> V = ParGen_Text(ParGen, Key);
    if (!V)
        return Default;
    const int N = StrToIntDef(*V, Default);
    if (N >= Min && N <= Max)
        return N;
    // A hand-edited size the general parameters never take: the grids would
    // be sized by it, so the file counts as unreadable.
    m_pargen_unreadable = true;
    MessageDlg(Lang(Text_ParGen_Unreadable) + ParGen + QLatin1Char('\n') +
                   QStringLiteral("%1 = %2: not between %3 and %4").arg(QLatin1String(Key), *V).arg(Min).arg(Max),
               mtError, mbOKOnly);
    return Default;
}

void TBACnet_Access_Base::Set_Position_Items()
{
    Set_Items(Tables[0], Col_Position, Number_Items(NByte_IN));
    Set_Items(Tables[1], Col_Position, Number_Items(NByte_OUT));
}

void TBACnet_Access_Base::FormShow(TObject *)
{
    Clear_Load_Report();
    m_pargen_unreadable = false;
    for (TAccess_Table &T : Tables)
        T.Grid->SetRowCount(Rows_Max + 1);
    Clear_And_Number(Rows_Max);
    const QString ParGen = Project_Files.File_ParGen;
    Show_Settings(ParGen);
    Set_Position_Items();
    Desc_Lenght = FileExists(ParGen) && ParGen_Text(ParGen, "BACnet_Desc_Chars_Limit") == QStringLiteral("1");
    for (TAccess_Table &T : Tables)
        T.Grid->SetRowCount((Desc_Lenght ? Rows_Short_Desc : Rows_Max) + 1);
    Load_Tables(File_Path());
}

void TBACnet_Access_Base::Pick_Unit(ZAzoRadoroDero *Grid, int ARow, int ACol)
{
    if (ACol < 0 || ACol >= Grid->ColCount() || Grid->RealColIndex(ACol) != Col_Eng_Unit || ARow < 1)
        return;
    if (!FBACnet_Eng_Unit)
        FBACnet_Eng_Unit = new TFBACnet_Eng_Unit(Application);
    QString Code = Grid->Cells(Col_Eng_Unit, ARow);
    if (FBACnet_Eng_Unit->Pick(Code))
        Grid->SetCells(Col_Eng_Unit, ARow, Code);
}

void TBACnet_Access_Base::ACG_BACnet_in_ReadDblClickCell(TObject *, int ARow, int ACol)
{
    Pick_Unit(ACG_BACnet_in_Read, ARow, ACol);
}

void TBACnet_Access_Base::ACG_BACnet_in_WriteDblClickCell(TObject *, int ARow, int ACol)
{
    Pick_Unit(ACG_BACnet_in_Write, ARow, ACol);
}

std::optional<QString> TBACnet_Access_Base::Write_Length_Of(const QString &T) const
{
    if (T == u"ANALOG OUT" || T == u"ANALOG VALUE" || T == u"POSITIVE INTEGER VALUE" || T == u"INTEGER VALUE" ||
        T == u"MULTI STATE OUTPUT" || T == u"MULTI STATE VALUE")
        return QStringLiteral("4");
    if (T == u"LARGE ANALOG VALUE")
        return QStringLiteral("8");
    if (T == u"BINARY OUT" || T == u"BINARY VALUE" || T == u"ACCESS DOOR" || T == u"OCTET STRING" ||
        T == u"CHARACTERSTRING VALUE" || T == u"BIT STRING VALUE")
        return QStringLiteral("1");
    return std::nullopt;
}

void TBACnet_Access_Base::ACG_BACnet_in_WriteComboChange(TObject *, int ACol, int ARow, int, const QString &ASelection)
{
    // The grid names the real column.
    if (ACol != Col_Data_Type)
        return;
    if (const std::optional<QString> L = Write_Length_Of(ASelection.toUpper()))
        ACG_BACnet_in_Write->SetCells(Col_Length, ARow, *L);
}

void TBACnet_Access_Base::ACG_BACnet_in_ReadComboChange(TObject *, int ACol, int ARow, int, const QString &ASelection)
{
    if (ACol == Col_Data_Type && (ASelection == u"Binary Input" || ASelection == u"Binary Value") &&
        ACG_BACnet_in_Read->Cells(Col_Length, ARow).trimmed().isEmpty())
        ACG_BACnet_in_Read->SetCells(Col_Length, ARow, QStringLiteral("1"));
}

bool TBACnet_Access_Base::Check_Count()
{
    const int Limit = Desc_Lenght ? Rows_Short_Desc : Rows_Max;
    if (Tables[0].Used_Rows() + Tables[1].Used_Rows() <= Limit)
        return true;
    MessageDlg(Lang(Text_Too_Many) + QString::number(Limit), mtError, mbOKOnly);
    return false;
}

bool TBACnet_Access_Base::Check_Unique_Names()
{
    const int Limit = Desc_Lenght ? 32 : 16;
    // The name and where it was first seen: table and row.
    QHash<QString, std::pair<int, int>> Seen;
    for (int g = 0; g < 2; ++g) {
        const TAccess_Table &T = Tables[size_t(g)];
        const int Rows = T.Used_Rows();
        for (int r = 1; r <= Rows; ++r) {
            const QString Name = T.Grid->Cells(Col_Mnemonic(), r).left(Limit);
            if (Name.isEmpty())
                continue;
            if (const auto It = Seen.constFind(Name); It != Seen.cend()) {
                const TAccess_Table &First = Tables[size_t(It->first)];
                return Row_Error(T, r,
                                 Lang(Text_Name_Used) + (First.Page ? First.Page->Caption() : QString()) +
                                     Lang(Text_Name_Used_Row) + QString::number(It->second));
            }
            Seen.insert(Name, {g, r});
        }
    }
    return true;
}

namespace {

// The row checks both forms make in the same way, around each form's Length
// rule. Returns the reason of the first failure, or an empty text.
struct TRow_Check
{
    const TAccess_Table &T;
    int Row;
    const QStringList &Types;
    const TCheck_Texts &Texts;
    int Size; // NByte_IN or NByte_OUT

    QString Cell(int Col) const { return T.Grid->Cells(Col, Row); }
    QString Data_Type() const { return Cell(TBACnet_Access_Base::Col_Data_Type); }
    bool Binary(const char *A, const char *B) const { return Data_Type() == QLatin1String(A) || Data_Type() == QLatin1String(B); }

    // Data Type, Eng. Unit and Position.
    QString Head() const
    {
        if (!Types.contains(Data_Type()))
            return Lang(Texts.Type);
        const int Unit = T.Cell_Int(TBACnet_Access_Base::Col_Eng_Unit, Row, -1);
        if (Unit < 0 || Unit > 65535)
            return Lang(Texts.Eng_Unit);
        const int Pos = T.Cell_Int(TBACnet_Access_Base::Col_Position, Row, -1);
        if (Pos < 0 || Pos > Size - 1)
            return Lang(Texts.Position) + QString::number(Size - 1);
        return {};
    }
    // A binary object's Start Bit: one of "0" .. "7".
    QString Bit() const
    {
        const int B = T.Cell_Int(TBACnet_Access_Base::Col_Bit, Row, -1);
        return B < 0 || B > 7 ? Lang(Texts.Bit) : QString();
    }
    // A binary object's Length: the device does not use it, but the image
    // holds it in one byte.
    QString Binary_Length(int Text) const
    {
        const int L = T.Cell_Int(TBACnet_Access_Base::Col_Length, Row, -1);
        return L < 0 || L > 255 ? Lang(Text) : QString();
    }
    // Any other object may leave it empty, but not hold a text outside the list.
    QString Other_Bit() const { return Cell(TBACnet_Access_Base::Col_Bit).isEmpty() ? QString() : Bit(); }
    // The Length against its rule; Bytes gets what the object takes.
    QString Length(const TLength_Rule *Begin, const TLength_Rule *End, int &Bytes) const
    {
        const int L = T.Cell_Int(TBACnet_Access_Base::Col_Length, Row, 0);
        Bytes = L;
        const TLength_Rule *R = Find_Rule(Begin, End, Data_Type());
        if (!R)
            return {};
        if (L < R->Min || L > R->Max)
            return Lang(R->Text);
        if (R->Bits)
            Bytes = (L + 7) / 8;
        return {};
    }
    QString Span(int Bytes) const
    {
        const int End = T.Cell_Int(TBACnet_Access_Base::Col_Position, Row, -1) + Bytes - 1;
        return End >= Size ? Lang(Texts.Span) : QString();
    }
};

} // namespace

// ---- every model but the Modbus masters ---------------------------------------------------

TFBACnetSetAccess_ModSlave::TFBACnetSetAccess_ModSlave(TComponent *AOwner, int AType)
    : TBACnet_Access_Base(AOwner, AType, true, 804),
      m_model(BACnet_Access_Model(AType).value_or(TBACnet_Access_Model{}))
{
    OnCreate = [this](TObject *S) { FormCreate(S); };
    DoCreate();
}

TFBACnetSetAccess_ModSlave::~TFBACnetSetAccess_ModSlave()
{
    if (FBACnetSetAccess_ModSlave == this)
        FBACnetSetAccess_ModSlave = nullptr;
}

void TFBACnetSetAccess_ModSlave::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    for (TAccess_Table &T : Tables) {
        if (m_model.Swap)
            T.Grid->UnHideColumn(Col_Swap);
        else
            T.Grid->HideColumn(Col_Swap);
    }
    SetClientSize(m_model.Swap ? 804 : 764, 337);
    PageControl1->SetActivePage(TS_BACnet_in_Write);
    PageControl1->SetActivePage(TS_BACnet_in_Read);
    Set_Lang();
}

void TFBACnetSetAccess_ModSlave::Set_Lang()
{
    Set_Frame_Texts(442);
    for (int g = 0; g < 2; ++g) {
        std::vector<TAccess_Column> &C = Tables[size_t(g)].Columns;
        const int First = g == 0 ? 450 : 457;
        for (int c = 0; c <= 5; ++c)
            C[size_t(c)].Header_Text = First + c;
        C[size_t(Col_Swap)].Header_Text = 0;
        C[size_t(Col_Mnemonic())].Header_Text = First + 6;
        Set_Headers(Tables[size_t(g)]);
    }
}

void TFBACnetSetAccess_ModSlave::Show_Settings(const QString &ParGen)
{
    for (TAccess_Table &T : Tables)
        T.Page->SetTabVisible(true);
    NByte_IN = m_model.NByte_IN;
    NByte_OUT = m_model.NByte_OUT;
    const bool Have = FileExists(ParGen);
    if (Have && m_model.NB_IN_Element) {
        // The model's sizes are the largest the general parameters take.
        NByte_IN = ParGen_Size(ParGen, m_model.NB_IN_Element, m_model.NByte_IN, 0, m_model.NByte_IN);
        NByte_OUT = ParGen_Size(ParGen, m_model.NB_OUT_Element, m_model.NByte_OUT, 0, m_model.NByte_OUT);
    }
    if (Type == 18) {
        int DMX = 1;
        if (Have) {
            DMX = ParGen_Number(ParGen, "DMX_DMX", 1);
            NByte_IN = ParGen_Size(ParGen, "DMX_Num_Channels", 512, 24, 512);
            NByte_OUT = NByte_IN;
        }
        TLoomTabSheet *Shown = DMX != 0 ? TS_BACnet_in_Write : TS_BACnet_in_Read;
        TLoomTabSheet *Hidden = DMX != 0 ? TS_BACnet_in_Read : TS_BACnet_in_Write;
        Shown->SetTabVisible(true);
        PageControl1->SetActivePage(Shown);
        Hidden->SetTabVisible(false);
    }
    Tables[1].Grid->Columns()->Items(Col_Length)->ReadOnly = !m_model.Write_Length_Free;
}

bool TFBACnetSetAccess_ModSlave::Controllo_dati()
{
    const QStringList Read_List = BACnet_Read_Types(Type);
    const QStringList Write_List = BACnet_Write_Types(Type);
    const TCheck_Texts Read_Texts{465, 466, 470, 471, Text_Read_Type};
    const TCheck_Texts Write_Texts{472, 473, 474, 475, Text_Write_Type};
    for (int g = 0; g < 2; ++g) {
        const TAccess_Table &T = Tables[size_t(g)];
        const bool Write = g == 1;
        const int Rows = T.Used_Rows();
        for (int r = 1; r <= Rows; ++r) {
            const TRow_Check K{T, r, Write ? Write_List : Read_List, Write ? Write_Texts : Read_Texts,
                               Write ? NByte_OUT : NByte_IN};
            QString Why = K.Head();
            int Bytes = 1;
            if (Why.isEmpty()) {
                if (Write ? K.Binary("Binary Out", "Binary Value") : K.Binary("Binary Input", "Binary Value")) {
                    Why = K.Bit();
                    if (Why.isEmpty())
                        Why = K.Binary_Length(Write ? Text_Write_Binary_Length : Text_Read_Binary_Length);
                } else if (Write)
                    Why = K.Length(std::begin(Slave_Write_Rules), std::end(Slave_Write_Rules), Bytes);
                else
                    Why = K.Length(std::begin(Slave_Read_Rules), std::end(Slave_Read_Rules), Bytes);
                if (Why.isEmpty())
                    Why = K.Other_Bit();
            }
            if (Why.isEmpty())
                Why = K.Span(Bytes);
            if (!Why.isEmpty())
                return Row_Error(T, r, Why);
        }
        if (!Check_No_Gap(T))
            return false;
    }
    return Check_Count() && Check_Unique_Names();
}

// ---- the Modbus masters ---------------------------------------------------------------

TFBACnetSetAccess::TFBACnetSetAccess(TComponent *AOwner, int AType) : TBACnet_Access_Base(AOwner, AType, false, 784)
{
    OnCreate = [this](TObject *S) { FormCreate(S); };
    DoCreate();
}

TFBACnetSetAccess::~TFBACnetSetAccess()
{
    if (FBACnetSetAccess == this)
        FBACnetSetAccess = nullptr;
}

void TFBACnetSetAccess::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(784, 337);
    PageControl1->SetActivePage(TS_BACnet_in_Read);
    Set_Lang();
}

void TFBACnetSetAccess::Set_Lang()
{
    Set_Frame_Texts(351);
    for (int g = 0; g < 2; ++g) {
        std::vector<TAccess_Column> &C = Tables[size_t(g)].Columns;
        for (int c = 0; c <= 6; ++c)
            C[size_t(c)].Header_Text = (g == 0 ? 359 : 366) + c;
        Set_Headers(Tables[size_t(g)]);
    }
}

void TFBACnetSetAccess::Show_Settings(const QString &)
{
    PageControl1->SetActivePage(TS_BACnet_in_Read);
    NByte_IN = 1439;
    NByte_OUT = 1439;
}

int TFBACnetSetAccess::CheckLengthData(const QString &BACnet_Object_Type)
{
    const QString T = Trim(BACnet_Object_Type).toUpper();
    if (T == u"ANALOG OUT" || T == u"ANALOG VALUE" || T == u"POSITIVE INTEGER VALUE" || T == u"INTEGER VALUE" ||
        T == u"MULTI STATE OUTPUT" || T == u"MULTI STATE VALUE")
        return 4;
    if (T == u"BINARY OUT" || T == u"BINARY VALUE" || T == u"ACCESS DOOR")
        return 1;
    if (T == u"LARGE ANALOG VALUE")
        return 8;
    if (T == u"OCTET STRING")
        return -1;
    return 0;
}

std::optional<QString> TFBACnetSetAccess::Write_Length_Of(const QString &Upper_Type) const
{
    if (Upper_Type == u"CHARACTERSTRING VALUE" || Upper_Type == u"BIT STRING VALUE")
        return std::nullopt;
    return TBACnet_Access_Base::Write_Length_Of(Upper_Type);
}

bool TFBACnetSetAccess::Controllo_dati()
{
    const TCheck_Texts Read_Texts{374, 375, 376, 377, Text_Read_Type};
    const TCheck_Texts Write_Texts{378, 379, 380, 381, Text_Write_Type};
    {
        const TAccess_Table &T = Tables[0];
        const int Rows = T.Used_Rows();
        for (int r = 1; r <= Rows; ++r) {
            const TRow_Check K{T, r, Read_Types_Base, Read_Texts, NByte_IN};
            QString Why = K.Head();
            int Bytes = 1;
            if (Why.isEmpty() && K.Binary("Binary Input", "Binary Value")) {
                Why = K.Bit();
                if (Why.isEmpty())
                    Why = K.Binary_Length(Text_Read_Binary_Length);
            } else if (Why.isEmpty()) {
                Why = K.Length(std::begin(Master_Read_Rules), std::end(Master_Read_Rules), Bytes);
            }
            if (Why.isEmpty())
                Why = K.Other_Bit();
            if (Why.isEmpty())
                Why = K.Span(Bytes);
            if (!Why.isEmpty())
                return Row_Error(T, r, Why);
        }
        if (!Check_No_Gap(T))
            return false;
    }
    const TAccess_Table &T = Tables[1];
    const int Rows = T.Used_Rows();
    for (int r = 1; r <= Rows; ++r) {
        const TRow_Check K{T, r, Write_Types_Base, Write_Texts, NByte_OUT};
        QString Why = K.Head();
        int Bytes = T.Cell_Int(Col_Length, r, 0);
        if (Why.isEmpty()) {
            const int L = T.Cell_Int(Col_Length, r, -1);
            if (K.Data_Type() == u"Bit String Value") {
                // Counted in bits, as in the other object form.
                if (L < 1 || L > 120)
                    Why = Lang(2341);
                Bytes = (L + 7) / 8;
            } else if (const int Need = CheckLengthData(K.Data_Type()); Need == -1) {
                if (L < 1 || L > 50)
                    Why = Lang(1932);
            } else if (L != Need) {
                Why = Lang(1931) + QString::number(Need);
            }
        }
        if (Why.isEmpty() && K.Binary("Binary Out", "Binary Value")) {
            Why = K.Bit();
            Bytes = 1;
        } else if (Why.isEmpty()) {
            Why = K.Other_Bit();
        }
        if (Why.isEmpty())
            Why = K.Span(Bytes);
        if (!Why.isEmpty())
            return Row_Error(T, r, Why);
    }
    if (!Check_No_Gap(T))
        return false;
    return Check_Count() && Check_Unique_Names();
}
