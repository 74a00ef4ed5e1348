#include "platform/ui/labels.h"

#include "platform/ui/colors.h"

#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

// ---------------------------------------------------------------------------
// TCustomLabel

TCustomLabel::TCustomLabel(TComponent *AOwner) : TGraphicControl(AOwner)
{
    ControlStyle = csSetCaption | csClickEvents | csDoubleClicks | csReplicatable | csOpaque;
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
    // Made while its form is being built: sized once, when the form's
    // EndLoading reaches it, not on each caption, font and parent change.
    if (AOwner && AOwner->HasState(csLoading))
        Include(csLoading);
}

TCustomLabel::~TCustomLabel()
{
    if (m_focusControl)
        m_focusControl->RemoveFreeNotification(this);
}

void TCustomLabel::SetAutoSize(bool v)
{
    if (m_autoSize == v)
        return;
    m_autoSize = v;
    AdjustBounds();
}

void TCustomLabel::SetTransparent(bool v)
{
    if (m_transparent == v)
        return;
    m_transparent = v;
    if (v)
        ControlStyle &= ~unsigned(csOpaque);
    else
        ControlStyle |= csOpaque;
    Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment v)
{
    if (m_alignment == v)
        return;
    m_alignment = v;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout v)
{
    if (m_layout == v)
        return;
    m_layout = v;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool v)
{
    if (m_wordWrap == v)
        return;
    m_wordWrap = v;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool v)
{
    if (m_showAccelChar == v)
        return;
    m_showAccelChar = v;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl *v)
{
    if (m_focusControl == v)
        return;
    if (m_focusControl)
        m_focusControl->RemoveFreeNotification(this);
    m_focusControl = v;
    if (v)
        v->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent *AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == m_focusControl)
        m_focusControl = nullptr;
}

void TCustomLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

QString TCustomLabel::DisplayCaption() const
{
    const QString c = Caption();
    if (!m_showAccelChar)
        return c;
    QString out;
    for (int i = 0; i < c.size(); ++i) {
        if (c[i] == u'&' && i + 1 < c.size()) {
            out += c[++i];
            continue;
        }
        if (c[i] != u'&')
            out += c[i];
    }
    return out;
}

QChar TCustomLabel::AccelChar() const
{
    if (!m_showAccelChar)
        return {};
    const QString c = Caption();
    for (int i = 0; i + 1 < c.size(); ++i) {
        if (c[i] != u'&')
            continue;
        if (c[i + 1] == u'&') {
            ++i;
            continue;
        }
        return c[i + 1];
    }
    return {};
}

void TCustomLabel::SetEllipsisPosition(TEllipsisPosition v)
{
    if (m_ellipsis == v)
        return;
    m_ellipsis = v;
    Invalidate();
}

UINT TCustomLabel::DrawTextFlags() const
{
    UINT f = DT_EXPANDTABS;
    if (m_wordWrap)
        f |= DT_WORDBREAK;
    if (!m_autoSize) {
        switch (m_ellipsis) {
        case epPathEllipsis: f |= DT_PATH_ELLIPSIS; break;
        case epEndEllipsis: f |= DT_END_ELLIPSIS; break;
        case epWordEllipsis: f |= DT_WORD_ELLIPSIS; break;
        case epNone: break;
        }
    }
    if (m_alignment == taRightJustify)
        f |= DT_RIGHT;
    else if (m_alignment == taCenter)
        f |= DT_CENTER;
    return f;
}

void TCustomLabel::DoDrawText(TCanvas *c, TRect &r, UINT flags)
{
    QString text = Caption();
    // An empty caption still measures one line high.
    if ((flags & DT_CALCRECT) && (text.isEmpty() || (m_showAccelChar && text == QLatin1String("&"))))
        text += u' ';
    if (!m_showAccelChar)
        flags |= DT_NOPREFIX;
    flags |= DrawTextBiDiModeFlagsReadingOnly();
    c->Font()->Assign(Font());
    if (!(flags & DT_CALCRECT) && !IsEnabledInTree()) {
        OffsetRect(r, 1, 1);
        c->Font()->SetColor(clBtnHighlight);
        c->DrawText(text, r, flags);
        OffsetRect(r, -1, -1);
        c->Font()->SetColor(clBtnShadow);
        c->DrawText(text, r, flags);
        return;
    }
    c->DrawText(text, r, flags);
}

