// fuzz-lib: lw_tables
// "ParGen.xml" of a project may be damaged or come from another program
// version: any text read by the general-parameters dialog's reader, for any
// converter type, fills the controls, and what they then write settles after
// one pass (written, read and written again gives the same file). Input: one
// byte choosing the converter type, then the file.
#include "platform/os/xmldoc.h"
#include "tables/pargen_file.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static const int types[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                18, 19, 20, 21, 1001, 1002, 1003, 2016};
    if (Size < 1)
        return 0;
    const int type = types[Data[0] % std::size(types)];
    TXMLDocument in;
    try {
        in.LoadFromXML(QByteArray(reinterpret_cast<const char *>(Data) + 1, qsizetype(Size - 1)));
    } catch (const EXMLDocError &) {
        return 0;
    }
    TParGen_Values first;
    Default_ParGen(type, first);
    Read_ParGen(in.DocumentElement(), type, first);
    TXMLDocument once;
    Write_ParGen(once, type, first);

    TParGen_Values second;
    Default_ParGen(type, second);
    TXMLDocument reread;
    reread.LoadFromXML(once.SaveToBytes());
    Read_ParGen(reread.DocumentElement(), type, second);
    TXMLDocument twice;
    Write_ParGen(twice, type, second);
    if (twice.SaveToBytes() != once.SaveToBytes())
        std::abort();
    return 0;
}
