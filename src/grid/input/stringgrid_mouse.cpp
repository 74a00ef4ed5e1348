// The mouse front end: the press (check boxes, radio buttons, cell and
// expand buttons, links, direct editing, the standard press), the grid's own
// mouse-down, -move and -up operations around the standard ones, the release
// (held buttons fired, OnClick on fixed cells), the double click (column
// auto-size on a header border, OnDblClickCell, editing) and the right
// button (OnRightClickCell).

#include "controls/celltext.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid_p.h"
#include "platform/os/process.h"
#include "grid/input/selection_p.h"
#include "grid/input/pointer_p.h"
#include "grid/dnd/dragdrop_p.h"
#include "grid/edit/editsession_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

namespace {

TShiftState EventShift()
{
    if (GetKeyState(VK_MENU) < 0)
        return ssAlt;
    if (GetKeyState(VK_SHIFT) < 0)
        return ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        return ssCtrl;
    return 0;
}

} // namespace

std::function<bool(const QString &)> TLoomStringGrid::CellLinkOpener = [](const QString &Url) {
    return ShellOpen(Url);
};

bool TLoomStringGrid::OpenCellLink(const QString &Anchor)
{
    const QString a = Anchor.trimmed();
    const QString lower = a.toLower();
    // Cell texts are project data: a link never starts a program or opens a
    // file, only a web page or a mail.
    if (!lower.startsWith(QLatin1String("http://")) && !lower.startsWith(QLatin1String("https://")) &&
        !lower.startsWith(QLatin1String("mailto:")))
        return false;
    return CellLinkOpener && CellLinkOpener(a);
}

// ===========================================================================
// The press

