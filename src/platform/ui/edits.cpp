#include "platform/ui/edits.h"

#include "platform/ui/clipboard.h"
#include "platform/ui/colors.h"
#include "platform/ui/scrollbar.h"

#include <QCursor>
#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace {

bool IsBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// Length of the line break that starts at i (CR LF, LF or CR), 0 if none.
int BreakLength(const QString &s, int i)
{
    if (i >= s.size())
        return 0;
    if (s[i] == u'\r')
        return (i + 1 < s.size() && s[i + 1] == u'\n') ? 2 : 1;
    return s[i] == u'\n' ? 1 : 0;
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

int IntOf(std::uintptr_t v) { return int(std::intptr_t(v)); }

} // namespace

// ---------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent *AOwner) : TCustomControl(AOwner)
{
    ControlStyle = csClickEvents | csSetCaption | csDoubleClicks | csCaptureMouse | csFixedHeight;
    SetTabStop(true);
    SetColor(clWindow);
    SetCursor(crIBeam);
    SetBounds(0, 0, 121, 21);
}

TCustomEdit::~TCustomEdit() = default;

// ---- properties -------------------------------------------------------------

void TCustomEdit::SetMaxLength(int v)
{
    m_maxLength = std::max(0, v);
}

void TCustomEdit::SetCharCase(TEditCharCase v)
{
    if (m_charCase == v)
        return;
    m_charCase = v;
    // The window converts what it holds, as a re-created window would.
    if (v == ecUpperCase)
        SetEditBuffer(m_buf.toUpper());
    else if (v == ecLowerCase)
        SetEditBuffer(m_buf.toLower());
}

void TCustomEdit::SetReadOnly(bool v)
{
    if (m_readOnly == v)
        return;
    m_readOnly = v;
    if (HandleAllocated())
        SetWindowLong(GWL_STYLE, v ? (Style() | ES_READONLY) : (Style() & ~DWORD(ES_READONLY)));
    Invalidate();
    // The window is told as the platform's edit is (subclasses react to it).
    if (HandleAllocated())
        Perform(EM_SETREADONLY, v ? 1 : 0, 0);
}

void TCustomEdit::SetPasswordChar(QChar v)
{
    if (m_passwordChar == v)
        return;
    m_passwordChar = v;
    InvalidateLayout();
    Invalidate();
}

void TCustomEdit::SetAutoSize(bool v)
{
    if (m_autoSize == v)
        return;
    m_autoSize = v;
    UpdateHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle v)
{
    if (m_borderStyle == v)
        return;
    m_borderStyle = v;
    RecreateWnd();
    UpdateHeight();
}

void TCustomEdit::SetHideSelection(bool v)
{
    if (m_hideSelection == v)
        return;
    m_hideSelection = v;
    Invalidate();
}

void TCustomEdit::SetAlignment(TAlignment v)
{
    if (m_alignment == v)
        return;
    m_alignment = v;
    if (HandleAllocated()) {
        DWORD s = Style() & ~DWORD(ES_RIGHT | ES_CENTER);
        if (v == taRightJustify)
            s |= ES_RIGHT;
        else if (v == taCenter)
            s |= ES_CENTER;
        SetWindowLong(GWL_STYLE, s);
    }
    m_scrollX = 0;
    ScrollCaret();
    Invalidate();
}

// ---- window -------------------------------------------------------------------

void TCustomEdit::CreateParams(TCreateParams &p)
{
    TCustomControl::CreateParams(p);
    if (m_borderStyle == bsSingle) {
        if (Ctl3D())
            p.ExStyle |= WS_EX_CLIENTEDGE;
        else
            p.Style |= WS_BORDER;
    }
    p.Style |= ES_AUTOHSCROLL;
    if (m_alignment == taRightJustify)
        p.Style |= ES_RIGHT;
    else if (m_alignment == taCenter)
        p.Style |= ES_CENTER;
    if (m_readOnly)
        p.Style |= ES_READONLY;
    if (!m_passwordChar.isNull())
        p.Style |= ES_PASSWORD;
    if (!m_hideSelection)
        p.Style |= ES_NOHIDESEL;
    if (m_charCase == ecUpperCase)
        p.Style |= ES_UPPERCASE;
    else if (m_charCase == ecLowerCase)
        p.Style |= ES_LOWERCASE;
}

void TCustomEdit::CreateWnd()
{
    TCustomControl::CreateWnd();
    ApplyStyleBits();
    InvalidateLayout();
    UpdateHeight();
}

// Style bits that a subclass's CreateParams set become the edit's state.
void TCustomEdit::ApplyStyleBits()
{
    const DWORD s = Style();
    if (s & ES_READONLY)
        m_readOnly = true;
    if ((s & ES_PASSWORD) && m_passwordChar.isNull())
        m_passwordChar = u'*';
    if (s & ES_UPPERCASE)
        m_charCase = ecUpperCase;
    else if (s & ES_LOWERCASE)
        m_charCase = ecLowerCase;
    if (s & ES_NOHIDESEL)
        m_hideSelection = false;
}

bool TCustomEdit::MultiLine() const
{
    if (HandleAllocated())
        return (Style() & ES_MULTILINE) != 0;
    TCreateParams p;
    const_cast<TCustomEdit *>(this)->CreateParams(p);
    return (p.Style & ES_MULTILINE) != 0;
}

bool TCustomEdit::WantsWrap() const
{
    if (!MultiLine())
        return false;
    if (HandleAllocated())
        return (Style() & ES_AUTOHSCROLL) == 0;
    TCreateParams p;
    const_cast<TCustomEdit *>(this)->CreateParams(p);
    return (p.Style & ES_AUTOHSCROLL) == 0;
}

int TCustomEdit::MinEditHeight()
{
    return LineHeight() + (m_borderStyle == bsSingle ? (Ctl3D() ? 8 : 6) : 0);
}

void TCustomEdit::UpdateHeight()
{
    if (!m_autoSize || m_borderStyle != bsSingle || HasState(csLoading) || MultiLine())
        return;
    const int h = MinEditHeight();
    if (h != Height())
        SetHeight(h);
}

void TCustomEdit::FontChanged()
{
    TCustomControl::FontChanged();
    InvalidateLayout();
    UpdateHeight();
    Invalidate();
}

void TCustomEdit::Resize()
{
    InvalidateLayout();
    ScrollCaret();
    TCustomControl::Resize();
}

// ---- text ---------------------------------------------------------------------

QString TCustomEdit::GetText() const
{
    return m_buf;
}

