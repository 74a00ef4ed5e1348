#include "grid_io/grid_binstream.h"

#include "controls/filepicture.h"
#include "controls/intlist.h"
#include "grid/cellgraphics.h"
#include "grid/gridstreamio.h"
#include "grid/stringgrid.h"
#include "grid_io/grid_io_p.h"
#include "platform/rtl/compstream.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/streams.h"
#include "platform/ui/colors.h"
#include "platform/ui/images.h"

#include <QBuffer>
#include <QtEndian>
#include <climits>

#include <functional>
#include <memory>

using namespace lwgridio;

namespace {

// ---- the published properties of the nested objects, in stream order

const QStringList AlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};
const QStringList VAlignmentNames = {"vtaTop", "vtaCenter", "vtaBottom"};
const QStringList BrushStyleNames = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                     "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
const QStringList FontStyleNames = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
const QStringList GradientNames = {"GradientVertical", "GradientHorizontal"};
const QStringList CellTypeNames = {
    "ctBitmap",         "ctIcon",      "ctNone",      "ctImageList",      "ctCheckBox",     "ctDataCheckBox",
    "ctRotated",        "ctDataImage", "ctNode",      "ctRadio",          "ctEmpty",        "ctImages",
    "ctPicture",        "ctFilePicture", "ctValue",   "ctProgress",       "ctComment",      "ctButton",
    "ctBitButton",      "ctVirtCheckBox", "ctRowCheckBox", "ctProgressPie", "ctSummary",    "ctRangeIndicator",
    "ctXPProgress",     "ctInterface", "ctScrollbar", "ctRadioButton",    "ctTriStateCheckBox", "ctBalloon",
    "ctShape",          "ctRating",    "ctExpand"};
const QStringList CellVAlignNames = {"vaTop", "vaBottom", "vaCenter", "vaUnderText", "vaAboveText", "vaFull"};
const QStringList CellHAlignNames = {"haLeft", "haRight", "haCenter", "haBeforeText", "haAfterText", "haFull"};
const QStringList CheckBoxStateNames = {"cbUnchecked", "cbChecked", "cbGrayed"};

void WriteColour(TRecordWriter &W, const QString &Name, TColor C)
{
    QString ident;
    if (ColorToIdent(C, ident))
        W.Ident(Name, ident);
    else
        W.Integer(Name, int32_t(C));
}

TColor ReadColour(const TStreamProperty &P)
{
    if (P.Value.Type == vaIdent) {
        TColor c = clNone;
        if (!IdentToColor(P.Value.Text, c))
            P.Invalid(QStringLiteral("cannot be \"%1\"").arg(P.Value.Text));
        return c;
    }
    return TColor(uint32_t(P.AsInteger(INT32_MIN, UINT32_MAX)));
}

QStringList SetMembers(unsigned Bits, const QStringList &Names)
{
    QStringList m;
    for (int i = 0; i < Names.size(); ++i)
        if (Bits & (1u << unsigned(i)))
            m << Names[i];
    return m;
}

// One published property: how it is written and how a value read is taken.
template <class T> struct TPropDef
{
    const char *Name;
    std::function<void(TRecordWriter &, const QString &, T *)> Write;
    std::function<void(const TStreamProperty &, T *)> Read;
};

constexpr int64_t IntMin = INT32_MIN, IntMax = INT32_MAX;

