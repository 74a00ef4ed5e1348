// The keyboard front end: the key-down and character messages before the
// standard grid handling sees them (check boxes, radios and buttons by key,
// Home and End, rows inserted and deleted, select-all, typing that opens the
// editor), the key-down follow-up after the standard handling (rows moved by
// Ctrl+arrows, the cursor wrap, disabled rows, the followed grid) and the
// key up.

#include "controls/celltext.h"
#include "grid/gridsearchpanel.h"
#include "grid/stringgrid_p.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/forms.h"
#include "grid/panels/panels_p.h"
#include "grid/input/selection_p.h"
#include "grid/edit/editsession_p.h"

using namespace lwgrid;

namespace {

bool IsVerticalKey(WORD k) { return k == VK_PRIOR || k == VK_NEXT || k == VK_UP || k == VK_DOWN; }
bool IsNavigationKey(WORD k) { return k >= VK_PRIOR && k <= VK_DOWN; }

} // namespace

bool TLoomStringGrid::HasCellControlMarkup(int ACol, int ARow)
{
    if (!EnableHTML || ACol < 0 || ARow < 0)
        return false;
    const QString s = Cells(ACol, ARow);
    return ClassifyCellText(s, true) == 1 && s.toUpper().contains(QLatin1String("<CONTROL"));
}

bool TLoomStringGrid::IsLastDataRow()
{
    return Row() + 1 == RowCount() - FFixedFooters || (FFloatingFooter->Visible() && Row() + 2 == RowCount());
}

void TLoomStringGrid::AutoAppendRow()
{
    if (!CanAddRow())
        return;
    const int cols = TotalColCount();
    if (!FFloatingFooter->Visible()) {
        SetRowCount(RowCount() + 1);
        for (int c = 0; c < cols; ++c)
            ClearCellAndObject(c, RowCount() - 1);
    } else {
        // The footer row stays last.
        QStringList footer;
        for (int c = 0; c < cols; ++c)
            footer << GridCells(c, RowCount() - 1);
        SetRowCount(RowCount() + 1);
        for (int c = 0; c < cols; ++c) {
            ClearCellAndObject(c, RowCount() - 2);
            SetGridCells(c, RowCount() - 1, footer[c]);
        }
    }
    if (FFloatingFooter->Visible() || FFixedFooters > 0)
        SetRow(Row() + 1);
    if (FFloatingFooter->Visible())
        RecalcFooters();
    Fire(OnAutoAddRow, this, RowCount() - FFixedFooters - 1);
}

// ===========================================================================
// Key down

void TLoomStringGrid::StandardKeyDown(TMessage &Message) { TBaseGrid::WndProc(Message); }

void TLoomStringGrid::AfterKeySelection()
{
    const TGridRect s = Selection();
    if (!(s == FMoveSelection)) {
        SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
        FMoveSelection = s;
    }
}