void TLoomStringGrid::HandleLeftButtonDownMessage(TMessage &Message)
{
    const int x = GetXLParam(Message.LParam), y = GetYLParam(Message.LParam);
    auto standard = [&] { TBaseGrid::WndProc(Message); };
    d->FPointer->BeginPress();
    d->NotePressStart();
    int c = -1, r = -1;
    MouseToCell(x, y, c, r);
    const TGridRect sel = Selection();
    if (d->PressResizeHandle(Message, x, y))
        return;

    if ((Options() & goEditing) && d->FMouseActions->RangeSelectAndEdit &&
        !(c >= sel.Left && c < sel.Right && r >= sel.Top && r < sel.Bottom))
        SetOptions(Options() & ~TGridOptions(goEditing));
    bool allow = true;
    Fire(OnCanClickCell, this, r, c, allow);
    if (!allow)
        return;
    if (d->PressSelectorOrResize(Message, c, r, x, y))
        return;

    const TShiftState shift = EventShift();
    if (d->FMouseActions->DisjunctCellSelect() && !(shift & ssCtrl) && c >= FixedCols() && r >= FixedRows() &&
        d->FSelState->CellCount() > 0) {
        d->FSelState->ClearCells();
        Invalidate();
    }
    d->FLookupKey.clear();
    d->FPointer->NoteClickPos(x, y);
    d->NoteSpinButtonPress(x, y);
    d->NoteSizingPress(x, y);
    d->NoteMovePress(x, y, c, r);
    if (d->PressPaintStates(x, y))
        return;

    if (c < 0 || r < 0) {
        HideInplaceEdit();
        if (!FixedRowAlways)
            standard();
        return;
    }
    if (c >= 0 && r >= 0 && (c != Col() || r != Row()) && d->EditForPressElsewhere())
        return;
    const int rc = RealColIndex(c);
    const TPoint b = BaseCell(rc, r);
    const int bc = DisplColIndex(b.X), br = b.Y;
    if (d->FMouseActions->CaretPositioning)
        LButFlg = true;
    if (d->PressFixedSizing(x, y))
        return;
    const bool fixedCell = c < FixedCols() || r < FixedRows() || IsFixed(b.X, br);
    if (fixedCell)
        HideInplaceEdit();
    d->PressFixedAsButton(c, r, x);
    if (fixedCell && FixedCellEditBy(fceLeftClick, c, r, x, y))
        return;
    d->PressHeaderNode(c, r, x);

    // Outline nodes: the node glyph expands or contracts its node; the rest
    // of the node column only reports the click.
    if (c == 0 && r >= FixedRows() && HasNodes()) {
        const bool glyph = IsNode(r) && IsNodeButtonHit(r, x);
        if (glyph || (!d->FMouseActions->RowSelect && !(Options() & goRowSizing))) {
            if (OnMouseDown)
                OnMouseDown(this, mbLeft, shift, x, y);
            Fire(OnClickCell, this, r, c);
            if (glyph) {
                const int rr = RealRowIndex(r);
                bool allow = true;
                if (GetNodeState(r)) {
                    Fire(OnBeforeExpandNode, this, r, rr, allow);
                    if (allow) {
                        ExpandNode(rr);
                        Fire(OnExpandNode, this, r, rr);
                    }
                } else {
                    Fire(OnBeforeContractNode, this, r, rr, allow);
                    if (allow) {
                        ContractNode(rr);
                        Fire(OnContractNode, this, r, rr);
                    }
                }
                if (d->FMouseActions->MoveRowOnNodeClick)
                    SetRow(r);
            }
            return;
        }
    }
    if (d->PressRadioGroup(c, r, x, y))
        return;

    if (PressOnSelectedCell(x, y, c, r, shift))
        return;
    if (d->PressRating(c, r, x))
        return;

    // Cell and expand buttons: pushed on the press, fired on the release.
    if (HasButton(b.X, br) || HasExpand(b.X, br)) {
        const bool button = HasButton(b.X, br);
        HideInplaceEdit();
        if (!fixedCell) {
            d->FForceSel = true;
            TBaseGrid::FocusCell(bc, br, true);
            d->FForceSel = false;
        }
        const TRect hit = button ? CellButtonRect(bc, br) : ExpandButtonRect(bc, br);
        if (hit.Contains(TPoint(x, y))) {
            if (button)
                PushButton(bc, br, true);
            d->FPointer->SetPushedCellButton(TPoint(bc, br));
            SetMouseCapture(true);
            Fire(OnClickCell, this, r, c);
            return;
        }
    }

    // A press on a merged block goes to its base cell.
    int px = x, py = y;
    if (!fixedCell && IsMergedNonBaseCell(rc, r) && !OnMouseDown) {
        const TRect br2 = CellRect(bc, br);
        px = br2.Left + 2;
        py = br2.Top + 2;
        Message.LParam = MakeLParam(WORD(px), WORD(py));
    }
    if (r >= RowCount()) {
        standard();
        return;
    }
    d->NoteClickBorderOffsets();

    // Disjunct row and column selections.
    d->NoteDisjunctDeselect(c, r, shift);
    const bool hotmailCol = c == 0 && d->FMouseActions->HotmailRowSelect();
    if (d->FMouseActions->DisjunctRowSelect() && r >= FixedRows() && !hotmailCol) {
        if (shift & ssShift) {
            standard();
            SetSelection(TGridRect(c, r, sel.Left, sel.Top));
            return;
        }
        if (!(shift & ssCtrl) && !d->FMouseActions->DisjunctRowSelectNoCtrl) {
            d->FPointer->SetMouseDown(true);
            if (!(shift & ssAlt))
                ClearRowSelect();
        }
    }
    if (d->FMouseActions->DisjunctColSelect() && c >= FixedCols() && !(shift & ssCtrl)) {
        d->FPointer->SetMouseDown(true);
        ClearColSelect();
    }

    // Links and form controls in the cell's text.
    if (d->PressCellLinkOrControl(x, y, c, r, b))
        return;

    d->PressFixedSelection(c, r, Message.WParam);

    // Check boxes and radio buttons.
    bool canEdit = (Options() & goEditing) || d->FMouseActions->RangeSelectAndEdit;
    CanEditCellEx(b.X, br, canEdit);
    const bool inside = c < ColCount() && r < RowCount();
    if (((inside && canEdit) || d->FControlLook->CheckAlwaysActive || hotmailCol) &&
        (HasCheckBox(b.X, br) || HasRadioButton(b.X, br)) && IsInCheckBox(b.X, br, x, y)) {
        HideInplaceEdit();
        if (CanFocus() && !Focused())
            SetFocus();
        bool changed = false;
        if (HasRadioButton(b.X, br)) {
            changed = SetRadioButtonChecked(b.X, br, true);
            if (changed)
                Fire(OnRadioButtonClick, this, b.X, br);
        } else {
            changed = ToggleCellCheckBox(b.X, br, true);
        }
        if (changed && d->FShowModified->Enabled()) {
            SetRowModified(br, true);
            RepaintCell(0, br);
        }
        if (hotmailCol) {
            SetRowSelect(br, !RowSelect(br));
            RepaintCell(0, br);
        }
        bool state = false;
        if (!GetCheckBoxState(b.X, RealRowIndex(br), state))
            state = IsRadioButtonChecked(b.X, br);
        if (!d->FNavigation->AlwaysEdit && !fixedCell && (bc != Col() || br != Row()))
            MoveCurrent(bc, br, true, true);
        // A radio button reports its click here too.
        CheckBoxClick(b.X, br, state);
        if (HideFocusRect)
            RepaintCell(bc, br);
        if (r < FixedRows() && d->FMouseActions->CheckAllCheck) {
            for (int k = FixedRows(); k < RowCount(); ++k) {
                if (d->FMouseActions->HotmailRowSelect())
                    SetRowSelect(k, state);
                else
                    SetCheckBoxState(b.X, RealRowIndex(k), state);
            }
            Invalidate();
        }
        if (OnMouseDown)
            OnMouseDown(this, mbLeft, shift, x, y);
        Click();
        return;
    }

    // Drop-downs and direct editing.
    const bool dropDown = !fixedCell && d->FControlLook->DropDownAlwaysVisible && HasComboBox(b.X, br);
    const bool dblOnly = d->FMouseActions->EditOnDblClickOnly();
    if ((canEdit || (dblOnly && dropDown)) && (d->FMouseActions->DirectEdit || dropDown)) {
        if (dblOnly && dropDown)
            d->EditForDropDownPress();
        HideInplaceEdit();
        if (CanFocus() && !Focused())
            SetFocus();
    }
    const TRect cellRect = CellRect(bc, br);
    const bool inCell = cellRect.Contains(TPoint(x, y)) && sel.Left == bc && sel.Right == bc && sel.Top == br &&
                        sel.Bottom == br;
    bool editingOff = false;
    if (d->FMouseActions->RangeSelectAndEdit && !inCell && !fixedCell && !canEdit &&
        (Options() & goEditing)) {
        SetOptions(Options() & ~TGridOptions(goEditing));
        editingOff = true;
    }

    if (fixedCell && c >= FixedCols() && r >= FixedRows()) {
        // A cell made fixed by the fixed-cell test.
        if (!(d->FooterTakesLastRow() && r == RowCount() - 1))
            Fire(OnClickCell, this, r, c);
    } else {
        d->PressStandardCell(Message, c, r);
        bool nearBorder = false;
        if (r < FixedRows() && (Options() & goColSizing)) {
            const TRect hr = CellRect(c, r);
            nearBorder = std::abs(x - hr.Left) <= 4 || std::abs(x - hr.Right) <= 4;
        }
        if (!nearBorder)
            Fire(OnClickCell, this, r, c);
    }
    if (OnCellValidate) {
        d->FEntered = false;
        SaveEditStartCell(Col(), Row());
    }
    if (!fixedCell && IsMergedCell(b.X, br) && (inCell || d->FMouseActions->DirectEdit) && canEdit)
        ShowInplaceEdit();
    if (!fixedCell && px > cellRect.Left + 3 && px < cellRect.Right - 3 && (canEdit || (dblOnly && dropDown)) &&
        (d->FMouseActions->DirectEdit || dropDown) && !HasControlGraphic(b.X, br)) {
        if (dblOnly && dropDown && !(Options() & goEditing)) {
            SetOptions(Options() | goEditing);
            if (CanFocus())
                SetFocus();
        }
        bool move = true;
        CanChangeCell(bc, br, move);
        if (move) {
            if (bc != Col() || br != Row())
                TBaseGrid::FocusCell(bc, br, true);
            SaveEditStartCell(Col(), Row());
            ShowEditor();
        }
    }
    (void)editingOff; // the standard press already selected without goEditing
}

