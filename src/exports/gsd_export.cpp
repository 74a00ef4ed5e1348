#include "exports/gsd_export.h"

#include "exports/export_file_p.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/exceptions.h"

int GSD_NB_IN = 0;
int GSD_NB_OUT = 0;

namespace {

constexpr int GSD_Line_Width = 85;
constexpr int GSD_Module_Bytes = 64;

// ";* " + text, filled with blanks so that the closing "*" is the 85th character.
QString Frame(const QString &Text = QString())
{
    const QString Head = QStringLiteral(";* ") + Text;
    return Head + QString(std::max<int>(0, GSD_Line_Width - 1 - Head.size()), QLatin1Char(' ')) + QLatin1Char('*');
}

// A title between two rules of Width characters, then an empty line.
void Banner(QStringList &L, const QString &Title, int Width)
{
    const QString Rule = QLatin1Char(';') + QString(Width - 1, QLatin1Char('='));
    const QString Head = QStringLiteral(";==== ") + Title + QLatin1Char(' ');
    L << Rule << Head + QString(std::max<int>(0, Width - Head.size()), QLatin1Char('=')) << Rule << QString();
}

QString Hex2(int V) { return QStringLiteral("%1").arg(V, 2, 16, QLatin1Char('0')).toUpper(); }

void Modules(QStringList &L, const char *Kind, const char *Id, int Bytes, int &M)
{
    const int N = GSD_Module_Count(Bytes);
    for (int k = 1; k <= N; ++k, ++M) {
        const int Length = k < N ? GSD_Module_Bytes : Bytes - GSD_Module_Bytes * (N - 1);
        L << QStringLiteral("Module=\"%1  (PORT%2)    \" 0x%3,0x%4,0x00,0x%5")
                 .arg(QLatin1String(Kind))
                 .arg(M)
                 .arg(QLatin1String(Id), Hex2(Length - 1), Hex2(M))
          << QString::number(M) << QStringLiteral("EndModule");
    }
}

} // namespace

int GSD_Module_Count(int Bytes) { return Bytes > 0 ? (Bytes + GSD_Module_Bytes - 1) / GSD_Module_Bytes : 0; }

bool Read_GSD_Counts(const QString &ParGen_File)
{
    TParGen_Reader P;
    const bool Found = P.Load(ParGen_File);
    // A hand-edited count the form would refuse makes module lists and
    // lengths no master takes (or overflows them): refused, naming the file
    // and the setting.
    GSD_NB_IN = P.Int_In(QStringLiteral("PROFIBUS_SLAVE_NB_IN"), 0, 0, GSD_Max_Bytes);
    GSD_NB_OUT = P.Int_In(QStringLiteral("PROFIBUS_SLAVE_NB_OUT"), 0, 0, GSD_Max_Bytes);
    return Found;
}