const std::vector<TPropDef<TCellProperties>> &CellPropertyDefs()
{
    using P = TCellProperties;
    using W = TRecordWriter;
    using S = TStreamProperty;
    static const std::vector<TPropDef<P>> defs = {
        {"IsBaseCell", [](W &w, const QString &n, P *p) { w.Boolean(n, p->IsBaseCell()); },
         [](const S &s, P *p) { p->SetIsBaseCell(s.AsBoolean()); }},
        {"CellSpanX", [](W &w, const QString &n, P *p) { w.Integer(n, p->CellSpanX()); },
         [](const S &s, P *p) { p->SetCellSpanX(int(s.AsInteger(-1, MaxFileCols))); }},
        {"CellSpanY", [](W &w, const QString &n, P *p) { w.Integer(n, p->CellSpanY()); },
         [](const S &s, P *p) { p->SetCellSpanY(int(s.AsInteger(-1, MaxFileRows))); }},
        {"Alignment", [](W &w, const QString &n, P *p) { w.Ident(n, AlignmentNames.value(p->Alignment())); },
         [](const S &s, P *p) { p->SetAlignment(TAlignment(s.AsIdentIndex(AlignmentNames))); }},
        {"BorderColor", [](W &w, const QString &n, P *p) { WriteColour(w, n, p->BorderColor()); },
         [](const S &s, P *p) { p->SetBorderColor(ReadColour(s)); }},
        {"BorderWidth", [](W &w, const QString &n, P *p) { w.Integer(n, p->BorderWidth()); },
         [](const S &s, P *p) { p->SetBorderWidth(int(s.AsInteger(0, 255))); }},
        {"BrushColor", [](W &w, const QString &n, P *p) { WriteColour(w, n, p->BrushColor()); },
         [](const S &s, P *p) { p->SetBrushColor(ReadColour(s)); }},
        {"BrushColorTo", [](W &w, const QString &n, P *p) { WriteColour(w, n, p->BrushColorTo()); },
         [](const S &s, P *p) { p->SetBrushColorTo(ReadColour(s)); }},
        {"BrushStyle", [](W &w, const QString &n, P *p) { w.Ident(n, BrushStyleNames.value(p->BrushStyle())); },
         [](const S &s, P *p) { p->SetBrushStyle(TBrushStyle(s.AsIdentIndex(BrushStyleNames))); }},
        // A user object is the program's own: it is not streamed, and a
        // reference read is passed over.
        {"CellObject", nullptr, [](const S &, P *) {}},
        {"FontColor", [](W &w, const QString &n, P *p) { WriteColour(w, n, p->FontColor()); },
         [](const S &s, P *p) { p->SetFontColor(ReadColour(s)); }},
        {"FontName",
         [](W &w, const QString &n, P *p) {
             if (!p->FontName().isEmpty())
                 w.String(n, p->FontName());
         },
         [](const S &s, P *p) { p->SetFontName(s.AsString()); }},
        {"FontSize", [](W &w, const QString &n, P *p) { w.Integer(n, p->FontSize()); },
         [](const S &s, P *p) { p->SetFontSize(int(s.AsInteger(-1638, 1638))); }},
        {"FontStyle", [](W &w, const QString &n, P *p) { w.Set(n, SetMembers(p->FontStyle(), FontStyleNames)); },
         [](const S &s, P *p) { p->SetFontStyle(s.AsSet(FontStyleNames)); }},
        {"Editor", [](W &w, const QString &n, P *p) { w.Ident(n, EditorTypeNames().value(p->Editor())); },
         [](const S &s, P *p) { p->SetEditor(TEditorType(s.AsIdentIndex(EditorTypeNames()))); }},
        {"GradientDirection",
         [](W &w, const QString &n, P *p) { w.Ident(n, GradientNames.value(p->GradientDirection())); },
         [](const S &s, P *p) { p->SetGradientDirection(TCellGradientDirection(s.AsIdentIndex(GradientNames))); }},
        {"ReadOnly", [](W &w, const QString &n, P *p) { w.Boolean(n, p->ReadOnly()); },
         [](const S &s, P *p) { p->SetReadOnly(s.AsBoolean()); }},
        {"VAlignment", [](W &w, const QString &n, P *p) { w.Ident(n, VAlignmentNames.value(p->VAlignment())); },
         [](const S &s, P *p) { p->SetVAlignment(TVAlignment(s.AsIdentIndex(VAlignmentNames))); }},
        {"WordWrap", [](W &w, const QString &n, P *p) { w.Boolean(n, p->WordWrap()); },
         [](const S &s, P *p) { p->SetWordWrap(s.AsBoolean()); }},
        {"NodeLevel", [](W &w, const QString &n, P *p) { w.Integer(n, p->NodeLevel()); },
         [](const S &s, P *p) { p->SetNodeLevel(int(s.AsInteger(0, IntMax))); }},
        {"Control", nullptr, [](const S &, P *) {}},
    };
    return defs;
}

const std::vector<TPropDef<TCellGraphic>> &CellGraphicDefs()
{
    using G = TCellGraphic;
    using W = TRecordWriter;
    using S = TStreamProperty;
    static const std::vector<TPropDef<G>> defs = {
        {"CellType", [](W &w, const QString &n, G *g) { w.Ident(n, CellTypeNames.value(g->CellType)); },
         [](const S &s, G *g) { g->CellType = TCellType(s.AsIdentIndex(CellTypeNames)); }},
        {"CellVAlign", [](W &w, const QString &n, G *g) { w.Ident(n, CellVAlignNames.value(g->CellVAlign)); },
         [](const S &s, G *g) { g->CellVAlign = TCellVAlign(s.AsIdentIndex(CellVAlignNames)); }},
        {"CellHAlign", [](W &w, const QString &n, G *g) { w.Ident(n, CellHAlignNames.value(g->CellHAlign)); },
         [](const S &s, G *g) { g->CellHAlign = TCellHAlign(s.AsIdentIndex(CellHAlignNames)); }},
        {"CellIndex", [](W &w, const QString &n, G *g) { w.Integer(n, g->CellIndex); },
         [](const S &s, G *g) { g->CellIndex = int(s.AsInteger(IntMin, IntMax)); }},
        {"CellTransparent", [](W &w, const QString &n, G *g) { w.Boolean(n, g->CellTransparent); },
         [](const S &s, G *g) { g->CellTransparent = s.AsBoolean(); }},
        {"CellCreated", [](W &w, const QString &n, G *g) { w.Boolean(n, g->CellCreated); },
         [](const S &s, G *g) { g->CellCreated = s.AsBoolean(); }},
        {"CellBoolean", [](W &w, const QString &n, G *g) { w.Boolean(n, g->CellBoolean); },
         [](const S &s, G *g) { g->CellBoolean = s.AsBoolean(); }},
        {"CellCheckBoxState",
         [](W &w, const QString &n, G *g) { w.Ident(n, CheckBoxStateNames.value(g->CellCheckBoxState)); },
         [](const S &s, G *g) { g->CellCheckBoxState = TCheckBoxState(s.AsIdentIndex(CheckBoxStateNames)); }},
        {"CellAngle", [](W &w, const QString &n, G *g) { w.Integer(n, g->CellAngle); },
         [](const S &s, G *g) { g->CellAngle = int(s.AsInteger(IntMin, IntMax)); }},
        {"CellValue",
         [](W &w, const QString &n, G *g) {
             if (g->CellValue != 0)
                 w.Float(n, g->CellValue);
         },
         [](const S &s, G *g) { g->CellValue = s.AsFloat(); }},
        {"CellErrFrom", [](W &w, const QString &n, G *g) { w.Integer(n, g->CellErrFrom); },
         [](const S &s, G *g) { g->CellErrFrom = int(s.AsInteger(IntMin, IntMax)); }},
        {"CellErrLen", [](W &w, const QString &n, G *g) { w.Integer(n, g->CellErrLen); },
         [](const S &s, G *g) { g->CellErrLen = int(s.AsInteger(IntMin, IntMax)); }},
        {"CellText",
         [](W &w, const QString &n, G *g) {
             if (!g->CellText.isEmpty())
                 w.String(n, g->CellText);
         },
         [](const S &s, G *g) { g->CellText = s.AsString(); }},
    };
    return defs;
}

