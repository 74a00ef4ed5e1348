#include "platform/os/xmldoc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/test_files.h"
#include "support/file_limit.h"
#include "support/strict_xml.h"

namespace {

void WriteAll(const QString &f, const QByteArray &data)
{
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(data);
}

// The shape every settings file of the program has: the root, one element per
// setting, and the version comment after the root.
void BuildSettings(TXMLDocument &xml)
{
    xml.Clear();
    IXMLNode root = xml.AddChild(QStringLiteral("Par_Gen"));
    root.AddChild(QStringLiteral("Ip")).SetText(QStringLiteral("192.168.0.10"));
    root.AddChild(QStringLiteral("Port")).SetText(QStringLiteral("502"));
    xml.ChildNodes().Add(xml.CreateNode(QStringLiteral("SW_VERSION = 1.000"), ntComment));
}

std::string ErrorOf(TXMLDocument &xml, const QString &file)
{
    try {
        xml.LoadFromFile(file);
    } catch (const EXMLDocError &e) {
        return e.Message.toStdString();
    }
    return "no error";
}

} // namespace

TEST(XMLDocument, SettingsFileWrittenInOneLineWithCommentAfterRoot)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("ParGen.xml"));
    TXMLDocument xml;
    xml.SetActive(true);
    BuildSettings(xml);
    xml.SaveToFile(f);

    EXPECT_EQ(lwtest::Read_File(f), QByteArray("<Par_Gen><Ip>192.168.0.10</Ip><Port>502</Port></Par_Gen>"
                                     "<!--SW_VERSION = 1.000-->"));

    TXMLDocument back;
    back.LoadFromFile(f);
    IXMLNode root = back.DocumentElement();
    ASSERT_FALSE(root.IsNull());
    EXPECT_EQ(root.NodeName(), QStringLiteral("Par_Gen"));
    ASSERT_EQ(root.ChildNodes().Count(), 2);
    EXPECT_EQ(root.ChildNodes()[1].Text(), QStringLiteral("502"));
    EXPECT_EQ(root.ChildNodes().FindNode(QStringLiteral("Ip")).Text(), QStringLiteral("192.168.0.10"));
    EXPECT_TRUE(root.ChildNodes().FindNode(QStringLiteral("Gateway")).IsNull());

    ASSERT_EQ(back.ChildNodes().Count(), 2);
    IXMLNode comment = back.ChildNodes()[1];
    EXPECT_EQ(comment.NodeType(), ntComment);
    EXPECT_EQ(comment.NodeValue(), QStringLiteral("SW_VERSION = 1.000"));

    // Saving what was read gives the same bytes.
    QString again;
    back.SaveToXML(again);
    EXPECT_EQ(again.toUtf8(), lwtest::Read_File(f));
}

