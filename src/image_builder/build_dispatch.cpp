#include "image_builder/build_error.h"
#include "image_builder/bacnet_objects.h"
#include "image_builder/image_builder.h"
#include "image_builder/mbus_new.h"
#include "image_builder/template_sl.h"
#include "image_builder/project_xml.h"
#include "image_builder/snmp_manager.h"
#include "image_builder/modbus_master.h"
#include "image_builder/can.h"
#include "image_builder/canopen.h"
#include "image_builder/devicenet.h"
#include "image_builder/dmx.h"
#include "image_builder/fieldbus_slave.h"
#include "image_builder/j1939.h"
#include "image_builder/knx.h"
#include "image_builder/snmp_agent.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/exceptions.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Capacities as the device's images allow: the 0x30001 and 0x20001 arrays keep
// their last byte out of every image.
TBankBuffer Bank_Buf("Bank_Buf", 0x30000);
TBankBuffer Bank_Buf_2("Bank_Buf_2", 0x30000);
TBankBuffer Bank_Buf_3("Bank_Buf_3", 0x300000);
TBankBuffer Bank_Buf_ESP32_1("Bank_Buf_ESP32_1", 0x20000);
TBankBuffer Bank_Buf_ESP32_2("Bank_Buf_ESP32_2", 0x20000);
TBankBuffer Bank_Buf_SL("Bank_Buf_SL", 2 * 1024 * 1024);
TBankBuffer Name_Buf_SL("Name_Buf_SL", 4 * 1024 * 1024);

int Build_Converter_Type = 0;
QString Build_Project_Dir;
TProject_Files Build_Files;
uint32_t Obj_Area_Base = 0;
bool Desc_Chars_32 = false;

uint32_t Obj_Area_Base_Of(int T)
{
    return (T == 16 || T == 2016 || T == 17 || T == 18 || T == 19) ? 0x57800 : 0x4F800;
}

// ---- The builder and the bank-file writer of each converter type ----
// A null builder is a type whose image is not part of this program yet.
namespace {
struct TBuilder_Entry
{
    std::initializer_list<int> Types;
    const char *Name;
    void (*Build)();
    void (*Save)();
};

const TBuilder_Entry Builders[] = {
    {{0}, "Build_Bin_ModbusM", Build_Bin_ModbusM, Save_Bank_ModbusM},
    {{1}, "Build_Bin_MBus_All", Build_Bin_MBus_All, Save_Bank_MBus},
    {{20}, "Build_Bin_MBus_All", Build_Bin_MBus_All, Save_Bank_MBus_20},
    {{2}, "Build_Bin_ModbusS", Build_Bin_ModbusS, Save_Bank1},
    {{3}, "Build_Bin_ModbusTCPM", Build_Bin_ModbusTCPM, Save_Bank_ModbusTCPM},
    {{4}, "Build_Bin_ModbusTCPS", Build_Bin_ModbusTCPS, Save_Bank1},
    {{6}, "Build_Bin_PROFIBUS", Build_Bin_PROFIBUS, Save_Bank1},
    {{7}, "Build_Bin_CAN", Build_Bin_CAN, Save_Bank1},
    {{8}, "Build_Bin_CANopen", Build_Bin_CANopen, Save_Bank1},
    {{9}, "Build_Bin_PROFINET", Build_Bin_PROFINET, Save_Bank1},
    {{11}, "Build_Bin_DeviceNet", Build_Bin_DeviceNet, Save_Bank1},
    {{12}, "Build_Bin_EtherNetIP", Build_Bin_EtherNetIP, Save_Bank1},
    {{15}, "Build_Bin_J1939", Build_Bin_J1939, Save_Bank1},
    {{16, 2016}, "Build_Bin_KNX", Build_Bin_KNX, Save_Bank1},
    {{17}, "Build_Bin_SNMP_Agent", Build_Bin_SNMP_Agent, Save_Bank1},
    {{18}, "Build_Bin_DMX", Build_Bin_DMX, Save_Bank1},
    {{19}, "Build_Bin_SNMP_Manager", Build_Bin_SNMP_Manager, Save_Bank1},
    {{21}, "Build_Bin_WMBus", Build_Bin_WMBus, Save_Bank_WMBus},
    {{1001, 1002, 1003}, "Build_Bin_SL", Build_Bin_SL, Save_Bank_SL},
};

const TBuilder_Entry *Find_Builder(int T)
{
    for (const TBuilder_Entry &e : Builders)
        for (int t : e.Types)
            if (t == T)
                return &e;
    return nullptr;
}
} // namespace

