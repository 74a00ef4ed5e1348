#include "core/pargen_value.h"

#include "platform/os/xmldoc.h"
#include "platform/rtl/sysutils.h"

#include <QFileInfo>

std::optional<QString> ParGen_Value(const QString &File, const QString &Key, TRead_Errors Errors)
{
    // Nothing under the name is a missing setting; a FIFO or a folder under
    // it is refused by the reader (it would block or read nothing).
    if (File.isEmpty() || !QFileInfo::exists(File))
        return std::nullopt;
    try {
        TXMLDocument Doc;
        Doc.LoadFromFile(File);
        const IXMLNode Root = Doc.DocumentElement();
        const IXMLNode Node = Root ? Root.ChildNodes().FindNode(Key) : IXMLNode();
        if (!Node)
            return std::nullopt;
        return Node.Text();
    } catch (const Exception &) {
        if (Errors == TRead_Errors::Raise)
            throw;
        return std::nullopt;
    }
}

int ParGen_Int(const QString &File, const QString &Key, int Default, TRead_Errors Errors)
{
    const std::optional<QString> Text = ParGen_Value(File, Key, Errors);
    int Value = 0;
    return Text && TryStrToInt(*Text, Value) ? Value : Default;
}

int ParGen_BACnet_Type(const QString &File, TRead_Errors Errors)
{
    return ParGen_Int(File, QStringLiteral("BACnet_Type"), 0, Errors);
}
