// Persistence of the column grid: the column definitions through a column
// stream (a round trip, surplus definitions, broken streams refused before
// anything changes) and the column order through "CP" keys of an INI file.

#include "grid/columngrid.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Saved(ZAzoRadoroDero &g)
{
    TMemoryStream s;
    g.SaveColumnsToStream(&s);
    return QByteArray(static_cast<const char *>(s.Memory()), qsizetype(s.Size()));
}

void PersistLoad(ZAzoRadoroDero &g, const QByteArray &Bytes)
{
    TMemoryStream s;
    s.WriteBuffer(Bytes);
    s.SetPosition(0);
    g.LoadColumnsFromStream(&s);
}

// A grid as a form builds it: columns, headers, then loaded.
void Build(ZAzoRadoroDero &g, int Cols)
{
    g.SetColCount(Cols);
    for (int c = 0; c < Cols; ++c)
        g.Columns()->Items(c)->SetHeader(QStringLiteral("H%1").arg(c));
    g.Loaded();
}

QStringList HeaderRow(ZAzoRadoroDero &g)
{
    QStringList h;
    for (int c = 0; c < g.ColCount(); ++c)
        h << g.Cells(c, 0);
    return h;
}

} // namespace

TEST(ColumnStream, DefinitionsRoundTripIntoAWiderGrid)
{
    ZAzoRadoroDero a;
    a.SetColCount(4);
    TGridColumnItem *c = a.Columns()->Items(2);
    c->SetHeader(QStringLiteral("Größe ⌀"));
    c->SetEditor(edComboList);
    c->ComboItems()->Add(QStringLiteral("READ"));
    c->ComboItems()->Add(QStringLiteral("WRITE"));
    c->ReadOnly = true;
    c->CheckTrue = QStringLiteral("1");
    c->CheckFalse.clear();
    c->SetAlignment(taCenter);
    c->SetBorders(CellBorderBit(cbTop) | CellBorderBit(cbBottom));
    c->BorderPen()->SetColor(0x123456);
    c->BorderPen()->SetWidth(300);
    c->PrintBorderPen()->SetStyle(psDashDot);
    c->SetColor(clYellow);
    c->Font()->SetName(QStringLiteral("Courier New"));
    c->Font()->SetStyle(fsBold | fsItalic);
    c->HeaderFont()->SetHeight(-20);
    c->ColumnPopupType = cpAllCellsLClick;
    c->PrintBorderCustom = false;
    c->PrintFontCustom = false;
    c->SortStyle = ssAlphaNumericNoCase;
    c->SpinMin = -100000;
    c->SpinMax = 100000;
    c->Tag = -7;
    c->Filter()->Add(QStringLiteral("> 5"));
    c->Name = QStringLiteral("Mode");
    c->EditMask = QStringLiteral("é");
    c->SortSuffix = QString(300, u's');
    a.Columns()->Items(0)->SetEditor(edDataCheckBox);
    for (int i = 0; i < 4; ++i)
        a.SetColWidths(i, 30 + 200 * i);
    const QByteArray stream = Saved(a);
    const char head[] = "TPF0\x10ZAzoRadoroDeroIO\x00\x05Items";
    ASSERT_TRUE(stream.startsWith(QByteArray(head, sizeof head - 1)));
    // Streams saved by earlier versions hold these bytes: the form of each
    // value (short ASCII strings, UTF-8 for every other one) must not drift.
    QFile stored(QStringLiteral(LW_TEST_DATA_DIR "/grid/column_stream.bin"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stream, stored.readAll());

    ZAzoRadoroDero b;
    b.SetColCount(6);
    b.Loaded();
    PersistLoad(b, stream);
    EXPECT_EQ(b.ColCount(), 6); // a load leaves the column count
    ASSERT_EQ(b.Columns()->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b.ColWidths(i), 30 + 200 * i);
    EXPECT_EQ(b.ColWidths(4), 64);
    EXPECT_EQ(Saved(b), stream);
    const TGridColumnItem *d = b.Columns()->Items(2);
    EXPECT_EQ(d->Header(), QStringLiteral("Größe ⌀"));
    EXPECT_EQ(d->EditMask, QStringLiteral("é"));
    EXPECT_EQ(d->SortSuffix, QString(300, u's'));
    EXPECT_EQ(d->ComboItems()->ToStringList(), QStringList({"READ", "WRITE"}));
    EXPECT_TRUE(d->CheckFalse.isEmpty());
    EXPECT_EQ(d->ColumnPopupType, cpAllCellsLClick);
    EXPECT_FALSE(d->PrintFontCustom);
    EXPECT_EQ(d->SortStyle, ssAlphaNumericNoCase);
    EXPECT_EQ(d->Font()->Style(), fsBold | fsItalic);
    EXPECT_EQ(b.Columns()->Items(0)->Editor(), edDataCheckBox);
    // The definitions keep their places in the default organisation.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b.Columns()->Items(i)->DefIdx, i);
}

TEST(ColumnStream, SurplusDefinitionsAndBrokenStreamsChangeNothing)
{
    ZAzoRadoroDero wide;
    wide.SetColCount(6);
    wide.Columns()->Items(5)->SetHeader(QStringLiteral("last"));
    const QByteArray six = Saved(wide);

    ZAzoRadoroDero g;
    g.SetColCount(4);
    g.Columns()->Items(1)->SetEditor(edSpinEdit);
    g.SetColWidths(3, 77);
    const QByteArray before = Saved(g);
    try {
        PersistLoad(g, six);
        ADD_FAILURE() << "no error";
    } catch (const ELoomGridError &e) {
        EXPECT_EQ(e.Message, "Grid index out of range");
    }
    EXPECT_EQ(Saved(g), before);

    // Every cut of a good stream, and bytes changed in it, are refused (or
    // read as another valid stream) and never leave half a load behind.
    ZAzoRadoroDero two;
    two.SetColCount(2);
    two.Columns()->Items(1)->ComboItems()->Add(QStringLiteral("x"));
    const QByteArray good = Saved(two);
    for (int n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(PersistLoad(g, good.left(n)), EReadError);
        EXPECT_EQ(Saved(g), before);
    }
    const QByteArray wrong[] = {
        QByteArray(good).replace("TPF0", "TPF1"),
        QByteArray(good).replace("ZAzoRadoroDeroIO", "ZAzoRadoroDeroXX"),
        QByteArray(good).replace("SpinStep", "SpinStop"),
        QByteArray(good).replace("edNormal", "edNormaX"),
        QByteArray(good).replace("psSolid", "psSoliX"),
    };
    for (const QByteArray &w : wrong) {
        SCOPED_TRACE(w.toStdString());
        EXPECT_THROW(PersistLoad(g, w), EReadError);
        EXPECT_EQ(Saved(g), before);
    }
}

TEST(ColumnPositions, MovedOrderRestoredIntoAFreshGrid)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("pos.ini"));
    {
        ZAzoRadoroDero a;
        Build(a, 6);
        a.MoveColumn(1, 3);
        ASSERT_EQ(HeaderRow(a), QStringList({"H0", "H2", "H3", "H1", "H4", "H5"}));
        a.ColumnSize()->Location = clIniFile;
        a.ColumnSize()->Key = ini;
        a.ColumnSize()->Section = QStringLiteral("grid");
        a.SaveColPositions();
    }
    TMemIniFile file(ini);
    EXPECT_EQ(file.ReadInteger(QStringLiteral("grid"), QStringLiteral("CP3"), -1), 1);

    ZAzoRadoroDero b;
    Build(b, 6);
    b.LoadColumnPositions(ini, QStringLiteral("grid"));
    EXPECT_EQ(HeaderRow(b), QStringList({"H0", "H2", "H3", "H1", "H4", "H5"}));
    const int defIdx[] = {0, 2, 3, 1, 4, 5};
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(b.Columns()->Items(p)->DefIdx, defIdx[p]);
    b.Columns()->ResetOrganization();
    EXPECT_EQ(HeaderRow(b), QStringList({"H0", "H1", "H2", "H3", "H4", "H5"}));
}

TEST(ColumnPositions, MissingOrInconsistentKeysChangeNothing)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("pos.ini"));
    {
        TMemIniFile f(ini);
        // CP4 missing for a grid of 6 definitions.
        for (int p : {0, 1, 2, 3, 5})
            f.WriteInteger(QStringLiteral("lack"), QStringLiteral("CP%1").arg(p), 5 - p);
        for (int p = 0; p < 6; ++p)
            f.WriteInteger(QStringLiteral("twice"), QStringLiteral("CP%1").arg(p), p == 5 ? 0 : p);
        f.WriteInteger(QStringLiteral("gone"), QStringLiteral("CP0"), -1);
        f.UpdateFile();
    }
    ZAzoRadoroDero g;
    Build(g, 6);
    const QStringList headers = HeaderRow(g);
    for (const char *sec : {"lack", "twice", "gone", "absent"}) {
        SCOPED_TRACE(sec);
        g.LoadColumnPositions(ini, QLatin1String(sec));
        EXPECT_EQ(HeaderRow(g), headers);
    }
    g.LoadColumnPositions(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("grid"));
    EXPECT_EQ(HeaderRow(g), headers);
}
