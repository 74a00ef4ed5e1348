// Persistence of the column grid: the column definitions as a column stream,
// and the order the user arranged the columns in as "CP"+position keys of an
// INI file.
//
// The column stream is a binary component stream ("TPF0", the carrier class
// ZAzoRadoroDeroIO with an empty name, its one property Items written as a
// collection of definitions). Each definition is a list of named, typed
// values: integers in 1, 2 or 4 bytes, strings, identifiers (enumerations and
// named colours), Booleans, sets, string lists. A stream is outside input:
// it is read whole and checked before the definitions change, so a broken
// stream (EReadError) or one with more definitions than the grid has columns
// (ELoomGridError "Grid index out of range") leaves the grid as it was.

#include "grid/columngrid.h"

#include "platform/rtl/compstream.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"
#include "platform/ui/colors.h"

#include <functional>

#include <map>
#include <memory>
#include <vector>

namespace {

const char *const CarrierClass = "ZAzoRadoroDeroIO";

const QStringList &EditorNames() { return EditorTypeNames(); }

const QStringList &SortStyleNames()
{
    static const QStringList n = {
        "ssAutomatic", "ssAlphabetic", "ssNumeric", "ssDate", "ssAlphaNoCase", "ssAlphaCase", "ssShortDateEU",
        "ssShortDateUS", "ssCustom", "ssFinancial", "ssAnsiAlphaCase", "ssAnsiAlphaNoCase", "ssRaw", "ssHTML",
        "ssImages", "ssCheckBox", "ssDateTime", "ssTime", "ssAlphaNumeric", "ssAlphaNumericNoCase"};
    return n;
}

const QStringList AlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};
const QStringList PopupTypeNames = {"cpFixedCellsRClick",  "cpFixedCellsLClick", "cpNormalCellsRClick",
                                    "cpNormalCellsLClick", "cpAllCellsRClick",   "cpAllCellsLClick"};
const QStringList PenStyleNames = {"psSolid",      "psDash",  "psDot",       "psDashDot", "psDashDotDot",
                                   "psClear",      "psInsideFrame", "psUserStyle", "psAlternate"};
const QStringList BorderNames = {"cbTop", "cbLeft", "cbRight", "cbBottom"};
const QStringList FontStyleNames = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// ---- Writing ----------------------------------------------------------------

void WriteSet(TRecordWriter &W, const QString &Name, unsigned Bits, const QStringList &Names)
{
    QStringList members;
    for (int i = 0; i < Names.size(); ++i)
        if (Bits & (1u << i))
            members << Names[i];
    W.Set(Name, members);
}

// A named colour as its identifier, any other as its number.
void WriteColour(TRecordWriter &W, const QString &Name, TColor C)
{
    const QString s = ColorToString(C);
    if (s.startsWith(QLatin1String("cl")))
        W.Ident(Name, s);
    else
        W.Integer(Name, int(C));
}

void WriteLines(TRecordWriter &W, const QString &Name, const TStrings *L)
{
    if (L->Count() > 0)
        W.List(Name, L->ToStringList());
}

void WriteFont(TRecordWriter &W, const QString &P, const TFont *F)
{
    WriteColour(W, P + QLatin1String(".Color"), F->Color());
    W.Integer(P + QLatin1String(".Height"), F->Height());
    W.String(P + QLatin1String(".Name"), F->Name());
    WriteSet(W, P + QLatin1String(".Style"), F->Style(), FontStyleNames);
}

void WritePen(TRecordWriter &W, const QString &P, const TPen *Pen)
{
    WriteColour(W, P + QLatin1String(".Color"), Pen->Color());
    W.Ident(P + QLatin1String(".Style"), PenStyleNames.value(int(Pen->Style())));
    W.Integer(P + QLatin1String(".Width"), Pen->Width());
}