void TCustomEdit::SetTextValue(const QString &v)
{
    SetEditBuffer(v);
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TCustomEdit::SetEditBuffer(const QString &v)
{
    QString t = v;
    if (m_charCase == ecUpperCase)
        t = t.toUpper();
    else if (m_charCase == ecLowerCase)
        t = t.toLower();
    const bool changed = t != m_buf;
    m_buf = t;
    m_anchor = m_caret = 0;
    m_scrollX = 0;
    m_topLine = 0;
    m_modified = false;
    m_undoValid = false;
    InvalidateLayout();
    Invalidate();
    if (changed)
        SendChangeNotification();
}

bool TCustomEdit::ReplaceSel(const QString &S, bool CanUndoStep)
{
    QString s = S;
    if (m_charCase == ecUpperCase)
        s = s.toUpper();
    else if (m_charCase == ecLowerCase)
        s = s.toLower();
    if (!MultiLine()) {
        // A single-line edit takes the first line of what it is given.
        for (int i = 0; i < s.size(); ++i)
            if (IsBreak(s[i])) {
                s.truncate(i);
                break;
            }
    }
    const int a = SelStart(), n = SelLength();
    if (m_maxLength > 0) {
        const int room = m_maxLength - (int(m_buf.size()) - n);
        if (room < int(s.size())) {
            s.truncate(std::max(0, room));
            MessageBeep(0);
            if (s.isEmpty() && n == 0)
                return false;
        }
    }
    if (s.isEmpty() && n == 0)
        return false;
    if (CanUndoStep) {
        m_undoText = m_buf;
        m_undoAnchor = m_anchor;
        m_undoCaret = m_caret;
        m_undoValid = true;
    }
    m_buf.replace(a, n, s);
    m_anchor = m_caret = a + int(s.size());
    m_modified = true;
    InvalidateLayout();
    ScrollCaret();
    Invalidate();
    SendChangeNotification();
    return true;
}

void TCustomEdit::TypeBuffer(const QString &Text, int Caret)
{
    const bool changed = Text != m_buf;
    if (changed) {
        m_undoText = m_buf;
        m_undoAnchor = m_anchor;
        m_undoCaret = m_caret;
        m_undoValid = true;
        m_buf = Text;
        m_modified = true;
        InvalidateLayout();
    }
    m_anchor = m_caret = std::clamp(Caret, 0, int(m_buf.size()));
    ScrollCaret();
    Invalidate();
    if (changed)
        SendChangeNotification();
}

void TCustomEdit::SendChangeNotification()
{
    if (HasState(csLoading) || HasState(csDestroying))
        return;
    if (HandleAllocated() && Parent() && Parent()->HandleAllocated()) {
        Parent()->Perform(WM_COMMAND, MakeWParam(0, EN_CHANGE), LPARAM(Handle()));
        return;
    }
    Perform(CN_COMMAND, MakeWParam(0, EN_CHANGE), 0);
}

void TCustomEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

// ---- selection ------------------------------------------------------------------

int TCustomEdit::SelStart() const { return std::min(m_anchor, m_caret); }
int TCustomEdit::SelLength() const { return std::abs(m_caret - m_anchor); }
QString TCustomEdit::SelText() const { return m_buf.mid(SelStart(), SelLength()); }

void TCustomEdit::SetSelStart(int v)
{
    v = std::clamp(v, 0, int(m_buf.size()));
    SetSelection(v, v);
}

void TCustomEdit::SetSelLength(int v)
{
    const int s = SelStart();
    SetSelection(s, std::clamp(s + v, 0, int(m_buf.size())));
}

void TCustomEdit::SetSelText(const QString &v)
{
    Perform(EM_REPLACESEL, 0, LPARAM(&v));
}

void TCustomEdit::SetSelection(int Anchor, int Caret)
{
    const int len = int(m_buf.size());
    Anchor = std::clamp(Anchor, 0, len);
    Caret = std::clamp(Caret, 0, len);
    // A position inside a CR LF pair is not a caret place.
    auto fix = [this](int p) { return (p > 0 && p < int(m_buf.size()) && m_buf[p - 1] == u'\r' && m_buf[p] == u'\n') ? p - 1 : p; };
    Anchor = fix(Anchor);
    Caret = fix(Caret);
    if (Anchor == m_anchor && Caret == m_caret)
        return;
    m_anchor = Anchor;
    m_caret = Caret;
    ScrollCaret();
    Invalidate();
}

void TCustomEdit::MoveCaret(int Pos, bool Extend)
{
    SetSelection(Extend ? m_anchor : Pos, Pos);
}

void TCustomEdit::SelectAll() { SetSelection(0, int(m_buf.size())); }
void TCustomEdit::ClearSelection() { Perform(WM_CLEAR, 0, 0); }
void TCustomEdit::CopyToClipboard() { Perform(WM_COPY, 0, 0); }
void TCustomEdit::CutToClipboard() { Perform(WM_CUT, 0, 0); }
void TCustomEdit::PasteFromClipboard() { Perform(WM_PASTE, 0, 0); }
void TCustomEdit::Undo() { Perform(WM_UNDO, 0, 0); }
void TCustomEdit::ClearUndo() { Perform(EM_EMPTYUNDOBUFFER, 0, 0); }
void TCustomEdit::Clear() { SetText(QString()); }

// ---- layout -----------------------------------------------------------------------

QString TCustomEdit::DisplayText() const
{
    if (m_passwordChar.isNull())
        return m_buf;
    QString s = m_buf;
    for (QChar &c : s)
        if (!IsBreak(c))
            c = m_passwordChar;
    return s;
}

// The screen's canvas measures for every edit (they set their font before
// each measure): a form makes hundreds of edits, and a canvas each would cost
// a start its memory.
namespace {
TCanvas *MeasureCanvas(const TCustomEdit *e) { return ScreenCanvas(const_cast<TCustomEdit *>(e)->Font()); }
} // namespace

int TCustomEdit::AppendPositions(QStringView Text, int From, int Length, const std::vector<int> &Adv, int AdvFrom,
                                 int Limit) const
{
    // Pieces between tabs are measured as a whole and rounded, as the text
    // output draws them; tabs stop every eight average characters.
    int tab = 0;
    int pieceX = 0;
    int64_t sum = 0;
    m_xs.push_back(0);
    for (int k = 0; k < Length; ++k) {
        const int i = From + k;
        int x;
        if (Text[i] == u'\t') {
            if (tab == 0)
                tab = std::max(1, MeasureCanvas(this)->TextWidth(QStringLiteral("x")) * 8);
            const int here = pieceX + int((sum + 32) >> 6);
            x = (here / tab + 1) * tab;
            pieceX = x;
            sum = 0;
        } else {
            sum += Adv[size_t(i - AdvFrom)];
            x = pieceX + int((sum + 32) >> 6);
        }
        m_xs.push_back(x);
        if (x > Limit)
            return k + 1;
    }
    return Length;
}
int TCustomEdit::LineHeight() const
{
    TCanvas *m = ScreenCanvas();
    m->Font()->Assign(const_cast<TCustomEdit *>(this)->Font());
    return std::max(1, m->TextHeight(QStringLiteral("Wg")));
}

TRect TCustomEdit::FormatRect() const
{
    if (m_hasFormatRect)
        return m_formatRect;
    TRect c = ClientRect();
    TRect ins = ScrollInsets();
    return TRect(c.Left + m_leftMargin, c.Top + 1, std::max(c.Left + m_leftMargin, c.Right - ins.Right - m_rightMargin),
                 std::max(c.Top + 1, c.Bottom - ins.Bottom));
}

// One pass over the text: the advances of each hard line are taken once, and
// wrapping walks them forward, so a long text lays out in linear time.
void TCustomEdit::Layout() const
{
    const QString text = DisplayText();
    if (m_layoutValid && text.size() == m_layoutText.size()
        && (text.constData() == m_layoutText.constData() || text == m_layoutText))
        return;
    m_layoutValid = true;
    m_layoutText = text;
    m_lines.clear();
    m_xs.clear();
    const bool multi = MultiLine();
    const bool wrap = WantsWrap();
    const int width = std::max(1, FormatRect().Width());
    const int n = int(text.size());
    TCanvas *m = MeasureCanvas(this);
    std::vector<int> adv;
    auto addRun = [&](int from, int len, int advFrom) {
        const size_t base = m_xs.size();
        AppendPositions(text, from, len, adv, advFrom);
        m_lines.push_back({from, len, base});
    };
    if (!multi) {
        m->TextAdvances(text, adv);
        addRun(0, n, 0);
        return;
    }
    int i = 0;
    while (true) {
        int e = i;
        while (e < n && !IsBreak(text[e]))
            ++e;
        // The hard line [i, e), split at word ends when wrapping.
        m->TextAdvances(QStringView(text).mid(i, e - i), adv);
        addRun(i, e - i, i);
        if (wrap && RunWidth(m_lines.back()) > width) {
            m_xs.resize(m_lines.back().XBase);
            m_lines.pop_back();
            int pos = i;
            while (pos < e) {
                // The longest prefix that fits: positions from pos until one passes the width.
                const size_t mark = m_xs.size();
                const int covered = AppendPositions(text, pos, e - pos, adv, i, width);
                int fit = pos + 1;
                for (int k = covered; k >= 2; --k)
                    if (m_xs[mark + size_t(k)] <= width) {
                        fit = pos + k;
                        break;
                    }
                m_xs.resize(mark);
                if (fit >= e) {
                    addRun(pos, e - pos, i);
                    break;
                }
                int brk = -1;
                for (int k = fit; k > pos; --k)
                    if (text[k - 1] == u' ' || text[k - 1] == u'\t') {
                        brk = k;
                        break;
                    }
                // Blanks after the break stay on the line they end.
                if (brk < 0 && fit < e && (text[fit] == u' ' || text[fit] == u'\t')) {
                    brk = fit;
                    while (brk < e && (text[brk] == u' ' || text[brk] == u'\t'))
                        ++brk;
                }
                if (brk < 0)
                    brk = fit;
                addRun(pos, brk - pos, i);
                pos = brk;
            }
        }
        if (e >= n)
            break;
        i = e + BreakLength(text, e);
        if (i >= n) {
            adv.clear();
            addRun(n, 0, n);
            break;
        }
    }
    if (m_lines.empty()) {
        adv.clear();
        addRun(0, 0, 0);
    }
}

int TCustomEdit::LineCount() const
{
    Layout();
    return int(m_lines.size());
}

int TCustomEdit::LineFromChar(int Index) const
{
    Layout();
    Index = std::clamp(Index, 0, int(m_buf.size()));
    // The last line that starts at or before Index.
    const auto it = std::upper_bound(m_lines.begin(), m_lines.end(), Index,
                                     [](int i, const LineRun &r) { return i < r.Start; });
    return std::max(0, int(it - m_lines.begin()) - 1);
}

int TCustomEdit::LineIndex(int Line) const
{
    Layout();
    if (Line < 0 || Line >= int(m_lines.size()))
        return -1;
    return m_lines[size_t(Line)].Start;
}

int TCustomEdit::LineLength(int Line) const
{
    Layout();
    if (Line < 0 || Line >= int(m_lines.size()))
        return 0;
    return m_lines[size_t(Line)].Length;
}

QString TCustomEdit::LineText(int Line) const
{
    Layout();
    if (Line < 0 || Line >= int(m_lines.size()))
        return {};
    const LineRun &r = m_lines[size_t(Line)];
    return m_buf.mid(r.Start, r.Length);
}

TAlignment TCustomEdit::EffectiveAlignment() const
{
    if (!HandleAllocated())
        return m_alignment;
    if (Style() & ES_RIGHT)
        return taRightJustify;
    if (Style() & ES_CENTER)
        return taCenter;
    return taLeftJustify;
}

int TCustomEdit::LineXOffset(const LineRun &r) const
{
    const TRect fr = FormatRect();
    const TAlignment al = EffectiveAlignment();
    if (al == taLeftJustify)
        return fr.Left - m_scrollX;
    const int w = RunWidth(r);
    if (w >= fr.Width())
        return fr.Left - m_scrollX;
    if (al == taRightJustify)
        return fr.Right - w - 1;
    return fr.Left + (fr.Width() - w) / 2;
}

int TCustomEdit::XOfIndexInLine(const LineRun &r, int Index) const
{
    const int k = std::clamp(Index - r.Start, 0, r.Length);
    return m_xs[r.XBase + size_t(k)];
}

int TCustomEdit::IndexAtX(const LineRun &r, int X) const
{
    // The first character whose middle lies right of X (the middles grow
    // with k, so a binary search finds it).
    const int *xs = m_xs.data() + r.XBase;
    int lo = 1, hi = r.Length + 1;
    while (lo < hi) {
        const int k = lo + (hi - lo) / 2;
        if (X < (xs[k - 1] + xs[k] + 1) / 2)
            hi = k;
        else
            lo = k + 1;
    }
    return r.Start + lo - 1;
}

TPoint TCustomEdit::PosFromChar(int Index) const
{
    Layout();
    const int l = LineFromChar(Index);
    const LineRun &r = m_lines[size_t(l)];
    const TRect fr = FormatRect();
    return TPoint(LineXOffset(r) + XOfIndexInLine(r, Index), fr.Top + (l - m_topLine) * LineHeight());
}

int TCustomEdit::CharFromPos(const TPoint &p) const
{
    Layout();
    const TRect fr = FormatRect();
    int l = m_topLine + (p.Y >= fr.Top ? (p.Y - fr.Top) / LineHeight() : -1);
    l = std::clamp(l, 0, int(m_lines.size()) - 1);
    const LineRun &r = m_lines[size_t(l)];
    return IndexAtX(r, p.X - LineXOffset(r));
}

void TCustomEdit::ScrollHorizontally(int Dx)
{
    m_scrollX = std::max(0, m_scrollX + Dx);
    Invalidate();
}

void TCustomEdit::ScrollCaret()
{
    Layout();
    const TRect fr = FormatRect();
    const int l = LineFromChar(m_caret);
    const LineRun &r = m_lines[size_t(l)];
    if (MultiLine()) {
        const int visible = std::max(1, fr.Height() / LineHeight());
        if (l < m_topLine)
            m_topLine = l;
        else if (l >= m_topLine + visible)
            m_topLine = l - visible + 1;
        m_topLine = std::clamp(m_topLine, 0, std::max(0, int(m_lines.size()) - 1));
    }
    if (WantsWrap() || EffectiveAlignment() != taLeftJustify) {
        // Wrapped or aligned text only scrolls when a line is wider than the rectangle.
        if (EffectiveAlignment() != taLeftJustify && RunWidth(r) < fr.Width())
            m_scrollX = 0;
        if (WantsWrap())
            m_scrollX = 0;
        if (WantsWrap())
            return;
    }
    const int x = XOfIndexInLine(r, m_caret);
    const int w = std::max(1, fr.Width());
    if (x - m_scrollX > w - 1)
        m_scrollX = x - w + 1 + w / 4;
    if (x < m_scrollX)
        m_scrollX = std::max(0, x - w / 4);
    // No empty room on the right while the text could fill it.
    const int full = RunWidth(r);
    if (!MultiLine() && full - m_scrollX < w - 1)
        m_scrollX = std::max(0, std::min(m_scrollX, full - w + 1));
}

int TCustomEdit::WordStart(int Pos) const
{
    int p = Pos;
    while (p > 0 && !IsWordChar(m_buf[p - 1]) && !IsBreak(m_buf[p - 1]))
        --p;
    while (p > 0 && IsWordChar(m_buf[p - 1]))
        --p;
    if (p == Pos && p > 0)
        --p;
    return p;
}

int TCustomEdit::WordEnd(int Pos) const
{
    const int n = int(m_buf.size());
    int p = Pos;
    while (p < n && IsWordChar(m_buf[p]))
        ++p;
    while (p < n && m_buf[p] == u' ')
        ++p;
    if (p == Pos && p < n)
        p += std::max(1, BreakLength(m_buf, p));
    return p;
}

// ---- painting -----------------------------------------------------------------------

bool TCustomEdit::CaretVisible() const
{
    return Focused() && !m_caretHidden;
}

bool HideCaret(HWND Wnd)
{
    auto *e = dynamic_cast<TCustomEdit *>(FindControl(Wnd));
    if (!e)
        return false;
    e->m_caretHidden = true;
    e->Invalidate();
    return true;
}

void TCustomEdit::Paint()
{
    Layout();
    TCanvas *c = Canvas();
    const TRect client = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    // A disabled edit of the window colour shows the face colour, as the
    // system draws it, so that it does not look as if it took input; an edit
    // given a colour of its own keeps it.
    c->Brush()->SetColor(!IsEnabledInTree() && Color() == clWindow ? TColor(clBtnFace) : Color());
    c->FillRect(client);
    c->Font()->Assign(Font());
    if (!IsEnabledInTree())
        c->Font()->SetColor(clGrayText);
    const TRect fr = FormatRect();
    const int lh = LineHeight();
    const bool showSel = SelLength() > 0 && (Focused() || !m_hideSelection);
    const int s0 = SelStart(), s1 = SelStart() + SelLength();
    const QString text = DisplayText();
    TRect clip = fr;
    clip.Right = std::min(client.Right, fr.Right + 1);
    c->Brush()->SetStyle(bsClear);
    int y = fr.Top;
    for (int l = m_topLine; l < int(m_lines.size()) && y < fr.Bottom; ++l, y += lh) {
        const LineRun &r = m_lines[size_t(l)];
        const int x0 = LineXOffset(r);
        const int *xs = m_xs.data() + r.XBase;
        // Only the characters that reach into the clip are drawn: a line of a
        // long text is mostly outside it.
        const int firstSeen = std::max(0, int(std::upper_bound(xs, xs + r.Length + 1, clip.Left - x0) - xs) - 2);
        const int lastSeen = std::min(r.Length, int(std::lower_bound(xs, xs + r.Length + 1, clip.Right - x0) - xs) + 1);
        auto drawPart = [&](int from, int to, bool selected) {
            if (to <= from)
                return;
            const int xa = x0 + XOfIndexInLine(r, from), xb = x0 + XOfIndexInLine(r, to);
            TRect cell(std::max(xa, clip.Left), y, std::min(xb, clip.Right), std::min(y + lh, fr.Bottom));
            if (cell.Right <= cell.Left || cell.Bottom <= cell.Top)
                return;
            if (selected) {
                c->Brush()->SetStyle(bsSolid);
                c->Brush()->SetColor(clHighlight);
                c->FillRect(cell);
                c->Font()->SetColor(clHighlightText);
            } else {
                c->Font()->SetColor(IsEnabledInTree() ? Font()->Color() : clGrayText);
            }
            c->Brush()->SetStyle(bsClear);
            // Tabs: each piece at its stop.
            const QStringView line = QStringView(text).mid(r.Start, r.Length);
            int segFrom = std::max(from - r.Start, firstSeen);
            int segEnd = std::min(to - r.Start, lastSeen);
            if (segFrom > 0 && segFrom < line.size() && line[segFrom].isLowSurrogate())
                --segFrom;
            if (segEnd > 0 && segEnd < line.size() && line[segEnd].isLowSurrogate())
                ++segEnd;
            while (segFrom < segEnd) {
                int k = segFrom;
                while (k < segEnd && line[k] != u'\t')
                    ++k;
                if (k > segFrom)
                    c->TextRect(cell, x0 + xs[segFrom], y, line.mid(segFrom, k - segFrom).toString());
                segFrom = k + 1;
            }
        };
        const int a = r.Start, b = r.Start + r.Length;
        if (showSel) {
            drawPart(a, std::clamp(s0, a, b), false);
            drawPart(std::clamp(s0, a, b), std::clamp(s1, a, b), true);
            drawPart(std::clamp(s1, a, b), b, false);
            // A selected line break shows as a small selected cell.
            if (MultiLine() && s0 <= b && s1 > b && b < int(text.size())) {
                const int xe = x0 + XOfIndexInLine(r, b);
                c->Brush()->SetStyle(bsSolid);
                c->Brush()->SetColor(clHighlight);
                c->FillRect(TRect(std::max(xe, clip.Left), y, std::min(xe + 4, clip.Right), std::min(y + lh, fr.Bottom)));
            }
        } else {
            drawPart(a, b, false);
        }
    }
    if (CaretVisible()) {
        const TPoint p = PosFromChar(m_caret);
        if (p.X >= clip.Left - 1 && p.X <= clip.Right && p.Y >= fr.Top - lh && p.Y < fr.Bottom) {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(IsEnabledInTree() ? Font()->Color() : clGrayText);
            c->FillRect(TRect(std::max(p.X, client.Left), std::max(p.Y, client.Top), std::max(p.X, client.Left) + 1,
                              std::min(p.Y + lh, client.Bottom)));
        }
    }
    c->Brush()->SetStyle(bsSolid);
}

// ---- messages -----------------------------------------------------------------------

LRESULT TCustomEdit::DialogCode()
{
    LRESULT r = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    if (MultiLine())
        r |= DLGC_WANTALLKEYS;
    return r;
}

void TCustomEdit::DoEnter()
{
    if (AutoSelect && !m_mouseFocusing && !MultiLine())
        SelectAll();
    TCustomControl::DoEnter();
}

void TCustomEdit::DoExit()
{
    TCustomControl::DoExit();
}

void TCustomEdit::DoMouse(TMessage &m)
{
    const TPoint p(GetXLParam(m.LParam), GetYLParam(m.LParam));
    switch (m.Msg) {
    case WM_LBUTTONDOWN: {
        if (!Focused() && CanFocus()) {
            m_mouseFocusing = true;
            try {
                SetFocus();
            } catch (...) {
                m_mouseFocusing = false;
                throw;
            }
            m_mouseFocusing = false;
        }
        const int pos = CharFromPos(p);
        MoveCaret(pos, (m.WParam & MK_SHIFT) != 0);
        m_selecting = true;
        break;
    }
    case WM_LBUTTONDBLCLK: {
        const int pos = CharFromPos(p);
        int a = pos;
        while (a > 0 && IsWordChar(m_buf[a - 1]))
            --a;
        int b = pos;
        while (b < int(m_buf.size()) && IsWordChar(m_buf[b]))
            ++b;
        while (b < int(m_buf.size()) && m_buf[b] == u' ')
            ++b;
        SetSelection(a, b);
        m_selecting = false;
        break;
    }
    case WM_MOUSEMOVE:
        if (m_selecting && (m.WParam & MK_LBUTTON))
            MoveCaret(CharFromPos(p), true);
        break;
    case WM_LBUTTONUP:
        m_selecting = false;
        break;
    default:
        break;
    }
}

void TCustomEdit::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        // The edit places the caret before the mouse events fire, as the
        // platform's edit window does before the class library sees the click.
        if (IsEnabledInTree())
            DoMouse(m);
        break;
    case CM_CTL3DCHANGED:
        if (m_borderStyle == bsSingle)
            RecreateWnd();
        UpdateHeight();
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_selecting = false;
        m_caretHidden = false;
        Invalidate();
        break;
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::WndProc(m);
}

