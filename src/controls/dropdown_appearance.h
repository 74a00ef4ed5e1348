#pragma once

// The looks of the header and footer bars of a drop-down's pop-up: colours,
// caption, font, size and the buttons the bar shows. A drop-down publishes
// them, and every grid keeps a pair in its control look, so both stream the
// same properties. They live below the grid because the grid and the
// drop-down family both own them.
//
// Settings whose write has an effect are read with X() and written with
// SetX(v); the others are plain public members holding their values after
// creation.

#include "controls/pagecontrol.h" // TGradientDirection
#include "platform/rtl/classes.h"
#include "platform/rtl/lists.h"
#include "platform/ui/colors.h"
#include "platform/ui/forms.h" // TModalResult
#include "platform/ui/graphics.h"

#include <QString>
#include <memory>

enum TButtonAlignment : unsigned char { baLeft, baRight };

// ---- Buttons ---------------------------------------------------------------------------

// The collection behind a bar's buttons. OnChange fires when a button's
// caption, Enabled or Width changes; adding and deleting buttons fire nothing.
class TDropDownButtons : public TOwnedCollection
{
public:
    TDropDownButtons(TPersistent *AOwner, TItemFactory ItemFactory)
        : TOwnedCollection(AOwner, std::move(ItemFactory)) {}
    LW_CLASSNAME(TDropDownButtons)
    TNotifyEvent OnChange;
    void ButtonChanged()
    {
        if (OnChange)
            OnChange(this);
    }
};

// What header and footer buttons share; each class copies only its own kind.
class TDropDownButton : public TCollectionItem
{
public:
    explicit TDropDownButton(TCollection *ACollection) : TCollectionItem(ACollection) {}
    LW_CLASSNAME(TDropDownButton)

    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // 0: the button sizes itself to its content.
    int Width() const { return FWidth; }
    void SetWidth(int Value);

    int ImageIndex = -1;
    int Height = 0; // 0: sized to content; a change tells no one

protected:
    void AssignButton(const TDropDownButton &Source);

private:
    void Notify();
    QString FCaption;
    bool FEnabled = true;
    int FWidth = 0;
};

class THeaderButton : public TDropDownButton
{
public:
    explicit THeaderButton(TCollection *ACollection) : TDropDownButton(ACollection) {}
    LW_CLASSNAME(THeaderButton)
    void Assign(TPersistent *Source) override;
};

class TFooterButton : public TDropDownButton
{
public:
    explicit TFooterButton(TCollection *ACollection) : TDropDownButton(ACollection) {}
    LW_CLASSNAME(TFooterButton)
    void Assign(TPersistent *Source) override;

    TModalResult ModalResult = 0; // a click closes the pop-up with it
};

class THeaderButtons : public TDropDownButtons
{
public:
    explicit THeaderButtons(TPersistent *AOwner) : TDropDownButtons(AOwner, FactoryOf<THeaderButton>()) {}
    LW_CLASSNAME(THeaderButtons)
    THeaderButton *Add() { return static_cast<THeaderButton *>(TCollection::Add()); }
    THeaderButton *Insert(int Index) { return static_cast<THeaderButton *>(TCollection::Insert(Index)); }
    THeaderButton *Items(int Index) const { return ItemsAs<THeaderButton>(Index); }
};

class TFooterButtons : public TDropDownButtons
{
public:
    explicit TFooterButtons(TPersistent *AOwner) : TDropDownButtons(AOwner, FactoryOf<TFooterButton>()) {}
    LW_CLASSNAME(TFooterButtons)
    TFooterButton *Add() { return static_cast<TFooterButton *>(TCollection::Add()); }
    TFooterButton *Insert(int Index) { return static_cast<TFooterButton *>(TCollection::Insert(Index)); }
    TFooterButton *Items(int Index) const { return ItemsAs<TFooterButton>(Index); }
};

// ---- Appearances -----------------------------------------------------------------------

// What header and footer looks share. The owner (the grid or drop-down that
// made the look) is reported as its owner and owns the button collection.
class TDropDownBarAppearance : public TPersistent
{
public:
    ~TDropDownBarAppearance() override;
    LW_CLASSNAME(TDropDownBarAppearance)

    TPersistent *GetOwner() const { return FOwner; }

    // Copies ColorTo, Color, BorderColor, Font and GradientDirection only.
    void AssignColors(const TDropDownBarAppearance *Source);

    // A change fires OnChange.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    TDropDownButtons *ButtonCollection() const { return FButtons.get(); }

    TColor Color = clSilver;  // gradient start, or the fill when ColorTo is clNone
    TColor ColorTo = clWhite; // gradient end
    QString Caption;          // HTML text
    TGradientDirection GradientDirection = gdVertical;
    int Height = 22;
    TColor BorderColor = clBlack;
    int BorderWidth = 1;
    int ImageIndex = -1; // in the drop-down's image list
    TButtonAlignment ButtonAlignment = baRight;

    TNotifyEvent OnChange;         // Visible changed
    TNotifyEvent OnButtonsChanged; // a button's caption, Enabled or Width changed

protected:
    TDropDownBarAppearance(TPersistent *AOwner, std::unique_ptr<TDropDownButtons> AButtons);
    void AssignAppearance(const TDropDownBarAppearance &Source);

private:
    TPersistent *FOwner;
    bool FVisible = true;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TDropDownButtons> FButtons;
};

class THeaderAppearance : public TDropDownBarAppearance
{
public:
    explicit THeaderAppearance(TPersistent *AOwner = nullptr);
    LW_CLASSNAME(THeaderAppearance)
    // Copies another header look whole; anything else is ignored.
    void Assign(TPersistent *Source) override;

    THeaderButtons *Buttons() const { return static_cast<THeaderButtons *>(ButtonCollection()); }
    void SetButtons(THeaderButtons *Value) { Buttons()->Assign(Value); }
};

class TFooterAppearance : public TDropDownBarAppearance
{
public:
    explicit TFooterAppearance(TPersistent *AOwner = nullptr);
    LW_CLASSNAME(TFooterAppearance)
    // Copies another footer look whole; anything else is ignored.
    void Assign(TPersistent *Source) override;

    TFooterButtons *Buttons() const { return static_cast<TFooterButtons *>(ButtonCollection()); }
    void SetButtons(TFooterButtons *Value) { Buttons()->Assign(Value); }

    bool SizeGrip = true; // the footer offers a grip that sizes the pop-up
};
