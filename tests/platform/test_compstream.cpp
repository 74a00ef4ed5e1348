// The component stream: the value forms a record writer chooses, every form
// the reader takes, and the offsets its errors name.

#include "platform/rtl/compstream.h"
#include "platform/rtl/streams.h"

#include <gtest/gtest.h>

namespace {

QByteArray Record(const std::function<void(TRecordWriter &)> &Fill, TStringForm Form = sfShortest)
{
    TRecordWriter w(QStringLiteral("TX"), Form);
    Fill(w);
    return w.Finish();
}

// The bytes of one property's value in a record of class TX.
QByteArray Value(const std::function<void(TRecordWriter &)> &Fill, TStringForm Form = sfShortest)
{
    const QByteArray r = Record(Fill, Form);
    // "TPF0", 2 "TX", 0, 1 "P", value, 0, 0
    return r.mid(10, r.size() - 12);
}

TStreamRecord Parse(const QByteArray &Bytes)
{
    TMemoryStream s;
    s.SetBytes(Bytes);
    return TRecordReader(&s).Read();
}

QByteArray Body(const QByteArray &Value) { return QByteArray("TPF0\x02TX\x00\x01P", 10) + Value + QByteArray(2, '\0'); }

} // namespace

TEST(ComponentStream, TheWriterPicksTheShortestForm)
{
    const QString p = QStringLiteral("P");
    const struct
    {
        const char *Name;
        std::function<void(TRecordWriter &)> Fill;
        QByteArray Bytes;
        TStringForm Form = sfShortest;
    } cases[] = {
        {"int8", [&](TRecordWriter &w) { w.Integer(p, -128); }, QByteArray("\x02\x80")},
        {"int16", [&](TRecordWriter &w) { w.Integer(p, 128); }, QByteArray("\x03\x80\x00", 3)},
        {"int32", [&](TRecordWriter &w) { w.Integer(p, 40000); }, QByteArray("\x04\x40\x9c\x00\x00", 5)},
        {"ASCII", [&](TRecordWriter &w) { w.String(p, QStringLiteral("abc")); }, QByteArray("\x06\x03" "abc")},
        {"long ASCII", [&](TRecordWriter &w) { w.String(p, QString(300, u'a')); },
         QByteArray("\x0c\x2c\x01\x00\x00", 5) + QByteArray(300, 'a')},
        {"UTF-8 shorter", [&](TRecordWriter &w) { w.String(p, QString::fromUtf8("ab\xc3\xa9")); },
         QByteArray("\x14\x04\x00\x00\x00" "ab\xc3\xa9", 9)},
        {"UTF-16 not longer", [&](TRecordWriter &w) { w.String(p, QString::fromUtf8("\xc3\xa9")); },
         QByteArray("\x12\x01\x00\x00\x00\xe9\x00", 7)},
        {"empty", [&](TRecordWriter &w) { w.String(p, QString()); }, QByteArray("\x12\x00\x00\x00\x00", 5)},
        {"identifier", [&](TRecordWriter &w) { w.Ident(p, QStringLiteral("clRed")); }, QByteArray("\x07\x05" "clRed")},
        {"Booleans", [&](TRecordWriter &w) { w.Boolean(p, true); }, QByteArray("\x09")},
        {"set", [&](TRecordWriter &w) { w.Set(p, {"fsBold", "fsItalic"}); },
         QByteArray("\x0b\x06" "fsBold\x08" "fsItalic\x00", 18)},
        {"list", [&](TRecordWriter &w) { w.List(p, {"a", ""}); }, QByteArray("\x01\x06\x01" "a\x12\x00\x00\x00\x00\x00", 10)},
        {"binary", [&](TRecordWriter &w) { w.Binary(p, "xy"); }, QByteArray("\x0a\x02\x00\x00\x00" "xy", 7)},
        {"double", [&](TRecordWriter &w) { w.Float(p, 1.5); }, QByteArray("\x15\x00\x00\x00\x00\x00\x00\xf8\x3f", 9)},
        // Items: a list of properties ended by an empty name; the
        // collection ended by vaNull.
        {"collection",
         [&](TRecordWriter &w) {
             w.BeginCollection(p);
             w.BeginItem();
             w.Integer(QStringLiteral("A"), 1);
             w.EndItem();
             w.BeginItem();
             w.EndItem();
             w.EndCollection();
         },
         QByteArray("\x0e\x01\x01" "A\x02\x01\x00\x01\x00\x00", 10)},
        {"short or UTF-8: empty", [&](TRecordWriter &w) { w.String(p, QString()); }, QByteArray("\x06\x00", 2),
         sfShortOrUTF8},
        {"short or UTF-8: long ASCII", [&](TRecordWriter &w) { w.String(p, QString(300, u'a')); },
         QByteArray("\x14\x2c\x01\x00\x00", 5) + QByteArray(300, 'a'), sfShortOrUTF8},
        {"short or UTF-8: UTF-16 not longer", [&](TRecordWriter &w) { w.List(p, {QString::fromUtf8("\xc3\xa9")}); },
         QByteArray("\x01\x14\x02\x00\x00\x00\xc3\xa9\x00", 9), sfShortOrUTF8},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Value(c.Fill, c.Form).toHex(), c.Bytes.toHex()) << c.Name;
    EXPECT_EQ(Record([](TRecordWriter &) {}), QByteArray("TPF0\x02TX\x00\x00\x00", 10));
}

