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
    const auto attrs = n.AttributeList();
    if (int(attrs.size()) != n.AttributeCount())
        abort();
    for (size_t i = 0; i < attrs.size(); ++i) {
        const QString &name = attrs[i].first;
        if (!n.HasAttribute(name) || n.Attributes(name) != attrs[i].second)
            abort();
        // Reading by position gives the same, for the first few.
        if (i < 4 && (n.AttributeName(int(i)) != name || n.AttributeValue(int(i)) != attrs[i].second))
            abort();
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