void TCustomLabel::AdjustBounds()
{
    if (HasState(csLoading) || !m_autoSize || m_adjusting)
        return;
    m_adjusting = true;
    TRect r(0, 0, m_wordWrap ? Width() : 0, 0);
    DoDrawText(ScreenCanvas(Font()), r, DrawTextFlags() | DT_CALCRECT);
    int x = Left();
    // A right-aligned label keeps its right edge.
    if (m_alignment == taRightJustify && !m_wordWrap)
        x = Left() + Width() - r.Right;
    SetBounds(x, Top(), m_wordWrap ? Width() : r.Right, r.Bottom);
    m_adjusting = false;
}

void TCustomLabel::Paint()
{
    TCanvas *c = Canvas();
    const TRect client(0, 0, Width(), Height());
    if (!m_transparent) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        c->FillRect(client);
    }
    c->Brush()->SetStyle(bsClear);
    TRect r = client;
    const UINT flags = DrawTextFlags();
    if (m_layout != tlTop) {
        TRect calc = client;
        DoDrawText(ScreenCanvas(Font()), calc, flags | DT_CALCRECT);
        const int dy = m_layout == tlBottom ? Height() - calc.Bottom : (Height() - calc.Bottom) / 2;
        OffsetRect(r, 0, dy);
    }
    DoDrawText(c, r, flags);
    c->Brush()->SetStyle(bsSolid);
}

void TCustomLabel::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_PARENTFONTCHANGED:
        TGraphicControl::WndProc(m);
        AdjustBounds();
        Invalidate();
        return;
    case CM_DIALOGCHAR: {
        const QChar a = AccelChar();
        if (m_focusControl && IsEnabledInTree() && !a.isNull() &&
            QChar(char16_t(m.WParam)).toUpper() == a.toUpper() && m_focusControl->CanFocus()) {
            m_focusControl->SetFocus();
            m.Result = 1;
            return;
        }
        m.Result = 0;
        return;
    }
    default:
        TGraphicControl::WndProc(m);
        return;
    }
}

// ---------------------------------------------------------------------------
// TCustomLinkLabel

TCustomLinkLabel::TCustomLinkLabel(TComponent *AOwner) : TCustomControl(AOwner)
{
    ControlStyle = csSetCaption | csClickEvents | csDoubleClicks | csCaptureMouse | csOpaque;
    SetTabStop(true);
    SetParentColor(true);
    SetBounds(0, 0, 53, 17);
}

void TCustomLinkLabel::SetAutoSize(bool v)
{
    if (m_autoSize == v)
        return;
    m_autoSize = v;
    AdjustBounds();
}

void TCustomLinkLabel::Parse() const
{
    const QString cap = Caption();
    if (m_parsed && cap == m_parsedFrom)
        return;
    m_parsed = true;
    m_parsedFrom = cap;
    m_parts.clear();
    static const QRegularExpression anchor(QStringLiteral("<a(\\s[^>]*)?>(.*?)</a\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression attr(QStringLiteral("(\\w+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"));
    int pos = 0;
    auto it = anchor.globalMatch(cap);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedStart() > pos)
            m_parts.push_back({cap.mid(pos, m.capturedStart() - pos), false, {}, {}, {}, {}});
        Part p;
        p.IsLink = true;
        p.Text = m.captured(2);
        auto ai = attr.globalMatch(m.captured(1));
        while (ai.hasNext()) {
            const auto a = ai.next();
            const QString name = a.captured(1).toLower();
            QString value = a.captured(2);
            if (value.isNull())
                value = a.captured(3);
            if (value.isNull())
                value = a.captured(4);
            if (name == QLatin1String("href"))
                p.Href = value;
            else if (name == QLatin1String("id"))
                p.Id = value;
        }
        m_parts.push_back(p);
        pos = int(m.capturedEnd());
    }
    if (pos < cap.size())
        m_parts.push_back({cap.mid(pos), false, {}, {}, {}, {}});
    LayoutParts();
}

void TCustomLinkLabel::LayoutParts() const
{
    TCanvas *c = ScreenCanvas(const_cast<TCustomLinkLabel *>(this)->Font());
    const int lh = c->TextHeight(QStringLiteral("Wg"));
    int x = 0, y = 0;
    for (Part &p : m_parts) {
        // Line breaks in the text start a new line.
        QString t = p.Text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const QStringList lines = t.split(u'\n');
        p.Origin = TPoint(x, y);
        TRect b(x, y, x, y + lh);
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                x = 0;
                y += lh;
            }
            const int w = c->TextWidth(lines[i]);
            b.Left = std::min(b.Left, x);
            x += w;
            b.Right = std::max(b.Right, x);
            b.Bottom = y + lh;
        }
        p.Bounds = b;
    }
}

