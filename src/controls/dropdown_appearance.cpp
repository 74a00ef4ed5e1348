#include "controls/dropdown_appearance.h"

// ===========================================================================
// Buttons

void TDropDownButton::Notify()
{
    if (auto *c = dynamic_cast<TDropDownButtons *>(Collection()))
        c->ButtonChanged();
}

void TDropDownButton::SetCaption(const QString &Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    Notify();
}

void TDropDownButton::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Notify();
}

void TDropDownButton::SetWidth(int Value)
{
    if (Value == FWidth)
        return;
    FWidth = Value;
    Notify();
}

void TDropDownButton::AssignButton(const TDropDownButton &Source)
{
    SetCaption(Source.FCaption);
    ImageIndex = Source.ImageIndex;
    SetEnabled(Source.FEnabled);
    SetWidth(Source.FWidth);
    Height = Source.Height;
}

void THeaderButton::Assign(TPersistent *Source)
{
    if (auto *s = dynamic_cast<THeaderButton *>(Source))
        AssignButton(*s);
    else
        TDropDownButton::Assign(Source);
}

void TFooterButton::Assign(TPersistent *Source)
{
    if (auto *s = dynamic_cast<TFooterButton *>(Source)) {
        AssignButton(*s);
        ModalResult = s->ModalResult;
    } else {
        TDropDownButton::Assign(Source);
    }
}

// ===========================================================================
// Appearances

TDropDownBarAppearance::TDropDownBarAppearance(TPersistent *AOwner, std::unique_ptr<TDropDownButtons> AButtons)
    : FOwner(AOwner), FFont(std::make_unique<TFont>()), FButtons(std::move(AButtons))
{
    FButtons->OnChange = [this](TObject *) {
        if (OnButtonsChanged)
            OnButtonsChanged(this);
    };
}

TDropDownBarAppearance::~TDropDownBarAppearance() = default;

void TDropDownBarAppearance::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    if (OnChange)
        OnChange(this);
}

void TDropDownBarAppearance::AssignColors(const TDropDownBarAppearance *Source)
{
    if (!Source)
        return;
    ColorTo = Source->ColorTo;
    Color = Source->Color;
    BorderColor = Source->BorderColor;
    FFont->Assign(Source->FFont.get());
    GradientDirection = Source->GradientDirection;
}

void TDropDownBarAppearance::AssignAppearance(const TDropDownBarAppearance &Source)
{
    Color = Source.Color;
    ColorTo = Source.ColorTo;
    Caption = Source.Caption;
    FFont->Assign(Source.FFont.get());
    GradientDirection = Source.GradientDirection;
    SetVisible(Source.FVisible);
    Height = Source.Height;
    BorderColor = Source.BorderColor;
    BorderWidth = Source.BorderWidth;
    ImageIndex = Source.ImageIndex;
    FButtons->Assign(Source.FButtons.get());
    ButtonAlignment = Source.ButtonAlignment;
}

THeaderAppearance::THeaderAppearance(TPersistent *AOwner)
    : TDropDownBarAppearance(AOwner, std::make_unique<THeaderButtons>(AOwner))
{
    Font()->SetName(QStringLiteral("Tahoma"));
}

void THeaderAppearance::Assign(TPersistent *Source)
{
    if (auto *s = dynamic_cast<THeaderAppearance *>(Source))
        AssignAppearance(*s);
}

TFooterAppearance::TFooterAppearance(TPersistent *AOwner)
    : TDropDownBarAppearance(AOwner, std::make_unique<TFooterButtons>(AOwner))
{
}

void TFooterAppearance::Assign(TPersistent *Source)
{
    if (auto *s = dynamic_cast<TFooterAppearance *>(Source)) {
        AssignAppearance(*s);
        SizeGrip = s->SizeGrip;
    }
}