void TLoomStringGrid::HandleKeyDownMessage(TMessage &Message)
{
    WORD key = WORD(Message.WParam);
    FMoveSelection = Selection();
    const int realCol = RealCol();
    const int oldLeft = LeftCol();
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shiftDown = GetKeyState(VK_SHIFT) < 0;
    const bool alt = GetKeyState(VK_LMENU) < 0 || (Message.LParam & KF_ALTDOWN_BIT29);
    TShiftState shift = 0;
    if (ctrl)
        shift |= ssCtrl;
    if (shiftDown)
        shift |= ssShift;
    if (alt)
        shift |= ssAlt;
    auto fireKeyDown = [&] {
        if (OnKeyDown) {
            WORD k = key;
            OnKeyDown(this, k, shift);
        }
    };
    auto swallow = [&] {
        Message.WParam = 0;
        Message.Result = 1;
    };
    const bool keepHoriz = IsVerticalKey(key) && (Options() & goRowSelect) && LeftCol() != FixedCols() &&
                           FNavigation->KeepHorizScroll;

    // Scroll-only keys: the current cell stays.
    if (FNavigation->MoveScrollOnly && (IsVerticalKey(key) || key == VK_HOME || key == VK_END)) {
        const int vis = VisibleRowCount();
        switch (key) {
        case VK_PRIOR:
            SetTopRow(TopRow() > vis + FixedRows() ? TopRow() - vis : FixedRows());
            break;
        case VK_NEXT:
            if (TopRow() + vis < RowCount())
                SetTopRow(std::min(TopRow() + vis, std::max(FixedRows(), RowCount() - vis)));
            break;
        case VK_END: SetTopRow(std::max(FixedRows(), RowCount() - vis)); break;
        case VK_HOME: SetTopRow(FixedRows()); break;
        case VK_UP:
            if (TopRow() > FixedRows())
                SetTopRow(TopRow() - 1);
            break;
        case VK_DOWN:
            if (TopRow() + vis < RowCount())
                SetTopRow(TopRow() + 1);
            break;
        default: break;
        }
        Message.Result = 1;
        return;
    }

    const bool editKey = key == VK_RETURN || key == VK_F2;
    if (FMouseActions->EditOnDblClickOnly() && editKey && !(Options() & goEditing)) {
        const bool range = FMouseActions->RangeSelectAndEdit;
        FMouseActions->RangeSelectAndEdit = true;
        const bool editable = IsEditable(realCol, Row());
        FMouseActions->RangeSelectAndEdit = range;
        if (editable)
            SetOptions(Options() | goEditing);
    }
    if (FMouseActions->RangeSelectAndEdit && !(Options() & goEditing) && editKey) {
        if (!IsEditable(realCol, Row())) {
            fireKeyDown();
            swallow();
            return;
        }
        SetOptions(Options() | goEditing);
        ShowInplaceEdit();
    }
    if (key == 'F' && ctrl && FSearchFooter->Visible() && FPanels->SearchPanel() && FPanels->SearchPanel()->EditControl &&
        FPanels->SearchPanel()->EditControl->CanFocus())
        FPanels->SearchPanel()->EditControl->SetFocus();
    if (editKey) {
        if ((Options() & goEditing) && !IsEditable(realCol, Row())) {
            fireKeyDown();
            swallow();
            return;
        }
        // Form controls in the cell own Enter and F2: the first one opens.
        if (HasCellControlMarkup(realCol, Row())) {
            FocusNextCellControl(Col(), Row(), QString());
            Message.Result = 1;
            return;
        }
    }
    if (key == VK_RETURN && !IsEditable(realCol, Row())) {
        TCustomForm *f = GetParentForm(this);
        if (f && f->KeyPreview) {
            StandardKeyDown(Message);
        } else {
            fireKeyDown();
            swallow();
        }
        return;
    }

    // Check boxes, radios and buttons by key.
    if ((key == VK_RETURN || key == VK_SPACE) && HasControlGraphic(realCol, Row())) {
        bool canEdit = (Options() & goEditing) || FMouseActions->RangeSelectAndEdit;
        CanEditCellEx(realCol, Row(), canEdit);
        const TCellType kind = GetCellType(realCol, Row());
        if (key == VK_SPACE && HasCheckBox(realCol, Row())) {
            if ((canEdit || FControlLook->CheckAlwaysActive) && ToggleCellCheckBox(realCol, Row(), true)) {
                if (FShowModified->Enabled()) {
                    SetRowModified(Row(), true);
                    RepaintCell(0, Row());
                }
                bool state = false;
                GetCheckBoxState(realCol, RealRow(), state);
                CheckBoxClick(realCol, Row(), state);
            }
        } else if (key == VK_SPACE && kind == ctRadio) {
            if (canEdit || FControlLook->RadioAlwaysActive) {
                CycleRadioGroup(this, realCol, Row(), true);
                const TCellGraphic *g = GetCellGraphic(realCol, Row());
                Fire(OnRadioClick, this, realCol, Row(), g ? g->CellVar.toInt() : -1);
            }
        } else if (key == VK_SPACE && HasRadioButton(realCol, Row())) {
            if ((canEdit || FControlLook->RadioAlwaysActive) && SetRadioButtonChecked(realCol, Row(), true))
                Fire(OnRadioButtonClick, this, realCol, Row());
        } else if (HasButton(realCol, Row()) && canEdit) {
            ButtonClick(realCol, Row());
        }
        RepaintCell(Col(), Row());
    }

    bool done = false;
    HomeEndKey(Message, key, ctrl, shiftDown, shift, done);
    if (done)
        return;

    // Right and Left on a node row's merged cell expand and contract it.
    if ((key == VK_RIGHT || key == VK_LEFT) && IsNode(Row()) && IsMergedCell(realCol, Row())) {
        if (key == VK_RIGHT)
            ExpandNode(RealRow());
        else
            ContractNode(RealRow());
    }

    // Horizontal keys in row-select mode scroll the columns.
    if ((key == VK_LEFT || key == VK_RIGHT) && !IsNode(Row()) && (Options() & goRowSelect) &&
        ColCount() > VisibleColCount()) {
        auto scroll = [&] {
            if (key == VK_LEFT && LeftCol() > FixedCols())
                SetLeftCol(LeftCol() - 1);
            else if (key == VK_RIGHT && LeftCol() + VisibleColCount() < ColCount())
                SetLeftCol(LeftCol() + 1);
        };
        if (FNavigation->LeftRightRowSelect) {
            if (ctrl)
                scroll();
        } else {
            scroll();
            fireKeyDown();
            Message.Result = 0;
            return;
        }
    }

    if (key == VK_TAB && (Options() & goTabs)) {
        HandleTabKey(shiftDown);
        AfterKeySelection();
        Message.Result = 1;
        return;
    }

    // Fixed cells are stepped over.
    if (FNavigation->SkipFixedCells) {
        const bool rtl = BiDiMode() == bdRightToLeft;
        const WORD left = rtl ? VK_RIGHT : VK_LEFT, right = rtl ? VK_LEFT : VK_RIGHT;
        auto fixedAt = [&](int c, int r) { return IsFixed(c, r); };
        if (key == left && Col() > FixedCols() && fixedAt(Col() - 1, Row())) {
            int c = Col() - 1;
            while (c > FixedCols() && fixedAt(c, Row()))
                --c;
            if (c >= FixedCols() && !fixedAt(c, Row()))
                SetCol(c);
            fireKeyDown();
            key = 0;
        } else if (key == right && Col() < ColCount() - FFixedRightCols - 1 && fixedAt(Col() + 1, Row())) {
            int c = Col() + 1;
            while (c < ColCount() - FFixedRightCols - 1 && fixedAt(c, Row()))
                ++c;
            if (c < ColCount() - FFixedRightCols && !fixedAt(c, Row()))
                SetCol(c);
            fireKeyDown();
            key = 0;
        } else if (key == VK_UP && Row() > FixedRows() && fixedAt(Col(), Row() - 1)) {
            int r = Row() - 1;
            if (!(Options() & goRowSelect))
                while (r > FixedRows() && fixedAt(Col(), r))
                    --r;
            if ((Options() & goRowSelect) || !fixedAt(Col(), r))
                SetRow(r);
            fireKeyDown();
            key = 0;
        } else if (key == VK_DOWN && Row() < RowCount() - FFixedFooters - 1 && Row() + 1 < RowCount() &&
                   fixedAt(Col(), Row() + 1)) {
            int r = Row() + 1;
            if (!(Options() & goRowSelect))
                while (r < RowCount() - FFixedFooters - 1 && fixedAt(Col(), r))
                    ++r;
            if ((Options() & goRowSelect) || !fixedAt(Col(), r))
                SetRow(r);
            fireKeyDown();
            key = 0;
        }
        if (key == 0) {
            Message.WParam = 0;
            AfterKeySelection();
            return;
        }
    }
    if (key == VK_DOWN && IsLastDataRow() && FNavigation->AppendOnArrowDown)
        AutoAppendRow();
    if (FSelState->Rectangle() && !(Selection() == FMoveSelection)) {
        RepaintRect(TRect(Selection().Left, Selection().Top, Selection().Right, Selection().Bottom));
        FMoveSelection = Selection();
    }
    // The last row stays clear of the search panel.
    if (FSearchFooter->Visible() && TopRow() >= RowCount() - VisibleRowCount() && Row() >= RowCount() - 1) {
        if (key == VK_DOWN) {
            ScrollAboveSearchPanel();
            Message.Result = 1;
            fireKeyDown();
            return;
        }
        if ((key == VK_RIGHT && Col() == ColCount() - 1) || (key == VK_LEFT && Col() == FixedCols())) {
            Message.Result = 1;
            fireKeyDown();
            return;
        }
    }
    const int topBefore = TopRow();
    const bool footerLock = LockPaintForFooterKey(key);
    if (keepHoriz)
        BeginUpdate();
    StandardKeyDown(Message);
    FooterKeyDone(key, topBefore, footerLock);
    if (keepHoriz) {
        SetLeftCol(oldLeft);
        EndUpdate();
    }
    const int selRow = FMouseActions->DisjunctRowSelect() && FMouseActions->RowSelectPersistent ? RealRow() : Row();

    // Shortcuts after the standard handling.
    const bool noMods = !ctrl && !shiftDown && !alt;
    if (ClipboardShortcut(key, ctrl, shiftDown)) {
        AfterKeySelection();
        return;
    }
    if (key == VK_INSERT && noMods && FNavigation->AllowInsertRow) {
        KeyInsertRow();
    } else if (key == 'A' && ctrl) {
        if (Options() & (goRowSelect | goRangeSelect))
            KeySelectAll();
        AfterKeySelection();
        return;
    } else if (IsNavigationKey(key) && (FMouseActions->DisjunctRowSelect() || FMouseActions->DisjunctColSelect())) {
        const TGridRect s = Selection();
        if (FMouseActions->DisjunctRowSelect()) {
            if (!shiftDown && !ctrl)
                ClearRowSelect();
            if (shiftDown) {
                for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r)
                    SetRowSelect(r, r >= s.Top && r <= std::min(s.Bottom, RowCount() - FFixedFooters - 1));
            } else {
                SetRowSelect(selRow, true);
            }
        }
        if (FMouseActions->DisjunctColSelect()) {
            if (!shiftDown && !ctrl)
                ClearColSelect();
            if (shiftDown) {
                for (int c = FixedCols(); c < ColCount(); ++c)
                    SetColSelect(c, c >= s.Left && c <= s.Right);
            } else {
                SetColSelect(Col(), true);
            }
        }
        if (NumHiddenRows() > 0)
            Invalidate();
    } else if (key == VK_SPACE && (FMouseActions->DisjunctRowSelect() || FMouseActions->DisjunctColSelect())) {
        if (FMouseActions->DisjunctRowSelect())
            SetRowSelect(selRow, !RowSelect(selRow));
        if (FMouseActions->DisjunctColSelect())
            SetColSelect(Col(), !ColSelect(Col()));
    } else if (key == VK_DELETE && !alt && FNavigation->AllowDeleteRow &&
               RowCount() - FFixedFooters - FixedRows() >= 1) {
        KeyDeleteRow();
    } else if (editKey) {
        SaveEditStartCell(Col(), Row());
    }
    AfterKeySelection();
}

