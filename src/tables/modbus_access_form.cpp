#include "tables/modbus_access_form.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/codes.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/labels.h"

TFSetAccess *FSetAccess = nullptr;
TFSetAccessTCP *FSetAccessTCP = nullptr;

namespace {

constexpr int Modbus_Rows_Max = 2000;
constexpr int Exchange_Size = 1439;
constexpr int Time_Max = 100000000;
// The image holds this many requests of both tables together.
constexpr int Requests_Max = 1024;
constexpr int Text_Too_Many_Requests = 1154; // "Error!! Too many Requests. Max requests "
constexpr int Text_Read_Operation_Unused = 2454;
constexpr int Text_Write_Operation_Unused = 2455;

const QStringList Read_Types = {"Coil Status", "Input Status", "Holding Register", "Input Register"};
const QStringList Write_Types = {"Coil Status", "Holding Register"};
const QStringList Endians = {"Little", "Big"};
const QStringList Operations = {"None",    ": 10",  ": 100",   ": 1000",  ": 10000", "x 10",
                                "x 100",   "x 1000", "x 10000", ": 256",   "x 256",   ": 0.08",
                                "x 0.08",  ": 0.008", "x 0.008", ": 0.02",  "x 0.02"};

// The column table of one grid. Widths: read / write, RTU / TCP, by column.
std::vector<TAccess_Column> Request_Columns(bool TCP, bool Write)
{
    static const int Rtu_Read[] = {40, 64, 115, 64, 64, 64, 64, 61, 64, 75, 64, 75, 52, 58, 209};
    static const int Rtu_Write[] = {40, 64, 115, 64, 64, 64, 67, 64, 64, 64, 75, 64, 75, 52, 58, 75, 64};
    static const int Tcp_Read[] = {40, 105, 45, 60, 100, 55, 45, 60, 64, 60, 60, 75, 64, 75, 52, 58, 109};
    static const int Tcp_Write[] = {40, 101, 45, 55, 100, 55, 45, 60, 66, 62, 55, 55, 75, 64, 75, 52, 58, 64, 64};
    const int *W = TCP ? (Write ? Tcp_Write : Tcp_Read) : (Write ? Rtu_Write : Rtu_Read);
    namespace M = Schema::Modbus;
    std::vector<TAccess_Column> C{{.Header = "N"}};
    if (TCP) {
        C.push_back({.Header = "Slave IP Address", .Attr = &M::IP_Address});
        C.push_back({.Header = "Port", .Attr = &M::Port});
    }
    C.push_back({.Header = "Slave ID", .Attr = &M::Slave_ID});
    C.push_back({.Header = "Type", .Attr = &M::Type, .Editor = edComboList, .Items = Write ? Write_Types : Read_Types});
    C.push_back({.Header = "Address", .Attr = &M::Address});
    C.push_back({.Header = "NPoint", .Attr = &M::NPoint});
    C.push_back({.Header = "Poll Time", .Attr = &M::PollTime});
    if (Write)
        C.push_back({.Header = "On Change", .Attr = &M::OnChange, .Editor = edDataCheckBox});
    C.push_back({.Header = "Max Error", .Attr = &M::MaxError});
    C.push_back({.Header = "Position", .Attr = &M::Position, .Editor = edComboList,
                 .Items = TAccess_Form::Number_Items(Exchange_Size)});
    C.push_back({.Header = "Start Bit", .Attr = &M::Bit, .Editor = edComboList, .Items = TAccess_Form::Number_Items(8)});
    C.push_back({.Header = "Float Conv", .Attr = &M::Float_Conv, .Editor = edDataCheckBox});
    C.push_back({.Header = "Endian", .Attr = &M::Endian, .Editor = edComboList, .Items = Endians});
    C.push_back({.Header = "Operation", .Attr = &M::Operation, .Editor = edComboList, .Items = Operations});
    C.push_back({.Header = "Signed", .Attr = &M::Signed, .Editor = edDataCheckBox});
    C.push_back({.Header = "Swap W", .Attr = &M::Swap_W, .Editor = edDataCheckBox});
    if (Write)
        C.push_back({.Header = "Force F16", .Attr = &M::Force_F16, .Editor = edDataCheckBox});
    C.push_back({.Header = "Mnemonic", .Attr = &M::Mnemonic});
    for (size_t c = 0; c < C.size(); ++c)
        C[c].Width = W[c];
    return C;
}

bool In(int V, int Min, int Max) { return V >= Min && V <= Max; }

// The check texts of one grid: the first (the Slave ID's, or in the TCP form
// the IP address's) and the two of the conversion.
struct TModbus_Check_Texts
{
    int First, Endian, Operation;
};

} // namespace