// ===========================================================================
// The grid's mouse operations around the standard ones

void TLoomStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (d->FPointer->StandardMouse()) {
        TBaseGrid::MouseDown(Button, Shift, X, Y);
        return;
    }
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    if (d->FMouseActions->RangeSelectAndEdit && Button == mbLeft && !d->FMouseActions->EditOnDblClickOnly() &&
        !(Shift & ssDouble)) {
        if (c == Col() && r == Row() && !(Options() & goEditing) && c >= 0 && r >= 0 && IsEditable(RealColIndex(c), r)) {
            SetOptions(Options() | goEditing);
            TBaseGrid::MouseDown(Button, Shift, X, Y);
            ShowInplaceEdit();
            return;
        }
        if ((Shift & ssShift) && (c != Col() || r != Row()) && (Options() & goEditing)) {
            SetOptions(Options() & ~TGridOptions(goEditing));
            TBaseGrid::MouseDown(Button, Shift, X, Y);
            return;
        }
    }
    d->EditForPress([&] { TBaseGrid::MouseDown(Button, Shift, X, Y); });
    if ((Shift & ssShift) && d->FSelState->Rectangle())
        Invalidate();
    if (auto *sync = dynamic_cast<TLoomStringGrid *>(d->FSyncGrid->Grid())) {
        if (d->FSyncGrid->SelectionColumn && sync->Col() != Col())
            sync->SetCol(Col());
        if (d->FSyncGrid->SelectionRow && sync->Row() != Row())
            sync->SetRow(Row());
    }
}

void TLoomStringGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    if (d->FPointer->StandardMouse()) {
        TBaseGrid::MouseMove(Shift, X, Y);
        return;
    }
    if (d->FPointer->MouseDownMove() && d->FMouseActions->RangeSelectAndEdit && (Options() & goEditing) && !EditMode() &&
        GridState() == gsSelecting)
        SetOptions(Options() & ~TGridOptions(goEditing));
    const TGridRect before = Selection();
    const int keepLeft = LeftCol();
    d->TrackPaintStates(X, Y);
    d->HoverMoveStep(X, Y);
    if (StartDragFromMouse(Shift, X, Y))
        return;
    MoveDragStep(X, Y);
    d->TrackSelectMouse(X, Y);
    d->LinkHoverStep(X, Y);
    d->CellHintMoveStep(X, Y);
    d->SelectingMouseMove(Shift, X, Y);
    if (d->FNavigation->KeepHorizScroll && d->FPointer->MouseKeepDown() && GridState() != gsColMoving && LeftCol() != keepLeft)
        SetLeftCol(keepLeft);
    d->SizingMoveStep(X, Y);
    if (!(Selection() == before))
        SelectionChanged(Selection().Left, Selection().Top, Selection().Right, Selection().Bottom);
}

void TLoomStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (d->FPointer->StandardMouse()) {
        TBaseGrid::MouseUp(Button, Shift, X, Y);
        return;
    }
    // A sizing released beyond the grid's edge is given up.
    if ((GridState() == gsColSizing && X > ClientWidth()) || (GridState() == gsRowSizing && Y > ClientHeight())) {
        TMessage cancel{WM_CANCELMODE, 0, 0, 0};
        TBaseGrid::WndProc(cancel);
        return;
    }
    // A click reports the selection it leaves, and again when the standard
    // release still changes it.
    const bool notify = Button == mbLeft || (Button == mbRight && d->FMouseActions->SelectOnRightClick);
    const TGridRect before = Selection();
    FilterButtonMouseUp(X, Y);
    d->ReleaseDisjunctCells(Button, Shift, X, Y);
    if (notify)
        SelectionChanged(before.Left, before.Top, before.Right, before.Bottom);
    TBaseGrid::MouseUp(Button, Shift, X, Y);
    // A sizing that changed nothing leaves no sizing behind.
    ColSized = RowSized = false;
    if (notify && !(Selection() == before))
        SelectionChanged(Selection().Left, Selection().Top, Selection().Right, Selection().Bottom);
}

// ===========================================================================
// The release