TEST(XMLDocument, AttributesKeepInsertionOrder)
{
    TXMLDocument xml;
    IXMLNode root = xml.AddChild(QStringLiteral("BACnet_to_Modbus"));
    IXMLNode row = root.AddChild(QStringLiteral("Modbus_Read")).AddChild(QStringLiteral("row"));
    const QStringList names = {"Slave_ID", "Type", "Address", "NPoint", "PollTime", "MaxError",
                               "Position", "Bit", "Float_Conv", "Endian", "Operation", "Signed",
                               "Swap_W", "Mnemonic"};
    for (const QString &n : names)
        row.SetAttribute(n, n.toLower());
    // Setting an existing attribute again keeps its place.
    row.SetAttribute(QStringLiteral("Type"), QStringLiteral("Holding Register"));
    xml.ChildNodes().Add(xml.CreateNode(QStringLiteral("SW_VERSION = 1.801"), ntComment));

    const QString text = xml.SaveToXML();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<BACnet_to_Modbus><Modbus_Read><row Slave_ID=\"slave_id\" "
                                               "Type=\"Holding Register\" Address=\"address\"")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("</BACnet_to_Modbus><!--SW_VERSION = 1.801-->")));

    TXMLDocument back;
    back.LoadFromXML(text);
    IXMLNode r = back.DocumentElement().ChildNodes()[0].ChildNodes()[0];
    ASSERT_EQ(r.AttributeCount(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(r.AttributeName(i), names[i]);
    EXPECT_EQ(r.AttributeValue(1), QStringLiteral("Holding Register"));
    EXPECT_THROW(r.AttributeName(int(names.size())), EListError);
}

TEST(XMLDocument, MissingAndEmptyAttributesAreToldApart)
{
    TXMLDocument xml;
    xml.LoadFromXML(QStringLiteral("<Receive_J1939><row DP=\"0\" Mnemonic=\"\"/></Receive_J1939>"));
    IXMLNode row = xml.DocumentElement().ChildNodes()[0];

    EXPECT_TRUE(row.HasAttribute(QStringLiteral("Mnemonic")));
    ASSERT_TRUE(row.Attribute(QStringLiteral("Mnemonic")).has_value());
    EXPECT_EQ(*row.Attribute(QStringLiteral("Mnemonic")), QString());
    EXPECT_EQ(row.Attributes(QStringLiteral("Mnemonic")), QString());

    EXPECT_FALSE(row.HasAttribute(QStringLiteral("TP")));
    EXPECT_FALSE(row.Attribute(QStringLiteral("TP")).has_value());
    EXPECT_EQ(row.AttributeDef(QStringLiteral("TP"), QStringLiteral("N")), QStringLiteral("N"));
    EXPECT_EQ(row.AttributeDef(QStringLiteral("DP"), QStringLiteral("N")), QStringLiteral("0"));
    // The required read raises the conversion error, naming what is missing.
    try {
        row.Attributes(QStringLiteral("TP"));
        FAIL() << "a missing attribute was read as required";
    } catch (const EConvertError &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("\"TP\""))) << e.what();
    }
    // Names are case-sensitive, as in XML.
    EXPECT_FALSE(row.HasAttribute(QStringLiteral("dp")));
}

TEST(XMLDocument, MalformedFileRaisesWithFileAndLine)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        QByteArray data;
        int line;
    };
    const Case cases[] = {
        {"mismatch", "<Par_Gen>\n<Ip>1</Ip>\n<Port>2</Pourt>\n</Par_Gen>", 3},
        {"truncated", "<Par_Gen>\n<Ip>1</Ip>\n<Port>2", 3},
        {"badattr", "<a>\n\n\n\n<row x=1/></a>", 5},
        {"empty", "", 1},
        {"twoRoots", "<a/>\n<b/>", 2},
        {"repeatedAttribute", "<a>\n<row x=\"1\" y=\"2\" x=\"3\"/></a>", 2},
        {"badCharRef", "<a>\n\n<b v=\"&#xD800;\"/></a>", 3},
        // A NUL would end the text there without a word.
        {"nulRef", "<a>\n<b v=\"ab&#0;cd\"/></a>", 2},
        {"nulHexRef", "<a>\n<b>ab&#x000;cd</b></a>", 2},
        {"rawNul", QByteArray("<a>\n\n<b>ab\0cd</b></a>", 21), 3},
        // In a Latin-1 file too, after letters that take two bytes once parsed.
        {"rawNulLatin1", QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a v=\"\xE9\xE9\xE9\">\n\n<b>ab\0cd</b></a>", 73), 4},
        {"notUtf8", "<a>\n<row x=\"caf\xE9\"/></a>", 2},
        // The line of a UTF-16 file is counted in characters, not in bytes.
        {"utf16", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(u"<a>\n<b></c>\n</a>"), 32), 2},
        // Line breaks the parser turns into blanks or ends names with, and
        // references it shortens, still count where they stood.
        {"breaksInValues", "<a v=\"1\n2\r\n3\"\n>&amp;\xC3\xA9&lt;x\n<b\nw=\"&#10;\">\xC3\xA9&amp;\xC3\xA9</c></a>", 6},
    };
    for (const Case &c : cases) {
        const QString f = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".xml"));
        WriteAll(f, c.data);
        TXMLDocument xml;
        const std::string msg = ErrorOf(xml, f);
        EXPECT_NE(msg.find(f.toStdString()), std::string::npos) << c.name << ": " << msg;
        EXPECT_NE(msg.find("line " + std::to_string(c.line) + ","), std::string::npos) << c.name << ": " << msg;
        EXPECT_TRUE(xml.DocumentElement().IsNull()) << c.name;
        // The same line and column as the same bytes given as text.
        std::string fromText = "no error";
        try {
            TXMLDocument text;
            text.LoadFromXML(c.data);
        } catch (const EXMLDocError &e) {
            fromText = e.Message.toStdString();
        }
        const auto At = [](const std::string &m) { return m.substr(std::min(m.size(), m.rfind(" at line "))); };
        EXPECT_EQ(At(msg), At(fromText)) << c.name;
    }

    TXMLDocument xml;
    const std::string missing = ErrorOf(xml, dir.filePath(QStringLiteral("nothere.xml")));
    EXPECT_NE(missing.find("nothere.xml"), std::string::npos) << missing;
}

