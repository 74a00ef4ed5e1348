#pragma once

#include "platform/ui/controls.h"
#include "platform/rtl/strings.h"

#include <QString>
#include <memory>
#include <climits>
#include <vector>

// The platform's edit controls: the single-line edit (TCustomEdit/TEdit) and
// the memo (TCustomMemo/TMemo). They are painted windows with their own
// editing engine, so everything reaches them as window messages: keys
// (WM_KEYDOWN, WM_CHAR), the clipboard messages (WM_CUT, WM_COPY, WM_PASTE,
// WM_CLEAR, WM_UNDO) and the EM_* edit messages, whether a user or code sent
// them. A class that overrides WndProc sees each of these before the edit's
// own handling, which runs last, in DefaultHandler, as the platform's edit
// window does.
//
// Rules the program relies on:
// - Backspace deletes on WM_CHAR (8), Delete on WM_KEYDOWN (VK_DELETE);
//   Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z arrive as the characters 3, 22, 24 and 26.
// - A change of the text notifies the parent with WM_COMMAND (EN_CHANGE, the
//   edit's handle in LParam); the parent sends it back as CN_COMMAND and the
//   edit then calls Change (OnChange). Without a window the edit calls Change
//   itself. Setting Text from code fires OnChange once; setting the same text
//   fires nothing.
// - Cut is copy (WM_COPY) followed by clear (WM_CLEAR).
// - EM_SETSEL(start, end) keeps the order: end is where the caret goes, so a
//   reversed pair anchors the selection at its end. -1 as start removes the
//   selection; -1 as end means the end of the text.
// - The formatting rectangle (EM_GETRECT, EM_SETRECT, EM_SETRECTNP) can be
//   set only with ES_MULTILINE in the window style.


// EM_SHOWBALLOONTIP's LParam.
struct TEditBalloonTip
{
    QString Title;
    QString Text;
    int Icon = 0; // TTI_NONE 0, TTI_INFO 1, TTI_WARNING 2, TTI_ERROR 3
};

// Shows a balloon tip's title and text at a client point of an edit field's
// window (nothing while the window is not shown); HideEditBalloon takes it
// away.
void ShowEditBalloon(TWinControl *Control, TPoint At, const TEditBalloonTip &Tip);
void HideEditBalloon();

// The caret of an edit window is not drawn until the window gets the focus
// again (the caret goes with the focus). False for a window that is no edit.
bool HideCaret(HWND Wnd);

class TCustomEdit : public TCustomControl
{
public:
    explicit TCustomEdit(TComponent *AOwner = nullptr);
    ~TCustomEdit() override;
    LW_CLASSNAME(TCustomEdit)

    // ---- properties
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int v);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase v);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool v);
    // 0: plain text; otherwise every character shows as this one.
    QChar PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(QChar v);
    bool AutoSelect = true;
    // Keeps the height at what the font needs (single-line edits).
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle v);
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool v);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment v);
    // Set by typing and editing messages; cleared by a Text write.
    bool Modified() const { return m_modified; }
    void SetModified(bool v) { m_modified = v; }
    bool CanUndo() const { return m_undoValid; }

    // ---- selection (character positions, 0-based)
    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    void SetSelLength(int v);
    QString SelText() const;
    void SetSelText(const QString &v);
    // The moving end of the selection (where the caret is).
    int CaretPosition() const { return m_caret; }
    void SelectAll();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();
    void ClearUndo();
    void Clear();
    int GetTextLen() const { return int(m_buf.size()); }

    TNotifyEvent OnChange;

    // ---- layout (client coordinates)
    // The rectangle the text is laid out in.
    TRect FormatRect() const;
    // Position of a character's top-left corner; for the position after the
    // last character, where a following character would go.
    TPoint PosFromChar(int Index) const;
    // The character nearest to a point (the caret place a click there gives).
    int CharFromPos(const TPoint &p) const;
    int LineCount() const;
    int LineFromChar(int Index) const;
    int LineIndex(int Line) const;
    int LineLength(int Line) const;
    QString LineText(int Line) const;
    int FirstVisibleLine() const { return m_topLine; }

    // The last balloon tip asked for with EM_SHOWBALLOONTIP (title, text).
    QString BalloonTitle, BalloonText;

protected:
    virtual void Change();
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    void Paint() override;
    void WndProc(TMessage &Message) override;
    void DefaultHandler(TMessage &Message) override;
    void DoEnter() override;
    void DoExit() override;
    LRESULT DialogCode() override;
    QString GetText() const override;
    void SetTextValue(const QString &v) override;
    void FontChanged() override;
    void Resize() override;

    // ---- the edit window's own behaviour, for subclasses to extend
    // Navigation and deletion keys; true when the key was the edit's.
    virtual bool EditKeyDown(WORD Key, TShiftState Shift);
    // One character typed (after KeyPress).
    virtual void EditChar(QChar Ch, LPARAM KeyData);
    // The raw window text (what WM_SETTEXT puts and the screen shows).
    const QString &EditBuffer() const { return m_buf; }
    // Replaces the whole window text: clears Modified and the undo state,
    // puts the caret at the start and sends EN_CHANGE when the text differs.
    void SetEditBuffer(const QString &v);
    // Replaces the selection with S as typing does: ReadOnly, MaxLength and
    // CharCase apply; sets Modified, keeps one undo step, sends EN_CHANGE.
    // Returns false when nothing could be changed.
    bool ReplaceSel(const QString &S, bool CanUndoStep = true);
    // Puts a whole new window text as an edit by the user: one undo step,
    // Modified set, the caret at Caret, EN_CHANGE when the text differs.
    void TypeBuffer(const QString &Text, int Caret);
    // Moves the caret (and the anchor unless Extend).
    void MoveCaret(int Pos, bool Extend);
    void SetSelection(int Anchor, int Caret);
    void SendChangeNotification();
    void ScrollCaret();
    bool MultiLine() const;
    bool WantsWrap() const;
    virtual QString DisplayText() const;
    int MinEditHeight();
    // Room inside the client area that the text leaves free (scroll bars).
    virtual TRect ScrollInsets() const { return TRect(); }
    TAlignment EffectiveAlignment() const;
    int LineHeight() const;
    void ScrollHorizontally(int Dx);
    void InvalidateLayout() { m_layoutValid = false; }