template <class T> void WriteNested(TRecordWriter &W, const QString &Path, const std::vector<TPropDef<T>> &Defs, T *Obj)
{
    for (const TPropDef<T> &d : Defs)
        if (d.Write)
            d.Write(W, Path + QLatin1Char('.') + QLatin1String(d.Name), Obj);
}

// The nested property a record entry names, or nullptr.
template <class T>
const TPropDef<T> *NestedDef(const TStreamProperty &P, const QString &Path, const std::vector<TPropDef<T>> &Defs)
{
    // Views, not copies: this runs for every property of every cell read.
    const QStringView full(P.Name);
    if (!full.startsWith(Path) || full.size() <= Path.size() || full[Path.size()] != QLatin1Char('.'))
        return nullptr;
    const QStringView name = full.mid(Path.size() + 1);
    for (const TPropDef<T> &d : Defs)
        if (name == QLatin1String(d.Name))
            return &d;
    return nullptr;
}

[[noreturn]] void UnknownProperty(const TStreamRecord &R, const TStreamProperty &P)
{
    P.Invalid(QStringLiteral("is no property of %1").arg(R.ClassName));
}

// ---- picture payloads: a bitmap as its BMP file after a 32-bit length, an
// icon as its icon file, a picture as its graphic's class name (a length
// byte and the name) and that graphic's data.

QByteArray GraphicBytes(TGraphic *G)
{
    QByteArray b;
    if (G && !G->Empty()) {
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        G->SaveToStream(buf);
    }
    return b;
}

QByteArray LengthPrefixed(const QByteArray &B)
{
    char n[4];
    qToLittleEndian(int32_t(B.size()), n);
    return QByteArray(n, 4) + B;
}

void LoadGraphic(TGraphic *G, const QByteArray &B)
{
    if (B.isEmpty())
        return;
    QByteArray copy = B;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    G->LoadFromStream(buf);
}

// The BMP file after the length; false when the length does not fit.
bool UnprefixBitmap(const QByteArray &B, QByteArray &Bmp)
{
    if (B.isEmpty()) {
        Bmp.clear();
        return true;
    }
    if (B.size() < 4)
        return false;
    const int32_t n = qFromLittleEndian<qint32>(B.constData());
    if (n < 0 || n != B.size() - 4)
        return false;
    Bmp = B.mid(4);
    return true;
}

QByteArray PictureBytes(TPicture *P)
{
    TGraphic *g = P->Graphic();
    if (!g || g->Empty())
        return QByteArray();
    const QByteArray cls = g->ClassName().toLatin1().left(255);
    QByteArray data = GraphicBytes(g);
    if (dynamic_cast<TBitmap *>(g))
        data = LengthPrefixed(data);
    return char(cls.size()) + cls + data;
}

// ---- one cell as read, held until the whole stream is known good

struct TReadCell
{
    int Col = 0, Row = 0;
    QString Text;
    bool HasProp = false;
    // Where the cell's properties record starts: it is read again when the
    // cell is stored, as holding every property of a whole grid's cells in
    // memory would cost many times the stream.
    int64_t PropsAt = -1;
    std::unique_ptr<TCellGraphic> Graphic;
    // The graphic's objects (bitmap slot, icon slot), handed to the cell's
    // new graphic when the cell is stored.
    std::unique_ptr<TObject> Bitmap, Icon;
};

struct TReadStream
{
    TGridPropIO Header;
    std::vector<int> Widths, Heights;
    std::vector<TReadCell> Cells;
};

class TGridStreamReader
{
public:
    explicit TGridStreamReader(TStream *S) : m_s(S), m_records(S) {}
    void Read(TReadStream &R);

private:
    [[noreturn]] void Broken(int64_t At, const QString &Why)
    {
        throw EReadError(QStringLiteral("Invalid stream format at offset %1: %2").arg(At).arg(Why));
    }
    void ReadHeader(TReadStream &R);
    TReadCell ReadCell();
    void ReadProperties(TReadCell &C, bool &HasGraphic);
    void ReadGraphic(TReadCell &C);
    void ReadPayload(TReadCell &C);
    std::vector<int> Numbers(const TStreamProperty &P, int Count, int Max);

