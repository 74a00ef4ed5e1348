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

#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"
#include "platform/ui/colors.h"

#include <QtEndian>

#include <functional>

#include <map>
#include <memory>
#include <vector>

namespace {

// Value tags of the component stream.
enum : uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaSet = 11,
    vaLString = 12,
    vaCollection = 14,
    vaWString = 18,
    vaUTF8String = 20,
};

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

class TColumnStreamWriter
{
public:
    QByteArray Bytes;

    void Short(const QString &S)
    {
        const QByteArray b = S.toLatin1();
        Bytes.append(char(b.size()));
        Bytes.append(b);
    }
    void Name(const char *N) { Short(QLatin1String(N)); }
    void Int(const char *N, int V)
    {
        Name(N);
        if (V >= -128 && V <= 127) {
            Bytes.append(char(vaInt8));
            Bytes.append(char(int8_t(V)));
        } else if (V >= -32768 && V <= 32767) {
            Bytes.append(char(vaInt16));
            Raw16(int16_t(V));
        } else {
            Bytes.append(char(vaInt32));
            Raw32(V);
        }
    }
    void Str(const char *N, const QString &V)
    {
        Name(N);
        StrValue(V);
    }
    void StrValue(const QString &V)
    {
        bool ascii = V.size() <= 255;
        for (QChar c : V)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            Bytes.append(char(vaString));
            Short(V);
        } else {
            const QByteArray u = V.toUtf8();
            Bytes.append(char(vaUTF8String));
            Raw32(int32_t(u.size()));
            Bytes.append(u);
        }
    }
    void Ident(const char *N, const QString &V)
    {
        Name(N);
        Bytes.append(char(vaIdent));
        Short(V);
    }
    void Bool(const char *N, bool V)
    {
        Name(N);
        Bytes.append(char(V ? vaTrue : vaFalse));
    }
    void Set(const char *N, unsigned Bits, const QStringList &Names)
    {
        Name(N);
        Bytes.append(char(vaSet));
        for (int i = 0; i < Names.size(); ++i)
            if (Bits & (1u << i))
                Short(Names[i]);
        Short(QString());
    }
    void Colour(const char *N, TColor C)
    {
        const QString s = ColorToString(C);
        if (s.startsWith(QLatin1String("cl")))
            Ident(N, s);
        else
            Int(N, int(C));
    }
    void Lines(const char *N, const TStrings *L)
    {
        if (L->Count() == 0)
            return;
        Name(N);
        Bytes.append(char(vaList));
        for (int i = 0; i < L->Count(); ++i)
            StrValue(L->Strings(i));
        Bytes.append(char(vaNull));
    }
    void Font(const QString &P, const TFont *F)
    {
        const QByteArray p = P.toLatin1();
        Colour((p + ".Color").constData(), F->Color());
        Int((p + ".Height").constData(), F->Height());
        Str((p + ".Name").constData(), F->Name());
        Set((p + ".Style").constData(), F->Style(), FontStyleNames);
    }
    void Pen(const QString &P, const TPen *Pen)
    {
        const QByteArray p = P.toLatin1();
        Colour((p + ".Color").constData(), Pen->Color());
        Ident((p + ".Style").constData(), PenStyleNames.value(int(Pen->Style())));
        Int((p + ".Width").constData(), Pen->Width());
    }

private:
    void Raw16(int16_t V)
    {
        char b[2];
        qToLittleEndian(V, b);
        Bytes.append(b, 2);
    }
    void Raw32(int32_t V)
    {
        char b[4];
        qToLittleEndian(V, b);
        Bytes.append(b, 4);
    }
};

