#include "list_test_util.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList L(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *s : items)
        l.append(QString::fromUtf8(s));
    return l;
}

} // namespace

TEST(StringList, CommaTextQuotingRoundTrips)
{
    struct Case {
        QStringList items;
        const char *text;
    };
    const Case cases[] = {
        {{}, ""},
        {L({""}), "\"\""},
        {L({"a", "b"}), "a,b"},
        {L({"a b", "c"}), "\"a b\",c"},
        {L({"x,y"}), "\"x,y\""},
        {L({"say \"hi\""}), "\"say \"\"hi\"\"\""},
        {L({"a", "", "b"}), "a,,b"},
        {L({"tab\there"}), "\"tab\there\""},
        {L({"", ""}), ","},
        {L({"caf\xC3\xA9", "-1"}), "caf\xC3\xA9,-1"},
    };
    for (const Case &c : cases) {
        TStringList sl;
        sl.AddStrings(c.items);
        EXPECT_EQ(sl.CommaText(), QString::fromUtf8(c.text)) << c.text;
        TStringList back;
        back.SetCommaText(sl.CommaText());
        EXPECT_EQ(back.ToStringList(), c.items) << c.text;
    }
}

TEST(StringList, DelimitedTextParsing)
{
    struct Case {
        const char *text;
        QChar delim;
        bool strict;
        QStringList items;
    };
    const Case cases[] = {
        {"a b,c", u',', false, L({"a", "b", "c"})},         // blanks split when not strict
        {"a b,c", u',', true, L({"a b", "c"})},
        {"  a ,  b  ", u',', false, L({"a", "b"})},
        {" a , b ", u',', true, L({" a ", " b "})},
        {"a,", u',', false, L({"a", ""})},                   // a closing delimiter adds an empty field
        {",a", u',', false, L({"", "a"})},
        {"\"a,b\",\"c \"\"d\"\"\"", u',', false, L({"a,b", "c \"d\""})},
        {"\"unclosed, text", u',', false, L({"unclosed, text"})},
        {"\"a\"b,c", u',', false, L({"a", "b", "c"})},
        {"x;y z;\"p;q\"", u';', false, L({"x", "y", "z", "p;q"})},
        {"x;y z", u';', true, L({"x", "y z"})},
        {"", u',', false, {}},
    };
    for (const Case &c : cases) {
        TStringList sl;
        sl.Delimiter = c.delim;
        sl.StrictDelimiter = c.strict;
        sl.SetDelimitedText(QString::fromUtf8(c.text));
        EXPECT_EQ(sl.ToStringList(), c.items) << c.text << " strict=" << c.strict;
    }
    // With StrictDelimiter a blank alone does not force quotes.
    TStringList sl;
    sl.Delimiter = u';';
    sl.StrictDelimiter = true;
    sl.AddStrings(L({"a b", "c;d"}));
    EXPECT_EQ(sl.DelimitedText(), QStringLiteral("a b;\"c;d\""));
    // CommaText ignores the list's own delimiter settings.
    EXPECT_EQ(sl.CommaText(), QStringLiteral("\"a b\",c;d"));
}

TEST(StringList, SortedListsAndDuplicates)
{
    TStringList sl;
    sl.SetSorted(true);
    for (const char *s : {"pear", "Apple", "banana", "apple", "Cherry"})
        sl.Add(QString::fromUtf8(s));
    // dupIgnore (the default) drops "apple" as a repeat of "Apple".
    EXPECT_EQ(sl.ToStringList(), L({"Apple", "banana", "Cherry", "pear"}));
    EXPECT_EQ(sl.Add(QStringLiteral("BANANA")), 1);
    EXPECT_EQ(sl.Count(), 4);

    int idx = -1;
    EXPECT_TRUE(sl.Find(QStringLiteral("cherry"), idx));
    EXPECT_EQ(idx, 2);
    EXPECT_FALSE(sl.Find(QStringLiteral("Blueberry"), idx));
    EXPECT_EQ(idx, 2);  // where it would go

    sl.Duplicates = dupError;
    EXPECT_EQ(ListErrorOf([&] { sl.Add(QStringLiteral("PEAR")); }), QStringLiteral("String list does not allow duplicates"));
    EXPECT_EQ(sl.Count(), 4);

    sl.Duplicates = dupAccept;
    sl.AddObject(QStringLiteral("apple"), &sl);
    EXPECT_EQ(sl.ToStringList(), L({"Apple", "apple", "banana", "Cherry", "pear"}));
    EXPECT_EQ(sl.Objects(1), &sl);

    const QString sortedErr = QStringLiteral("Operation not allowed on sorted list");
    EXPECT_EQ(ListErrorOf([&] { sl.Insert(0, QStringLiteral("z")); }), sortedErr);
    EXPECT_EQ(ListErrorOf([&] { sl.SetStrings(0, QStringLiteral("z")); }), sortedErr);
    EXPECT_EQ(ListErrorOf([&] { sl.Move(0, 2); }), sortedErr);

    // Case-sensitive: equal only when the case matches, and the order changes.
    TStringList cs;
    cs.Duplicates = dupError;
    cs.AddStrings(L({"b", "B", "a"}));
    cs.SetCaseSensitive(true);
    cs.SetSorted(true);
    EXPECT_EQ(cs.IndexOf(QStringLiteral("b")), cs.ToStringList().indexOf(QStringLiteral("b")));
    EXPECT_EQ(cs.IndexOf(QStringLiteral("A")), -1);
    EXPECT_EQ(ListErrorOf([&] { cs.Add(QStringLiteral("B")); }), QStringLiteral("String list does not allow duplicates"));
    cs.Add(QStringLiteral("A"));
    EXPECT_EQ(cs.Count(), 4);
    // Going back to case-insensitive re-sorts so Find still works.
    cs.SetCaseSensitive(false);
    EXPECT_EQ(cs.IndexOf(QStringLiteral("B")) / 2, 1);
    EXPECT_EQ(cs.IndexOf(QStringLiteral("a")) / 2, 0);
}