bool TModbus_Access_Base::Is_Bit_Request(const QString &Type, bool Write)
{
    const QString T = Trim(Type).toUpper();
    return T == u"COIL STATUS" || (!Write && T == u"INPUT STATUS");
}

// ---- the shared part ------------------------------------------------------------------

TModbus_Access_Base::TModbus_Access_Base(TComponent *AOwner, bool ATCP)
    : TAccess_Form(AOwner, ATCP ? TProjectFileRole::ModbusTCPM : TProjectFileRole::ModbusM, ATCP ? 3 : 0), TCP(ATCP)
{
    BeginLoading();
    const int Width = TCP ? 1240 : 1165;
    Build_Frame(Width, true);
    TAccess_Table &R =
        Add_Table("TS_Modbus_Read", "ACG_Modbus_Read", "Modbus_Read", Request_Columns(TCP, false), Modbus_Rows_Max);
    TS_Modbus_Read = R.Page;
    ACG_Modbus_Read = R.Grid;
    TAccess_Table &W =
        Add_Table("TS_Modbus_Write", "ACG_Modbus_Write", "Modbus_Write", Request_Columns(TCP, true), Modbus_Rows_Max);
    TS_Modbus_Write = W.Page;
    ACG_Modbus_Write = W.Grid;
    Error_Row_Text = TCP ? 510 : 418;
    Delete_Row_Text = TCP ? 533 : 441;
    EndLoading();
    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
}

void TModbus_Access_Base::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(TCP ? 1240 : 1165, 337);
    PageControl1->SetActivePage(TS_Modbus_Read);
    Set_Lang();
}

void TModbus_Access_Base::Apply_Texts(int First, const std::vector<int> &Read_Headers,
                                      const std::vector<int> &Write_Headers)
{
    Set_Frame_Texts(First);
    for (int g = 0; g < 2; ++g) {
        const std::vector<int> &H = g == 0 ? Read_Headers : Write_Headers;
        std::vector<TAccess_Column> &C = Tables[size_t(g)].Columns;
        for (size_t c = 0; c < C.size() && c < H.size(); ++c)
            C[c].Header_Text = H[c];
        Set_Headers(Tables[size_t(g)]);
    }
}

void TModbus_Access_Base::FormShow(TObject *)
{
    Clear_Load_Report();
    Clear_And_Number(Modbus_Rows_Max);
    PageControl1->SetActivePage(TS_Modbus_Read);
    NByte_IN = Exchange_Size;
    NByte_OUT = Exchange_Size;
    Set_Items(Tables[0], Col_Position(false), Number_Items(NByte_IN));
    Set_Items(Tables[1], Col_Position(true), Number_Items(NByte_OUT));
    Load_Tables(File_Path());
}