// One definition's published properties, in their stream order.
void WriteItem(TColumnStreamWriter &W, TGridColumnItem *C)
{
    W.Int("AutoMinSize", C->AutoMinSize);
    W.Int("AutoMaxSize", C->AutoMaxSize);
    W.Ident("Alignment", AlignmentNames.value(int(C->Alignment())));
    W.Set("Borders", C->Borders(), BorderNames);
    W.Pen(QStringLiteral("BorderPen"), C->BorderPen());
    // Written even when empty: a new definition's texts are "N" and "Y".
    W.Str("CheckFalse", C->CheckFalse);
    W.Str("CheckTrue", C->CheckTrue);
    W.Colour("Color", C->Color());
    W.Ident("ColumnPopupType", PopupTypeNames.value(int(C->ColumnPopupType)));
    W.Lines("ComboItems.Strings", C->ComboItems());
    W.Int("DropDownCount", C->DropDownCount);
    W.Int("EditLength", C->EditLength);
    if (!C->EditMask.isEmpty())
        W.Str("EditMask", C->EditMask);
    W.Ident("Editor", EditorNames().value(int(C->Editor())));
    W.Lines("Filter.Strings", C->Filter());
    W.Bool("FilterCaseSensitive", C->FilterCaseSensitive);
    W.Bool("Fixed", C->Fixed());
    if (!C->FloatFormat().isEmpty())
        W.Str("FloatFormat", C->FloatFormat());
    W.Font(QStringLiteral("Font"), C->Font());
    if (!C->Header().isEmpty())
        W.Str("Header", C->Header());
    W.Ident("HeaderAlignment", AlignmentNames.value(int(C->HeaderAlignment())));
    W.Font(QStringLiteral("HeaderFont"), C->HeaderFont());
    W.Int("MinSize", C->MinSize);
    W.Int("MaxSize", C->MaxSize);
    if (!C->Name.isEmpty())
        W.Str("Name", C->Name);
    W.Bool("Password", C->Password());
    if (!C->PrintBorderCustom)
        W.Bool("PrintBorderCustom", false);
    W.Set("PrintBorders", C->PrintBorders, BorderNames);
    W.Pen(QStringLiteral("PrintBorderPen"), C->PrintBorderPen());
    W.Colour("PrintColor", C->PrintColor);
    if (!C->PrintFontCustom)
        W.Bool("PrintFontCustom", false);
    W.Font(QStringLiteral("PrintFont"), C->PrintFont());
    W.Bool("ReadOnly", C->ReadOnly);
    W.Bool("ShowBands", C->ShowBands());
    W.Ident("SortStyle", SortStyleNames().value(int(C->SortStyle)));
    if (!C->SortPrefix.isEmpty())
        W.Str("SortPrefix", C->SortPrefix);
    if (!C->SortSuffix.isEmpty())
        W.Str("SortSuffix", C->SortSuffix);
    W.Int("SpinMax", C->SpinMax);
    W.Int("SpinMin", C->SpinMin);
    W.Int("SpinStep", C->SpinStep);
    W.Int("Tag", C->Tag);
    W.Int("Width", C->Width());
}

// ---- Reading ----------------------------------------------------------------

[[noreturn]] void Broken(const QString &Why)
{
    throw EReadError(QStringLiteral("Invalid column stream: ") + Why);
}

struct TStreamValue
{
    uint8_t Tag = vaNull;
    qint64 Number = 0;     // integers; a set's bits
    QString Text;          // strings and identifiers
    QStringList Lines;     // string lists; a set's names
};

using TItemValues = std::vector<std::pair<QString, TStreamValue>>;

class TColumnStreamReader
{
public:
    explicit TColumnStreamReader(TStream *S) : m_s(S) {}

    uint8_t Byte()
    {
        uint8_t b = 0;
        m_s->ReadBuffer(&b, 1);
        return b;
    }
    QByteArray Bytes(qint64 N)
    {
        if (N < 0 || N > m_s->Size() - m_s->Position())
            Broken(QStringLiteral("a length beyond the end of the stream"));
        QByteArray b(qsizetype(N), Qt::Uninitialized);
        if (N > 0)
            m_s->ReadBuffer(b.data(), int(N));
        return b;
    }
    QString Short() { return QString::fromLatin1(Bytes(Byte())); }
    qint32 Raw32() { return qFromLittleEndian<qint32>(Bytes(4).constData()); }

    // A scalar value, or a list of strings.
    TStreamValue Value(bool InList = false)
    {
        TStreamValue v;
        v.Tag = Byte();
        switch (v.Tag) {
        case vaInt8:
            v.Number = int8_t(Byte());
            break;
        case vaInt16:
            v.Number = qFromLittleEndian<qint16>(Bytes(2).constData());
            break;
        case vaInt32:
            v.Number = Raw32();
            break;
        case vaString:
        case vaIdent:
            v.Text = Short();
            break;
        case vaLString:
            v.Text = QString::fromLatin1(Bytes(Raw32()));
            break;
        case vaWString: {
            const qint64 n = Raw32();
            const QByteArray b = Bytes(n * 2);
            v.Text = QString(reinterpret_cast<const QChar *>(b.constData()), qsizetype(n));
            for (QChar &c : v.Text)
                c = QChar(qFromLittleEndian<quint16>(&c));
            break;
        }
        case vaUTF8String:
            v.Text = QString::fromUtf8(Bytes(Raw32()));
            break;
        case vaFalse:
        case vaTrue:
            break;
        case vaSet:
            for (QString n = Short(); !n.isEmpty(); n = Short())
                v.Lines << n;
            break;
        case vaList:
            if (InList)
                Broken(QStringLiteral("a list inside a list"));
            for (;;) {
                TStreamValue e = Value(true);
                if (e.Tag == vaNull)
                    break;
                if (!IsText(e.Tag))
                    Broken(QStringLiteral("a string list holding something else"));
                v.Lines << e.Text;
            }
            break;
        case vaNull:
            if (InList)
                break;
            [[fallthrough]];
        default:
            Broken(QStringLiteral("the value type %1").arg(v.Tag));
        }
        return v;
    }

