// fuzz-lib: lw_shell
// fuzz-seconds: 5
// The update's job file and the general parameters' byte count read
// "ParGen.xml" and "M_Bus_Custom_SL.xml" of the project, which may be damaged
// or edited by hand: any bytes give a clear error, or a job file that loads
// again with only device addresses in its "IP_Address" elements and the
// protection words of the type, or a byte count that is not negative (and
// whole 16-bit registers for the Modbus master). Input: 1 byte choosing the
// reader (0 "ParGen.xml" of the names transfer of type 1001, 1
// "M_Bus_Custom_SL.xml" of types 1001-1003, 2 the byte count, whose template
// follows the file after a NUL), then the file.
#include "core/shared_state.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/exceptions.h"
#include "shell/boot_tcp.h"
#include "tables/pargen_file.h"

#include "fuzz_files.h"

#include <QDir>
#include <cstdint>
#include <cstdlib>

namespace {

bool Is_Address(const QString &Text)
{
    const QStringList Parts = Text.split(u'.');
    if (Parts.size() != 4)
        return false;
    for (const QString &P : Parts) {
        bool Ok = false;
        const int V = P.toInt(&Ok);
        if (!Ok || V < 0 || V > 255 || P != QString::number(V))
            return false;
    }
    return true;
}

// Every element of Doc named Name, depth first.
void Check_Elements(const IXMLNode &N, const std::function<void(const IXMLNode &)> &Check)
{
    for (const IXMLNode C : N.ChildNodes())
        if (C.NodeType() == ntElement) {
            Check(C);
            Check_Elements(C, Check);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 1 || Size > 16384)
        return 0;
    const QString &Dir = Fuzz_Scratch_Dir();
    Program_Dir = Project_Dir = Master_Dir = Dir;
    Project_Files.File_ParGen = Dir + QStringLiteral("/ParGen.xml");
    Project_Files.File_MBus_Custom_SL = Dir + QStringLiteral("/M_Bus_Custom_SL.xml");
    QFile::remove(Project_Files.File_ParGen);
    QFile::remove(Project_Files.File_MBus_Custom_SL);
    const int Mode = Data[0] % 3;
    QByteArray File(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1));

    if (Mode == 2) {
        const qsizetype Nul = File.indexOf('\0');
        const QByteArray Template = Nul >= 0 ? File.mid(Nul + 1) : QByteArray();
        if (Nul >= 0)
            File.truncate(Nul);
        Put_Fuzz_File(Project_Files.File_MBus_Custom_SL, File);
        Put_Fuzz_File(Dir + QStringLiteral("/t.xml"), Template);
        // The count is the end of the exchange area the image uses: binary
        // values take one byte, so only the Modbus master's count is whole
        // registers (16 bits).
        try {
            const int Bytes = Used_Bytes_Configuration(Project_Files.File_MBus_Custom_SL, Dir);
            const int Registers = Used_Bytes_Configuration(Project_Files.File_MBus_Custom_SL, Dir, 1003);
            if (Bytes < 0 || Registers < 0 || Registers % 2 != 0)
                std::abort();
        } catch (const Exception &) {
        }
        return 0;
    }

    Put_Fuzz_File(Mode == 0 ? Project_Files.File_ParGen : Project_Files.File_MBus_Custom_SL, File);
    TBootTCP_State S;
    S.E_IP[0] = QStringLiteral("10");
    S.Options.Conf = true;
    const int Type = Mode == 0 ? 1001 : 1001 + (Data[0] / 3) % 3;
    QFile::remove(Job_File_Path());
    try {
        Compile_XML_Parameter(S, Type);
    } catch (const Exception &) {
        return 0;
    }
    TXMLDocument Job;
    Job.LoadFromFile(Job_File_Path());
    Check_Elements(Job.DocumentElement(), [](const IXMLNode &E) {
        if (E.NodeName() == QStringLiteral("IP_Address") && !Is_Address(E.Text()))
            std::abort();
        if (E.NodeName() == QStringLiteral("Protection") && !E.Text().isEmpty() && !E.Text().startsWith(QStringLiteral("0x")))
            std::abort();
    });
    return 0;
}
