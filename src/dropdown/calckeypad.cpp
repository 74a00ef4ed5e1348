#include "dropdown/calckeypad.h"

#include "dropdown/customdropdown.h"
#include "dropdown/dropdowndraw.h"
#include "platform/ui/uxtheme.h"

#include <algorithm>

// ===========================================================================
// TButtonItem

TButtonItem::TButtonItem(TCollection *ACollection)
    : TCollectionItem(ACollection), FImage(std::make_unique<TPicture>())
{
}

TButtonItem::~TButtonItem() = default;

void TButtonItem::SetCaption(const QString &Value)
{
    if (FCaption != Value)
        FCaption = Value;
}

void TButtonItem::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TButtonItem *>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    FCaption = s->FCaption;
    CaptionColor = s->CaptionColor;
    Tag = s->Tag;
    ImageIndex = s->ImageIndex;
    FImage->Assign(s->FImage.get());
    FEnabled = s->FEnabled;
    FName = s->FName;
}

// ===========================================================================
// TButtonAppearance

TButtonAppearance::TButtonAppearance() : FFont(std::make_unique<TFont>())
{
    FFont->SetSize(10);
    FFont->SetStyle(fsBold);
}

TButtonAppearance::~TButtonAppearance() = default;

void TButtonAppearance::SetColorField(TColor &Field, TColor Value, bool Notify)
{
    if (Field == Value)
        return;
    Field = Value;
    if (Notify && OnChange)
        OnChange(this);
}

void TButtonAppearance::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TButtonAppearance *>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    SetBorderColor(s->FBorderColor);
    SetBorderColorHot(s->FBorderColorHot);
    SetBorderColorDown(s->FBorderColorDown);
    SetColor(s->FColor);
    SetColorTo(s->FColorTo);
    SetColorDown(s->FColorDown);
    SetColorDownTo(s->FColorDownTo);
    SetColorHot(s->FColorHot);
    SetColorHotTo(s->FColorHotTo);
    SetGlowColorHot(s->FGlowColorHot);
    SetGlowColorDown(s->FGlowColorDown);
    SetShineColor(s->FShineColor);
    SetTextColor(s->FTextColor);
    SetSpecialTextColor(s->FSpecialTextColor);
    FFont->Assign(s->FFont.get());
}

// ===========================================================================
// TCustomButtonPanel

namespace {

struct CalculatorKey
{
    const char *Caption;
    const char *Name;
    int Tag;
    bool Special;
};

// In collection order; the layout addresses keys by these indices.
const CalculatorKey kCalculatorKeys[] = {
    {"", "BTN_ON", 30, false},       {"Back", "BTN_BACK", 31, true}, {"CE", "BTN_CE", 32, true},
    {"C", "BTN_C", 16, true},        {"MC", "BTN_MC", 33, true},     {"MR", "BTN_MR", 34, true},
    {"MS", "BTN_MS", 35, true},      {"M+", "BTN_M+", 36, true},     {"0", "BTN_0", 0, false},
    {"1", "BTN_1", 1, false},        {"4", "BTN_4", 4, false},       {"7", "BTN_7", 7, false},
    {"8", "BTN_8", 8, false},        {"5", "BTN_5", 5, false},       {"2", "BTN_2", 2, false},
    {"+/-", "BTN_+/-", 14, false},   {".", "BTN_.", 15, false},      {"3", "BTN_3", 3, false},
    {"6", "BTN_6", 6, false},        {"9", "BTN_9", 9, false},       {"/", "BTN_/", 13, true},
    {"*", "BTN_*", 12, true},        {"-", "BTN_-", 11, true},       {"+", "BTN_+", 10, true},
    {"=", "BTN_=", 17, true},        {"1/x", "BTN_1/x", 38, false},  {"%", "BTN_%", 18, false},
    {"sqrt", "BTN_sqrt", 37, true},
};

// The grid of four rows by six columns, by key index.
const int kGrid[4][6] = {
    {4, 11, 12, 19, 20, 27},
    {5, 10, 13, 18, 21, 26},
    {6, 9, 14, 17, 22, 25},
    {7, 8, 15, 16, 23, 24},
};

void Place(TButtonItem *b, int x, int y, int w, int h)
{
    b->FLeft = x;
    b->FTop = y;
    b->FWidth = w;
    b->FHeight = h;
}

} // namespace

