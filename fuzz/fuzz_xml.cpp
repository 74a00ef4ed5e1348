// fuzz-lib: lw_os
// Loads arbitrary bytes as an XML document, walks every node the way the
// readers do, and checks that what the document saves loads back to the same
// text.
#include "platform/os/xmldoc.h"

#include <cstdint>
#include <cstdlib>

static void Walk(const IXMLNode &n, int depth)
{
    (void)n.NodeName();
    (void)n.NodeType();
    (void)n.Text();
    if (n.NodeType() != ntElement)
        return;
    for (int i = 0; i < n.AttributeCount(); ++i) {
        const QString name = n.AttributeName(i);
        if (!n.HasAttribute(name) || n.Attributes(name) != n.Attribute(name).value_or(QString()))
            abort();
        (void)n.AttributeValue(i);
    }
    if (depth > 200)
        return;
    IXMLNodeList kids = n.ChildNodes();
    for (IXMLNode c : kids)
        Walk(c, depth + 1);
    (void)kids.FindNode(QStringLiteral("row"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TXMLDocument xml;
    try {
        xml.LoadFromXML(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const EXMLDocError &) {
        return 0;
    }
    IXMLNode root = xml.DocumentElement();
    if (root.IsNull())
        abort(); // a document that loads has a root element
    Walk(root, 0);

    const QByteArray saved = xml.SaveToBytes();
    TXMLDocument again;
    again.LoadFromXML(saved); // an exception here aborts the run
    if (again.DocumentElement().NodeName() != root.NodeName())
        abort();
    if (again.SaveToBytes() != saved)
        abort();
    return 0;
}
