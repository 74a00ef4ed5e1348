// fuzz-lib: lw_mbus
// Arbitrary bytes as the M-Bus network file, read by the network editor as
// the wired (1) and the wireless (21) converter: reading stops cleanly or
// gives a network, and a network once written reads back to what it was.
#include "mbus/network_file.h"
#include "platform/os/xmldoc.h"

#include <cstdint>
#include <cstdlib>

static QByteArray Written(const std::vector<TNodo> &Nodes, int Type)
{
    TXMLDocument Doc;
    Write_MBus_Network(Doc, Nodes, Type);
    return Doc.SaveToBytes();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    TXMLDocument Doc;
    try {
        Doc.LoadFromXML(QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)));
    } catch (const EXMLDocError &) {
        return 0;
    }
    for (int Type : {1, 21}) {
        std::vector<TNodo> Nodes;
        try {
            Read_MBus_Network(Doc.DocumentElement(), Type, Nodes, QStringLiteral("M_Bus.xml"));
        } catch (const EConvertError &) {
            // What was read before the bad attribute is kept and saved as it is.
        }
        const QByteArray Saved = Written(Nodes, Type);
        TXMLDocument Again;
        Again.LoadFromXML(Saved); // an exception here aborts the run
        std::vector<TNodo> Back;
        Read_MBus_Network(Again.DocumentElement(), Type, Back, QStringLiteral("M_Bus.xml"));
        // What XML cannot hold was written as U+FFFD: the file settles after one pass.
        if ((Back != Nodes && !Saved.contains("\xEF\xBF\xBD")) || Written(Back, Type) != Saved)
            abort();
    }
    return 0;
}
