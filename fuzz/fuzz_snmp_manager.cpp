// fuzz-lib: lw_fieldbus
// Arbitrary bytes as "SNMP_Manager.xml": the request table loads them, runs
// its checks and row commands, and what it saves loads back to the same file.
#include "core/language.h"
#include "fieldbus/snmp_manager_table.h"
#include "platform/os/xmldoc.h"

#include <cstdint>
#include <cstdlib>

static QByteArray Saved(const TSNMP_Manager_Table &T)
{
    TXMLDocument Doc;
    T.Write(Doc);
    return Doc.SaveToBytes();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static const bool Texts = [] {
        Fill_Default_Language();
        Fill_Default_Language_2();
        return true;
    }();
    (void)Texts;
    TXMLDocument Doc;
    try {
        Doc.LoadFromXML(QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)));
    } catch (const EXMLDocError &) {
        return 0;
    }
    TSNMP_Manager_Table T;
    const int Dropped = T.Load_Root(Doc.DocumentElement());
    if (Dropped < 0 || T.Rule_Count() > SNMP_Manager_Rows)
        abort();
    if (const auto E = T.Validate(); E && (E->Row < 0 || E->Row > SNMP_Manager_Rows || E->Message.isEmpty()))
        abort();
    if (T.Text_Total() < 1)
        abort();

    const QByteArray First = Saved(T);
    TXMLDocument Again;
    Again.LoadFromXML(First); // an exception here aborts the run
    TSNMP_Manager_Table U;
    if (U.Load_Root(Again.DocumentElement()) != 0 || Saved(U) != First || U.Rule_Count() != T.Rule_Count())
        abort();

    // The row commands keep the row count and the numbers.
    const int Row = Size > 0 ? 1 + Data[0] % SNMP_Manager_Rows : 1;
    U.Copy_Row(Row);
    U.Insert_Row(Row);
    U.Paste_Row(Row, [] { return true; });
    U.Delete_Row(Row);
    if (Saved(U) != First)
        abort();
    for (int r = 1; r <= SNMP_Manager_Rows; ++r)
        if (U.Cell(0, r) != QString::number(r))
            abort();
    return 0;
}