// One definition's published properties, in their stream order.
void WriteItem(TRecordWriter &W, TGridColumnItem *C)
{
    W.Integer(QStringLiteral("AutoMinSize"), C->AutoMinSize);
    W.Integer(QStringLiteral("AutoMaxSize"), C->AutoMaxSize);
    W.Ident(QStringLiteral("Alignment"), AlignmentNames.value(int(C->Alignment())));
    WriteSet(W, QStringLiteral("Borders"), C->Borders(), BorderNames);
    WritePen(W, QStringLiteral("BorderPen"), C->BorderPen());
    // Written even when empty: a new definition's texts are "N" and "Y".
    W.String(QStringLiteral("CheckFalse"), C->CheckFalse);
    W.String(QStringLiteral("CheckTrue"), C->CheckTrue);
    WriteColour(W, QStringLiteral("Color"), C->Color());
    W.Ident(QStringLiteral("ColumnPopupType"), PopupTypeNames.value(int(C->ColumnPopupType)));
    WriteLines(W, QStringLiteral("ComboItems.Strings"), C->ComboItems());
    W.Integer(QStringLiteral("DropDownCount"), C->DropDownCount);
    W.Integer(QStringLiteral("EditLength"), C->EditLength);
    if (!C->EditMask.isEmpty())
        W.String(QStringLiteral("EditMask"), C->EditMask);
    W.Ident(QStringLiteral("Editor"), EditorNames().value(int(C->Editor())));
    WriteLines(W, QStringLiteral("Filter.Strings"), C->Filter());
    W.Boolean(QStringLiteral("FilterCaseSensitive"), C->FilterCaseSensitive);
    W.Boolean(QStringLiteral("Fixed"), C->Fixed());
    if (!C->FloatFormat().isEmpty())
        W.String(QStringLiteral("FloatFormat"), C->FloatFormat());
    WriteFont(W, QStringLiteral("Font"), C->Font());
    if (!C->Header().isEmpty())
        W.String(QStringLiteral("Header"), C->Header());
    W.Ident(QStringLiteral("HeaderAlignment"), AlignmentNames.value(int(C->HeaderAlignment())));
    WriteFont(W, QStringLiteral("HeaderFont"), C->HeaderFont());
    W.Integer(QStringLiteral("MinSize"), C->MinSize);
    W.Integer(QStringLiteral("MaxSize"), C->MaxSize);
    if (!C->Name.isEmpty())
        W.String(QStringLiteral("Name"), C->Name);
    W.Boolean(QStringLiteral("Password"), C->Password());
    if (!C->PrintBorderCustom)
        W.Boolean(QStringLiteral("PrintBorderCustom"), false);
    WriteSet(W, QStringLiteral("PrintBorders"), C->PrintBorders, BorderNames);
    WritePen(W, QStringLiteral("PrintBorderPen"), C->PrintBorderPen());
    WriteColour(W, QStringLiteral("PrintColor"), C->PrintColor);
    if (!C->PrintFontCustom)
        W.Boolean(QStringLiteral("PrintFontCustom"), false);
    WriteFont(W, QStringLiteral("PrintFont"), C->PrintFont());
    W.Boolean(QStringLiteral("ReadOnly"), C->ReadOnly);
    W.Boolean(QStringLiteral("ShowBands"), C->ShowBands());
    W.Ident(QStringLiteral("SortStyle"), SortStyleNames().value(int(C->SortStyle)));
    if (!C->SortPrefix.isEmpty())
        W.String(QStringLiteral("SortPrefix"), C->SortPrefix);
    if (!C->SortSuffix.isEmpty())
        W.String(QStringLiteral("SortSuffix"), C->SortSuffix);
    W.Integer(QStringLiteral("SpinMax"), C->SpinMax);
    W.Integer(QStringLiteral("SpinMin"), C->SpinMin);
    W.Integer(QStringLiteral("SpinStep"), C->SpinStep);
    W.Integer(QStringLiteral("Tag"), C->Tag);
    W.Integer(QStringLiteral("Width"), C->Width());
}

// ---- Reading ----------------------------------------------------------------

[[noreturn]] void Broken(const QString &Why)
{
    throw EReadError(QStringLiteral("Invalid column stream: ") + Why);
}

// The names a set or identifier value may take.
int NameIndex(const TStreamValue &V, const QStringList &Names, const QString &Prop)
{
    const int i = V.Type == vaIdent ? Names.indexOf(V.Text) : -1;
    if (i < 0)
        Broken(QStringLiteral("%1 cannot be \"%2\"").arg(Prop, V.Text));
    return i;
}

unsigned SetBits(const TStreamValue &V, const QStringList &Names, const QString &Prop)
{
    if (V.Type != vaSet)
        Broken(QStringLiteral("%1 is no set").arg(Prop));
    unsigned bits = 0;
    for (const QString &n : V.Items) {
        const int i = Names.indexOf(n);
        if (i < 0)
            Broken(QStringLiteral("%1 cannot hold \"%2\"").arg(Prop, n));
        bits |= 1u << i;
    }
    return bits;
}

