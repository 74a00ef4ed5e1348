#include "fieldbus/canopen_forms.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/ui/labels.h"

#include <QHash>

TFSet_SDO_Server_Access *FSet_SDO_Server_Access = nullptr;
TFSet_SDO_Client_Access *FSet_SDO_Client_Access = nullptr;
TFSet_PDO_Access *FSet_PDO_Access = nullptr;

namespace canopen_form {

constexpr TColor Key_Color = RGB(224, 250, 254);
constexpr TColor Address_Color = RGB(252, 214, 244);
constexpr TColor Time_Color = RGB(168, 255, 168);
constexpr int Time_Max = 100000000;

// A pair already used in either list would give the EDS one object twice.
constexpr int Text_Pair_Used = 2476; // "!! Index and SubIndex already used in "
constexpr int Text_Sub0_Alone = 2381; // "!! Sub-index 0 of an index is a value of its own: ... sub-indexes of "
constexpr int Text_Pair_Row = 2477;  // ", row "

namespace CO = Schema::CANopen;

TAccess_Column Col_N(int Header) { return {.Header_Text = Header, .Width = 40}; }
TAccess_Column Key(int Header, int Width, const TSchema_Attr &A) { return {.Header_Text = Header, .Width = Width, .Attr = &A, .Color = Key_Color}; }
TAccess_Column Address(int Header, int Width, int k) { return {.Header_Text = Header, .Width = Width, .Attr = CO::Address[k], .Color = Address_Color}; }
TAccess_Column Time(int Header, int Width, const TSchema_Attr &A, TEditorType E = edNormal)
{
    return {.Header_Text = Header, .Width = Width, .Attr = &A, .Editor = E, .Color = Time_Color};
}
TAccess_Column Mnemonic(int Header, int Width) { return {.Header_Text = Header, .Width = Width, .Attr = &CO::Mnemonic, .Color = clWhite}; }

// Header texts from H: N, Index, SubIndex, N Byte, the four addresses, Mnemonic.
std::vector<TAccess_Column> Server_Columns(int H)
{
    return {Col_N(H),           Key(H + 1, 65, CO::Index), Key(H + 2, 61, CO::SubIndex), Key(H + 3, 55, CO::NByte),
            Address(H + 4, 80, 0), Address(H + 5, 80, 1),     Address(H + 6, 80, 2),         Address(H + 7, 80, 3),
            Mnemonic(H + 8, 170)};
}

std::vector<TAccess_Column> Client_Columns(bool Write)
{
    const int H = Write ? 708 : 697;
    std::vector<TAccess_Column> C{Col_N(H), Key(H + 1, 60, CO::Device_ID), Key(H + 2, 55, CO::Index),
                                  Key(H + 3, 60, CO::SubIndex), Key(H + 4, 45, CO::NByte),
                                  Time(H + 5, 60, CO::Poll_Time)};
    int h = H + 6;
    if (Write)
        C.push_back(Time(h++, 68, CO::On_Change, edDataCheckBox));
    for (int k = 0; k < 4; ++k)
        C.push_back(Address(h++, 70, k));
    C.push_back(Mnemonic(h, Write ? 95 : 163));
    return C;
}

std::vector<TAccess_Column> PDO_Columns(bool Transmit)
{
    const int H = Transmit ? 651 : 638;
    std::vector<TAccess_Column> C{Col_N(H), Key(H + 1, 65, CO::COB_ID), Key(H + 2, 65, CO::Dimension)};
    for (int k = 0; k < 8; ++k)
        C.push_back(Address(H + 3 + k, 45, k));
    if (Transmit) {
        C.push_back(Time(662, 65, CO::Send_Time));
        C.push_back(Time(663, 68, CO::On_Change, edDataCheckBox));
        C.push_back(Mnemonic(664, 105));
    } else {
        C.push_back(Time(649, 65, CO::TimeOut));
        C.push_back(Mnemonic(650, 173));
    }
    return C;
}

} // namespace canopen_form

// ---- the shared frame ------------------------------------------------------------

TCANopen_Form::TCANopen_Form(TComponent *AOwner, const TLayout &Layout, std::vector<TAccess_Column> First,
                             std::vector<TAccess_Column> Second)
    : TAccess_Form(AOwner, Layout.Role, CANopen_Converter_Type), m_layout(Layout)
{
    BeginLoading();
    Build_Frame(Layout.Client_Width, true);
    sga = Add_Table(QLatin1String(Layout.Pages[0]), QStringLiteral("sga"), Layout.Lists[0], std::move(First), Layout.Rows).Grid;
    sgb = Add_Table(QLatin1String(Layout.Pages[1]), QStringLiteral("sgb"), Layout.Lists[1], std::move(Second), Layout.Rows).Grid;
    Error_Row_Text = Layout.Error_Row;
    Delete_Row_Text = Layout.Delete_Row;
    PageControl1->SetActivePage(Tables[0].Page);
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
}

