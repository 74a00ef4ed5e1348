#include "controls/htmltext.h"

#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"

#include <climits>
#include <vector>

const THtmlEntity HtmlEntityTable[51] = {
    {u'\u00E9', "&eacute;"}, {u'\u00E8', "&egrave;"}, {u'\u00EB', "&euml;"},   {u'\u00EA', "&ecirc;"},
    {u'\u00F3', "&oacute;"}, {u'\u00F2', "&ograve;"}, {u'\u00F6', "&ouml;"},   {u'\u00F4', "&ocirc;"},
    {u'\u00ED', "&iacute;"}, {u'\u00EC', "&igrave;"}, {u'\u00EF', "&iuml;"},   {u'\u00EE', "&icirc;"},
    {u'\u00FA', "&uacute;"}, {u'\u00F9', "&ugrave;"}, {u'\u00FC', "&uuml;"},   {u'\u00FB', "&ucirc;"},
    {u'\u00E1', "&aacute;"}, {u'\u00E0', "&agrave;"}, {u'\u00E4', "&auml;"},   {u'\u00E2', "&acirc;"},
    {u'\u00C9', "&Eacute;"}, {u'\u00C8', "&Egrave;"}, {u'\u00CB', "&Euml;"},   {u'\u00CA', "&Ecirc;"},
    {u'\u00D3', "&Oacute;"}, {u'\u00D2', "&Ograve;"}, {u'\u00D6', "&Ouml;"},   {u'\u00D4', "&Ocirc;"},
    {u'\u00CD', "&Iacute;"}, {u'\u00CC', "&Igrave;"}, {u'\u00CF', "&Iuml;"},   {u'\u00CE', "&Icirc;"},
    {u'\u00DA', "&Uacute;"}, {u'\u00D9', "&Ugrave;"}, {u'\u00DC', "&Uuml;"},   {u'\u00DB', "&Ucirc;"},
    {u'\u00C1', "&Aacute;"}, {u'\u00C0', "&Agrave;"}, {u'\u00C4', "&Auml;"},   {u'\u00C2', "&Acirc;"},
    {u'\u00E7', "&ccedil;"}, {u'\u00C7', "&Ccedil;"}, {u'\u00F8', "&oslash;"}, {u'\u00D8', "&Oslash;"},
    {u'\u00E5', "&aring;"},  {u'\u00C5', "&Aring;"},  {u'\u00A9', "&copy;"},   {u'\u00AE', "&reg;"},
    {u'\u20AC', "&euro;"},   {u'\u00AB', "&laquo;"},  {u'\u00BB', "&raquo;"},
};

namespace {

QString upperAZ(const QString &s) { return UpperCase(s); }

// Upper case by the locale's rules, one code unit at a time, so that positions
// found in the upper-cased text are positions in the original.
QString upperKeepLength(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = c.toUpper();
    return r;
}

int indexOfAZ(const QString &sub, const QString &text, int from = 0)
{
    return upperAZ(text).indexOf(upperAZ(sub), from);
}

// The walk shared by VisibleHtmlText and RawIndexOfVisible: a "<" opens a tag
// only while tags are still being stripped and a ">" follows it; a stray ">" or
// an unclosed "<" ends the stripping, and everything after it is visible.
template <class F> void walkVisible(const QString &t, F &&visit)
{
    const int n = int(t.size());
    bool stripping = true;
    int i = 0;
    while (i < n) {
        if (stripping) {
            const QChar c = t[i];
            if (c == u'<') {
                const int close = int(t.indexOf(u'>', i + 1));
                if (close >= 0) {
                    i = close + 1;
                    continue;
                }
                stripping = false;
            } else if (c == u'>') {
                stripping = false;
            }
        }
        if (!visit(i))
            return;
        ++i;
    }
}

// One attribute of a CONTROL tag, with the place of its value in the text.
struct TagAttr {
    QString Name;  // upper-cased A-Z
    QString Value; // raw, as written
    int ValueStart = 0;
    int ValueLen = 0;
    bool Quoted = false;
};

// A CONTROL tag found in a text: its span (End is the index of its ">", or the
// text's length when it is not closed) and its attributes.
struct ControlTag {
    int Start = 0;
    int End = 0;
    std::vector<TagAttr> Attrs;