void TLoomStringGrid::HandleLeftButtonUpMessage(TMessage &Message)
{
    const int x = GetXLParam(Message.LParam), y = GetYLParam(Message.LParam);
    ColMoveFlg = false;
    if (!(ComponentState() & csDesigning))
        d->FDragState->HideArrows();
    d->FPointer->EndPress();
    d->ReleasePaintStates();
    // List-view headers drawn pressed come up.
    if (d->FLook == glListView) {
        d->RepaintRow(0);
        if (FixedCols() > 0)
            RepaintCol(0);
    }
    d->ReleaseFixedMouse(x, y);
    d->SizingReleaseStep();
    int c = -1, r = -1;
    MouseToCell(x, y, c, r);

    // A held cell or expand button fires when released over it.
    if (d->FPointer->PushedCellButton().X >= 0) {
        const TPoint pushed = d->FPointer->PushedCellButton();
        const int prc = RealColIndex(pushed.X);
        bool enabled = true;
        if (c >= 0 && r >= 0) {
            const TPoint b = BaseCell(RealColIndex(c), r);
            CanEditCellEx(b.X, b.Y, enabled);
            enabled = enabled && !IsFixed(b.X, b.Y);
        } else {
            enabled = (Options() & goEditing) != 0;
        }
        const bool fixedPushed = pushed.X < FixedCols() || pushed.Y < FixedRows();
        enabled = enabled || d->FControlLook->NoDisabledButtonLook || fixedPushed;
        if (HasButton(prc, pushed.Y))
            PushButton(pushed.X, pushed.Y, false);
        bool overButton = false;
        if (enabled && c >= 0 && r >= 0) {
            const TPoint b = BaseCell(RealColIndex(c), r);
            const int bc = DisplColIndex(b.X);
            if (HasButton(b.X, b.Y) && CellButtonRect(bc, b.Y).Contains(TPoint(x, y))) {
                ButtonClick(prc, pushed.Y);
                overButton = true;
            }
            if (HasExpand(b.X, b.Y) && ExpandButtonRect(bc, b.Y).Contains(TPoint(x, y))) {
                const bool expanded = ToggleExpand(prc, pushed.Y);
                RepaintCell(DisplColIndex(prc), pushed.Y);
                ExpandClick(prc, pushed.Y, expanded);
                overButton = true;
            }
        }
        d->FPointer->ClearPushedCellButton();
        SetMouseCapture(false);
        if (overButton) {
            d->FPointer->CancelClick();
            return;
        }
    }
    if (d->ReleaseOnCellButton(x, y, c, r)) {
        d->FPointer->CancelClick();
        return;
    }

    // OnClick for a release on a fixed cell (or outside the cells).
    if (d->FPointer->DoOnClick() && (r < FixedRows() || c < FixedCols())) {
        bool sizingBorder = false;
        if (r >= 0 && r < FixedRows() && (Options() & goColSizing) && c >= 0) {
            const TRect hr = CellRect(c, r);
            sizingBorder = std::abs(x - hr.Left) <= 4 || std::abs(x - hr.Right) <= 4;
        }
        if (!sizingBorder)
            Click();
    }
    d->FPointer->CancelClick();
    if (ReleaseSelectionClick())
        return;

    // A column drag ends without a click-to-sort, wherever it drops.
    const bool columnMoved = GridState() == gsColMoving;
    // So does a column or row sized by its border, wherever it is released.
    if (GridState() == gsColSizing || GridState() == gsRowSizing)
        d->FPointer->NoteSized();
    MoveDragDrop(x, y);
    TBaseGrid::WndProc(Message);
    d->ReleaseDisjunctSelection(c, r);
    d->ReleaseSelectionResize();

    d->ReleaseCellClick(Message.WParam, x, y, c, r, columnMoved);
}

// ===========================================================================
// The double click

void TLoomStringGrid::Private::AutoSizeMouse(int X, int ACol, int ARow, bool &Done)
{
    Done = false;
    if (ARow >= q->FixedRows() || !(q->Options() & goColSizing) || !FMouseActions->AutoSizeColOnDblClick)
        return;
    const TRect cr = q->CellRect(ACol, ARow);
    int target = -1;
    if (X - cr.Left <= 3 && X - cr.Left >= -3) {
        FPointer->NoteDoubleClick();
        if (ACol - 1 >= q->FixedCols())
            target = ACol - 1;
    } else if (ACol >= q->FixedCols() && std::abs(cr.Right - X) <= 3) {
        FPointer->NoteDoubleClick();
        target = ACol;
    }
    if (!FPointer->DoubleClicked())
        return;
    if (target >= 0) {
        bool allow = true;
        Fire(q->OnColumnSize, q, target, allow);
        if (allow) {
            q->AutoSizeCol(target, 0);
            Fire(q->OnEndColumnSize, q, target);
        }
    }
    Done = true;
}

