#pragma once

// TEditLink: the custom cell editor an application gives a grid for its
// edCustom cells. The link makes the control; the grid tells it where the
// cell is, hands it the cell's text and takes the edited text back. The
// link hands the navigation keys back to the grid (EditKeyDown, which a
// descendant binds to its control's key-down event) and, while its control
// is focused in the grid, lets the grid answer the control's dialog-code
// question so that Tab and the arrows reach it (stringgrid_editlink.cpp).

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QString>

class TLoomStringGrid;

enum TEditStyle { esInplace, esPopup };

class TEditLink : public TComponent
{
public:
    explicit TEditLink(TComponent *AOwner = nullptr) : TComponent(AOwner) {}
    ~TEditLink() override;
    LW_CLASSNAME(TEditLink)

    TEditStyle EditStyle = esInplace;
    int PopupWidth = 0;
    int PopupHeight = 0;
    int PopupLeft = -1;
    int PopupTop = -1;
    bool AutoPopupWidth = false;
    // Keys the control keeps instead of handing them to the grid.
    bool WantKeyLeftRight = false;
    bool WantKeyUpDown = false;
    bool WantKeyHomeEnd = false;
    bool WantKeyPriorNext = false;
    bool WantKeyReturn = false;
    bool WantKeyEscape = false;
    bool WantTabs = false;
    bool WantReturns = false; // kept for the application; the grid does not read it
    int Tag = 0;

    TLoomStringGrid *Grid() const { return FGrid; }
    void SetGrid(TLoomStringGrid *Value) { FGrid = Value; }
    TPoint EditCell() const { return FEditCell; }
    void SetEditCell(const TPoint &Value) { FEditCell = Value; }
    TForm *PopupForm() const { return FPopupForm; }
    // Guarded: the link forgets a form freed elsewhere.
    void SetPopupForm(TForm *Value);
    // The pop-up form for esPopup, else the grid.
    TWinControl *GetParent();
    bool ForcedExit() const { return FForcedExit; }
    bool SubClassed() const { return FSubClassed; }

    // The key hand-back protocol: navigation keys (and any key with Alt)
    // that the control does not want close the editor and move on in the
    // grid; Escape puts the cell's text from before the edit back first.
    virtual void EditKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual TWinControl *GetEditControl() { return nullptr; }
    virtual void CreateEditor(TWinControl *AParent) { (void)AParent; }
    virtual void DestroyEditor() {}
    // True: shows, enables and focuses the control (an in-place control
    // gets the grid's dialog-code answer until RestoreWinProc); false:
    // focuses the grid.
    virtual void SetFocus(bool Value);
    // Places the control, less the grid's line width.
    virtual void SetRect(const TRect &R);
    virtual void SetVisible(bool Value);
    virtual void SetProperties() {}
    virtual void SetCellProps(TColor AColor, TFont *AFont) { (void)AColor, (void)AFont; }
    virtual QString GetEditorValue() { return QString(); }
    virtual void SetEditorValue(const QString &S) { (void)S; }

    // The control leaves: its value goes into the cell, the grid hides its
    // editor, and a pop-up's control is destroyed and its form hidden.
    void EditExit(TObject *Sender);
    // The pop-up form lost the activation.
    void FormExit(TObject *Sender);
    // The current cell (real column) read, or written through the grid's
    // editor write (which reports the edit-text change).
    QString GetCellValue();
    void SetCellValue(const QString &Value);
    void HideEditor();
    // The control gets its own message handling back and is hidden.
    void RestoreWinProc();

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    // Focuses the grid with FForcedExit on around it.
    void FocusGridForced();
    TLoomStringGrid *FGrid = nullptr;
    TPoint FEditCell = TPoint(-1, -1);
    TForm *FPopupForm = nullptr;
    bool FForcedExit = false;
    bool FSubClassed = false;
};
