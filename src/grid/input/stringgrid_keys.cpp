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
#include "grid/stringgrid_private_p.h"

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
    return Row() + 1 == RowCount() - d->FFixedFooters || (d->FFloatingFooter->Visible() && Row() + 2 == RowCount());
}

void TLoomStringGrid::AutoAppendRow()
{
    if (!CanAddRow())
        return;
    const int cols = TotalColCount();
    if (!d->FFloatingFooter->Visible()) {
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
    if (d->FFloatingFooter->Visible() || d->FFixedFooters > 0)
        SetRow(Row() + 1);
    if (d->FFloatingFooter->Visible())
        RecalcFooters();
    Fire(OnAutoAddRow, this, RowCount() - d->FFixedFooters - 1);
}

// ===========================================================================
// Key down

void TLoomStringGrid::Private::StandardKeyDown(TMessage &Message) { q->TBaseGrid::WndProc(Message); }

void TLoomStringGrid::Private::AfterKeySelection()
{
    const TGridRect s = q->Selection();
    if (!(s == FMoveSelection)) {
        q->SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
        FMoveSelection = s;
    }
}

void TLoomStringGrid::HandleKeyDownMessage(TMessage &Message)
{
    WORD key = WORD(Message.WParam);
    d->FMoveSelection = Selection();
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
                           d->FNavigation->KeepHorizScroll;

    // Scroll-only keys: the current cell stays.
    if (d->FNavigation->MoveScrollOnly && (IsVerticalKey(key) || key == VK_HOME || key == VK_END)) {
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
    if (d->FMouseActions->EditOnDblClickOnly() && editKey && !(Options() & goEditing)) {
        const bool range = d->FMouseActions->RangeSelectAndEdit;
        d->FMouseActions->RangeSelectAndEdit = true;
        const bool editable = IsEditable(realCol, Row());
        d->FMouseActions->RangeSelectAndEdit = range;
        if (editable)
            SetOptions(Options() | goEditing);
    }
    if (d->FMouseActions->RangeSelectAndEdit && !(Options() & goEditing) && editKey) {
        if (!IsEditable(realCol, Row())) {
            fireKeyDown();
            swallow();
            return;
        }
        SetOptions(Options() | goEditing);
        ShowInplaceEdit();
    }
    if (key == 'F' && ctrl && d->FSearchFooter->Visible() && d->FPanels->SearchPanel() && d->FPanels->SearchPanel()->EditControl &&
        d->FPanels->SearchPanel()->EditControl->CanFocus())
        d->FPanels->SearchPanel()->EditControl->SetFocus();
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
            d->StandardKeyDown(Message);
        } else {
            fireKeyDown();
            swallow();
        }
        return;
    }

    // Check boxes, radios and buttons by key.
    if ((key == VK_RETURN || key == VK_SPACE) && HasControlGraphic(realCol, Row())) {
        bool canEdit = (Options() & goEditing) || d->FMouseActions->RangeSelectAndEdit;
        CanEditCellEx(realCol, Row(), canEdit);
        const TCellType kind = GetCellType(realCol, Row());
        if (key == VK_SPACE && HasCheckBox(realCol, Row())) {
            if ((canEdit || d->FControlLook->CheckAlwaysActive) && ToggleCellCheckBox(realCol, Row(), true)) {
                if (d->FShowModified->Enabled()) {
                    SetRowModified(Row(), true);
                    RepaintCell(0, Row());
                }
                bool state = false;
                GetCheckBoxState(realCol, RealRow(), state);
                CheckBoxClick(realCol, Row(), state);
            }
        } else if (key == VK_SPACE && kind == ctRadio) {
            if (canEdit || d->FControlLook->RadioAlwaysActive) {
                CycleRadioGroup(this, realCol, Row(), true);
                const TCellGraphic *g = GetCellGraphic(realCol, Row());
                Fire(OnRadioClick, this, realCol, Row(), g ? g->CellVar.toInt() : -1);
            }
        } else if (key == VK_SPACE && HasRadioButton(realCol, Row())) {
            if ((canEdit || d->FControlLook->RadioAlwaysActive) && SetRadioButtonChecked(realCol, Row(), true))
                Fire(OnRadioButtonClick, this, realCol, Row());
        } else if (HasButton(realCol, Row()) && canEdit) {
            ButtonClick(realCol, Row());
        }
        RepaintCell(Col(), Row());
    }

    bool done = false;
    d->HomeEndKey(Message, key, ctrl, shiftDown, shift, done);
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
        if (d->FNavigation->LeftRightRowSelect) {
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
        d->AfterKeySelection();
        Message.Result = 1;
        return;
    }

    // Fixed cells are stepped over.
    if (d->FNavigation->SkipFixedCells) {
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
        } else if (key == right && Col() < ColCount() - d->FFixedRightCols - 1 && fixedAt(Col() + 1, Row())) {
            int c = Col() + 1;
            while (c < ColCount() - d->FFixedRightCols - 1 && fixedAt(c, Row()))
                ++c;
            if (c < ColCount() - d->FFixedRightCols && !fixedAt(c, Row()))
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
        } else if (key == VK_DOWN && Row() < RowCount() - d->FFixedFooters - 1 && Row() + 1 < RowCount() &&
                   fixedAt(Col(), Row() + 1)) {
            int r = Row() + 1;
            if (!(Options() & goRowSelect))
                while (r < RowCount() - d->FFixedFooters - 1 && fixedAt(Col(), r))
                    ++r;
            if ((Options() & goRowSelect) || !fixedAt(Col(), r))
                SetRow(r);
            fireKeyDown();
            key = 0;
        }
        if (key == 0) {
            Message.WParam = 0;
            d->AfterKeySelection();
            return;
        }
    }
    if (key == VK_DOWN && IsLastDataRow() && d->FNavigation->AppendOnArrowDown)
        AutoAppendRow();
    if (d->FSelState->Rectangle() && !(Selection() == d->FMoveSelection)) {
        RepaintRect(TRect(Selection().Left, Selection().Top, Selection().Right, Selection().Bottom));
        d->FMoveSelection = Selection();
    }
    // The last row stays clear of the search panel.
    if (d->FSearchFooter->Visible() && TopRow() >= RowCount() - VisibleRowCount() && Row() >= RowCount() - 1) {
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
    const bool footerLock = d->LockPaintForFooterKey(key);
    if (keepHoriz)
        BeginUpdate();
    d->StandardKeyDown(Message);
    d->FooterKeyDone(key, topBefore, footerLock);
    if (keepHoriz) {
        SetLeftCol(oldLeft);
        EndUpdate();
    }
    const int selRow = d->FMouseActions->DisjunctRowSelect() && d->FMouseActions->RowSelectPersistent ? RealRow() : Row();

    // Shortcuts after the standard handling.
    const bool noMods = !ctrl && !shiftDown && !alt;
    if (d->ClipboardShortcut(key, ctrl, shiftDown)) {
        d->AfterKeySelection();
        return;
    }
    if (key == VK_INSERT && noMods && d->FNavigation->AllowInsertRow) {
        d->KeyInsertRow();
    } else if (key == 'A' && ctrl) {
        if (Options() & (goRowSelect | goRangeSelect))
            d->KeySelectAll();
        d->AfterKeySelection();
        return;
    } else if (IsNavigationKey(key) && (d->FMouseActions->DisjunctRowSelect() || d->FMouseActions->DisjunctColSelect())) {
        const TGridRect s = Selection();
        if (d->FMouseActions->DisjunctRowSelect()) {
            if (!shiftDown && !ctrl)
                ClearRowSelect();
            if (shiftDown) {
                for (int r = FixedRows(); r < RowCount() - d->FFixedFooters; ++r)
                    SetRowSelect(r, r >= s.Top && r <= std::min(s.Bottom, RowCount() - d->FFixedFooters - 1));
            } else {
                SetRowSelect(selRow, true);
            }
        }
        if (d->FMouseActions->DisjunctColSelect()) {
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
    } else if (key == VK_SPACE && (d->FMouseActions->DisjunctRowSelect() || d->FMouseActions->DisjunctColSelect())) {
        if (d->FMouseActions->DisjunctRowSelect())
            SetRowSelect(selRow, !RowSelect(selRow));
        if (d->FMouseActions->DisjunctColSelect())
            SetColSelect(Col(), !ColSelect(Col()));
    } else if (key == VK_DELETE && !alt && d->FNavigation->AllowDeleteRow &&
               RowCount() - d->FFixedFooters - FixedRows() >= 1) {
        d->KeyDeleteRow();
    } else if (editKey) {
        SaveEditStartCell(Col(), Row());
    }
    d->AfterKeySelection();
}

void TLoomStringGrid::Private::HomeEndKey(TMessage &Message, WORD Key, bool Ctrl, bool Shift, TShiftState KeyShift, bool &Done)
{
    if (Key != VK_HOME && Key != VK_END)
        return;
    const int keepLeft = q->LeftCol();
    const THomeEndAction how = FNavigation->HomeEndKey;
    auto fire = [&] {
        if (q->OnKeyDown) {
            WORD k = Key;
            q->OnKeyDown(q, k, KeyShift);
        }
    };
    auto base = [&] {
        if (!q->IsBaseCell(q->RealCol(), q->Row())) {
            const TPoint b = q->BaseCell(q->RealCol(), q->Row());
            q->TBaseGrid::FocusCell(q->DisplColIndex(b.X), b.Y, true);
        }
    };
    auto finish = [&] {
        fire();
        Message.Result = 0;
        Done = true;
    };
    // A grid of one fixed row only: the standard handling and nothing else.
    auto onlyFixedRow = [&] {
        if (q->FixedRowAlways && q->RowCount() == 1) {
            StandardKeyDown(Message);
            Done = true;
            return true;
        }
        return false;
    };
    // Column to go to: a row without an enterable column keeps the current one.
    auto tabColumn = [&](int r) {
        const int c = q->FirstTabColumn(r);
        return c >= 0 ? c : q->Col();
    };

    if (how == heFirstLastCell && !Ctrl) {
        if (Key == VK_HOME)
            q->TBaseGrid::FocusCell(q->FixedCols(), q->FixedRows(), true);
        else
            q->TBaseGrid::FocusCell(q->ColCount() - 1, q->RowCount() - 1, true);
        base();
        finish();
        return;
    }
    if (how == heFirstLastRow && !Ctrl) {
        if (onlyFixedRow())
            return;
        const int fromRow = q->Row();
        if (Key == VK_HOME) {
            q->SetRow(q->FixedRows());
        } else {
            const int last = FFloatingFooter->Visible() && q->RowCount() > 2 ? q->RowCount() - 2
                                                                         : q->RowCount() - FFixedFooters - 1;
            if (FFixedFooters > 0 && !FFloatingFooter->Visible())
                q->SetTopRow(std::max(q->FixedRows(), q->RowCount() - q->VisibleRowCount()));
            q->SetRow(last);
        }
        base();
        if (!Shift && FMouseActions->DisjunctRowSelect()) {
            q->ClearRowSelect();
            for (int r = q->Selection().Top; r <= q->Selection().Bottom; ++r)
                q->SetRowSelect(r, true);
        }
        if (Shift) {
            q->SetSelection(TGridRect(0, std::min(fromRow, q->Row()), q->ColCount() - 1, std::max(fromRow, q->Row())));
            if (FMouseActions->DisjunctRowSelect())
                for (int r = q->Selection().Top; r <= q->Selection().Bottom; ++r)
                    q->SetRowSelect(r, true);
        }
        if (Key == VK_END && FFloatingFooter->Visible())
            q->SetTopRow(std::max(q->FixedRows(), q->RowCount() - q->VisibleRowCount()));
        finish();
        KeepHorizScrollAfterKey(keepLeft);
        return;
    }
    if (how != heFirstLastColumn)
        return;
    if (Key == VK_HOME && Ctrl) {
        q->SetRow(q->FixedRows());
        q->SetCol(tabColumn(q->Row()));
        base();
        q->SetLeftCol(q->FirstNavigableColumn());
        finish();
        return;
    }
    if (Ctrl || (q->Options() & goRowSelect))
        return;
    if (onlyFixedRow())
        return;
    if (Key == VK_HOME) {
        if (Shift) {
            q->SetSelection(TGridRect(q->Col(), q->Row(), q->FixedCols(), q->Row()));
            RepaintRow(q->Row());
        } else {
            q->SetCol(tabColumn(q->Row()));
            base();
            q->SetLeftCol(q->FirstNavigableColumn());
        }
    } else {
        if (Shift) {
            q->SetSelection(TGridRect(q->Col(), q->Row(), q->ColCount() - FFixedRightCols - 1, q->Row()));
            RepaintRow(q->Row());
        } else {
            q->SetCol(q->ColCount() - 1);
            base();
            q->SetLeftCol(std::max(q->FixedCols(), q->ColCount() - q->VisibleColCount()));
        }
    }
    finish();
}

bool TLoomStringGrid::Private::KeyOnChildRow()
{
    // Under a filter the shown rows are no node's span.
    return q->HasNodes() && !q->FilterActive() && !q->IsNode(q->Row()) && q->GetParentRow(q->Row()) != -1;
}

bool TLoomStringGrid::Private::RealChildRow(int RealRow)
{
    if (!q->HasNodes())
        return false;
    const int r = q->DisplRowIndex(RealRow);
    return r >= q->FixedRows() && r < q->RowCount() && !q->IsNode(r) && q->GetParentRow(r) != -1;
}

void TLoomStringGrid::Private::KeyInsertRow()
{
    bool can = true;
    Fire(q->OnCanInsertRow, q, q->Row(), can);
    if (!can)
        return;
    const bool after = FNavigation->InsertPosition == pInsertAfter;
    if (KeyOnChildRow()) {
        // A row inserted among a node's children is one of them: the node's
        // span grows, and contracting the node hides it with the others.
        const int real = q->RealRow() + (after ? 1 : 0);
        q->InsertChildRow(q->RealRow(), after ? 1 : 0);
        Fire(q->OnAutoInsertRow, q, real);
        q->Modified = true;
        q->SetRow(std::min(q->DisplRowIndex(real), q->RowCount() - 1));
        q->RecalcFooters();
        return;
    }
    // Places as real rows, taken while the filter still shows what the user
    // sees: rows hidden above (filtered, hidden, in a collapsed node) do not
    // shift them.
    int at = q->RealRow();
    bool onlyFixed = false;
    const bool filter = q->FilterActive();
    if (after) {
        if (q->FixedRowAlways && q->RowCount() == q->FixedRows())
            onlyFixed = true;
        else if (filter)
            at = q->RealRow() + 1; // directly after it, not after the rows filtered out below it
        else
            at = q->Row() + 1 < q->RowCount() ? q->RealRowIndex(q->Row() + 1) : q->TotalRowCount();
    }
    const int keyRow = q->RealRow();
    q->SetFilterActive(false);
    // A child row the filter showed alone is still one of its node's.
    if (filter && RealChildRow(keyRow)) {
        q->InsertChildRow(keyRow, after ? 1 : 0);
        at = keyRow + (after ? 1 : 0);
    } else {
        q->InsertRowAt(at);
    }
    Fire(q->OnAutoInsertRow, q, at);
    q->Modified = true;
    q->SetFilterActive(filter);
    q->SetRow(std::min(onlyFixed ? 1 : q->DisplRowIndex(at), q->RowCount() - 1));
    q->RecalcFooters();
}

void TLoomStringGrid::Private::KeyDeleteRow()
{
    const int r = q->RealRow();
    if (KeyOnChildRow()) {
        // One of a node's children: the node's span shrinks with it.
        bool can = true;
        Fire(q->OnCanDeleteRow, q, r, can);
        if (!can)
            return;
        q->RemoveChildRow(r);
        Fire(q->OnAutoDeleteRow, q, r);
        q->SetRow(std::min(q->Row(), q->RowCount() - 1));
        q->SaveEditStartCell(q->Col(), q->Row());
        q->Modified = true;
        q->RecalcFooters();
        return;
    }
    const bool filter = q->FilterActive();
    q->SetFilterActive(false);
    bool can = true;
    Fire(q->OnCanDeleteRow, q, r, can);
    if (!can) {
        q->SetFilterActive(filter);
        return;
    }
    if (filter && RealChildRow(r))
        q->RemoveChildRow(r);
    else
        q->DeleteRowAt(r);
    q->SetFilterActive(filter);
    if (FFloatingFooter->Visible() && q->Row() == q->RowCount() - 1)
        q->SetRow(q->RowCount() - 2);
    q->SaveEditStartCell(q->Col(), q->Row());
    q->Modified = true;
    q->RecalcFooters();
}

void TLoomStringGrid::Private::KeySelectAll()
{
    const TGridRect all(q->FirstNavigableColumn(), q->FixedRows(), q->ColCount() - FFixedRightCols - 1,
                        q->RowCount() - FFixedFooters - 1);
    if (all.Right < all.Left || all.Bottom < all.Top)
        return;
    if (FMouseActions->DisjunctRowSelect())
        for (int r = q->FixedRows(); r <= all.Bottom; ++r)
            q->SetRowSelect(r, true);
    q->SetSelection(all);
    q->TBaseGrid::FocusCell(all.Right, all.Bottom, false);
    q->SetSelection(all);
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
    if (d->FMouseActions->EditOnDblClickOnly()) {
        bool canEdit = true;
        CanEditCellEx(realCol, Row(), canEdit);
        if (canEdit)
            SetOptions(Options() | goEditing);
    }
    TKeyChar ch = TKeyChar(Message.WParam);
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (d->FNavigation->AllowClipboardShortCuts && ctrl && (ch == 3 || ch == 22 || ch == 24)) {
        Message.WParam = 0;
        return;
    }
    const bool graphic = HasControlGraphic(realCol, Row());
    if (d->FMouseActions->RangeSelectAndEdit && !graphic && IsEditable(realCol, Row()) && ch != 9 && ch != 27 &&
        !ctrl) {
        if (OnKeyPress)
            OnKeyPress(this, ch);
        d->EditForTypedKey(QChar(ch), false);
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
    if (graphic && ch == 13 && d->FNavigation->AdvanceOnEnter) {
        TBaseGrid::WndProc(Message);
        passed = true;
    }
    if ((Options() & goEditing) && ch != 9 && (ch == 8 || (ch >= 32 && ch <= 255))) {
        if (OnKeyPress)
            OnKeyPress(this, ch);
        Message.WParam = ch;
        d->EditForTypedKey(QChar(ch), false);
        if (!graphic && ch != 0 && !(Options() & goRowSelect)) {
            // The editor opens on the current cell only when the grid agrees.
            if (Row() < TopRow())
                SetTopRow(Row());
            if (Col() < LeftCol())
                SetLeftCol(Col());
            ScrollInView(Col(), Row());
            d->EditForTypedKey(QChar(ch), true);
            ShowEditorChar(QChar(ch));
        }
        return;
    }
    if (!passed)
        TBaseGrid::WndProc(Message);
}

void TLoomStringGrid::HandleDialogChar(TMessage &Message)
{
    Message.Result = d->SearchPanelAccelerator(TKeyChar(Message.WParam)) ? 1 : 0;
}

// ===========================================================================
// Key up and the key-down follow-up

void TLoomStringGrid::KeyUp(WORD &Key, TShiftState Shift)
{
    if (IsNavigationKey(Key) || Key == VK_INSERT || Key == VK_DELETE)
        d->FLookupKey.clear();
    TGridRect s0 = Selection();
    if (s0.Left > s0.Right)
        std::swap(s0.Left, s0.Right);
    if (s0.Top > s0.Bottom)
        std::swap(s0.Top, s0.Bottom);
    const WORD key = Key;
    TBaseGrid::KeyUp(Key, Shift);
    if (d->FNavigation->AlwaysEdit &&
        (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN || (key == VK_TAB && (Options() & goTabs))) &&
        !HasControlGraphic(RealCol(), Row()))
        ShowInplaceEdit();
    if (!(Selection() == d->FMoveSelection) && (key == VK_TAB || (key >= VK_LEFT && key <= VK_DOWN))) {
        const TGridRect s = Selection();
        SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
    if (!d->FMouseActions->DisjunctCellSelect() || (Options() & goEditing))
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
            d->FSelState->ClearCells();
            Invalidate();
            SetCellSelected(b.X, b.Y, true);
        }
        d->AddSpanToSelectedCells(b);
        RepaintCell(Col(), Row());
    }
}

void TLoomStringGrid::KeyDown(WORD &Key, TShiftState Shift)
{
    const int oldRow = Row();
    d->FLastKeyCell = TPoint(Col(), Row());
    TBaseGrid::KeyDown(Key, Shift);
    TGridRect s = Selection();
    const int top = std::min(s.Top, s.Bottom), bottom = std::max(s.Top, s.Bottom);
    if ((Shift & ssCtrl) && d->FNavigation->CursorMoveRows && (Key == VK_DOWN || Key == VK_UP)) {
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
    const TCursorAdvance adv = d->FNavigation->CursorAdvance;
    if (adv != caDefault) {
        const int firstCol = FixedCols(), lastCol = ColCount() - d->FFixedRightCols - 1;
        const int firstRow = FixedRows(), lastRow = RowCount() - d->FFixedFooters - 1;
        const bool snake = adv == caSnake;
        if (Key == VK_LEFT && d->FLastKeyCell.X == firstCol && Col() == firstCol) {
            if (snake && Row() > firstRow)
                TBaseGrid::FocusCell(lastCol, Row() - 1, true);
            else
                SetCol(lastCol);
        } else if (Key == VK_UP && d->FLastKeyCell.Y == firstRow && Row() == firstRow) {
            if (snake && Col() > firstCol)
                TBaseGrid::FocusCell(Col() - 1, lastRow, true);
            else
                SetRow(lastRow);
        } else if (Key == VK_RIGHT && d->FLastKeyCell.X == lastCol && Col() == lastCol) {
            if (snake && Row() < lastRow)
                TBaseGrid::FocusCell(firstCol, Row() + 1, true);
            else
                SetCol(firstCol);
        } else if (Key == VK_DOWN && d->FLastKeyCell.Y == lastRow && Row() == lastRow) {
            if (snake && Col() < lastCol)
                TBaseGrid::FocusCell(Col() + 1, firstRow, true);
            else
                SetRow(firstRow);
        }
    }
    if (d->FSelState->EnabledRowTracking() && d->FNavigation->SkipDisabledRows && Row() == oldRow) {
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
    if (auto *sync = dynamic_cast<TLoomStringGrid *>(d->FSyncGrid->Grid())) {
        if (d->FSyncGrid->SelectionColumn && sync->Col() != Col())
            sync->SetCol(Col());
        if (d->FSyncGrid->SelectionRow && sync->Row() != Row())
            sync->SetRow(Row());
    }
}
