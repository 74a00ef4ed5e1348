#include "controls/lbbutton.h"
#include "controls/pushpress.h"

#include "platform/ui/accel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"

namespace {

const TLbColorPreset Presets[] = {
    // Color      LightColor ShadowColor ColorWhenDown HotTrackColor Flat  Style      font
    {0x00C0C0, 0x00FFFF, 0x008080, clNone, 0x00DFDF, false, bsModern, 0x000000},    // lcsGold
    {0xC0C0C0, 0xFFFFFF, 0x808080, clNone, clNone, false, bsModern, 0x000000},      // lcsChrome
    {0xFF8000, 0xFFFF00, 0xFF0000, clNone, clNone, false, bsModern, 0x000000},      // lcsBlue
    {0x0000FF, 0xC0C0FF, 0x0000C0, clNone, clNone, false, bsModern, 0x000000},      // lcsRed
    {clBtnFace, 0xB59284, 0xB59284, 0xB59284, 0xDED3D6, true, bsNormal, 0x000000}, // lcsUltraFlat1
    {clBtnFace, 0x000000, 0x000000, 0x24DABC, 0x8CF6E4, true, bsNormal, 0x000000}, // lcsUltraFlat2
    {0xD1D8DB, 0xB59284, 0xB59285, 0xB59285, 0xD2BDB6, true, bsNormal, 0x000000},  // lcsUltraFlatXP
    {0xECCE94, 0xFCE6D4, 0x000000, clNone, clNone, false, bsModern, 0x000000},      // lcsAqua
    {clBtnFace, 0xFFFFFF, 0x808080, clNone, clNone, false, bsNormal, 0x000000},     // lcsDefault
    {0x603000, 0xC0C0C0, 0xC0C0C0, 0xAD6529, 0xCEAE9C, false, bsQuicken, 0xFFFFFF}, // lcsQuicken
};

const TLbKindInfo Kinds[] = {
    {mrOk, "LBOK", u"OK"},
    {mrCancel, "LBCANCEL", u"Abbrechen"},
    {mrNone, "LBHELP", u"Hilfe"},
    {mrYes, "LBYES", u"Ja"},
    {mrNo, "LBNO", u"Nein"},
    {mrNone, "LBCLOSE", u"Schließen"},
    {mrAbort, "LBABORT", u"Abbrechen"},
    {mrRetry, "LBRETRY", u"Wiederholen"},
    {mrIgnore, "LBIGNORE", u"Ignorieren"},
    {mrAll, "LBALL", u"Alle"},
};

// The message-loop timer behind the fade.
class TTimerFadeClock : public TLbFadeClock
{
public:
    TTimerFadeClock() { m_timer.SetEnabled(false); }
    void Start(int IntervalMs, std::function<void()> Tick) override
    {
        m_timer.SetInterval(IntervalMs);
        m_timer.SetOnTimer([Tick](TObject *) { Tick(); });
        m_timer.SetEnabled(true);
    }
    void Stop() override { m_timer.SetEnabled(false); }
    bool Running() const override { return m_timer.Enabled(); }

private:
    TTimer m_timer;
};

TLbFadeClockFactory &ClockFactory()
{
    static TLbFadeClockFactory f;
    return f;
}

bool ShowingParent(TControl *c)
{
    return c->Parent() && c->Parent()->Showing();
}

} // namespace

bool GetColorStylePreset(TLbColorStyle Style, TLbColorPreset &Preset)
{
    if (Style == lcsCustom || Style > lcsQuicken)
        return false;
    Preset = Presets[Style - 1];
    return true;
}

const TLbKindInfo *LbButtonKindInfo(TLbButtonKind Kind)
{
    if (Kind == bkCustom || Kind > bkAll)
        return nullptr;
    return &Kinds[Kind - 1];
}

void SetLbFadeClockFactory(TLbFadeClockFactory Factory)
{
    ClockFactory() = std::move(Factory);
}

// ---------------------------------------------------------------------------
// TLbButtonThread

TLbButtonThread::TLbButtonThread()
{
    if (ClockFactory())
        FClock = ClockFactory()();
    if (!FClock)
        FClock = std::make_unique<TTimerFadeClock>();
}

TLbButtonThread::~TLbButtonThread()
{
    FClock->Stop();
}

void TLbButtonThread::Resume()
{
    if (FTerminated || FClock->Running())
        return;
    FClock->Start(LbFadeInterval, [this] { DoEvent(); });
}

void TLbButtonThread::Suspend()
{
    FClock->Stop();
}

bool TLbButtonThread::Suspended() const
{
    return !FClock->Running();
}