TEST(StringList, IndexOfNamesValuesAndIndexErrors)
{
    TStringList sl;
    sl.AddStrings(L({"Baud=9600", "Parity=None", "plain", "Empty="}));
    EXPECT_EQ(sl.IndexOf(QStringLiteral("PLAIN")), 2);
    sl.SetCaseSensitive(true);
    EXPECT_EQ(sl.IndexOf(QStringLiteral("PLAIN")), -1);
    sl.SetCaseSensitive(false);

    EXPECT_EQ(sl.Names(0), QStringLiteral("Baud"));
    EXPECT_EQ(sl.Names(2), QString());
    EXPECT_EQ(sl.ValueFromIndex(2), QString());
    EXPECT_EQ(sl.Values(QStringLiteral("parity")), QStringLiteral("None"));
    EXPECT_EQ(sl.IndexOfName(QStringLiteral("empty")), 3);
    sl.SetValues(QStringLiteral("Baud"), QStringLiteral("19200"));
    sl.SetValues(QStringLiteral("Stop"), QStringLiteral("1=one"));
    EXPECT_EQ(sl.Values(QStringLiteral("Stop")), QStringLiteral("1=one"));
    sl.SetValues(QStringLiteral("Parity"), QString());  // an empty value removes the line
    EXPECT_EQ(sl.ToStringList(), L({"Baud=19200", "plain", "Empty=", "Stop=1=one"}));
    sl.NameValueSeparator = u':';
    sl.Add(QStringLiteral("Key:V"));
    EXPECT_EQ(sl.Values(QStringLiteral("key")), QStringLiteral("V"));

    for (int bad : {-1, sl.Count()}) {
        const QString msg = QStringLiteral("List index out of bounds (%1)").arg(bad);
        EXPECT_EQ(ListErrorOf([&] { sl.Strings(bad); }), msg);
        EXPECT_EQ(ListErrorOf([&] { sl.Delete(bad); }), msg);
        EXPECT_EQ(ListErrorOf([&] { sl.Objects(bad); }), msg);
        EXPECT_EQ(ListErrorOf([&] { sl.Exchange(0, bad); }), msg);
    }
    EXPECT_EQ(ListErrorOf([&] { sl.Insert(sl.Count() + 1, QString()); }),
              QStringLiteral("List index out of bounds (%1)").arg(sl.Count() + 1));
    sl.Insert(sl.Count(), QStringLiteral("last"));  // inserting at Count appends
    EXPECT_EQ(sl[sl.Count() - 1], QStringLiteral("last"));
}

