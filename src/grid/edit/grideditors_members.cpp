// The grid's special editor controls other than the combo: spin, edit with
// a button, value with a unit, date or time picker, date and time picker,
// check box and push button.

#include "grid/grideditors.h"

#include "grid/grideditors_p.h"
#include "grid/gridunit.h"
#include "grid/stringgrid_p.h"
#include "platform/rtl/dateutils.h"
#include "platform/ui/clipboard.h"
#include "grid/edit/editsession_p.h"

using namespace lwgrid;

namespace {

// The typed character by the numeric and float kinds of the button editors;
// 0 drops it.
void FilterNumberChar(TKeyChar &Key, bool Float, const QString &Text, int SelStart, const QString &SelText)
{
    const char16_t k = Key;
    if (IsEditKey(k) || IsDigit(k))
        return;
    if (!Float) {
        if (k == u'-' && !Text.contains(u'-') && SelStart == 0)
            return;
        Key = 0;
        MessageBeep(0);
        return;
    }
    const QChar c(k);
    if (c == FormatSettings.DecimalSeparator) {
        // One separator, unless the selection holds the one there is.
        if (Text.contains(c) && !SelText.contains(c))
            Key = 0;
        return;
    }
    if (c == FormatSettings.ThousandSeparator) {
        Key = 0;
        return;
    }
    if (c == u'-') {
        if (!((SelStart == 0 && !Text.contains(u'-')) || SelText.contains(u'-'))) {
            Key = 0;
            MessageBeep(0);
        }
        return;
    }
    if (c == u',' || c == u'.')
        return;
    if (!CtrlHeld())
        Key = 0;
}

} // namespace

// ===========================================================================
// TGridSpin

TGridSpin::TGridSpin(TComponent *AOwner) : TLsgSpinEdit(AOwner), FGrid(GridOfEditorOwner(AOwner)) {}

void TGridSpin::ReCreate()
{
    if (HandleAllocated())
        RecreateWnd();
}

void TGridSpin::FireSpinClick(bool Up)
{
    const int c = FGrid->Col(), r = FGrid->Row();
    switch (SpinType()) {
    case sptNormal: Fire(FGrid->OnSpinClick, FGrid, c, r, Value(), Up); break;
    case sptFloat: Fire(FGrid->OnFloatSpinClick, FGrid, c, r, FloatValue(), Up); break;
    case sptDate: Fire(FGrid->OnDateSpinClick, FGrid, c, r, double(DateValue()), Up); break;
    case sptTime: Fire(FGrid->OnTimeSpinClick, FGrid, c, r, double(TimeValue()), Up); break;
    }
}

void TGridSpin::IncrementValue(bool Page)
{
    FGrid->EditSession()->NoteUserAction();
    TLsgSpinEdit::IncrementValue(Page);
}

void TGridSpin::DecrementValue(bool Page)
{
    FGrid->EditSession()->NoteUserAction();
    TLsgSpinEdit::DecrementValue(Page);
}

void TGridSpin::UpClick(TObject *Sender)
{
    TLsgSpinEdit::UpClick(Sender);
    FireSpinClick(true);
}

void TGridSpin::DownClick(TObject *Sender)
{
    TLsgSpinEdit::DownClick(Sender);
    FireSpinClick(false);
}

TGridEditorKeys TGridSpin::EditorKeys() const
{
    TGridEditorKeys k;
    k.Ends = k.Validates = gk::Enter | gk::Tab;
    k.Ends |= gk::Escape;
    k.Claims = gk::Enter | gk::Escape;
    k.Tab = k.ClaimTab = TGridTabRule::WithTabs;
    k.OnEnter = k.OnEscape = k.OnOther = TGridEditEnd::DoneReopen;
    return k;
}

QString TGridSpin::EditValue() { return Text(); }

void TGridSpin::Settled(bool Accepted, uint16_t)
{
    if (Accepted)
        return;
    SetText(FGrid->CurrentCell());
    SetSelStart(GetTextLen());
    SetSelLength(0);
    Invalidate();
}

// Back to the value the editor opened with: a cell text the spin editor
// cannot read stays in the cell.
void TGridSpin::Revert() { SetText(FGrid->EditSession()->RevertSpecial()); }