    TStream *m_s;
    TRecordReader m_records;
    std::unique_ptr<TCellProperties> m_scratch;
};

std::vector<int> TGridStreamReader::Numbers(const TStreamProperty &P, int Count, int Max)
{
    const QStringList parts = P.AsString().split(u',', Qt::SkipEmptyParts);
    if (parts.size() < Count)
        P.Invalid(QStringLiteral("lists %1 sizes for %2").arg(parts.size()).arg(Count));
    std::vector<int> v;
    for (int i = 0; i < Count; ++i) {
        bool ok = false;
        const int n = parts[i].trimmed().toInt(&ok);
        if (!ok || n < 0 || n > Max)
            P.Invalid(QStringLiteral("holds the size \"%1\"").arg(parts[i]));
        v.push_back(n);
    }
    return v;
}

void TGridStreamReader::ReadHeader(TReadStream &R)
{
    const TStreamRecord rec = m_records.Read(QStringLiteral("TGridPropIO"));
    const TStreamProperty *widths = nullptr, *heights = nullptr;
    TGridPropIO &h = R.Header;
    for (const TStreamProperty &p : rec.Properties) {
        if (p.Name == QLatin1String("ColCount"))
            h.ColCount = int32_t(p.AsInteger(0, MaxFileCols));
        else if (p.Name == QLatin1String("RowCount"))
            h.RowCount = int32_t(p.AsInteger(0, MaxFileRows));
        else if (p.Name == QLatin1String("ColWidths"))
            widths = &p;
        else if (p.Name == QLatin1String("RowHeights"))
            heights = &p;
        else if (p.Name == QLatin1String("FullGrid"))
            h.FullGrid = p.AsBoolean();
        else if (p.Name == QLatin1String("ID"))
            h.ID = int32_t(p.AsInteger(IntMin, UINT32_MAX));
        else
            UnknownProperty(rec, p);
    }
    if (!h.FullGrid)
        return;
    // A whole grid replaces the target's sizes: they are checked here, before
    // the target is cleared.
    if (h.ColCount < 1 || h.RowCount < 1)
        Broken(rec.Offset, QStringLiteral("a whole grid of %1 columns and %2 rows").arg(h.ColCount).arg(h.RowCount));
    if (!widths || !heights)
        Broken(rec.Offset, QStringLiteral("a whole grid without its column widths and row heights"));
    R.Widths = Numbers(*widths, h.ColCount, 32767);
    R.Heights = Numbers(*heights, h.RowCount, 32767);
}

void TGridStreamReader::ReadProperties(TReadCell &C, bool &HasGraphic)
{
    C.PropsAt = m_s->Position();
    const TStreamRecord rec = m_records.Read(QStringLiteral("TGridCellPropIO"));
    // Each value is tried on scratch properties now, so that a bad one
    // stops the read before the grid changes. One scratch serves every cell.
    if (!m_scratch)
        m_scratch = std::make_unique<TCellProperties>(nullptr, 0, 0);
    HasGraphic = false;
    for (const TStreamProperty &p : rec.Properties) {
        if (p.Name == QLatin1String("HasGraphic")) {
            HasGraphic = p.AsBoolean();
        } else if (const TPropDef<TCellProperties> *d =
                       NestedDef(p, QStringLiteral("CellProperties"), CellPropertyDefs())) {
            d->Read(p, m_scratch.get());
        } else {
            UnknownProperty(rec, p);
        }
    }
}

void TGridStreamReader::ReadGraphic(TReadCell &C)
{
    const TStreamRecord rec = m_records.Read(QStringLiteral("TGridGraphicIO"));
    C.Graphic = std::make_unique<TCellGraphic>();
    for (const TStreamProperty &p : rec.Properties) {
        const TPropDef<TCellGraphic> *d = NestedDef(p, QStringLiteral("CellGraphic"), CellGraphicDefs());
        if (!d)
            UnknownProperty(rec, p);
        d->Read(p, C.Graphic.get());
    }
    ReadPayload(C);
}

