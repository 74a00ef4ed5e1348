// Links and form controls in cell texts, and the controls placed in cells.
//
// A cell whose HTML holds <CONTROL TYPE=... ID=... VALUE=...> tags shows
// buttons, check boxes, radio buttons, edits and combos; a press on one
// changes its VALUE in the cell text or opens the grid's edit or combo over
// it, and the edited text goes back into the VALUE. A press on a link runs
// OnAnchorClick and then the link's own action: "CELL://RxCy" moves to a
// cell, any other link opens only as a web or mail address. All of this
// needs a grid that shows HTML (EnableHTML) or links (URLShow): the table
// forms keep both off, so texts loaded from a project stay plain text.

#include "controls/celltext.h"
#include "controls/htmlengine.h"
#include "controls/htmltext.h"
#include "grid/grideditors.h"
#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"
#include "grid/input/pointer_p.h"
#include "grid/edit/editsession_p.h"

using namespace lwgrid;

namespace {

bool IsEditType(const QString &Type)
{
    return Type == QLatin1String("EDIT") || Type == QLatin1String("PASSWORD") || Type == QLatin1String("MASK");
}

// Enter or Tab typed in a control editor of Grid, after its exit handling
// closed the edit: Enter gives the grid the focus; Tab advances as Enter
// would with Navigation.AdvanceAuto, else goes to the cell's next control.
void EndControlKey(TLoomStringGrid *Grid, bool Tab)
{
    if (Tab && Grid->Navigation()->AdvanceAuto()) {
        if (Grid->CanFocus())
            Grid->SetFocus();
        Grid->AdvanceToNextCell(Grid->Col(), Grid->Row(), false, false, true, true, true);
    } else if (Tab) {
        Grid->FocusNextCellControl(Grid->CellControlCell().X, Grid->CellControlCell().Y, Grid->CellControlID());
    } else if (Grid->CanFocus()) {
        Grid->SetFocus();
    }
}

// An editor of the embedded controls: hidden on the grid until used;
// leaving it ends the edit.
template <class T> T *NewControlEditor(TLoomStringGrid *Grid)
{
    auto *e = new T(Grid);
    e->SetVisible(false);
    e->SetParent(Grid);
    e->OnExit = [Grid](TObject *) {
        if (!(Grid->ComponentState() & csDestroying))
            Grid->EndCellControlEdit();
    };
    return e;
}

} // namespace

// ===========================================================================
// The press

bool TLoomStringGrid::Private::PressCellLinkOrControl(int X, int Y, int ACol, int ARow, const TPoint &Base)
{
    const int bc = q->DisplColIndex(Base.X), br = Base.Y;
    const QString text = q->Cells(Base.X, br);
    const bool html = ClassifyCellText(text, q->EnableHTML) == ctkHtml;
    if (!html && !q->URLShow)
        return false;
    THtmlCellResult hit;
    QString anchor;
    if (html) {
        CellHtmlHitTest(bc, br, X, Y, QString(), hit);
        anchor = hit.AnchorValue;
    } else if (IsUrlText(text)) {
        anchor = text; // a plain text link is the whole text
    }
    if (!anchor.isEmpty()) {
        if (!hit.ControlType.isEmpty()) {
            // A form control is no link: only a control the grid lets the
            // user change reacts.
            if (CellControlsEditable(Base.X, br, hit.ControlID))
                PressCellControl(X, Y, ACol, ARow, Base, hit);
            return true;
        }
        bool autoHandle = true;
        Fire(q->OnAnchorClick, q, ARow, ACol, anchor, autoHandle);
        if (autoHandle)
            FollowCellLink(anchor);
        return true;
    }
    if (html && HasHtmlControlTag(text)) {
        // Beside the controls the cell is only selected.
        Fire(q->OnClickCell, q, ARow, ACol);
        q->HideInplaceEdit();
        q->TBaseGrid::FocusCell(bc, br, true);
        return true;
    }
    return false;
}

bool TLoomStringGrid::Private::CellControlsEditable(int ARealCol, int ARow, const QString &CtrlID)
{
    bool editable = (q->Options() & goEditing) || EditingSwitchedOff();
    if (editable && q->HasCellProperties(ARealCol, ARow) && q->CellProperties(ARealCol, ARow)->ReadOnly())
        editable = false;
    if (!CtrlID.isEmpty())
        q->CanEditCellEx(ARealCol, ARow, editable);
    return editable;
}

