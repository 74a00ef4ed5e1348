#include "platform/ui/maskedit.h"

#include "platform/ui/clipboard.h"
#include "platform/rtl/sysutils.h"

#include <algorithm>

TCustomMaskEdit::TCustomMaskEdit(TComponent *AOwner) : TCustomEdit(AOwner) {}

void TCustomMaskEdit::ParseMask(const QString &mask)
{
    m_items.clear();
    m_saveLiterals = true;
    m_leadingBlanks = false;
    m_blank = u'_';
    // Fields at the unescaped ";" characters.
    QStringList fields;
    QString cur;
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'\\' && i + 1 < mask.size()) {
            cur += mask[i];
            cur += mask[++i];
        } else if (mask[i] == u';') {
            fields << cur;
            cur.clear();
        } else {
            cur += mask[i];
        }
    }
    fields << cur;
    if (fields.size() > 3) {
        // Only the last two fields are the options; earlier ";" belong to the mask.
        const QString blank = fields.takeLast(), save = fields.takeLast();
        fields = QStringList{fields.join(u';'), save, blank};
    }
    if (fields.size() >= 2)
        m_saveLiterals = !(fields[1].trimmed() == QLatin1String("0"));
    if (fields.size() >= 3 && !fields[2].isEmpty())
        m_blank = fields[2][0];
    const QString m = fields[0];
    int caseMode = 0;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        switch (c.unicode()) {
        case '!':
            m_leadingBlanks = true;
            continue;
        case '>':
            if (i + 1 < m.size() && m[i + 1] == u'<') {
                caseMode = 0;
                ++i;
            } else {
                caseMode = 1;
            }
            continue;
        case '<':
            if (i + 1 < m.size() && m[i + 1] == u'>') {
                caseMode = 0;
                ++i;
            } else {
                caseMode = -1;
            }
            continue;
        case '\\':
            if (i + 1 < m.size())
                m_items.push_back({true, m[++i], 0});
            continue;
        case 'L': case 'l': case 'A': case 'a': case 'C': case 'c': case '0': case '9': case '#':
            m_items.push_back({false, c, caseMode});
            continue;
        case ':':
            m_items.push_back({true, FormatSettings.TimeSeparator, 0});
            continue;
        case '/':
            m_items.push_back({true, FormatSettings.DateSeparator, 0});
            continue;
        case '_':
            m_items.push_back({true, QChar(u' '), 0});
            continue;
        default:
            m_items.push_back({true, c, 0});
            continue;
        }
    }
}

bool TCustomMaskEdit::Required(const Item &it)
{
    if (it.Literal)
        return false;
    switch (it.Ch.unicode()) {
    case 'L': case 'A': case 'C': case '0':
        return true;
    default:
        return false;
    }
}

bool TCustomMaskEdit::Fits(const Item &it, QChar &c) const
{
    if (it.Case > 0)
        c = c.toUpper();
    else if (it.Case < 0)
        c = c.toLower();
    switch (it.Ch.unicode()) {
    case 'L': case 'l':
        return c.isLetter();
    case 'A': case 'a':
        return c.isLetterOrNumber();
    case 'C': case 'c':
        return !c.isNull() && c.unicode() >= 32;
    case '0': case '9':
        return c.isDigit();
    case '#':
        return c.isDigit() || c == u'+' || c == u'-';
    default:
        return false;
    }
}

QString TCustomMaskEdit::EmptyEditText() const
{
    QString s;
    for (const Item &it : m_items)
        s += it.Literal ? it.Ch : m_blank;
    return s;
}

QString TCustomMaskEdit::FormatText(const QString &value) const
{
    QString out;
    auto place = [this, &out](const Item &it, QChar c) {
        out += (c != u' ' && c != m_blank && Fits(it, c)) ? c : m_blank;
    };
    const int n = int(m_items.size());
    if (m_saveLiterals) {
        // Field by field: a field (a run of input places) takes characters
        // until it is full or the literal that closes it comes.
        int i = 0, j = 0;
        while (i < n) {
            const Item &it = m_items[size_t(i)];
            if (it.Literal) {
                out += it.Ch;
                if (j < value.size() && value[j] == it.Ch)
                    ++j;
                ++i;
                continue;
            }
            const int fs = i;
            while (i < n && !m_items[size_t(i)].Literal)
                ++i;
            const int size = i - fs;
            const QChar term = i < n ? m_items[size_t(i)].Ch : QChar();
            QString got;
            while (got.size() < size && j < value.size() && !(!term.isNull() && value[j] == term))
                got += value[j++];
            const int offset = m_leadingBlanks ? size - int(got.size()) : 0;
            for (int k = 0; k < size; ++k) {
                const int g = k - offset;
                place(m_items[size_t(fs + k)], g >= 0 && g < got.size() ? got[g] : m_blank);
            }
        }
        return out;
    }
    int inputs = 0;
    for (const Item &it : m_items)
        inputs += it.Literal ? 0 : 1;
    QString v = value;
    if (m_leadingBlanks && v.size() < inputs)
        v = QString(inputs - v.size(), u' ') + v;
    int j = 0;
    for (const Item &it : m_items) {
        if (it.Literal) {
            out += it.Ch;
            continue;
        }
        place(it, j < v.size() ? v[j++] : m_blank);
    }
    return out;
}

