#include "grid_io/grid_xml_read_p.h"

#include "grid_io/grid_limits_p.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/codepage.h"

#include <QRegularExpression>

#include <map>

namespace {

// The decoded text of a node and everything below it.
QString DeepText(const IXMLNode &Node)
{
    const pugi::xml_node top = Node.Raw();
    if (top.type() == pugi::node_pcdata || top.type() == pugi::node_cdata)
        return QString::fromUtf8(top.value());
    std::string s;
    for (pugi::xml_node n = top.first_child(); n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            s += n.value();
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != top && !n.next_sibling())
            n = n.parent();
        if (!n || n == top)
            break;
        n = n.next_sibling();
    }
    return QString::fromStdString(s);
}

// Our parser knows UTF-8, UTF-16 and Latin-1 by the declaration; a file that
// declares Windows-1252 is turned into UTF-8 first (same lines, so the line
// of an error stays right).
QByteArray ParserInput(const QByteArray &Bytes)
{
    static const QRegularExpression decl(
        QStringLiteral("^(\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"'])(windows-1252|cp1252)([\"'])"),
        QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(Bytes.left(200));
    const QRegularExpressionMatch m = decl.match(head);
    if (!m.hasMatch())
        return Bytes;
    QString text = AnsiToString(Bytes);
    text.replace(m.capturedStart(2), m.capturedLength(2), QStringLiteral("UTF-8"));
    return text.toUtf8();
}

class TXmlWalk
{
public:
    explicit TXmlWalk(const TXmlReadSettings &Settings)
        : m_set(Settings), m_s(Settings.StartCol), m_t(Settings.StartRow), m_maxCol(m_s), m_maxRow(m_t)
    {
    }

    void Records(const IXMLNode &Root)
    {
        int i = 0;
        for (IXMLNode record : Root.ChildNodes()) {
            if (record.NodeType() != ntElement)
                continue;
            m_col = 0;
            m_level = 1;
            if (m_set.LevelToRow && i == 0 && record.AttributeCount() == 0)
                m_row = -1;
            Node(record, 1);
            if (!m_set.LevelToRow)
                ++m_row;
            ++i;
        }
    }

    std::vector<TXmlWrite> Writes;
    int MaxCol() const { return m_maxCol; }
    int MaxRow() const { return m_maxRow; }

private:
    int Col() const { return m_s + m_col; }
    int Row() const { return m_t + m_row; }
    void Used()
    {
        m_maxCol = std::max(m_maxCol, Col());
        m_maxRow = std::max(m_maxRow, Row());
        if (m_maxCol >= lwgridio::MaxFileCols || m_maxRow >= lwgridio::MaxFileRows)
            throw Exception(
                QStringLiteral("XML file %1 holds more rows or columns than a grid takes").arg(m_set.FileName));
    }
    void Put(int C, int R, const QString &Text)
    {
        if (C < 0 || R < 0)
            return;
        Writes.push_back({C, R, Text});
        if (R == 0)
            m_row0[C] = Text;
    }
    bool HeaderEmpty(int C)
    {
        const auto it = m_row0.find(C);
        return (it != m_row0.end() ? it->second : m_set.HeaderText(C)).isEmpty();
    }
    void Node(const IXMLNode &N, int Depth)
    {
        if (Depth > 1000)
            throw Exception(QStringLiteral("XML file %1 nests its elements more than 1000 deep").arg(m_set.FileName));
        bool startedRow = false;
        if (N.NodeType() == ntElement && N.AttributeCount() > 0) {
            for (const auto &[name, value] : N.AttributeList()) {
                if (m_set.Headers && HeaderEmpty(Col()))
                    Put(Col(), 0, name);
                Put(Col(), Row(), value);
                Used();
                ++m_col;
            }
            if (m_set.LevelToRow) {
                ++m_row;
                m_col = m_level;
                startedRow = true;
            }
        }
        const IXMLNodeList children = N.ChildNodes();
        const int count = N.NodeType() == ntElement ? children.Count() : 0;
        if (count > 1) {
            if (m_set.LevelToRow && !startedRow) {
                ++m_row;
                m_col = 0;
            }
            ++m_level;
            for (IXMLNode child : children)
                Node(child, Depth + 1);
        } else if (count == 0) {
            Put(Col(), Row(), QString());
            ++m_col;
        } else {
            if (m_set.Headers && m_set.LoadFieldDescr && HeaderEmpty(Col()))
                Put(Col(), 0, N.NodeName());
            QString text = DeepText(N);
            if (m_set.QuoteEmptyCells && text == QLatin1String("\"\""))
                text.clear();
            Put(Col(), Row(), text);
            Used();
            ++m_col;
        }
    }

    const TXmlReadSettings &m_set;
    int m_s, m_t;
    int m_maxCol, m_maxRow;
    int m_col = 0, m_row = 0, m_level = 1;
    std::map<int, QString> m_row0;
};

} // namespace

TXmlRead ReadGridXml(const QByteArray &Bytes, const TXmlReadSettings &Settings)
{
    TXMLDocument doc;
    try {
        doc.LoadFromXML(ParserInput(Bytes));
    } catch (const EXMLDocError &) {
        throw Exception(QStringLiteral("XMLDOM Parsing error %1 on line %2 of %3")
                            .arg(doc.ParseErrorCode())
                            .arg(doc.ParseErrorLine())
                            .arg(Settings.FileName));
    }
    TXmlWalk walk(Settings);
    walk.Records(doc.DocumentElement());
    TXmlRead r;
    r.Writes = std::move(walk.Writes);
    r.MaxCol = walk.MaxCol();
    r.MaxRow = walk.MaxRow();
    return r;
}
