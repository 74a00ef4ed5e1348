// The rich edit: the memo's editing with a format per character, the
// character-format messages, RTF streams and the size requests.

#include "platform/ui/richedit.h"

#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "platform/ui/richtext_p.h"

#include <algorithm>

void RichFormatToFont(const TRichCharFormat &F, TFont *Font)
{
    if (!F.FontName.isEmpty())
        Font->SetName(F.FontName);
    if (F.Size > 0)
        Font->SetSize(std::max(1, (F.Size + 1) / 2));
    TFontStyles style = 0;
    if (F.Bold)
        style |= fsBold;
    if (F.Italic)
        style |= fsItalic;
    if (F.Underline)
        style |= fsUnderline;
    if (F.StrikeOut)
        style |= fsStrikeOut;
    Font->SetStyle(style);
}

TCustomRichEdit::TCustomRichEdit(TComponent *AOwner) : TCustomMemo(AOwner) {}

TCustomRichEdit::~TCustomRichEdit() = default;

// ---- the formats kept in step with the text ------------------------------------

TRichCharFormat TCustomRichEdit::InsertFormat(int Pos) const
{
    if (Pos == m_typingPos)
        return m_typingFormat;
    if (Pos > 0 && Pos <= int(m_formats.size()))
        return m_formats[size_t(Pos - 1)];
    if (!m_formats.empty())
        return m_formats.front();
    return m_defaultFormat;
}

// Whatever changed the text (typing, paste, undo, a new window text), the
// characters both texts share keep their formats; new ones take the format
// at the place of the change.
void TCustomRichEdit::SyncFormats()
{
    const QString &b = EditBuffer();
    if (b.size() == m_synced.size() && (b.constData() == m_synced.constData() || b == m_synced))
        return;
    const int nb = int(b.size()), no = int(m_synced.size());
    int p = 0;
    while (p < nb && p < no && b[p] == m_synced[p])
        ++p;
    int s = 0;
    while (s < nb - p && s < no - p && b[nb - 1 - s] == m_synced[no - 1 - s])
        ++s;
    const TRichCharFormat f = InsertFormat(p);
    m_formats.erase(m_formats.begin() + p, m_formats.begin() + (no - s));
    m_formats.insert(m_formats.begin() + p, size_t(nb - s - p), f);
    m_synced = b;
    m_typingPos = -1;
    NotifyResize(false);
}

TRichDocument TCustomRichEdit::Document()
{
    SyncFormats();
    TRichDocument d;
    d.Text = m_synced;
    d.Formats = m_formats;
    return d;
}

void TCustomRichEdit::SetDocument(const TRichDocument &Doc)
{
    // The formats first: a change handler that runs while the text is set
    // already sees them.
    m_synced = Doc.Text;
    m_formats = Doc.Formats;
    m_formats.resize(size_t(m_synced.size()), m_defaultFormat);
    m_typingPos = -1;
    SetText(Doc.Text);
    SyncFormats();
    Invalidate();
    NotifyResize(false);
}

TRichCharFormat TCustomRichEdit::CharFormat(int Index)
{
    SyncFormats();
    if (Index >= 0 && Index < int(m_formats.size()))
        return m_formats[size_t(Index)];
    return InsertFormat(int(m_formats.size()));
}

TRichCharFormat TCustomRichEdit::SelFormat()
{
    SyncFormats();
    return InsertFormat(SelStart());
}

// ---- streams --------------------------------------------------------------------

void TCustomRichEdit::LoadFromStream(TStream *Stream)
{
    const QByteArray bytes = Stream ? Stream->ReadAll() : QByteArray();
    TRichDocument d;
    if (PlainText) {
        QByteArray b = bytes;
        b.replace('\0', QByteArray());
        d.Append(AnsiToString(b), m_defaultFormat);
    } else {
        RtfToRich(bytes, d);
    }
    SetDocument(d);
}

void TCustomRichEdit::SaveToStream(TStream *Stream)
{
    if (!Stream)
        return;
    SyncFormats();
    if (PlainText) {
        Stream->WriteBuffer(StringToAnsi(m_synced));
        return;
    }
    Stream->WriteBuffer(RichToRtf(Document(), Font()->Name(), Font()->Size() * 2));
}

// ---- character formats ------------------------------------------------------------