TEST(XMLDocument, RepeatedAttributeIsFoundWhereverItStands)
{
    const auto Names = [](int From, int To) {
        std::vector<std::string> v;
        for (int i = From; i < To; ++i)
            v.push_back("n" + std::to_string(i));
        return v;
    };
    const auto With = [](std::vector<std::string> v, std::initializer_list<std::string> more) {
        v.insert(v.end(), more);
        return v;
    };
    struct Case {
        const char *name;
        std::vector<std::string> attributes;
        bool repeated;
    };
    const Case cases[] = {
        {"same", {"x", "y", "x"}, true},
        {"oneLetter", {"a", "a"}, true},
        {"prefixes", {"a", "ab", "abc", "ab_"}, false},
        {"sharedStart", {"BACnet_EngUnits", "BACnet_DataType", "BCDtoINT", "Po", "Position"}, false},
        {"sharedStartRepeated", {"BACnet_EngUnits", "BACnet_DataType", "Position", "BACnet_DataType"}, true},
        // "ab" and "bC" start differently but meet in the same place of the set.
        {"sameKey", {"ab", "bC"}, false},
        {"sameKeyRepeated", {"ab", "bC", "ab"}, true},
        {"nonAscii", {"\xC3\xA9", "\xC3\xA8", "\xC3\xA9"}, true},
        {"sixteen", Names(0, 16), false},
        {"seventeenthRepeatsFirst", With(Names(0, 16), {"n0"}), true},
        {"manyDistinct", Names(0, 60), false},
        {"lateRepeat", With(Names(0, 40), {"n20"}), true},
        {"lateRepeatOfLate", With(Names(0, 40), {"n39"}), true},
    };
    for (const Case &c : cases) {
        QByteArray xml = "<e";
        for (const std::string &a : c.attributes)
            xml += ' ' + QByteArray::fromStdString(a) + "=\"1\"";
        xml += "/>";
        TXMLDocument doc;
        std::string error;
        try {
            doc.LoadFromXML(xml);
        } catch (const EXMLDocError &e) {
            error = e.Message.toStdString();
        }
        EXPECT_EQ(error.find("repeated in element") != std::string::npos, c.repeated) << c.name << ": " << error;
        if (!c.repeated)
            EXPECT_EQ(doc.DocumentElement().AttributeCount(), int(c.attributes.size())) << c.name;
    }
}

