#pragma once

// Edits with a push button inside their right edge: TLsgEditBtn, whose
// button (or F4) asks the owner to open a chooser, and TLsgUnitEditBtn, which
// edits a value followed by a unit shown before the button, the button
// offering the allowed units in a menu.

#include "platform/rtl/strings.h"
#include "controls/editors/editcommon.h"
#include "platform/ui/maskedit.h"
#include "platform/ui/stdbuttons.h"

#include <QString>
#include <functional>
#include <memory>

class TLsgEditButton;

// The painted button of the edit's button part.
class TLoomSpeedButton : public TSpeedButton
{
public:
    explicit TLoomSpeedButton(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TLoomSpeedButton)

    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value) { FIsWinXP = Value; }
    // The button's own flat look (the base's Flat is another flag).
    bool OwnFlat() const { return FFlat; }
    void SetOwnFlat(bool Value) { FFlat = Value; }
    bool Hot() const { return FHot; }

    void Paint() override;

protected:
    void Dispatch(TMessage &Message) override;

private:
    TLsgEditButton *Part() const;
    bool FIsWinXP = false;
    bool FFlat = false;
    bool FHot = false;
};

// The small window that holds the button and routes its click. Only
// ButtonColor, ButtonColorHot and ButtonColorDown are painted.
class TLsgEditButton : public TEmbeddedButtons, public TEditButtonColors
{
public:
    explicit TLsgEditButton(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TLsgEditButton)

    TLoomSpeedButton *Button() const { return FButton; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TBitmap *Glyph() const { return FButton->Glyph(); }
    void SetGlyph(TBitmap *Value) { FButton->SetGlyph(Value); }
    QString ButtonCaption() const { return FButton->Caption(); }
    void SetButtonCaption(const QString &Value) { FButton->SetCaption(Value); }
    int NumGlyphs() const { return FButton->NumGlyphs(); }
    void SetNumGlyphs(int Value) { FButton->SetNumGlyphs(Value); }

    // A left-button release on the button.
    TNotifyEvent OnClick;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void Loaded() override;

private:
    void BtnMouseUp(TMouseButton Button);
    TLoomSpeedButton *FButton = nullptr;
    bool FFlat = false;
};

class TLsgEditBtn : public TCustomMaskEdit
{
public:
    explicit TLsgEditBtn(TComponent *AOwner = nullptr);
    ~TLsgEditBtn() override;
    LW_CLASSNAME(TLsgEditBtn)

    TLsgEditButton *Button() const { return FButton; }
    bool RightAlign() const { return FRightAlign; }
    void SetRightAlign(bool Value);
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value);
    TBitmap *Glyph() const { return FButton->Glyph(); }
    void SetGlyph(TBitmap *Value) { FButton->SetGlyph(Value); }
    QString ButtonCaption() const { return FButton->ButtonCaption(); }
    void SetButtonCaption(const QString &Value) { FButton->SetButtonCaption(Value); }

    // Fired by ClickButton: Sender is the button part after a click, the
    // editor after F4.
    TNotifyEvent OnClickBtn;
    virtual void ClickButton(TObject *Sender);

protected:
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    void WndProc(TMessage &Message) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void DoEnter() override;
    void Resize() override;
    void SetEditRect();

    int FUnitSize = 0;

private:
    bool FRightAlign = false;
    TLsgEditButton *FButton = nullptr;
    bool FEditorEnabled = true;
    int FButtonWidth = 0;
    bool FIsWinXP = false;
};

using TUnitChangeEvent = std::function<void(TObject *Sender, const QString &NewUnit)>;

class TLsgUnitEditBtn : public TLsgEditBtn
{
public:
    explicit TLsgUnitEditBtn(TComponent *AOwner = nullptr);
    ~TLsgUnitEditBtn() override;
    LW_CLASSNAME(TLsgUnitEditBtn)

    QString UnitID() const { return FUnitID; }
    void SetUnitID(const QString &Value);
    TStringList *Units() const { return FUnits.get(); }
    // Copies the list; nothing when none is given.
    void SetUnits(TStrings *Value);
    // Width kept for the unit text left of the button.
    int UnitSpace() const { return FUnitSize; }
    void SetUnitSpace(int Value);
    // The text followed directly by the unit.
    QString TextAndUnit() const;
    // The first unit of the list, in list order, that ends the value splits
    // it; a value that ends in none is all text, without a unit.
    void SetTextAndUnit(const QString &Value);

    TUnitChangeEvent OnUnitChanged;
    void ClickButton(TObject *Sender) override;

protected:
    void WndProc(TMessage &Message) override;
    void Paint() override;

private:
    QString FUnitID;
    std::unique_ptr<TStringList> FUnits;
};
