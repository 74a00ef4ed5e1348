#include "platform/ui/clipboard.h"

#include "platform/qt/mime_p.h"
#include "platform/rtl/codepage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QStringDecoder>
#include <map>
#include <memory>

namespace {

constexpr UINT FirstRegisteredFormat = 0xC000;

struct FormatNames
{
    std::map<QString, UINT> byKey;   // upper-cased name -> id
    std::map<UINT, QString> byId;    // id -> name as first registered
};

FormatNames &Names()
{
    static FormatNames n;
    return n;
}

UINT HtmlFormat() { return RegisterClipboardFormat(QStringLiteral("HTML Format")); }
UINT RtfFormat() { return RegisterClipboardFormat(QStringLiteral("Rich Text Format")); }

// The MIME type a format travels under. Registered formats use Qt's name for
// the platform's formats, so other programs that know them can read them.
QString MimeOf(UINT f)
{
    const QString name = GetClipboardFormatName(f);
    if (!name.isEmpty())
        return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(name);
    return QStringLiteral("application/x-lw-clipboard-format-%1").arg(f);
}

bool IsTextFormat(UINT f) { return f == CF_TEXT || f == CF_UNICODETEXT || f == CF_OEMTEXT; }

// Text of a CF_TEXT / CF_UNICODETEXT block, up to its closing zero.
QString TextOfBytes(UINT f, const QByteArray &b)
{
    if (f == CF_UNICODETEXT) {
        QString s;
        for (int i = 0; i + 1 < b.size(); i += 2) {
            const char16_t c = char16_t(uchar(b[i]) | (uchar(b[i + 1]) << 8));
            if (c == 0)
                break;
            s += QChar(c);
        }
        return s;
    }
    const int z = b.indexOf('\0');
    const QByteArray t = z >= 0 ? b.left(z) : b;
    return f == CF_OEMTEXT ? OemToString(t) : AnsiToString(t);
}

QByteArray BytesOfText(UINT f, const QString &s)
{
    if (f == CF_UNICODETEXT) {
        QByteArray b;
        b.reserve(s.size() * 2 + 2);
        for (QChar c : s) {
            b.append(char(c.unicode() & 0xFF));
            b.append(char(c.unicode() >> 8));
        }
        b.append('\0');
        b.append('\0');
        return b;
    }
    QByteArray b = f == CF_OEMTEXT ? StringToOem(s) : StringToAnsi(s);
    b.append('\0');
    return b;
}

// HTML bytes are UTF-8 when they decode as such, else the ANSI code page.
QString DecodeHtmlBytes(const QByteArray &b)
{
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = dec.decode(b);
    if (!dec.hasError())
        return s;
    return AnsiToString(b);
}

// A process-local clipboard for programs without a GUI application.
std::unique_ptr<QMimeData> &LocalStore()
{
    static std::unique_ptr<QMimeData> d;
    return d;
}

// Marks the data this program put on the clipboard.
const QString OwnMark = QStringLiteral("application/x-loomwright-own");

const QMimeData *CurrentMime()
{
    if (qGuiApp)
        return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return LocalStore().get();
}

void PutMime(QMimeData *md)
{
    md->setData(OwnMark, QByteArray());
    if (qGuiApp) {
        QGuiApplication::clipboard()->setMimeData(md, QClipboard::Clipboard);
        return;
    }
    LocalStore().reset(md);
}

void AddToMime(QMimeData *md, UINT f, const QByteArray &data)
{
    if (IsTextFormat(f)) {
        md->setText(TextOfBytes(f, data));
        return;
    }
    md->setData(MimeOf(f), data);
    if (f == HtmlFormat()) {
        md->setHtml(HtmlFromCfHtml(data));
    } else if (f == RtfFormat()) {
        QByteArray rtf = data;
        while (rtf.endsWith('\0'))
            rtf.chop(1);
        md->setData(QStringLiteral("text/rtf"), rtf);
    }
}

// Programs here end lines with LF where Windows text ends them with CR LF,
// and readers of clipboard text split lines at CR. A LF inside a quoted
// field (a cell with line breaks, as spreadsheets copy it) stays as it is.
QString WindowsLineEnds(const QString &Text)
{
    QString out;
    out.reserve(Text.size() + Text.size() / 16);
    bool quoted = false, fieldStart = true;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar ch = Text.at(i);
        if (quoted) {
            if (ch == u'"') {
                if (i + 1 < Text.size() && Text.at(i + 1) == u'"')
                    out += ch, ++i;
                else
                    quoted = false;
            }
            out += ch;
            continue;
        }
        if (ch == u'"' && fieldStart) {
            quoted = true;
            fieldStart = false;
            out += ch;
            continue;
        }
        if (ch == u'\n' && (i == 0 || Text.at(i - 1) != u'\r'))
            out += u'\r';
        out += ch;
        fieldStart = ch == u'\t' || ch == u'\n' || ch == u'\r';
    }
    return out;
}

} // namespace