void TLoomStringGrid::HomeEndKey(TMessage &Message, WORD Key, bool Ctrl, bool Shift, TShiftState KeyShift, bool &Done)
{
    if (Key != VK_HOME && Key != VK_END)
        return;
    const int keepLeft = LeftCol();
    const THomeEndAction how = FNavigation->HomeEndKey;
    auto fire = [&] {
        if (OnKeyDown) {
            WORD k = Key;
            OnKeyDown(this, k, KeyShift);
        }
    };
    auto base = [&] {
        if (!IsBaseCell(RealCol(), Row())) {
            const TPoint b = BaseCell(RealCol(), Row());
            TBaseGrid::FocusCell(DisplColIndex(b.X), b.Y, true);
        }
    };
    auto finish = [&] {
        fire();
        Message.Result = 0;
        Done = true;
    };
    // A grid of one fixed row only: the standard handling and nothing else.
    auto onlyFixedRow = [&] {
        if (FixedRowAlways && RowCount() == 1) {
            StandardKeyDown(Message);
            Done = true;
            return true;
        }
        return false;
    };
    // Column to go to: a row without an enterable column keeps the current one.
    auto tabColumn = [&](int r) {
        const int c = FirstTabColumn(r);
        return c >= 0 ? c : Col();
    };

    if (how == heFirstLastCell && !Ctrl) {
        if (Key == VK_HOME)
            TBaseGrid::FocusCell(FixedCols(), FixedRows(), true);
        else
            TBaseGrid::FocusCell(ColCount() - 1, RowCount() - 1, true);
        base();
        finish();
        return;
    }
    if (how == heFirstLastRow && !Ctrl) {
        if (onlyFixedRow())
            return;
        const int fromRow = Row();
        if (Key == VK_HOME) {
            SetRow(FixedRows());
        } else {
            const int last = FFloatingFooter->Visible() && RowCount() > 2 ? RowCount() - 2
                                                                         : RowCount() - FFixedFooters - 1;
            if (FFixedFooters > 0 && !FFloatingFooter->Visible())
                SetTopRow(std::max(FixedRows(), RowCount() - VisibleRowCount()));
            SetRow(last);
        }
        base();
        if (!Shift && FMouseActions->DisjunctRowSelect()) {
            ClearRowSelect();
            for (int r = Selection().Top; r <= Selection().Bottom; ++r)
                SetRowSelect(r, true);
        }
        if (Shift) {
            SetSelection(TGridRect(0, std::min(fromRow, Row()), ColCount() - 1, std::max(fromRow, Row())));
            if (FMouseActions->DisjunctRowSelect())
                for (int r = Selection().Top; r <= Selection().Bottom; ++r)
                    SetRowSelect(r, true);
        }
        if (Key == VK_END && FFloatingFooter->Visible())
            SetTopRow(std::max(FixedRows(), RowCount() - VisibleRowCount()));
        finish();
        KeepHorizScrollAfterKey(keepLeft);
        return;
    }
    if (how != heFirstLastColumn)
        return;
    if (Key == VK_HOME && Ctrl) {
        SetRow(FixedRows());
        SetCol(tabColumn(Row()));
        base();
        SetLeftCol(FirstNavigableColumn());
        finish();
        return;
    }
    if (Ctrl || (Options() & goRowSelect))
        return;
    if (onlyFixedRow())
        return;
    if (Key == VK_HOME) {
        if (Shift) {
            SetSelection(TGridRect(Col(), Row(), FixedCols(), Row()));
            RepaintRow(Row());
        } else {
            SetCol(tabColumn(Row()));
            base();
            SetLeftCol(FirstNavigableColumn());
        }
    } else {
        if (Shift) {
            SetSelection(TGridRect(Col(), Row(), ColCount() - FFixedRightCols - 1, Row()));
            RepaintRow(Row());
        } else {
            SetCol(ColCount() - 1);
            base();
            SetLeftCol(std::max(FixedCols(), ColCount() - VisibleColCount()));
        }
    }
    finish();
}