// The attribute list hands back texts that behave as strings of their own:
// the same names and values as one attribute read at a time, a byte-order
// mark kept as data, empty values empty, and a change to one text touching
// no other, also when the list and the document are gone.
TEST(XMLDocument, AttributeListTextsAreStringsOfTheirOwn)
{
    QByteArray xml = "<row";
    for (int i = 0; i < 40; ++i)
        xml += " a" + QByteArray::number(i) + "=\"v" + QByteArray::number(i) + '"';
    xml += " empty=\"\" bom=\"\xEF\xBB\xBFx\" mid=\"x\xEF\xBB\xBF\" wide=\"Caf\xC3\xA9 \xE2\x89\xA4 5 \xC2\xB0" "C \xF0\x9F\x98\x80\""
           " ent=\"&lt;&#233;&gt;\"/>";
    std::vector<std::pair<QString, QString>> list;
    {
        TXMLDocument doc;
        doc.LoadFromXML(xml);
        const IXMLNode root = doc.DocumentElement();
        list = root.AttributeList();
        ASSERT_EQ(int(list.size()), root.AttributeCount());
        for (int i = 0; i < root.AttributeCount(); ++i) {
            EXPECT_EQ(list[size_t(i)].first, root.AttributeName(i));
            EXPECT_EQ(list[size_t(i)].second, root.AttributeValue(i)) << i;
        }
    }
    const auto Value = [&list](const char *Name) {
        for (const auto &[n, v] : list)
            if (n == QLatin1String(Name))
                return v;
        return QStringLiteral("(missing)");
    };
    EXPECT_TRUE(Value("empty").isEmpty());
    EXPECT_EQ(Value("bom"), QString(QChar(0xFEFF)) + u'x');
    EXPECT_EQ(Value("mid"), QStringLiteral("x") + QChar(0xFEFF));
    EXPECT_EQ(Value("wide"), QString::fromUtf8("Caf\xC3\xA9 \xE2\x89\xA4 5 \xC2\xB0" "C \xF0\x9F\x98\x80"));
    EXPECT_EQ(Value("ent"), QString::fromUtf8("<\xC3\xA9>"));
    // Each text ends where it ends, for code that reads it as a C string.
    EXPECT_EQ(list[0].second.utf16()[list[0].second.size()], 0);
    // Changes stay in the text changed, whatever they do to its room.
    QString copy = list[1].second;
    list[0].second += QStringLiteral("-longer-than-its-slice");
    list[1].second.prepend(u'>');
    list[2].first.clear();
    list[3].second.replace(0, 1, QStringLiteral("w"));
    EXPECT_EQ(list[0].second, QStringLiteral("v0-longer-than-its-slice"));
    EXPECT_EQ(list[1].second, QStringLiteral(">v1"));
    EXPECT_EQ(copy, QStringLiteral("v1"));
    EXPECT_EQ(list[2].second, QStringLiteral("v2"));
    EXPECT_EQ(list[3].second, QStringLiteral("w3"));
    EXPECT_EQ(list[4].first, QStringLiteral("a4"));
    // The last holders of the block may grow in place.
    QString last = list.back().second;
    list.clear();
    last += QStringLiteral(" and more");
    EXPECT_EQ(last, QString::fromUtf8("<\xC3\xA9> and more"));
}