void IdentOf(const TStreamValue &V, const QString &Prop)
{
    if (V.Type != vaIdent)
        Broken(QStringLiteral("%1 is no component name").arg(Prop));
}

int IntOf(const TStreamValue &V, const QString &Prop)
{
    if (V.Type != vaInt8 && V.Type != vaInt16 && V.Type != vaInt32)
        Broken(QStringLiteral("%1 is no integer").arg(Prop));
    return int(V.Int);
}

QString TextOf(const TStreamValue &V, const QString &Prop)
{
    if (!IsStringType(V.Type))
        Broken(QStringLiteral("%1 is no string").arg(Prop));
    return V.Text;
}

bool BoolOf(const TStreamValue &V, const QString &Prop)
{
    if (V.Type != vaTrue && V.Type != vaFalse)
        Broken(QStringLiteral("%1 is no Boolean").arg(Prop));
    return V.Type == vaTrue;
}

TColor ColourOf(const TStreamValue &V, const QString &Prop)
{
    if (V.Type == vaIdent) {
        TColor c = 0;
        if (!IdentToColor(V.Text, c))
            Broken(QStringLiteral("%1 cannot be \"%2\"").arg(Prop, V.Text));
        return c;
    }
    return TColor(IntOf(V, Prop));
}

void SetLines(TStrings *L, const TStreamValue &V, const QString &Prop)
{
    if (V.Type != vaList)
        Broken(QStringLiteral("%1 is no string list").arg(Prop));
    L->Clear();
    for (const QString &s : V.Items)
        L->Add(s);
}

// Font and pen values by their part after the dot; false for another part.
bool SetFontPart(TFont *F, const QString &Part, const TStreamValue &V, const QString &Prop)
{
    if (Part == QLatin1String("Color"))
        F->SetColor(ColourOf(V, Prop));
    else if (Part == QLatin1String("Height")) {
        const int h = IntOf(V, Prop);
        if (h < -2184 || h > 2184)
            Broken(QStringLiteral("%1 %2").arg(Prop).arg(h));
        F->SetHeight(h);
    } else if (Part == QLatin1String("Name"))
        F->SetName(TextOf(V, Prop));
    else if (Part == QLatin1String("Style"))
        F->SetStyle(SetBits(V, FontStyleNames, Prop));
    else if (Part == QLatin1String("Size")) {
        const int s = IntOf(V, Prop);
        if (s < 1 || s > 1638)
            Broken(QStringLiteral("%1 %2").arg(Prop).arg(s));
        F->SetSize(s);
    } else if (Part == QLatin1String("Charset"))
        IntOf(V, Prop); // the platform draws every charset alike
    else
        return false;
    return true;
}

bool SetPenPart(TPen *P, const QString &Part, const TStreamValue &V, const QString &Prop)
{
    if (Part == QLatin1String("Color"))
        P->SetColor(ColourOf(V, Prop));
    else if (Part == QLatin1String("Style"))
        P->SetStyle(TPenStyle(NameIndex(V, PenStyleNames, Prop)));
    else if (Part == QLatin1String("Width")) {
        const int w = IntOf(V, Prop);
        if (w < 0 || w > 1000)
            Broken(QStringLiteral("%1 %2").arg(Prop).arg(w));
        P->SetWidth(w);
    } else
        return false;
    return true;
}

// A definition read from the stream: its values on a definition outside any
// grid (so nothing reaches a grid while reading), and its width.
struct TReadColumn
{
    std::unique_ptr<TGridColumnItem> Item = std::make_unique<TGridColumnItem>(nullptr);
    int Width = -1;
};

