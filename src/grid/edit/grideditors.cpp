// The grid's special editor controls: what the family shares (leaving the
// control, validation on a navigation key, Tab, the end of an edit, the
// caret at the click, the cursor walk) and the combo; the other members are
// in grideditors_members.cpp.

#include "grid/grideditors.h"

#include "grid/grideditors_p.h"
#include "grid/stringgrid_p.h"
#include "grid/edit/editsession_p.h"

using namespace lwgrid;

TLoomStringGrid *GridOfEditorOwner(TComponent *AOwner)
{
    auto *g = dynamic_cast<TLoomStringGrid *>(AOwner);
    if (!g)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return g;
}

// ===========================================================================
// What the family shares

void TGridEditorCommon::Exit(TLoomStringGrid *g)
{
    // A close in progress hides the control itself; the focus it loses then
    // must not close a second time.
    if (!g->EditSession()->ClosingBlocked() && !(g->ComponentState() & csDestroying))
        g->HideInplaceEdit();
}

bool TGridEditorCommon::Validate(TLoomStringGrid *g, const QString &Text)
{
    return g->EditSession()->Validate(Text);
}

QString TGridEditorCommon::NewCellText(TLoomStringGrid *g) { return g->EditSession()->NewCellText(); }

void TGridEditorCommon::NoAutoAdvance(TLoomStringGrid *g) { g->EditSession()->HoldAdvance(); }

void TGridEditorCommon::EndWithKey(TLoomStringGrid *g, WORD &Key, TShiftState Shift)
{
    g->DoneInplaceEdit(Key, Shift);
    if (g->Navigation()->AdvanceOnEnter && g->Navigation()->AdvanceAutoEdit)
        g->ShowInplaceEdit();
    Key = 0;
}