private:
    struct LineRun
    {
        int Start = 0;
        int Length = 0; // without the line break
        // Where the line's pen positions begin in m_xs: m_xs[XBase + k] is the
        // x of character Start + k from the line's left end, for k = 0 .. Length.
        size_t XBase = 0;
    };
    void Layout() const;
    // Appends the pen positions of Text[From, From + Length] to m_xs, tabs
    // at their stops from From; Adv holds the advances from AdvFrom on. Stops
    // after the first position beyond Limit; returns the characters covered.
    int AppendPositions(QStringView Text, int From, int Length, const std::vector<int> &Adv, int AdvFrom,
                        int Limit = INT_MAX) const;
    int RunWidth(const LineRun &r) const { return m_xs[r.XBase + size_t(r.Length)]; }
    int LineXOffset(const LineRun &r) const;
    int XOfIndexInLine(const LineRun &r, int Index) const;
    int IndexAtX(const LineRun &r, int X) const;
    int WordStart(int Pos) const;
    int WordEnd(int Pos) const;
    void UpdateHeight();
    void ApplyStyleBits();
    void DoMouse(TMessage &m);
    bool CaretVisible() const;

    QString m_buf;
    int m_anchor = 0, m_caret = 0;
    int m_maxLength = 0;
    TEditCharCase m_charCase = ecNormal;
    bool m_readOnly = false;
    QChar m_passwordChar;
    bool m_autoSize = true;
    TBorderStyle m_borderStyle = bsSingle;
    bool m_hideSelection = true;
    bool m_caretHidden = false;
    TAlignment m_alignment = taLeftJustify;
    bool m_modified = false;
    bool m_undoValid = false;
    QString m_undoText;
    int m_undoAnchor = 0, m_undoCaret = 0;
    bool m_hasFormatRect = false;
    TRect m_formatRect;
    int m_scrollX = 0;
    int m_topLine = 0;
    bool m_selecting = false;
    bool m_mouseFocusing = false;
    int m_leftMargin = 1, m_rightMargin = 1;
    mutable bool m_layoutValid = false;
    mutable std::vector<LineRun> m_lines;
    mutable std::vector<int> m_xs;
    mutable QString m_layoutText;

    friend class TMemoStrings;
    friend bool HideCaret(HWND Wnd);
};

class TEdit : public TCustomEdit
{
public:
    explicit TEdit(TComponent *AOwner = nullptr) : TCustomEdit(AOwner) {}
    LW_CLASSNAME(TEdit)
};

class TCustomMemo;

// The lines of a memo: each line of its text (hard line breaks; word wrap
// does not split a line here). Every change rewrites the memo's text.
class TMemoStrings : public TStrings
{
public:
    explicit TMemoStrings(TCustomMemo *Memo) : m_memo(Memo) {}
    LW_CLASSNAME(TMemoStrings)
    int Count() const override;
    QString Get(int Index) const override;
    void Put(int Index, const QString &S) override;
    void Insert(int Index, const QString &S) override;
    void Delete(int Index) override;
    void Clear() override;
    void SetText(const QString &Value) override;

private:
    QStringList Split() const;
    void Join(const QStringList &l);
    TCustomMemo *m_memo;
};

class TCustomMemo : public TCustomEdit
{
public:
    explicit TCustomMemo(TComponent *AOwner = nullptr);
    ~TCustomMemo() override;
    LW_CLASSNAME(TCustomMemo)

    TStrings *Lines() { return m_lines.get(); }
    void SetLines(TStrings *v) { m_lines->Assign(v); }
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool v);
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle v);
    bool WantReturns = true;
    bool WantTabs = false;
    // The caret's line and column.
    TPoint CaretPos() const;

protected:
    void CreateParams(TCreateParams &Params) override;
    LRESULT DialogCode() override;
    void Paint() override;
    void WndProc(TMessage &Message) override;
    TRect ScrollInsets() const override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

private:
    // Scroll bar geometry inside the client area.
    bool HasVScroll() const;
    bool HasHScroll() const;
    TRect VScrollRect() const;
    TRect HScrollRect() const;
    TRect ThumbRect() const;
    void ScrollBy(int Lines);
    std::unique_ptr<TMemoStrings> m_lines;
    bool m_wordWrap = true;
    TScrollStyle m_scrollBars = ssNone;
    int m_thumbDrag = -1;
    friend class TMemoStrings;
};

class TMemo : public TCustomMemo
{
public:
    explicit TMemo(TComponent *AOwner = nullptr) : TCustomMemo(AOwner) {}
    LW_CLASSNAME(TMemo)
};