const std::vector<TCustomLinkLabel::Part> &TCustomLinkLabel::Parts() const
{
    Parse();
    return m_parts;
}

QString TCustomLinkLabel::PlainText() const
{
    QString s;
    for (const Part &p : Parts())
        s += p.Text;
    return s;
}

int TCustomLinkLabel::LinkAt(const TPoint &pt) const
{
    const auto &parts = Parts();
    for (int i = 0; i < int(parts.size()); ++i)
        if (parts[size_t(i)].IsLink && parts[size_t(i)].Bounds.Contains(pt))
            return i;
    return -1;
}

void TCustomLinkLabel::AdjustBounds()
{
    if (!m_autoSize || HasState(csLoading))
        return;
    int w = 0, h = 0;
    for (const Part &p : Parts()) {
        w = std::max(w, p.Bounds.Right);
        h = std::max(h, p.Bounds.Bottom);
    }
    if (h == 0)
        h = ScreenCanvas(Font())->TextHeight(QStringLiteral("Wg"));
    const TRect nc = NonClientInsets();
    SetBounds(Left(), Top(), w + nc.Left + nc.Right, h + nc.Top + nc.Bottom);
}

void TCustomLinkLabel::Paint()
{
    TCanvas *c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    c->Brush()->SetStyle(bsClear);
    int linkNo = 0;
    for (const Part &p : Parts()) {
        c->Font()->Assign(Font());
        if (!IsEnabledInTree())
            c->Font()->SetColor(clGrayText);
        else if (p.IsLink)
            c->Font()->SetColor(clHotLight);
        if (p.IsLink)
            c->Font()->SetStyle(c->Font()->Style() | fsUnderline);
        QString t = p.Text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const QStringList lines = t.split(u'\n');
        const int lh = c->TextHeight(QStringLiteral("Wg"));
        int x = p.Origin.X, y = p.Origin.Y;
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                x = 0;
                y += lh;
            }
            c->TextOut(x, y, lines[i]);
            x += c->TextWidth(lines[i]);
        }
        if (p.IsLink) {
            if (Focused() && linkNo == m_focusLink)
                c->DrawFocusRect(p.Bounds);
            ++linkNo;
        }
    }
    c->Brush()->SetStyle(bsSolid);
}

void TCustomLinkLabel::ActivateLink(int Index)
{
    const auto &parts = Parts();
    if (Index < 0 || Index >= int(parts.size()) || !parts[size_t(Index)].IsLink)
        return;
    const Part p = parts[size_t(Index)];
    if (!p.Href.isEmpty())
        DoOnLinkClick(p.Href, sltURL);
    else
        DoOnLinkClick(p.Id, sltID);
}

void TCustomLinkLabel::DoOnLinkClick(const QString &Link, TSysLinkType LinkType)
{
    if (OnLinkClick)
        OnLinkClick(this, Link, LinkType);
}

void TCustomLinkLabel::KeyDown(WORD &Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_RETURN || Key == VK_SPACE) {
        int n = 0;
        const auto &parts = Parts();
        for (int i = 0; i < int(parts.size()); ++i)
            if (parts[size_t(i)].IsLink && n++ == m_focusLink) {
                ActivateLink(i);
                Key = 0;
                return;
            }
    }
}

void TCustomLinkLabel::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
        if (CanFocus() && !Focused()) {
            try {
                SetFocus();
            } catch (...) {
            }
        }
        break;
    case WM_LBUTTONUP: {
        const TPoint p(GetXLParam(m.LParam), GetYLParam(m.LParam));
        const int at = LinkAt(p);
        TCustomControl::WndProc(m);
        if (at >= 0 && IsEnabledInTree()) {
            int n = 0;
            for (int i = 0; i < at; ++i)
                n += Parts()[size_t(i)].IsLink ? 1 : 0;
            m_focusLink = n;
            Invalidate();
            ActivateLink(at);
        }
        return;
    }
    case WM_MOUSEMOVE: {
        const TPoint p(GetXLParam(m.LParam), GetYLParam(m.LParam));
        SetCursor(LinkAt(p) >= 0 ? crHandPoint : crDefault);
        break;
    }
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        m_parsed = false;
        TCustomControl::WndProc(m);
        AdjustBounds();
        Invalidate();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::WndProc(m);
}