void TGridSpin::KeyDown(WORD &Key, TShiftState Shift)
{
    if (Key == VK_DELETE)
        FGrid->EditSession()->NoteUserAction();
    if (Key == VK_END || Key == VK_HOME) {
        FGrid->EditSession()->NoteUserAction();
        // End gives the minimum, Home the maximum.
        const bool end = Key == VK_END;
        if (SpinType() == sptNormal)
            SetValue(end ? MinValue() : MaxValue());
        else if (SpinType() == sptFloat)
            SetFloatValue(end ? MinFloatValue() : MaxFloatValue());
        if (FGrid->OnSpinClick)
            FGrid->OnSpinClick(FGrid, FGrid->Col(), FGrid->Row(), Value(), false);
        TLsgSpinEdit::KeyDown(Key, Shift);
        return;
    }
    if (!FGrid->EditSession()->EditorKeyDown(*this, Key, Shift))
        TLsgSpinEdit::KeyDown(Key, Shift);
}

void TGridSpin::KeyPress(TKeyChar &Key)
{
    if (Key == 9 || Key == 13 || Key == 27) {
        Key = 0;
        return;
    }
    // A key the spin refuses changes nothing: it is no value of the user's.
    TLsgSpinEdit::KeyPress(Key);
    if (Key != 0)
        FGrid->EditSession()->NoteUserAction();
}

void TGridSpin::DoExit()
{
    TGridEditorCommon::Exit(FGrid);
    TLsgSpinEdit::DoExit();
}

void TGridSpin::Change()
{
    TLsgSpinEdit::Change();
    TGridEditorCommon::FireEditChange(FGrid, Text());
}

void TGridSpin::WndProc(TMessage &Message)
{
    if (FGrid->EditSession()->EditorClaims(*this, Message))
        return;
    TLsgSpinEdit::WndProc(Message);
}

// ===========================================================================
// TGridEditBtn

TGridEditBtn::TGridEditBtn(TComponent *AOwner) : TLsgEditBtn(AOwner), FGrid(GridOfEditorOwner(AOwner))
{
    OnClickBtn = [this](TObject *) {
        SetText(FGrid->EllipsClick(Text()));
        SelectAll();
        Invalidate();
        if (StopEditAfterClick) {
            FGrid->HideInplaceEdit();
            TGridEditorCommon::FocusGrid(FGrid);
        }
    };
}

void TGridEditBtn::ReCreate()
{
    if (HandleAllocated())
        RecreateWnd();
}

TGridEditorKeys TGridEditBtn::EditorKeys() const
{
    TGridEditorKeys k;
    k.Ends = gk::Enter | gk::Tab | gk::Escape | gk::Page | gk::UpDown;
    k.Validates = gk::Enter | gk::Tab | gk::UpDown;
    k.Claims = gk::Enter | gk::Escape;
    k.ClaimTab = TGridTabRule::Wanted;
    k.CtrlOwn = true;
    return k;
}

QString TGridEditBtn::EditValue() { return Text(); }

bool TGridEditBtn::KeyLeft(WORD &Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    return true;
}

void TGridEditBtn::Settled(bool Accepted, uint16_t)
{
    SetText(TGridEditorCommon::NewCellText(FGrid));
    if (!Accepted) {
        SelectAll();
        Invalidate();
    }
}

void TGridEditBtn::Revert()
{
    SetText(FGrid->EditSession()->CellCache());
    // A paste wrote the cell at once: the cell gets its text back too.
    if (FGrid->CurrentCell() != FGrid->EditSession()->CellCache())
        FGrid->RestoreCellText();
}

bool TGridEditBtn::CaretAtEdge(bool AtEnd)
{
    if (SelLength() != 0)
        return false;
    return AtEnd ? CaretPosition() == GetTextLen() : CaretPosition() == 0 && FSelKeyDown == 0;
}

void TGridEditBtn::KeyDown(WORD &Key, TShiftState Shift)
{
    FSelKeyDown = CaretPosition();
    WorkMode = Key != VK_BACK && Key != VK_DELETE;
    if (FGrid->EditSession()->EditorKeyDown(*this, Key, Shift))
        return;
    if (!(Shift & ssCtrl) && FGrid->OnKeyDown)
        FGrid->OnKeyDown(FGrid, Key, Shift);
    TLsgEditBtn::KeyDown(Key, Shift);
}