void TCANopen_Form::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(m_layout.Client_Width, ClientHeight());
    PageControl1->SetActivePage(Tables[0].Page);
    Set_Lang();
}

void TCANopen_Form::Set_Lang()
{
    Set_Frame_Texts(m_layout.Texts);
    for (TAccess_Table &Table : Tables)
        Set_Headers(Table);
}

void TCANopen_Form::FormShow(TObject *)
{
    Clear_Load_Report();
    Clear_And_Number(m_layout.Rows);
    PageControl1->SetActivePage(Tables[0].Page);
    PROFINET_NByte_IN = Area_Bytes;
    PROFINET_NByte_OUT = Area_Bytes;
    Load_Tables(File_Path());
}

QString TCANopen_Form::Address_Failure(const TAccess_Table &T, int Row, int Col, int Count, int First_Text,
                                       int Area) const
{
    for (int k = 0; k < Count; ++k)
        if (!In(Num(T, Col + k, Row), 0, Area - 1))
            return Lang(First_Text + k) + QString::number(Area - 1);
    return {};
}

// ---- the SDO server ------------------------------------------------------------------

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(TComponent *AOwner)
    : TCANopen_Form(AOwner,
                    {TProjectFileRole::SDO_Server, 749, Objects_Max, {"TS_SDO_Read", "TS_SDO_Write"},
                     {"SDO_Read", "SDO_Write"}, 740, 766, 781},
                    canopen_form::Server_Columns(748), canopen_form::Server_Columns(757))
{
    TS_SDO_Read = Tables[0].Page;
    TS_SDO_Write = Tables[1].Page;
    DoCreate();
}

TFSet_SDO_Server_Access::~TFSet_SDO_Server_Access()
{
    if (FSet_SDO_Server_Access == this)
        FSet_SDO_Server_Access = nullptr;
}

bool TFSet_SDO_Server_Access::Controllo_dati()
{
    using canopen_form::Text_Pair_Row;
    using canopen_form::Text_Pair_Used;
    // Where each index and sub-index pair was first seen: list and row.
    QHash<int, std::pair<int, int>> Seen;
    // Per index, where its sub-index 0 and its first other sub-index were
    // seen: sub-index 0 counts a record's entries, so it stands alone.
    QHash<int, std::pair<int, int>> Sub0, Other;
    for (int g = 0; g < 2; ++g) {
        const TAccess_Table &T = Tables[size_t(g)];
        const int Base = g == 0 ? 767 : 774;
        const int Rows = T.Used_Rows();
        // A clash names the list of the row, as the other checks' texts do:
        // "!! Index ..." becomes "!! [SDO in Write] Index ...".
        const auto In_List = [&](int Text) {
            return QStringLiteral("!! [") + Lang(m_layout.Texts + 6 + g) + QStringLiteral("] ") +
                   Lang(Text).mid(3);
        };
        for (int r = 1; r <= Rows; ++r) {
            const int Index = Num(T, Col_Index, r), Sub = Num(T, Col_SubIndex, r), NByte = Num(T, Col_NByte, r);
            if (!In(Index, 0x2000, 0x5FFF))
                return Row_Error(T, r, Lang(Base));
            if (!In(Sub, 0, 255))
                return Row_Error(T, r, Lang(Base + 1));
            if (NByte != 1 && NByte != 2 && NByte != 4)
                return Row_Error(T, r, Lang(Base + 2));
            const QString Bad = Address_Failure(T, r, Col_Address_B1, NByte, Base + 3, Area_Of(T));
            if (!Bad.isEmpty())
                return Row_Error(T, r, Bad);
            const int Pair = Index << 8 | Sub;
            if (const auto It = Seen.constFind(Pair); It != Seen.cend())
                return Row_Error(T, r,
                                 In_List(Text_Pair_Used) + Lang(m_layout.Texts + 6 + It->first) + Lang(Text_Pair_Row) +
                                     QString::number(It->second));
            Seen.insert(Pair, {g, r});
            const QHash<int, std::pair<int, int>> &Clash = Sub == 0 ? Other : Sub0;
            if (const auto It = Clash.constFind(Index); It != Clash.cend())
                return Row_Error(T, r,
                                 In_List(canopen_form::Text_Sub0_Alone) + Lang(m_layout.Texts + 6 + It->first) +
                                     Lang(Text_Pair_Row) + QString::number(It->second));
            if (QHash<int, std::pair<int, int>> &Mine = Sub == 0 ? Sub0 : Other; !Mine.contains(Index))
                Mine.insert(Index, {g, r});
        }
        if (!Check_No_Gap(T))
            return false;
    }
    return true;
}