QString LwWindowsLineEnds(const QString &Text) { return WindowsLineEnds(Text); }

namespace {

bool Foreign(const QMimeData *md)
{
    return !md->hasFormat(OwnMark);
}

QByteArray ReadFormat(const QMimeData *md, UINT f)
{
    if (!md)
        return {};
    if (IsTextFormat(f)) {
        if (!md->hasText())
            return {};
        return BytesOfText(f, Foreign(md) ? WindowsLineEnds(md->text()) : md->text());
    }
    const QString mime = MimeOf(f);
    if (md->hasFormat(mime))
        return md->data(mime);
    if (f == HtmlFormat() && md->hasHtml())
        return BuildCfHtml(md->html());
    if (f == RtfFormat()) {
        for (const char *t : {"text/rtf", "application/rtf"})
            if (md->hasFormat(QLatin1String(t)))
                return md->data(QLatin1String(t));
    }
    return {};
}

bool MimeHas(const QMimeData *md, UINT f)
{
    if (!md)
        return false;
    if (IsTextFormat(f))
        return md->hasText();
    if (md->hasFormat(MimeOf(f)))
        return true;
    if (f == HtmlFormat())
        return md->hasHtml();
    if (f == RtfFormat())
        return md->hasFormat(QStringLiteral("text/rtf")) || md->hasFormat(QStringLiteral("application/rtf"));
    return false;
}

} // namespace

// What the drag and drop of the platform shares with the clipboard: the
// MIME types formats travel under (platform/qt/mime_p.h).
void LwAddFormatToMime(QMimeData *Mime, UINT Format, const QByteArray &Data) { AddToMime(Mime, Format, Data); }

QByteArray LwReadMimeFormat(const QMimeData *Mime, UINT Format) { return ReadFormat(Mime, Format); }

std::vector<UINT> LwMimeFormats(const QMimeData *Mime)
{
    std::vector<UINT> r;
    const QMimeData *md = Mime;
    if (!md)
        return r;
    auto add = [&r](UINT f) {
        for (UINT x : r)
            if (x == f)
                return;
        r.push_back(f);
    };
    static const QRegularExpression winMime(QStringLiteral("^application/x-qt-windows-mime;value=\"(.*)\"$"));
    for (const QString &m : md->formats()) {
        if (m == QLatin1String("text/plain")) {
            add(CF_UNICODETEXT);
            add(CF_TEXT);
        } else if (m == QLatin1String("text/html")) {
            add(HtmlFormat());
        } else if (m == QLatin1String("text/rtf") || m == QLatin1String("application/rtf")) {
            add(RtfFormat());
        } else if (auto match = winMime.match(m); match.hasMatch()) {
            add(RegisterClipboardFormat(match.captured(1)));
        } else if (m.startsWith(QLatin1String("application/x-lw-clipboard-format-"))) {
            add(m.mid(34).toUInt());
        }
    }
    return r;
}

UINT RegisterClipboardFormat(const QString &Name)
{
    if (Name.isEmpty())
        return 0;
    FormatNames &n = Names();
    const QString key = Name.toUpper();
    auto it = n.byKey.find(key);
    if (it != n.byKey.end())
        return it->second;
    const UINT id = FirstRegisteredFormat + UINT(n.byKey.size());
    n.byKey.emplace(key, id);
    n.byId.emplace(id, Name);
    return id;
}

