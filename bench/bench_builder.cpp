// Time of one "Update Device" for converter type 19 from a project at the
// table limits: 2047 BACnet objects with 16-character mnemonics and 496
// SNMPv3 requests with 128-character OIDs.
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
void Put(const QString &Path, const QByteArray &Text)
{
    QFile f(Path);
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    f.write(Text);
}

struct TLimits_Project
{
    TLimits_Project()
    {
        QDir(Dir.path()).mkdir(QStringLiteral("bin"));
        Build_Project_Dir = Dir.path();
        Build_Files = TProject_Files();
        Build_Files.File_ParGen = Dir.filePath(QStringLiteral("ParGen.xml"));
        Build_Files.File_BACnet_1 = Build_Files.File_BACnet_2 = Dir.filePath(QStringLiteral("SNMP_BACnet_SetAccess.xml"));
        Build_Files.File_SNMP_Manager = Dir.filePath(QStringLiteral("SNMP_Manager.xml"));
        Build_Files.File_BDT = Dir.filePath(QStringLiteral("BACnet_BDT.xml"));
        Put(Build_Files.File_ParGen, "<Par_Gen><BACnet_Type>0</BACnet_Type><BACnet_NAME_STA>bench</BACnet_NAME_STA></Par_Gen>");
        static const char *types[] = {"Analog Input", "Analog Out", "Binary Input", "Binary Out", "Analog Value",
                                      "Binary Value", "Multi State Value", "Integer Value"};
        QByteArray read, write;
        for (int i = 0; i < 2047; ++i) {
            const QByteArray row = QStringLiteral("<row Data_Type=\"%1\" Eng_Unit=\"62\" Position=\"%2\" Bit=\"0\" "
                                                  "Length=\"4\" Mnemonic=\"%3\" Swap=\"N\"/>")
                                       .arg(QLatin1String(types[i % 8])).arg(i * 4 % 1440)
                                       .arg(QStringLiteral("Object_%1").arg(i).leftJustified(16, u'x'))
                                       .toUtf8();
            (i % 2 ? write : read) += row;
        }
        Put(Build_Files.File_BACnet_1, "<BACnet_to_Modbus><BACnet_in_Read>" + read + "</BACnet_in_Read><BACnet_in_Write>" +
                                           write + "</BACnet_in_Write></BACnet_to_Modbus>");
        QByteArray rows;
        for (int i = 0; i < 496; ++i)
            rows += QStringLiteral("<row Enable=\"Y\" IP_Address=\"10.0.%1.%2\" Version=\"3\" Community_String=\"public\" "
                                   "OID=\"%3\" Type=\"Int\" Mode=\"Get\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"Y\" "
                                   "Time=\"1000\" Position=\"%4\" Number_Bytes=\"2\" ConvertFrom=\"None\" Cancel=\"N\" "
                                   "User=\"user%5\" Auth_Pass=\"auth%5\" Priv_Pass=\"priv%5\" Security_Level=\"Auth Priv\" "
                                   "Auth_Mode=\"SHA\" Priv_Mode=\"AES\" Mnemonic=\"r%5\"/>")
                        .arg(i / 256).arg(i % 256)
                        .arg((QStringLiteral("1.3.6.1.4.1.%1.").arg(i)).leftJustified(128, u'1'))
                        .arg(i * 2).arg(i)
                        .toUtf8();
        Put(Build_Files.File_SNMP_Manager, "<SNMP_Agent_Access>" + rows + "</SNMP_Agent_Access>");
    }
    QTemporaryDir Dir;
};

void BM_Build_Type19_At_Limits(benchmark::State &State)
{
    TLimits_Project p;
    for (auto _ : State) {
        Build_Bin_Config(19);
        benchmark::DoNotOptimize(Bank_Buf.Len);
    }
}
BENCHMARK(BM_Build_Type19_At_Limits)->Unit(benchmark::kMillisecond);

void BM_Update_Type19_At_Limits(benchmark::State &State)
{
    TLimits_Project p;
    for (auto _ : State) {
        Build_Bin_Config(19);
        Save_Bin_Files(19);
    }
}
BENCHMARK(BM_Update_Type19_At_Limits)->Unit(benchmark::kMillisecond);
} // namespace