TEST(XMLDocument, RootIsFirstElementAfterDeclarationOrComment)
{
    struct Case {
        const char *name;
        QByteArray data;
        QString root;
    };
    const Case cases[] = {
        {"declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<M-Bus_Network><Nodo/></M-Bus_Network>",
         QStringLiteral("M-Bus_Network")},
        {"comment", "<!-- exported -->\n<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>", QStringLiteral("SNMP_Trap")},
        {"bom+decl+pi", "\xEF\xBB\xBF<?xml version=\"1.0\"?><?style x?><!--c--><Par_Gen/><!--SW_VERSION = 1.000-->",
         QStringLiteral("Par_Gen")},
        {"latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE9t\xE9\">\xB0</r>",
         QStringLiteral("r")},
    };
    for (const Case &c : cases) {
        TXMLDocument xml;
        xml.LoadFromXML(c.data);
        ASSERT_FALSE(xml.DocumentElement().IsNull()) << c.name;
        EXPECT_EQ(xml.DocumentElement().NodeName(), c.root) << c.name;
        // Written back without the declaration.
        EXPECT_FALSE(xml.SaveToXML().contains(QStringLiteral("<?xml"))) << c.name;
    }
    TXMLDocument latin;
    latin.LoadFromXML(cases[3].data);
    EXPECT_EQ(latin.DocumentElement().Attributes(QStringLiteral("a")), QStringLiteral(u"\u00E9t\u00E9"));
    EXPECT_EQ(latin.DocumentElement().Text(), QStringLiteral(u"\u00B0"));

    TXMLDocument decl;
    decl.LoadFromXML(cases[0].data);
    ASSERT_EQ(decl.ChildNodes().Count(), 2);
    EXPECT_EQ(decl.ChildNodes()[0].NodeType(), ntProcessingInstr);
    EXPECT_EQ(decl.SaveToXML(), QStringLiteral("<M-Bus_Network><Nodo/></M-Bus_Network>"));
}

TEST(XMLDocument, FailedSaveLeavesOldFileWhole)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("SNMP_Manager.xml"));
    TXMLDocument xml;
    BuildSettings(xml);
    xml.SaveToFile(f);
    const QByteArray old = lwtest::Read_File(f);

    // A document far larger than the file size the process may write.
    IXMLNode root = xml.DocumentElement();
    for (int i = 0; i < 2000; ++i)
        root.AddChild(QStringLiteral("row")).SetAttribute(QStringLiteral("Mnemonic"), QString(40, QChar('x')));

    bool raised = false;
    lwtest::With_File_Size_Limit(4096, [&] {
        try {
            xml.SaveToFile(f);
        } catch (const EFCreateError &) {
            raised = true;
        }
    });

    EXPECT_TRUE(raised);
    EXPECT_EQ(lwtest::Read_File(f), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(XMLDocument, SpecialAndNonAsciiTextRoundTrips)
{
    const QString values[] = {
        QStringLiteral("a & b"),
        QStringLiteral("x < y > z"),
        QStringLiteral("\"double\" and 'single'"),
        QStringLiteral("&amp; is not decoded twice"),
        QStringLiteral("  untrimmed cell  "),
        QStringLiteral("   "),
        QStringLiteral("line1\nline2\ttab"),
        QStringLiteral("cr\rlf\r\n"),
        QStringLiteral(u"\uFEFFstarts with a byte-order mark"),
        QStringLiteral(u"Temp\u00E9rature \u00B0C \u20AC \u6F22\u5B57 \U0001F600"),
        QStringLiteral("]]> and <!-- -->"),
    };
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("t.xml"));
    TXMLDocument xml;
    IXMLNode root = xml.AddChild(QStringLiteral("T"));
    for (const QString &v : values) {
        IXMLNode e = root.AddChild(QStringLiteral("e"));
        e.SetAttribute(QStringLiteral("v"), v);
        e.SetText(v);
    }
    xml.SaveToFile(f);
    const QByteArray bytes = lwtest::Read_File(f);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("\xE2\x82\xAC")); // the euro sign is stored as UTF-8

    TXMLDocument back;
    back.LoadFromFile(f);
    IXMLNodeList list = back.DocumentElement().ChildNodes();
    ASSERT_EQ(list.Count(), int(std::size(values)));
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i].Attributes(QStringLiteral("v")), values[i]) << values[i].toStdString();
        EXPECT_EQ(list[i].Text(), values[i]) << values[i].toStdString();
    }
}