TCustomButtonPanel::TCustomButtonPanel(TComponent *AOwner)
    : TCustomControl(AOwner), FButtons(std::make_unique<TButtonItems>(this)),
      FButtonAppearance(std::make_unique<TButtonAppearance>())
{
    FButtonAppearance->OnChange = [this](TObject *) {
        if (!DropDown)
            Invalidate();
    };
    DoubleBuffered = true;
}

TCustomButtonPanel::~TCustomButtonPanel() = default;

void TCustomButtonPanel::SetButtonPanelType(TButtonPanelType Value)
{
    if (FButtonPanelType == Value)
        return;
    FButtonPanelType = Value;
    UpdateButtons();
}

void TCustomButtonPanel::SetImages(TImageList *Value)
{
    if (FImages == Value)
        return;
    FImages = Value;
    if (Value)
        Value->FreeNotification(this);
    UpdateButtons();
}

void TCustomButtonPanel::SetEdit(TWinControl *Value)
{
    FEdit = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TCustomButtonPanel::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove || HasState(csDestroying))
        return;
    if (AComponent == FImages)
        FImages = nullptr;
    if (AComponent == FEdit)
        FEdit = nullptr;
}

void TCustomButtonPanel::Loaded()
{
    TCustomControl::Loaded();
    if (!DropDown)
        InitButtons();
}

void TCustomButtonPanel::ClearButtons()
{
    FButtons->Clear();
}

void TCustomButtonPanel::ResetButtons()
{
    ClearButtons();
    InitButtons();
}

void TCustomButtonPanel::InitButtons()
{
    if (FButtons->Count() == 0 && FButtonPanelType == plCalculator) {
        for (const CalculatorKey &k : kCalculatorKeys) {
            TButtonItem *b = FButtons->Add();
            b->SetCaption(QString::fromLatin1(k.Caption));
            b->FName = QString::fromLatin1(k.Name);
            b->Tag = k.Tag;
            b->FSpecial = k.Special;
            if (k.Special)
                b->CaptionColor = 0x000080;
        }
    }
    UpdateButtons();
}

void TCustomButtonPanel::GetButtonsRect(TRect &R) const
{
    R = ClientRect();
    R.Left += FOffsetX;
    R.Top += FOffsetY;
    R.Right -= FOffsetX;
    R.Bottom -= FOffsetY;
}

void TCustomButtonPanel::UpdateButtons()
{
    if (FButtonPanelType != plCalculator || FButtons->Count() == 0)
        return;
    TRect r;
    GetButtonsRect(r);
    const int w = (r.Width() - 8) / 6;
    const int h = (r.Height() - 4) / 5;
    int x[6];
    x[0] = r.Left;
    x[1] = x[0] + w + 4;
    x[2] = x[1] + w - 1;
    x[3] = x[2] + w - 1;
    x[4] = x[3] + w + 4;
    x[5] = x[4] + w - 1;
    const int yTop = r.Top;
    int y[4];
    y[0] = yTop + h + 4;
    y[1] = y[0] + h - 1;
    y[2] = y[1] + h - 1;
    y[3] = y[2] + h - 1;
    const int count = FButtons->Count();
    auto key = [&](int i) { return i < count ? FButtons->Items(i) : nullptr; };
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col)
            if (TButtonItem *b = key(kGrid[row][col]))
                Place(b, x[col], y[row], w, h);
    if (TButtonItem *b = key(0))
        Place(b, x[0], yTop, w, h);
    const int xb = x[0] + w + 4;
    const int l = (x[5] + w - xb - 8) / 3;
    if (TButtonItem *b = key(1))
        Place(b, xb, yTop, l, h);
    if (TButtonItem *b = key(2))
        Place(b, xb + l + 4, yTop, l, h);
    if (TButtonItem *b = key(3))
        Place(b, xb + 2 * l + 8, yTop, x[5] + w - (xb + 2 * l + 8), h);
    Invalidate();
}

int TCustomButtonPanel::ButtonAt(int X, int Y) const
{
    for (int i = 0; i < FButtons->Count(); ++i) {
        const TRect r = FButtons->Items(i)->Rect();
        if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom)
            return i;
    }
    return -1;
}