void TGridEditBtn::FilterChar(TKeyChar &Key)
{
    if (Key == 13 || Key == 9) {
        Key = 0;
        return;
    }
    switch (FGrid->EditControl) {
    case edNumericEditBtn: FilterNumberChar(Key, false, Text(), SelStart(), SelText()); break;
    case edFloatEditBtn: FilterNumberChar(Key, true, Text(), SelStart(), SelText()); break;
    default: break;
    }
}

void TGridEditBtn::KeyPress(TKeyChar &Key)
{
    if (FGrid->OnKeyPress)
        FGrid->OnKeyPress(FGrid, Key);
    FilterChar(Key);
    if (Key != 0)
        TLsgEditBtn::KeyPress(Key);
}

void TGridEditBtn::KeyUp(WORD &Key, TShiftState Shift)
{
    if (FGrid->OnKeyUp)
        FGrid->OnKeyUp(FGrid, Key, Shift);
    if (FGrid->EditSession()->EditorKeyUp(*this, Key, Shift))
        return;
    if (Key != 0)
        TLsgEditBtn::KeyUp(Key, Shift);
    LookupComplete();
}

void TGridEditBtn::LookupComplete()
{
    if (!WorkMode || !FGrid->Lookup || SelLength() != 0 || FGrid->LookupItems()->Count() == 0)
        return;
    const QString prefix = Text().left(CaretPosition());
    if (prefix.isEmpty())
        return;
    const int i = TGridEditorCommon::LookupMatch(FGrid, FGrid->LookupItems(), prefix);
    if (i < 0)
        return;
    const int n = int(prefix.size());
    const QString t = TGridEditorCommon::Completed(Text(), n, FGrid->LookupItems()->Strings(i));
    SetText(t);
    SendMessage(Handle(), EM_SETSEL, WPARAM(n), LPARAM(t.size()));
}

void TGridEditBtn::DoExit()
{
    TGridEditorCommon::Exit(FGrid);
    TLsgEditBtn::DoExit();
}

void TGridEditBtn::DblClick()
{
    TLsgEditBtn::DblClick();
    Fire(FGrid->OnDblClickCell, FGrid, FGrid->Row(), FGrid->Col());
}

void TGridEditBtn::Change()
{
    TLsgEditBtn::Change();
    TGridEditorCommon::FireEditChange(FGrid, Text());
}

void TGridEditBtn::Paste()
{
    bool allow = Clipboard()->HasFormat(CF_TEXT) || Clipboard()->HasFormat(CF_UNICODETEXT);
    QString s = allow ? Clipboard()->AsText() : QString();
    Fire(FGrid->OnClipboardPaste, this, allow);
    if (allow)
        Fire(FGrid->OnClipboardBeforePasteCell, this, FGrid->Col(), FGrid->Row(), s, allow);
    if (!allow)
        return;
    if (s.endsWith(QStringLiteral("\r\n")) && s.indexOf(QStringLiteral("\r\n")) == s.size() - 2)
        s.chop(2);
    const int start = SelStart(), length = SelLength();
    const QString t = Text();
    SetText(t.left(start) + s + t.mid(start + length));
    FGrid->SetCurrentCellEditText(Text());
    if (length > 0) {
        SetSelStart(start);
        SetSelLength(int(s.size()));
    } else {
        SetSelStart(start + int(s.size()));
        SetSelLength(0);
    }
}

void TGridEditBtn::WndProc(TMessage &Message)
{
    if (FGrid->EditSession()->EditorClaims(*this, Message))
        return;
    if (Message.Msg == WM_PASTE) {
        Paste();
        return;
    }
    TLsgEditBtn::WndProc(Message);
}

// ===========================================================================
// TGridUnitEditBtn

TGridUnitEditBtn::TGridUnitEditBtn(TComponent *AOwner) : TLsgUnitEditBtn(AOwner), FGrid(GridOfEditorOwner(AOwner))
{
    OnClickBtn = [this](TObject *) {
        SetText(FGrid->EllipsClick(Text()));
        SelectAll();
        Invalidate();
    };
    OnUnitChanged = [this](TObject *Sender, const QString &NewUnit) { FGrid->UnitChanged(Sender, NewUnit); };
}

void TGridUnitEditBtn::ReCreate()
{
    if (HandleAllocated())
        RecreateWnd();
}

