// The edit session's operations that need more than its own state: the
// checks a special editor and a press on another cell make, and the edit
// link's control taken over while it edits in place.

#include "grid/edit/editsession_p.h"

#include "grid/grideditors.h"
#include "grid/gridwindows.h"
#include "grid/loominplaceedit.h"

#include <utility>

bool TGridEditSession::Validate(const QString &Text)
{
    if (FEditActive && !FSpecialLoadText.isNull() && SpecialUnchanged(Text)) {
        FNewCellText = Text;
        return true;
    }
    Validating([&] { FGrid->SetCurrentCell(Text); });
    return FGrid->ValidateCell(Text);
}

bool TGridEditSession::PressRefused()
{
    if (!FEditMode)
        return false;
    TLoomInplaceEdit *e = FGrid->NormalEdit();
    const bool text = e && e->Visible();
    // A custom link keeps its own protocol; a special editor left as it was
    // opened closes without writing anything.
    TWinControl *special = nullptr;
    if (FSpecialEditor && FGrid->EditControl != edCustom)
        if (TWinControl *c = FHost.SpecialControl(); c && c->Visible() && !SpecialUnchanged(FHost.SpecialText()))
            special = c;
    if (!text && !special)
        return false;
    if (FGrid->ValidateCell(text ? e->Text() : FHost.SpecialText()))
        return false;
    TWinControl *open = text ? static_cast<TWinControl *>(e) : special;
    if (text) {
        TLoading loading(this);
        e->SetText(FNewCellText);
    }
    if (open->CanFocus())
        open->SetFocus();
    return true;
}

bool TGridEditSession::EndBeforeLayoutChange()
{
    if (FValidating || FBlockKill || (FGrid->ComponentState() & csDestroying))
        return false;
    if (!FEditMode && !FGrid->EditorMode())
        return false;
    TLoomInplaceEdit *e = FGrid->NormalEdit();
    TWinControl *special = FSpecialEditor ? FHost.SpecialControl() : nullptr;
    const bool focused = (e && e->Visible() && e->Focused()) || (special && special->Focused());
    if (FSpecialEditor && FGrid->EditControl != edCustom) {
        const QString value = FHost.SpecialText();
        if (special && !SpecialUnchanged(value) && !Validate(value)) {
            // Refused: the editor closes as if untouched.
            FSpecialActed = false;
            FSpecialLoadText = value;
        }
    } else if (e && e->Visible() && !FGrid->ValidateCell(e->Text())) {
        TLoading loading(this);
        e->SetText(FEditLoadText.isNull() ? FCellCache : FEditLoadText);
    }
    FEditing = false;
    FLastValidation = true;
    FNoAutoAdvance = false;
    FGrid->HideInplaceEdit();
    FEditing = false;
    if (focused && FGrid->CanFocus())
        FGrid->SetFocus();
    return true;
}

namespace {

// A key as a bit of an editor's key description.
uint16_t KeyBit(WORD Key)
{
    switch (Key) {
    case VK_RETURN: return gk::Enter;
    case VK_TAB: return gk::Tab;
    case VK_ESCAPE: return gk::Escape;
    case VK_PRIOR: case VK_NEXT: return gk::Page;
    case VK_END: return gk::End;
    case VK_UP: case VK_DOWN: return gk::UpDown;
    case VK_LEFT: case VK_RIGHT: return gk::LeftRight;
    default: return gk::None;
    }
}

} // namespace

bool TGridEditSession::TabRuleHolds(TGridTabRule Rule) const
{
    switch (Rule) {
    case TGridTabRule::WithTabs: return (FGrid->Options() & goTabs) != 0;
    case TGridTabRule::Wanted:
    case TGridTabRule::OnlyWanted:
    case TGridTabRule::WantedOrKept: return FGrid->EditorWantsTab();
    default: return false;
    }
}