QString TModbus_Access_Base::Check_Row(const TAccess_Table &T, int Row, bool Write, int &Prefix) const
{
    const TModbus_Check_Texts Texts = TCP ? (Write ? TModbus_Check_Texts{522, 1026, 1027} : TModbus_Check_Texts{511, 1024, 1025})
                                   : (Write ? TModbus_Check_Texts{430, 439, 440} : TModbus_Check_Texts{419, 428, 429});
    // The texts from the Slave ID's on follow the order of the checks.
    auto Text = [&](int K) { return Lang(Texts.First + Shift() + K); };
    enum { Slave, Type, Address, NPoint, Poll, Max_Error, Position, Bit, Span };
    auto Cell = [&](int Col) { return T.Grid->Cells(Col, Row); };
    auto Number = [&](int Col) { return T.Cell_Int(Col, Row); };
    const int Size = Write ? NByte_OUT : NByte_IN;

    if (TCP) {
        if (Check_IP_Address(Cell(1)))
            return Lang(Texts.First);
        if (!In(Number(2), 0, 65535))
            return Lang(Texts.First + 1);
    }
    if (TCP ? !In(Number(Col_Slave_ID()), 0, 255) : !In(Number(Col_Slave_ID()), 1, 247))
        return Text(Slave);
    // Only the column's choices: the image builder knows no other.
    const QString Type_Text = Cell(Col_Type());
    if (!(Write ? Write_Types : Read_Types).contains(Type_Text))
        return Text(Type);
    if (!In(Number(Col_Address()), 0, 65535))
        return Text(Address);
    const bool Bits = Is_Bit_Request(Type_Text, Write);
    const int Points_Max = Bits ? (Write ? 1968 : 2000) : (Write ? 123 : 125);
    const int Points = Number(Col_NPoint());
    if (!In(Points, 1, Points_Max))
        return Text(NPoint) + QString::number(Points_Max);
    if (!In(Number(Col_Poll_Time()), Write ? 0 : 1, Time_Max))
        return Text(Poll);
    if (!In(Number(Col_Max_Error(Write)), 0, Time_Max))
        return Text(Max_Error);
    const int Pos = Number(Col_Position(Write));
    if (!In(Pos, 0, Size - 1))
        return Text(Position) + QString::number(Size - 1);
    // A bit request needs its Start Bit; a register request may leave it
    // empty, but holds nothing else than one of the choices either.
    const QString Start_Bit = Cell(Col_Bit(Write));
    if ((Bits || !Start_Bit.isEmpty()) && !In(Number(Col_Bit(Write)), 0, 7))
        return Text(Bit);
    const int Last = Bits ? Pos + (Points + T.Cell_Int(Col_Bit(Write), Row, 0) - 1) / 8 : Pos + 2 * Points - 1;
    if (Last >= Size)
        return Text(Span);
    // The device scales only converted values: the Operation reaches the
    // image only with Float Conv, so it is checked there and refused elsewhere.
    const bool Float_Conv = Trim(Cell(Col_Float_Conv(Write))).toUpper() == u"Y";
    const QString Operation = Trim(Cell(Col_Operation(Write)));
    // These take the RTU form's prefix in the TCP form too.
    Prefix = 418;
    if (!Float_Conv && Trim(Cell(Col_Endian(Write))).isEmpty())
        return Lang(Texts.Endian);
    if (Float_Conv && !Operations.contains(Operation, Qt::CaseInsensitive))
        return Lang(Texts.Operation);
    if (!Float_Conv && !Operation.isEmpty() && Operation.compare(Operations[0], Qt::CaseInsensitive) != 0)
        return Lang(Write ? Text_Write_Operation_Unused : Text_Read_Operation_Unused);
    Prefix = 0;
    return {};
}

bool TModbus_Access_Base::Controllo_dati()
{
    for (int g = 0; g < 2; ++g) {
        const TAccess_Table &T = Tables[size_t(g)];
        const int Rows = T.Used_Rows();
        for (int r = 1; r <= Rows; ++r) {
            int Prefix = 0;
            const QString Why = Check_Row(T, r, g == 1, Prefix);
            if (!Why.isEmpty())
                return Row_Error(T, r, Why, Prefix);
        }
        if (!Check_No_Gap(T))
            return false;
    }
    if (Tables[0].Used_Rows() + Tables[1].Used_Rows() > Requests_Max) {
        MessageDlg(Lang(Text_Too_Many_Requests) + QString::number(Requests_Max), mtError, mbOKOnly);
        return false;
    }
    return true;
}

// ---- the RTU master ---------------------------------------------------------------------

TFSetAccess::TFSetAccess(TComponent *AOwner) : TModbus_Access_Base(AOwner, false) { DoCreate(); }

TFSetAccess::~TFSetAccess()
{
    if (FSetAccess == this)
        FSetAccess = nullptr;
}

void TFSetAccess::Set_Lang()
{
    std::vector<int> Read, Write;
    for (int t = 391; t <= 402; ++t)
        Read.push_back(t);
    Read.insert(Read.end(), {1924, 1296, 403});
    for (int t = 404; t <= 416; ++t)
        Write.push_back(t);
    Write.insert(Write.end(), {1925, 1297, 2314, 417});
    Apply_Texts(383, Read, Write);
}

// ---- the TCP master ---------------------------------------------------------------------

TFSetAccessTCP::TFSetAccessTCP(TComponent *AOwner) : TModbus_Access_Base(AOwner, true) { DoCreate(); }

TFSetAccessTCP::~TFSetAccessTCP()
{
    if (FSetAccessTCP == this)
        FSetAccessTCP = nullptr;
}

void TFSetAccessTCP::Set_Lang()
{
    std::vector<int> Read, Write;
    for (int t = 485; t <= 495; ++t)
        Read.push_back(t);
    Read.insert(Read.end(), {1018, 1019, 1020, 1922, 1298, 496});
    for (int t = 497; t <= 508; ++t)
        Write.push_back(t);
    Write.insert(Write.end(), {1021, 1022, 1023, 1923, 1299, 2339, 509});
    Apply_Texts(477, Read, Write);
}