void TGridStreamReader::ReadPayload(TReadCell &C)
{
    auto only = [](const TStreamRecord &R, const QString &Name) -> const TStreamProperty * {
        const TStreamProperty *found = nullptr;
        for (const TStreamProperty &p : R.Properties) {
            if (p.Name != Name)
                UnknownProperty(R, p);
            found = &p;
        }
        return found;
    };
    const int64_t at = m_s->Position();
    try {
        switch (C.Graphic->CellType) {
        case ctBitmap:
        case ctBitButton: {
            const TStreamRecord rec = m_records.Read(QStringLiteral("TGridBMPIO"));
            auto bmp = std::make_unique<TBitmap>();
            if (const TStreamProperty *p = only(rec, QStringLiteral("Bitmap.Data"))) {
                QByteArray data;
                if (!UnprefixBitmap(p->AsBinary(), data))
                    p->Invalid(QStringLiteral("holds a bitmap whose length does not fit"));
                LoadGraphic(bmp.get(), data);
            }
            C.Bitmap = std::move(bmp);
            break;
        }
        case ctIcon: {
            const TStreamRecord rec = m_records.Read(QStringLiteral("TGridIconIO"));
            auto icon = std::make_unique<TIcon>();
            if (const TStreamProperty *p = only(rec, QStringLiteral("Icon.Data")))
                LoadGraphic(icon.get(), p->AsBinary());
            C.Icon = std::move(icon);
            break;
        }
        case ctPicture: {
            const TStreamRecord rec = m_records.Read(QStringLiteral("TGridPicIO"));
            auto pic = std::make_unique<TPicture>();
            if (const TStreamProperty *p = only(rec, QStringLiteral("Picture.Data"))) {
                QByteArray b = p->AsBinary();
                if (!b.isEmpty()) {
                    const int n = static_cast<unsigned char>(b[0]);
                    if (b.size() < 1 + n)
                        p->Invalid(QStringLiteral("holds no graphic class name"));
                    const QString cls = QString::fromLatin1(b.mid(1, n));
                    b = b.mid(1 + n);
                    if (cls == QLatin1String("TBitmap") && !UnprefixBitmap(QByteArray(b), b))
                        p->Invalid(QStringLiteral("holds a bitmap whose length does not fit"));
                    QBuffer buf(&b);
                    buf.open(QIODevice::ReadOnly);
                    pic->LoadFromStream(buf);
                }
            }
            C.Bitmap = std::move(pic);
            break;
        }
        case ctFilePicture: {
            const TStreamRecord rec = m_records.Read(QStringLiteral("TGridFilePicIO"));
            QString name;
            int w = 0, h = 0;
            for (const TStreamProperty &p : rec.Properties) {
                if (p.Name == QLatin1String("Picture.Filename"))
                    name = p.AsString();
                else if (p.Name == QLatin1String("Picture.Width"))
                    w = int(p.AsInteger(0, IntMax));
                else if (p.Name == QLatin1String("Picture.Height"))
                    h = int(p.AsInteger(0, IntMax));
                else
                    UnknownProperty(rec, p);
            }
            auto pic = std::make_unique<TFilePicture>();
            pic->SetStored(name, w, h);
            C.Bitmap = std::move(pic);
            break;
        }
        case ctRadio:
        case ctImages: {
            const TStreamRecord rec = m_records.Read(QStringLiteral("TGridSLIO"));
            auto strings = std::make_unique<TStringList>();
            if (const TStreamProperty *p = only(rec, QStringLiteral("Strings.Strings")))
                strings->AddStrings(p->AsList());
            if (C.Graphic->CellType == ctRadio) {
                C.Bitmap = std::move(strings);
                break;
            }
            // An image list travels as the comma text of its indexes.
            auto list = std::make_unique<TIntList>();
            list->SetStrValue(strings->CommaText());
            C.Bitmap = std::move(list);
            break;
        }
        default: break;
        }
    } catch (const EReadError &) {
        throw;
    } catch (const Exception &E) {
        // A picture that does not decode, an index that is no number.
        Broken(at, E.Message);
    }
}

TReadCell TGridStreamReader::ReadCell()
{
    const TStreamRecord rec = m_records.Read(QStringLiteral("TGridCellIO"));
    TReadCell c;
    for (const TStreamProperty &p : rec.Properties) {
        if (p.Name == QLatin1String("Col"))
            c.Col = int(p.AsInteger(0, 65535));
        else if (p.Name == QLatin1String("Row"))
            c.Row = int(p.AsInteger(0, 65535));
        else if (p.Name == QLatin1String("Cell"))
            c.Text = p.AsString();
        else if (p.Name == QLatin1String("HasProp"))
            c.HasProp = p.AsBoolean();
        else
            UnknownProperty(rec, p);
    }
    if (c.HasProp) {
        bool graphic = false;
        ReadProperties(c, graphic);
        if (graphic)
            ReadGraphic(c);
    }
    return c;
}

void TGridStreamReader::Read(TReadStream &R)
{
    ReadHeader(R);
    // A spare byte after the last record is no record.
    while (m_s->Size() - m_s->Position() >= 2)
        R.Cells.push_back(ReadCell());
}

} // namespace