TEST(StringList, TextSplitsAnyLineEndAndJoinsWithCrLf)
{
    TStringList sl;
    sl.SetText(QStringLiteral("one\r\ntwo\nthree\rfour\r\n"));
    EXPECT_EQ(sl.ToStringList(), L({"one", "two", "three", "four"}));
    EXPECT_EQ(sl.Text(), QStringLiteral("one\r\ntwo\r\nthree\r\nfour\r\n"));
    sl.TrailingLineBreak = false;
    EXPECT_EQ(sl.Text(), QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
    sl.Clear();
    EXPECT_EQ(sl.Text(), QString());
}

TEST(StringList, ChangeEventsAndUpdateBracket)
{
    TStringList sl;
    int changing = 0, changed = 0;
    sl.OnChanging = [&](TObject *s) { EXPECT_EQ(s, &sl); ++changing; };
    sl.OnChange = [&](TObject *) { ++changed; };
    sl.Add(QStringLiteral("a"));
    sl.SetStrings(0, QStringLiteral("b"));
    sl.Delete(0);
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(changed, 3);

    changing = changed = 0;
    sl.BeginUpdate();
    sl.BeginUpdate();
    sl.SetCommaText(QStringLiteral("x,y,z"));
    sl.Exchange(0, 2);
    sl.EndUpdate();
    EXPECT_EQ(changed, 0);
    sl.EndUpdate();
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(sl.ToStringList(), L({"z", "y", "x"}));

    // SetText is one change seen from outside.
    changing = changed = 0;
    sl.SetText(QStringLiteral("1\r\n2\r\n3"));
    EXPECT_EQ(changed, 1);
    // An extra EndUpdate does nothing.
    sl.EndUpdate();
    EXPECT_EQ(changed, 1);
}

TEST(StringList, ObjectsOwnershipMoveAndSort)
{
    int live = 0;
    {
        TStringList sl(true);
        sl.AddObject(QStringLiteral("c"), new Counted(&live));
        sl.AddObject(QStringLiteral("a"), new Counted(&live));
        sl.AddObject(QStringLiteral("b"), new Counted(&live));
        TObject *a = sl.Objects(1);
        sl.Move(1, 0);  // moving keeps the object alive and with its string
        EXPECT_EQ(live, 3);
        EXPECT_EQ(sl.Objects(0), a);
        EXPECT_EQ(sl.ToStringList(), L({"a", "c", "b"}));
        sl.Delete(1);
        EXPECT_EQ(live, 2);
        sl.Sort();
        EXPECT_EQ(sl.ToStringList(), L({"a", "b"}));
        EXPECT_EQ(sl.Objects(0), a);
    }
    EXPECT_EQ(live, 0);
    {
        TStringList sl;  // not owning: objects stay
        Counted c(&live);
        sl.AddObject(QStringLiteral("x"), &c);
        sl.Clear();
        EXPECT_EQ(live, 1);
    }

    TStringList sl;
    sl.AddStrings(L({"10", "9", "100", "9"}));
    sl.CustomSort([](TStringList *l, int i, int j) { return l->Strings(i).toInt() - l->Strings(j).toInt(); });
    EXPECT_EQ(sl.ToStringList(), L({"9", "9", "10", "100"}));
    sl.Move(3, 0);
    EXPECT_EQ(sl.ToStringList(), L({"100", "9", "9", "10"}));
}

TEST(StringList, AssignCopiesStringsObjectsAndSettings)
{
    TStringList src;
    src.Delimiter = u';';
    src.SetSorted(true);
    src.Duplicates = dupAccept;
    src.AddObject(QStringLiteral("b"), &src);
    src.Add(QStringLiteral("a"));
    src.Add(QStringLiteral("a"));
    TStringList dst;
    dst.SetSorted(true);  // dupIgnore would drop the second "a"
    dst.Add(QStringLiteral("old"));
    dst.Assign(&src);
    EXPECT_EQ(dst.ToStringList(), L({"a", "a", "b"}));
    EXPECT_TRUE(dst.Sorted());
    EXPECT_EQ(dst.Duplicates, dupAccept);
    EXPECT_EQ(dst.Objects(2), &src);
    EXPECT_EQ(dst.Delimiter, QChar(u';'));
    EXPECT_TRUE(dst.Equals(&src));
    TPersistent other;
    EXPECT_THROW(dst.Assign(&other), EConvertError);
}

TEST(StringList, FilesKeepTheirEncodingAndSaveAtomically)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("list.txt"));
    const QString text = QStringLiteral("Zo\u00EB\r\n\u20AC 5\r\n");
    struct Case {
        TEncoding enc;
        QByteArray head;
    };
    for (const Case &c : {Case{TEncoding::UTF8, "\xEF\xBB\xBF"}, Case{TEncoding::Unicode, "\xFF\xFE"},
                          Case{TEncoding::BigEndianUnicode, "\xFE\xFF"}, Case{TEncoding::ANSI, "Zo\xEB"}}) {
        TStringList out;
        out.SetText(text);
        out.SaveToFile(f, c.enc);
        QFile raw(f);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_TRUE(raw.readAll().startsWith(c.head)) << int(c.enc);
        TStringList in;
        in.LoadFromFile(f);
        EXPECT_EQ(in.Text(), text) << int(c.enc);
        EXPECT_EQ(in.Encoding(), c.enc);
        // Saving again without naming an encoding keeps the one loaded.
        in.Add(QStringLiteral("more"));
        in.SaveToFile(f);
        TStringList again;
        again.LoadFromFile(f);
        EXPECT_EQ(again.Encoding(), c.enc);
        EXPECT_EQ(again.Count(), 3);
    }
    // A new list writes Windows-1252 with CR LF after every line.
    TStringList plain;
    plain.AddStrings(L({"a", "b"}));
    plain.SaveToFile(f);
    QFile raw(f);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), QByteArray("a\r\nb\r\n"));
    raw.close();

    EXPECT_THROW(plain.SaveToFile(dir.filePath(QStringLiteral("no/such/dir.txt"))), EFCreateError);
    EXPECT_THROW(plain.LoadFromFile(dir.filePath(QStringLiteral("missing.txt"))), EFOpenError);

    // Streams: load reads from the position, a BOM decides as for files.
    TMemoryStream ms;
    plain.SaveToStream(&ms, TEncoding::Unicode);
    ms.SetPosition(0);
    TStringList fromStream;
    fromStream.LoadFromStream(&ms);
    EXPECT_EQ(fromStream.ToStringList(), L({"a", "b"}));
    EXPECT_EQ(fromStream.Encoding(), TEncoding::Unicode);
}