void TLbButtonThread::Terminate()
{
    FTerminated = true;
    FClock->Stop();
}

void TLbButtonThread::DoEvent()
{
    if (!FTerminated && FNotify)
        FNotify(this);
}

// ---------------------------------------------------------------------------
// TLbButton

TLbButton::TLbButton(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetBounds(Left(), Top(), 100, 23);
    ControlStyle = csCaptureMouse | csSetCaption;
    FGlyph = std::make_unique<TBitmap>();
    FHTFont = std::make_unique<TFont>();
    SetTabStop(true);
    SetColor(clBtnFace);
    CreateFadeThread();
    if (auto *form = dynamic_cast<TCustomForm *>(AOwner))
        FHTFont->Assign(form->Font());
}

TLbButton::~TLbButton()
{
    *FAlive = false;
    FreeFadeThread();
}

void TLbButton::CreateFadeThread()
{
    FThread = std::make_unique<TLbButtonThread>();
    FThread->FNotify = [this](TObject *) { FadeStep(); };
}

void TLbButton::FreeFadeThread()
{
    if (!FThread)
        return;
    FThread->Terminate();
    FThread.reset();
}

DWORD TLbButton::StyleExFlags() const
{
    return FStyle == bsModern || FStyle == bsShape || FStyle == bsQuicken ? DWORD(WS_EX_TRANSPARENT) : 0u;
}

void TLbButton::CreateParams(TCreateParams &Params)
{
    TCustomControl::CreateParams(Params);
    Params.ExStyle = (Params.ExStyle & ~DWORD(WS_EX_TRANSPARENT)) | StyleExFlags();
}

void TLbButton::PaintNow()
{
    if (HandleAllocated())
        Repaint();
}

void TLbButton::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    PaintNow();
}

void TLbButton::SetFlat(bool Value)
{
    FFlat = Value;
    PaintNow();
}

void TLbButton::SetLayout(TLbButtonLayout Value)
{
    FLayout = Value;
    PaintNow();
}

void TLbButton::SetLightColor(TColor Value)
{
    FLightColor = Value;
    PaintNow();
}

void TLbButton::SetShadowColor(TColor Value)
{
    FShadowColor = Value;
    PaintNow();
}

void TLbButton::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    PaintNow();
}

void TLbButton::SetNumGlyphs(int Value)
{
    FNumGlyphs = Value;
    Invalidate();
}

void TLbButton::SetModalResult(TModalResult Value)
{
    FModalResult = Value;
    FKind = bkCustom;
}

void TLbButton::SetGlyph(TBitmap *Value)
{
    if (Value) {
        FGlyph->Assign(Value);
        FNumGlyphs = FGlyph->Height() != 0 ? FGlyph->Width() / FGlyph->Height() : 0;
    } else {
        FGlyph->SetSize(FGlyph->Width(), 0);
        FNumGlyphs = 0;
    }
    FKind = bkCustom;
    Invalidate();
}

void TLbButton::SetKind(TLbButtonKind Value)
{
    if (const TLbKindInfo *k = LbButtonKindInfo(Value)) {
        FNumGlyphs = 2;
        FModalResult = k->ModalResult;
        RegisterLbButtonBitmaps();
        try {
            FGlyph->LoadFromResourceName(QString::fromLatin1(k->Resource));
        } catch (const Exception &) {
            FGlyph->SetSize(FGlyph->Width(), 0);
        }
        SetCaption(QString::fromUtf16(k->Caption));
    }
    FKind = Value;
    Invalidate();
}

void TLbButton::SetColorStyle(TLbColorStyle Value)
{
    TLbColorPreset p;
    if (!GetColorStylePreset(Value, p))
        return;
    FFlat = false;
    Font()->SetColor(0);
    SetColor(p.Color);
    FLightColor = p.LightColor;
    FShadowColor = p.ShadowColor;
    FColorWhenDown = p.ColorWhenDown;
    FHotTrackColor = p.HotTrackColor;
    FFlat = p.Flat;
    FStyle = p.Style;
    Font()->SetColor(p.FontColor);
    PaintNow();
}

void TLbButton::SetStyle(TLbButtonStyle Value)
{
    FStyle = Value;
    if (HandleAllocated())
        SetWindowLong(GWL_EXSTYLE, StyleExFlags());
    Invalidate();
}

void TLbButton::SetSlowDecease(bool Value)
{
    FSlowDecease = Value;
    if (Value) {
        if (!FThread)
            CreateFadeThread();
    } else if (FThread) {
        FHotTrackStep = 0;
        FreeFadeThread();
    }
    Invalidate();
}