bool TLoomStringGrid::KeyOnChildRow()
{
    // Under a filter the shown rows are no node's span.
    return HasNodes() && !FilterActive() && !IsNode(Row()) && GetParentRow(Row()) != -1;
}

void TLoomStringGrid::KeyInsertRow()
{
    bool can = true;
    Fire(OnCanInsertRow, this, Row(), can);
    if (!can)
        return;
    const bool after = FNavigation->InsertPosition == pInsertAfter;
    if (KeyOnChildRow()) {
        // A row inserted among a node's children is one of them: the node's
        // span grows, and contracting the node hides it with the others.
        const int real = RealRow() + (after ? 1 : 0);
        InsertChildRow(RealRow(), after ? 1 : 0);
        Fire(OnAutoInsertRow, this, real);
        Modified = true;
        SetRow(std::min(DisplRowIndex(real), RowCount() - 1));
        RecalcFooters();
        return;
    }
    // Places as real rows, taken while the filter still shows what the user
    // sees: rows hidden above (filtered, hidden, in a collapsed node) do not
    // shift them.
    int at = RealRow();
    bool onlyFixed = false;
    const bool filter = FilterActive();
    if (after) {
        if (FixedRowAlways && RowCount() == FixedRows())
            onlyFixed = true;
        else if (filter)
            at = RealRow() + 1; // directly after it, not after the rows filtered out below it
        else
            at = Row() + 1 < RowCount() ? RealRowIndex(Row() + 1) : TotalRowCount();
    }
    SetFilterActive(false);
    InsertRowAt(at);
    Fire(OnAutoInsertRow, this, at);
    Modified = true;
    SetFilterActive(filter);
    SetRow(std::min(onlyFixed ? 1 : DisplRowIndex(at), RowCount() - 1));
    RecalcFooters();
}