void ApplyValue(TReadColumn &R, const QString &Prop, const TStreamValue &V)
{
    TGridColumnItem *C = R.Item.get();
    const int dot = Prop.indexOf(u'.');
    if (dot > 0) {
        const QString head = Prop.left(dot), part = Prop.mid(dot + 1);
        bool known = false;
        if (head == QLatin1String("Font"))
            known = SetFontPart(C->Font(), part, V, Prop);
        else if (head == QLatin1String("HeaderFont"))
            known = SetFontPart(C->HeaderFont(), part, V, Prop);
        else if (head == QLatin1String("PrintFont"))
            known = SetFontPart(C->PrintFont(), part, V, Prop);
        else if (head == QLatin1String("BorderPen"))
            known = SetPenPart(C->BorderPen(), part, V, Prop);
        else if (head == QLatin1String("PrintBorderPen"))
            known = SetPenPart(C->PrintBorderPen(), part, V, Prop);
        else if (Prop == QLatin1String("ComboItems.Strings")) {
            SetLines(C->ComboItems(), V, Prop);
            known = true;
        } else if (Prop == QLatin1String("Filter.Strings")) {
            SetLines(C->Filter(), V, Prop);
            known = true;
        }
        if (!known)
            Broken(QStringLiteral("no property %1").arg(Prop));
        return;
    }
    static const std::map<QString, std::function<void(TReadColumn &, const TStreamValue &, const QString &)>> props = {
        {"AutoMinSize", [](TReadColumn &r, auto &v, auto &p) { r.Item->AutoMinSize = IntOf(v, p); }},
        {"AutoMaxSize", [](TReadColumn &r, auto &v, auto &p) { r.Item->AutoMaxSize = IntOf(v, p); }},
        {"Alignment",
         [](TReadColumn &r, auto &v, auto &p) { r.Item->SetAlignment(TAlignment(NameIndex(v, AlignmentNames, p))); }},
        {"Borders", [](TReadColumn &r, auto &v, auto &p) { r.Item->SetBorders(SetBits(v, BorderNames, p)); }},
        {"CheckFalse", [](TReadColumn &r, auto &v, auto &p) { r.Item->CheckFalse = TextOf(v, p); }},
        {"CheckTrue", [](TReadColumn &r, auto &v, auto &p) { r.Item->CheckTrue = TextOf(v, p); }},
        {"Color", [](TReadColumn &r, auto &v, auto &p) { r.Item->SetColor(ColourOf(v, p)); }},
        // References to other components are resolved by the form that owns
        // them; a stream names them only.
        {"ColumnPopup", [](TReadColumn &, auto &v, auto &p) { IdentOf(v, p); }},
        {"ColumnPopupType",
         [](TReadColumn &r, auto &v, auto &p) {
             r.Item->ColumnPopupType = TColumnPopupType(NameIndex(v, PopupTypeNames, p));
         }},
        {"DropDownCount", [](TReadColumn &r, auto &v, auto &p) { r.Item->DropDownCount = IntOf(v, p); }},
        {"EditLength", [](TReadColumn &r, auto &v, auto &p) { r.Item->EditLength = IntOf(v, p); }},
        {"EditLink", [](TReadColumn &, auto &v, auto &p) { IdentOf(v, p); }},
        {"EditMask", [](TReadColumn &r, auto &v, auto &p) { r.Item->EditMask = TextOf(v, p); }},
        {"Editor",
         [](TReadColumn &r, auto &v, auto &p) { r.Item->SetEditor(TEditorType(NameIndex(v, EditorNames(), p))); }},
        {"FilterCaseSensitive", [](TReadColumn &r, auto &v, auto &p) { r.Item->FilterCaseSensitive = BoolOf(v, p); }},
        {"Fixed", [](TReadColumn &r, auto &v, auto &p) { r.Item->SetFixed(BoolOf(v, p)); }},
        {"FloatFormat", [](TReadColumn &r, auto &v, auto &p) { r.Item->SetFloatFormat(TextOf(v, p)); }},
        {"Header", [](TReadColumn &r, auto &v, auto &p) { r.Item->SetHeader(TextOf(v, p)); }},
        {"HeaderAlignment",
         [](TReadColumn &r, auto &v, auto &p) {
             r.Item->SetHeaderAlignment(TAlignment(NameIndex(v, AlignmentNames, p)));
         }},
        {"MinSize", [](TReadColumn &r, auto &v, auto &p) { r.Item->MinSize = IntOf(v, p); }},
        {"MaxSize", [](TReadColumn &r, auto &v, auto &p) { r.Item->MaxSize = IntOf(v, p); }},
        {"Name", [](TReadColumn &r, auto &v, auto &p) { r.Item->Name = TextOf(v, p); }},
        {"Password", [](TReadColumn &r, auto &v, auto &p) { r.Item->SetPassword(BoolOf(v, p)); }},
        {"PrintBorderCustom", [](TReadColumn &r, auto &v, auto &p) { r.Item->PrintBorderCustom = BoolOf(v, p); }},
        {"PrintBorders", [](TReadColumn &r, auto &v, auto &p) { r.Item->PrintBorders = SetBits(v, BorderNames, p); }},
        {"PrintColor", [](TReadColumn &r, auto &v, auto &p) { r.Item->PrintColor = ColourOf(v, p); }},
        {"PrintFontCustom", [](TReadColumn &r, auto &v, auto &p) { r.Item->PrintFontCustom = BoolOf(v, p); }},
        {"ReadOnly", [](TReadColumn &r, auto &v, auto &p) { r.Item->ReadOnly = BoolOf(v, p); }},
        {"ShowBands", [](TReadColumn &r, auto &v, auto &p) { r.Item->SetShowBands(BoolOf(v, p)); }},
        {"SortStyle",
         [](TReadColumn &r, auto &v, auto &p) { r.Item->SortStyle = TSortStyle(NameIndex(v, SortStyleNames(), p)); }},
        {"SortPrefix", [](TReadColumn &r, auto &v, auto &p) { r.Item->SortPrefix = TextOf(v, p); }},
        {"SortSuffix", [](TReadColumn &r, auto &v, auto &p) { r.Item->SortSuffix = TextOf(v, p); }},
        {"SpinMax", [](TReadColumn &r, auto &v, auto &p) { r.Item->SpinMax = IntOf(v, p); }},
        {"SpinMin", [](TReadColumn &r, auto &v, auto &p) { r.Item->SpinMin = IntOf(v, p); }},
        {"SpinStep", [](TReadColumn &r, auto &v, auto &p) { r.Item->SpinStep = IntOf(v, p); }},
        {"Tag", [](TReadColumn &r, auto &v, auto &p) { r.Item->Tag = IntOf(v, p); }},
        {"Width",
         [](TReadColumn &r, auto &v, auto &p) {
             const int w = IntOf(v, p);
             if (w < 0 || w > 32767)
                 Broken(QStringLiteral("the width %1").arg(w));
             r.Width = w;
         }},
    };
    const auto it = props.find(Prop);
    if (it == props.end())
        Broken(QStringLiteral("no property %1").arg(Prop));
    it->second(R, V, Prop);
}

