#include "controls/editors/loomdatetimepicker.h"

#include "controls/theme.h"
#include "platform/rtl/dateutils.h"

#include <cmath>

UINT DTPShiftFocusMessage()
{
    static const UINT msg = RegisterWindowMessage(QStringLiteral("DTPShiftFocus"));
    return msg;
}

namespace {

// Registered once at start, before any picker exists.
const UINT g_shiftFocusAtStart = DTPShiftFocusMessage();

bool IsDigitKey(TKeyChar Key) { return Key >= u'0' && Key <= u'9'; }

} // namespace

// ---------------------------------------------------------------------------
// TCustomDateTimePicker

TCustomDateTimePicker::TCustomDateTimePicker(TComponent *AOwner) : TFlatDateTimePicker(AOwner)
{
    (void)g_shiftFocusAtStart;
    SetCtl3D(false);
    FBorderStyle = bsNone;
    FBorderColor = 0;
}

bool TCustomDateTimePicker::MetroActive() const
{
    return FMetroStyle && !NoCustomPaint();
}

void TCustomDateTimePicker::KeyPress(TKeyChar &Key)
{
    if (!IsDigitKey(Key) || !FAutoTab) {
        TFlatDateTimePicker::KeyPress(Key);
        return;
    }
    if (Kind() == dtkTime) {
        int h = 0, m = 0, s = 0, ms = 0;
        DecodeTime(TDateTimePicker::DateTime(), h, m, s, ms);
        Fh = uint16_t(h);
        Fm = uint16_t(m);
        Fs = uint16_t(s);
        Fms = uint16_t(ms);
    }
    TFlatDateTimePicker::KeyPress(Key);
    PostMessage(Handle(), DTPShiftFocusMessage(), 0, 0);
}

void TCustomDateTimePicker::CheckAutoTab()
{
    if (Kind() != dtkTime)
        return;
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(TDateTimePicker::DateTime(), h, m, s, ms);
    if (h != Fh || m != Fm || s != Fs)
        PostMessage(Handle(), WM_KEYDOWN, VK_RIGHT, 0);
}

void TCustomDateTimePicker::WndProc(TMessage &Message)
{
    if (Message.Msg == DTPShiftFocusMessage())
        CheckAutoTab();
    TFlatDateTimePicker::WndProc(Message);
}

void TCustomDateTimePicker::PaintOutline(TCanvas *DC)
{
    if (Ctl3D())
        return;
    const int w = Width(), h = Height();
    DC->Pen()->SetStyle(psSolid);
    DC->Pen()->SetWidth(1);
    DC->Pen()->SetColor(FlatPenColor());
    DC->Polyline({TPoint(0, h), TPoint(0, 0), TPoint(w - 1, 0), TPoint(w - 1, h - 1), TPoint(0, h - 1)});
    if (!IsThemeActive())
        DC->Polyline({TPoint(1, h), TPoint(1, 1), TPoint(w - 2, 1), TPoint(w - 2, h - 2), TPoint(0, h - 2)});
}

// ---------------------------------------------------------------------------
// TLoomDateTimePicker

TLoomDateTimePicker::TLoomDateTimePicker(TComponent *AOwner)
    : TCustomDateTimePicker(AOwner), FLabelFont(std::make_unique<TFont>())
{
    SetBorderStyle(bsSingle);
    SetCtl3D(true);
    FLabelFont->OnChange = [this](TObject *) { LabelFontChanged(); };
}

TLoomDateTimePicker::~TLoomDateTimePicker()
{
    FLabelFont->OnChange = nullptr;
    delete FLabel;      // Notification forgets it
    delete FTimePicker; // likewise
}

void TLoomDateTimePicker::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomDateTimePicker::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FLabel)
        FLabel = nullptr;
    if (AComponent == FTimePicker)
        FTimePicker = nullptr;
}

// ---- value

void TLoomDateTimePicker::SetKind(TLoomDateTimeKind Value)
{
    if (Value == FKind)
        return;
    FKind = Value;
    TCustomDateTimePicker::SetKind(Value == dkTime ? dtkTime : dtkDate);
    if (FKind == dkDateTime)
        CreateTimePicker();
    LayoutTimePicker();
}

TDateTime TLoomDateTimePicker::DateTime()
{
    if (FTimePicker) {
        const TDateTime own = TDateTimePicker::DateTime();
        const TDateTime day = std::trunc(own);
        const TDateTime t = FTimePicker->Time();
        TDateTimePicker::SetDateTime(day < 0 ? day - t : day + t);
    }
    return TDateTimePicker::DateTime();
}