void TLoomStringGrid::Private::PressCellControl(int X, int Y, int ACol, int ARow, const TPoint &Base, const THtmlCellResult &Hit)
{
    const int bc = q->DisplColIndex(Base.X), br = Base.Y;
    // An editor still open ends first; its value is in the text then.
    if (FPointer->CtrlEditing())
        q->EndCellControlEdit();
    QString text = q->Cells(Base.X, br);
    const QString &type = Hit.ControlType, &id = Hit.ControlID;
    QString value = Hit.ControlValue;
    GetHtmlControlValue(text, id, value);
    if (type == QLatin1String("BUTTON")) {
        // Drawn pressed until the release (or the focus leaves).
        FPointer->PressCellControl(TPoint(bc, br), TPoint(X, Y));
        q->RepaintCell(bc, br);
    } else if (type == QLatin1String("CHECK")) {
        value = value.toUpper() == QLatin1String("TRUE") ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
        if (SetHtmlControlValue(text, id, value))
            q->SetCells(Base.X, br, text);
    } else if (type == QLatin1String("RADIO")) {
        text = ClearHtmlRadioControls(text);
        value = QStringLiteral("TRUE");
        SetHtmlControlValue(text, id, value);
        q->SetCells(Base.X, br, text);
    }
    Fire(q->OnControlClick, q, ARow, ACol, id, type, value);
    q->StartCellControlEdit(text, type, br, Base.X, bc, Hit.ControlRect, value, id);
}

void TLoomStringGrid::Private::FollowCellLink(const QString &Anchor)
{
    const QString up = Anchor.toUpper();
    const int at = int(up.indexOf(QLatin1String("CELL://")));
    if (at < 0) {
        OpenCellLink(Anchor);
        return;
    }
    int c = -1, r = -1;
    if (!ParseR1C1Reference(Anchor.mid(at + 7), c, r) || c < 0 || c >= q->ColCount() || r < 0 || r >= q->RowCount())
        return;
    q->TBaseGrid::FocusCell(c, r, true);
    q->ScrollInView(c, r);
}

void TLoomStringGrid::Private::CellHtmlHitTest(int ACol, int ARow, int X, int Y, const QString &CtrlID,
                                      THtmlCellResult &Result)
{
    const int sc = q->StoredColIndex(ACol);
    if (sc < 0)
        return;
    TCanvas *cv = q->Canvas();
    THtmlCellParams hp = HtmlCellSources();
    hp.XPos = X;
    hp.YPos = Y;
    hp.HitTestOnly = true;
    hp.ControlID = CtrlID;
    TRect T;
    if (const THtmlPlace *it = FPointer->HtmlPlace(HtmlPlaceKey(ACol, ARow))) {
        // Where the painter laid the text out.
        T = it->T;
        cv->Font()->Assign(it->Font.get());
        hp.WordWrap = it->WordWrap;
    } else {
        // Not painted yet: the cell less its text margins, a check box on
        // the left and a scroll bar on the right (scrolled by its position).
        T = q->CellRect(ACol, ARow);
        T.Left += 1 + q->XYOffset.X;
        T.Right -= q->XYOffset.X;
        T.Top += 1 + q->XYOffset.Y;
        if (q->HasCheckBox(sc, ARow))
            T.Left += FControlLook->CheckSize;
        if (q->HasScrollBar(sc, ARow)) {
            T.Right -= GetSystemMetrics(SM_CXVSCROLL);
            OffsetRect(T, 0, -q->GetScrollPosition(sc, ARow));
        }
        cv->Font()->Assign(q->GetCellFont(sc, ARow));
        hp.WordWrap = q->WordWrap();
    }
    DrawHtmlCell(cv, q->GetFormattedCell(sc, ARow), T, hp, Result);
}

// ===========================================================================
// The editors of the embedded controls

TControlEdit *TLoomStringGrid::ControlEdit()
{
    return d->FPointer->ControlEditOr([this] { return NewControlEditor<TControlEdit>(this); });
}

TControlCombo *TLoomStringGrid::ControlCombo()
{
    return d->FPointer->ControlComboOr([this] {
        auto *combo = NewControlEditor<TControlCombo>(this);
        combo->OnSelect = [this](TObject *S) { ControlComboSelected(S); };
        return combo;
    });
}

