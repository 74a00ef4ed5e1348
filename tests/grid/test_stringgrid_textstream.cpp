// The grid text stream byte for byte, its round trip between grids, the
// progress it reports, and the extra fonts following the form's scaling.

#include "grid/stringgrid.h"
#include "platform/rtl/streams.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

QByteArray Utf16Le(const QString &s)
{
    QByteArray b;
    for (QChar ch : s) {
        b.append(char(ch.unicode() & 0xFF));
        b.append(char(ch.unicode() >> 8));
    }
    return b;
}

QByteArray StreamSaved(TLoomStringGrid &g)
{
    TMemoryStream s;
    g.SaveToStream(&s);
    return QByteArray(static_cast<const char *>(s.Memory()), qsizetype(s.Size()));
}

class ProgressGrid : public TLoomStringGrid
{
public:
    std::vector<std::pair<int, int>> Calls;

protected:
    void ExportNotification(TGridExportState AState, int ARow) override { Calls.emplace_back(int(AState), ARow); }
};

} // namespace

TEST(GridTextStream, LinesAreUtf16LittleEndianEndedByCrLf)
{
    TLoomStringGrid g; // one fixed row and column; the save flags off
    g.SaveFixedCells = false;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetColWidths(2, 90);
    g.SetCells(0, 1, QStringLiteral("fixed"));     // outside the save range
    g.SetCells(1, 1, QStringLiteral("x"));
    g.SetCells(2, 1, QString::fromUtf8("\xc3\xa9\xe2\x82\xac")); // é€
    g.SetCells(1, 2, QStringLiteral("a\r\nb"));
    const QByteArray bytes = StreamSaved(g);
    const QByteArray expected = QByteArray::fromHex(
        "32002c0032000d000a00"                                     // 2,2
        "6300770020003000" "2c0036003400" "0d000a00"               // cw 0,64
        "6300770020003100" "2c0036003400" "0d000a00"               // cw 1,64
        "6300770020003200" "2c0039003000" "0d000a00"               // cw 2,90
        "30002c0030002c00" "7800" "0d000a00"                       // 0,0,x
        "31002c0030002c00" "e900ac20" "0d000a00"                   // 1,0,é€
        "30002c0031002c00" "6100" "0900" "0800" "6200" "0d000a00"); // 0,1,a CR->9 LF->8 b
    EXPECT_EQ(bytes.toHex(), expected.toHex());
}

TEST(GridTextStream, ARoundTripGivesTheSameCellsAndBytes)
{
    TLoomStringGrid src;
    src.SaveFixedCells = false;
    src.SetColCount(4);
    src.SetRowCount(5); // 3 x 4 normal cells
    src.MultilineCells = true;
    for (int c = 1; c < 4; ++c)
        for (int r = 1; r < 5; ++r)
            if ((c + r) % 3)
                src.SetCells(c, r, QStringLiteral("%1/%2").arg(c).arg(r));
    src.SetCells(2, 3, QStringLiteral("two\r\nlines"));
    src.SetColWidths(3, 100);

    TLoomStringGrid dst;
    dst.SaveFixedCells = false;
    dst.MultilineCells = true;
    dst.SetFixedRows(2);
    dst.SetCells(1, 1, QStringLiteral("kept")); // cells the stream does not name stay
    dst.AssignCells(&src);
    EXPECT_EQ(dst.ColCount(), 4);
    EXPECT_EQ(dst.RowCount(), 6) << "the target's own fixed rows come on top";
    for (int c = 1; c < 4; ++c)
        for (int r = 1; r < 5; ++r)
            EXPECT_EQ(dst.Cells(c, r + 1), src.Cells(c, r)) << c << "," << r;
    EXPECT_EQ(dst.ColWidths(3), 100);
    EXPECT_EQ(dst.Cells(1, 1), "kept");

    TLoomStringGrid again;
    again.SaveFixedCells = false;
    again.MultilineCells = true;
    TMemoryStream s;
    src.SaveToStream(&s);
    s.SetPosition(0);
    again.LoadFromStream(&s);
    EXPECT_EQ(StreamSaved(again), StreamSaved(src));
    EXPECT_EQ(s.Position(), s.Size());
}

TEST(GridTextStream, EveryCellTextRoundTripsByteForByte)
{
    const QString texts[] = {
        QStringLiteral("tab\there"),
        QStringLiteral("lone\rcr"),
        QStringLiteral("back") + QChar(8) + QStringLiteral("space"),
        QStringLiteral("two\r\nlines\tand a tab"),
        QStringLiteral("one") + QChar(1) + QStringLiteral("two") + QChar(0) + QStringLiteral("three\r\n"),
        QStringLiteral("a \\x41 backslash\r\n"),
        QStringLiteral("plain\r\nbreaks"),
    };
    TLoomStringGrid src, dst;
    for (TLoomStringGrid *g : {&src, &dst}) {
        g->SaveFixedCells = false;
        g->MultilineCells = true;
    }
    src.SetColCount(2);
    src.SetRowCount(int(std::size(texts)) + 1);
    for (int i = 0; i < int(std::size(texts)); ++i)
        src.SetCells(1, i + 1, texts[i]);
    TMemoryStream s;
    src.SaveToStream(&s);
    s.SetPosition(0);
    dst.LoadFromStream(&s);
    for (int i = 0; i < int(std::size(texts)); ++i)
        EXPECT_EQ(dst.Cells(1, i + 1), texts[i]) << i;
    // A text the usual line keeps is written as before.
    EXPECT_TRUE(StreamSaved(src).contains(Utf16Le(QStringLiteral("0,6,plain") + QChar(9) + QChar(8) + QStringLiteral("breaks"))));

    // A damaged escape is an error, not a guess.
    TMemoryStream bad;
    const QByteArray b = Utf16Le(QStringLiteral("1,1\r\nce 0,0,a\\q\r\n"));
    bad.WriteBuffer(b);
    bad.SetPosition(0);
    TLoomStringGrid g;
    g.SaveFixedCells = false;
    EXPECT_THROW(g.LoadFromStream(&bad), ELoomGridError);
}

TEST(GridTextStream, SavingReportsEachRowAndSavesCheckBoxTexts)
{
    ProgressGrid g;
    g.SaveFixedCells = false;
    g.SetColCount(2);
    g.SetRowCount(4);
    g.AddCheckBox(1, 2, true, false);
    g.AddCheckBox(1, 3, false, false);
    const QByteArray bytes = StreamSaved(g);
    const std::vector<std::pair<int, int>> expected = {
        {esExportStart, 1}, {esExportNextRow, 1}, {esExportNextRow, 2}, {esExportNextRow, 3}, {esExportDone, -1}};
    EXPECT_EQ(g.Calls, expected);
    EXPECT_TRUE(bytes.endsWith(Utf16Le(QStringLiteral("0,1,Y\r\n0,2,N\r\n")))) << bytes.toHex().constData();
}

TEST(GridScaling, TheExtraFontsFollowTheFormsScale)
{
    TLoomStringGrid g;
    g.FixedFont()->SetSize(8);
    g.ActiveCellFont()->SetSize(9);
    g.ChangeScale(120, 96);
    EXPECT_EQ(g.FixedFont()->Size(), 10);
    EXPECT_EQ(g.ActiveCellFont()->Size(), 11); // 11.25 to the nearest
    g.ChangeScale(96, 96);
    EXPECT_EQ(g.FixedFont()->Size(), 10);
}