void TLoomStringGrid::HandleDoubleClickMessage(TMessage &Message)
{
    const int x = GetXLParam(Message.LParam), y = GetYLParam(Message.LParam);
    auto standard = [&] { TBaseGrid::WndProc(Message); };
    int c = -1, r = -1;
    MouseToCell(x, y, c, r);
    if (d->FMouseActions->RangeSelectAndEdit && c >= 0 && r >= 0 && !HasControlGraphic(RealColIndex(c), r))
        d->FForceSel = true;
    if (c < 0 && y >= 0) {
        // Right of the last column: the header of the last column.
        if (FixedRowAlways) {
            d->FForceSel = false;
            standard();
            return;
        }
        int rr = -1, cc = -1;
        MouseToCell(std::min(x, ClientWidth() - 1), y, cc, rr);
        if (x >= 0 && cc < 0) {
            c = ColCount() - 1;
            r = 0;
        }
    }
    if (c < 0 || r < 0) {
        d->FForceSel = false;
        standard();
        return;
    }
    bool done = false;
    d->AutoSizeMouse(x, c, r, done);
    if (done) {
        d->FForceSel = false;
        standard();
        return;
    }
    const int rc = RealColIndex(c);
    const TPoint b = BaseCell(rc, r);
    const int bc = DisplColIndex(b.X);
    if ((HasButton(b.X, b.Y) && CellButtonRect(bc, b.Y).Contains(TPoint(x, y))) ||
        (HasExpand(b.X, b.Y) && ExpandButtonRect(bc, b.Y).Contains(TPoint(x, y)))) {
        d->FForceSel = false;
        return;
    }
    if (HasControlGraphic(b.X, b.Y)) {
        d->FForceSel = false;
        standard();
        return;
    }
    standard();
    Fire(OnDblClickCell, this, r, c);
    if (d->FMouseActions->EditOnDblClickOnly()) {
        const bool range = d->FMouseActions->RangeSelectAndEdit;
        d->FMouseActions->RangeSelectAndEdit = true;
        const bool editable = r >= FixedRows() && c >= FixedCols() && IsEditable(b.X, b.Y);
        d->FMouseActions->RangeSelectAndEdit = range;
        if (editable) {
            SetOptions(Options() | goEditing);
            SaveEditStartCell(Col(), Row());
            ShowInplaceEdit();
        }
    } else if (d->FMouseActions->RangeSelectAndEdit && r >= FixedRows() && c >= FixedCols() &&
               IsEditableCell(b.X, b.Y)) {
        SetOptions(Options() | goEditing);
        const TRect br = CellRect(bc, b.Y);
        TMessage press{WM_LBUTTONDOWN, 0, MakeLParam(WORD(br.Left + 4), WORD(br.Top + 4)), 0};
        TBaseGrid::WndProc(press);
    }
    d->FForceSel = false;
    if (c < FixedCols() || r < FixedRows())
        FixedCellEditBy(fceDblClick, c, r, x, y);
}

// ===========================================================================
// The right button

void TLoomStringGrid::HandleRightButtonDownMessage(TMessage &Message)
{
    const int x = GetXLParam(Message.LParam), y = GetYLParam(Message.LParam);
    TBaseGrid::WndProc(Message);
    int c = -1, r = -1;
    MouseToCell(x, y, c, r);
    if (c < 0 || r < 0)
        return;
    const int rc = RealColIndex(c);
    const TPoint b = BaseCell(rc, r);
    const int bc = DisplColIndex(b.X);
    const bool fixedCell = c < FixedCols() || r < FixedRows() || IsFixed(b.X, b.Y);
    // A fixed cell may open its editor; the right click is reported all the same.
    if (fixedCell)
        FixedCellEditBy(fceRightClick, c, r, x, y);
    if (d->FMouseActions->SelectOnRightClick && !fixedCell &&
        !(d->FMouseActions->DisjunctCellSelect() && CellSelected(c, r))) {
        if (!HasControlGraphic(b.X, b.Y)) {
            if (OnRightClickCell) {
                TBaseGrid::FocusCell(bc, b.Y, true);
            } else {
                const LPARAM at = MakeLParam(WORD(x), WORD(y));
                TMessage down{WM_LBUTTONDOWN, 0, at, 0}, up{WM_LBUTTONUP, 0, at, 0};
                Perform(down.Msg, down.WParam, down.LParam);
                Perform(up.Msg, up.WParam, up.LParam);
            }
        }
        const TGridRect s = Selection();
        if (s.Contains(bc, b.Y)) {
            bool can = true;
            Fire(OnSelectCell, this, bc, b.Y, can);
        } else {
            const int keepLeft = LeftCol();
            TBaseGrid::FocusCell(bc, b.Y, true);
            if (d->FNavigation->KeepHorizScroll)
                SetLeftCol(keepLeft);
        }
        if (d->FMouseActions->DisjunctRowSelect()) {
            if (GetKeyState(VK_CONTROL) < 0 || d->FMouseActions->DisjunctRowSelectNoCtrl) {
                SetRowSelect(r, !RowSelect(r));
            } else if (!(RowSelectCount() > 1 && PopupMenu() && RowSelect(r))) {
                ClearRowSelect();
                SetRowSelect(r, true);
            }
        }
    }
    Fire(OnRightClickCell, this, r, c);
    if (URLShow && URLEdit && IsUrlText(Cells(rc, r))) {
        TBaseGrid::FocusCell(c, r, true);
        ShowInplaceEdit();
    }
}