QString GetClipboardFormatName(UINT Format)
{
    const FormatNames &n = Names();
    auto it = n.byId.find(Format);
    return it == n.byId.end() ? QString() : it->second;
}

// ---------------------------------------------------------------------------

void TClipboard::Open()
{
    if (m_openCount++ == 0) {
        m_emptied = false;
        m_pending.clear();
    }
}

void TClipboard::Close()
{
    if (m_openCount == 0)
        return;
    if (--m_openCount == 0) {
        if (m_emptied)
            Commit();
        m_emptied = false;
        m_pending.clear();
    }
}

void TClipboard::Adding()
{
    if (m_openCount > 0 && !m_emptied) {
        m_pending.clear();
        m_emptied = true;
    }
}

void TClipboard::Commit()
{
    auto *md = new QMimeData;
    for (const Item &i : m_pending)
        AddToMime(md, i.Format, i.Data);
    PutMime(md);
}

void TClipboard::Clear()
{
    Open();
    Adding();
    m_pending.clear();
    Close();
}

void TClipboard::SetAsHandle(UINT Format, const QByteArray &Data)
{
    if (Format == 0)
        return;
    Open();
    Adding();
    // A format set twice keeps its last data.
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
        if (it->Format == Format || (IsTextFormat(Format) && IsTextFormat(it->Format))) {
            m_pending.erase(it);
            break;
        }
    m_pending.push_back({Format, Data});
    Close();
}

QByteArray TClipboard::GetAsHandle(UINT Format) const
{
    // Formats put while the clipboard is open are readable before Close.
    if (m_openCount > 0 && m_emptied) {
        for (const Item &i : m_pending) {
            if (i.Format == Format)
                return i.Data;
            if (IsTextFormat(Format) && IsTextFormat(i.Format))
                return BytesOfText(Format, TextOfBytes(i.Format, i.Data));
        }
        return {};
    }
    return ReadFormat(CurrentMime(), Format);
}

bool TClipboard::HasFormat(UINT Format) const
{
    if (m_openCount > 0 && m_emptied) {
        for (const Item &i : m_pending)
            if (i.Format == Format || (IsTextFormat(Format) && IsTextFormat(i.Format)))
                return true;
        return false;
    }
    return MimeHas(CurrentMime(), Format);
}

std::vector<UINT> TClipboard::Formats() const
{
    std::vector<UINT> r;
    if (m_openCount > 0 && m_emptied) {
        for (const Item &i : m_pending)
            r.push_back(i.Format);
        return r;
    }
    for (UINT f : LwMimeFormats(CurrentMime()))
        r.push_back(f);
    return r;
}

QString TClipboard::AsText() const
{
    return TextOfBytes(CF_UNICODETEXT, GetAsHandle(CF_UNICODETEXT));
}

void TClipboard::SetAsText(const QString &Value)
{
    SetAsHandle(CF_UNICODETEXT, BytesOfText(CF_UNICODETEXT, Value));
}

QString TClipboard::AsHtml() const
{
    if (m_openCount == 0 || !m_emptied) {
        const QMimeData *md = CurrentMime();
        if (md && md->hasHtml() && !md->hasFormat(MimeOf(HtmlFormat())))
            return md->html();
    }
    const QByteArray b = GetAsHandle(HtmlFormat());
    return b.isEmpty() ? QString() : HtmlFromCfHtml(b);
}

void TClipboard::SetAsHtml(const QString &Html)
{
    SetAsHandle(HtmlFormat(), BuildCfHtml(Html));
}

QByteArray TClipboard::AsRtf() const
{
    return GetAsHandle(RtfFormat());
}

void TClipboard::SetAsRtf(const QByteArray &Rtf)
{
    SetAsHandle(RtfFormat(), Rtf);
}

TClipboard *Clipboard()
{
    static TClipboard c;
    return &c;
}

// ---------------------------------------------------------------------------

namespace {
bool g_apiOpen = false;
}

