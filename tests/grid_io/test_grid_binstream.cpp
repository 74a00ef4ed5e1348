// The grid binary stream: its records byte for byte, cells with their
// properties and every graphic that travels, where a rectangle lands, and
// streams that must be refused whole (the target grid untouched).

#include "controls/filepicture.h"
#include "controls/intlist.h"
#include "grid/cellgraphics.h"
#include "grid_io/grid_binstream.h"
#include "grid_io_test.h"
#include "platform/rtl/streams.h"
#include "platform/ui/images.h"

#include <QImage>

using namespace gridio_test;

namespace {

QByteArray Saved(TLoomStringGrid &G, const TGridRect &R)
{
    TMemoryStream s;
    SaveRectToBinStream(&G, R, &s);
    return s.Bytes();
}

QByteArray Short(const QByteArray &Text) { return char(Text.size()) + Text; }

QByteArray Le32(int32_t V)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((uint32_t(V) >> (8 * i)) & 0xFF);
    return b;
}

void Load(TLoomStringGrid &G, const QByteArray &Bytes, const TPoint &At = TPoint(0, 0))
{
    TMemoryStream s;
    s.SetBytes(Bytes);
    LoadAtPointFromBinStream(&G, At, &s);
}

} // namespace

TEST(GridBinStream, OneCellWithoutPropertiesIsTheHeaderAndOneCellRecord)
{
    TLoomStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(9);
    g.SetCells(2, 7, QStringLiteral("x"));
    const QByteArray header = "TPF0" + Short("TGridPropIO") + '\0' +                       //
                              Short("ColCount") + "\x02\x01" + Short("RowCount") + "\x02\x01" + //
                              Short("ColWidths") + "\x06" + Short(QByteArray::number(g.ColWidths(2))) + //
                              Short("RowHeights") + "\x06" + Short(QByteArray::number(g.RowHeights(7))) + //
                              Short("FullGrid") + "\x08" +                                  //
                              Short("ID") + "\x04" + Le32(GridStreamID(&g)) + QByteArray(2, '\0');
    const QByteArray cell = "TPF0" + Short("TGridCellIO") + '\0' +       //
                            Short("Col") + "\x02\x02" + Short("Row") + "\x02\x07" + //
                            Short("Cell") + "\x06" + Short("x") +      //
                            Short("HasProp") + "\x08" + QByteArray(2, '\0');
    EXPECT_EQ(Saved(g, TGridRect(2, 7, 2, 7)).toHex(), (header + cell).toHex());
    EXPECT_TRUE(cell.startsWith(QByteArray("TPF0\x0bTGridCellIO\0", 17)));

    // The ID tells grids apart and stays with its grid.
    TLoomStringGrid other;
    EXPECT_EQ(GridStreamID(&g), GridStreamID(&g));
    EXPECT_NE(GridStreamID(&g), GridStreamID(&other));
}