    const TagAttr *Find(const char *name) const
    {
        for (const TagAttr &a : Attrs)
            if (a.Name == QLatin1String(name))
                return &a;
        return nullptr;
    }
    QString Get(const char *name) const
    {
        const TagAttr *a = Find(name);
        return a ? a->Value : QString();
    }
};

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Reads the attributes of a tag between from and end (exclusive).
std::vector<TagAttr> parseAttrs(const QString &t, int from, int end)
{
    std::vector<TagAttr> out;
    int i = from;
    while (i < end) {
        while (i < end && isBlank(t[i]))
            ++i;
        if (i >= end)
            break;
        const int nameStart = i;
        while (i < end && !isBlank(t[i]) && t[i] != u'=' && t[i] != u'"')
            ++i;
        TagAttr a;
        a.Name = upperAZ(t.mid(nameStart, i - nameStart));
        bool hasValue = false;
        while (i < end && isBlank(t[i]))
            ++i;
        if (i < end && t[i] == u'=') {
            hasValue = true;
            ++i;
            while (i < end && isBlank(t[i]))
                ++i;
            if (i < end && t[i] == u'"') {
                a.Quoted = true;
                a.ValueStart = ++i;
                while (i < end && t[i] != u'"')
                    ++i;
                a.ValueLen = i - a.ValueStart;
                if (i < end)
                    ++i; // closing quote
            } else {
                a.ValueStart = i;
                while (i < end && !isBlank(t[i]))
                    ++i;
                a.ValueLen = i - a.ValueStart;
            }
            a.Value = t.mid(a.ValueStart, a.ValueLen);
        } else if (i < end && t[i] == u'"') {
            ++i; // stray quote: skip it
        }
        if (i == nameStart) // nothing consumed: never loop forever
            ++i;
        // A bare word is no attribute: it has no value to read or replace.
        if (hasValue && !a.Name.isEmpty())
            out.push_back(a);
    }
    return out;
}

const QString kControlOpen = QStringLiteral("<CONTROL ");

// Every CONTROL tag of the text, in order.
std::vector<ControlTag> controlTags(const QString &text)
{
    std::vector<ControlTag> tags;
    const QString up = upperAZ(text);
    int from = 0;
    while (true) {
        const int p = int(up.indexOf(kControlOpen, from));
        if (p < 0)
            break;
        ControlTag tag;
        tag.Start = p;
        const int close = int(text.indexOf(u'>', p));
        tag.End = close < 0 ? int(text.size()) : close;
        tag.Attrs = parseAttrs(text, p + int(kControlOpen.size()), tag.End);
        from = tag.End > p ? tag.End : p + 1;
        tags.push_back(std::move(tag));
    }
    return tags;
}

const ControlTag *findControl(const std::vector<ControlTag> &tags, const QString &id)
{
    for (const ControlTag &t : tags)
        if (t.Get("ID") == id)
            return &t;
    return nullptr;
}

} // namespace

// ---- Character references ------------------------------------------------

QString DecodeHtmlEntities(const QString &Text, bool Full)
{
    static const struct {
        const char *Ref;
        QChar Ch;
    } basic[] = {{"&lt;", u'<'}, {"&gt;", u'>'}, {"&amp;", u'&'}, {"&quot;", u'"'}};

    QString out;
    out.reserve(Text.size());
    const int n = int(Text.size());
    int i = 0;
    while (i < n) {
        if (Text[i] != u'&') {
            out += Text[i++];
            continue;
        }
        bool done = false;
        for (const auto &b : basic) {
            const QLatin1String ref(b.Ref);
            if (QStringView(Text).mid(i).startsWith(ref, Qt::CaseInsensitive)) {
                out += b.Ch;
                i += int(ref.size());
                done = true;
                break;
            }
        }
        if (!done && Full) {
            for (const THtmlEntity &e : HtmlEntityTable) {
                const QLatin1String ref(e.Ref);
                if (QStringView(Text).mid(i).startsWith(ref, Qt::CaseSensitive)) {
                    out += QChar(e.Ch);
                    i += int(ref.size());
                    done = true;
                    break;
                }
            }
        }
        if (!done)
            out += Text[i++];
    }
    return out;
}

QString EncodeHtmlEntities(const QString &Text, bool Full)
{
    QString out;
    out.reserve(Text.size() + 8);
    for (QChar c : Text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            continue;
        case u'"':
            out += QLatin1String("&quot;");
            continue;
        case u'<':
            out += QLatin1String("&lt;");
            continue;
        case u'>':
            out += QLatin1String("&gt;");
            continue;
        default:
            break;
        }
        bool done = false;
        if (Full) {
            for (const THtmlEntity &e : HtmlEntityTable) {
                if (c.unicode() == e.Ch) {
                    out += QLatin1String(e.Ref);
                    done = true;
                    break;
                }
            }
        }
        if (!done)
            out += c;
    }
    return out;
}