QStringList GSD_Lines(int NB_IN, int NB_OUT)
{
    const int Module_Count = GSD_Module_Count(NB_OUT) + GSD_Module_Count(NB_IN);
    const QString Pad10(10, QLatin1Char(' '));
    QStringList L;
    L << QStringLiteral(";")
      << QLatin1Char(';') + QString(22, QLatin1Char('*')) + QStringLiteral(" BACnet / PROFIBUS Slave - Converter ") +
             QString(25, QLatin1Char('*'))
      << Frame(QString(80, QLatin1Char('='))) << Frame() << Frame(QStringLiteral("Vendor:   MorvikCorp"));
    for (const char *Contact : {"Via dei Tessitori 12", "20100 Milano", "MI - Italy", "Tel.: +39 02 0000000",
                                "Fax:  +39 02 0000001", "E-mail: support@morvikcorp.example"})
        L << Frame(Pad10 + QLatin1String(Contact));
    L << Frame() << Frame(QString(80, QLatin1Char('='))) << Frame()
      << Frame(QStringLiteral("Function:       BACnet / PROFIBUS Slave - Converter")) << Frame() << Frame()
      << Frame(QStringLiteral("Order Number : QR52317-A1")) << Frame() << Frame()
      << QLatin1Char(';') + QString(84, QLatin1Char('*')) << QString() << QString() << QStringLiteral("#Profibus_DP")
      << QString() << QString();
    Banner(L, QStringLiteral("Prm-Text-Def-List"), 85);
    L << QStringLiteral("PrmText=1") << QStringLiteral("Text(0)=\"disable\"") << QStringLiteral("Text(1)=\"enable\"")
      << QStringLiteral("EndPrmText") << QString() << QStringLiteral("PrmText  = 2")
      << QStringLiteral("Text(0)  = \"clock up\"") << QStringLiteral("Text(1)  = \"clock down\"")
      << QStringLiteral("EndPrmText") << QString() << QStringLiteral("PrmText  = 3");
    for (int k = 1; k <= 5; ++k)
        L << QStringLiteral("Text(%1)  = \"%2\"").arg(k).arg(k * 10);
    L << QStringLiteral("EndPrmText") << QString() << QString();
    Banner(L, QStringLiteral("Ext-User-Prm-Data-Def-List"), 86);
    const QStringList Blocks[] = {
        {QStringLiteral("ExtUserPrmData=1 \"[SlotNumber]\""), QStringLiteral("Unsigned8 0 0-32")},
        {QStringLiteral("ExtUserPrmData=2 \"Diagnostic Alarm\""), QStringLiteral("Bit(0) 0 0-1"),
         QStringLiteral("Prm_Text_Ref=1")},
        {QStringLiteral("ExtUserPrmData=3 \"Process Alarm\""), QStringLiteral("Bit(1) 0 0-1"),
         QStringLiteral("Prm_Text_Ref=1")},
        {QStringLiteral("ExtUserPrmData=4 \"Counter mode\""), QStringLiteral("Unsigned8 0 0-1"),
         QStringLiteral("Prm_Text_Ref=2")},
        {QStringLiteral("ExtUserPrmData=5 \"Counter timebase (ms)\""), QStringLiteral("Unsigned8 1 1-5"),
         QStringLiteral("Prm_Text_Ref=3")},
        {QStringLiteral("ExtUserPrmData=6 \"Counter high-limit\""), QStringLiteral("Unsigned16 65535 0-65535")},
        {QStringLiteral("ExtUserPrmData=7 \"Counter low-limit\""), QStringLiteral("Unsigned16 0 0-65535")}};
    for (const QStringList &B : Blocks)
        L << B << QStringLiteral("EndExtUserPrmData") << QString();
    L << QString();
    Banner(L, QStringLiteral("General DP Keywords"), 86);
    L << QStringLiteral("GSD_Revision = 5") << QStringLiteral("Vendor_Name = \"MorvikCorp\"")
      << QStringLiteral("Model_Name = \"QR52317\"") << QStringLiteral("Revision = \"1.00\"")
      << QStringLiteral("Ident_Number = 0xB7D3") << QStringLiteral("Protocol_Ident = 0")
      << QStringLiteral("Station_Type = 0") << QStringLiteral("FMS_supp = 0")
      << QStringLiteral("Hardware_Release = \"V1.00\"") << QStringLiteral("Software_Release = \"V1.00\"")
      << QStringLiteral("Redundancy = 0") << QStringLiteral("Repeater_Ctrl_Sig = 2") << QStringLiteral("24V_Pins = 0")
      << QString() << QString();
    Banner(L, QStringLiteral("Supported baudrates"), 79);
    const char *const Rates[] = {"9.6", "19.2", "45.45", "93.75", "187.5", "500", "1.5M", "3M", "6M", "12M"};
    const int Tsdr[] = {15, 15, 15, 15, 15, 15, 20, 35, 50, 95};
    for (const char *R : Rates)
        L << QLatin1String(R) + QStringLiteral("_supp = 1");
    L << QString();
    for (int k = 0; k < 10; ++k)
        L << QStringLiteral("MaxTsdr_") + QLatin1String(Rates[k]) + QLatin1Char('=') + QString::number(Tsdr[k]);
    L << QString() << QString();
    Banner(L, QStringLiteral("Slave specific values"), 79);
    L << QStringLiteral("OrderNumber=\"QR52317\"") << QStringLiteral("Slave_Family = 9@MorvikCorp@QR52317")
      << QStringLiteral("Implementation_Type = \"VPC3+\"")
      << QStringLiteral("Info_Text=\"MorvikCorp: BACnet / PROFIBUS Slave - Converter\"")
      << QStringLiteral("Bitmap_Device = \"DPV0_1N\"") << QStringLiteral("Bitmap_SF=\"DPV0_1S\"") << QString()
      << QStringLiteral("Freeze_Mode_supp=1") << QStringLiteral("Sync_Mode_supp=1") << QStringLiteral("Fail_Safe=1")
      << QStringLiteral("Auto_Baud_supp=1") << QStringLiteral("Set_Slave_Add_supp=0") << QString()
      << QStringLiteral("Min_Slave_Intervall=6") << QString() << QStringLiteral("Modular_Station=1")
      << QStringLiteral("Max_Module=") + QString::number(Module_Count) << QStringLiteral("Modul_Offset=1")
      << QStringLiteral("Max_Input_Len=") + QString::number(NB_OUT)
      << QStringLiteral("Max_Output_Len=") + QString::number(NB_IN)
      << QStringLiteral("Max_Data_Len=") + QString::number(qint64(NB_OUT) + NB_IN)
      << QStringLiteral("Max_Diag_Data_Len=15") << QString() << QStringLiteral("WD_Base_1ms_supp = 1")
      << QStringLiteral("Publisher_supp = 1") << QString();
    Banner(L, QStringLiteral("User-Prm-Data"), 79);
    L << QStringLiteral("Max_User_Prm_Data_Len = 12") << QStringLiteral("Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00")
      << QString();
    Banner(L, QStringLiteral("Modulstatus"), 79);
    for (int Slot = 1; Slot <= 2; ++Slot) {
        const int First = 22 + 2 * Slot;
        L << QStringLiteral("Unit_Diag_Area = %1 - %2").arg(First).arg(First + 1);
        const char *const Values[] = {"Module error", "Wrong module", "No module"};
        for (int v = 0; v < 3; ++v)
            L << QStringLiteral("Value(%1)= \"Slot %2: %3\"").arg(v + 1).arg(Slot).arg(QLatin1String(Values[v]));
        L << QStringLiteral("Unit_Diag_Area_End");
    }
    L << QString() << QString();
    Banner(L, QStringLiteral("Module-Definition-List"), 79);
    int M = 1;
    Modules(L, "DI", "42", NB_OUT, M);
    Modules(L, "DO", "82", NB_IN, M);
    L << QString() << QString() << QString() << QStringLiteral("SlotDefinition");
    for (int s = 1; s <= Module_Count; ++s)
        L << QStringLiteral("Slot(%1) = \"Slot %1\" %1 %1").arg(s);
    L << QStringLiteral("EndSlotDefinition") << QString() << QString() << QString() << QString();
    return L;
}

void Save_GSD_File(const QString &Path)
{
    for (const int N : {GSD_NB_IN, GSD_NB_OUT})
        if (N < 0 || N > GSD_Max_Bytes)
            throw Exception(QStringLiteral("The PROFIBUS byte count %1 is outside 0 .. %2").arg(N).arg(GSD_Max_Bytes));
    Write_Export_Lines(Path, GSD_Lines(GSD_NB_IN, GSD_NB_OUT));
}
