#pragma once

// TEditLink: the custom cell editor an application gives a grid for its
// edCustom cells. The link makes the control; the grid tells it where the
// cell is, hands it the cell's text and takes the edited text back. The base
// class's operations are empty hooks, except showing, placing and focusing
// the control GetEditControl returns.

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QString>

class TLoomStringGrid;

enum TEditStyle { esInplace, esPopup };

class TEditLink : public TComponent
{
public:
    explicit TEditLink(TComponent *AOwner = nullptr) : TComponent(AOwner) {}
    LW_CLASSNAME(TEditLink)

    TEditStyle EditStyle = esInplace;
    int PopupWidth = 0;
    int PopupHeight = 0;
    int PopupLeft = -1;
    int PopupTop = -1;
    bool AutoPopupWidth = false;

    TLoomStringGrid *Grid() const { return FGrid; }
    void SetGrid(TLoomStringGrid *Value) { FGrid = Value; }
    TPoint EditCell() const { return FEditCell; }
    void SetEditCell(const TPoint &Value) { FEditCell = Value; }
    TForm *PopupForm() const { return FPopupForm; }
    void SetPopupForm(TForm *Value) { FPopupForm = Value; }

    virtual TWinControl *GetEditControl() { return nullptr; }
    virtual void CreateEditor(TWinControl *AParent) { (void)AParent; }
    virtual void SetRect(const TRect &R)
    {
        if (TWinControl *c = GetEditControl())
            c->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    }
    virtual void SetVisible(bool Value)
    {
        if (TWinControl *c = GetEditControl())
            c->SetVisible(Value);
        if (FPopupForm && EditStyle == esPopup && !Value)
            FPopupForm->Hide();
    }
    virtual void SetCellProps(TColor AColor, TFont *AFont) { (void)AColor, (void)AFont; }
    virtual void SetProperties() {}
    virtual void SetEditorValue(const QString &S) { (void)S; }
    virtual QString GetEditorValue() { return QString(); }
    virtual void SetFocus(bool Value)
    {
        TWinControl *c = GetEditControl();
        if (Value && c && c->CanFocus())
            c->SetFocus();
    }
    // The pop-up form lost the activation.
    virtual void FormExit(TObject *Sender) { (void)Sender; }
    // The control goes back to its own handling; hidden unless it pops up.
    virtual void RestoreWinProc()
    {
        if (EditStyle != esPopup)
            SetVisible(false);
    }

private:
    TLoomStringGrid *FGrid = nullptr;
    TPoint FEditCell = TPoint(-1, -1);
    TForm *FPopupForm = nullptr;
};