// The carrier's component from the stream: its definitions. Columns is the
// number of columns the grid has, which the definitions may not exceed.
std::vector<TReadColumn> ReadColumnStream(TStream *Stream, int Columns)
{
    // Read piece by piece: each value is applied as it comes, so a surplus
    // definition is refused where it starts, whatever follows it.
    TRecordReader r(Stream);
    const QString cls = r.ReadHead().ClassName;
    if (cls != QLatin1String(CarrierClass))
        Broken(QStringLiteral("a component of class \"%1\"").arg(cls));
    std::vector<TReadColumn> cols;
    bool items = false;
    TStreamProperty prop;
    while (r.NextProperty(prop)) {
        if (prop.Name == QLatin1String("Tag")) {
            IntOf(prop.Value, prop.Name);
            continue;
        }
        if (prop.Name != QLatin1String("Items") || items)
            Broken(QStringLiteral("the property %1").arg(prop.Name));
        items = true;
        if (prop.Value.Type != vaCollection)
            Broken(QStringLiteral("Items is no collection"));
        while (r.NextItem()) {
            // Each definition stores its width: one more than the grid has
            // columns has no column to size.
            if (int(cols.size()) >= Columns)
                throw ELoomGridError(QStringLiteral("Grid index out of range"));
            TReadColumn &col = cols.emplace_back();
            for (TStreamProperty value; r.NextProperty(value);)
                ApplyValue(col, value.Name, value.Value);
        }
    }
    r.ReadEnd();
    return cols;
}

// What copying a definition (Assign) leaves out but a column stream carries.
void CopyStreamOnly(TGridColumnItem *To, const TGridColumnItem *From)
{
    To->ColumnPopupType = From->ColumnPopupType;
    To->PrintBorderCustom = From->PrintBorderCustom;
    To->PrintFontCustom = From->PrintFontCustom;
}

} // namespace

// ===========================================================================
// The carrier of a column stream

ZAzoRadoroDeroIO::ZAzoRadoroDeroIO(ZAzoRadoroDero *AGrid)
    : TComponent(nullptr), FItems(std::make_unique<TGridColumnCollection>(AGrid))
{
    FItems->FNoRecursiveUpdate = true;
}

ZAzoRadoroDeroIO::~ZAzoRadoroDeroIO() = default;

// ===========================================================================
// Definitions to and from a stream

