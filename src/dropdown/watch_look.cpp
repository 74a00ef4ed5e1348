// The clock's look: the appearance object, the colour sets that follow the
// component style, and the look presets of Style.

#include "dropdown/watch.h"

#include "platform/rtl/sysutils.h"

#include <cmath>

// ===========================================================================
// TWatchAppearance

TWatchAppearance::TWatchAppearance()
    : FAMPMFont(std::make_unique<TFont>()), FHourFont(std::make_unique<TFont>()),
      FPicture(std::make_unique<TPicture>())
{
    FAMPMFont->SetName(QStringLiteral("Tahoma"));
    FAMPMFont->SetSize(10);
    FHourFont->SetName(QStringLiteral("Tahoma"));
    FHourFont->SetSize(8);
    FAMPMFont->OnChange = [this](TObject *) { Changed(); };
    FHourFont->OnChange = [this](TObject *) { Changed(); };
    FPicture->OnChange = [this](TObject *) { Changed(); };
}

TWatchAppearance::~TWatchAppearance() = default;

void TWatchAppearance::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TWatchAppearance::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TWatchAppearance *>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    FAMPMFont->Assign(s->FAMPMFont.get());
    SetAMPMBorderColor(s->FAMPMBorderColor);
    SetAMPMColor(s->FAMPMColor);
    SetAMPMFrame(s->FAMPMFrame);
    SetBorderColor(s->FBorderColor);
    SetBorderWidth(s->FBorderWidth);
    SetBackgroundColor(s->FBackgroundColor);
    SetBackgroundColorTo(s->FBackgroundColorTo);
    SetBackgroundGradient(s->FBackgroundGradient);
    SetCenterPointBorderColor(s->FCenterPointBorderColor);
    SetCenterPointOuterBorderColor(s->FCenterPointOuterBorderColor);
    SetCenterPointColor(s->FCenterPointColor);
    SetCenterPointSize(s->FCenterPointSize);
    FHourFont->Assign(s->FHourFont.get());
    SetHourColor(s->FHourColor);
    SetHourMarkLength(s->FHourMarkLength);
    SetHourMarkWidth(s->FHourMarkWidth);
    SetHourMarkStyle(s->FHourMarkStyle);
    SetHourPointer(s->FHourPointer);
    SetHourPointerShadow(s->FHourPointerShadow);
    SetHourPointerSize(s->FHourPointerSize);
    SetMinuteColor(s->FMinuteColor);
    SetMinutePointer(s->FMinutePointer);
    SetMinutePointerShadow(s->FMinutePointerShadow);
    SetMinutePointerSize(s->FMinutePointerSize);
    SetMinuteMarkLength(s->FMinuteMarkLength);
    SetMinuteMarkWidth(s->FMinuteMarkWidth);
    FPicture->Assign(s->FPicture.get());
    SetPointerStyle(s->FPointerStyle);
    SetSecondPointer(s->FSecondPointer);
    SetSecondPointerSize(s->FSecondPointerSize);
    SetShape(s->FShape);
    SetSize(s->FSize);
    SetTickMarks(s->FTickMarks);
}