bool Is_Builder_Built(int T)
{
    const TBuilder_Entry *e = Find_Builder(T);
    return e && e->Build;
}

void Build_Bin_Config(int T)
{
    Build_Converter_Type = T;
    Desc_Chars_32 = false;
    BACnet_Obj_Lists_Reset();
    for (TBankBuffer *b : {&Bank_Buf, &Bank_Buf_2, &Bank_Buf_3, &Bank_Buf_ESP32_1, &Bank_Buf_ESP32_2, &Bank_Buf_SL, &Name_Buf_SL})
        b->Holds_Credentials = false;
    const TBuilder_Entry *e = Find_Builder(T);
    if (!e)
        return;
    if (!e->Build)
        throw EBuildError(QStringLiteral("The configuration image of converter type %1 (%2) is not built by this program.")
                              .arg(T).arg(QLatin1String(e->Name)));
    e->Build();
}

void Build_Bin_Config()
{
    Build_Project_Dir = Project_Dir;
    Build_Files = Project_Files;
    Build_Bin_Config(Converter_Type);
}

// ---- The bank-file writers ----
QString Bank_File_Path(const QString &Name)
{
    return QDir(Build_Project_Dir).filePath(QStringLiteral("bin/") + Name);
}

namespace {
// The files of the build being saved, in the order of the writer table.
struct TBank_File
{
    QString Name;
    QByteArray Bytes;
    bool Holds_Credentials = false;
};
std::vector<TBank_File> Bank_Set;

void Save_Bank(const QString &Name, const uint8_t *Data, int32_t Len, bool Holds_Credentials = false)
{
    Bank_Set.push_back({Name, QByteArray(reinterpret_cast<const char *>(Data), Len), Holds_Credentials});
}

void Save_Bank(const QString &Name, TBankBuffer &Buf)
{
    if (Buf.Len < 0 || Buf.Len > Buf.Limit)
        throw EBuildError(QStringLiteral("%1: the image length %2 lies outside %3").arg(Name).arg(Buf.Len).arg(QLatin1String(Buf.Name)));
    Save_Bank(Name, Buf.Len ? Buf.Bytes() : nullptr, Buf.Len, Buf.Holds_Credentials);
}

// The bank files each writer may write, in the order it writes them, with
// the buffer each comes from (none: the fixed bytes of the timer file). The
// writers below and the names a save clears out of "bin" both come from here.
struct TBank_Slot
{
    const char *Name;
    TBankBuffer *Buf;
};
const TBank_Slot Five_Banks[] = {{"bank1.bin", &Bank_Buf},
                                 {"bank1_K64.bin", &Bank_Buf_2},
                                 {"bank2_K64.bin", &Bank_Buf_3},
                                 {"bank1_ESP32.bin", &Bank_Buf_ESP32_1},
                                 {"bank2_ESP32.bin", &Bank_Buf_ESP32_2}};
const TBank_Slot MBus_Banks[] = {{"bank1.bin", &Bank_Buf},
                                 {"bank2.bin", &Bank_Buf_2},
                                 {"bank3.bin", &Bank_Buf_3},
                                 {"bank1_ESP32.bin", &Bank_Buf_ESP32_1},
                                 {"bank2_ESP32.bin", &Bank_Buf_ESP32_2}};
const TBank_Slot WMBus_Banks[] = {{"bank1.bin", &Bank_Buf_3}, {"bank_T.bin", nullptr}};
const TBank_Slot One_Bank[] = {{"bank1.bin", &Bank_Buf}};
const TBank_Slot SL_Banks[] = {{"bank3.bin", &Bank_Buf_SL}, {"bank4.bin", &Name_Buf_SL}};

void Save_Slot(const TBank_Slot &S)
{
    Save_Bank(QLatin1String(S.Name), *S.Buf);
}

void Save_Slots(std::span<const TBank_Slot> Slots)
{
    for (const TBank_Slot &S : Slots)
        Save_Slot(S);
}
} // namespace