namespace {

// One cell's records: the cell at real column c, row r, written as column At.
void WriteCell(QByteArray &out, TLoomStringGrid *Grid, int c, int At, int r)
{
    TGridCellIO cell;
    cell.Col = uint16_t(At);
    cell.Row = uint16_t(r);
    cell.Cell = Grid->Cells(c, r);
    cell.HasProp = Grid->HasCellProperties(c, r);
    TRecordWriter w(cell.ClassName());
    w.Integer(QStringLiteral("Col"), cell.Col);
    w.Integer(QStringLiteral("Row"), cell.Row);
    if (!cell.Cell.isEmpty())
        w.String(QStringLiteral("Cell"), cell.Cell);
    w.Boolean(QStringLiteral("HasProp"), cell.HasProp);
    out += w.Finish();
    if (!cell.HasProp)
        return;

    TGridCellPropIO props;
    props.SetCellProperties(Grid->CellProperties(c, r));
    TCellGraphic *graphic = Grid->GetCellGraphic(c, r);
    const TCellType kind = Grid->GetCellType(c, r);
    switch (kind) {
    case ctEmpty: props.HasGraphic = false; break;
    case ctBitmap:
    case ctIcon:
    case ctRadio:
    case ctImages:
    case ctPicture:
    case ctFilePicture:
    case ctBitButton: props.HasGraphic = graphic && graphic->CellCreated; break;
    default: props.HasGraphic = graphic != nullptr; break;
    }
    TRecordWriter pw(props.ClassName());
    WriteNested(pw, QStringLiteral("CellProperties"), CellPropertyDefs(), props.CellProperties());
    pw.Boolean(QStringLiteral("HasGraphic"), props.HasGraphic);
    out += pw.Finish();
    if (!props.HasGraphic)
        return;

    TGridGraphicIO gio;
    gio.CellGraphic()->CellText.clear();
    gio.CellGraphic()->Assign(graphic);
    TRecordWriter gw(gio.ClassName());
    WriteNested(gw, QStringLiteral("CellGraphic"), CellGraphicDefs(), gio.CellGraphic());
    out += gw.Finish();

    TObject *payload = graphic->CellBitmap();
    switch (kind) {
    case ctBitmap:
    case ctBitButton: {
        TRecordWriter bw(QStringLiteral("TGridBMPIO"));
        bw.Binary(QStringLiteral("Bitmap.Data"),
                  LengthPrefixed(GraphicBytes(dynamic_cast<TBitmap *>(payload))));
        out += bw.Finish();
        break;
    }
    case ctIcon: {
        TRecordWriter iw(QStringLiteral("TGridIconIO"));
        if (auto *icon = dynamic_cast<TIcon *>(graphic->CellIcon()); icon && !icon->Empty())
            iw.Binary(QStringLiteral("Icon.Data"), GraphicBytes(icon));
        out += iw.Finish();
        break;
    }
    case ctPicture: {
        TRecordWriter pw2(QStringLiteral("TGridPicIO"));
        if (auto *pic = dynamic_cast<TPicture *>(payload); pic && pic->Graphic())
            pw2.Binary(QStringLiteral("Picture.Data"), PictureBytes(pic));
        out += pw2.Finish();
        break;
    }
    case ctFilePicture: {
        TRecordWriter fw(QStringLiteral("TGridFilePicIO"));
        if (auto *fp = dynamic_cast<TFilePicture *>(payload)) {
            if (!fp->Filename().isEmpty())
                fw.String(QStringLiteral("Picture.Filename"), fp->Filename());
            fw.Integer(QStringLiteral("Picture.Width"), fp->Width());
            fw.Integer(QStringLiteral("Picture.Height"), fp->Height());
        }
        out += fw.Finish();
        break;
    }
    case ctRadio:
    case ctImages: {
        TGridSLIO sl;
        if (kind == ctRadio) {
            if (auto *items = dynamic_cast<TStrings *>(payload))
                sl.Strings()->Assign(items);
        } else if (auto *list = dynamic_cast<TIntList *>(payload)) {
            sl.Strings()->SetCommaText(list->StrValue());
        }
        TRecordWriter lw(sl.ClassName());
        if (sl.Strings()->Count() > 0) {
            QStringList lines;
            for (int i = 0; i < sl.Strings()->Count(); ++i)
                lines << sl.Strings()->Get(i);
            lw.List(QStringLiteral("Strings.Strings"), lines);
        }
        out += lw.Finish();
        break;
    }
    default: break;
    }
}

// The header and the cells of rows Top..Bottom in the real columns Cols
// (-1: no column shown there), written as columns First, First + 1 ...
void WriteCells(TLoomStringGrid *Grid, const std::vector<int> &Cols, int First, int Top, int Bottom, bool Storage,
                TStream *Stream)
{
    const int last = First + int(Cols.size()) - 1;
    // A cell record keeps its place in 16 bits: a wider rectangle would put
    // cells in the wrong places.
    if (First < 0 || Top < 0 || last < First || Bottom < Top || last > 65535 || Bottom > 65535)
        throw ELoomGridError(QStringLiteral("Cells %1,%2 to %3,%4 cannot be written to a grid stream (columns and "
                                            "rows 0 to 65535)")
                                 .arg(First)
                                 .arg(Top)
                                 .arg(last)
                                 .arg(Bottom));
    const int hidden = Storage ? Grid->NumHiddenColumns() : 0;
    TGridPropIO header;
    header.ColCount = last - First + 1;
    header.RowCount = Bottom - Top + 1;
    header.FullGrid = Grid->SaveFixedCells
                          ? Grid->RowCount() == header.RowCount && Grid->ColCount() + hidden == header.ColCount
                          : Grid->RowCount() - Grid->FixedRows() == header.RowCount &&
                                Grid->ColCount() + hidden - Grid->FixedCols() == header.ColCount;
    header.ID = GridStreamID(Grid);
    QStringList widths, heights;
    for (size_t k = 0; k < Cols.size(); ++k) {
        const int d = First + int(k);
        widths << QString::number(Storage && Cols[k] >= 0 ? Grid->AllColWidths(Cols[k])
                                  : d < Grid->ColCount()  ? Grid->ColWidths(d)
                                                          : Grid->DefaultColWidth());
    }
    for (int r = Top; r <= Bottom; ++r)
        heights << QString::number(r < Grid->RowCount() ? Grid->RowHeights(r) : Grid->DefaultRowHeight());
    header.ColWidths = widths.join(u',');
    header.RowHeights = heights.join(u',');

    QByteArray out;
    {
        TRecordWriter w(header.ClassName());
        w.Integer(QStringLiteral("ColCount"), header.ColCount);
        w.Integer(QStringLiteral("RowCount"), header.RowCount);
        w.String(QStringLiteral("ColWidths"), header.ColWidths);
        w.String(QStringLiteral("RowHeights"), header.RowHeights);
        w.Boolean(QStringLiteral("FullGrid"), header.FullGrid);
        w.Integer(QStringLiteral("ID"), header.ID);
        out += w.Finish();
    }
    TFileProgress progress(Grid);
    Grid->ExportNotification(esExportStart, Top);
    for (int r = Top; r <= Bottom; ++r) {
        Grid->ExportNotification(esExportNextRow, r);
        for (size_t k = 0; k < Cols.size(); ++k)
            if (Cols[k] >= 0)
                WriteCell(out, Grid, Cols[k], First + int(k), r);
        progress.Report(r - Top, Bottom - Top);
    }
    Grid->ExportNotification(esExportDone, -1);
    Stream->WriteBuffer(out);
}

} // namespace

