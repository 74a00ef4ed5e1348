#include "dropdown/timepicker.h"

#include "dropdown/dropdownform.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/datetimepicker.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"

#include <QScopedValueRollback>

namespace {

// The keys that step the clock stay in the pop-up unless Alt is held.
bool ClockKey(WORD Key)
{
    return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
}

QString TwoDigits(int V)
{
    QString s = QString::number(V);
    if (s.isEmpty())
        s = QStringLiteral("00");
    return V < 10 ? QStringLiteral("0") + s : s;
}

// A part of a typed time: empty counts 0; its first and (if any) second
// character must be digits.
bool ReadPart(const QString &Part, int &Value)
{
    const QString p = Trim(Part);
    if (p.isEmpty()) {
        Value = 0;
        return true;
    }
    if (!p[0].isDigit() || (p.size() > 1 && !p[1].isDigit()))
        return false;
    bool ok = false;
    Value = p.toInt(&ok);
    return ok;
}

} // namespace

TLoomTimePickerDropDown::TLoomTimePickerDropDown(TComponent *AOwner)
    : TLoomCustomDropDown(AOwner), FWatchAppearance(std::make_unique<TWatchAppearance>()),
      FWatchSettings(std::make_unique<TWatchSettings>())
{
    // The base applied its style with its own operation: the clock's colour
    // set follows it now.
    TLoomTimePickerDropDown::SetComponentStyle(GetComponentStyle());
    ShowTimePicker = false;
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    FShowSeconds = true;
    FInternalCall = true;
    SetEditMask(EditMaskFor(true));
    const QString s = FormatSettings.TimeSeparator;
    AssignEditText(QStringLiteral("00") + s + QStringLiteral("00") + s + QStringLiteral("00"));
    FInternalCall = false;
    FDropDownHeader->SetVisible(false);
    FDropDownFooter->SetVisible(false);
    if (!HasState(csDesigning))
        BuildPopup();
}

TLoomTimePickerDropDown::~TLoomTimePickerDropDown() = default;

void TLoomTimePickerDropDown::Notification(TComponent *AComponent, TOperation Operation)
{
    TLoomCustomDropDown::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FLoomWatch)
        FLoomWatch = nullptr;
    if (AComponent == FPanelCtrl)
        FPanelCtrl = nullptr;
    if (AComponent == FDateTimePicker)
        FDateTimePicker = nullptr;
}

void TLoomTimePickerDropDown::SetComponentStyle(TRAZStyle AStyle)
{
    TLoomCustomDropDown::SetComponentStyle(AStyle);
    if (FWatchAppearance)
        FWatchAppearance->ApplyComponentStyle(AStyle);
}

// ===========================================================================
// The value and its text

QString TLoomTimePickerDropDown::EditMaskFor(bool Seconds) const
{
    const QString s = FormatSettings.TimeSeparator;
    return Seconds ? QStringLiteral("!90") + s + QStringLiteral("00") + s + QStringLiteral("00;1; ")
                   : QStringLiteral("!90") + s + QStringLiteral("00;1; ");
}

QString TLoomTimePickerDropDown::FormatTime(TDateTime Value) const
{
    int h, m, s, ms;
    DecodeTime(Value, h, m, s, ms);
    const QString sep = FormatSettings.TimeSeparator;
    QString t = TwoDigits(h) + sep + TwoDigits(m);
    if (FShowSeconds)
        t += sep + TwoDigits(s);
    return t;
}

void TLoomTimePickerDropDown::WriteText(const QString &S)
{
    QScopedValueRollback<bool> internal(FInternalCall, true);
    AssignEditText(S);
}

void TLoomTimePickerDropDown::SetTime(TDateTime Value)
{
    if (FTime == Value)
        return;
    FTime = Value;
    WriteText(FormatTime(Value));
    if (DroppedDown() && FLoomWatch) {
        FLoomWatch->SetTime(Value);
        if (ShowTimePicker && FDateTimePicker)
            FDateTimePicker->SetTime(Value);
    }
}