QString SpacesToNbsp(const QString &Text)
{
    QString r = Text;
    r.replace(u' ', QLatin1String("&nbsp;"));
    return r;
}

// ---- Colours ------------------------------------------------------------------

TColor HtmlColorByName(const QString &Name)
{
    static const struct {
        const char *Name;
        TColor Color;
    } colours[] = {
        {"clred", 0x0000FF},
        {"clblack", 0x000000},
        {"clblue", 0xFF0000},
        {"clgreen", 0x008000},
        {"claqua", 0xFFFF00},
        {"clyellow", 0x00FFFF},
        {"clfuchsia", 0xFF00FF},
        {"clwhite", 0xFFFFFF},
        {"cllime", 0x00FF00},
        {"clsilver", 0xC0C0C0},
        {"clgray", 0x808080},
        {"clolive", 0x008080},
        {"clnavy", 0x800000},
        {"clpurple", 0x800080},
        {"clteal", 0x808000},
        {"clmaroon", 0x000080},
        {"clbackground", clSystemColor | 1},
        {"clactivecaption", clSystemColor | 2},
        {"clinactivecaption", clSystemColor | 3},
        {"clmenu", clSystemColor | 4},
        {"clwindow", clSystemColor | 5},
        {"clwindowframe", clSystemColor | 6},
        {"clmenutext", clSystemColor | 7},
        {"clwindowtext", clSystemColor | 8},
        {"clcaptiontext", clSystemColor | 9},
        {"clactiveborder", clSystemColor | 10},
        {"clinactiveborder", clSystemColor | 11},
        {"clappworkspace", clSystemColor | 12},
        {"clhighlight", clSystemColor | 13},
        {"clhighlighttext", clSystemColor | 14},
        {"clbtnface", clSystemColor | 15},
        {"clbtnshadow", clSystemColor | 16},
        {"clgraytext", clSystemColor | 17},
        {"clbtntext", clSystemColor | 18},
        {"clinactivecaptiontext", clSystemColor | 19},
        {"clbtnhighlight", clSystemColor | 20},
        {"cl3ddkshadow", clSystemColor | 21},
        {"cl3dlight", clSystemColor | 22},
        {"clinfotext", clSystemColor | 23},
        {"clinfobk", clSystemColor | 24},
    };
    for (const auto &c : colours)
        if (Name == QLatin1String(c.Name))
            return c.Color;
    return clBlack;
}

int HexPairValue(QChar High, QChar Low)
{
    auto digit = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return int(u - u'0');
        if (u >= u'A' && u <= u'F')
            return int(u - u'A' + 10);
        return 0;
    };
    return digit(High) * 16 + digit(Low);
}

TColor HtmlHexToColor(const QString &Text)
{
    auto at = [&](int i) { return i < Text.size() ? Text[i] : QChar(u'0'); };
    const int r = HexPairValue(at(1), at(2));
    const int g = HexPairValue(at(3), at(4));
    const int b = HexPairValue(at(5), at(6));
    return RGB(r, g, b);
}

// ---- Plain text and highlighting -----------------------------------------