QString TCustomMaskEdit::Positional(const QString &v) const
{
    QString out;
    for (int i = 0; i < int(m_items.size()); ++i) {
        const Item &it = m_items[size_t(i)];
        if (it.Literal) {
            out += it.Ch;
            continue;
        }
        QChar c = i < v.size() ? v[i] : m_blank;
        out += (c != u' ' && c != m_blank && c != m_oldBlank && Fits(it, c)) ? c : m_blank;
    }
    return out;
}

void TCustomMaskEdit::SetEditMask(const QString &v)
{
    if (v == m_mask)
        return;
    const bool wasMasked = IsMasked();
    const QString oldText = GetText();
    const QString oldEdit = EditBuffer();
    m_oldBlank = m_blank;
    m_mask = v;
    ParseMask(v);
    if (IsMasked()) {
        SetMaxLength(int(m_items.size()));
        // From one mask to another the places keep their characters.
        SetEditBuffer(wasMasked ? Positional(oldEdit) : FormatText(oldText));
    } else {
        SetMaxLength(0);
        SetEditBuffer(oldText);
    }
    m_oldBlank = m_blank;
}

void TCustomMaskEdit::SetEditText(const QString &v)
{
    if (!IsMasked()) {
        SetEditBuffer(v);
        return;
    }
    SetEditBuffer(Positional(v));
}

QString TCustomMaskEdit::GetText() const
{
    if (!IsMasked())
        return TCustomEdit::GetText();
    const QString &e = EditBuffer();
    QString out;
    for (int i = 0; i < int(m_items.size()) && i < e.size(); ++i) {
        const Item &it = m_items[size_t(i)];
        if (it.Literal) {
            if (m_saveLiterals)
                out += e[i];
            continue;
        }
        out += e[i] == m_blank ? QChar(u' ') : e[i];
    }
    if (!m_saveLiterals) {
        if (m_leadingBlanks) {
            int k = 0;
            while (k < out.size() && out[k] == u' ')
                ++k;
            out.remove(0, k);
        } else {
            int k = int(out.size());
            while (k > 0 && out[k - 1] == u' ')
                --k;
            out.truncate(k);
        }
    }
    return out;
}

void TCustomMaskEdit::SetTextValue(const QString &v)
{
    if (!IsMasked()) {
        TCustomEdit::SetTextValue(v);
        return;
    }
    SetEditBuffer(FormatText(v));
    Perform(CM_TEXTCHANGED, 0, 0);
}

bool TCustomMaskEdit::Validate(const QString &Value, int &Pos) const
{
    Pos = 0;
    for (int i = 0; i < int(m_items.size()); ++i) {
        const Item &it = m_items[size_t(i)];
        if (!Required(it))
            continue;
        const QChar c = i < Value.size() ? Value[i] : m_blank;
        if (c == m_blank || c == u' ') {
            Pos = i;
            return false;
        }
    }
    return true;
}

void TCustomMaskEdit::ValidateEdit()
{
    if (!IsMasked() || !Modified())
        return;
    int pos = 0;
    if (!Validate(EditBuffer(), pos)) {
        if (!HasState(csDesigning) && CanFocus() && !Focused()) {
            try {
                SetFocus();
            } catch (...) {
            }
        }
        SetSelection(pos, pos);
        throw EDBEditError(QStringLiteral("Invalid input value.  Use escape key to abandon changes"));
    }
}

void TCustomMaskEdit::Reset()
{
    if (!IsMasked() || !Modified())
        return;
    SetEditBuffer(m_oldText);
}

int TCustomMaskEdit::NextInput(int pos) const
{
    for (int i = std::max(0, pos); i < int(m_items.size()); ++i)
        if (!m_items[size_t(i)].Literal)
            return i;
    return -1;
}