void SaveRectToBinStream(TLoomStringGrid *Grid, const TGridRect &Rect, TStream *Stream)
{
    // The rectangle is in shown columns; each cell is read from the column
    // shown there. (A rectangle past column 65535 is refused in any case: no
    // list of its columns is made beyond that.)
    const int right = std::min(Rect.Right, std::max(Rect.Left, 70000));
    WriteCells(Grid, SavedColumns(Grid, Rect.Left, right, false), Rect.Left, Rect.Top, Rect.Bottom, false, Stream);
}

void SaveToBinStream(TLoomStringGrid *Grid, TStream *Stream)
{
    WriteCells(Grid, SavedColumns(Grid, Grid->SaveStartCol(), Grid->SaveEndCol(), Grid->SaveHiddenCells),
               Grid->SaveStartCol(), Grid->SaveStartRow(), Grid->SaveEndRow(), Grid->SaveHiddenCells, Stream);
}

void SaveToBinFile(TLoomStringGrid *Grid, const QString &FileName)
{
    TMemoryStream s;
    SaveToBinStream(Grid, &s);
    s.SaveToFile(FileName);
}

namespace {

// A block's header against its cells: the cells lie in the block, and the
// block is no larger than they fill (rows are written whole; a column is
// left out only where a grid shows none, so the first and last are there).
static_assert(MaxStreamGridCols == MaxFileCols && MaxStreamGridRows == MaxFileRows,
              "a pasted stream grows the grid as far as a file may");
void CheckBlock(const TReadStream &In)
{
    const TGridPropIO &h = In.Header;
    const auto broken = [&](const QString &Why) {
        throw EReadError(QStringLiteral("Invalid stream format: ") + Why);
    };
    if (In.Cells.empty() && !h.FullGrid) {
        if (h.ColCount > 1 || h.RowCount > 1)
            broken(QStringLiteral("a block of %1 columns and %2 rows without cells").arg(h.ColCount).arg(h.RowCount));
        return;
    }
    // Every cell of the block is written, empty ones too: a header larger
    // than its cells fill would grow the grid for nothing (two cells can
    // claim 65,536 x 65,536).
    const int64_t area = int64_t(h.ColCount) * h.RowCount;
    if (int64_t(In.Cells.size()) < area)
        broken(QStringLiteral("a block of %1 columns and %2 rows holds only %3 cells")
                   .arg(h.ColCount)
                   .arg(h.RowCount)
                   .arg(In.Cells.size()));
    if (h.FullGrid)
        return; // its sizes came with a width and a height each
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (const TReadCell &c : In.Cells) {
        left = std::min(left, c.Col);
        right = std::max(right, c.Col);
        top = std::min(top, c.Row);
        bottom = std::max(bottom, c.Row);
    }
    const int64_t cols = int64_t(right) - left + 1, rows = int64_t(bottom) - top + 1;
    if (h.ColCount != cols || h.RowCount != rows)
        broken(QStringLiteral("a header of %1 columns and %2 rows over cells of %3 columns and %4 rows")
                   .arg(h.ColCount)
                   .arg(h.RowCount)
                   .arg(cols)
                   .arg(rows));
}

} // namespace

void CheckBinStream(TStream *Stream, int &Cols, int &Rows, int32_t &ID)
{
    const TStreamPositionKeeper Back(Stream);
    TReadStream in;
    TGridStreamReader(Stream).Read(in);
    CheckBlock(in);
    Cols = in.Header.ColCount;
    Rows = in.Header.RowCount;
    ID = in.Header.ID;
}