namespace {

struct StyleColors
{
    TColor AMPMBorder, AMPM, Background, BackgroundTo, Border, CenterBorder, Center, Hands, Shadows, Second;
};

// By TRAZStyle ordinal; tsCustom's row is not used.
const StyleColors kStyleColors[] = {
    /* 2003 Blue */ {0x962D00, 0xD68759, 0xFFD2AF, 0xFFD2AF, 0xD68759, 0xD68759, 0xD68759, 0xD68759, clWhite, clWhite},
    /* 2003 Silver */ {0x962D00, 0xBDA4A5, 0xE6D8D8, 0xE6D8D8, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, clWhite, clWhite},
    /* 2003 Olive */ {0x962D00, 0x82C0AF, 0xB9EAE1, 0xB9EAE1, 0x82C0AF, 0x82C0AF, 0x82C0AF, 0x82C0AF, clWhite, clWhite},
    /* 2003 Classic */ {0x962D00, 0x808080, 0xF2F2F2, 0xF2F2F2, 0x808080, 0x808080, 0x808080, 0x808080, clWhite, 0x808080},
    /* 2007 Luna */ {0xF0DED0, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0x723708, clWhite, 0x723708},
    /* 2007 Obsidian */ {0xF2F1F0, 0x5C534C, 0x5C534C, 0x5C534C, 0xF2F1F0, 0xFFEFE3, 0xFFEFE3, 0xF2F1F0, clWhite, 0xF2F1F0},
    /* Windows XP */ {clBlack, clBtnFace, clBtnFace, clBtnFace, clBlack, clBlack, clBlack, clBlack, clWhite, clBlack},
    /* Whidbey */ {0x7E9898, 0xF5F9FA, 0xF5F9FA, 0xF5F9FA, 0x7E9898, 0x7E9898, 0x7E9898, 0x7E9898, clWhite, 0x7E9898},
    /* custom */ {},
    /* 2007 Silver */ {0xE8E0DB, 0xF8F4F1, 0xF8F4F1, 0xF8F4F1, 0xE8E0DB, 0xE8E0DB, 0x74706F, 0x74706F, clWhite, 0x74706F},
    /* Vista */ {0xFEDF9A, 0xFFFDF9, 0xFFFDF9, 0xFFFAF0, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, clWhite, 0xFEDF9A},
    /* Windows 7 */ {0xFBD6B8, 0xFDFBFA, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, clWhite, 0xFBD6B8},
    /* Terminal */ {0x808080, clBtnFace, clBtnFace, clBtnFace, 0x808080, 0x808080, 0x808080, 0x808080, clWhite, 0x808080},
    /* 2010 Blue */ {0xC7B29F, 0xF0DAC7, 0xFDF6EF, 0xFDF6EF, 0xC7B29F, 0xC7B29F, 0xC7B29F, 0xC7B29F, clWhite, 0xC7B29F},
    /* 2010 Silver */ {0xD2CDC8, 0xEDE5E0, clWhite, clWhite, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xC0C0C0, 0xD2CDC8},
    /* 2010 Black */ {0x6D6D6D, 0x919191, 0xBFBFBF, 0xBFBFBF, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, clWhite, 0x6D6D6D},
};

} // namespace

void TWatchAppearance::ApplyComponentStyle(TRAZStyle AStyle)
{
    SetCenterPointOuterBorderColor(clBlack);
    FHourFont->SetColor(clBlack);
    FAMPMFont->SetColor(clBlack);
    if (AStyle == tsCustom || size_t(AStyle) >= std::size(kStyleColors))
        return;
    const StyleColors &c = kStyleColors[AStyle];
    SetAMPMBorderColor(c.AMPMBorder);
    SetAMPMColor(c.AMPM);
    SetBackgroundColor(c.Background);
    SetBackgroundColorTo(c.BackgroundTo);
    SetBorderColor(c.Border);
    SetCenterPointBorderColor(c.CenterBorder);
    SetCenterPointColor(c.Center);
    SetHourColor(c.Hands);
    SetMinuteColor(c.Hands);
    SetHourPointer(c.Hands);
    SetMinutePointer(c.Hands);
    SetHourPointerShadow(c.Shadows);
    SetMinutePointerShadow(c.Shadows);
    SetSecondPointer(c.Second);
    if (AStyle == tsOffice2007Obsidian) {
        FAMPMFont->SetColor(0xF2F1F0);
        FHourFont->SetColor(0xF2F1F0);
    }
}

// ===========================================================================
// TWatchSettings

void TWatchSettings::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TWatchSettings *>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    FSecond = s->FSecond;
    FTimeOffset = s->FTimeOffset;
    SetAuto(s->FAuto);
}

// ===========================================================================
// Look presets

namespace {

void SetLookFont(TFont *F, const char *Name, int Size, TFontStyles Style)
{
    if (Name)
        F->SetName(QString::fromLatin1(Name));
    if (Size > 0)
        F->SetSize(Size);
    F->SetStyle(Style);
}

} // namespace