void TLoomTimePickerDropDown::SetShowSeconds(bool Value)
{
    if (FShowSeconds == Value)
        return;
    FShowSeconds = Value;
    const TDateTime kept = FTime;
    FInternalCall = true;
    SetEditMask(QString());
    AssignEditText(QString());
    SetEditMask(EditMaskFor(Value));
    FInternalCall = false;
    // Moved by a day, so the write below is not skipped as unchanged.
    FTime = kept + 1;
    SetTime(kept);
}

void TLoomTimePickerDropDown::SetField(int Hour, int Minute, int Second)
{
    int h, m, s, ms;
    DecodeTime(FTime, h, m, s, ms);
    SetTime(EncodeTime(Hour, Minute, Second, ms));
    if (OnTimeChange)
        OnTimeChange(this);
}

void TLoomTimePickerDropDown::SetHourField(int Value)
{
    int h, m, s, ms;
    DecodeTime(FTime, h, m, s, ms);
    if (Value != h && Value >= 0 && Value <= 23)
        SetField(Value, m, s);
}

void TLoomTimePickerDropDown::SetMinuteField(int Value)
{
    int h, m, s, ms;
    DecodeTime(FTime, h, m, s, ms);
    if (Value != m && Value >= 0 && Value <= 59)
        SetField(h, Value, s);
}

void TLoomTimePickerDropDown::SetSecondField(int Value)
{
    int h, m, s, ms;
    DecodeTime(FTime, h, m, s, ms);
    if (Value != s && Value >= 0 && Value <= 59)
        SetField(h, m, Value);
}

void TLoomTimePickerDropDown::KeyDown(WORD &Key, TShiftState Shift)
{
    TLoomCustomDropDown::KeyDown(Key, Shift);
    if (KeyIsDown(VK_MENU) || (Shift & ssCtrl) || (Key != VK_UP && Key != VK_DOWN))
        return;
    const int delta = Key == VK_UP ? -1 : 1;
    const int p = SelStart();
    const QString s = Text();
    const QString sep = FormatSettings.TimeSeparator;
    const int a = Pos(sep, s);
    int h, m, sec, ms;
    DecodeTime(FTime, h, m, sec, ms);
    auto wrap = [](int v, int n) { return (v + n) % n; };
    if (p < a) {
        SetHourField(wrap(h + delta, 24));
    } else {
        const QString rest = Copy(s, a + 1);
        const int b = Pos(sep, rest);
        if (FShowSeconds && b > 0 && p - a >= b)
            SetSecondField(wrap(sec + delta, 60));
        else
            SetMinuteField(wrap(m + delta, 60));
    }
    SetSelStart(p);
    SetSelLength(0);
    // The caret stays in its field.
    Key = 0;
}

bool TLoomTimePickerDropDown::ReadTypedTime(const QString &S, TDateTime &Value) const
{
    const QString trimmed = Trim(S);
    if (trimmed.size() != (FShowSeconds ? 8 : 5))
        return false;
    const QChar sep = FormatSettings.TimeSeparator;
    if (trimmed.count(sep) != (FShowSeconds ? 2 : 1))
        return false;
    const QString t = QString(S).replace(u' ', u'0');
    const int first = int(t.indexOf(sep));
    const int second = FShowSeconds ? int(t.indexOf(sep, first + 1)) : -1;
    int h = 0, m = 0, s = 0;
    if (!ReadPart(t.left(first), h))
        return false;
    if (!ReadPart(second < 0 ? t.mid(first + 1) : t.mid(first + 1, second - first - 1), m))
        return false;
    if (second >= 0 && !ReadPart(t.mid(second + 1), s))
        return false;
    return TryEncodeTime(h, m, s, 0, Value);
}

bool TLoomTimePickerDropDown::ReadTimeText(const QString &S, TDateTime &Value)
{
    const QStringList parts = Trim(S).split(FormatSettings.TimeSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < int(parts.size()); ++i) {
        const QString &p = parts[i];
        if (p.isEmpty() || p.size() > 2 || (i > 0 && p.size() != 2))
            return false;
        for (QChar c : p)
            if (c < u'0' || c > u'9')
                return false;
        v[i] = p.toInt();
    }
    return TryEncodeTime(v[0], v[1], v[2], 0, Value);
}