void TLoomStringGrid::KeyDeleteRow()
{
    const int r = RealRow();
    if (KeyOnChildRow()) {
        // One of a node's children: the node's span shrinks with it.
        bool can = true;
        Fire(OnCanDeleteRow, this, r, can);
        if (!can)
            return;
        RemoveChildRow(r);
        Fire(OnAutoDeleteRow, this, r);
        SetRow(std::min(Row(), RowCount() - 1));
        SaveEditStartCell(Col(), Row());
        Modified = true;
        RecalcFooters();
        return;
    }
    const bool filter = FilterActive();
    SetFilterActive(false);
    bool can = true;
    Fire(OnCanDeleteRow, this, r, can);
    if (!can) {
        SetFilterActive(filter);
        return;
    }
    DeleteRowAt(r);
    SetFilterActive(filter);
    if (FFloatingFooter->Visible() && Row() == RowCount() - 1)
        SetRow(RowCount() - 2);
    SaveEditStartCell(Col(), Row());
    Modified = true;
    RecalcFooters();
}

void TLoomStringGrid::KeySelectAll()
{
    const TGridRect all(FirstNavigableColumn(), FixedRows(), ColCount() - FFixedRightCols - 1,
                        RowCount() - FFixedFooters - 1);
    if (all.Right < all.Left || all.Bottom < all.Top)
        return;
    if (FMouseActions->DisjunctRowSelect())
        for (int r = FixedRows(); r <= all.Bottom; ++r)
            SetRowSelect(r, true);
    SetSelection(all);
    TBaseGrid::FocusCell(all.Right, all.Bottom, false);
    SetSelection(all);
}