bool TGridEditSession::EditorKeyDown(TGridCellEditor &E, WORD &Key, TShiftState Shift)
{
    const TGridEditorKeys k = E.EditorKeys();
    const uint16_t bit = KeyBit(Key);
    const bool ctrlOwn = k.CtrlOwn || (k.CtrlOwnKeys & bit);
    if (!(k.Ends & bit) || (ctrlOwn && (Shift & ssCtrl)) || (k.AltDownOwn && Key == VK_DOWN && (Shift & ssAlt)))
        return false;
    const bool tabOn = bit == gk::Tab && TabRuleHolds(k.Tab);
    if (bit == gk::Tab && !tabOn && k.Tab == TGridTabRule::OnlyWanted)
        return false;
    if (bit == gk::Tab && !tabOn && k.Tab == TGridTabRule::WantedOrKept)
        return true;
    if (!E.KeyLeft(Key, Shift))
        return true;
    const uint16_t what = KeyBit(Key);
    if (what == gk::Escape) {
        E.Revert();
        EndOnKey(E, k.OnEscape, what, Key, Shift);
        return true;
    }
    // A Tab the grid does not want in its editors ends the edit unchecked.
    const bool unwantedTab = what == gk::Tab && !tabOn && k.Tab == TGridTabRule::Wanted;
    if ((k.Validates & what) && !unwantedTab) {
        E.BeforeValidate(what);
        const bool ok = k.PlainCheck ? FGrid->ValidateCell(E.EditValue()) : Validate(E.EditValue());
        E.Settled(ok, what);
        if (!ok) {
            if (what != gk::Tab)
                HoldAdvance();
            Key = 0;
            return true;
        }
    }
    if (what == gk::Tab && tabOn) {
        TGridEditorCommon::TabOn(FGrid, Shift);
        Key = 0;
        return true;
    }
    if (E.EndingStep(Key, Shift))
        return true;
    EndOnKey(E, what == gk::Enter ? k.OnEnter : k.OnOther, what, Key, Shift);
    return true;
}

bool TGridEditSession::EndOnKey(TGridCellEditor &E, TGridEditEnd How, uint16_t What, WORD &Key, TShiftState Shift)
{
    TNavigation *nav = FGrid->Navigation();
    if (How == TGridEditEnd::AdvanceOrDone)
        How = nav->AdvanceOnEnter ? TGridEditEnd::Advance : TGridEditEnd::Done;
    switch (How) {
    case TGridEditEnd::DoneUnlessOpen:
        if (E.PopupOpen())
            return true;
        [[fallthrough]];
    case TGridEditEnd::Done:
        FGrid->DoneInplaceEdit(Key, Shift);
        break;
    case TGridEditEnd::DoneReopen:
        TGridEditorCommon::EndWithKey(FGrid, Key, Shift);
        break;
    case TGridEditEnd::Hide:
    case TGridEditEnd::Advance:
        FGrid->HideInplaceEdit();
        TGridEditorCommon::FocusGrid(FGrid);
        if (How == TGridEditEnd::Advance) {
            Key = 0;
            FGrid->AdvanceToNextCell(FGrid->Col(), FGrid->Row());
        }
        break;
    case TGridEditEnd::Focus:
    case TGridEditEnd::FocusAdvance:
        TGridEditorCommon::FocusGrid(FGrid);
        if (How == TGridEditEnd::FocusAdvance && nav->AdvanceOnEnter)
            FGrid->AdvanceToNextCell(FGrid->Col(), FGrid->Row());
        break;
    case TGridEditEnd::HideGoOn:
        FGrid->HideInplaceEdit();
        return false;
    case TGridEditEnd::GoOn:
        return false;
    case TGridEditEnd::Leave:
        // The control only goes away: no end-of-edit notification follows.
        E.LeaveControl();
        FEditMode = false;
        TGridEditorCommon::FocusGrid(FGrid);
        if (What == gk::Escape)
            FGrid->RestoreCellText();
        break;
    default:
        break;
    }
    if (Key != 0 && (E.EditorKeys().PassOn & What)) {
        WORD down = Key;
        PassKeyDown(down, Shift);
    }
    Key = 0;
    return true;
}

bool TGridEditSession::EditorKeyUp(TGridCellEditor &E, WORD &Key, TShiftState Shift)
{
    const uint16_t what = KeyBit(Key);
    if (what == gk::LeftRight && FGrid->Navigation()->CursorWalkEditor && !(Shift & (ssShift | ssCtrl | ssAlt))) {
        const bool right = Key == VK_RIGHT;
        if (E.CaretAtEdge(right)) {
            TGridEditorCommon::CursorWalk(FGrid, right, E, [&] {
                E.Settled(false, what);
                HoldAdvance();
            });
            Key = 0;
            return true;
        }
    }
    if (what == gk::Enter && !E.EditorKeys().KeepsEnterUp)
        Key = 0;
    return false;
}

