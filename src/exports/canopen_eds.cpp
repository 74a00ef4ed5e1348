#include "exports/canopen_eds.h"

#include "core/project_schema.h"
#include "image_builder/build_error.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/atomic_file.h"
#include "platform/rtl/codepage.h"

#include <QStringList>
#include <utility>

std::array<PDO_Entry, EDS_PDO_Max> Rx_PDO_List;
std::array<PDO_Entry, EDS_PDO_Max> Tx_PDO_List;
int Rx_PDO_Count = 0;
int Tx_PDO_Count = 0;
std::vector<SDO_Index> SDO_Indexes;

namespace eds {

const char *const File_Name_Text = "BACnet_CANopen.eds";
const char *const Description_Text = "Converter BACnet / CANopen";
const char *const Product_Number = "319";
const char *const Order_Code = "QR52319";

// The names of the application variables of PDO n (1 .. 30); byte j of the
// PDO is the name followed by j. The gaps ("aj", "ak") are the converter's.
const char *const Rx_Names[EDS_PDO_Max] = {"b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",
                                           "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "al",
                                           "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
const char *const Tx_Names[EDS_PDO_Max] = {"l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",
                                           "ca", "cb", "cc", "cd", "ce", "cf", "cg", "ch", "ci", "cl",
                                           "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// X in upper-case hexadecimal, at least Digits digits.
QString Hex(uint32_t X, int Digits = 4) { return QStringLiteral("%1").arg(X, Digits, 16, QLatin1Char('0')).toUpper(); }
// The sub-index of a section name: hexadecimal without leading zeros.
QString Sub_Name(int Sub) { return QString::number(Sub, 16).toUpper(); }

class TLines
{
public:
    TLines &operator<<(const QString &Line)
    {
        m_lines << Line;
        return *this;
    }
    TLines &operator<<(const char *Line) { return *this << QString::fromLatin1(Line); }
    void Key(const char *Name, const QString &Value) { m_lines << QLatin1String(Name) + QLatin1Char('=') + Value; }
    void Empty() { m_lines << QString(); }

    // A record or array header.
    void Header(const QString &Section, int Sub_Number, const QString &Name, const char *Object_Type)
    {
        *this << QLatin1Char('[') + Section + QLatin1Char(']');
        Key("SubNumber", QString::number(Sub_Number));
        Key("ParameterName", Name);
        Key("ObjectType", QLatin1String(Object_Type));
        Empty();
    }
    // A variable; no DefaultValue line when Default is null.
    void Var(const QString &Section, const QString &Name, const char *Data_Type, const char *Access,
             const QString &Default, const char *Mapping = "0")
    {
        *this << QLatin1Char('[') + Section + QLatin1Char(']');
        Key("ParameterName", Name);
        Key("ObjectType", QStringLiteral("0x07"));
        Key("DataType", QLatin1String(Data_Type));
        Key("AccessType", QLatin1String(Access));
        if (!Default.isNull())
            Key("DefaultValue", Default);
        Key("PDOMapping", QLatin1String(Mapping));
        Empty();
    }
    QString Text() const { return m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

private:
    QStringList m_lines;
};

QString S(const char *Text) { return QString::fromLatin1(Text); }

void Fixed_Objects(TLines &L)
{
    const QString None; // no default
    L.Var(S("1000"), S("Device Type"), "0x0007", "const", S("0x000101A4"));
    L.Var(S("1001"), S("Error Register"), "0x0005", "ro", S("0x00"));
    L.Var(S("1005"), S("COB-ID SYNC"), "0x0007", "rw", S("0x80000080"));
    L.Var(S("1006"), S("Communication Cycle Period"), "0x0007", "rw", S("0x00000000"));
    L.Var(S("1008"), S("Manufacturer Device Name"), "0x0009", "const", S("s1"));
    L.Var(S("1014"), S("COB-ID EMCY"), "0x0007", "ro", S("$NODEID+0x80"));
    L.Header(S("1016"), 3, S("Heartbeat Consumer Entries"), "0x08");
    L.Var(S("1016sub0"), S("Number of Entries"), "0x0005", "ro", S("0x02"));
    L.Var(S("1016sub1"), S("Consumer Heartbeat Time 1"), "0x0007", "rw", S("0x00000000"));
    L.Var(S("1016sub2"), S("Consumer Heartbeat Time 2"), "0x0007", "rw", S("0x00000000"));
    L.Var(S("1017"), S("Producer Heartbeat Time"), "0x0006", "rw", S("0x000003E8"));
    L.Header(S("1018"), 5, S("Identity Object"), "0x09");
    L.Var(S("1018sub0"), S("number of entries"), "0x0005", "ro", S("0x4"));
    L.Var(S("1018sub1"), S("Vendor Id"), "0x0007", "ro", None);
    L.Var(S("1018sub2"), S("Product Code"), "0x0007", "ro", None);
    L.Var(S("1018sub3"), S("Revision number"), "0x0007", "ro", None);
    L.Var(S("1018sub4"), S("Serial number"), "0x0007", "ro", None);
    L.Header(S("1029"), 2, S("Error Behaviour"), "0x08");
    L.Var(S("1029sub0"), S("Number of Entries"), "0x0005", "ro", S("1"));
    L.Var(S("1029sub1"), S("Communication Error"), "0x0005", "rw", S("0x0"));
    L.Header(S("1280"), 4, S("Client SDO Parameter 1"), "0x09");
    L.Var(S("1280sub0"), S("Number of Entries"), "0x0005", "ro", S("0x03"));
    L.Var(S("1280sub1"), S("COB-ID Client -> Server"), "0x0007", "rw", None);
    L.Var(S("1280sub2"), S("COB-ID Server -> Client"), "0x0007", "rw", None);
    L.Var(S("1280sub3"), S("Node ID of the SDO Server"), "0x0005", "rw", None);
}

// The communication object of PDO n (from 1) at Index.
void PDO_Communication(TLines &L, bool Transmit, int n, const PDO_Entry &P, uint32_t Index)
{
    const QString X = Hex(Index);
    L.Header(X, 4,
             (Transmit ? S("Transmit PDO Communication Parameter ") : S("Receive PDO Communication Parameter ")) +
                 QString::number(n),
             "0x09");
    L.Var(X + S("sub0"), S("Number of Entries"), "0x0005", "ro", S("0x03"));
    L.Var(X + S("sub1"), S("COB-ID"), "0x0007", "rw", S("0x") + Hex(uint32_t(P.COB_ID), 8));
    L.Var(X + S("sub2"), S("Transmission Type"), "0x0005", "rw", S("0xFE"));
    L.Var(X + S("sub3"), S("Inhibit Time"), "0x0006", "rw", S("0x0"));
}

// The mapping object of PDO n at Index: byte j is sub-index j of the
// application-variable object Var, 8 bits.
void PDO_Mapping(TLines &L, bool Transmit, int n, const PDO_Entry &P, uint32_t Index, uint32_t Var)
{
    const QString X = Hex(Index);
    const int D = P.Dimension;
    L.Header(X, D + 1,
             Transmit ? S("Transmit PDO Mapping Parameter ") + QString::number(n) : S("Receive PDO Mapping Parameter"),
             "0x09");
    L.Var(X + S("sub0"), S("Number of Entries"), "0x0005", "ro", S("0x") + Hex(uint32_t(D), 2));
    for (int j = 1; j <= D; ++j)
        L.Var(X + S("sub") + Sub_Name(j), S("Mapping Entry ") + QString::number(j), "0x0007", "ro",
              S("0x") + Hex(Var) + Hex(uint32_t(j), 2) + S("08"));
}

// The application variables of PDO n at Index: one unsigned byte per data byte.
void PDO_Variables(TLines &L, bool Transmit, int n, const PDO_Entry &P, uint32_t Index)
{
    const QString X = Hex(Index);
    const int D = P.Dimension;
    L.Header(X, D + 1, (Transmit ? S("TPDO") : S("RPDO")) + QString::number(n), "0x08");
    L.Var(X + S("sub0"), S("Number of Entries"), "0x0005", Transmit ? "rw" : "ro", S("0x") + Hex(uint32_t(D), 2));
    const char *Name = (Transmit ? Tx_Names : Rx_Names)[n - 1];
    for (int j = 1; j <= D; ++j)
        L.Var(X + S("sub") + Sub_Name(j), S(Name) + QString::number(j), "0x0005", Transmit ? "rwr" : "rww",
              S("0x00"), "1");
}

// The keys of one application variable after its section and ObjectType.
void SDO_Value(TLines &L, const SDO_Sub_Type &E)
{
    const char *const Limits[3][4] = {{"0x0005", "0x00", "0xFF", "0x00"},
                                      {"0x0006", "0x0000", "0xFFFF", "0x0000"},
                                      {"0x0007", "0x00000000", "0xFFFFFFFF", "0x00000000"}};
    const auto &Row = Limits[E.Quantity == 1 ? 0 : E.Quantity == 2 ? 1 : 2];
    L.Key("DataType", S(Row[0]));
    L.Key("LowLimit", S(Row[1]));
    L.Key("HighLimit", S(Row[2]));
    L.Key("DefaultValue", S(Row[3]));
    L.Key("AccessType", E.Readonly ? S("ro") : S("rw"));
    L.Key("PDOMapping", S("0"));
    L.Empty();
}

// The object of one SDO server index, its entries sorted: a record, or a VAR
// when the index holds sub-index 0 alone.
void SDO_Record(TLines &L, const SDO_Index &I)
{
    const QString X = Hex(I.Index);
    const int k = int(I.Sub_Indexs.size());
    // The reader refuses sub-index 0 beside others, so it stands alone here.
    if (I.Sub_Indexs.front().Sub == 0) {
        L << QLatin1Char('[') + X + QLatin1Char(']');
        L.Key("ParameterName", S("Application Variable"));
        L.Key("ObjectType", S("0x7"));
        SDO_Value(L, I.Sub_Indexs.front());
        return;
    }
    L << QLatin1Char('[') + X + QLatin1Char(']');
    L.Key("SubNumber", QString::number(k + 1));
    L.Key("ParameterName", S("App Vars"));
    L.Key("ObjectType", S("0x9"));
    L.Empty();
    L << QLatin1Char('[') + X + S("sub0]");
    L.Key("ParameterName", S("Largest Sub-Index supported"));
    L.Key("ObjectType", S("0x7"));
    L.Key("DataType", S("0x0005"));
    L.Key("AccessType", S("ro"));
    L.Key("DefaultValue", S("0x") + Hex(I.Sub_Indexs.back().Sub, 2));
    L.Key("PDOMapping", S("0"));
    L.Empty();
    for (const SDO_Sub_Type &E : I.Sub_Indexs) {
        L << QLatin1Char('[') + X + S("sub") + Sub_Name(E.Sub) + QLatin1Char(']');
        L.Key("ParameterName", S("Application Variable"));
        L.Key("ObjectType", S("0x7"));
        SDO_Value(L, E);
    }
}

// Take(Second, Row) for every row of the two lists of Role's file at Path,
// the first list's rows first; nothing when there is no such file.
template <class F> void For_Each_Row(const QString &Path, TProjectFileRole Role, F Take)
{
    const std::optional<TXml_Node> Root = Load_Project_Xml(Path);
    if (!Root)
        return;
    const TFile_Schema &Schema = *File_Schema(Role);
    const QString File = Build_File_Name(Path);
    for (const bool Second : {false, true}) {
        const TSchema_Rows &Rows = Schema.Lists[Second ? 1 : 0];
        const TXml_Node &List = Schema_List(*Root, Rows, File);
        const QString Place = File + QStringLiteral(" (") + QLatin1String(Rows.List) + QLatin1Char(')');
        int Row_No = 0;
        for (const TXml_Node &Row : List.Children)
            Take(Second, TRow_Reader(Row, Place, ++Row_No));
    }
}

} // namespace eds

void Read_PDO_List(const TProject_Files &Files)
{
    namespace CO = Schema::CANopen;
    Rx_PDO_Count = Tx_PDO_Count = 0;
    eds::For_Each_Row(Files.File_PDO, TProjectFileRole::PDO, [](bool Transmit, const TRow_Reader &R) {
        auto &Out = Transmit ? Tx_PDO_List : Rx_PDO_List;
        int &Count = Transmit ? Tx_PDO_Count : Rx_PDO_Count;
        // The EDS numbers PDOs 1 .. 30 and names their variables from tables
        // of 30; a longer list would describe PDOs the tables cannot name.
        if (Count == EDS_PDO_Max)
            throw Build_Error(R.File(), R.Row_No(), QStringLiteral("more than %1 PDOs (limit %1)").arg(EDS_PDO_Max));
        PDO_Entry P;
        P.COB_ID = Int_Or(R.Must_Text(CO::COB_ID), CO::COB_ID.Reading, 0);
        P.Dimension = Int_Or(R.Must_Text(CO::Dimension), CO::Dimension.Reading, 8);
        // One mapping entry and one variable per data byte: a CAN frame has 1 to 8.
        if (P.Dimension < 1 || P.Dimension > 8)
            throw Build_Error(R.File(), R.Row_No(),
                              QStringLiteral("the Dimension %1 is not between 1 and 8").arg(P.Dimension));
        Out[size_t(Count++)] = P;
    });
}

int Find_SDO_Index(int Index)
{
    for (size_t i = 0; i < SDO_Indexes.size(); ++i)
        if (SDO_Indexes[i].Index == Index)
            return int(i);
    return -1;
}

void Read_SDO_Server_List(const TProject_Files &Files)
{
    namespace CO = Schema::CANopen;
    SDO_Indexes.clear();
    eds::For_Each_Row(Files.File_SDO_Server, TProjectFileRole::SDO_Server, [](bool Write, const TRow_Reader &R) {
        // The manufacturer-specific area is the SDO form's range; an index
        // outside it would repeat or clash with a section the EDS already
        // has (0x1018, the PDO variables at 0x7000).
        const int32_t Index_Value = R.Must_Int(CO::Index);
        if (Index_Value < 0x2000 || Index_Value > 0x5FFF)
            throw Build_Error(R.File(), R.Row_No(),
                              QStringLiteral("the index 0x%1 is outside 0x2000 .. 0x5FFF")
                                  .arg(eds::Hex(uint32_t(Index_Value))));
        const int32_t Sub_Value = R.Must_Int(CO::SubIndex);
        if (Sub_Value < 0 || Sub_Value > 255)
            throw Build_Error(R.File(), R.Row_No(), QStringLiteral("the sub-index %1 is outside 0 .. 255").arg(Sub_Value));
        const uint16_t Index = uint16_t(Index_Value);
        const uint8_t Sub = uint8_t(Sub_Value);
        const uint8_t Quantity = uint8_t(R.Must_Int(CO::NByte));
        int At = Find_SDO_Index(Index);
        if (At < 0) {
            SDO_Indexes.push_back({Index, {}});
            At = int(SDO_Indexes.size()) - 1;
        }
        std::vector<SDO_Sub_Type> &Subs = SDO_Indexes[size_t(At)].Sub_Indexs;
        // The same pair twice would give the EDS one section twice, which no
        // EDS reader takes.
        for (const SDO_Sub_Type &E : Subs)
            if (E.Sub == Sub)
                throw Build_Error(R.File(), R.Row_No(),
                                  QStringLiteral("the object 0x%1 sub-index %2 is given twice")
                                      .arg(eds::Hex(Index), QString::number(Sub)));
        // Sub-index 0 of a record counts its entries: a value there is an
        // object of its own (a VAR), never beside other sub-indexes.
        if (!Subs.empty() && (Sub == 0 || Subs.front().Sub == 0))
            throw Build_Error(R.File(), R.Row_No(),
                              QStringLiteral("the object 0x%1 has sub-index 0 beside other sub-indexes")
                                  .arg(eds::Hex(Index)));
        Subs.push_back({Sub, Quantity, !Write, QString()});
    });
}

void Sort_Sub_Indexs()
{
    // A stable bubble sort: entries with the same sub-index keep their order.
    for (SDO_Index &I : SDO_Indexes) {
        std::vector<SDO_Sub_Type> &V = I.Sub_Indexs;
        bool Swapped = true;
        while (Swapped) {
            Swapped = false;
            for (size_t k = 1; k < V.size(); ++k)
                if (V[k].Sub < V[k - 1].Sub) {
                    std::swap(V[k], V[k - 1]);
                    Swapped = true;
                }
        }
    }
}

QString EDS_Date_Text(const QDate &Date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(Date.month(), 2, 10, QLatin1Char('0'))
        .arg(Date.day(), 2, 10, QLatin1Char('0'))
        .arg(Date.year());
}

QString EDS_Time_Text(const QTime &Time)
{
    const int H = Time.hour();
    // 12-hour clock: the hour after noon reads 12PM, the hour after midnight 00AM.
    const int Shown = H > 12 ? H - 12 : H;
    return QStringLiteral("%1:%2%3")
        .arg(Shown, 2, 10, QLatin1Char('0'))
        .arg(Time.minute(), 2, 10, QLatin1Char('0'))
        .arg(H >= 12 ? QStringLiteral("PM") : QStringLiteral("AM"));
}

QString EDS_Text(const QDateTime &At)
{
    using eds::Hex;
    using eds::S;
    const QString Time = EDS_Time_Text(At.time()), Date = EDS_Date_Text(At.date());
    const int R = Rx_PDO_Count, T = Tx_PDO_Count;
    eds::TLines L;
    L << "[FileInfo]";
    L.Key("FileName", S(eds::File_Name_Text));
    L << "FileVersion=1"
      << "FileRevision=0"
      << "EDSVersion=4.0";
    L.Key("Description", S(eds::Description_Text));
    L.Key("CreationTime", Time);
    L.Key("CreationDate", Date);
    L << "CreatedBy=MorvikCorp";
    L.Key("ModificationTime", Time);
    L.Key("ModificationDate", Date);
    L << "ModifiedBy=MorvikCorp";
    L.Empty();

    L << "[DeviceInfo]"
      << "VendorName=MorvikCorp"
      << "VendorNumber=0x00";
    L.Key("ProductName", S(eds::Description_Text));
    L.Key("ProductNumber", S(eds::Product_Number));
    L << "RevisionNumber=0x0";
    L.Key("OrderCode", S(eds::Order_Code));
    for (const char *Rate : {"10=1", "20=1", "50=1", "125=1", "250=1", "500=1", "800=0", "1000=1"})
        L << S("BaudRate_") + S(Rate);
    L << "DynamicChannelsSupported=0"
      << "GroupMessaging=0"
      << "LSS_Supported=0"
      << "Granularity=0"
      << "SimpleBootUpSlave=1"
      << "SimpleBootUpMaster=0";
    L.Key("NrOfRXPDO", QString::number(R));
    L.Key("NrOfTXPDO", QString::number(T));
    L.Empty();

    L << "[Comments]"
      << "Lines=0";
    L.Empty();
    L << "[DummyUsage]";
    for (int k = 1; k <= 7; ++k)
        L << QStringLiteral("Dummy000%1=0").arg(k);
    L.Empty();
    L << "[MandatoryObjects]"
      << "SupportedObjects=3"
      << "1=0x1000"
      << "2=0x1001"
      << "3=0x1018";
    L.Empty();

    L << "[OptionalObjects]";
    L.Key("SupportedObjects", QString::number(8 + 3 * R + 3 * T));
    int k = 0;
    for (const uint32_t X : {0x1005u, 0x1006u, 0x1008u, 0x1014u, 0x1016u, 0x1017u, 0x1029u, 0x1280u})
        L << QString::number(++k) + S("=0x") + Hex(X);
    const std::pair<uint32_t, int> Ranges[] = {{0x1400, R}, {0x1600, R}, {0x1800, T}, {0x1A00, T}, {0x7000, R}, {0x7050, T}};
    for (const auto &[Base, Count] : Ranges)
        for (int n = 0; n < Count; ++n)
            L << QString::number(++k) + S("=0x") + Hex(Base + uint32_t(n));
    L.Empty();

    L << "[ManufacturerObjects]";
    L.Key("SupportedObjects", QString::number(SDO_Indexes.size()));
    for (size_t s = 0; s < SDO_Indexes.size(); ++s)
        L << QString::number(s + 1) + S("=0x") + Hex(SDO_Indexes[s].Index);
    L.Empty();

    eds::Fixed_Objects(L);
    for (int n = 1; n <= R; ++n)
        eds::PDO_Communication(L, false, n, Rx_PDO_List[size_t(n - 1)], 0x1400 + uint32_t(n - 1));
    for (int n = 1; n <= R; ++n)
        eds::PDO_Mapping(L, false, n, Rx_PDO_List[size_t(n - 1)], 0x1600 + uint32_t(n - 1), 0x7000 + uint32_t(n - 1));
    for (int n = 1; n <= T; ++n)
        eds::PDO_Communication(L, true, n, Tx_PDO_List[size_t(n - 1)], 0x1800 + uint32_t(n - 1));
    for (int n = 1; n <= T; ++n)
        eds::PDO_Mapping(L, true, n, Tx_PDO_List[size_t(n - 1)], 0x1A00 + uint32_t(n - 1), 0x7050 + uint32_t(n - 1));
    for (int n = 1; n <= R; ++n)
        eds::PDO_Variables(L, false, n, Rx_PDO_List[size_t(n - 1)], 0x7000 + uint32_t(n - 1));
    for (int n = 1; n <= T; ++n)
        eds::PDO_Variables(L, true, n, Tx_PDO_List[size_t(n - 1)], 0x7050 + uint32_t(n - 1));
    for (const SDO_Index &I : SDO_Indexes)
        eds::SDO_Record(L, I);
    L.Empty();
    return L.Text();
}

void Write_EDS_File(const QString &File_Name, const TProject_Files &Files, const QDateTime &At)
{
    SDO_Indexes.clear();
    Read_PDO_List(Files);
    Read_SDO_Server_List(Files);
    Sort_Sub_Indexs();
    AtomicWriteFile(File_Name, EncodeText(EDS_Text(At), TEncoding::ANSI));
}