bool OpenClipboard(HWND)
{
    if (g_apiOpen)
        return false;
    g_apiOpen = true;
    Clipboard()->Open();
    return true;
}

bool CloseClipboard()
{
    if (!g_apiOpen)
        return false;
    g_apiOpen = false;
    Clipboard()->Close();
    return true;
}

bool EmptyClipboard()
{
    if (!g_apiOpen)
        return false;
    Clipboard()->Clear();
    return true;
}

bool SetClipboardData(UINT Format, const QByteArray &Data)
{
    if (!g_apiOpen)
        return false;
    Clipboard()->SetAsHandle(Format, Data);
    return true;
}

QByteArray GetClipboardData(UINT Format)
{
    return Clipboard()->GetAsHandle(Format);
}

bool IsClipboardFormatAvailable(UINT Format)
{
    return Clipboard()->HasFormat(Format);
}

// ---------------------------------------------------------------------------

QByteArray BuildCfHtml(const QString &Html)
{
    QString doc = Html;
    if (!doc.contains(QLatin1String("<!--StartFragment"), Qt::CaseInsensitive)) {
        // Mark the body's content (or everything) as the fragment.
        static const QRegularExpression bodyOpen(QStringLiteral("<body[^>]*>"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression bodyClose(QStringLiteral("</body\\s*>"), QRegularExpression::CaseInsensitiveOption);
        auto o = bodyOpen.match(doc);
        int start = o.hasMatch() ? o.capturedEnd() : 0;
        auto c = bodyClose.match(doc, start);
        int end = c.hasMatch() ? c.capturedStart() : int(doc.size());
        doc = doc.left(start) + QStringLiteral("<!--StartFragment-->") + doc.mid(start, end - start) +
              QStringLiteral("<!--EndFragment-->") + doc.mid(end);
        if (!o.hasMatch())
            doc = QStringLiteral("<html><body>\r\n") + doc + QStringLiteral("\r\n</body></html>");
    }
    const QByteArray body = doc.toUtf8();
    const char *fmt = "Version:0.9\r\nStartHTML:%1\r\nEndHTML:%2\r\nStartFragment:%3\r\nEndFragment:%4\r\n";
    auto header = [&](qint64 a, qint64 b, qint64 c, qint64 d) {
        auto n = [](qint64 v) { return QStringLiteral("%1").arg(v, 10, 10, QLatin1Char('0')); };
        return QString::fromLatin1(fmt).arg(n(a), n(b), n(c), n(d)).toLatin1();
    };
    const qint64 h = header(0, 0, 0, 0).size();
    const QByteArray startMark = "<!--StartFragment-->", endMark = "<!--EndFragment-->";
    qint64 fs = body.indexOf(startMark), fe = body.indexOf(endMark);
    fs = fs < 0 ? 0 : fs + startMark.size();
    fe = fe < 0 ? body.size() : fe;
    return header(h, h + body.size(), h + fs, h + fe) + body;
}

QString HtmlFromCfHtml(const QByteArray &CfHtml)
{
    QByteArray b = CfHtml;
    while (b.endsWith('\0'))
        b.chop(1);
    auto number = [&b](const char *label) -> qint64 {
        const QByteArray l(label);
        const qint64 at = b.indexOf(l);
        if (at < 0)
            return -1;
        qint64 i = at + l.size(), v = 0;
        bool any = false;
        while (i < b.size() && b[i] >= '0' && b[i] <= '9') {
            v = v * 10 + (b[i] - '0');
            ++i;
            any = true;
            if (v > b.size())
                return -1;
        }
        return any ? v : -1;
    };
    if (!b.startsWith("Version:"))
        return DecodeHtmlBytes(b);
    qint64 s = number("StartHTML:"), e = number("EndHTML:");
    if (s < 0 || s > b.size()) {
        s = number("StartFragment:");
        e = number("EndFragment:");
    }
    if (s < 0 || s > b.size())
        return DecodeHtmlBytes(b);
    if (e < s || e > b.size())
        e = b.size();
    return DecodeHtmlBytes(b.mid(s, e - s));
}
