// fuzz-lib: lw_os
// Loads arbitrary bytes as an XML document, walks every node the way the
// readers do, and checks that what the document saves loads back to the same
// text. The same bytes read from a file (parsed where they were read, not as
// a copy) give the same document or the same error line.
#include "platform/os/xmldoc.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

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

// The file the bytes are written to, removed when the run ends.
static const struct TempFile
{
    QString path = QDir::tempPath() + QStringLiteral("/fuzz_xml_%1.xml").arg(getpid());
    ~TempFile() { QFile::remove(path); }
} Temp;

// Loads the bytes from a file; the saved document, or empty on an error.
static QByteArray FromFile(const QByteArray &bytes, TXMLDocument &xml)
{
    const QString &path = Temp.path;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        abort();
    f.close();
    try {
        xml.LoadFromFile(path);
    } catch (const EXMLDocError &) {
        return QByteArray();
    }
    return xml.SaveToBytes();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TXMLDocument xml;
    TXMLDocument file;
    const QByteArray fromFile = FromFile(bytes, file);
    try {
        xml.LoadFromXML(bytes);
    } catch (const EXMLDocError &) {
        if (!fromFile.isEmpty() || file.ParseErrorCode() != xml.ParseErrorCode()
            || file.ParseErrorLine() != xml.ParseErrorLine())
            abort();
        return 0;
    }
    if (file.ParseErrorCode() != 0)
        abort();
    IXMLNode root = xml.DocumentElement();
    if (root.IsNull())
        abort(); // a document that loads has a root element
    Walk(root, 0);

    const QByteArray saved = xml.SaveToBytes();
    if (fromFile != saved)
        abort();
    TXMLDocument again;
    again.LoadFromXML(saved); // an exception here aborts the run
    if (again.DocumentElement().NodeName() != root.NodeName())
        abort();
    if (again.SaveToBytes() != saved)
        abort();
    return 0;
}