void TCustomButtonPanel::InvalidateButton(int Index)
{
    if (Index < 0 || Index >= FButtons->Count())
        return;
    TRect r = FButtons->Items(Index)->Rect();
    r.Left -= 8;
    r.Top -= 8;
    r.Right += 8;
    r.Bottom += 8;
    InvalidateRect(&r);
}

void TCustomButtonPanel::ButtonClick(int Index)
{
    if (OnButtonClick)
        OnButtonClick(this, Index);
}

bool TCustomButtonPanel::TrackButton(int &Field, int Index)
{
    if (Field == Index)
        return false;
    if (Index >= 0 && Index < FButtons->Count() && !FButtons->Items(Index)->FEnabled)
        return false;
    if (Field >= 0) {
        const int old = Field;
        Field = -1;
        InvalidateButton(old);
    }
    Field = Index;
    if (Index >= 0)
        DrawButton(Index, Canvas());
    return true;
}

void TCustomButtonPanel::SetHotButton(int Index)
{
    TrackButton(FHotButton, Index);
}

void TCustomButtonPanel::SetDownButton(int Index)
{
    TrackButton(FDownButton, Index);
}

void TCustomButtonPanel::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    const int i = ButtonAt(X, Y);
    if (i < 0) {
        if (FHotButton >= 0)
            SetHotButton(-1);
        return;
    }
    if (i == FHotButton)
        return;
    if (FButtons->Items(i)->FEnabled)
        SetHotButton(i);
    else
        SetHotButton(-1);
}

void TCustomButtonPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const int i = ButtonAt(X, Y);
    if (i >= 0 && FButtons->Items(i)->FEnabled)
        SetDownButton(i);
}

void TCustomButtonPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (FDownButton < 0)
        return;
    const int under = ButtonAt(X, Y);
    const int clicked = under == FDownButton ? under : -1;
    SetDownButton(-1);
    ButtonClick(clicked);
}

void TCustomButtonPanel::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_MOUSELEAVE:
        if (m.LParam == 0)
            SetHotButton(-1);
        break;
    case WM_SIZE:
        TCustomControl::Dispatch(m);
        UpdateButtons();
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(m);
}

void TCustomButtonPanel::Paint()
{
    TCustomControl::Paint();
    TCanvas *c = Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    if (!DropDown) {
        c->Brush()->SetStyle(bsClear);
        c->Pen()->SetColor(clBlack);
        c->Pen()->SetWidth(1);
        const TRect r = ClientRect();
        c->Rectangle(r);
    }
    for (int i = 0; i < FButtons->Count(); ++i)
        if (i != FHotButton)
            DrawButton(i, c);
    if (FHotButton >= 0)
        DrawButton(FHotButton, c);
}

TGraphic *TCustomButtonPanel::ButtonPicture(TButtonItem *Item) const
{
    TGraphic *g = Item->Image()->Graphic();
    return g && !g->Empty() ? g : nullptr;
}

TSize TCustomButtonPanel::PictureSize(TButtonItem *Item) const
{
    if (TGraphic *g = ButtonPicture(Item))
        return TSize(g->Width(), g->Height());
    if (FImages && Item->ImageIndex >= 0)
        return TSize(FImages->Width(), FImages->Height());
    return TSize(0, 0);
}

void TCustomButtonPanel::DrawPicture(TCanvas *ACanvas, TButtonItem *Item, int X, int Y)
{
    if (TGraphic *g = ButtonPicture(Item))
        ACanvas->Draw(X, Y, g);
    else if (FImages && Item->ImageIndex >= 0)
        FImages->Draw(ACanvas, X, Y, Item->ImageIndex, Item->FEnabled);
}