void TLoomWatch::SetStyle(TWatchStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    TWatchAppearance defaults;
    TWatchAppearance *a = FAppearance.get();
    a->Assign(&defaults);
    const int small = std::min(Width(), Height());
    switch (Value) {
    case wsClassic:
        SetLookFont(a->AMPMFont(), "MS Sans Serif", 0, 0);
        SetLookFont(a->HourFont(), "Comic Sans MS", 10, fsBold);
        a->SetHourMarkLength(8);
        a->SetHourPointer(clBlack);
        a->SetHourPointerShadow(clBtnShadow);
        a->SetHourPointerSize(5);
        a->SetMinutePointerShadow(clBtnShadow);
        a->SetMinuteMarkLength(4);
        Animation = true;
        AnimationFactor = 10;
        SetShowAMPM(true);
        SetShowNumbers(true);
        break;
    case wsTower:
        SetLookFont(a->AMPMFont(), "MS Sans Serif", 0, 0);
        a->SetAMPMFrame(apRect);
        a->SetBorderWidth(1);
        a->SetBackgroundColor(0xB1F0FE);
        a->SetBackgroundColorTo(0x5BCCE8);
        a->SetBackgroundGradient(wgDiagonalForward);
        a->SetCenterPointColor(0x002BD5);
        a->SetCenterPointSize(6);
        a->HourFont()->SetColor(clWindowText);
        SetLookFont(a->HourFont(), "Century", 0, fsBold);
        a->SetHourPointer(clBlack);
        a->SetHourPointerShadow(clBtnShadow);
        a->SetHourPointerSize(5);
        a->SetMinutePointerShadow(clBtnShadow);
        a->SetSecondPointer(0x002BD5);
        a->SetShape(wsRect);
        a->SetPointerStyle(psPointer);
        a->SetAMPMColor(a->BackgroundColor());
        a->SetTickMarks(tmHours);
        SetShowNumbers(false);
        break;
    case wsFluorescent:
        a->AMPMFont()->SetColor(clWindowText);
        SetLookFont(a->AMPMFont(), "MS Sans Serif", 10, 0);
        a->SetAMPMFrame(apRoundRect);
        a->SetBorderColor(0xFF3E3E);
        a->SetBackgroundColor(clBlack);
        a->SetBackgroundColorTo(clBlack);
        a->SetCenterPointColor(0xFF3E3E);
        a->SetCenterPointBorderColor(clBlack);
        a->SetCenterPointOuterBorderColor(clBlack);
        a->SetCenterPointSize(20);
        a->HourFont()->SetColor(clWindowText);
        SetLookFont(a->HourFont(), "MS Sans Serif", 8, 0);
        a->SetHourColor(0xFF3E3E);
        a->SetHourMarkLength(10);
        a->SetHourPointer(0xFF3E3E);
        a->SetHourPointerShadow(clBtnShadow);
        a->SetHourPointerSize(2);
        a->SetMinuteColor(0xFF3E3E);
        a->SetMinutePointer(0xFF3E3E);
        a->SetMinutePointerShadow(clBtnShadow);
        a->SetMinutePointerSize(2);
        a->SetShape(wsRoundRect);
        a->SetHourMarkWidth(2);
        a->SetHourMarkStyle(hmsQuartDblLine);
        a->SetTickMarks(tmHours);
        SetShowAMPM(false);
        SetShowNumbers(false);
        break;
    case wsEmerald:
        a->AMPMFont()->SetColor(0xA00000);
        SetLookFont(a->AMPMFont(), "MS Sans Serif", 0, 0);
        a->SetAMPMFrame(apRoundRect);
        a->SetBorderColor(0x3AE800);
        a->SetBackgroundColor(0x3AE800);
        a->SetBackgroundColorTo(clBlack);
        a->SetBackgroundGradient(wgDiagonalForward);
        a->SetCenterPointBorderColor(0x40FF00);
        a->SetCenterPointColor(0x38E100);
        a->SetCenterPointSize(16);
        SetLookFont(a->HourFont(), "MS Sans Serif", 0, 0);
        a->HourFont()->SetColor(a->BackgroundColor());
        a->SetHourPointer(0x40FF00);
        a->SetMinutePointer(0x40FF00);
        a->SetHourPointerShadow(clBtnShadow);
        a->SetMinutePointerShadow(clBtnShadow);
        a->SetHourPointerSize(5);
        a->SetShape(wsRect);
        a->SetPointerStyle(psPointer);
        a->SetAMPMColor(clNone);
        a->SetCenterPointOuterBorderColor(clBlack);
        a->SetHourMarkStyle(hmsQuartDblLine);
        a->SetHourColor(a->BackgroundColor());
        a->SetSecondPointer(0x00FFFF);
        a->SetTickMarks(tmHours);
        SetShowNumbers(false);
        SetShowAMPM(false);
        break;
    case wsBlueStar:
        a->AMPMFont()->SetColor(0xA00000);
        SetLookFont(a->AMPMFont(), "MS Sans Serif", 10, 0);
        a->SetAMPMBorderColor(clNone);
        a->SetAMPMColor(clNone);
        a->SetAMPMFrame(apRoundRect);
        a->SetBorderColor(0xFFD5D5);
        a->SetBackgroundColor(0xFFD5D5);
        a->SetBackgroundColorTo(0xA00000);
        a->SetBackgroundGradient(wgRadial);
        SetLookFont(a->HourFont(), "MS Sans Serif", 8, 0);
        a->HourFont()->SetColor(a->BackgroundColor());
        a->SetHourPointer(0xA00000);
        a->SetMinutePointer(0xA00000);
        a->SetHourPointerShadow(clBtnShadow);
        a->SetMinutePointerShadow(clBtnShadow);
        a->SetHourPointerSize(5);
        a->SetShape(wsRoundRect);
        a->SetPointerStyle(psPointer);
        SetShowAMPM(true);
        SetShowNumbers(true);
        break;
    case wsFuchsia:
        a->AMPMFont()->SetColor(clWindowText);
        SetLookFont(a->AMPMFont(), "MS Sans Serif", 10, 0);
        a->SetAMPMFrame(apRoundRect);
        a->SetBorderColor(0xFFD0FF);
        a->SetBackgroundColor(clBlack);
        a->SetBackgroundColorTo(clBlack);
        a->SetCenterPointBorderColor(0xDD68DD);
        a->SetCenterPointOuterBorderColor(clBlack);
        a->SetCenterPointSize(20);
        a->HourFont()->SetColor(clWindowText);
        SetLookFont(a->HourFont(), "MS Sans Serif", 8, 0);
        a->SetHourColor(0xFFD0FF);
        a->SetHourMarkLength(10);
        a->SetHourPointer(0xFFD0FF);
        a->SetMinuteColor(0xFFD0FF);
        a->SetMinutePointer(0xFFD0FF);
        a->SetHourPointerShadow(clBtnShadow);
        a->SetMinutePointerShadow(clBtnShadow);
        a->SetHourPointerSize(2);
        a->SetMinutePointerSize(2);
        a->SetShape(wsRect);
        a->SetHourMarkWidth(2);
        a->SetHourMarkStyle(hmsQuartDblLine);
        a->SetSecondPointer(0xDD68DD);
        a->SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(false);
        break;
    case wsBlack:
        SetLookFont(a->AMPMFont(), "MS Sans Serif", 0, 0);
        a->SetBackgroundColor(0x202020);
        a->SetBackgroundColorTo(clNone);
        a->SetBorderColor(clBlack);
        a->SetCenterPointColor(clWhite);
        a->SetCenterPointBorderColor(clWhite);
        a->SetCenterPointOuterBorderColor(clWhite);
        a->SetHourColor(0x585858);
        a->SetMinuteColor(0x585858);
        a->HourFont()->SetColor(clWhite);
        SetLookFont(a->HourFont(), "Century Gothic", 11, a->HourFont()->Style());
        a->SetHourPointer(clWhite);
        a->SetMinutePointer(clWhite);
        a->SetHourPointerShadow(clBtnShadow);
        a->SetMinutePointerShadow(clBtnShadow);
        a->SetHourPointerSize(5);
        a->SetMinuteMarkLength(4);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    case wsBlackWhite:
        a->SetBackgroundColor(clWhite);
        a->SetBackgroundColorTo(clNone);
        a->SetBorderColor(clBlack);
        a->SetBorderWidth(8);
        a->SetCenterPointBorderColor(clBlack);
        a->SetCenterPointOuterBorderColor(clBlack);
        a->SetCenterPointColor(clBlack);
        a->SetCenterPointSize(8);
        a->SetHourColor(0x585858);
        a->HourFont()->SetColor(clBlack);
        SetLookFont(a->HourFont(), "Century Gothic", 14, fsBold);
        a->SetHourPointer(clBlack);
        a->SetMinutePointer(clBlack);
        a->SetHourPointerShadow(clBtnShadow);
        a->SetMinutePointerShadow(clBtnShadow);
        a->SetHourPointerSize(5);
        a->SetMinuteMarkLength(4);
        a->SetSecondPointer(0x000080);
        a->SetPointerStyle(psPointer);
        a->SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    case wsGray:
        SetLookFont(a->AMPMFont(), "MS Sans Serif", 10, a->AMPMFont()->Style());
        a->SetBackgroundColor(0xD1D1D1);
        a->SetBackgroundColorTo(0x6C6C6C);
        a->SetBackgroundGradient(wgRadial);
        a->SetBorderColor(0x454545);
        a->SetCenterPointBorderColor(0x454545);
        a->SetCenterPointColor(clBlack);
        a->SetCenterPointOuterBorderColor(clNone);
        a->SetHourColor(clBlack);
        SetLookFont(a->HourFont(), "Comic Sans MS", 8, 0);
        a->SetHourPointer(0x4E4E4E);
        a->SetMinutePointer(0x4E4E4E);
        a->SetHourPointerShadow(clNone);
        a->SetMinutePointerShadow(clNone);
        a->SetHourPointerSize(1);
        a->SetMinutePointerSize(1);
        a->SetMinuteColor(0x808080);
        a->SetSecondPointer(0x0000FF);
        SetShowAMPM(true);
        SetShowNumbers(true);
        break;
    case wsSuperNova:
        a->SetBackgroundColorTo(0xD1D3D3);
        a->SetBorderColor(clNone);
        a->SetCenterPointOuterBorderColor(clBlack);
        a->SetCenterPointSize(10);
        a->SetHourMarkLength(uint8_t(Round(small / 4.5)));
        a->SetHourPointer(clBlack);
        a->SetHourPointerShadow(clBtnShadow);
        a->SetMinuteColor(0x808080);
        a->SetMinuteMarkLength(uint8_t(small / 3));
        a->SetMinutePointer(clBlack);
        SetShowAMPM(false);
        SetShowNumbers(false);
        break;
    case wsSports:
        a->SetBackgroundColor(clBlack);
        a->SetBackgroundColorTo(clNone);
        a->SetBorderColor(clBlack);
        a->SetBorderWidth(1);
        a->SetCenterPointBorderColor(0xFF0000);
        a->SetCenterPointOuterBorderColor(clBlack);
        a->SetCenterPointColor(0x191919);
        a->SetCenterPointSize(uint8_t(Round(small / 3.6)));
        a->SetHourColor(0xABB0B1);
        a->HourFont()->SetColor(0x797979);
        SetLookFont(a->HourFont(), "Times New Roman", 9, a->HourFont()->Style());
        a->SetHourPointer(0x0000FF);
        a->SetHourPointerShadow(clNone);
        a->SetHourPointerSize(2);
        a->SetMinuteColor(0x808080);
        a->SetMinutePointer(0x00FFFF);
        a->SetMinutePointerSize(2);
        a->SetMinutePointerShadow(clNone);
        a->SetMinuteMarkLength(1);
        a->SetSecondPointer(0x188BFE);
        a->SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    case wsSmooth:
        a->SetBackgroundColor(clWhite);
        a->SetBackgroundColorTo(0xABB0B1);
        a->SetBorderColor(0x585858);
        a->SetBorderWidth(1);
        a->SetCenterPointBorderColor(clBlack);
        a->SetCenterPointOuterBorderColor(0x4A4A4A);
        a->SetCenterPointColor(clWhite);
        a->SetCenterPointSize(6);
        a->SetHourColor(0xABB0B1);
        a->HourFont()->SetColor(0x797979);
        SetLookFont(a->HourFont(), "Times New Roman", 9, a->HourFont()->Style());
        a->SetHourPointer(0x4A4A4A);
        a->SetMinutePointer(0x4A4A4A);
        a->SetHourPointerShadow(0xB2B2B2);
        a->SetMinutePointerShadow(0xB2B2B2);
        a->SetHourPointerSize(2);
        a->SetMinutePointerSize(2);
        a->SetMinuteColor(0x808080);
        a->SetMinuteMarkLength(1);
        a->SetSecondPointer(0x4A4A4A);
        a->SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    }
    Invalidate();
}