void TCustomEdit::DefaultHandler(TMessage &m)
{
    switch (m.Msg) {
    case WM_KEYDOWN:
        if (IsEnabledInTree() && EditKeyDown(WORD(m.WParam), KeyboardStateToShiftState() & (ssShift | ssCtrl | ssAlt)))
            return;
        break;
    case WM_CHAR:
        if (IsEnabledInTree())
            EditChar(QChar(char16_t(m.WParam)), m.LParam);
        return;
    case CN_COMMAND:
        if (HiWord(m.WParam) == EN_CHANGE && !HasState(csLoading))
            Change();
        return;
    case WM_COMMAND:
        // A parent that hands the notification straight back (instead of
        // reflecting it) reaches here.
        if (HiWord(m.WParam) == EN_CHANGE && (m.LParam == 0 || (HandleAllocated() && HWND(m.LParam) == Handle()))) {
            if (!HasState(csLoading))
                Change();
            return;
        }
        break;
    case WM_COPY:
        if (m_passwordChar.isNull() && SelLength() > 0)
            Clipboard()->SetAsText(SelText());
        return;
    case WM_CUT:
        Perform(WM_COPY, 0, 0);
        if (m_passwordChar.isNull())
            Perform(WM_CLEAR, 0, 0);
        return;
    case WM_CLEAR:
        if (!m_readOnly && SelLength() > 0)
            ReplaceSel(QString());
        return;
    case WM_PASTE:
        if (!m_readOnly && Clipboard()->HasFormat(CF_UNICODETEXT))
            ReplaceSel(Clipboard()->AsText());
        return;
    case WM_UNDO:
    case EM_UNDO:
        m.Result = 0;
        if (m_undoValid) {
            const QString t = m_undoText;
            const int a = m_undoAnchor, c = m_undoCaret;
            // Undo can be undone: the current state becomes the undo step.
            m_undoText = m_buf;
            m_undoAnchor = m_anchor;
            m_undoCaret = m_caret;
            m_buf = t;
            m_anchor = a;
            m_caret = c;
            m_modified = true;
            InvalidateLayout();
            ScrollCaret();
            Invalidate();
            SendChangeNotification();
            m.Result = 1;
        }
        return;
    case EM_CANUNDO:
        m.Result = m_undoValid ? 1 : 0;
        return;
    case EM_EMPTYUNDOBUFFER:
        m_undoValid = false;
        return;
    case EM_GETSEL: {
        const int s = SelStart(), e = SelStart() + SelLength();
        if (m.WParam)
            *reinterpret_cast<DWORD *>(m.WParam) = DWORD(s);
        if (m.LParam)
            *reinterpret_cast<DWORD *>(m.LParam) = DWORD(e);
        m.Result = (s > 0xFFFF || e > 0xFFFF) ? -1 : LRESULT(MakeLParam(s, e));
        return;
    }
    case EM_SETSEL: {
        int s = IntOf(m.WParam), e = int(m.LParam);
        const int len = int(m_buf.size());
        if (s < 0) {
            SetSelection(m_caret, m_caret);
            return;
        }
        if (e < 0)
            e = len;
        SetSelection(std::min(s, len), std::min(e, len));
        return;
    }
    case EM_REPLACESEL:
        if (m.LParam)
            ReplaceSel(*reinterpret_cast<const QString *>(m.LParam), m.WParam != 0);
        return;
    case EM_GETMODIFY:
        m.Result = m_modified ? 1 : 0;
        return;
    case EM_SETMODIFY:
        m_modified = m.WParam != 0;
        return;
    case EM_SETREADONLY:
        SetReadOnly(m.WParam != 0);
        m.Result = 1;
        return;
    case EM_SETLIMITTEXT:
        SetMaxLength(int(m.WParam));
        return;
    case EM_GETLIMITTEXT:
        m.Result = m_maxLength > 0 ? m_maxLength : 0x7FFFFFFE;
        return;
    case EM_SETPASSWORDCHAR:
        SetPasswordChar(QChar(char16_t(m.WParam)));
        if (HandleAllocated())
            SetWindowLong(GWL_STYLE, m.WParam ? (Style() | ES_PASSWORD) : (Style() & ~DWORD(ES_PASSWORD)));
        return;
    case EM_GETPASSWORDCHAR:
        m.Result = m_passwordChar.unicode();
        return;
    case EM_GETRECT:
        if (m.LParam)
            *reinterpret_cast<TRect *>(m.LParam) = FormatRect();
        return;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (MultiLine()) {
            if (m.LParam) {
                m_formatRect = *reinterpret_cast<const TRect *>(m.LParam);
                m_hasFormatRect = true;
            } else {
                m_hasFormatRect = false;
            }
            InvalidateLayout();
            ScrollCaret();
            if (m.Msg == EM_SETRECT)
                Invalidate();
        }
        return;
    case EM_SETMARGINS:
        if (m.WParam & EC_LEFTMARGIN)
            m_leftMargin = LoWord(std::uintptr_t(m.LParam));
        if (m.WParam & EC_RIGHTMARGIN)
            m_rightMargin = HiWord(std::uintptr_t(m.LParam));
        InvalidateLayout();
        Invalidate();
        return;
    case EM_GETMARGINS:
        m.Result = MakeLParam(m_leftMargin, m_rightMargin);
        return;
    case EM_POSFROMCHAR: {
        const int i = IntOf(m.WParam);
        if (i < 0 || i >= int(m_buf.size())) {
            m.Result = -1;
            return;
        }
        const TPoint p = PosFromChar(i);
        m.Result = MakeLParam(p.X, p.Y);
        return;
    }
    case EM_CHARFROMPOS: {
        const TPoint p(GetXLParam(m.LParam), GetYLParam(m.LParam));
        const int i = CharFromPos(p);
        m.Result = MakeLParam(i, LineFromChar(i));
        return;
    }
    case EM_GETLINECOUNT:
        m.Result = LineCount();
        return;
    case EM_LINEFROMCHAR:
        m.Result = LineFromChar(IntOf(m.WParam) < 0 ? m_caret : IntOf(m.WParam));
        return;
    case EM_LINEINDEX:
        m.Result = LineIndex(IntOf(m.WParam) < 0 ? LineFromChar(m_caret) : IntOf(m.WParam));
        return;
    case EM_LINELENGTH: {
        const int i = IntOf(m.WParam);
        if (i < 0) {
            // The unselected characters of the selected lines.
            const int a = LineFromChar(SelStart()), b = LineFromChar(SelStart() + SelLength());
            m.Result = (SelStart() - LineIndex(a)) + (LineIndex(b) + LineLength(b) - SelStart() - SelLength());
        } else {
            m.Result = LineLength(LineFromChar(i));
        }
        return;
    }
    case EM_GETLINE:
        if (m.LParam)
            *reinterpret_cast<QString *>(m.LParam) = LineText(int(m.WParam));
        m.Result = LineLength(int(m.WParam));
        return;
    case EM_GETFIRSTVISIBLELINE:
        m.Result = m_topLine;
        return;
    case EM_LINESCROLL:
        if (MultiLine()) {
            m_topLine = std::clamp(m_topLine + int(m.LParam), 0, std::max(0, LineCount() - 1));
            Invalidate();
            m.Result = 1;
        }
        return;
    case EM_SCROLLCARET:
        ScrollCaret();
        Invalidate();
        m.Result = 1;
        return;
    case EM_SHOWBALLOONTIP:
        if (m.LParam) {
            const auto *tip = reinterpret_cast<const TEditBalloonTip *>(m.LParam);
            BalloonTitle = tip->Title;
            BalloonText = tip->Text;
            const TPoint cp = PosFromChar(m_caret);
            const TRect nc = WidgetClientInsets();
            ShowEditBalloon(this, TPoint(cp.X + nc.Left, cp.Y + nc.Top + LineHeight()), *tip);
            m.Result = 1;
        }
        return;
    case EM_HIDEBALLOONTIP:
        HideEditBalloon();
        m.Result = 1;
        return;
    default:
        break;
    }
    TCustomControl::DefaultHandler(m);
}