void TCustomButtonPanel::DrawButton(int Index, TCanvas *ACanvas)
{
    if (Index < 0 || Index >= FButtons->Count() || !ACanvas)
        return;
    TButtonItem *b = FButtons->Items(Index);
    const TRect r = b->Rect();
    if (r.Left < 0 && r.Right < 0)
        return;
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(Color());
    ACanvas->FillRect(r);
    const int state = !Enabled()              ? PBS_DISABLED
                      : Index == FDownButton ? PBS_PRESSED
                      : Index == FHotButton  ? PBS_HOT
                                             : PBS_NORMAL;
    if (HTHEME theme = OpenThemeData(HandleAllocated() ? Handle() : nullptr, QStringLiteral("button"))) {
        DrawThemeBackground(theme, ACanvas->Handle(), BP_PUSHBUTTON, state, &r, nullptr);
        CloseThemeData(theme);
    }
    TRect c(r.Left + FItemOffsetX, r.Top + FItemOffsetY, r.Right - FItemOffsetX, r.Bottom - FItemOffsetY);
    ACanvas->Font()->Assign(FButtonAppearance->Font());
    ACanvas->Font()->SetColor(b->FSpecial ? FButtonAppearance->SpecialTextColor() : FButtonAppearance->TextColor());
    ACanvas->Brush()->SetStyle(bsClear);
    const TSize pic = PictureSize(b);
    const bool hasPic = pic.cx > 0 && pic.cy > 0;
    const QString caption = b->Caption();
    const TSize text = GetTextSize(ACanvas, caption);
    auto drawCaption = [&](TRect cr, bool centred) {
        if (caption.isEmpty())
            return;
        UINT flags = DT_SINGLELINE | DT_VCENTER | (centred ? DT_CENTER : DT_LEFT);
        ACanvas->DrawText(caption, cr, flags);
    };
    const int vCentre = c.Top + (c.Height() - pic.cy) / 2;
    switch (ButtonLayout) {
    case ilCaptionRight: {
        TRect cr = c;
        if (hasPic) {
            DrawPicture(ACanvas, b, c.Left, vCentre);
            cr.Left = c.Left + pic.cx + FCaptionGap;
        }
        drawCaption(cr, !hasPic);
        break;
    }
    case ilCaptionLeft:
        if (!caption.isEmpty()) {
            TRect cr = c;
            cr.Right -= pic.cx;
            drawCaption(cr, !hasPic);
            if (hasPic)
                DrawPicture(ACanvas, b, c.Left + text.cx + FCaptionGap, vCentre);
        } else if (hasPic) {
            DrawPicture(ACanvas, b, c.Left, vCentre);
        }
        break;
    case ilCaptionTop:
        if (!caption.isEmpty()) {
            TRect cr = c;
            cr.Bottom -= pic.cy;
            drawCaption(cr, true);
            if (hasPic)
                DrawPicture(ACanvas, b, c.Left, c.Top + text.cy + FCaptionGap);
        } else if (hasPic) {
            DrawPicture(ACanvas, b, c.Left, vCentre);
        }
        break;
    case ilCaptionBottom: {
        const int top = caption.isEmpty() ? vCentre : c.Top;
        TRect cr = c;
        if (hasPic) {
            DrawPicture(ACanvas, b, c.Left, top);
            cr.Top = top + pic.cy + FCaptionGap;
        }
        drawCaption(cr, true);
        break;
    }
    }
}

void TCustomButtonPanel::GetMaxButtonSize(int &W, int &H)
{
    int picW = 0, picH = 0, capW = 0, capH = 0;
    TCanvas *c = Canvas();
    c->Font()->Assign(Font());
    for (int i = 0; i < FButtons->Count(); ++i) {
        TButtonItem *b = FButtons->Items(i);
        const TSize p = PictureSize(b);
        picW = std::max(picW, p.cx);
        picH = std::max(picH, p.cy);
        const TSize t = GetTextSize(c, b->Caption());
        capW = std::max(capW, t.cx);
        capH = std::max(capH, t.cy);
    }
    const bool both = picW > 0 && capW > 0;
    if (ButtonLayout == ilCaptionLeft || ButtonLayout == ilCaptionRight) {
        W = 2 * FItemOffsetX + (picW > 0 ? picW : 0) + (both ? FCaptionGap : 0) + (capW > 0 ? capW : 0);
        H = std::max(picH, capH) + 2 * FItemOffsetY;
    } else {
        W = std::max(picW, capW) + 2 * FItemOffsetX;
        H = 2 * FItemOffsetY + (picH > 0 ? picH : 0) + (both ? FCaptionGap : 0) + (capH >= 1 ? capH : 0);
    }
}