// ---- the SDO client ------------------------------------------------------------------

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(TComponent *AOwner)
    : TCANopen_Form(AOwner,
                    {TProjectFileRole::SDO_Client, 798, Requests_Max, {"TS_SDO_Read", "TS_SDO_Write"},
                     {"SDO_Read", "SDO_Write"}, 689, 720, 739},
                    canopen_form::Client_Columns(false), canopen_form::Client_Columns(true))
{
    TS_SDO_Read = Tables[0].Page;
    TS_SDO_Write = Tables[1].Page;
    DoCreate();
}

TFSet_SDO_Client_Access::~TFSet_SDO_Client_Access()
{
    if (FSet_SDO_Client_Access == this)
        FSet_SDO_Client_Access = nullptr;
}

bool TFSet_SDO_Client_Access::Controllo_dati()
{
    for (int g = 0; g < 2; ++g) {
        const TAccess_Table &T = Tables[size_t(g)];
        const int Base = g == 0 ? 721 : 730;
        const int Rows = T.Used_Rows();
        for (int r = 1; r <= Rows; ++r) {
            if (!In(Num(T, Col_Device_ID, r), 1, 127))
                return Row_Error(T, r, Lang(Base));
            if (!In(Num(T, Col_Index, r), 0x1000, 0xFFFF))
                return Row_Error(T, r, Lang(Base + 1));
            if (!In(Num(T, Col_SubIndex, r), 0, 255))
                return Row_Error(T, r, Lang(Base + 2));
            const int NByte = Num(T, Col_NByte, r);
            if (NByte != 1 && NByte != 2 && NByte != 4)
                return Row_Error(T, r, Lang(Base + 3));
            // Also for a write request sent on change: the period stays its poll.
            if (!In(Num(T, Col_Poll_Time, r), 1, canopen_form::Time_Max))
                return Row_Error(T, r, Lang(Base + 4));
            const QString Bad = Address_Failure(T, r, Col_Address_B1(g == 1), NByte, Base + 5, Area_Of(T));
            if (!Bad.isEmpty())
                return Row_Error(T, r, Bad);
        }
        if (!Check_No_Gap(T))
            return false;
    }
    return true;
}

// ---- the PDOs ------------------------------------------------------------------------

TFSet_PDO_Access::TFSet_PDO_Access(TComponent *AOwner)
    : TCANopen_Form(AOwner,
                    {TProjectFileRole::PDO, 798, PDO_Max, {"TS_Receive_PDO", "TS_Transmit_PDO"},
                     {"Receive_PDO", "Transmit_PDO"}, 630, 665, 688},
                    canopen_form::PDO_Columns(false), canopen_form::PDO_Columns(true))
{
    TS_Receive_PDO = Tables[0].Page;
    TS_Transmit_PDO = Tables[1].Page;
    DoCreate();
}

TFSet_PDO_Access::~TFSet_PDO_Access()
{
    if (FSet_PDO_Access == this)
        FSet_PDO_Access = nullptr;
}

bool TFSet_PDO_Access::Controllo_dati()
{
    for (int g = 0; g < 2; ++g) {
        const TAccess_Table &T = Tables[size_t(g)];
        const bool Transmit = g == 1;
        const int Base = Transmit ? 677 : 666;
        const int Rows = T.Used_Rows();
        for (int r = 1; r <= Rows; ++r) {
            if (!In(Num(T, Col_COB_ID, r), 0, 0x7FF))
                return Row_Error(T, r, Lang(Base));
            const int D = Num(T, Col_Dimension, r);
            if (!In(D, 1, 8))
                return Row_Error(T, r, Lang(Base + 1));
            const QString Bad = Address_Failure(T, r, Col_Address_B1, D, Base + 2, Area_Of(T));
            if (!Bad.isEmpty())
                return Row_Error(T, r, Bad);
            if (Transmit ? !In(Num(T, Col_Time, r), 1, canopen_form::Time_Max) : !In(Num(T, Col_Time, r), 0, 65535))
                return Row_Error(T, r, Lang(Base + 10));
        }
        if (!Check_No_Gap(T))
            return false;
    }
    return true;
}