namespace {

// How a read stream's cells are placed: at a point as they are, at a point
// as the user pastes them (into cells the user may paste into, shown
// columns mapped to real ones), or as a file that replaces the grid when it
// holds a whole grid.
enum class TPlacing { AtPoint, Paste, Load };

TCellStreamPaste PlaceCells(TLoomStringGrid *Grid, const TPoint &Point, TStream *Stream, TPlacing How)
{
    TReadStream in;
    TGridStreamReader(Stream).Read(in);
    CheckBlock(in);
    // The stream ends where it was read to, whatever is read again below.
    const TStreamPositionKeeper at_end(Stream);

    const TGridPropIO &h = in.Header;
    // The first cell fixes the offset: at a point it lands there; a whole
    // grid saved without its fixed cells starts past them.
    int offCol = 0, offRow = 0;
    if (!in.Cells.empty()) {
        offCol = in.Cells.front().Col;
        offRow = in.Cells.front().Row;
    }
    const bool replace = How == TPlacing::Load && h.FullGrid;
    if (replace && (h.ColCount + offCol > MaxFileCols || h.RowCount + offRow > MaxFileRows))
        offCol = offRow = 0;
    if (replace) {
        Grid->Clear();
        Grid->SetRowCount(h.RowCount + offRow);
        Grid->SetColCount(h.ColCount + offCol);
        for (int c = 0; c < h.ColCount; ++c)
            Grid->SetColWidths(offCol + c, in.Widths[size_t(c)]);
        for (int r = 0; r < h.RowCount; ++r)
            Grid->SetRowHeights(offRow + r, in.Heights[size_t(r)]);
    }
    TCellStreamPaste result;
    result.Cols = h.ColCount;
    result.Rows = h.RowCount;
    TFileProgress progress(Grid);
    TLoadPump pump;
    int lastRow = -1;
    for (TReadCell &cell : in.Cells) {
        ++result.Cells;
        int col = cell.Col + (replace ? 0 : Point.X - offCol);
        const int row = cell.Row + (replace ? 0 : Point.Y - offRow);
        if (col < 0 || row < 0 || row >= Grid->RowCount())
            continue;
        if (How == TPlacing::Paste) {
            // The user pastes into the shown columns, and only where an edit
            // could write.
            if (col >= Grid->ColCount())
                continue;
            col = Grid->RealColIndex(col);
            if (!Grid->Navigation()->AllowClipboardAlways && !Grid->IsEditable(col, row))
                continue;
            bool allow = true;
            QString text = cell.Text;
            if (Grid->OnClipboardBeforePasteCell)
                Grid->OnClipboardBeforePasteCell(Grid, Grid->MapRealColToDisplay(col), row, text, allow);
            if (!allow)
                continue;
            cell.Text = text;
        } else if (col >= Grid->TotalColCount()) {
            continue;
        }
        ++result.Stored;
        Grid->SetCells(col, row, cell.Text);
        if (row != lastRow) {
            lastRow = row;
            progress.Report(row, Grid->RowCount());
            pump.Step();
        }
        if (!cell.HasProp)
            continue;
        auto props = std::make_unique<TCellProperties>(Grid, col, row);
        props->Assign(Grid->CellProperties(col, row));
        Stream->SetPosition(cell.PropsAt);
        for (const TStreamProperty &p : TRecordReader(Stream).Read().Properties)
            if (const TPropDef<TCellProperties> *d = NestedDef(p, QStringLiteral("CellProperties"), CellPropertyDefs()))
                d->Read(p, props.get());
        props->SetOwnerCol(col);
        props->SetOwnerRow(row);
        Grid->PutCellProperties(col, row, std::move(props));
        if (cell.Graphic) {
            TCellGraphic *g = Grid->CreateCellGraphic(col, row);
            g->Assign(cell.Graphic.get());
            if (auto *read = dynamic_cast<TIntList *>(cell.Bitmap.get())) {
                // An image list knows its cell and repaints it on a change.
                auto list = std::make_unique<TIntList>(col, row);
                list->SetStrValue(read->StrValue());
                list->OnChange = [Grid](TObject *, int c, int r) { Grid->RepaintCell(Grid->MapRealColToDisplay(c), r); };
                cell.Bitmap = std::move(list);
            }
            if (cell.Bitmap)
                g->SetCellBitmap(cell.Bitmap.release(), true);
            if (cell.Icon)
                g->SetCellIcon(cell.Icon.release(), true);
        }
    }
    return result;
}

} // namespace

void LoadAtPointFromBinStream(TLoomStringGrid *Grid, const TPoint &Point, TStream *Stream)
{
    PlaceCells(Grid, Point, Stream, TPlacing::AtPoint);
}

TCellStreamPaste PasteAtPointFromBinStream(TLoomStringGrid *Grid, const TPoint &Point, TStream *Stream)
{
    return PlaceCells(Grid, Point, Stream, TPlacing::Paste);
}

void LoadFromBinStream(TLoomStringGrid *Grid, TStream *Stream)
{
    PlaceCells(Grid, TPoint(0, 0), Stream, TPlacing::Load);
    int nodes = 0;
    for (int r = Grid->FixedRows(); r < Grid->RowCount(); ++r)
        if (Grid->GetCellType(0, r) == ctNode)
            ++nodes;
    Grid->SetNodeCount(nodes);
    if (nodes > 0)
        Grid->RepaintCol(0);
}

void LoadFromBinFile(TLoomStringGrid *Grid, const QString &FileName)
{
    TMemoryStream s;
    s.SetBytes(ReadFileBytes(FileName));
    try {
        LoadFromBinStream(Grid, &s);
    } catch (const EReadError &E) {
        throw EReadError(FileName + QStringLiteral(": ") + E.Message);
    }
}