void Save_Bank_ModbusM() { Save_Slots(Five_Banks); }
void Save_Bank_ModbusTCPM() { Save_Slots(Five_Banks); }

void Save_Bank_MBus()
{
    Save_Slot(MBus_Banks[0]);
    if (Read_BACnet_Type() == 0)
        Save_Slot(MBus_Banks[1]);
    Save_Slots(std::span(MBus_Banks).subspan(2));
}

void Save_Bank_MBus_20()
{
    Save_Slots(std::span(MBus_Banks).first(3));
}

void Save_Bank_WMBus()
{
    Save_Slot(WMBus_Banks[0]);
    static const uint8_t t[4] = {1, 0, 0, 0};
    Save_Bank(QLatin1String(WMBus_Banks[1].Name), t, 4);
}

void Save_Bank1()
{
    Save_Slots(One_Bank);
}

void Save_Bank_SL()
{
    Save_Slot(SL_Banks[0]);
    if (Build_Converter_Type == 1001)
        Save_Slot(SL_Banks[1]);
}

namespace {
// Every bank file each writer may write.
struct TBank_Writer
{
    void (*Save)();
    std::span<const TBank_Slot> Slots;
};
const TBank_Writer Bank_Writers[] = {
    {Save_Bank_ModbusM, Five_Banks},
    {Save_Bank_ModbusTCPM, Five_Banks},
    {Save_Bank_MBus, MBus_Banks},
    {Save_Bank_MBus_20, std::span(MBus_Banks).first(3)},
    {Save_Bank_WMBus, WMBus_Banks},
    {Save_Bank1, One_Bank},
    {Save_Bank_SL, SL_Banks},
};

QStringList Bank_File_Names(void (*Save)())
{
    QStringList Names;
    for (const TBank_Writer &W : Bank_Writers)
        if (W.Save == Save)
            for (const TBank_Slot &S : W.Slots)
                Names << QLatin1String(S.Name);
    return Names;
}
} // namespace

void Save_Bin_Files(int T)
{
    Build_Converter_Type = T;
    const TBuilder_Entry *e = Find_Builder(T);
    if (!e)
        return;
    Bank_Set.clear();
    e->Save();
    const std::vector<TBank_File> files = std::move(Bank_Set);
    Bank_Set.clear();
    // The files are replaced as one set, in one exchange of the "bin" folder:
    // a full disk, a failed step or a kill leaves the old build whole, never
    // old files beside new ones. A file of the type's set that this build
    // does not write belongs to an earlier build (bank2.bin before a switch
    // to MS/TP) and is left out of the new folder: "bin" holds one build.
    TAtomicFolderUpdate set(QDir(Build_Project_Dir).filePath(QStringLiteral("bin")), Build_Project_Dir);
    for (const TBank_File &f : files)
        set.Add(f.Name, f.Bytes, f.Holds_Credentials ? waOwnerOnly : waKeep);
    for (const QString &name : Bank_File_Names(e->Save))
        if (std::none_of(files.begin(), files.end(), [&](const TBank_File &f) { return f.Name == name; }))
            set.Remove(name);
    try {
        set.Commit();
    } catch (const Exception &Err) {
        throw EBuildError(QStringLiteral("The bank file \"%1\" cannot be written. %2")
                              .arg(QFileInfo(set.FailedFile()).fileName(), Err.Message));
    }
}

void Save_Bin_Files()
{
    Build_Project_Dir = Project_Dir;
    Save_Bin_Files(Converter_Type);
}

int Read_BACnet_Type()
{
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return 0;
    return p.Int(QStringLiteral("BACnet_Type"), 0);
}