QString HtmlToPlainText(const QString &Text)
{
    QString s = Text;
    s.replace(QLatin1String("<BR>"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    s.replace(QLatin1String("<HR>"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    QString out;
    out.reserve(s.size());
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        if (s[i] == u'<') {
            const int close = int(s.indexOf(u'>', i + 1));
            if (close < 0) {
                out += QStringView(s).mid(i);
                break;
            }
            i = close + 1;
            continue;
        }
        out += s[i++];
    }
    return out;
}

QString VisibleHtmlText(const QString &Text)
{
    QString out;
    out.reserve(Text.size());
    walkVisible(Text, [&](int i) {
        out += Text[i];
        return true;
    });
    return out;
}

int RawIndexOfVisible(const QString &Text, int N)
{
    if (N < 1)
        return 0;
    int passed = 0;
    int result = 0;
    // The N-th visible character begins where the walk stood after the
    // previous one: right after it, in front of any tag that follows.
    int afterPrev = 0; // 0-based index just after the last visible character
    walkVisible(Text, [&](int i) {
        if (passed == N - 1) {
            result = afterPrev + 1;
            return false;
        }
        ++passed;
        afterPrev = i + 1;
        return true;
    });
    if (result)
        return result;
    if (passed == N - 1)
        return int(Text.size()) + 1;
    return 0;
}

int FindTextFrom(const QString &SubText, const QString &Text, int Offset, bool CaseSensitive, int &Pos)
{
    Pos = 0;
    if (SubText.isEmpty() || Offset < 0 || Offset > Text.size())
        return 0;
    QString rest = Text.mid(Offset);
    QString sub = SubText;
    if (!CaseSensitive) {
        rest = upperKeepLength(rest);
        sub = upperKeepLength(sub);
    }
    const int p = int(rest.indexOf(sub));
    if (p < 0)
        return 0;
    Pos = Offset + p + 1;
    return Pos;
}

void HighlightHtmlMatches(const QString &Text, const QString &SubText, const QString &TagName,
                          bool CaseSensitive, QString &Result)
{
    QString text = Text;
    QString sub = SubText;
    QString v = VisibleHtmlText(text);
    if (sub.isEmpty()) {
        Result = text;
        return;
    }
    const Qt::CaseSensitivity cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (text.contains(sub, cs) && (v.contains(u'<') || v.contains(u'>'))) {
        // Markup that cannot be told from text: give it up and escape it.
        v.replace(u'<', QLatin1String("&lt;"));
        v.replace(u'>', QLatin1String("&gt;"));
        text = v;
        sub.replace(u'<', QLatin1String("&lt;"));
        sub.replace(u'>', QLatin1String("&gt;"));
    }
    const QString open = QLatin1Char('<') + TagName + QLatin1Char('>');
    const QString close = QLatin1String("</") + TagName + QLatin1Char('>');
    int offset = 0;
    int p = 0;
    while (FindTextFrom(sub, v, offset, CaseSensitive, p) > 0) {
        const int at = RawIndexOfVisible(text, p);
        if (at < 1)
            break;
        text.insert(at - 1, open);
        const int end = RawIndexOfVisible(text, p + int(sub.size()));
        if (end < 1)
            break;
        text.insert(end - 1, close);
        offset = p - 1 + int(sub.size());
    }
    Result = text;
}

QString RemoveHtmlHighlights(const QString &Text, const QString &TagName)
{
    QString s = Text;
    const QString tag = upperAZ(TagName);
    s.replace(QLatin1Char('<') + tag + QLatin1Char('>'), QString(), Qt::CaseInsensitive);
    s.replace(QLatin1String("</") + tag + QLatin1Char('>'), QString(), Qt::CaseInsensitive);
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    return s;
}

// ---- Embedded controls -----------------------------------------------------

void ParseControlTag(const QString &TagText, QString &Type, QString &ID, QString &Value, QString &Width,
                     QString &Height, QString &Prop, QString &MaxLen)
{
    Type.clear();
    ID.clear();
    Value.clear();
    Width.clear();
    Height.clear();
    Prop.clear();
    MaxLen.clear();
    ControlTag tag;
    const QString up = upperAZ(TagText);
    int from = 0;
    const int p = int(up.indexOf(QLatin1String("<CONTROL")));
    if (p >= 0)
        from = p + 8;
    int end = int(TagText.indexOf(u'>', from));
    if (end < 0)
        end = int(TagText.size());
    tag.Attrs = parseAttrs(TagText, from, end);
    Type = upperAZ(tag.Get("TYPE"));
    ID = tag.Get("ID");
    Value = DecodeHtmlEntities(tag.Get("VALUE"), true);
    Width = tag.Get("WIDTH");
    Height = tag.Get("HEIGHT");
    Prop = DecodeHtmlEntities(tag.Get("PROP"), true);
    MaxLen = tag.Get("MAXLEN");
}

bool HasHtmlControlTag(const QString &Text)
{
    return upperAZ(Text).contains(QLatin1String("<CONTROL"));
}

bool GetHtmlControlValue(const QString &Text, const QString &ID, QString &Value)
{
    const auto tags = controlTags(Text);
    const ControlTag *t = findControl(tags, ID);
    if (!t)
        return false;
    Value = DecodeHtmlEntities(t->Get("VALUE"), true);
    return true;
}

QString GetHtmlControlProp(const QString &Text, const QString &ID)
{
    const auto tags = controlTags(Text);
    const ControlTag *t = findControl(tags, ID);
    return t ? DecodeHtmlEntities(t->Get("PROP"), true) : QString();
}

int GetHtmlControlMaxLen(const QString &Text, const QString &ID)
{
    const auto tags = controlTags(Text);
    const ControlTag *t = findControl(tags, ID);
    if (!t)
        return 0;
    return StrToIntDef(t->Get("MAXLEN"), 0);
}

bool SetHtmlControlValue(QString &Text, const QString &ID, const QString &NewValue)
{
    const auto tags = controlTags(Text);
    const ControlTag *t = findControl(tags, ID);
    if (!t)
        return false;
    const QString quoted = QLatin1Char('"') + EncodeHtmlEntities(NewValue, true) + QLatin1Char('"');
    if (const TagAttr *v = t->Find("VALUE")) {
        // Replace the value with its quotes (or the bare value) in place.
        const int start = v->Quoted ? v->ValueStart - 1 : v->ValueStart;
        int len = v->ValueLen;
        if (v->Quoted)
            len += (v->ValueStart + v->ValueLen < int(Text.size()) && Text[v->ValueStart + v->ValueLen] == u'"') ? 2 : 1;
        Text.replace(start, len, quoted);
    } else {
        // In front of the other attributes, where an unclosed quote after it
        // cannot swallow it.
        Text.insert(t->Start + int(kControlOpen.size()), QLatin1String("VALUE=") + quoted + QLatin1Char(' '));
    }
    return true;
}

QString NextHtmlEditControlID(const QString &Text, const QString &AfterID)
{
    const auto tags = controlTags(Text);
    bool past = AfterID.isEmpty();
    for (const ControlTag &t : tags) {
        const QString id = t.Get("ID");
        if (!past) {
            if (id == AfterID)
                past = true;
            continue;
        }
        const QString type = upperAZ(t.Get("TYPE"));
        if (type != QLatin1String("BUTTON") && type != QLatin1String("CHECK") && type != QLatin1String("RADIO"))
            return id;
    }
    return QString();
}

QString ClearHtmlRadioControls(const QString &Text)
{
    QStringList ids;
    for (const ControlTag &t : controlTags(Text))
        if (upperAZ(t.Get("TYPE")) == QLatin1String("RADIO"))
            ids << t.Get("ID");
    QString s = Text;
    for (const QString &id : ids)
        SetHtmlControlValue(s, id, QStringLiteral("FALSE"));
    return s;
}

QString MaskText(const QString &Text)
{
    return QString(Text.size(), u'*');
}

// ---- Small routines ---------------------------------------------------------

int PosIgnoreCase(const QString &SubText, const QString &Text)
{
    if (SubText.isEmpty())
        return 0;
    return indexOfAZ(SubText, Text) + 1;
}

int PosUpperStore(const QString &SubText, const QString &Text, int &Pos)
{
    Pos = SubText.isEmpty() ? 0 : int(upperAZ(Text).indexOf(SubText)) + 1;
    return Pos;
}

bool ReplaceFirstIgnoreCase(const QString &Find, const QString &Replacement, QString &Text)
{
    if (Find.isEmpty())
        return false;
    const int p = indexOfAZ(Find, Text);
    if (p < 0)
        return false;
    Text.replace(p, Find.size(), Replacement);
    return true;
}

int LeadingInt(const QString &Text)
{
    int i = 0;
    const int n = int(Text.size());
    while (i < n && Text[i] == u' ')
        ++i;
    bool neg = false;
    if (i < n && (Text[i] == u'-' || Text[i] == u'+'))
        neg = Text[i++] == u'-';
    long long v = 0;
    while (i < n && Text[i] >= u'0' && Text[i] <= u'9') {
        v = v * 10 + (Text[i].unicode() - u'0');
        if (v > 1LL + INT_MAX)
            v = 1LL + INT_MAX;
        ++i;
    }
    if (neg)
        v = -v;
    if (v > INT_MAX)
        v = INT_MAX;
    return int(v);
}

QString UnwrapHashTags(const QString &Text)
{
    QString out;
    int i = 0;
    const int n = int(Text.size());
    while (i < n) {
        if (Text[i] == u'<' && i + 1 < n && Text[i + 1] == u'#') {
            const int close = int(Text.indexOf(u'>', i + 2));
            if (close >= 0) {
                out += QStringView(Text).mid(i + 1, close - i - 1);
                i = close + 1;
                continue;
            }
        }
        out += Text[i++];
    }
    return out;
}

QString LineBreaksToBrTags(const QString &Text, bool Convert)
{
    QString out;
    out.reserve(Text.size());
    for (QChar c : Text) {
        if (c == u'\n')
            continue;
        if (c == u'\r') {
            if (Convert)
                out += QLatin1String("<BR>");
            continue;
        }
        out += c;
    }
    return out;
}

bool IsFolderPath(const QString &Path)
{
    return !Path.isEmpty() && DirectoryExists(Path);
}