int TCustomMaskEdit::PrevInput(int pos) const
{
    for (int i = std::min(pos, int(m_items.size()) - 1); i >= 0; --i)
        if (!m_items[size_t(i)].Literal)
            return i;
    return -1;
}

QString TCustomMaskEdit::Blanked(const QString &text, int from, int to) const
{
    QString t = text;
    for (int i = std::max(0, from); i < to && i < t.size() && i < int(m_items.size()); ++i)
        if (!m_items[size_t(i)].Literal)
            t[i] = m_blank;
    return t;
}

void TCustomMaskEdit::Commit(const QString &text, int caret)
{
    TypeBuffer(text, caret);
}

bool TCustomMaskEdit::PutChars(const QString &s)
{
    QString t = EditBuffer();
    int p = SelStart();
    const int selEnd = SelStart() + SelLength();
    bool any = false;
    bool cleared = false;
    for (QChar ch : s) {
        if (p >= int(m_items.size()))
            break;
        // Typing a literal where it stands steps over it.
        if (m_items[size_t(p)].Literal && ch == m_items[size_t(p)].Ch) {
            ++p;
            any = true;
            continue;
        }
        const int q = NextInput(p);
        if (q < 0)
            break;
        QChar c = ch;
        if (!Fits(m_items[size_t(q)], c)) {
            MessageBeep(0);
            break;
        }
        if (!cleared) {
            t = Blanked(t, SelStart(), selEnd);
            cleared = true;
        }
        t[q] = c;
        p = q + 1;
        any = true;
    }
    if (!any)
        return false;
    // The caret waits at the next place that takes input.
    const int next = NextInput(p);
    Commit(t, next < 0 ? int(m_items.size()) : next);
    return true;
}

void TCustomMaskEdit::EditChar(QChar Ch, LPARAM KeyData)
{
    if (!IsMasked()) {
        TCustomEdit::EditChar(Ch, KeyData);
        return;
    }
    const char16_t u = Ch.unicode();
    if (u == 1 || u == 3 || u == 22 || u == 24 || u == 26) {
        TCustomEdit::EditChar(Ch, KeyData);
        return;
    }
    if (u < 32 && u != 8)
        return;
    if (ReadOnly()) {
        MessageBeep(0);
        return;
    }
    if (u == 8) {
        if (SelLength() > 0) {
            Commit(Blanked(EditBuffer(), SelStart(), SelStart() + SelLength()), SelStart());
            return;
        }
        const int p = PrevInput(SelStart() - 1);
        if (p < 0)
            return;
        Commit(Blanked(EditBuffer(), p, p + 1), p);
        return;
    }
    PutChars(QString(Ch));
}

bool TCustomMaskEdit::EditKeyDown(WORD Key, TShiftState Shift)
{
    if (!IsMasked())
        return TCustomEdit::EditKeyDown(Key, Shift);
    if (Key == VK_ESCAPE && Modified()) {
        Reset();
        return true;
    }
    if (Key == VK_DELETE && !(Shift & ssShift)) {
        if (ReadOnly()) {
            MessageBeep(0);
            return true;
        }
        const int a = SelStart();
        const int b = SelLength() > 0 ? a + SelLength() : a + 1;
        Commit(Blanked(EditBuffer(), a, b), a);
        return true;
    }
    return TCustomEdit::EditKeyDown(Key, Shift);
}

void TCustomMaskEdit::DefaultHandler(TMessage &m)
{
    if (IsMasked()) {
        switch (m.Msg) {
        case WM_CLEAR:
            if (!ReadOnly() && SelLength() > 0)
                Commit(Blanked(EditBuffer(), SelStart(), SelStart() + SelLength()), SelStart());
            return;
        case WM_PASTE:
            if (!ReadOnly() && Clipboard()->HasFormat(CF_UNICODETEXT))
                PutChars(Clipboard()->AsText());
            return;
        case EM_REPLACESEL:
            if (m.LParam) {
                const QString s = *reinterpret_cast<const QString *>(m.LParam);
                if (s.isEmpty()) {
                    if (SelLength() > 0)
                        Commit(Blanked(EditBuffer(), SelStart(), SelStart() + SelLength()), SelStart());
                } else {
                    PutChars(s);
                }
            }
            return;
        default:
            break;
        }
    }
    TCustomEdit::DefaultHandler(m);
}

void TCustomMaskEdit::DoEnter()
{
    m_oldText = EditBuffer();
    TCustomEdit::DoEnter();
}

void TCustomMaskEdit::DoExit()
{
    if (IsMasked() && !HasState(csDesigning))
        ValidateEdit();
    TCustomEdit::DoExit();
}
