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

// A claimed key of the want-special-key query: one of Keys, or Tab when
// ClaimTab.
bool Claims(TMessage &M, std::initializer_list<WORD> Keys, bool ClaimTab = false)
{
    if (M.Msg != CM_WANTSPECIALKEY)
        return false;
    const WORD key = WORD(M.WParam);
    bool claimed = ClaimTab && key == VK_TAB;
    for (WORD k : Keys)
        claimed = claimed || key == k;
    if (claimed)
        M.Result = 1;
    return claimed;
}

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
    if (Key != VK_TAB && Key != VK_RETURN && Key != VK_ESCAPE) {
        TLsgSpinEdit::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        // Back to the value the editor opened with: a cell text the spin
        // editor cannot read stays in the cell.
        SetText(FGrid->EditSession()->RevertSpecial());
    } else if (!TGridEditorCommon::Validate(FGrid, Text())) {
        SetText(FGrid->CurrentCell());
        SetSelStart(GetTextLen());
        SetSelLength(0);
        Invalidate();
        TGridEditorCommon::NoAutoAdvance(FGrid);
        Key = 0;
        return;
    }
    if (Key == VK_TAB && (FGrid->Options() & goTabs)) {
        FGrid->HideInplaceEdit();
        TGridEditorCommon::FocusGrid(FGrid);
        FGrid->HandleTabKey((Shift & ssShift) != 0);
        Key = 0;
        return;
    }
    TGridEditorCommon::EndWithKey(FGrid, Key, Shift);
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
    if (Claims(Message, {VK_RETURN, VK_ESCAPE}, (FGrid->Options() & goTabs) != 0))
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