void TLbButton::SetEnabled(bool Value)
{
    TCustomControl::SetEnabled(Value);
    bDown = false;
    FMousePressed = false;
    PaintNow();
}

bool TLbButton::HotLook()
{
    return bCursorOnButton || Focused();
}

void TLbButton::Paint()
{
    if ((!Visible() && !HasState(csDesigning)) || HasState(csLoading) || HasState(csDestroying))
        return;
    const int W = Width(), H = Height();
    if (W <= 0 || H <= 0)
        return;
    const bool hot = HotLook();
    const bool focused = Focused();
    TBitmap bmp(W, H);
    TFont font;
    font.Assign(hot && FUseHTFont ? FHTFont.get() : Font());
    const bool transparent = StyleExFlags() != 0;
    if (transparent) {
        bmp.Canvas()->Brush()->SetColor(LbTransparentKey);
        bmp.Canvas()->FillRect(Rect(0, 0, W, H));
        bmp.SetTransparentColor(LbTransparentKey);
        bmp.SetTransparent(true);
    }
    const bool popup = PopupMenu() != nullptr;
    if (FStyle == bsOld && focused) {
        DrawButtonFace(bmp.Canvas(), W - 2, H - 2, FAlignment, Caption(), FLayout, &font, FShadowColor,
                       bDown ? FShadowColor : FLightColor, FHotTrackColor, FColorWhenDown, Color(), FStyle, popup,
                       FWordWrap, FFlat, Enabled(), hot, bDown, FGlyph.get(), FNumGlyphs, FHotTrackStep);
        TBitmap copy;
        copy.Assign(&bmp);
        copy.SetTransparent(false);
        bmp.Canvas()->Draw(1, 1, &copy);
        bmp.Canvas()->Brush()->SetStyle(bsClear);
        bmp.Canvas()->Pen()->SetStyle(psSolid);
        bmp.Canvas()->Pen()->SetColor(clBlack);
        bmp.Canvas()->Rectangle(0, 0, W, H);
    } else {
        DrawButtonFace(bmp.Canvas(), W, H, FAlignment, Caption(), FLayout, &font, FShadowColor, FLightColor,
                       FHotTrackColor, FColorWhenDown, Color(), FStyle, popup, FWordWrap, FFlat, Enabled(), hot,
                       bDown, FGlyph.get(), FNumGlyphs, FHotTrackStep);
    }
    TCanvas *c = Canvas();
    if (transparent) {
        // What shows through the see-through key is the parent's colour.
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Parent() ? Parent()->Color() : Color());
        c->FillRect(Rect(0, 0, W, H));
    }
    c->Draw(0, 0, &bmp);
    if (focused && Enabled() && FStyle != bsShape)
        c->DrawFocusRect(Rect(4, 4, W - 4, H - 4));
}

TCustomForm *TLbButton::FindOwnerForm()
{
    for (TComponent *c = this; c; c = c->Owner())
        if (auto *f = dynamic_cast<TCustomForm *>(c))
            return f;
    return GetParentForm(this);
}

void TLbButton::Click()
{
    bDown = true;
    DoClick();
}

void TLbButton::DoClick()
{
    if (!Visible() || !Enabled() || !bDown)
        return;
    bDown = false;
    const std::shared_ptr<bool> alive = FAlive;
    if (OnClick)
        OnClick(this);
    if (!*alive)
        return;
    if (FModalResult != mrNone)
        if (TCustomForm *f = GetParentForm(this))
            f->SetModalResult(FModalResult);
    if (!*alive)
        return;
    if (auto *menu = dynamic_cast<TPopupMenu *>(PopupMenu())) {
        const TPoint p = ClientToScreen(TPoint(0, Height()));
        menu->PopupComponent = this;
        menu->Popup(p.X, p.Y);
    }
}

void TLbButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::shared_ptr<bool> alive = FAlive;
    if (!LeftButtonOutlives(alive, Button, [&] { TCustomControl::MouseDown(Button, Shift, X, Y); }) || !Enabled())
        return;
    bDown = true;
    FMousePressed = true;
    // Taking the focus first lets an edit commit its text before the click.
    if (CanFocus())
        SetFocus();
    if (*alive)
        PaintNow();
}

void TLbButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (!FMousePressed)
        return;
    // A press dragged off the button lets it spring up; coming back presses it again.
    if (FollowPress(bDown, ClientRect().Contains(TPoint(X, Y))))
        PaintNow();
}

void TLbButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::shared_ptr<bool> alive = FAlive;
    if (!LeftButtonOutlives(alive, Button, [&] { TCustomControl::MouseUp(Button, Shift, X, Y); }))
        return;
    const bool pressed = FMousePressed;
    FMousePressed = false;
    // A release off the button is no click, wherever the press began.
    if (pressed && bDown && ClientRect().Contains(TPoint(X, Y)))
        Click();
    if (!*alive)
        return;
    bDown = false;
    PaintNow();
}

void TLbButton::FadeStep()
{
    if (HasState(csDestroying))
        return;
    --FHotTrackStep;
    if (FHotTrackStep <= 0) {
        if (FThread && !FThread->Suspended())
            FThread->Suspend();
        FHotTrackStep = 0;
    }
    PaintNow();
}

void TLbButton::Dispatch(TMessage &m)
{
    const std::shared_ptr<bool> alive = FAlive;
    switch (m.Msg) {
    case CM_MOUSEENTER:
        if (m.LParam != 0)
            break;
        if (Enabled() && Visible() && ShowingParent(this)) {
            bCursorOnButton = true;
            FHotTrackStep = LbHotTrackSteps;
            // A fade still running would drain the hot look under the pointer.
            if (FThread && !FThread->Suspended())
                FThread->Suspend();
            PaintNow();
            if (OnMouseEnter)
                OnMouseEnter(this);
        }
        return;
    case CM_MOUSELEAVE:
        if (m.LParam != 0)
            break;
        bCursorOnButton = false;
        if (FSlowDecease) {
            if (FThread && FThread->Suspended())
                FThread->Resume();
        } else {
            FHotTrackStep = 0;
            PaintNow();
        }
        if (*alive && Enabled() && Visible() && ShowingParent(this) && OnMouseExit)
            OnMouseExit(this);
        return;
    case CM_FOCUSCHANGED:
        TCustomControl::Dispatch(m);
        PaintNow();
        return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(m);
        if (*alive)
            Invalidate();
        return;
    case CN_KEYDOWN:
        TCustomControl::Dispatch(m);
        if (*alive && Enabled() && (WORD(m.WParam) == VK_RETURN || WORD(m.WParam) == VK_SPACE)) {
            bDown = true;
            FKeyPressed = WORD(m.WParam);
            PaintNow();
        }
        return;
    case CN_KEYUP: {
        TCustomControl::Dispatch(m);
        if (!*alive)
            return;
        // Only the release of a key this button saw go down clicks it: the
        // release of an Enter that closed a dialog above it is not a press.
        const WORD key = WORD(m.WParam);
        if ((key == VK_RETURN || key == VK_SPACE) && key == FKeyPressed) {
            FKeyPressed = 0;
            Click();
        }
        if (*alive)
            PaintNow();
        return;
    }
    case WM_KILLFOCUS:
        // A key held while the focus leaves is no press of this button any more.
        if (FKeyPressed) {
            FKeyPressed = 0;
            bDown = false;
        }
        break;
    case CM_DIALOGCHAR:
        if (IsAccel(unsigned(m.WParam), Caption()) && Visible() && Enabled() && ShowingParent(this)) {
            bDown = true;
            Click();
            m.Result = 1;
            return;
        }
        break;
    case CM_DIALOGKEY: {
        const WORD key = WORD(m.WParam);
        const TShiftState shift = KeyboardStateToShiftState() & (ssShift | ssAlt | ssCtrl);
        // A Default button takes Enter even while disabled or hidden (the key
        // is then used up without a click); Cancel takes a plain Escape only
        // while it can act on it.
        const bool take = (key == VK_RETURN && FDefault) ||
                          (key == VK_ESCAPE && FCancel && shift == 0 && Visible() && Enabled());
        if (!take)
            break;
        // A focused button handles Enter itself: it goes the inherited way.
        // Escape no button handles itself, so it is always the Cancel
        // button's, also after a click left the focus on a button.
        if (TCustomForm *f = key == VK_RETURN ? FindOwnerForm() : nullptr) {
            const TWinControl *active = f->ActiveControl();
            const QString cls = active ? active->ClassName().toUpper() : QString();
            if (cls.contains(QLatin1String("BUTTON")) && !cls.contains(QLatin1String("RADIOBUTTON")))
                break;
        }
        bDown = true;
        Click();
        if (!*alive)
            return;
        // A key that clicked nothing leaves no press behind: only a key-down
        // the button saw itself may lead to a click on its key-up.
        bDown = false;
        m.Result = 1;
        return;
    }
    default:
        break;
    }
    TCustomControl::Dispatch(m);
}