void TLoomTimePickerDropDown::FixTypedTime()
{
    TDateTime v = 0;
    if (!ReadTypedTime(Text(), v))
        WriteText(FormatTime(FTime));
}

void TLoomTimePickerDropDown::DoExit()
{
    FixTypedTime();
    TLoomCustomDropDown::DoExit();
}

void TLoomTimePickerDropDown::Change()
{
    TLoomCustomDropDown::Change();
    if (FInternalCall)
        return;
    // An incomplete or impossible time (25:00) leaves the value as it was;
    // leaving the edit shows that value again (FixTypedTime).
    TDateTime v = 0;
    if (!ReadTypedTime(Text(), v))
        return;
    int h, m, s, ms;
    DecodeTime(v, h, m, s, ms);
    FTime = v;
    const QString formatted = FormatTime(v);
    if (formatted != Text() && m == 0 && s == 0)
        WriteText(formatted);
}

// ===========================================================================
// The pop-up

void TLoomTimePickerDropDown::BuildPopup()
{
    TLoomCustomDropDown::BuildPopup();
    TDropDownForm *form = DropDownForm();
    if (!form)
        return;
    if (!FPanelCtrl) {
        FPanelCtrl = new TPanel(this);
        FPanelCtrl->SetParent(form);
        FPanelCtrl->SetCtl3D(false);
        FPanelCtrl->SetBorderWidth(0);
        FPanelCtrl->SetBevelInner(bvNone);
    }
    FPanelCtrl->SetBounds(0, 0, FPanelCtrl->Width(), 180);
    if (!FLoomWatch) {
        FLoomWatch = new TLoomWatch(this);
        FLoomWatch->SetParent(FPanelCtrl);
        FLoomWatch->SetAlign(alClient);
    }
    SetDropDownControl(FPanelCtrl);
}

