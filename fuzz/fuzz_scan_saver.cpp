// fuzz-lib: lw_mbus
// fuzz-seconds: 5
// The scan's "append" saver adds the scanned slaves to an "M_Bus.xml" that is
// already there, which may be damaged or edited by hand: any bytes give a
// clear error that leaves the file as it was, or a file that loads again
// with the scanned node in it. Input: 1 byte of flags (bit 0 the wireless
// saver, the rest the device code), then the file.
#include "mbus/scan_decode.h"
#include "mbus/scan_savers.h"
#include "mbus/scan_records.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/exceptions.h"

#include "fuzz_files.h"

#include <cstdint>
#include <cstdlib>

namespace {

int Count_Nodes(const IXMLNode &N)
{
    int Count = 0;
    for (const IXMLNode C : N.ChildNodes())
        if (C.NodeType() == ntElement)
            Count += (C.NodeName() == QStringLiteral("Nodo")) + Count_Nodes(C);
    return Count;
}

void Fill_Lists()
{
    auto *V = new TVariable_MBus;
    V->dimension = 2;
    V->Desc_Type_Data = QStringLiteral("Volume m3");
    V->Real_Wireless_Var = true;
    auto *W = new TVariable_MBus;
    W->dimension = 2;
    W->Real_Wireless_Var = true;
    auto *S = new TSlave_MBus;
    S->Primary_Addresss = 5;
    S->Secondary_Addresss = QStringLiteral("12345678");
    S->List_Var.Add(V);
    Wired_Slave_List.Add(S);
    auto *M = new TSlave_wMBus;
    M->ALA_Manu_str = QStringLiteral("ABC");
    M->List_Var.Add(W);
    Wireless_Slave_List.Add(M);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 1 || Size > 16384)
        return 0;
    static const bool Filled = [] {
        Fill_Lists();
        return true;
    }();
    (void)Filled;
    const QString Path = Fuzz_Scratch_Dir() + QStringLiteral("/M_Bus.xml");
    const QByteArray File(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1));
    Put_Fuzz_File(Path, File);
    TSaveConfXML Conf;
    Conf.Append = 1;
    Conf.XML_Code_Dev = (Data[0] >> 1) % 15;
    Conf.Mod_Start = 1;
    Conf.File_Name = Path;
    try {
        if (Data[0] & 1)
            Save_XML_Conf_Wireless(Conf, false);
        else
            Save_XML_Conf_Wired(Conf, false);
    } catch (const Exception &) {
        QFile F(Path);
        if (!F.open(QIODevice::ReadOnly) || F.readAll() != File)
            std::abort(); // an error leaves the file as it was
        return 0;
    }
    TXMLDocument Back;
    Back.LoadFromFile(Path);
    if (Count_Nodes(Back.DocumentElement()) < 1)
        std::abort();
    return 0;
}