void TLoomStringGrid::StartCellControlEdit(const QString &CellText, const QString &CtrlType, int ARow, int ARealCol,
                                           int ACol, const TRect &CtrlRect, const QString &CtrlValue,
                                           const QString &CtrlID)
{
    (void)ARealCol;
    const bool combo = CtrlType == QLatin1String("COMBO");
    if (!combo && !IsEditType(CtrlType))
        return;
    d->FPointer->BeginControlEdit(TPoint(ACol, ARow), CtrlID, CtrlType);
    if (!combo) {
        TControlEdit *e = ControlEdit();
        e->SetBorderStyle(bsNone);
        e->SetBounds(CtrlRect.Left + 1, CtrlRect.Top + 8, CtrlRect.Width() - 4, 14);
        e->SetPasswordChar(CtrlType == QLatin1String("PASSWORD") ? QChar(u'*') : QChar());
        e->SetEditMask(CtrlType == QLatin1String("MASK") ? GetHtmlControlProp(CellText, CtrlID) : QString());
        e->SetMaxLength(GetHtmlControlMaxLen(CellText, CtrlID));
        e->SetText(CtrlValue);
        e->SetVisible(true);
        e->BringToFront();
        if (e->CanFocus())
            e->SetFocus();
        return;
    }
    TControlCombo *cb = ControlCombo();
    cb->SetBounds(CtrlRect.Left - 1, CtrlRect.Top + 4, CtrlRect.Width(), cb->Height());
    cb->SetFlat(false);
    TStringList values;
    bool edit = true;
    int dropCount = 8;
    Fire(OnControlComboList, this, ARow, ACol, CtrlID, CtrlType, CtrlValue, &values, edit, dropCount);
    cb->SetStyle(edit ? csDropDown : csDropDownList);
    cb->Items()->Assign(&values);
    cb->SetItemIndex(cb->Items()->IndexOf(CtrlValue));
    if (edit)
        cb->SetText(CtrlValue);
    cb->SetDropDownCount(dropCount);
    cb->SetVisible(true);
    cb->BringToFront();
    if (cb->CanFocus())
        cb->SetFocus();
    cb->SetDroppedDown(true);
}

void TLoomStringGrid::EndCellControlEdit()
{
    if (!d->FPointer->CtrlEditing())
        return;
    d->FPointer->EndControlEdit();
    TWinControl *ctl = d->FPointer->CtrlType() == QLatin1String("COMBO") ? static_cast<TWinControl *>(d->FPointer->ControlCombo())
                                                            : static_cast<TWinControl *>(d->FPointer->ControlEdit());
    if (!ctl)
        return;
    const QString value = ctl->Text();
    const int rc = StoredColIndex(d->FPointer->CtrlXY().X), r = d->FPointer->CtrlXY().Y;
    if (rc >= 0 && r >= 0 && r < RowCount()) {
        // The cell changes only when the value did.
        QString text = Cells(rc, r), old;
        if (GetHtmlControlValue(text, d->FPointer->CtrlID(), old) && old != value && SetHtmlControlValue(text, d->FPointer->CtrlID(), value))
            SetCells(rc, r, text);
    }
    ctl->SetVisible(false);
    Fire(OnControlEditDone, this, r, d->FPointer->CtrlXY().X, d->FPointer->CtrlID(), d->FPointer->CtrlType(), value);
    d->FPointer->ForgetControlType();
}

void TLoomStringGrid::ControlComboSelected(TObject *Sender)
{
    auto *cb = dynamic_cast<TControlCombo *>(Sender);
    if (!cb)
        return;
    Fire(OnControlComboSelect, this, d->FPointer->CtrlXY().Y, d->FPointer->CtrlXY().X, cb->ItemIndex(), d->FPointer->CtrlID(), cb->Text());
}

void TLoomStringGrid::FocusNextCellControl(int ACol, int ARow, const QString &AfterID)
{
    const int rc = StoredColIndex(ACol);
    if (rc >= 0 && ARow >= 0 && ARow < RowCount()) {
        const QString text = Cells(rc, ARow);
        const QString id = ClassifyCellText(text, EnableHTML) == ctkHtml ? NextHtmlEditControlID(text, AfterID)
                                                                         : QString();
        if (!id.isEmpty() && d->CellControlsEditable(rc, ARow, id)) {
            THtmlCellResult hit;
            d->CellHtmlHitTest(ACol, ARow, -1, -1, id, hit);
            if (!hit.ControlType.isEmpty()) {
                StartCellControlEdit(text, hit.ControlType, ARow, rc, ACol, hit.ControlRect, hit.ControlValue, id);
                return;
            }
        }
    }
    if (CanFocus())
        SetFocus();
}

// ===========================================================================
// The controls placed in cells

void TLoomStringGrid::Private::ForgetCellControl(TComponent *AComponent)
{
    FPointer->ForgetControlEditor(AComponent);
    if (!FControlList)
        return;
    for (int i = FControlList->Count() - 1; i >= 0; --i) {
        TControlItem *item = FControlList->Control(i);
        if (static_cast<TComponent *>(item->FObject) != AComponent)
            continue;
        const int r = q->DisplRowIndex(item->FY);
        if (q->HasCellProperties(item->FX, r) && q->CellProperties(item->FX, r)->Control() == item->FObject)
            q->CellProperties(item->FX, r)->SetControl(nullptr);
        FControlList->RemoveControl(i);
        FNumCellControls = std::max(0, FNumCellControls - 1);
    }
}