// Whatever a value holds, the file written is XML 1.0 that a strict parser
// reads: characters XML cannot hold at all become U+FFFD, DEL and the C1
// controls become references, and everything else comes back as it was.
TEST(XMLDocument, EveryFileWrittenIsWellFormed)
{
    struct Case
    {
        QString Value, Back;
    };
    const Case cases[] = {
        {QStringLiteral(u"a\u0001b\u0008c\u000Bd\u000Ce\u001Ff"), QStringLiteral(u"a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDf")},
        {QStringLiteral(u"del\u007F and c1 \u0085\u009F"), QStringLiteral(u"del\u007F and c1 \u0085\u009F")},
        {QStringLiteral(u"non\uFFFEchar\uFFFF"), QStringLiteral(u"non\uFFFDchar\uFFFD")},
        {QStringLiteral(u"tab\tlf\ncr\r kept"), QStringLiteral(u"tab\tlf\ncr\r kept")},
    };
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("t.xml"));
    TXMLDocument xml;
    IXMLNode root = xml.AddChild(QStringLiteral("T"));
    for (const Case &c : cases) {
        IXMLNode e = root.AddChild(QStringLiteral("e"));
        e.SetAttribute(QStringLiteral("v"), c.Value);
        e.SetText(c.Value);
    }
    xml.ChildNodes().Add(xml.CreateNode(QStringLiteral(u"comment \u0002 here"), ntComment));
    xml.SaveToFile(f);
    EXPECT_TRUE(lwtest::Strict_Xml_File(f));
    EXPECT_TRUE(lwtest::Read_File(f).contains("&#x7F;"));

    TXMLDocument back;
    back.LoadFromFile(f);
    IXMLNodeList list = back.DocumentElement().ChildNodes();
    ASSERT_EQ(list.Count(), int(std::size(cases)));
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i].Attributes(QStringLiteral("v")), cases[i].Back) << i;
        EXPECT_EQ(list[i].Text(), cases[i].Back) << i;
    }
}

// The golden files the tests compare with are well-formed too.
TEST(XMLDocument, GoldenFilesAreWellFormed)
{
    int n = 0;
    for (const char *sub : {"golden", "update"}) {
        const QDir d(QStringLiteral(LW_TEST_DATA_DIR "/") + QLatin1String(sub));
        for (const QFileInfo &fi : d.entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
            EXPECT_TRUE(lwtest::Strict_Xml_File(fi.filePath()));
            ++n;
        }
    }
    EXPECT_GT(n, 5);
}

TEST(XMLDocument, DeepAndBrokenInputNeverCrashes)
{
    const QByteArray inputs[] = {
        QByteArray("<a b=\"\xC3\x28\xFF\">\xE2\x82</a>"),
        QByteArray("<a>x\0y</a>", 10),
        QByteArray("<a\0 b='1'/>", 11),
        QByteArray("\0\0\0\0", 4),
        QByteArray("\xFE\xFF\x00<\x00" "a", 6),
        QByteArray("<a><b><c><d></d></c>"),
        QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"),
        QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000),
    };
    for (const QByteArray &in : inputs) {
        TXMLDocument xml;
        try {
            xml.LoadFromXML(in);
            if (IXMLNode root = xml.DocumentElement()) {
                (void)root.Text();
                for (int i = 0; i < root.AttributeCount(); ++i)
                    (void)root.AttributeValue(i);
            }
            (void)xml.SaveToXML();
        } catch (const EXMLDocError &) {
        }
    }
}