// ===========================================================================
// Characters

void TLoomStringGrid::HandleCharMessage(TMessage &Message)
{
    const int realCol = RealCol();
    if (HasCellControlMarkup(realCol, Row())) {
        Message.Result = 1;
        return;
    }
    if (FMouseActions->EditOnDblClickOnly()) {
        bool canEdit = true;
        CanEditCellEx(realCol, Row(), canEdit);
        if (canEdit)
            SetOptions(Options() | goEditing);
    }
    TKeyChar ch = TKeyChar(Message.WParam);
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (FNavigation->AllowClipboardShortCuts && ctrl && (ch == 3 || ch == 22 || ch == 24)) {
        Message.WParam = 0;
        return;
    }
    const bool graphic = HasControlGraphic(realCol, Row());
    if (FMouseActions->RangeSelectAndEdit && !graphic && IsEditable(realCol, Row()) && ch != 9 && ch != 27 &&
        !ctrl) {
        if (OnKeyPress)
            OnKeyPress(this, ch);
        FSession->SetStartChar(QChar(ch));
        SetOptions(Options() | goEditing);
        // A cell scrolled away comes back: the editor opens in view.
        ScrollInView(Col(), Row());
        if (ch != 0) {
            ShowInplaceEdit();
            if (TInplaceEdit *e = InplaceEditor(); e && e->Visible() && e->HandleAllocated())
                PostMessage(e->Handle(), WM_CHAR, WPARAM(ch), 0);
        }
        return;
    }
    if (ch == u'.' && ExcelStyleDecimalSeparator && (Message.LParam & KF_KEYPAD_BIT22))
        ch = FormatSettings.DecimalSeparator.unicode();
    Message.WParam = ch;
    bool passed = false;
    if (graphic && ch == 13 && FNavigation->AdvanceOnEnter) {
        TBaseGrid::WndProc(Message);
        passed = true;
    }
    if ((Options() & goEditing) && ch != 9 && (ch == 8 || (ch >= 32 && ch <= 255))) {
        if (OnKeyPress)
            OnKeyPress(this, ch);
        Message.WParam = ch;
        FSession->SetStartChar(QChar(ch));
        if (!graphic && ch != 0 && !(Options() & goRowSelect)) {
            // The editor opens on the current cell only when the grid agrees.
            if (Row() < TopRow())
                SetTopRow(Row());
            if (Col() < LeftCol())
                SetLeftCol(Col());
            ScrollInView(Col(), Row());
            FSession->NoteEditText(CurrentCell());
            ShowEditorChar(QChar(ch));
        }
        return;
    }
    if (!passed)
        TBaseGrid::WndProc(Message);
}