bool TCustomEdit::EditKeyDown(WORD Key, TShiftState Shift)
{
    const bool shift = Shift & ssShift, ctrl = Shift & ssCtrl;
    const bool multi = MultiLine();
    Layout();
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        if (Key == VK_UP && multi) {
            const int l = LineFromChar(m_caret);
            if (l > 0) {
                const int x = PosFromChar(m_caret).X;
                const LineRun &r = m_lines[size_t(l - 1)];
                MoveCaret(IndexAtX(r, x - LineXOffset(r)), shift);
            } else if (!shift) {
                MoveCaret(m_caret, false);
            }
            return true;
        }
        if (!shift && SelLength() > 0 && !ctrl) {
            MoveCaret(SelStart(), false);
            return true;
        }
        if (ctrl)
            MoveCaret(WordStart(m_caret), shift);
        else if (m_caret > 0)
            MoveCaret(m_caret - ((m_caret >= 2 && m_buf[m_caret - 1] == u'\n' && m_buf[m_caret - 2] == u'\r') ? 2 : 1), shift);
        else
            MoveCaret(0, shift);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        if (Key == VK_DOWN && multi) {
            const int l = LineFromChar(m_caret);
            if (l + 1 < int(m_lines.size())) {
                const int x = PosFromChar(m_caret).X;
                const LineRun &r = m_lines[size_t(l + 1)];
                MoveCaret(IndexAtX(r, x - LineXOffset(r)), shift);
            } else if (!shift) {
                MoveCaret(m_caret, false);
            }
            return true;
        }
        if (!shift && SelLength() > 0 && !ctrl) {
            MoveCaret(SelStart() + SelLength(), false);
            return true;
        }
        if (ctrl)
            MoveCaret(WordEnd(m_caret), shift);
        else if (m_caret < int(m_buf.size()))
            MoveCaret(m_caret + std::max(1, BreakLength(m_buf, m_caret)), shift);
        else
            MoveCaret(m_caret, shift);
        return true;
    case VK_HOME:
        if (multi && !ctrl)
            MoveCaret(LineIndex(LineFromChar(m_caret)), shift);
        else
            MoveCaret(0, shift);
        return true;
    case VK_END:
        if (multi && !ctrl) {
            const int l = LineFromChar(m_caret);
            int e = LineIndex(l) + LineLength(l);
            // A wrapped line ends before its trailing blank.
            if (l + 1 < LineCount() && LineIndex(l + 1) == e && e > LineIndex(l) && m_buf[e - 1] == u' ')
                --e;
            MoveCaret(e, shift);
        } else {
            MoveCaret(int(m_buf.size()), shift);
        }
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        if (multi) {
            const int page = std::max(1, FormatRect().Height() / LineHeight());
            const int l = std::clamp(LineFromChar(m_caret) + (Key == VK_NEXT ? page : -page), 0, LineCount() - 1);
            const int x = PosFromChar(m_caret).X;
            const LineRun &r = m_lines[size_t(l)];
            m_topLine = std::clamp(m_topLine + (Key == VK_NEXT ? page : -page), 0, std::max(0, LineCount() - page));
            MoveCaret(IndexAtX(r, x - LineXOffset(r)), shift);
            Invalidate();
            return true;
        }
        return false;
    case VK_DELETE:
        if (shift) {
            Perform(WM_CUT, 0, 0);
            return true;
        }
        if (m_readOnly) {
            MessageBeep(0);
            return true;
        }
        if (SelLength() == 0) {
            if (m_caret >= int(m_buf.size()))
                return true;
            const int end = ctrl ? WordEnd(m_caret) : m_caret + std::max(1, BreakLength(m_buf, m_caret));
            m_anchor = end;
        }
        ReplaceSel(QString());
        return true;
    case VK_INSERT:
        if (ctrl) {
            Perform(WM_COPY, 0, 0);
            return true;
        }
        if (shift) {
            Perform(WM_PASTE, 0, 0);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TCustomEdit::EditChar(QChar Ch, LPARAM)
{
    switch (Ch.unicode()) {
    case 1: // Ctrl+A
        SelectAll();
        return;
    case 3:
        Perform(WM_COPY, 0, 0);
        return;
    case 22:
        Perform(WM_PASTE, 0, 0);
        return;
    case 24:
        Perform(WM_CUT, 0, 0);
        return;
    case 26:
        Perform(WM_UNDO, 0, 0);
        return;
    case 8:
        if (m_readOnly) {
            MessageBeep(0);
            return;
        }
        if (SelLength() == 0) {
            if (m_caret == 0)
                return;
            m_anchor = m_caret - ((m_caret >= 2 && m_buf[m_caret - 1] == u'\n' && m_buf[m_caret - 2] == u'\r') ? 2 : 1);
        }
        ReplaceSel(QString());
        return;
    case 13:
        if (MultiLine() && !m_readOnly)
            ReplaceSel(QStringLiteral("\r\n"));
        else
            MessageBeep(0);
        return;
    case 9:
        if (MultiLine() && !m_readOnly)
            ReplaceSel(QStringLiteral("\t"));
        return;
    default:
        break;
    }
    if (Ch.unicode() < 32 || Ch.unicode() == 127)
        return;
    if (m_readOnly) {
        MessageBeep(0);
        return;
    }
    if (HandleAllocated() && (Style() & ES_NUMBER) && !Ch.isDigit()) {
        MessageBeep(0);
        return;
    }
    ReplaceSel(QString(Ch));
}

// ---------------------------------------------------------------------------
// Memo

int TMemoStrings::Count() const
{
    const QString &b = m_memo->EditBuffer();
    if (b.isEmpty())
        return 0;
    QStringList l = Split();
    // A closing line break does not start a further line.
    return int(l.size()) - (l.back().isEmpty() ? 1 : 0);
}

QStringList TMemoStrings::Split() const
{
    const QString &b = m_memo->EditBuffer();
    QStringList l;
    int from = 0;
    for (int i = 0; i < b.size();) {
        const int n = BreakLength(b, i);
        if (n) {
            l << b.mid(from, i - from);
            i += n;
            from = i;
        } else {
            ++i;
        }
    }
    l << b.mid(from);
    return l;
}

void TMemoStrings::Join(const QStringList &l)
{
    m_memo->SetText(l.join(QStringLiteral("\r\n")));
}

QString TMemoStrings::Get(int Index) const
{
    if (Index < 0 || Index >= Count())
        IndexError(Index);
    return Split().at(Index);
}

void TMemoStrings::Put(int Index, const QString &S)
{
    if (Index < 0 || Index >= Count())
        IndexError(Index);
    QStringList l = Split();
    l[Index] = S;
    Join(l);
}

void TMemoStrings::Insert(int Index, const QString &S)
{
    const int n = Count();
    if (Index < 0 || Index > n)
        IndexError(Index);
    QStringList l = Split();
    if (n == 0)
        l.clear();
    else if (l.back().isEmpty() && l.size() > n)
        l.removeLast();
    l.insert(Index, S);
    Join(l);
}

void TMemoStrings::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        IndexError(Index);
    QStringList l = Split();
    l.removeAt(Index);
    if (l.size() == 1 && l[0].isEmpty())
        l.clear();
    Join(l);
}

void TMemoStrings::Clear()
{
    m_memo->SetText(QString());
}

void TMemoStrings::SetText(const QString &Value)
{
    QString v = Value;
    // Lines end with the list's break; the text ends without one.
    if (v.endsWith(QLatin1String("\r\n")))
        v.chop(2);
    else if (v.endsWith(u'\n') || v.endsWith(u'\r'))
        v.chop(1);
    m_memo->SetText(v);
}

TCustomMemo::TCustomMemo(TComponent *AOwner) : TCustomEdit(AOwner), m_lines(std::make_unique<TMemoStrings>(this))
{
    ControlStyle &= ~unsigned(csFixedHeight);
    SetAutoSize(false);
    AutoSelect = false;
    SetBounds(Left(), Top(), 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetWordWrap(bool v)
{
    if (m_wordWrap == v)
        return;
    m_wordWrap = v;
    RecreateWnd();
    InvalidateLayout();
    Invalidate();
}

void TCustomMemo::SetScrollBars(TScrollStyle v)
{
    if (m_scrollBars == v)
        return;
    m_scrollBars = v;
    RecreateWnd();
    InvalidateLayout();
    Invalidate();
}

bool TCustomMemo::HasVScroll() const
{
    return m_scrollBars == ssVertical || m_scrollBars == ssBoth;
}

bool TCustomMemo::HasHScroll() const
{
    // Wrapped lines never need a horizontal bar.
    return !m_wordWrap && (m_scrollBars == ssHorizontal || m_scrollBars == ssBoth);
}

void TCustomMemo::CreateParams(TCreateParams &p)
{
    TCustomEdit::CreateParams(p);
    p.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
    if (m_wordWrap)
        p.Style &= ~DWORD(ES_AUTOHSCROLL);
    else
        p.Style |= ES_AUTOHSCROLL;
    if (HasVScroll())
        p.Style |= WS_VSCROLL;
    if (HasHScroll())
        p.Style |= WS_HSCROLL;
}

LRESULT TCustomMemo::DialogCode()
{
    LRESULT r = TCustomEdit::DialogCode();
    if (!WantReturns)
        r &= ~LRESULT(DLGC_WANTALLKEYS);
    if (WantTabs)
        r |= DLGC_WANTTAB;
    else
        r &= ~LRESULT(DLGC_WANTTAB);
    return r;
}

TRect TCustomMemo::ScrollInsets() const
{
    return TRect(0, 0, HasVScroll() ? GetSystemMetrics(SM_CXVSCROLL) : 0,
                 HasHScroll() ? GetSystemMetrics(SM_CYHSCROLL) : 0);
}

TRect TCustomMemo::VScrollRect() const
{
    if (!HasVScroll())
        return TRect();
    const TRect c = ClientRect();
    const TRect ins = ScrollInsets();
    return TRect(c.Right - ins.Right, c.Top, c.Right, c.Bottom - ins.Bottom);
}

TRect TCustomMemo::HScrollRect() const
{
    if (!HasHScroll())
        return TRect();
    const TRect c = ClientRect();
    const TRect ins = ScrollInsets();
    return TRect(c.Left, c.Bottom - ins.Bottom, c.Right - ins.Right, c.Bottom);
}

TRect TCustomMemo::ThumbRect() const
{
    const TRect v = VScrollRect();
    const int arrow = v.Width();
    const int track = v.Height() - 2 * arrow;
    const int lines = LineCount();
    const int page = std::max(1, FormatRect().Height() / std::max(1, LineHeight()));
    if (track <= 8 || lines <= page)
        return TRect();
    const int thumb = std::max(8, track * page / lines);
    const int range = std::max(1, lines - page);
    const int top = v.Top + arrow + (track - thumb) * std::min(FirstVisibleLine(), range) / range;
    return TRect(v.Left, top, v.Right, top + thumb);
}

void TCustomMemo::ScrollBy(int Lines)
{
    Perform(EM_LINESCROLL, 0, Lines);
}

bool TCustomMemo::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (TCustomEdit::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    if (LineCount() <= 1)
        return false;
    ScrollBy(-WheelDelta / 120 * 3);
    return true;
}

void TCustomMemo::WndProc(TMessage &m)
{
    if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_MOUSEMOVE || m.Msg == WM_LBUTTONUP) {
        const TPoint p(GetXLParam(m.LParam), GetYLParam(m.LParam));
        const TRect v = VScrollRect();
        if (m_thumbDrag >= 0) {
            if (m.Msg == WM_MOUSEMOVE) {
                const int arrow = v.Width();
                const int track = v.Height() - 2 * arrow;
                const TRect th = ThumbRect();
                const int page = std::max(1, FormatRect().Height() / LineHeight());
                const int range = std::max(1, LineCount() - page);
                const int free = std::max(1, track - th.Height());
                const int line = std::clamp((p.Y - m_thumbDrag - v.Top - arrow) * range / free, 0, range);
                ScrollBy(line - FirstVisibleLine());
            } else if (m.Msg == WM_LBUTTONUP) {
                m_thumbDrag = -1;
                SetMouseCapture(false);
            }
            return;
        }
        if ((m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) && !v.IsEmpty() && v.Contains(p)) {
            const int arrow = v.Width();
            const TRect th = ThumbRect();
            const int page = std::max(1, FormatRect().Height() / LineHeight());
            if (p.Y < v.Top + arrow)
                ScrollBy(-1);
            else if (p.Y >= v.Bottom - arrow)
                ScrollBy(1);
            else if (!th.IsEmpty() && p.Y < th.Top)
                ScrollBy(-page);
            else if (!th.IsEmpty() && p.Y >= th.Bottom)
                ScrollBy(page);
            else if (!th.IsEmpty()) {
                m_thumbDrag = p.Y - th.Top;
                SetMouseCapture(true);
            }
            return;
        }
        const TRect h = HScrollRect();
        if ((m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) && !h.IsEmpty() && h.Contains(p)) {
            ScrollHorizontally(p.X < (h.Left + h.Right) / 2 ? -FormatRect().Width() / 2 : FormatRect().Width() / 2);
            return;
        }
    }
    TCustomEdit::WndProc(m);
}

void TCustomMemo::Paint()
{
    TCustomEdit::Paint();
    TCanvas *c = Canvas();
    const TRect v = VScrollRect();
    if (!v.IsEmpty()) {
        const int a = v.Width();
        PaintScrollTrack(c, v);
        TRect up(v.Left, v.Top, v.Right, v.Top + a), down(v.Left, v.Bottom - a, v.Right, v.Bottom);
        DrawFrameControl(c->Handle(), &up, DFC_SCROLL, DFCS_SCROLLUP);
        DrawFrameControl(c->Handle(), &down, DFC_SCROLL, DFCS_SCROLLDOWN);
        TRect th = ThumbRect();
        if (!th.IsEmpty()) {
            c->Brush()->SetColor(clBtnFace);
            c->FillRect(th);
            DrawEdge(c->Handle(), &th, EDGE_RAISED, BF_RECT);
        }
    }
    const TRect h = HScrollRect();
    if (!h.IsEmpty()) {
        const int a = h.Height();
        PaintScrollTrack(c, h);
        TRect l(h.Left, h.Top, h.Left + a, h.Bottom), r(h.Right - a, h.Top, h.Right, h.Bottom);
        DrawFrameControl(c->Handle(), &l, DFC_SCROLL, DFCS_SCROLLLEFT);
        DrawFrameControl(c->Handle(), &r, DFC_SCROLL, DFCS_SCROLLRIGHT);
    }
    if (!v.IsEmpty() && !h.IsEmpty()) {
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(TRect(v.Left, h.Top, v.Right, h.Bottom));
    }
}

TPoint TCustomMemo::CaretPos() const
{
    // Column and line in the text's own lines.
    const QString &b = EditBuffer();
    const int caret = CaretPosition();
    int line = 0, start = 0;
    for (int i = 0; i < caret && i < b.size();) {
        const int n = BreakLength(b, i);
        if (n) {
            ++line;
            i += n;
            start = i;
        } else {
            ++i;
        }
    }
    return TPoint(caret - start, line);
}