TEST(GridBinStream, PropertiesAndGraphicsTravelWithTheirCells)
{
    TLoomStringGrid a;
    a.SetColCount(4);
    a.SetRowCount(4);
    a.SetCells(1, 1, QString::fromUtf8("caf\xc3\xa9 \xe6\x97\xa5"));
    TCellProperties *p = a.CellProperties(1, 1);
    p->SetBrushColor(clRed);
    p->SetFontColor(TColor(0x00123456));
    p->SetFontStyle(fsBold | fsItalic);
    p->SetFontName(QStringLiteral("Tahoma"));
    p->SetAlignment(taCenter);
    p->SetReadOnly(true);
    p->SetEditor(edComboList);
    a.AddCheckBox(2, 1, true, false);
    TBitmap *bmp = a.CreateBitmap(3, 1, true, haRight, vaCenter);
    bmp->SetSize(4, 3);
    bmp->Image().fill(QColor(10, 200, 30));
    TStrings *radio = a.CreateRadio(1, 2, 1, 2);
    radio->Add(QStringLiteral("off"));
    radio->Add(QStringLiteral("on"));
    radio->Add(QStringLiteral("auto"));
    TCellGraphic *images = a.CreateCellGraphic(2, 2);
    images->CellType = ctImages;
    images->CellCreated = true;
    auto *indexes = new TIntList;
    indexes->SetStrValue(QStringLiteral("3,1,4"));
    images->SetCellBitmap(indexes, true);
    TPicture *pic = a.CreatePicture(3, 2, false, Stretch, 2, haCenter, vaBottom);
    TBitmap inner(2, 2);
    inner.Image().fill(Qt::blue);
    pic->SetGraphic(&inner);
    TFilePicture *fp = a.CreateFilePicture(1, 3, false, noStretch, 0, haLeft, vaTop);
    fp->SetStored(QStringLiteral("/elsewhere/plan.png"), 40, 30);
    TIcon *icon = a.CreateIcon(2, 3, haLeft, vaTop);
    QImage iconImage(16, 16, QImage::Format_ARGB32);
    iconImage.fill(Qt::yellow);
    icon->LoadFromBytes([&] {
        TBitmap b;
        b.LoadFromImage(iconImage);
        return b.SaveToBytes();
    }());
    // A bitmap the grid did not make travels without its graphic.
    TBitmap foreign(2, 2);
    a.AddBitmap(3, 3, &foreign, false, haLeft, vaTop);

    TMemoryStream s;
    SaveToBinStream(&a, &s);
    s.SetPosition(0);
    TLoomStringGrid b;
    LoadFromBinStream(&b, &s);
    EXPECT_EQ(b.ColCount(), 4);
    EXPECT_EQ(b.Cells(1, 1), a.Cells(1, 1));
    TCellProperties *q = b.CellProperties(1, 1);
    EXPECT_EQ(q->BrushColor(), clRed);
    EXPECT_EQ(q->FontColor(), TColor(0x00123456));
    EXPECT_EQ(q->FontStyle(), TFontStyles(fsBold | fsItalic));
    EXPECT_EQ(q->FontName(), "Tahoma");
    EXPECT_EQ(q->Alignment(), taCenter);
    EXPECT_TRUE(q->ReadOnly());
    EXPECT_EQ(q->Editor(), edComboList);
    EXPECT_EQ(q->OwnerCol(), 1);
    EXPECT_EQ(q->OwnerRow(), 1);

    EXPECT_EQ(b.GetCellType(2, 1), ctCheckBox);
    EXPECT_TRUE(b.GetCellGraphic(2, 1)->CellBoolean);
    ASSERT_EQ(b.GetCellType(3, 1), ctBitmap);
    const TCellGraphic *bg = b.GetCellGraphic(3, 1);
    EXPECT_EQ(bg->CellHAlign, haRight);
    EXPECT_EQ(bg->CellVAlign, vaCenter);
    EXPECT_TRUE(bg->CellTransparent);
    ASSERT_TRUE(b.GetBitmap(3, 1));
    EXPECT_EQ(b.GetBitmap(3, 1)->Image().convertToFormat(QImage::Format_RGB32),
              bmp->Image().convertToFormat(QImage::Format_RGB32));
    auto *items = dynamic_cast<TStrings *>(b.GetCellGraphic(1, 2)->CellBitmap());
    ASSERT_TRUE(items);
    EXPECT_EQ(items->CommaText(), "off,on,auto");
    EXPECT_EQ(b.GetCellGraphic(1, 2)->CellIndex, 2);
    auto *list = dynamic_cast<TIntList *>(b.GetCellGraphic(2, 2)->CellBitmap());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->StrValue(), "3,1,4");
    ASSERT_TRUE(b.GetPicture(3, 2));
    EXPECT_EQ(b.GetPicture(3, 2)->Width(), 2);
    EXPECT_EQ(b.GetCellGraphic(3, 2)->CellAngle, int(Stretch));
    ASSERT_TRUE(b.GetFilePicture(1, 3));
    EXPECT_EQ(b.GetFilePicture(1, 3)->Filename(), "/elsewhere/plan.png");
    EXPECT_EQ(b.GetFilePicture(1, 3)->Width(), 40);
    ASSERT_EQ(b.GetCellType(2, 3), ctIcon);
    auto *icon2 = dynamic_cast<TIcon *>(b.GetCellGraphic(2, 3)->CellIcon());
    ASSERT_TRUE(icon2);
    EXPECT_EQ(icon2->Width(), 16);
    EXPECT_TRUE(b.HasCellProperties(3, 3));
    EXPECT_EQ(b.GetCellType(3, 3), ctEmpty);
}

TEST(GridBinStream, APartOfAGridLandsWithItsFirstCellAtThePoint)
{
    TLoomStringGrid a;
    a.SetColCount(10);
    a.SetRowCount(10);
    a.SetCells(3, 4, QStringLiteral("tl"));
    a.SetCells(4, 5, QStringLiteral("br"));
    QByteArray bytes = Saved(a, TGridRect(3, 4, 4, 5));
    bytes += '\0'; // a spare byte after the last record is no record
    TLoomStringGrid b;
    b.SetColCount(8);
    b.SetRowCount(9);
    b.SetCells(0, 0, QStringLiteral("stays"));
    Load(b, bytes, TPoint(5, 7));
    EXPECT_EQ(b.ColCount(), 8) << "not a whole grid: the size stays";
    EXPECT_EQ(b.Cells(5, 7), "tl");
    EXPECT_EQ(b.Cells(6, 8), "br");
    EXPECT_EQ(b.Cells(0, 0), "stays");
    // Cells that would land outside the grid are left out.
    Load(b, bytes, TPoint(7, 8));
    EXPECT_EQ(b.Cells(7, 8), "tl");
    EXPECT_EQ(b.GridCells(8, 9), "");
}