void TLoomDateTimePicker::SetDateTime(TDateTime Value)
{
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(Value, h, m, s, ms);
    const TDateTime day = std::trunc(Value);
    const TDateTime t = EncodeTime(h, m, s, 0);
    const TDateTime v = day < 0 ? day - t : day + t;
    TCustomDateTimePicker::SetDateTime(v);
    if (FKind == dkDateTime)
        CreateTimePicker();
    if (FTimePicker) {
        FTimePicker->SetDateTime(v);
        // The value sent to the control decides the time part with the check box.
        if (ShowCheckbox()) {
            SetTimePickerEnabled();
            FIgnoreTimePickerCheck = FTimePicker->Enabled();
        }
    }
}

void TLoomDateTimePicker::SetDate(TDateTime Value)
{
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(DateTime(), h, m, s, ms);
    SetDateTime(std::trunc(Value) + EncodeTime(h, m, s, 0));
}

TDateTime TLoomDateTimePicker::Time() const
{
    if (FKind == dkDateTime && FTimePicker)
        return FTimePicker->Time();
    return TCustomDateTimePicker::Time();
}

void TLoomDateTimePicker::SetTime(TDateTime Value)
{
    TCustomDateTimePicker::SetTime(Value);
    LayoutTimePicker();
}

void TLoomDateTimePicker::SetTimeFormat(const QString &Value)
{
    if (FTimePicker)
        FTimePicker->SetFormat(Value);
    if (FKind == dkTime)
        SetFormat(Value);
    FTimeFormat = Value;
    LayoutTimePicker();
}

void TLoomDateTimePicker::SetBorderStyle(TBorderStyle Value)
{
    TCustomDateTimePicker::SetBorderStyle(Value);
    LayoutTimePicker();
}

void TLoomDateTimePicker::SetAutoTab(bool Value)
{
    TCustomDateTimePicker::SetAutoTab(Value);
    if (FTimePicker)
        FTimePicker->SetAutoTab(Value);
}

void TLoomDateTimePicker::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TLoomDateTimePicker::DoClick()
{
    if (OnClick)
        OnClick(this);
}

void TLoomDateTimePicker::TimePickerKeyPress(TObject *, TKeyChar &) {}

// ---- the time part

void TLoomDateTimePicker::CreateTimePicker()
{
    if (FTimePicker || FKind != dkDateTime)
        return;
    FTimePicker = new TCustomDateTimePicker(this);
    FTimePicker->FreeNotification(this);
    if (!(HasState(csLoading) && HasState(csDesigning)))
        FTimePicker->SetParent(this);
    FTimePicker->SetBounds(0, 0, 90, 17);
    FTimePicker->SetVisible(false);
    FTimePicker->SetEnabled(Enabled());
    FTimePicker->SetKind(dtkTime);
    // A time part made again (after the kind was Date) starts from the value's
    // time, not the clock's: the value is read back through it.
    FTimePicker->SetDateTime(TDateTimePicker::DateTime());
    FTimePicker->SetAutoTab(AutoTab());
    FTimePicker->OnChange = [this](TObject *) {
        DoChange();
        if (OnTimeChange)
            OnTimeChange(this);
    };
    FTimePicker->OnClick = [this](TObject *) { DoClick(); };
    FTimePicker->OnKeyDown = [this](TObject *, WORD &Key, TShiftState Shift) {
        m_timePartKey = true;
        try {
            KeyDown(Key, Shift);
        } catch (...) {
            m_timePartKey = false;
            throw;
        }
        m_timePartKey = false;
    };
    FTimePicker->OnKeyPress = [this](TObject *Sender, TKeyChar &Key) { TimePickerKeyPress(Sender, Key); };
}

void TLoomDateTimePicker::SetTimePickerEnabled()
{
    if (FTimePicker)
        FTimePicker->SetEnabled(Enabled() && Checked());
}

