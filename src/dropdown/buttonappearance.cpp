#include "dropdown/buttonappearance.h"

TLoomButtonAppearance::TLoomButtonAppearance() : FFont(std::make_unique<TFont>())
{
    FFont->SetName(QStringLiteral("Tahoma"));
}

TLoomButtonAppearance::~TLoomButtonAppearance() = default;

void TLoomButtonAppearance::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TLoomButtonAppearance::SetColorField(TColor &Field, TColor Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TLoomButtonAppearance::SetGradient(TGradientDirection Value)
{
    if (FGradient == Value)
        return;
    FGradient = Value;
    Changed();
}

void TLoomButtonAppearance::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TLoomButtonAppearance *>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    SetBorderColor(s->BorderColor());
    SetBorderColorHot(s->BorderColorHot());
    SetBorderColorDown(s->BorderColorDown());
    SetBorderColorDisabled(s->BorderColorDisabled());
    SetBorderColorChecked(s->BorderColorChecked());
    SetColor(s->Color());
    SetColorTo(s->ColorTo());
    SetColorDisabled(s->ColorDisabled());
    SetColorDisabledTo(s->ColorDisabledTo());
    SetColorDown(s->ColorDown());
    SetColorDownTo(s->ColorDownTo());
    SetColorHot(s->ColorHot());
    SetColorHotTo(s->ColorHotTo());
    SetColorChecked(s->ColorChecked());
    SetColorCheckedTo(s->ColorCheckedTo());
    SetGradient(s->Gradient());
}