void TGridEditBtn::KeyDown(WORD &Key, TShiftState Shift)
{
    FSelKeyDown = CaretPosition();
    WorkMode = Key != VK_BACK && Key != VK_DELETE;
    const bool handled = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                         Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (Shift & ssCtrl) {
        TLsgEditBtn::KeyDown(Key, Shift);
        return;
    }
    if (!handled) {
        if (FGrid->OnKeyDown)
            FGrid->OnKeyDown(FGrid, Key, Shift);
        TLsgEditBtn::KeyDown(Key, Shift);
        return;
    }
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    if (Key == VK_TAB || Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN) {
        const bool ok = TGridEditorCommon::Validate(FGrid, Text());
        SetText(TGridEditorCommon::NewCellText(FGrid));
        if (!ok) {
            SelectAll();
            Invalidate();
            Key = 0;
            return;
        }
    } else if (Key == VK_ESCAPE) {
        SetText(FGrid->EditSession()->CellCache());
        // A paste wrote the cell at once: the cell gets its text back too.
        if (FGrid->CurrentCell() != FGrid->EditSession()->CellCache())
            FGrid->RestoreCellText();
    }
    FGrid->DoneInplaceEdit(Key, Shift);
    Key = 0;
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
    if (FGrid->Navigation()->CursorWalkEditor && SelLength() == 0 && !(Shift & (ssShift | ssCtrl | ssAlt))) {
        const bool left = Key == VK_LEFT && CaretPosition() == 0 && FSelKeyDown == 0;
        const bool right = Key == VK_RIGHT && CaretPosition() == GetTextLen();
        if (left || right) {
            TGridEditorCommon::CursorWalk(FGrid, right, Text(), [this] {
                SetText(TGridEditorCommon::NewCellText(FGrid));
                SelectAll();
                Invalidate();
            });
            Key = 0;
            return;
        }
    }
    if (Key != VK_RETURN)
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
    if (Claims(Message, {VK_RETURN, VK_ESCAPE}, FGrid->EditorWantsTab()))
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

void TGridUnitEditBtn::KeyDown(WORD &Key, TShiftState Shift)
{
    const bool handled = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                         Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (!handled) {
        TLsgUnitEditBtn::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_TAB || Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN) {
        if (!TGridEditorCommon::Validate(FGrid, TextAndUnit())) {
            SetText(FGrid->CurrentCell());
            Key = 0;
            return;
        }
        SetTextAndUnit(FGrid->CurrentCell());
    }
    TNavigation *nav = FGrid->Navigation();
    if (Key == VK_RETURN && nav->AdvanceOnEnter) {
        FGrid->HideInplaceEdit();
        TGridEditorCommon::FocusGrid(FGrid);
        Key = 0;
        FGrid->AdvanceToNextCell(FGrid->Col(), FGrid->Row());
        return;
    }
    if (Key == VK_TAB && (FGrid->Options() & goTabs)) {
        FGrid->HideInplaceEdit();
        TGridEditorCommon::FocusGrid(FGrid);
        FGrid->HandleTabKey((Shift & ssShift) != 0);
        Key = 0;
        return;
    }
    if (Key == VK_ESCAPE) {
        SetUnitID(QString());
        SetText(FGrid->CurrentCell());
    }
    FGrid->DoneInplaceEdit(Key, Shift);
    Key = 0;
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
    if (Claims(Message, {VK_RETURN, VK_ESCAPE}, (FGrid->Options() & goTabs) != 0))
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

void TGridDatePicker::KeyDown(WORD &Key, TShiftState Shift)
{
    const bool handled = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                         Key == VK_NEXT || Key == VK_END;
    if (!handled) {
        if (Key == VK_UP || Key == VK_DOWN)
            FGrid->EditSession()->NoteUserAction();
        TLsgDateTimePicker::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        TDateTime d = 0;
        const QString cell = FGrid->CurrentCell();
        const bool ok = Kind() == dtkTime ? TryStrToTime(cell, d) : TryStrToDate(cell, d);
        SetDateTime(ok ? d : OpenValue);
        FGrid->EditSession()->RevertSpecial();
    } else if (Key == VK_RETURN) {
        // The field being typed is finished first.
        WORD right = VK_RIGHT;
        TLsgDateTimePicker::KeyDown(right, 0);
        if (!TGridEditorCommon::Validate(FGrid, Text())) {
            TDateTime d = 0;
            if (TryStrToDateTime(TGridEditorCommon::NewCellText(FGrid), d))
                SetDateTime(d);
            TGridEditorCommon::NoAutoAdvance(FGrid);
            Key = 0;
            return;
        }
    } else if (Key == VK_TAB && FGrid->EditorWantsTab()) {
        if (TGridEditorCommon::Validate(FGrid, Text()))
            TGridEditorCommon::TabOn(FGrid, Shift);
        Key = 0;
        return;
    }
    if (!DroppedDown()) {
        FGrid->DoneInplaceEdit(Key, Shift);
        Key = 0;
    }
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
    if (Claims(Message, {VK_RETURN, VK_ESCAPE}, FGrid->EditorWantsTab()))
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

void TGridDateTimePicker::KeyDown(WORD &Key, TShiftState Shift)
{
    switch (Key) {
    case VK_ESCAPE:
        // Back to the value the editor opened with, as if untouched: a cell
        // text the editor cannot read stays in the cell.
        SetDateTime(FGrid->OriginalDateTime());
        FGrid->EditSession()->RevertSpecial();
        TGridEditorCommon::FocusGrid(FGrid);
        Key = 0;
        return;
    case VK_RETURN:
        TGridEditorCommon::FocusGrid(FGrid);
        if (FGrid->Navigation()->AdvanceOnEnter)
            FGrid->AdvanceToNextCell(FGrid->Col(), FGrid->Row());
        Key = 0;
        return;
    case VK_TAB:
        if (FGrid->EditorWantsTab()) {
            TGridEditorCommon::FocusGrid(FGrid);
            FGrid->SetCurrentCell(Text());
            FGrid->HandleTabKey((Shift & ssShift) != 0);
            Key = 0;
            return;
        }
        break;
    case VK_UP:
    case VK_DOWN:
        FGrid->EditSession()->NoteUserAction();
        break;
    default:
        break;
    }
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

void TGridCheckBox::KeyDown(WORD &Key, TShiftState Shift)
{
    switch (Key) {
    case VK_RETURN: case VK_PRIOR: case VK_NEXT: case VK_END:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: {
        FGrid->HideInplaceEdit();
        TGridEditorCommon::FocusGrid(FGrid);
        if (Key == VK_RETURN)
            FGrid->AdvanceToNextCell(FGrid->Col(), FGrid->Row());
        else if (Key == VK_UP || Key == VK_DOWN)
            FGrid->EditSession()->PassKeyDown(Key, Shift);
        Key = 0;
        return;
    }
    default:
        TCheckBox::KeyDown(Key, Shift);
    }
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

void TGridButton::LeaveToGrid(WORD Key)
{
    // The button only goes away: the edit is not closed through the grid,
    // so no end-of-edit notification follows an arrow key or Esc.
    SetVisible(false);
    SetEnabled(false);
    FGrid->EditSession()->LeaveEditMode();
    TGridEditorCommon::FocusGrid(FGrid);
    if (Key == VK_ESCAPE)
        FGrid->RestoreCellText();
}

void TGridButton::KeyDown(WORD &Key, TShiftState Shift)
{
    if ((Key >= VK_LEFT && Key <= VK_DOWN) || Key == VK_ESCAPE) {
        const WORD k = Key;
        LeaveToGrid(k);
        WORD down = k;
        FGrid->EditSession()->PassKeyDown(down, Shift);
        Key = 0;
        return;
    }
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
    if (Claims(Message, {VK_ESCAPE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}))
        return;
    TButton::WndProc(Message);
}