// Only the grid's file replaces a grid with the whole grid it holds, with or
// without its fixed cells; read at a point, a whole grid's stream changes
// the cells it covers and nothing else.
TEST(GridBinStream, AWholeGridReplacesTheGridOnlyAsAFile)
{
    QTemporaryDir dir;
    for (const bool fixedCells : {false, true}) {
        SCOPED_TRACE(fixedCells ? "with fixed cells" : "without fixed cells");
        TLoomStringGrid a;
        a.SetColCount(4);
        a.SetRowCount(5);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 5; ++r)
                a.SetCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
        a.SaveFixedCells = fixedCells;
        const QString file = dir.filePath(QStringLiteral("grid.bin"));
        SaveToBinFile(&a, file);
        TLoomStringGrid b;
        b.SetColCount(2);
        b.SetRowCount(2);
        LoadFromBinFile(&b, file);
        EXPECT_EQ(b.ColCount(), 4);
        EXPECT_EQ(b.RowCount(), 5);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 5; ++r) {
                const bool fixed = c < a.FixedCols() || r < a.FixedRows();
                EXPECT_EQ(b.Cells(c, r), fixed && !fixedCells ? QString() : a.Cells(c, r)) << c << "," << r;
            }

        TMemoryStream whole;
        SaveToBinStream(&a, &whole);
        TLoomStringGrid t;
        t.SetColCount(6);
        t.SetRowCount(6);
        t.SetCells(1, 1, QStringLiteral("kept"));
        t.SetCells(5, 5, QStringLiteral("kept too"));
        Load(t, whole.Bytes(), TPoint(2, 2));
        EXPECT_EQ(t.ColCount(), 6);
        EXPECT_EQ(t.RowCount(), 6);
        EXPECT_EQ(t.Cells(1, 1), "kept");
        EXPECT_EQ(t.Cells(2, 2), fixedCells ? "0,0" : "1,1");
        EXPECT_EQ(t.Cells(5, 5), fixedCells ? "3,3" : "kept too");
    }
}

// A stream is checked whole before the grid changes; a rectangle whose
// places do not fit 16 bits is refused instead of wrapped.
TEST(GridBinStream, BrokenStreamsAndWideRectanglesAreRefused)
{
    TLoomStringGrid a;
    a.SetColCount(3);
    a.SetRowCount(3);
    a.SetCells(1, 1, QStringLiteral("one"));
    a.SetCells(2, 2, QStringLiteral("two"));
    const QByteArray good = Saved(a, TGridRect(0, 0, 2, 2));

    TLoomStringGrid wide;
    wide.SetColCount(5);
    TMemoryStream none;
    EXPECT_THROW(SaveRectToBinStream(&wide, TGridRect(65535, 0, 65536, 1), &none), ELoomGridError);
    EXPECT_THROW(SaveRectToBinStream(&wide, TGridRect(0, 70000, 0, 70000), &none), ELoomGridError);
    EXPECT_EQ(none.Size(), 0);

    QByteArray shortWidths = good;
    shortWidths.replace(QByteArray("\x06\x08" "64,64,64"), QByteArray("\x06\x05" "64,64"));
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        const char *Message;
    } bad[] = {
        {"no signature", "TPX0" + good.mid(4), "Invalid stream format at offset 0: no \"TPF0\" signature"},
        {"widths missing for a whole grid", shortWidths, "property ColWidths lists 2 sizes for 3"},
        {"cut in the last cell", good.left(good.size() - 3), "unexpected end of the stream"},
        {"an unknown property", QByteArray(good).replace("HasProp", "HasPrup"), "is no property of TGridCellIO"},
    };
    for (const auto &b : bad) {
        SCOPED_TRACE(b.Name);
        TLoomStringGrid t;
        Fill(t, {{"keep", "me"}});
        try {
            Load(t, b.Bytes);
            ADD_FAILURE() << "no error";
        } catch (const EReadError &E) {
            EXPECT_TRUE(E.Message.contains(QLatin1String(b.Message))) << E.Message.toStdString();
            EXPECT_TRUE(E.Message.startsWith(QLatin1String("Invalid stream format at offset "))) << E.Message.toStdString();
        }
        EXPECT_EQ(Table(t), (std::vector<QStringList>{{"keep", "me"}}));
    }
    TLoomStringGrid t;
    EXPECT_THROW(LoadFromBinFile(&t, QStringLiteral("/nonexistent/cells.bin")), EFOpenError);
}