void TLoomStringGrid::HandleDialogChar(TMessage &Message)
{
    Message.Result = SearchPanelAccelerator(TKeyChar(Message.WParam)) ? 1 : 0;
}

// ===========================================================================
// Key up and the key-down follow-up

void TLoomStringGrid::KeyUp(WORD &Key, TShiftState Shift)
{
    if (IsNavigationKey(Key) || Key == VK_INSERT || Key == VK_DELETE)
        FLookupKey.clear();
    TGridRect s0 = Selection();
    if (s0.Left > s0.Right)
        std::swap(s0.Left, s0.Right);
    if (s0.Top > s0.Bottom)
        std::swap(s0.Top, s0.Bottom);
    const WORD key = Key;
    TBaseGrid::KeyUp(Key, Shift);
    if (FNavigation->AlwaysEdit &&
        (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN || (key == VK_TAB && (Options() & goTabs))) &&
        !HasControlGraphic(RealCol(), Row()))
        ShowInplaceEdit();
    if (!(Selection() == FMoveSelection) && (key == VK_TAB || (key >= VK_LEFT && key <= VK_DOWN))) {
        const TGridRect s = Selection();
        SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
    if (!FMouseActions->DisjunctCellSelect() || (Options() & goEditing))
        return;
    if (Shift & ssShift) {
        for (int r = s0.Top; r <= s0.Bottom; ++r)
            for (int c = s0.Left; c <= s0.Right; ++c)
                SetCellSelected(c, r, false);
        const TGridRect s = Selection();
        for (int r = std::min(s.Top, s.Bottom); r <= std::max(s.Top, s.Bottom); ++r)
            for (int c = std::min(s.Left, s.Right); c <= std::max(s.Left, s.Right); ++c)
                if (c != Col() || r != Row())
                    SetCellSelected(c, r, true);
    }
    if (key == VK_SPACE) {
        // The base cell by its shown column, as the selected cells keep it.
        const TPoint rb = BaseCell(RealCol(), Row());
        const TPoint b(DisplColIndex(rb.X), rb.Y);
        if (IsFixed(b.X, b.Y)) {
            RepaintCell(Col(), Row());
            return;
        }
        bool can = true;
        Fire(OnSelectCell, this, b.X, b.Y, can);
        if (!can)
            return;
        if (Shift & ssCtrl) {
            SetCellSelected(b.X, b.Y, !CellSelected(b.X, b.Y));
        } else {
            FSelState->ClearCells();
            Invalidate();
            SetCellSelected(b.X, b.Y, true);
        }
        AddSpanToSelectedCells(b);
        RepaintCell(Col(), Row());
    }
}

void TLoomStringGrid::KeyDown(WORD &Key, TShiftState Shift)
{
    const int oldRow = Row();
    FLastKeyCell = TPoint(Col(), Row());
    TBaseGrid::KeyDown(Key, Shift);
    TGridRect s = Selection();
    const int top = std::min(s.Top, s.Bottom), bottom = std::max(s.Top, s.Bottom);
    if ((Shift & ssCtrl) && FNavigation->CursorMoveRows && (Key == VK_DOWN || Key == VK_UP)) {
        const int d = Key == VK_DOWN ? 1 : -1;
        if ((d > 0 && bottom < RowCount() - 1) || (d < 0 && top > FixedRows())) {
            if (top == bottom) {
                MoveRow(top, top + d);
                SetRow(top + d);
            } else {
                // The block moves by the row beside it going to the other end.
                if (d > 0)
                    MoveRow(bottom + 1, top);
                else
                    MoveRow(top - 1, bottom);
                SetSelection(TGridRect(FixedCols(), top + d, ColCount() - 1, bottom + d));
            }
        }
    }
    const TCursorAdvance adv = FNavigation->CursorAdvance;
    if (adv != caDefault) {
        const int firstCol = FixedCols(), lastCol = ColCount() - FFixedRightCols - 1;
        const int firstRow = FixedRows(), lastRow = RowCount() - FFixedFooters - 1;
        const bool snake = adv == caSnake;
        if (Key == VK_LEFT && FLastKeyCell.X == firstCol && Col() == firstCol) {
            if (snake && Row() > firstRow)
                TBaseGrid::FocusCell(lastCol, Row() - 1, true);
            else
                SetCol(lastCol);
        } else if (Key == VK_UP && FLastKeyCell.Y == firstRow && Row() == firstRow) {
            if (snake && Col() > firstCol)
                TBaseGrid::FocusCell(Col() - 1, lastRow, true);
            else
                SetRow(lastRow);
        } else if (Key == VK_RIGHT && FLastKeyCell.X == lastCol && Col() == lastCol) {
            if (snake && Row() < lastRow)
                TBaseGrid::FocusCell(firstCol, Row() + 1, true);
            else
                SetCol(firstCol);
        } else if (Key == VK_DOWN && FLastKeyCell.Y == lastRow && Row() == lastRow) {
            if (snake && Col() < lastCol)
                TBaseGrid::FocusCell(Col() + 1, firstRow, true);
            else
                SetRow(firstRow);
        }
    }
    if (FSelState->EnabledRowTracking() && FNavigation->SkipDisabledRows && Row() == oldRow) {
        if (Key == VK_UP) {
            for (int r = Row() - 1; r >= FixedRows(); --r)
                if (RowEnabled(r)) {
                    SetRow(r);
                    break;
                }
        } else if (Key == VK_DOWN) {
            for (int r = Row() + 1; r < RowCount(); ++r)
                if (RowEnabled(r)) {
                    SetRow(r);
                    break;
                }
        }
    }
    if (auto *sync = dynamic_cast<TLoomStringGrid *>(FSyncGrid->Grid())) {
        if (FSyncGrid->SelectionColumn && sync->Col() != Col())
            sync->SetCol(Col());
        if (FSyncGrid->SelectionRow && sync->Row() != Row())
            sync->SetRow(Row());
    }
}