void TLoomStringGrid::CellControlsUpdate(bool RebuildList)
{
    if (!HandleAllocated())
        return;
    if (RebuildList) {
        d->FControlList->Clear();
        const int cols = ColCount() + NumHiddenColumns();
        for (int r = 0; r < RowCount(); ++r)
            for (int c = 0; c < cols; ++c)
                if (HasCellProperties(c, r))
                    if (TControl *ctl = CellProperties(c, r)->Control())
                        d->FControlList->AddControl(c, RealRowIndex(r), ctl);
    }

    // The in-cell scroll bar stays at the right edge of its cell (the one
    // the pointer showed it on, else the current cell) while that cell is
    // wholly in view.
    if (d->FScrollBar && d->FScrollBar->Visible()) {
        const TPoint at = d->FScrollCol >= 0 ? TPoint(d->FScrollCol, d->FScrollRow) : TPoint(Col(), Row());
        const TRect cr = CellRect(at.X, at.Y);
        const bool inView = at.X >= LeftCol() && at.X < LeftCol() + VisibleColCount() && at.Y >= TopRow() &&
                            at.Y < TopRow() + VisibleRowCount() && !cr.IsEmpty();
        const int w = d->FScrollBar->Width();
        if (inView)
            d->FScrollBar->SetBounds(cr.Right - w, cr.Top, w, cr.Height());
        else
            d->FScrollBar->SetBounds(d->FScrollBar->Left(), d->FScrollBar->Top(), w, 0);
    }
    if (d->FNumCellControls == 0)
        return;

    // Each control covers its cell while the cell is in the visible block;
    // a control of a data cell out of view or in a hidden row or column hides.
    std::vector<TControl *> shown;
    for (int i = 0; i < d->FControlList->Count(); ++i) {
        TControlItem *item = d->FControlList->Control(i);
        TControl *ctl = item->FObject;
        if (!ctl)
            continue;
        const bool hidden = IsHiddenColumn(item->FX) || IsHiddenRow(item->FY);
        const int dc = MapRealColToDisplay(item->FX), dr = DisplRowIndex(item->FY);
        const bool dataCell = dc >= FixedCols() && dr >= FixedRows();
        const bool outside = dc < LeftCol() || dc > LeftCol() + VisibleColCount() || dr < TopRow() ||
                             dr > TopRow() + VisibleRowCount();
        if (hidden || (dataCell && outside)) {
            ctl->SetVisible(false);
            continue;
        }
        if (!dataCell)
            continue;
        const TRect r = CellRect(dc, dr);
        ctl->SetBounds(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1);
        ctl->SetVisible(true);
        shown.push_back(ctl);
    }
    // A control shown again lays itself out anew.
    for (TControl *ctl : shown) {
        ctl->Invalidate();
        const int w = ctl->Width();
        ctl->SetWidth(w + 1);
        ctl->SetWidth(w);
    }
}

// ===========================================================================
// TControlEdit and TControlCombo

void TControlEdit::WndProc(TMessage &Message)
{
    // Enter is left to the dialog (and then reaches KeyPress); Tab is kept.
    if (Message.Msg == CM_WANTSPECIALKEY && (WORD(Message.WParam) == VK_RETURN || WORD(Message.WParam) == VK_TAB)) {
        Message.Result = WORD(Message.WParam) == VK_TAB ? 1 : 0;
        return;
    }
    TMaskEdit::WndProc(Message);
}

void TControlEdit::KeyPress(TKeyChar &Key)
{
    auto *grid = dynamic_cast<TLoomStringGrid *>(Parent());
    if (!grid || (Key != 13 && Key != 9)) {
        TMaskEdit::KeyPress(Key);
        return;
    }
    const bool tab = Key == 9;
    Key = 0;
    DoExit();
    EndControlKey(grid, tab);
}

void TControlCombo::WndProc(TMessage &Message)
{
    if (Message.Msg == CM_WANTSPECIALKEY && WORD(Message.WParam) == VK_TAB) {
        Message.Result = 1;
        return;
    }
    TLsgComboBox::WndProc(Message);
}

void TControlCombo::KeyPress(TKeyChar &Key)
{
    if (Key != 13 && Key != 9) {
        TLsgComboBox::KeyPress(Key);
        return;
    }
    // The parent is the grid (any other raises EInvalidCast).
    TLoomStringGrid *grid = GridOfEditorOwner(Parent());
    const bool tab = Key == 9;
    Key = 0;
    DoExit();
    EndControlKey(grid, tab);
}
