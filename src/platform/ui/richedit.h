#pragma once

#include "platform/ui/edits.h"
#include "platform/ui/richtext.h"

// The rich edit: a memo whose characters carry their own format (font, size,
// bold, italic, underline, strike-out, colours, super- and subscript, a raised
// or lowered baseline). Editing is the memo's (keys, selection, clipboard,
// undo); typed text takes the format of the character before it, or the
// format set on an empty selection. The content loads from and saves to a
// byte stream as RTF (richtext.h), or as plain text with PlainText.
//
// Messages, as the platform's rich edit window answers them:
// - EM_GETCHARFORMAT / EM_SETCHARFORMAT (WParam SCF_SELECTION, SCF_ALL or
//   SCF_DEFAULT; LParam a CHARFORMATW): the format of the selection, its mask
//   telling which attributes the whole selection shares; an empty selection
//   sets the format that typing there takes.
// - EN_REQUESTRESIZE: whenever the size the content needs changes, and on
//   EM_REQUESTRESIZE, the parent gets WM_NOTIFY with a REQRESIZE (the
//   content's width and height in rc) and reflects it back as CN_NOTIFY,
//   which calls RequestSize (OnResizeRequest). Without word wrap the width is
//   the widest line's; with word wrap the formatting rectangle's.
// - EN_SELCHANGE the same way calls SelectionChange (OnSelectionChange) when
//   the selection or the content changed.

enum : UINT {
    EM_GETCHARFORMAT = WM_USER + 58,
    EM_GETEVENTMASK = WM_USER + 59,
    EM_REQUESTRESIZE = WM_USER + 65,
    EM_SETCHARFORMAT = WM_USER + 68,
    EM_SETEVENTMASK = WM_USER + 69,
    EN_SELCHANGE = 0x0702,
};

// EM_SETCHARFORMAT's WParam.
enum : WPARAM { SCF_DEFAULT = 0x0000, SCF_SELECTION = 0x0001, SCF_ALL = 0x0004 };

// CHARFORMATW masks and effects.
enum : DWORD {
    CFM_BOLD = 0x00000001,
    CFM_ITALIC = 0x00000002,
    CFM_UNDERLINE = 0x00000004,
    CFM_STRIKEOUT = 0x00000008,
    CFM_SUBSCRIPT = 0x00030000, // with CFM_SUPERSCRIPT: the script bits
    CFM_SUPERSCRIPT = 0x00030000,
    CFM_BACKCOLOR = 0x04000000,
    CFM_OFFSET = 0x10000000,
    CFM_FACE = 0x20000000,
    CFM_COLOR = 0x40000000,
    CFM_SIZE = 0x80000000,
    CFE_BOLD = 0x00000001,
    CFE_ITALIC = 0x00000002,
    CFE_UNDERLINE = 0x00000004,
    CFE_STRIKEOUT = 0x00000008,
    CFE_SUBSCRIPT = 0x00010000,
    CFE_SUPERSCRIPT = 0x00020000,
    CFE_AUTOBACKCOLOR = 0x04000000,
    CFE_AUTOCOLOR = 0x40000000,
};

// The character format of EM_GETCHARFORMAT and EM_SETCHARFORMAT (92 bytes
// as the platform lays it out), with the background colour of its larger
// form after it; cbSize tells which one the caller passes.
struct CHARFORMATW
{
    UINT cbSize = 92;
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    std::int32_t yHeight = 0; // twips
    std::int32_t yOffset = 0; // twips, raised when above 0
    TColor crTextColor = 0;
    unsigned char bCharSet = 0;
    unsigned char bPitchAndFamily = 0;
    char16_t szFaceName[32] = {};
};

struct CHARFORMAT2W : CHARFORMATW
{
    CHARFORMAT2W() { cbSize = sizeof(CHARFORMAT2W); }
    TColor crBackColor = 0;
};

// EN_REQUESTRESIZE's notification.
struct REQRESIZE
{
    NMHDR nmhdr;
    TRect rc;
};

// Gives Font the face, size and style of a character format (a format
// without face or size keeps the font's).
void RichFormatToFont(const TRichCharFormat &F, TFont *Font);

class TCustomRichEdit : public TCustomMemo
{
public:
    explicit TCustomRichEdit(TComponent *AOwner = nullptr);
    ~TCustomRichEdit() override;
    LW_CLASSNAME(TCustomRichEdit)

    // Streams hold RTF, or plain text with PlainText (Windows-1252 bytes).
    bool PlainText = false;
    // Replaces the content with the stream's bytes from its position on.
    void LoadFromStream(TStream *Stream);
    // Writes the content at the stream's position.
    void SaveToStream(TStream *Stream);

    // The content with its formats.
    TRichDocument Document();
    void SetDocument(const TRichDocument &Doc);
    // The format of character Index (the typing format past the end).
    TRichCharFormat CharFormat(int Index);
    // The format typed text takes at the caret.
    TRichCharFormat SelFormat();

    // Draws the content into Rect of a canvas, laid out to the rectangle's
    // width when WordWrap; TextColor other than clNone paints every
    // character in it.
    void PaintTo(TCanvas *ACanvas, const TRect &Rect, bool WrapLines, TColor TextColor = clNone);
    // The size the content needs, laid out to Width (no wrapping at 0 or less).
    TSize ContentExtent(int Width);

    TNotifyEvent OnSelectionChange;
    std::function<void(TObject *, const TRect &)> OnResizeRequest;

protected:
    void WndProc(TMessage &Message) override;
    void Paint() override;
    void Resize() override;
    void FontChanged() override;
    // EN_REQUESTRESIZE reflected back: Rect holds the size the content needs.
    virtual void RequestSize(const TRect &Rect);
    // EN_SELCHANGE reflected back.
    virtual void SelectionChange();

private:
    void SyncFormats();
    TRichCharFormat InsertFormat(int Pos) const;
    void GetCharFormat(WPARAM Scope, CHARFORMATW *Cf);
    void SetCharFormat(WPARAM Scope, const CHARFORMATW *Cf);
    void ApplyFormat(TRichCharFormat &F, const CHARFORMATW *Cf) const;
    void FormatToCf(const TRichCharFormat &F, CHARFORMATW *Cf) const;
    void NotifyResize(bool Force);
    void NotifySelChange();
    void Notify(NMHDR &Header);

    std::vector<TRichCharFormat> m_formats; // one per character of m_synced
    QString m_synced;
    TRichCharFormat m_typingFormat;
    int m_typingPos = -1;
    TRichCharFormat m_defaultFormat;
    DWORD m_eventMask = 0;
    TSize m_lastRequest{-1, -1};
    int m_lastSelStart = -1, m_lastSelEnd = -1;
    bool m_inNotify = false;
};

class TRichEdit : public TCustomRichEdit
{
public:
    explicit TRichEdit(TComponent *AOwner = nullptr) : TCustomRichEdit(AOwner) {}
    LW_CLASSNAME(TRichEdit)
};