TEST(XMLDocument, ChildListEditing)
{
    TXMLDocument xml;
    xml.LoadFromXML(QStringLiteral("<r><a/>text<b/><!--c--><b id=\"2\"/></r>"));
    IXMLNode root = xml.DocumentElement();
    IXMLNodeList kids = root.ChildNodes();
    ASSERT_EQ(kids.Count(), 5);
    EXPECT_EQ(kids[1].NodeType(), ntText);
    EXPECT_EQ(kids[1].NodeName(), QStringLiteral("#text"));
    EXPECT_EQ(kids[3].NodeName(), QStringLiteral("#comment"));
    EXPECT_EQ(kids.FindNode(QStringLiteral("b")), kids[2]);
    EXPECT_EQ(kids.IndexOf(QStringLiteral("b")), 2);
    EXPECT_THROW(kids[5], EListError);
    EXPECT_THROW(kids[-1], EListError);
    EXPECT_FALSE(kids[0].HasChildNodes());
    EXPECT_EQ(root.Text(), QStringLiteral("text"));

    // A node taken out of the list stays usable through its handle.
    IXMLNode a = kids[0];
    kids.Delete(0);
    EXPECT_EQ(a.NodeName(), QStringLiteral("a"));
    a.SetAttribute(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_TRUE(a.ParentNode().IsNull());
    EXPECT_EQ(kids.Remove(kids.FindNode(QStringLiteral("#comment"))), 2);
    EXPECT_EQ(kids.Remove(a), -1);
    EXPECT_EQ(xml.SaveToXML(), QStringLiteral("<r>text<b/><b id=\"2\"/></r>"));

    // A removed node can be put back; Insert places it.
    kids.Insert(0, a);
    EXPECT_EQ(xml.SaveToXML(), QStringLiteral("<r><a k=\"v\"/>text<b/><b id=\"2\"/></r>"));

    kids.Clear();
    EXPECT_FALSE(root.HasChildNodes());
    EXPECT_EQ(xml.SaveToXML(), QStringLiteral("<r/>"));

    // One root element per document.
    EXPECT_THROW(xml.AddChild(QStringLiteral("second")), EXMLDocError);
    xml.Clear();
    EXPECT_TRUE(xml.DocumentElement().IsNull());
    EXPECT_EQ(xml.ChildNodes().Count(), 0);
    xml.AddChild(QStringLiteral("second"));
    EXPECT_EQ(xml.SaveToXML(), QStringLiteral("<second/>"));

    // What the writer cannot put out readably is refused or made readable.
    EXPECT_THROW(xml.DocumentElement().AddChild(QStringLiteral("two words")), EXMLDocError);
    EXPECT_THROW(xml.DocumentElement().SetAttribute(QStringLiteral("1st"), QString()), EXMLDocError);
    xml.ChildNodes().Add(xml.CreateNode(QStringLiteral("a--b-"), ntComment));
    TXMLDocument reread;
    reread.LoadFromXML(xml.SaveToXML());
    EXPECT_EQ(reread.ChildNodes().Count(), 2);

    // Operations on a null handle raise instead of crashing.
    IXMLNode none = root.ChildNodes().FindNode(QStringLiteral("zz"));
    EXPECT_THROW(none.Text(), EXMLDocError);
    EXPECT_THROW(none.ChildNodes().Count(), EXMLDocError);
}

TEST(XMLDocument, SetTextReplacesTextAndKeepsChildren)
{
    TXMLDocument xml;
    IXMLNode root = xml.AddChild(QStringLiteral("Par_Gen"));
    IXMLNode ip = root.AddChild(QStringLiteral("Ip"));
    ip.SetText(QStringLiteral("1.2.3.4"));
    ip.SetText(QStringLiteral("5.6.7.8"));
    EXPECT_TRUE(ip.IsTextElement());
    EXPECT_EQ(ip.Text(), QStringLiteral("5.6.7.8"));
    root.AddChild(QStringLiteral("Empty")).SetText(QString());
    root.AddChild(QStringLiteral("First"), 0);
    EXPECT_EQ(xml.SaveToXML(), QStringLiteral("<Par_Gen><First/><Ip>5.6.7.8</Ip><Empty/></Par_Gen>"));
    EXPECT_EQ(root.ChildNodes().FindNode(QStringLiteral("Empty")).Text(), QString());
    EXPECT_FALSE(root.IsTextElement());
}