void TLoomDateTimePicker::LayoutTimePicker()
{
    if (!FTimePicker)
        return;
    if (FTimePicker->Parent() != this)
        FTimePicker->SetParent(this);
    FTimePicker->SetColor(Color());
    FTimePicker->SetEnabled(Enabled() && (Checked() || !ShowCheckbox()));
    FTimePicker->SetVisible(FKind == dkDateTime);
    FTimePicker->SetTime(Time());
    FTimePicker->SetDateTime(DateTime());
    FTimePicker->SetFormat(FTimeFormat);
    FTimePicker->Font()->Assign(Font());
    if (!FTimePicker->Visible() && (!HasState(csLoading) || HasState(csDesigning))) {
        delete FTimePicker;
        FTimePicker = nullptr;
        return;
    }
    TCanvas *c = ScreenCanvas();
    c->Font()->Assign(Font());
    TRect r(0, 0, 1000, 200);
    c->DrawText(FTimePicker->DisplayText().left(255), r, DT_CALCRECT | DT_SINGLELINE);
    const int a = r.Width() + 31;
    const int b = (BevelInner != bvNone || BevelOuter != bvNone) && BevelKind != bkNone ? 4 : 0;
    // Flush right inside the date field, left of the drop-down button this
    // platform draws (the metro look draws its own, one pixel wider).
    const int button = MetroActive() ? FButtonWidth - 1 : GetSystemMetrics(SM_CXVSCROLL);
    FTimePicker->SetBounds(ClientWidth() - a - b - button, 0, a, ClientHeight() - b);
}

// ---- keys

void TLoomDateTimePicker::KeyDown(WORD &Key, TShiftState Shift)
{
    // A key typed in the time part reaches descendants and OnKeyDown here;
    // the time part itself edits its fields with it.
    if (m_timePartKey) {
        TWinControl::KeyDown(Key, Shift);
        return;
    }
    TCustomDateTimePicker::KeyDown(Key, Shift);
}

void TLoomDateTimePicker::KeyPress(TKeyChar &Key)
{
    if (IsDigitKey(Key) && AutoTab()) {
        int y = 0, m = 0, d = 0;
        DecodeDate(DateTime(), y, m, d);
        Fy = uint16_t(y);
        Fmon = uint16_t(m);
        Fd = uint16_t(d);
    }
    TCustomDateTimePicker::KeyPress(Key);
}

void TLoomDateTimePicker::CheckAutoTab()
{
    if (FKind == dkTime) {
        TCustomDateTimePicker::CheckAutoTab();
        return;
    }
    int y = 0, m = 0, d = 0;
    DecodeDate(DateTime(), y, m, d);
    const bool dayChanged = d != Fd, monthChanged = m != Fmon, yearChanged = y != Fy;
    auto toTimePart = [this] {
        if (FTimePicker && FTimePicker->CanFocus())
            FTimePicker->SetFocus();
    };
    const QString fmt = Format();
    if (!fmt.isEmpty()) {
        const QChar c = fmt.back().toLower();
        // The field that ends the format is complete: on to the time.
        if ((dayChanged && c == u'd') || (monthChanged && c == u'm') || (yearChanged && c == u'y'))
            toTimePart();
        else if (dayChanged || monthChanged || yearChanged)
            PostMessage(Handle(), WM_KEYDOWN, VK_RIGHT, 0);
        return;
    }
    if (dayChanged || monthChanged)
        PostMessage(Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    else if (yearChanged)
        toTimePart();
}

// ---- the label

QString TLoomDateTimePicker::LabelCaption() const
{
    return FLabel ? FLabel->Caption() : QString();
}

void TLoomDateTimePicker::SetLabelCaption(const QString &Value)
{
    if (!FLabel) {
        FLabel = NewAttachedLabel(this, FLabelFont.get());
        FLabel->OnClick = [this](TObject *) {
            if (OnLabelClick)
                OnLabelClick(this);
        };
        FLabel->OnDblClick = [this](TObject *) {
            if (OnLabelDblClick)
                OnLabelDblClick(this);
        };
    }
    FLabel->SetCaption(Value);
    PlaceLabel();
}

void TLoomDateTimePicker::SetLabelAlwaysEnabled(bool Value)
{
    FLabelAlwaysEnabled = Value;
    if (Value && FLabel)
        FLabel->SetEnabled(true);
    Invalidate();
}

void TLoomDateTimePicker::SetLabelFont(TFont *Value)
{
    if (!ParentFont())
        FLabelFont->Assign(Value);
    PlaceLabel();
}

void TLoomDateTimePicker::SetLabelMargin(int Value)
{
    FLabelMargin = Value;
    PlaceLabel();
}

void TLoomDateTimePicker::SetLabelPosition(TLabelPosition Value)
{
    FLabelPosition = Value;
    PlaceLabel();
}

void TLoomDateTimePicker::SetLabelTransparent(bool Value)
{
    FLabelTransparent = Value;
    PlaceLabel();
}

void TLoomDateTimePicker::LabelFontChanged()
{
    if (!FLabel)
        return;
    PlaceLabel();
    if (HasState(csDesigning))
        SetParentFont(false);
}

void TLoomDateTimePicker::PlaceLabel()
{
    if (!FLabel)
        return;
    FLabel->SetTransparent(FLabelTransparent);
    FLabel->Font()->Assign(FParentFnt ? Font() : FLabelFont.get());
    TCanvas *c = ScreenCanvas();
    c->Font()->Assign(FLabel->Font());
    PlaceAttachedLabel(FLabel, this, FLabelPosition, FLabelMargin, c->TextWidth(FLabel->Caption()));
    FLabel->SetVisible(Visible());
}

void TLoomDateTimePicker::SetFocusLabelBold(bool Bold)
{
    if (FFocusLabel && !HasState(csLoading))
        SetLabelBold(FLabel, Bold);
}

void TLoomDateTimePicker::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomDateTimePicker::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FLabel && FLabel->Parent())
        PlaceLabel();
}