void TCustomRichEdit::FormatToCf(const TRichCharFormat &F, CHARFORMATW *Cf) const
{
    TFont *font = const_cast<TCustomRichEdit *>(this)->Font();
    DWORD e = 0;
    if (F.Bold) e |= CFE_BOLD;
    if (F.Italic) e |= CFE_ITALIC;
    if (F.Underline) e |= CFE_UNDERLINE;
    if (F.StrikeOut) e |= CFE_STRIKEOUT;
    if (F.Script == rsSuperscript) e |= CFE_SUPERSCRIPT;
    if (F.Script == rsSubscript) e |= CFE_SUBSCRIPT;
    if (F.Color == clNone) e |= CFE_AUTOCOLOR;
    if (F.BackColor == clNone) e |= CFE_AUTOBACKCOLOR;
    Cf->dwEffects = e;
    Cf->yHeight = (F.Size > 0 ? F.Size : font->Size() * 2) * 10;
    Cf->yOffset = F.Offset;
    Cf->crTextColor = F.Color == clNone ? ColorToRGB(font->Color()) : ColorToRGB(F.Color);
    const QString face = F.FontName.isEmpty() ? font->Name() : F.FontName;
    std::fill(std::begin(Cf->szFaceName), std::end(Cf->szFaceName), char16_t(0));
    for (int k = 0; k < std::min<int>(31, int(face.size())); ++k)
        Cf->szFaceName[k] = face[k].unicode();
    if (Cf->cbSize >= sizeof(CHARFORMAT2W))
        static_cast<CHARFORMAT2W *>(Cf)->crBackColor = F.BackColor == clNone ? 0 : ColorToRGB(F.BackColor);
}

void TCustomRichEdit::ApplyFormat(TRichCharFormat &F, const CHARFORMATW *Cf) const
{
    const DWORD m = Cf->dwMask, e = Cf->dwEffects;
    if (m & CFM_BOLD)
        F.Bold = e & CFE_BOLD;
    if (m & CFM_ITALIC)
        F.Italic = e & CFE_ITALIC;
    if (m & CFM_UNDERLINE)
        F.Underline = e & CFE_UNDERLINE;
    if (m & CFM_STRIKEOUT)
        F.StrikeOut = e & CFE_STRIKEOUT;
    if (m & CFM_SUPERSCRIPT)
        F.Script = (e & CFE_SUPERSCRIPT) ? rsSuperscript : (e & CFE_SUBSCRIPT) ? rsSubscript : rsNone;
    if (m & CFM_OFFSET)
        F.Offset = Cf->yOffset;
    if (m & CFM_SIZE)
        F.Size = std::clamp(int(Cf->yHeight) / 10, 1, 3276);
    if (m & CFM_COLOR)
        F.Color = (e & CFE_AUTOCOLOR) ? clNone : Cf->crTextColor;
    if (m & CFM_FACE) {
        QString face;
        for (char16_t c : Cf->szFaceName) {
            if (!c)
                break;
            face += QChar(c);
        }
        F.FontName = face;
    }
    if ((m & CFM_BACKCOLOR) && Cf->cbSize >= sizeof(CHARFORMAT2W))
        F.BackColor = (e & CFE_AUTOBACKCOLOR) ? clNone : static_cast<const CHARFORMAT2W *>(Cf)->crBackColor;
}

void TCustomRichEdit::GetCharFormat(WPARAM Scope, CHARFORMATW *Cf)
{
    SyncFormats();
    const DWORD all = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SUPERSCRIPT | CFM_OFFSET |
                      CFM_SIZE | CFM_COLOR | CFM_FACE | (Cf->cbSize >= sizeof(CHARFORMAT2W) ? DWORD(CFM_BACKCOLOR) : DWORD(0));
    int from = 0, to = 0;
    if (Scope & SCF_SELECTION) {
        from = SelStart();
        to = from + SelLength();
    } else if (Scope & SCF_ALL) {
        to = int(m_formats.size());
    }
    to = std::min(to, int(m_formats.size()));
    const TRichCharFormat first =
        Scope == SCF_DEFAULT ? m_defaultFormat : (from < to ? m_formats[size_t(from)] : InsertFormat(from));
    FormatToCf(first, Cf);
    DWORD mask = all;
    // An attribute the range does not share leaves its mask bit off.
    for (int k = from + 1; k < to; ++k) {
        const TRichCharFormat &f = m_formats[size_t(k)];
        if (f.Bold != first.Bold) mask &= ~CFM_BOLD;
        if (f.Italic != first.Italic) mask &= ~CFM_ITALIC;
        if (f.Underline != first.Underline) mask &= ~CFM_UNDERLINE;
        if (f.StrikeOut != first.StrikeOut) mask &= ~CFM_STRIKEOUT;
        if (f.Script != first.Script) mask &= ~CFM_SUPERSCRIPT;
        if (f.Offset != first.Offset) mask &= ~CFM_OFFSET;
        if (f.Size != first.Size) mask &= ~CFM_SIZE;
        if (f.Color != first.Color) mask &= ~CFM_COLOR;
        if (f.FontName != first.FontName) mask &= ~CFM_FACE;
        if (f.BackColor != first.BackColor) mask &= ~CFM_BACKCOLOR;
    }
    Cf->dwMask = mask;
}

void TCustomRichEdit::SetCharFormat(WPARAM Scope, const CHARFORMATW *Cf)
{
    SyncFormats();
    if (Scope & SCF_ALL) {
        for (TRichCharFormat &f : m_formats)
            ApplyFormat(f, Cf);
        ApplyFormat(m_defaultFormat, Cf);
    } else if (Scope & SCF_SELECTION) {
        const int from = SelStart(), to = std::min(from + SelLength(), int(m_formats.size()));
        if (from >= to) {
            // An empty selection: the format typing there takes.
            TRichCharFormat f = InsertFormat(from);
            ApplyFormat(f, Cf);
            m_typingFormat = f;
            m_typingPos = from;
        }
        for (int k = from; k < to; ++k)
            ApplyFormat(m_formats[size_t(k)], Cf);
    } else {
        ApplyFormat(m_defaultFormat, Cf);
    }
    Invalidate();
    NotifyResize(false);
}