TEST(ComponentStream, TheReaderTakesEveryForm)
{
    EXPECT_EQ(Parse(Body(QByteArray("\x04\xff\xff\xff\xff", 5))).Properties[0].AsInteger(-5, 5), -1);
    EXPECT_EQ(Parse(Body(QByteArray("\x13\x01\x00\x00\x00\x00\x00\x00\x00", 9))).Properties[0].AsInteger(0, 5), 1);
    // 2.5 as an 80-bit extended value, a single and a double; an integer too.
    EXPECT_EQ(Parse(Body(QByteArray("\x05\x00\x00\x00\x00\x00\x00\x00\xa0\x00\x40", 11))).Properties[0].AsFloat(), 2.5);
    EXPECT_EQ(Parse(Body(QByteArray("\x0f\x00\x00\x20\x40", 5))).Properties[0].AsFloat(), 2.5);
    EXPECT_EQ(Parse(Body(QByteArray("\x02\x07", 2))).Properties[0].AsFloat(), 7.0);
    EXPECT_EQ(Parse(Body(QByteArray("\x0c\x02\x00\x00\x00" "hi", 7))).Properties[0].AsString(), "hi");
    EXPECT_EQ(Parse(Body(QByteArray("\x12\x01\x00\x00\x00\xac\x20", 7))).Properties[0].AsString(), QString(u'\u20ac'));
    EXPECT_EQ(Parse(Body(QByteArray("\x14\x03\x00\x00\x00\xe2\x82\xac", 8))).Properties[0].AsString(), QString(u'\u20ac'));
    EXPECT_EQ(Parse(Body(QByteArray("\x0b\x08" "fsItalic\x00", 11))).Properties[0].AsSet({"fsBold", "fsItalic"}), 2u);
    EXPECT_EQ(Parse(Body(QByteArray("\x01\x06\x01" "a\x0c\x01\x00\x00\x00" "b\x00", 11))).Properties[0].AsList(),
              (QStringList{"a", "b"}));
    EXPECT_EQ(Parse(Body("\x0d")).Properties[0].Value.Type, vaNil);
    EXPECT_TRUE(Parse(Body("\x09")).Properties[0].AsBoolean());
    // A collection read whole, with one nested in its first item.
    const TStreamRecord r =
        Parse(Body(QByteArray("\x0e\x01\x01" "A\x02\x07\x01" "C\x0e\x01\x00\x00\x00\x01\x00\x00", 17)));
    const auto &items = r.Properties[0].Value.Collection;
    ASSERT_EQ(items.size(), 2u);
    ASSERT_EQ(items[0].size(), 2u);
    EXPECT_EQ(items[0][0].Name, "A");
    EXPECT_EQ(items[0][0].AsInteger(0, 9), 7);
    EXPECT_EQ(items[0][1].Value.Collection.size(), 1u);
    EXPECT_TRUE(items[1].empty());
}

TEST(ComponentStream, BrokenRecordsNameTheOffset)
{
    const struct
    {
        QByteArray Bytes;
        const char *Message;
    } bad[] = {
        {QByteArray("TPF1\x02TX\x00\x00\x00", 9), "offset 0: no \"TPF0\" signature"},
        {Body("\x63"), "offset 10: the unknown value type 99"},
        {Body(QByteArray("\x0c\xff\xff\x00\x00", 5)), "offset 15: a length of 65535 bytes beyond the end"},
        {Body(QByteArray("\x01\x01\x00\x00", 4)), "offset 11: a list inside a list"},
        {Body("\x02"), "offset 13: unexpected end of the stream"},
        {QByteArray("TPF0\x02TX\x00\x00\x01", 10), "offset 9: child components"},
        {Body(QByteArray("\x0e\x02\x00", 3)), "offset 11: a collection item of value type 2"},
        {Body(QByteArray("\x01\x0e\x00", 3)), "offset 11: a collection inside a list"},
        {Body(QByteArray("\x0e\x01") + QByteArray("\x01P\x0e\x01").repeated(16) + QByteArray(34, '\0')),
         "offset 72: collections nested deeper than 16"},
    };
    for (const auto &b : bad) {
        try {
            Parse(b.Bytes);
            ADD_FAILURE() << b.Message;
        } catch (const EReadError &E) {
            EXPECT_TRUE(E.Message.contains(QLatin1String(b.Message))) << E.Message.toStdString();
        }
    }
    const TStreamRecord r = Parse(Body("\x09"));
    try {
        r.Properties[0].AsInteger(0, 1);
        ADD_FAILURE();
    } catch (const EReadError &E) {
        EXPECT_EQ(E.Message, "Invalid stream format at offset 8: property P is no integer");
    }
}