TGridEditorKeys TGridUnitEditBtn::EditorKeys() const
{
    TGridEditorKeys k;
    k.Ends = gk::Enter | gk::Tab | gk::Escape | gk::Page | gk::UpDown;
    k.Validates = gk::Enter | gk::Tab | gk::UpDown;
    k.Claims = gk::Enter | gk::Escape;
    k.Tab = k.ClaimTab = TGridTabRule::WithTabs;
    k.OnEnter = TGridEditEnd::AdvanceOrDone;
    return k;
}

QString TGridUnitEditBtn::EditValue() { return TextAndUnit(); }

void TGridUnitEditBtn::Settled(bool Accepted, uint16_t)
{
    if (Accepted)
        SetTextAndUnit(FGrid->CurrentCell());
    else
        SetText(FGrid->CurrentCell());
}

void TGridUnitEditBtn::Revert()
{
    SetUnitID(QString());
    SetText(FGrid->CurrentCell());
}

void TGridUnitEditBtn::KeyDown(WORD &Key, TShiftState Shift)
{
    if (!FGrid->EditSession()->EditorKeyDown(*this, Key, Shift))
        TLsgUnitEditBtn::KeyDown(Key, Shift);
}

void TGridUnitEditBtn::KeyPress(TKeyChar &Key)
{
    if (Key == 13) {
        Key = 0;
        return;
    }
    if (FGrid->EditControl == edNumericUnitEditBtn || FGrid->EditControl == edFloatUnitEditBtn)
        FilterNumberChar(Key, FGrid->EditControl == edFloatUnitEditBtn, Text(), SelStart(), SelText());
    if (Key != 0)
        TLsgUnitEditBtn::KeyPress(Key);
}

void TGridUnitEditBtn::DoExit()
{
    TGridEditorCommon::Exit(FGrid);
    TLsgUnitEditBtn::DoExit();
}

void TGridUnitEditBtn::WndProc(TMessage &Message)
{
    if (FGrid->EditSession()->EditorClaims(*this, Message))
        return;
    TLsgUnitEditBtn::WndProc(Message);
}

// ===========================================================================
// TGridDatePicker

TGridDatePicker::TGridDatePicker(TComponent *AOwner) : TLsgDateTimePicker(AOwner), FGrid(GridOfEditorOwner(AOwner))
{
}

void TGridDatePicker::ReCreate()
{
    if (HandleAllocated())
        RecreateWnd();
    // A new window starts on its first field.
    WORD home = VK_HOME;
    TLsgDateTimePicker::KeyDown(home, 0);
}

TGridEditorKeys TGridDatePicker::EditorKeys() const
{
    TGridEditorKeys k;
    k.Ends = gk::Enter | gk::Tab | gk::Escape | gk::Page | gk::End;
    k.Validates = gk::Enter | gk::Tab;
    k.Claims = gk::Enter | gk::Escape;
    k.Tab = k.ClaimTab = TGridTabRule::Wanted;
    k.OnEnter = k.OnEscape = k.OnOther = TGridEditEnd::DoneUnlessOpen;
    return k;
}

QString TGridDatePicker::EditValue()
{
    // An unchecked date picker holds no date.
    return Kind() == dtkTime || Checked() ? Text() : QString();
}

void TGridDatePicker::BeforeValidate(uint16_t What)
{
    // Enter finishes the field being typed first.
    if (What != gk::Enter)
        return;
    WORD right = VK_RIGHT;
    TLsgDateTimePicker::KeyDown(right, 0);
}

void TGridDatePicker::Settled(bool Accepted, uint16_t What)
{
    TDateTime d = 0;
    if (!Accepted && What == gk::Enter && TryStrToDateTime(TGridEditorCommon::NewCellText(FGrid), d))
        SetDateTime(d);
}

void TGridDatePicker::Revert()
{
    TDateTime d = 0;
    const QString cell = FGrid->CurrentCell();
    const bool ok = Kind() == dtkTime ? TryStrToTime(cell, d) : TryStrToDate(cell, d);
    SetDateTime(ok ? d : OpenValue);
    FGrid->EditSession()->RevertSpecial();
}

bool TGridDatePicker::PopupOpen() { return DroppedDown(); }