// ---- notifications ------------------------------------------------------------------

void TCustomRichEdit::Notify(NMHDR &Header)
{
    if (m_inNotify || HasState(csLoading) || HasState(csDestroying))
        return;
    m_inNotify = true;
    try {
        if (HandleAllocated() && Parent() && Parent()->HandleAllocated()) {
            Header.hwndFrom = Handle();
            Parent()->Perform(WM_NOTIFY, 0, LPARAM(&Header));
        } else {
            Perform(CN_NOTIFY, 0, LPARAM(&Header));
        }
    } catch (...) {
        m_inNotify = false;
        throw;
    }
    m_inNotify = false;
}

void TCustomRichEdit::NotifyResize(bool Force)
{
    const TRect fr = FormatRect();
    const TSize need = ContentExtent(WordWrap() ? fr.Width() : 0);
    const TSize req(WordWrap() ? fr.Width() : need.cx, need.cy);
    if (!Force && req.cx == m_lastRequest.cx && req.cy == m_lastRequest.cy)
        return;
    m_lastRequest = req;
    REQRESIZE r;
    r.nmhdr.code = EN_REQUESTRESIZE;
    r.rc = TRect(0, 0, req.cx, req.cy);
    Notify(r.nmhdr);
}

void TCustomRichEdit::NotifySelChange()
{
    const int a = SelStart(), b = SelStart() + SelLength();
    if (a == m_lastSelStart && b == m_lastSelEnd)
        return;
    m_lastSelStart = a;
    m_lastSelEnd = b;
    NMHDR h;
    h.code = EN_SELCHANGE;
    Notify(h);
}

void TCustomRichEdit::RequestSize(const TRect &Rect)
{
    if (OnResizeRequest)
        OnResizeRequest(this, Rect);
}

void TCustomRichEdit::SelectionChange()
{
    if (OnSelectionChange)
        OnSelectionChange(this);
}

void TCustomRichEdit::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case EM_GETCHARFORMAT:
        if (auto *cf = reinterpret_cast<CHARFORMATW *>(m.LParam))
            GetCharFormat(m.WParam, cf);
        m.Result = 0;
        return;
    case EM_SETCHARFORMAT:
        if (auto *cf = reinterpret_cast<const CHARFORMATW *>(m.LParam))
            SetCharFormat(m.WParam, cf);
        m.Result = 1;
        return;
    case EM_REQUESTRESIZE:
        SyncFormats();
        NotifyResize(true);
        return;
    case EM_SETEVENTMASK:
        m.Result = LRESULT(m_eventMask);
        m_eventMask = DWORD(m.LParam);
        return;
    case EM_GETEVENTMASK:
        m.Result = LRESULT(m_eventMask);
        return;
    case CN_NOTIFY:
        if (auto *h = reinterpret_cast<const NMHDR *>(m.LParam)) {
            if (h->code == EN_REQUESTRESIZE) {
                RequestSize(reinterpret_cast<const REQRESIZE *>(m.LParam)->rc);
                return;
            }
            if (h->code == EN_SELCHANGE) {
                SelectionChange();
                return;
            }
        }
        break;
    default:
        break;
    }
    TCustomMemo::WndProc(m);
    if (!HasState(csDestroying)) {
        SyncFormats();
        NotifySelChange();
    }
}

void TCustomRichEdit::Resize()
{
    TCustomMemo::Resize();
    if (WordWrap())
        NotifyResize(false);
}

void TCustomRichEdit::FontChanged()
{
    TCustomMemo::FontChanged();
    NotifyResize(false);
}

// ---- painting -------------------------------------------------------------------------

TSize TCustomRichEdit::ContentExtent(int Width)
{
    SyncFormats();
    return RichTextExtent(Document(), Font(), Width);
}

void TCustomRichEdit::PaintTo(TCanvas *ACanvas, const TRect &Rect, bool WrapLines, TColor TextColor)
{
    SyncFormats();
    TRichPaintParams p;
    p.Rect = Rect;
    p.WordWrap = WrapLines;
    p.TextColor = TextColor;
    PaintRichText(ACanvas, Document(), Font(), p);
}

void TCustomRichEdit::Paint()
{
    SyncFormats();
    TCanvas *c = Canvas();
    const TRect client = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(client);
    TRichPaintParams p;
    p.Rect = FormatRect();
    p.WordWrap = WordWrap();
    p.ScrollY = FirstVisibleLine() * LineHeight();
    if (SelLength() > 0 && (Focused() || !HideSelection())) {
        p.SelStart = SelStart();
        p.SelLength = SelLength();
    }
    if (Focused() && IsEnabledInTree())
        p.Caret = CaretPosition();
    if (!IsEnabledInTree())
        p.TextColor = clGrayText;
    PaintRichText(c, Document(), Font(), p);
}