void TLoomStringGrid::HandleRightButtonUpMessage(TMessage &Message)
{
    if ((GridState() == gsColMoving || GridState() == gsRowMoving) && EnhRowColMove) {
        Message.Result = 0;
        return;
    }
    TBaseGrid::WndProc(Message);
}

// ===========================================================================
// The fixed-cell editor opened by the mouse

bool TLoomStringGrid::FixedCellEditBy(TGridFixedCellEdit How, int c, int r, int x, int y)
{
    const bool inRow = r < FixedRows() && d->FMouseActions->FixedRowsEdit == How;
    const bool inCol = c < FixedCols() && d->FMouseActions->FixedColsEdit == How;
    if (!inRow && !inCol)
        return false;
    if (How == fceLeftClick) {
        // A press near a border that can be dragged is a sizing press.
        const TRect rc = CellRect(c, r);
        if (inRow && (Options() & goColSizing) && (x - rc.Left <= 4 || rc.Right - x <= 4))
            return false;
        if (!inRow && (Options() & goRowSizing) && (y - rc.Top <= 4 || rc.Bottom - y <= 4))
            return false;
    }
    StartFixedCellEdit(c, r);
    return true;
}

// ===========================================================================
// One-line forwarders to the mouse press, drag and hover

bool TLoomStringGrid::MouseButtonDown() const { return d->FPointer->MouseDown(); }
void TLoomStringGrid::SetMouseButtonDown(bool Value) { d->FPointer->SetMouseDown(Value); }
int TLoomStringGrid::SizingCol() const { return d->FPointer->ColClicked(); }
int TLoomStringGrid::SizingRow() const { return d->FPointer->RowClicked(); }
void TLoomStringGrid::SetSizingCol(int Value) { d->FPointer->SetSizingCell(Value, d->FPointer->RowClicked()); }
void TLoomStringGrid::SetSizingRow(int Value) { d->FPointer->SetSizingCell(d->FPointer->ColClicked(), Value); }
TLoomStringGrid::TMouseSelectMode TLoomStringGrid::MouseSelectMode() const { return d->FPointer->MouseSelectMode(); }
bool TLoomStringGrid::CellSelectorMode() const { return d->FPointer->CellSelectorMode(); }
void TLoomStringGrid::SetCellSelectorMode(bool Value) { d->FPointer->SetCellSelectorMode(Value); }
bool TLoomStringGrid::SizingFixed() const { return d->FPointer->FixedSizing(gaCols).Active || d->FPointer->FixedSizing(gaRows).Active; }
bool TLoomStringGrid::FixedCellPushed() const { return d->FPointer->FixedCellPushed(); }
bool TLoomStringGrid::MouseResize() const { return d->FPointer->MouseResize(); }
bool TLoomStringGrid::SelectionClick() const { return d->FPointer->SelectionClick(); }
TPoint TLoomStringGrid::HoverFixedCell() const { return TPoint(d->FPointer->HoverFixedX(), d->FPointer->HoverFixedY()); }
bool TLoomStringGrid::FixedDropDownDown() const { return d->FPointer->DropDownDown(); }
TPoint TLoomStringGrid::HoverLinkCell() const { return d->FPointer->HoverLinkCell(); }
int TLoomStringGrid::HoverLink() const { return d->FPointer->HoverLink(); }
TPoint TLoomStringGrid::HotFixedCell() const { return d->FPointer->HotFixedCell(); }
TPoint TLoomStringGrid::HoverButtonCell() const { return d->FPointer->HoverButton(); }
QString TLoomStringGrid::CellControlID() const { return d->FPointer->CtrlID(); }
TPoint TLoomStringGrid::CellControlCell() const { return d->FPointer->CtrlXY(); }