void TLoomDateTimePicker::SetParent(TWinControl *AParent)
{
    TCustomDateTimePicker::SetParent(AParent);
    if (FLabel)
        FLabel->SetParent(AParent);
}

// ---- life cycle and messages

void TLoomDateTimePicker::CreateWnd()
{
    TCustomDateTimePicker::CreateWnd();
    // Writing the kind again sets the base's kind and makes the time part.
    const TLoomDateTimeKind kind = FKind;
    FKind = dkDate;
    SetKind(kind);
}

void TLoomDateTimePicker::Loaded()
{
    TCustomDateTimePicker::Loaded();
    if (!HasState(csDesigning)) {
        CreateTimePicker();
        LayoutTimePicker();
        if (!Checked()) {
            SetChecked(false);
            if (FTimePicker)
                FTimePicker->SetEnabled(false);
        }
    }
    if (FLabel && !FLabelAlwaysEnabled)
        FLabel->SetEnabled(Enabled());
    PlaceLabel();
    if (FLabel && ParentFont())
        FLabel->Font()->Assign(Font());
    FParentFnt = ParentFont();
    PlaceLabel();
}

void TLoomDateTimePicker::Resize()
{
    TCustomDateTimePicker::Resize();
    LayoutTimePicker();
}

void TLoomDateTimePicker::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_PAINT:
        if (FFirstRun && Message.WParam) {
            FFirstRun = false;
            LayoutTimePicker();
        }
        break;
    case WM_KILLFOCUS:
        SetFocusLabelBold(false);
        break;
    case WM_SETFOCUS:
        TCustomDateTimePicker::WndProc(Message);
        SetFocusLabelBold(true);
        return;
    case DTM_SETSYSTEMTIME:
        TCustomDateTimePicker::WndProc(Message);
        if (ShowCheckbox() && !HasState(csDesigning) && LRESULT(Message.WParam) == GDT_NONE)
            SetTimePickerEnabled();
        return;
    case CN_NOTIFY: {
        const auto *h = reinterpret_cast<const NMHDR *>(Message.LParam);
        TCustomDateTimePicker::WndProc(Message);
        if (!ShowCheckbox() || !h)
            return;
        if (h->code == DTN_DATETIMECHANGE && FTimePicker && !FIgnoreTimePickerCheck) {
            SetTimePickerEnabled();
            if (reinterpret_cast<const NMDATETIMECHANGE *>(h)->dwFlags == DWORD(GDT_NONE))
                FTimePicker->SetEnabled(false);
        }
        FIgnoreTimePickerCheck = false;
        return;
    }
    case CM_ENABLEDCHANGED:
        TCustomDateTimePicker::WndProc(Message);
        if (FTimePicker)
            FTimePicker->SetEnabled(Enabled());
        if (FLabel && !FLabelAlwaysEnabled)
            FLabel->SetEnabled(Enabled());
        return;
    case CM_FONTCHANGED:
        if ((HasState(csDesigning) || HasState(csLoading)) && FLabel && ParentFont())
            FLabel->Font()->Assign(Font());
        break;
    case CM_SHOWINGCHANGED:
    case CM_VISIBLECHANGED:
        TCustomDateTimePicker::WndProc(Message);
        if (FLabel)
            FLabel->SetVisible(Visible());
        return;
    case CM_PARENTFONTCHANGED:
        TCustomDateTimePicker::WndProc(Message);
        if (FLabel && ParentFont())
            FLabel->Font()->Assign(Font());
        return;
    case CM_COLORCHANGED:
        TCustomDateTimePicker::WndProc(Message);
        LayoutTimePicker();
        return;
    default:
        break;
    }
    TCustomDateTimePicker::WndProc(Message);
}