void ZAzoRadoroDero::SaveColumnsToStream(TStream *Stream)
{
    ZAzoRadoroDeroIO io(this);
    io.Items()->Assign(FColumnCollection.get());
    for (int i = 0; i < io.Items()->Count(); ++i)
        CopyStreamOnly(io.Items()->Items(i), FColumnCollection->Items(i));
    TRecordWriter w(QLatin1String(CarrierClass), sfShortOrUTF8);
    w.BeginCollection(QStringLiteral("Items"));
    for (int i = 0; i < io.Items()->Count(); ++i) {
        w.BeginItem();
        // The carrier's definitions read their widths from this grid.
        WriteItem(w, io.Items()->Items(i));
        w.EndItem();
    }
    w.EndCollection();
    Stream->WriteBuffer(w.Finish());
}

void ZAzoRadoroDero::LoadColumnsFromStream(TStream *Stream)
{
    std::vector<TReadColumn> read = ReadColumnStream(Stream, ColCount() + NumHiddenColumns());
    // Each position keeps its place in the default organisation; a position
    // that had no definition takes its own.
    std::vector<int> defIdx;
    for (int i = 0; i < int(read.size()); ++i)
        defIdx.push_back(i < FColumnCollection->Count() ? FColumnCollection->Items(i)->DefIdx : i);
    FColumnCollection->FNoRecursiveUpdate = true;
    try {
        ZAzoRadoroDeroIO io(this);
        for (TReadColumn &r : read)
            io.Items()->Add()->Assign(r.Item.get());
        FColumnCollection->Assign(io.Items());
    } catch (...) {
        FColumnCollection->FNoRecursiveUpdate = false;
        throw;
    }
    for (int i = 0; i < int(read.size()); ++i) {
        TGridColumnItem *c = FColumnCollection->Items(i);
        const TGridColumnItem *r = read[size_t(i)].Item.get();
        CopyStreamOnly(c, r);
        c->DefIdx = defIdx[size_t(i)];
        if (read[size_t(i)].Width >= 0)
            c->SetWidth(read[size_t(i)].Width);
    }
    FColumnCollection->FNoRecursiveUpdate = false;
    Invalidate();
}

// ===========================================================================
// The column order in an INI file

void ZAzoRadoroDero::SaveColumnPositions(const QString &Key, const QString &Section)
{
    TMemIniFile ini(Key);
    for (int p = 0; p < FColumnCollection->Count(); ++p)
        ini.WriteInteger(Section, QStringLiteral("CP") + QString::number(p), FColumnCollection->Items(p)->DefIdx);
    ini.UpdateFile();
}

void ZAzoRadoroDero::LoadColumnPositions(const QString &Key, const QString &Section)
{
    TMemIniFile ini(Key);
    const int n = FColumnCollection->Count();
    std::vector<int> stored;
    std::vector<char> seen(size_t(n), 0);
    for (int p = 0; p < n; ++p) {
        const int d = ini.ReadInteger(Section, QStringLiteral("CP") + QString::number(p), -1);
        // A missing key, or values that are no arrangement of the
        // definitions, change nothing.
        if (d < 0 || d >= n || seen[size_t(d)])
            return;
        seen[size_t(d)] = 1;
        stored.push_back(d);
    }
    ResetColumnOrder();
    if (FColumnCollection->Count() != n)
        return;
    for (int p = 0; p < n; ++p)
        FColumnCollection->Items(stored[size_t(p)])->DefIdx = p;
    FColumnCollection->ResetOrganization();
    for (int p = 0; p < n && p < FColumnCollection->Count(); ++p)
        FColumnCollection->Items(p)->DefIdx = stored[size_t(p)];
}

void ZAzoRadoroDero::SaveColPositions()
{
    const TColumnSize *s = ColumnSize();
    if (s->Location != clIniFile)
        return TLoomStringGrid::SaveColPositions();
    if (!s->Key.isEmpty() && !s->Section.isEmpty() && !(ComponentState() & csDesigning))
        SaveColumnPositions(s->Key, s->Section);
}

void ZAzoRadoroDero::LoadColPositions()
{
    const TColumnSize *s = ColumnSize();
    if (s->Location != clIniFile)
        return TLoomStringGrid::LoadColPositions();
    if (!s->Key.isEmpty() && !s->Section.isEmpty() && !(ComponentState() & csDesigning))
        LoadColumnPositions(s->Key, s->Section);
}