void TGridDatePicker::KeyDown(WORD &Key, TShiftState Shift)
{
    if (FGrid->EditSession()->EditorKeyDown(*this, Key, Shift))
        return;
    if (Key == VK_UP || Key == VK_DOWN)
        FGrid->EditSession()->NoteUserAction();
    TLsgDateTimePicker::KeyDown(Key, Shift);
}

void TGridDatePicker::KeyPress(TKeyChar &Key)
{
    const bool digit = IsDigit(Key);
    if (digit) {
        FGrid->EditSession()->NoteUserAction();
        int y = 0, m = 0, d = 0;
        DecodeDate(DateTime(), y, m, d);
        Fy = uint16_t(y), Fm = uint16_t(m), Fd = uint16_t(d);
        int h = 0, mi = 0, s = 0, ms = 0;
        DecodeTime(DateTime(), h, mi, s, ms);
        Fth = uint16_t(h), Ftm = uint16_t(mi), Fts = uint16_t(s), Ftms = uint16_t(ms);
    }
    TLsgDateTimePicker::KeyPress(Key);
    if (digit && HandleAllocated())
        PostMessage(Handle(), DTPShiftFocusMessage(), 0, 0);
    if (FGrid->OnKeyPress)
        FGrid->OnKeyPress(FGrid, Key);
}

void TGridDatePicker::DoExit()
{
    TGridEditorCommon::Exit(FGrid);
    TLsgDateTimePicker::DoExit();
}

void TGridDatePicker::WndProc(TMessage &Message)
{
    if (FGrid->EditSession()->EditorClaims(*this, Message))
        return;
    if (Message.Msg == DTPShiftFocusMessage() && Message.Msg != 0) {
        int y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
        DecodeDate(DateTime(), y, m, d);
        DecodeTime(DateTime(), h, mi, s, ms);
        bool next = false;
        if (Kind() == dtkTime) {
            next = h != Fth || mi != Ftm || s != Fts;
        } else if (!Format().isEmpty()) {
            const QChar last = Format().right(1).at(0).toLower();
            const bool lastTyped = (d != Fd && last == u'd') || (m != Fm && last == u'm') || (y != Fy && last == u'y');
            next = !lastTyped && (d != Fd || m != Fm || y != Fy);
        } else {
            next = d != Fd || m != Fm;
        }
        if (next)
            PostMessage(Handle(), WM_KEYDOWN, VK_RIGHT, 0);
        return;
    }
    if (Message.Msg == WM_NOTIFY || Message.Msg == CN_NOTIFY) {
        // Follows the calendar: dropped down or closed.
    }
    TLsgDateTimePicker::WndProc(Message);
    FOldDropped = DroppedDown();
    if (Message.Msg == WM_NCPAINT && HandleAllocated()) {
        // In a cell the picker's border gives way to two window-coloured
        // lines, so it sits flat in the grid.
        TCanvas *dc = WindowDC();
        const int save = dc->SaveDC();
        dc->SelectClipRgn(nullptr);
        dc->Brush()->SetStyle(bsSolid);
        dc->Brush()->SetColor(clWindow);
        dc->FrameRect(TRect(0, 0, Width(), Height()));
        dc->FrameRect(TRect(1, 1, Width() - 1, Height() - 1));
        dc->RestoreDC(save);
    }
}

// ===========================================================================
// TGridDateTimePicker

TGridDateTimePicker::TGridDateTimePicker(TComponent *AOwner)
    : TLoomDateTimePicker(AOwner), FGrid(GridOfEditorOwner(AOwner))
{
}

TGridEditorKeys TGridDateTimePicker::EditorKeys() const
{
    TGridEditorKeys k;
    k.Ends = gk::Enter | gk::Tab | gk::Escape;
    k.Validates = gk::Tab;
    k.Tab = TGridTabRule::OnlyWanted;
    k.OnEnter = TGridEditEnd::FocusAdvance;
    k.OnEscape = TGridEditEnd::Focus;
    return k;
}

QString TGridDateTimePicker::EditValue()
{
    return Checked() ? FormatDateTime(FormatSettings.ShortDateFormat + u' ' + FormatSettings.ShortTimeFormat, DateTime())
                     : QString();
}

// Back to the value the editor opened with, as if untouched: a cell text
// the editor cannot read stays in the cell.
void TGridDateTimePicker::Revert()
{
    SetDateTime(FGrid->OriginalDateTime());
    FGrid->EditSession()->RevertSpecial();
}