bool TGridEditSession::EditorClaims(const TGridCellEditor &E, TMessage &Message) const
{
    if (Message.Msg != CM_WANTSPECIALKEY)
        return false;
    const TGridEditorKeys k = E.EditorKeys();
    const uint16_t bit = KeyBit(WORD(Message.WParam));
    const bool claimed = bit == gk::Tab ? TabRuleHolds(k.ClaimTab) : (k.Claims & bit) != 0;
    if (claimed)
        Message.Result = 1;
    return claimed;
}

void TGridEditSession::SubclassLinkControl(TWinControl *Control)
{
    FGridControlWndProc = Control->WindowProc;
    Control->WindowProc = [this, Control](TMessage &Message) { FHost.LinkControlMessage(Control, Message); };
}

void TGridEditSession::MakeFixedEditors()
{
    FEditTrans = new TGridTransEdit(FGrid);
    FEditTrans->SetParent(FGrid);
    FEditTrans->SetVisible(false);
    FEditTrans->SetBorderStyle(bsNone);
    FComboTrans = new TGridTransCombo(FGrid);
    FComboTrans->SetParent(FGrid);
    FComboTrans->SetVisible(false);
}

void TGridEditSession::DropFixedEditors()
{
    delete std::exchange(FEditTrans, nullptr);
    delete std::exchange(FComboTrans, nullptr);
}

void TGridEditSession::Forget(TComponent *Component)
{
    if (Component == FEditLink)
        FEditLink = nullptr;
    auto forget = [Component](auto *&Editor) {
        if (Editor && static_cast<TComponent *>(Editor) == Component)
            Editor = nullptr;
    };
    forget(FEditCombo);
    forget(FEditCheck);
    forget(FEditBtn);
    forget(FUnitEditBtn);
    forget(FGridButton);
    forget(FSpinEdit);
    forget(FDateTimePicker);
    forget(FDateAndTimePicker);
}

namespace {

template <class T> T *MadeOn(TLoomStringGrid *Grid, T *&Field, bool &Made)
{
    Made = !Field;
    if (Made) {
        Field = new T(Grid);
        Field->SetVisible(false);
        Field->SetEnabled(false);
        Field->SetParent(Grid);
    }
    return Field;
}

template <class T> T *MadeOn(TLoomStringGrid *Grid, T *&Field)
{
    bool made = false;
    return MadeOn(Grid, Field, made);
}

} // namespace

TGridCombo *TGridEditSession::MakeCombo() { return MadeOn(FGrid, FEditCombo); }
TGridCheckBox *TGridEditSession::MakeCheck() { return MadeOn(FGrid, FEditCheck); }
TGridEditBtn *TGridEditSession::MakeEditBtn() { return MadeOn(FGrid, FEditBtn); }
TGridUnitEditBtn *TGridEditSession::MakeUnitEditBtn() { return MadeOn(FGrid, FUnitEditBtn); }
TGridButton *TGridEditSession::MakeButton() { return MadeOn(FGrid, FGridButton); }
TGridSpin *TGridEditSession::MakeSpin(bool &Made) { return MadeOn(FGrid, FSpinEdit, Made); }
TGridDatePicker *TGridEditSession::MakeDatePicker(bool &Made) { return MadeOn(FGrid, FDateTimePicker, Made); }
TGridDateTimePicker *TGridEditSession::MakeDateAndTimePicker(bool &Made)
{
    return MadeOn(FGrid, FDateAndTimePicker, Made);
}

TGridDropDownEditor *TGridEditSession::DropDownEditor(TEditorType Kind)
{
    if (auto it = FDropDownEditors.find(Kind); it != FDropDownEditors.end())
        return it->second;
    if (!GridDropDownEditorFactory() || !IsDropDownEditorKind(Kind))
        return nullptr;
    TGridDropDownEditor *e = GridDropDownEditorFactory()(FGrid, Kind);
    if (e) {
        TWinControl *c = e->Control();
        c->SetVisible(false);
        c->SetEnabled(false);
        c->SetParent(FGrid);
    }
    FDropDownEditors[Kind] = e;
    return e;
}

void TGridEditSession::PassStartChar(TWinControl *Control)
{
    if (Control && !FStartEditChar.isNull() && FStartEditChar.unicode() != 0)
        PostMessage(Control->Handle(), WM_CHAR, WPARAM(FStartEditChar.unicode()), 0);
}

void TGridEditSession::SpecialOpened(TWinControl *Shown, const QString &Text)
{
    if (FDateTimePicker && Shown == FDateTimePicker)
        FDateTimePicker->OpenValue = FDateTimePicker->DateTime();
    FSpecialLoadText = Text;
    FSpecialActed = false;
}