void TGridEditorCommon::TabOn(TLoomStringGrid *g, TShiftState Shift)
{
    if (g->Options() & goTabs) {
        g->HideInplaceEdit();
        if (g->CanFocus())
            g->SetFocus();
        g->HandleTabKey((Shift & ssShift) != 0);
    } else if (g->HandleAllocated()) {
        g->HideInplaceEdit();
        PostMessage(g->Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
}

void TGridEditorCommon::FocusGrid(TLoomStringGrid *g)
{
    if (g->CanFocus())
        g->SetFocus();
}

void TGridEditorCommon::CaretAtClick(TLoomStringGrid *g, TWinControl *Edit)
{
    if (!g->LButFlg || !Edit->HandleAllocated())
        return;
    const TPoint p = Edit->ScreenToClient(GetCursorPos());
    if (!Edit->ClientRect().Contains(p))
        return;
    const LRESULT r = SendMessage(Edit->Handle(), EM_CHARFROMPOS, 0, MakeLParam(p.X, p.Y));
    if (r == LRESULT(-1))
        return;
    const int ch = LoWord(WPARAM(r));
    SendMessage(Edit->Handle(), EM_SETSEL, WPARAM(ch), LPARAM(ch));
    g->LButFlg = false;
}

int TGridEditorCommon::CellBeside(TLoomStringGrid *g, bool Forward)
{
    const int col = g->Col();
    int beside = -1;
    if (Forward && col < g->ColCount() - g->FixedRightCols() - 1)
        beside = col + std::max(0, g->CellSpan(g->RealColIndex(col), g->Row()).X) + 1;
    if (!Forward && col > g->FixedCols())
        beside = col - 1;
    return beside < g->ColCount() ? beside : -1;
}

bool TGridEditorCommon::CursorWalk(TLoomStringGrid *g, bool Forward, TGridCellEditor &E,
                                   const std::function<void()> &Refused)
{
    TNavigation *nav = g->Navigation();
    const TGridEditorKeys k = E.EditorKeys();
    const QString text = E.EditValue();
    auto check = [&] { return k.PlainCheck ? g->ValidateCell(text) : Validate(g, text); };
    const int beside = CellBeside(g, Forward);
    if (beside >= 0 && g->HasControlGraphic(g->RealColIndex(beside), g->Row())) {
        if (check()) {
            if (k.SettleWalk)
                E.Settled(true, gk::LeftRight);
            g->HideInplaceEdit();
            g->SetCol(beside);
        }
        return true;
    }
    // Both directions validate before the move.
    if (!check()) {
        Refused();
        return true;
    }
    if (k.SettleWalk)
        E.Settled(true, gk::LeftRight);
    g->HideInplaceEdit();
    FocusGrid(g);
    const TAdvanceDirection dir = nav->AdvanceDirection();
    nav->SetAdvanceDirection(adLeftRight);
    g->AdvanceToNextCell(g->Col(), g->Row(), false, false, Forward, false, true);
    nav->SetAdvanceDirection(dir);
    if (nav->CursorWalkAlwaysEdit)
        g->ShowInplaceEdit();
    else if (k.WalkLeavesHidden)
        g->HideInplaceEdit();
    return true;
}

int TGridEditorCommon::LookupMatch(TLoomStringGrid *g, TStrings *Items, const QString &Prefix)
{
    const bool cs = g->LookupCaseSensitive;
    const QString p = cs ? Prefix : Prefix.toUpper();
    for (int i = 0; i < Items->Count(); ++i) {
        const QString item = Items->Strings(i);
        if ((cs ? item : item.toUpper()).startsWith(p))
            return i;
    }
    return -1;
}

QString TGridEditorCommon::Completed(const QString &Text, int PrefixLength, const QString &Candidate)
{
    return Text.left(PrefixLength) + Candidate.mid(PrefixLength, 255);
}

bool TGridEditorCommon::KeyDown(TLoomStringGrid *g, TGridCellEditor &E, WORD &Key, TShiftState Shift)
{
    return g->EditSession()->EditorKeyDown(E, Key, Shift);
}

bool TGridEditorCommon::KeyUp(TLoomStringGrid *g, TGridCellEditor &E, WORD &Key, TShiftState Shift)
{
    return g->EditSession()->EditorKeyUp(E, Key, Shift);
}

bool TGridEditorCommon::Claims(TLoomStringGrid *g, const TGridCellEditor &E, TMessage &Message)
{
    return g->EditSession()->EditorClaims(E, Message);
}

void TGridEditorCommon::NoteUserAction(TLoomStringGrid *g) { g->EditSession()->NoteUserAction(); }

void TGridEditorCommon::FireEditChange(TLoomStringGrid *g, const QString &Text)
{
    if (!g->EditSession()->Loading())
        Fire(g->OnEditChange, g, g->Col(), g->Row(), Text);
}

// ===========================================================================
// TGridCombo

TGridCombo::TGridCombo(TComponent *AOwner) : TLsgComboBox(AOwner), FGrid(GridOfEditorOwner(AOwner))
{
    WorkMode = true;
    SetButtonWidth(16);
    ItemChange = false;
    // The grid completes typed text itself (DoChange).
    AutoComplete = false;
}

void TGridCombo::SizeDropDownWidth()
{
    int w = Width();
    TCanvas *c = FGrid->Canvas();
    c->Font()->Assign(Font());
    for (int i = 0; i < Items()->Count(); ++i) {
        const int t = c->TextWidth(Items()->Strings(i));
        if (Items()->Count() > DropDownCount()) {
            if (w - 25 < t)
                w = t + 25;
        } else if (w - 5 < t) {
            w = t + 8;
        }
    }
    SendMessage(Handle(), CB_SETDROPPEDWIDTH, WPARAM(w), 0);
}

void TGridCombo::LoadListValue(const QString &CellText, int Fallback)
{
    FLoadedText = CellText;
    FUserChose = false;
    const int i = Items()->IndexOf(CellText);
    SetItemIndex(i >= 0 ? i : Fallback);
    FLoadIndex = ItemIndex();
}

bool TGridCombo::UserChose() const { return FUserChose || ItemIndex() != FLoadIndex; }

QString TGridCombo::EditValue()
{
    // Until the user picks an item the cell keeps its own text (also one that
    // differs from its item only in letter case, or that is no item at all).
    if (ListStyle() && !UserChose())
        return FLoadedText;
    return Text();
}

void TGridCombo::SelectCellItem(const QString &CellText) { LoadListValue(CellText, -1); }

TGridEditorKeys TGridCombo::EditorKeys() const
{
    TGridEditorKeys k;
    // A list (or an open one) leaves by Left and Right; a text combo by the
    // page keys and, where its Up and Down reach it, by those.
    const uint16_t ends = ListStyle() || DroppedDown() ? gk::LeftRight : gk::Page | gk::UpDown;
    k.Ends = gk::Enter | gk::Tab | gk::Escape | ends;
    k.Validates = gk::Enter | gk::Tab | gk::UpDown;
    k.Claims = gk::Enter | gk::Escape;
    k.Tab = k.ClaimTab = TGridTabRule::Wanted;
    k.OnEnter = k.OnOther = TGridEditEnd::DoneReopen;
    k.OnEscape = TGridEditEnd::Hide;
    k.AltDownOwn = true;
    return k;
}

void TGridCombo::Settled(bool Accepted, uint16_t What)
{
    if (Accepted) {
        const QString cell = FGrid->CurrentCell();
        if (ListStyle())
            SelectCellItem(cell);
        else
            SetText(cell);
        return;
    }
    const QString v = TGridEditorCommon::NewCellText(FGrid);
    if (ListStyle()) {
        // The refused item shows, but a close writes the cell's own text.
        LoadListValue(FGrid->CurrentCell(), -1);
        SetItemIndex(Items()->IndexOf(v));
        FLoadIndex = ItemIndex();
    } else {
        SetText(v);
        if (What == gk::Tab) {
            SetSelStart(int(v.size()));
            SetSelLength(0);
        } else {
            SelectAll();
        }
    }
    Invalidate();
}

void TGridCombo::Revert()
{
    SetDroppedDown(false);
    const QString cell = FGrid->CurrentCell();
    if (ListStyle())
        SelectCellItem(cell);
    else
        SetText(cell);
}

bool TGridCombo::EndingStep(WORD &Key, TShiftState Shift)
{
    if (!ListStyle() && !DroppedDown())
        return false;
    TMouseActions *ma = FGrid->MouseActions();
    const bool directClose = ma->DirectComboClose;
    ma->DirectComboClose = false;
    SetDroppedDown(false);
    FGrid->HideInplaceEdit();
    ma->DirectComboClose = directClose;
    if (Key == VK_LEFT || Key == VK_RIGHT) {
        TGridEditorCommon::FocusGrid(FGrid);
        FGrid->EditSession()->PassKeyDown(Key, Shift);
    }
    if (Key == VK_PRIOR || Key == VK_NEXT || (Key >= VK_LEFT && Key <= VK_DOWN))
        Key = 0;
    return false;
}

bool TGridCombo::CaretAtEdge(bool AtEnd)
{
    if (ListStyle() || SelLength() != 0)
        return false;
    return SelStart() == (AtEnd ? int(Text().size()) : 0);
}

void TGridCombo::KeyDown(WORD &Key, TShiftState Shift)
{
    Forced = false;
    WorkMode = Key != VK_BACK && Key != VK_DELETE;
    TNavigation *nav = FGrid->Navigation();
    if ((Key == VK_UP || Key == VK_DOWN) && !nav->ComboGetUpDown && !DroppedDown() && !(Shift & ssAlt)) {
        // The cell being left takes the combo's value; the key then moves the
        // grid and stops here.
        FGrid->HideInplaceEdit();
        const bool alwaysEdit = nav->AlwaysEdit;
        nav->AlwaysEdit = false;
        TGridEditorCommon::FocusGrid(FGrid);
        nav->AlwaysEdit = alwaysEdit;
        FGrid->EditSession()->PassKeyDown(Key, Shift);
        Key = 0;
        return;
    }
    if (!FGrid->EditSession()->EditorKeyDown(*this, Key, Shift))
        TLsgComboBox::KeyDown(Key, Shift);
}

void TGridCombo::KeyPress(TKeyChar &Key)
{
    const int before = ItemIndex();
    if (FGrid->OnKeyPress)
        FGrid->OnKeyPress(this, Key);
    if (Key == 27) {
        Key = 0;
        return;
    }
    if (Key == 13 && OnReturnKey)
        OnReturnKey(this);
    if (Key == 13 || Key == 9) {
        Key = 0;
        return;
    }
    TLsgComboBox::KeyPress(Key);
    if (ItemIndex() != before && ItemIndex() >= 0)
        FireComboChange();
}

void TGridCombo::KeyUp(WORD &Key, TShiftState Shift)
{
    if (FGrid->EditSession()->EditorKeyUp(*this, Key, Shift))
        return;
    FGrid->EditSession()->ReleaseAdvance();
    if (Key != 0)
        TLsgComboBox::KeyUp(Key, Shift);
    DoChange();
}

void TGridCombo::DoChange()
{
    if (!WorkMode || !FGrid->Lookup || !HasEdit())
        return;
    const QString typed = Text();
    const QString prefix = typed.left(SelStart());
    if (prefix.isEmpty())
        return;
    const int n = int(prefix.size());
    int i = TGridEditorCommon::LookupMatch(FGrid, Items(), prefix);
    QString candidate;
    if (i >= 0) {
        candidate = Items()->Strings(i);
        SetItemIndex(i);
        FUserChose = true;
    } else {
        i = TGridEditorCommon::LookupMatch(FGrid, FGrid->LookupItems(), prefix);
        if (i < 0)
            return;
        candidate = FGrid->LookupItems()->Strings(i);
    }
    ItemIdx = i;
    ItemChange = true;
    const QString t = TGridEditorCommon::Completed(typed, n, candidate);
    SetText(t);
    SendMessage(Handle(), CB_SETEDITSEL, 0, MakeLParam(n, int(t.size())));
}

void TGridCombo::DoEnter()
{
    TLsgComboBox::DoEnter();
    if (!FGrid->Navigation()->EditSelectAll && Style() == csDropDown) {
        SetSelStart(int(Text().size()));
        SetSelLength(0);
    }
    TGridEditorCommon::CaretAtClick(FGrid, this);
}

void TGridCombo::DoExit()
{
    if (FGrid->LookupHistory && !Text().isEmpty() && Items()->IndexOf(Text()) < 0)
        Items()->Add(Text());
    TGridEditorCommon::Exit(FGrid);
    TLsgComboBox::DoExit();
}

void TGridCombo::Change()
{
    TLsgComboBox::Change();
    TGridEditorCommon::FireEditChange(FGrid, Text());
}

void TGridCombo::Select()
{
    // A pick by the user (list, arrow keys, typing): the cell takes it.
    FUserChose = true;
    TLsgComboBox::Select();
}

void TGridCombo::FireComboChange()
{
    const int rc = FGrid->RealCol();
    const int i = ItemIndex();
    const QString s = i >= 0 ? Items()->Strings(i) : Text();
    Fire(FGrid->OnComboChange, FGrid, rc, FGrid->Row(), i, s);
    Fire(FGrid->OnComboObjectChange, FGrid, rc, FGrid->Row(), i, s, i >= 0 ? Items()->Objects(i) : nullptr);
}

void TGridCombo::Wheel(int Delta)
{
    const int n = Items()->Count();
    const int i = ItemIndex();
    int next = i;
    if (Delta < 0 && i + 1 < n)
        next = i + 1;
    else if (Delta > 0 && i > 0)
        next = i - 1;
    if (next != i) {
        SetItemIndex(next);
        FUserChose = true;
        Invalidate();
    }
    if (ItemIndex() < 0)
        return;
    const QString s = Items()->Strings(ItemIndex());
    Fire(FGrid->OnEditChange, FGrid, FGrid->RealCol(), FGrid->Row(), s);
    FireComboChange();
}

void TGridCombo::WndProc(TMessage &Message)
{
    if (Message.Msg == WM_MOUSEWHEEL) {
        Wheel(GetWheelDelta(Message.WParam));
        Message.Result = 0;
        return;
    }
    if (Message.Msg == WM_CTLCOLORLISTBOX) {
        // The combo takes the colour of its cell (the selection's, when the
        // cell was selected); the open list keeps the table's own, so that
        // only its chosen item shows highlighted.
        DropList()->SetColor(FGrid->Color());
    }
    if (FGrid->EditSession()->EditorClaims(*this, Message))
        return;
    TLsgComboBox::WndProc(Message);
}