void TGridDateTimePicker::KeyDown(WORD &Key, TShiftState Shift)
{
    if (FGrid->EditSession()->EditorKeyDown(*this, Key, Shift))
        return;
    if (Key == VK_UP || Key == VK_DOWN)
        FGrid->EditSession()->NoteUserAction();
    TLoomDateTimePicker::KeyDown(Key, Shift);
}

// A typed digit is the user's value even where it equals what the editor
// showed (an unreadable cell opens as today).
void TGridDateTimePicker::KeyPress(TKeyChar &Key)
{
    if (IsDigit(Key))
        FGrid->EditSession()->NoteUserAction();
    TLoomDateTimePicker::KeyPress(Key);
}

void TGridDateTimePicker::TimePickerKeyPress(TObject *Sender, TKeyChar &Key)
{
    if (IsDigit(Key))
        FGrid->EditSession()->NoteUserAction();
    TLoomDateTimePicker::TimePickerKeyPress(Sender, Key);
}

// ===========================================================================
// TGridCheckBox

TGridCheckBox::TGridCheckBox(TComponent *AOwner) : TCheckBox(AOwner), FGrid(GridOfEditorOwner(AOwner)) {}

void TGridCheckBox::ReCreate()
{
    if (HandleAllocated())
        RecreateWnd();
}

TGridEditorKeys TGridCheckBox::EditorKeys() const
{
    TGridEditorKeys k;
    k.Ends = gk::Enter | gk::Page | gk::End | gk::UpDown | gk::LeftRight;
    k.PassOn = gk::UpDown;
    k.OnEnter = TGridEditEnd::Advance;
    k.OnOther = TGridEditEnd::Hide;
    return k;
}

QString TGridCheckBox::EditValue() { return QString(); }

void TGridCheckBox::KeyDown(WORD &Key, TShiftState Shift)
{
    if (!FGrid->EditSession()->EditorKeyDown(*this, Key, Shift))
        TCheckBox::KeyDown(Key, Shift);
}

void TGridCheckBox::DoExit()
{
    TGridEditorCommon::Exit(FGrid);
    TCheckBox::DoExit();
}

// ===========================================================================
// TGridButton

TGridButton::TGridButton(TComponent *AOwner) : TButton(AOwner), FGrid(GridOfEditorOwner(AOwner))
{
    // The grid answers the button's click.
    OnClick = [this](TObject *) { FGrid->GridButtonClicked(); };
}

void TGridButton::ReCreate()
{
    if (HandleAllocated())
        RecreateWnd();
}

void TGridButton::TakeEllipsis()
{
    SetCaption(FGrid->EllipsClick(Caption()));
    FGrid->SetCurrentCell(Caption());
}

TGridEditorKeys TGridButton::EditorKeys() const
{
    TGridEditorKeys k;
    k.Ends = k.PassOn = k.Claims = gk::Escape | gk::UpDown | gk::LeftRight;
    k.OnEscape = k.OnOther = TGridEditEnd::Leave;
    return k;
}

// The button writes its cell itself (TakeEllipsis): it has no value to close with.
QString TGridButton::EditValue() { return QString(); }

void TGridButton::LeaveControl()
{
    SetVisible(false);
    SetEnabled(false);
}

void TGridButton::KeyDown(WORD &Key, TShiftState Shift)
{
    if (!FGrid->EditSession()->EditorKeyDown(*this, Key, Shift))
        TButton::KeyDown(Key, Shift);
}

void TGridButton::KeyUp(WORD &Key, TShiftState Shift)
{
    if (Key == VK_SPACE) {
        TakeEllipsis();
        Invalidate();
    }
    TButton::KeyUp(Key, Shift);
}

void TGridButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && dynamic_cast<TLoomStringGrid *>(Parent()))
        TakeEllipsis();
    TButton::MouseUp(Button, Shift, X, Y);
}

void TGridButton::DoExit()
{
    TGridEditorCommon::Exit(FGrid);
    TButton::DoExit();
}

void TGridButton::WndProc(TMessage &Message)
{
    if (FGrid->EditSession()->EditorClaims(*this, Message))
        return;
    TButton::WndProc(Message);
}
