// Grid XML: the document written (checked by xmllint), escaped texts coming
// back as they were, empty cells, attributes, headers from element names,
// and the messages for missing and malformed files.

#include "grid_io/grid_xml.h"
#include "grid_io_test.h"
#include "platform/rtl/strings.h"

using namespace gridio_test;

namespace {

class GridXml : public FilesTest
{
protected:
    std::vector<QStringList> Load(const QByteArray &Xml, const std::function<void(TLoomStringGrid &)> &Set = {},
                                  bool LevelToRow = false, bool FieldDescr = false)
    {
        PutFile(Path("in.xml"), Xml);
        TLoomStringGrid g;
        if (Set)
            Set(g);
        LoadFromXML(&g, Path("in.xml"), LevelToRow, FieldDescr);
        return Table(g);
    }
};


} // namespace

TEST_F(GridXml, RowsOfFieldsWithEscapedTexts)
{
    TLoomStringGrid g;
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    Fill(g, {{"a & b", "x < y"}});
    g.SetRowCount(1);
    SaveToXML(&g, Path("g.xml"), "list", "row");
    EXPECT_EQ(FileBytes(Path("g.xml")), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"
                                                   "<list>\r\n<row>\r\n"
                                                   "<FIELD0>a &amp; b</FIELD0>\r\n"
                                                   "<FIELD1>x &lt; y</FIELD1>\r\n"
                                                   "</row>\r\n</list>\r\n"));
    TLoomStringGrid b;
    LoadFromXML(&b, Path("g.xml"));
    EXPECT_EQ(Table(b), (std::vector<QStringList>{{"a & b", "x < y"}}));
}

// Texts that look like entities, line breaks, quotes, characters the
// encoding lacks: every one comes back as it was, and xmllint takes the file.
TEST_F(GridXml, EveryTextComesBackAndXmllintAcceptsTheFile)
{
    const std::vector<QStringList> rows = {
        {"&lt;", "$amp;", "&amp;gt;"},
        {"l1\r\nl2", "say \"hi\"", U("\xe2\x82\xac \xce\xa9 \xe6\x97\xa5 \xc3\xa9")},
        {"", " blanks ", "tab\there"},
    };
    for (const char *encoding : {"ISO-8859-1", "UTF-8", "windows-1252", "US-ASCII"}) {
        SCOPED_TRACE(encoding);
        TLoomStringGrid g;
        g.XMLEncoding = QString::fromLatin1(encoding);
        Fill(g, rows);
        TStringList names;
        names.Add(QStringLiteral("Name"));
        names.Add(U("Gr\xc3\xb6\xc3\x9f" "e"));
        if (g.XMLEncoding == QLatin1String("US-ASCII")) {
            // A name is no text: no character reference can stand for a letter in it.
            EXPECT_THROW(SaveToXML(&g, Path("all.xml"), "points", "point", &names), ELoomGridError);
            names.Put(1, QStringLiteral("Size"));
        }
        SaveToXML(&g, Path("all.xml"), "points", "point", &names);
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Path("all.xml")});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
        TLoomStringGrid b;
        b.MultilineCells = true;
        LoadFromXML(&b, Path("all.xml"));
        EXPECT_EQ(Table(b), rows);
    }
    const QByteArray ascii = FileBytes(Path("all.xml"));
    EXPECT_TRUE(ascii.contains("<Name>&amp;lt;</Name>"));
    EXPECT_TRUE(ascii.contains("l1&#13;\nl2"));
    EXPECT_TRUE(ascii.contains("&#8364; &#937; &#26085; &#233;"));

    // A hand-written "$amp;" is a text like any other.
    EXPECT_EQ(Load("<l><r><a>$amp; &lt;b&gt;</a></r></l>"), (std::vector<QStringList>{{"$amp; <b>"}}));
    TLoomStringGrid g;
    EXPECT_THROW(SaveToXML(&g, Path("x.xml"), "two words", "row"), ELoomGridError);
    EXPECT_FALSE(QFile::exists(Path("x.xml")));
}

TEST_F(GridXml, EmptyCellsAttributesAndSingleChildren)
{
    TLoomStringGrid g;
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    Fill(g, {{"a", "", "c"}});
    g.SetRowCount(1);
    SaveToXML(&g, Path("e.xml"), "l", "r", nullptr, false);
    EXPECT_TRUE(FileBytes(Path("e.xml")).contains("<FIELD0>a</FIELD0>\r\n<FIELD2>c</FIELD2>"));
    TLoomStringGrid b;
    LoadFromXML(&b, Path("e.xml"));
    EXPECT_EQ(Table(b), (std::vector<QStringList>{{"a", "c"}})) << "the cells after a left-out one move left";
    SaveToXML(&g, Path("q.xml"), "l", "r");
    EXPECT_TRUE(FileBytes(Path("q.xml")).contains("<FIELD1>&quot;&quot;</FIELD1>"));

    const QByteArray doc = "<list>\r\n"
                           "<rec id=\"1\" name=\"pump\"><FIELD0>a</FIELD0><FIELD1>b</FIELD1></rec>\r\n"
                           "<rec id=\"2\"><FIELD0>c</FIELD0></rec>\r\n"
                           "<single><only>text</only></single>\r\n"
                           "</list>";
    EXPECT_EQ(Load(doc), (std::vector<QStringList>{{"1", "pump", "a", "b"}, {"2", "c"}, {"text"}}));
    // A row for each level with attributes or several children.
    EXPECT_EQ(Load(doc, {}, true), (std::vector<QStringList>{{"1", "pump"}, {"2", "a", "b"}, {"text", "c"}}));
}

TEST_F(GridXml, ElementNamesBecomeHeadersAboveTheData)
{
    const QByteArray doc = "<list><r><Name>pump</Name><Qty>7</Qty></r><r><Name>valve</Name><Qty>2</Qty></r></list>";
    EXPECT_EQ(Load(doc, {}, false, true),
              (std::vector<QStringList>{{"Name", "Qty"}, {"pump", "7"}, {"valve", "2"}}));
    EXPECT_EQ(Load(doc, [](TLoomStringGrid &g) { g.SetCells(1, 0, QStringLiteral("own")); }, false, true),
              (std::vector<QStringList>{{"Name", "own"}, {"pump", "7"}, {"valve", "2"}}))
        << "a header cell that holds a text keeps it";
}

TEST_F(GridXml, MissingAndMalformedFilesLeaveTheGridAlone)
{
    TLoomStringGrid g;
    Fill(g, {{"keep"}});
    try {
        LoadFromXML(&g, Path("missing.xml"));
        ADD_FAILURE();
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message, "XML file not found");
    }
    PutFile(Path("bad.xml"), "<list>\n<r><a>x</a></r>\n<r><a>y</b></r>\n</list>\n");
    try {
        LoadFromXML(&g, Path("bad.xml"));
        ADD_FAILURE();
    } catch (const Exception &E) {
        EXPECT_TRUE(E.Message.startsWith(QLatin1String("XMLDOM Parsing error "))) << E.Message.toStdString();
        EXPECT_TRUE(E.Message.endsWith(" on line 3 of " + Path("bad.xml"))) << E.Message.toStdString();
    }
    PutFile(Path("deep.xml"), QByteArray("<a><b/>").repeated(2000) + QByteArray("</a>").repeated(2000));
    EXPECT_THROW(LoadFromXML(&g, Path("deep.xml")), Exception);
    EXPECT_EQ(Table(g), (std::vector<QStringList>{{"keep"}}));
}