    static bool IsText(uint8_t Tag)
    {
        return Tag == vaString || Tag == vaLString || Tag == vaWString || Tag == vaUTF8String;
    }

private:
    TStream *m_s;
};

// The names a set or identifier value may take.
int NameIndex(const TStreamValue &V, const QStringList &Names, const QString &Prop)
{
    const int i = V.Tag == vaIdent ? Names.indexOf(V.Text) : -1;
    if (i < 0)
        Broken(QStringLiteral("%1 cannot be \"%2\"").arg(Prop, V.Text));
    return i;
}

unsigned SetBits(const TStreamValue &V, const QStringList &Names, const QString &Prop)
{
    if (V.Tag != vaSet)
        Broken(QStringLiteral("%1 is no set").arg(Prop));
    unsigned bits = 0;
    for (const QString &n : V.Lines) {
        const int i = Names.indexOf(n);
        if (i < 0)
            Broken(QStringLiteral("%1 cannot hold \"%2\"").arg(Prop, n));
        bits |= 1u << i;
    }
    return bits;
}

void IdentOf(const TStreamValue &V, const QString &Prop)
{
    if (V.Tag != vaIdent)
        Broken(QStringLiteral("%1 is no component name").arg(Prop));
}

int IntOf(const TStreamValue &V, const QString &Prop)
{
    if (V.Tag != vaInt8 && V.Tag != vaInt16 && V.Tag != vaInt32)
        Broken(QStringLiteral("%1 is no integer").arg(Prop));
    return int(V.Number);
}

QString TextOf(const TStreamValue &V, const QString &Prop)
{
    if (!TColumnStreamReader::IsText(V.Tag))
        Broken(QStringLiteral("%1 is no string").arg(Prop));
    return V.Text;
}

bool BoolOf(const TStreamValue &V, const QString &Prop)
{
    if (V.Tag != vaTrue && V.Tag != vaFalse)
        Broken(QStringLiteral("%1 is no Boolean").arg(Prop));
    return V.Tag == vaTrue;
}

TColor ColourOf(const TStreamValue &V, const QString &Prop)
{
    if (V.Tag == vaIdent) {
        TColor c = 0;
        if (!IdentToColor(V.Text, c))
            Broken(QStringLiteral("%1 cannot be \"%2\"").arg(Prop, V.Text));
        return c;
    }
    return TColor(IntOf(V, Prop));
}

void SetLines(TStrings *L, const TStreamValue &V, const QString &Prop)
{
    if (V.Tag != vaList)
        Broken(QStringLiteral("%1 is no string list").arg(Prop));
    L->Clear();
    for (const QString &s : V.Lines)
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
    TColumnStreamReader r(Stream);
    if (r.Bytes(4) != QByteArrayLiteral("TPF0"))
        Broken(QStringLiteral("no component stream"));
    const QString cls = r.Short();
    if (cls != QLatin1String(CarrierClass))
        Broken(QStringLiteral("a component of class \"%1\"").arg(cls));
    r.Short(); // the component's name
    std::vector<TReadColumn> cols;
    bool items = false;
    for (QString prop = r.Short(); !prop.isEmpty(); prop = r.Short()) {
        if (prop == QLatin1String("Tag")) {
            IntOf(r.Value(), prop);
            continue;
        }
        if (prop != QLatin1String("Items") || items)
            Broken(QStringLiteral("the property %1").arg(prop));
        items = true;
        if (r.Byte() != vaCollection)
            Broken(QStringLiteral("Items is no collection"));
        for (uint8_t t = r.Byte(); t != vaNull; t = r.Byte()) {
            if (t != vaList)
                Broken(QStringLiteral("a definition that is no property list"));
            // Each definition stores its width: one more than the grid has
            // columns has no column to size.
            if (int(cols.size()) >= Columns)
                throw ELoomGridError(QStringLiteral("Grid index out of range"));
            TReadColumn &col = cols.emplace_back();
            for (QString name = r.Short(); !name.isEmpty(); name = r.Short())
                ApplyValue(col, name, r.Value());
        }
    }
    if (r.Byte() != vaNull)
        Broken(QStringLiteral("components inside the carrier"));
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
    TColumnStreamWriter w;
    w.Bytes.append("TPF0");
    w.Short(QLatin1String(CarrierClass));
    w.Short(QString());
    w.Name("Items");
    w.Bytes.append(char(vaCollection));
    for (int i = 0; i < io.Items()->Count(); ++i) {
        w.Bytes.append(char(vaList));
        // The carrier's definitions read their widths from this grid.
        WriteItem(w, io.Items()->Items(i));
        w.Bytes.append(char(vaNull));
    }
    w.Bytes.append(char(vaNull)); // end of the collection
    w.Bytes.append(char(vaNull)); // end of the properties
    w.Bytes.append(char(vaNull)); // no components inside
    Stream->WriteBuffer(w.Bytes);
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