void TLoomTimePickerDropDown::PrepareDropDown()
{
    TLoomCustomDropDown::PrepareDropDown();
    TDropDownForm *form = DropDownForm();
    if (!form || !FPanelCtrl || !FLoomWatch)
        return;
    FPanelCtrl->SetAlign(alNone);
    FPanelCtrl->SetBounds(FPanelCtrl->Left(), FPanelCtrl->Top(), 170, 170);
    // Lays the content out anew.
    form->SetWidth(form->Width() + 1);
    form->SetWidth(form->Width() - 1);
    form->CancelOnDeActivate = false;
    FPanelCtrl->SetColor(DropDownColor());
    FLoomWatch->SetAppearance(FWatchAppearance.get());
    FLoomWatch->SetSettings(FWatchSettings.get());
    FLoomWatch->SetShowAMPM(ShowWatchAMPM);
    FLoomWatch->SetShowNumbers(ShowWatchNumbers);
    FLoomWatch->Animation = Animation;
    FLoomWatch->AnimationFactor = AnimationFactor;
    FLoomWatch->OnChange = nullptr;
    if (!FWatchSettings->Auto())
        FLoomWatch->SetTime(FTime);
    FLoomWatch->OnChange = [this](TObject *) { WatchChanged(); };
    FTimeAtDropDown = FTime;
    if (ShowTimePicker) {
        if (!FDateTimePicker) {
            FDateTimePicker = new TDateTimePicker(this);
            FDateTimePicker->SetParent(FPanelCtrl);
            FDateTimePicker->SetKind(dtkTime);
        }
        FDateTimePicker->OnChange = nullptr;
        FDateTimePicker->SetAlign(alBottom);
        FDateTimePicker->SetVisible(true);
        FDateTimePicker->SetTime(FTime);
        FDateTimePicker->BringToFront();
        FDateTimePicker->OnChange = [this](TObject *) { PickerChanged(); };
        FDateTimePicker->OnKeyDown = [this](TObject *s, WORD &k, TShiftState sh) { ControlKeyDown(s, k, sh); };
        FDateTimePicker->OnKeyUp = [this](TObject *s, WORD &k, TShiftState sh) { ControlKeyUp(s, k, sh); };
        FDateTimePicker->OnKeyPress = [this](TObject *s, TKeyChar &k) { ControlKeyPress(s, k); };
        FDateTimePicker->SetFormat(FShowSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
        FPanelCtrl->SetHeight(170 + FDateTimePicker->Height());
    } else if (FDateTimePicker) {
        FDateTimePicker->SetVisible(false);
    }
}

void TLoomTimePickerDropDown::ClosePopup(bool Cancel)
{
    TDropDownForm *form = DropDownForm();
    const bool open = form && form->Visible();
    if (FLoomWatch)
        FLoomWatch->AnimationTimer()->SetEnabled(false);
    // A cancelled close puts the clock back first: hiding the pop-up takes
    // the clock's time.
    if (open && Cancel && FLoomWatch) {
        FLoomWatch->OnChange = nullptr;
        SetTime(FTimeAtDropDown);
        FLoomWatch->SetTime(FTimeAtDropDown);
    }
    // The text is this control's to write: the base's restore of the last
    // Text write does not reach the value.
    {
        QScopedValueRollback<bool> internal(FInternalCall, true);
        TLoomCustomDropDown::ClosePopup(Cancel);
    }
    if (!open || !FLoomWatch)
        return;
    if (Cancel)
        FLoomWatch->SetTime(FTime);
    else
        SetTime(FLoomWatch->Time());
    WriteText(FormatTime(FTime));
}

void TLoomTimePickerDropDown::PopupHidden(TObject *Sender)
{
    TLoomCustomDropDown::PopupHidden(Sender);
    if (FLoomWatch)
        SetTime(FLoomWatch->Time());
}

void TLoomTimePickerDropDown::WatchChanged()
{
    if (!FLoomWatch)
        return;
    if (FDateTimePicker && ShowTimePicker && FDateTimePicker->Time() != FLoomWatch->Time()) {
        FDateTimePicker->SetTime(FLoomWatch->Time());
        if (OnTimeChange)
            OnTimeChange(this);
    }
    SetTime(FLoomWatch->Time());
}

void TLoomTimePickerDropDown::PickerChanged()
{
    if (FDateTimePicker && FLoomWatch && !FWatchSettings->Auto())
        FLoomWatch->SetTime(FDateTimePicker->Time());
}

// ===========================================================================
// Keys in the pop-up

void TLoomTimePickerDropDown::PopupKeyDown(TObject *Sender, WORD &Key, TShiftState Shift)
{
    if (!ClockKey(Key) || (Shift & ssAlt))
        TLoomCustomDropDown::PopupKeyDown(Sender, Key, Shift);
    if (FLoomWatch && DropDownForm() && DropDownForm()->Visible())
        FLoomWatch->HandleKeyDown(Key);
}

void TLoomTimePickerDropDown::PopupKeyUp(TObject *Sender, WORD &Key, TShiftState Shift)
{
    if (!ClockKey(Key) || (Shift & ssAlt))
        TLoomCustomDropDown::PopupKeyUp(Sender, Key, Shift);
}

void TLoomTimePickerDropDown::ControlKeyDown(TObject *Sender, WORD &Key, TShiftState Shift)
{
    if (!ClockKey(Key) || (Shift & ssAlt))
        TLoomCustomDropDown::ControlKeyDown(Sender, Key, Shift);
}

void TLoomTimePickerDropDown::ControlKeyUp(TObject *Sender, WORD &Key, TShiftState Shift)
{
    if (!ClockKey(Key) || (Shift & ssAlt))
        TLoomCustomDropDown::ControlKeyUp(Sender, Key, Shift);
}

void TLoomTimePickerDropDown::ControlKeyPress(TObject *Sender, TKeyChar &Key)
{
    if (!ClockKey(WORD(Key)) || KeyIsDown(VK_MENU))
        TLoomCustomDropDown::ControlKeyPress(Sender, Key);
}
