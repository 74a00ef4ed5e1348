#pragma once

#include "platform/ui/controls.h"

#include <QString>
#include <vector>

// Labels: static text drawn by the parent (TLabel), and a text with links
// (TLinkLabel).
//
// A label's caption follows the accelerator rule of the platform while
// ShowAccelChar is on: "&x" underlines x and makes it the accelerator (Alt+x,
// or x alone when the focused control does not take characters) that focuses
// FocusControl; "&&" shows one "&".

// Where a caption too long for a label of fixed size is cut with "...".
enum TEllipsisPosition { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };

class TCustomLabel : public TGraphicControl
{
public:
    explicit TCustomLabel(TComponent *AOwner = nullptr);
    ~TCustomLabel() override;
    LW_CLASSNAME(TCustomLabel)

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool v);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment v);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout v);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool v);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool v);
    TWinControl *FocusControl() const { return m_focusControl; }
    void SetFocusControl(TWinControl *v);
    // Applies while AutoSize is off: the caption is cut to the label's width.
    TEllipsisPosition EllipsisPosition() const { return m_ellipsis; }
    void SetEllipsisPosition(TEllipsisPosition v);

    // The caption as shown (accelerator marks removed while ShowAccelChar).
    QString DisplayCaption() const;
    // The accelerator character (null when none).
    QChar AccelChar() const;
    // Sizes the label to its caption (what AutoSize does on each change).
    void AdjustBounds();

protected:
    void Paint() override;
    void WndProc(TMessage &Message) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void Loaded() override;
    virtual UINT DrawTextFlags() const;
    // Draws the caption into Rect (DT_CALCRECT in Flags only measures).
    void DoDrawText(TCanvas *Canvas, TRect &Rect, UINT Flags);

private:
    bool m_autoSize = true;
    bool m_transparent = false;
    TAlignment m_alignment = taLeftJustify;
    TTextLayout m_layout = tlTop;
    bool m_wordWrap = false;
    bool m_showAccelChar = true;
    TWinControl *m_focusControl = nullptr;
    TEllipsisPosition m_ellipsis = epNone;
    bool m_adjusting = false;
};

class TLabel : public TCustomLabel
{
public:
    explicit TLabel(TComponent *AOwner = nullptr) : TCustomLabel(AOwner) {}
    LW_CLASSNAME(TLabel)
};

// A text whose <a href="...">...</a> parts are links. Activating a link (a
// click on it, or Enter or Space while the label has the focus) fires
// OnLinkClick with the link's href, or with its id when it has no href. The
// control itself never opens anything: what a link does is the handler's
// decision, so text from data cannot start a program.
enum TSysLinkType { sltURL, sltID };
using TSysLinkEvent = std::function<void(TObject *Sender, const QString &Link, TSysLinkType LinkType)>;

class TCustomLinkLabel : public TCustomControl
{
public:
    explicit TCustomLinkLabel(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TCustomLinkLabel)

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v);
    bool UseVisualStyle = false;
    TSysLinkEvent OnLinkClick;

    struct Part
    {
        QString Text;
        bool IsLink = false;
        QString Href;
        QString Id;
        TRect Bounds;  // client coordinates, after layout
        TPoint Origin; // where the part's first character is drawn
    };
    // The caption split into plain and link parts, laid out.
    const std::vector<Part> &Parts() const;
    // The link part at a client point (-1 for none).
    int LinkAt(const TPoint &p) const;
    // The caption without its markup.
    QString PlainText() const;
    void AdjustBounds();

protected:
    void Paint() override;
    void WndProc(TMessage &Message) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    LRESULT DialogCode() override { return DLGC_WANTCHARS; }
    virtual void DoOnLinkClick(const QString &Link, TSysLinkType LinkType);

private:
    void Parse() const;
    void LayoutParts() const;
    void ActivateLink(int Index);
    bool m_autoSize = true;
    int m_focusLink = 0;
    mutable bool m_parsed = false;
    mutable QString m_parsedFrom;
    mutable std::vector<Part> m_parts;
};

class TLinkLabel : public TCustomLinkLabel
{
public:
    explicit TLinkLabel(TComponent *AOwner = nullptr) : TCustomLinkLabel(AOwner) {}
    LW_CLASSNAME(TLinkLabel)
};
