// Drag and drop of the string grid: the drag settings' writers, the grid's
// drop target (feedback arrows, scrolling at the edges, and the drops of
// text, cells, a column, rich text, a URL and a file), its drop source, the
// drag of the selection or of a column.

#include "grid/griddragdrop.h"

#include "controls/gridauxwindows.h"
#include "controls/gridundo.h"
#include "grid/gridclipboard.h"
#include "grid/gridstreamio.h"
#include "grid/gridwindows.h"
#include "grid/stringgrid.h"
#include "grid/stringgrid_p.h"
#include "grid/input/selection_p.h"
#include "grid/dnd/dragdrop_p.h"
#include "platform/ui/application.h"
#include "grid/stringgrid_private_p.h"

#include <algorithm>
#include <functional>

using namespace lwgrid;

TGridIOHooks &GridIOHooks()
{
    static TGridIOHooks hooks;
    return hooks;
}

// ===========================================================================
// The drop target and the drop source of a grid

// The grid's drop target: each drop goes straight to the grid's drop steps.
class TLoomStringGrid::Private::DropTarget : public TComponent, public TLSGDropTarget
{
public:
    explicit DropTarget(Private *AHost)
        : TComponent(AHost->q), TLSGDropTarget(AHost->q), FGrid(AHost->q), FHost(AHost)
    {
    }
    // The grid frees its private part before the components it owns: the
    // grid is asked directly.
    ~DropTarget() override
    {
        if (RegisteredDropTarget(FGrid) == this)
            RevokeDragDrop(FGrid);
    }
    LW_CLASSNAME(TGridDropTarget)

    bool DropText(const TPoint &Pt, const QString &Text) override
    {
        return Part(FHost->OleDropText(Pt, Text, FDropFormats));
    }
    bool DropStream(const TPoint &Pt, TMemoryStream *Stream) override
    {
        return Part(FHost->OleDropStream(Pt, Stream));
    }
    bool DropCol(const TPoint &Pt, int Col) override { return FHost->OleDropCol(Pt, Col, FDropFormats); }
    bool DropRTF(const TPoint &Pt, const QString &Text) override { return FHost->OleDropCellText(Pt, Text, false); }
    bool DropFiles(const TPoint &Pt, const QStringList &Files) override { return FHost->OleDropFiles(Pt, Files); }
    bool DropURL(const TPoint &Pt, const QString &URL) override { return FHost->OleDropCellText(Pt, URL, true); }
    void DragMouseMove(const TPoint &Pt, bool &Allow, TDropFormats DropFormats) override
    {
        FHost->OleDragMouseMove(Pt, Allow, DropFormats);
    }
    void DragMouseLeave() override { FHost->FDragState->HideDropArrows(); }

private:
    bool Part(bool Stored)
    {
        FStoredPart = FHost->FDragState->TakeDropPart();
        return Stored;
    }
    TLoomStringGrid *FGrid;
    Private *FHost;
};

class TGridDropSource : public TLSGDropSource
{
public:
    explicit TGridDropSource(TLoomStringGrid *AGrid) : FGrid(AGrid) {}
    int LastEffect() const { return FLastEffect; }

    void DragStopped() override
    {
        if (FGrid->DragDropSettings()->ShowCells)
            delete std::exchange(FGrid->MoveForm, nullptr);
    }
    void CurrentEffect(int Effect) override
    {
        if (Effect == DROPEFFECT_COPY || Effect == DROPEFFECT_MOVE)
            FLastEffect = Effect;
    }
    void QueryDrag() override
    {
        const TPoint p = GetCursorPos();
        if (FGrid->DragDropSettings()->ShowCells) {
            if (FGrid->MoveForm)
                FGrid->MoveForm->SetBounds(p.X + 4, p.Y + 4, FGrid->MoveForm->Width(), FGrid->MoveForm->Height());
        } else if (FGrid->MoveButton) {
            THeaderDragButton *b = FGrid->MoveButton;
            b->SetBounds(p.X, p.Y - b->Height(), b->Width(), b->Height());
        }
    }

private:
    TLoomStringGrid *FGrid;
    int FLastEffect = DROPEFFECT_NONE;
};

// ===========================================================================
// The settings' writers

void TDragDropSettings::SetOleDropTarget(bool Value)
{
    FOleDropTarget = Value;
    if (OnDropTargetSwitch)
        OnDropTargetSwitch(Value);
}

void TDragDropSettings::SetOleDropRTF(bool Value)
{
    FOleDropRTF = Value;
    SetLSGDragFlag(Value);
}

void TLoomStringGrid::Private::ApplyOleDropTarget(bool Value)
{
    if (q->ComponentState() & csDesigning)
        return;
    if (Value) {
        if (!FDragState->DropTarget()) {
            FDragState->KeepDropTarget(new DropTarget(this));
        }
        if (!FDragState->DropTargetRegistered())
            FDragState->NoteDropTargetRegistered(RegisterDragDrop(q, FDragState->DropTarget()));
        CopyOleAcceptSwitches();
        return;
    }
    if (FDragState->DropTargetRegistered())
        RevokeDragDrop(q);
    FDragState->NoteDropTargetRegistered(false);
}

void TLoomStringGrid::Private::CopyOleAcceptSwitches()
{
    TLSGDropTarget *t = FDragState->DropTarget();
    if (!t)
        return;
    t->FAcceptText = FDragDropSettings->OleAcceptText;
    t->FAcceptFiles = FDragDropSettings->OleAcceptFiles;
    t->FAcceptURLs = FDragDropSettings->OleAcceptURLs;
}

void TLoomStringGrid::Private::OleWindowDestroyed()
{
    if (FDragState->DropTargetRegistered())
        RevokeDragDrop(q);
    FDragState->NoteDropTargetRegistered(false);
}

// ===========================================================================
// Feedback

void TGridDragState::HideDropArrows()
{
    for (int d : {int(arrUp), int(arrDown), int(arrLeft)})
        if (TArrowWindow *a = FArrows[d])
            a->SetVisible(false);
}

bool TLoomStringGrid::Private::OleAppendPoint(const TPoint &Pt, int ARow, TDropFormats Formats)
{
    if (ARow >= 0 || (Formats & dfCol) || !FDragDropSettings->OleEntireRows || !FDragDropSettings->OleAppendRows)
        return false;
    const TPoint p = q->ScreenToClient(Pt);
    const TRect last = q->CellRect(q->LeftCol(), q->RowCount() - 1);
    return p.Y >= last.Bottom;
}

void TLoomStringGrid::Private::OleDragMouseMove(const TPoint &Pt, bool &Allow, TDropFormats Formats)
{
    int col = -1, row = -1;
    q->ScreenToCell(Pt, col, row);
    const TPoint p = q->ScreenToClient(Pt);
    bool append = false;
    if (OleAppendPoint(Pt, row, Formats)) {
        col = q->FixedCols();
        row = q->RowCount() - 1;
        append = true;
    }
    Allow = col >= 0 && row >= 0;
    const bool colDrag = Formats & dfCol;
    if (Allow && !colDrag) {
        if (row == 0 && q->TopRow() > q->FixedRows())
            q->SetTopRow(q->TopRow() - 1);
        else if (p.Y < 8 && q->FixedRows() == 0 && q->TopRow() > 0)
            q->SetTopRow(q->TopRow() - 1);
        else if (row == q->TopRow() + q->VisibleRowCount() && row < q->RowCount())
            q->SetTopRow(q->TopRow() + 1);
        if (FTimerTicks % 2 == 0) {
            ++FTimerTicks;
            if (col == 0 && q->LeftCol() > q->FixedCols())
                q->SetLeftCol(q->LeftCol() - 1);
            else if (col == q->LeftCol() + q->VisibleColCount() && col < q->ColCount())
                q->SetLeftCol(q->LeftCol() + 1);
        }
    }
    if (!colDrag) {
        if (row >= 0 && row < q->FixedRows() && !(q->RowCount() == 1 && q->FixedRowAlways))
            Allow = false;
    } else if (p.X > 0 && col < 0 && p.X >= q->CellRect(q->ColCount() - 1, 0).Right) {
        col = q->ColCount();
        row = 0;
        Allow = true;
    } else {
        Allow = Allow && row < q->FixedRows() && col >= q->FixedCols();
    }
    Allow = Allow || (Formats & dfFile);
    Allow = Allow || (Formats & dfGridCells);
    Fire(q->OnOleDragOver, q, row, col, Allow);
    Allow = Allow && ((row >= 0 && col >= 0) || (Formats & dfFile));

    if (colDrag && Allow) {
        TRect r = col < q->ColCount() ? q->CellRect(col, 0) : q->CellRect(q->ColCount() - 1, 0);
        const int x = col < q->ColCount() ? r.Left : r.Right;
        const TPoint top = q->ClientToScreen(TPoint(x, r.Top));
        const TPoint bottom = q->ClientToScreen(TPoint(x, r.Bottom));
        TArrowWindow *down = q->ArrowWindow(arrDown);
        TArrowWindow *up = q->ArrowWindow(arrUp);
        down->SetBounds(top.X - 5, top.Y - 8, 10, 9);
        up->SetBounds(bottom.X - 5, bottom.Y, 11, 10);
        down->SetVisible(true);
        up->SetVisible(true);
        return;
    }
    if (Allow && row >= 0 && col >= 0) {
        if (row == 0 && q->FixedRowAlways) {
            row = 1;
            append = false;
        }
        const TRect r = q->CellRect(FDragDropSettings->OleEntireRows ? q->FixedCols() : col, row);
        TPoint at = q->ClientToScreen(TPoint(r.Left - 10, r.Top));
        if (append)
            at.Y += q->RowHeights(q->RowCount() - 1);
        TArrowWindow *left = q->ArrowWindow(arrLeft);
        left->SetBounds(at.X, at.Y, 9, 11);
        left->SetVisible(true);
        return;
    }
    FDragState->HideDropArrows();
}

// ===========================================================================
// Drops

void TLoomStringGrid::MeasureTabText(const QString &Text, int &Cols, int &Lines)
{
    Cols = 0;
    Lines = 0;
    int fields = 1;
    bool lineHasText = false;
    bool atStart = true;
    for (int i = 0; i < Text.size(); ++i) {
        // A quoted field's TABs and breaks are its text.
        if (atStart) {
            atStart = false;
            const int end = QuotedFieldEnd(Text, i);
            if (end >= 0) {
                lineHasText = true;
                i = end - 1;
                continue;
            }
        }
        const QChar c = Text[i];
        if (c == u'\r') {
            atStart = true;
            Cols = std::max(Cols, fields);
            if (lineHasText)
                ++Lines;
            fields = 1;
            lineHasText = false;
            if (i + 1 < Text.size() && Text[i + 1] == u'\n')
                ++i;
            continue;
        }
        lineHasText = true;
        if (c == u'\t') {
            ++fields;
            atStart = true;
        }
    }
    if (lineHasText) {
        Cols = std::max(Cols, fields);
        ++Lines;
    }
    Lines = std::max(0, Lines - 1);
}

bool TLoomStringGrid::Private::OleDropText(const TPoint &Pt, const QString &Text, TDropFormats Formats)
{
    int col = -1, row = -1;
    q->ScreenToCell(Pt, col, row);
    bool append = false;
    if (OleAppendPoint(Pt, row, Formats)) {
        col = q->FixedCols();
        row = q->RowCount() - 1;
        append = true;
    }
    int cols = 0, lines = 0;
    MeasureTabText(Text, cols, lines);
    if (q->Options() & goRowSelect)
        col = FDragDropSettings->OleEntireRows ? 0 : q->FixedCols();
    bool allow = true;
    Fire(q->OnOleDrop, q, row, col, Text, allow);
    // Nothing pasted: the selection stays and the drop reports no cells.
    TGridRect dropped(-1, -1, -1, -1);
    if (allow && col >= 0 && row >= 0) {
        if (row == 0 && q->FixedRowAlways && q->RowCount() == 1)
            row = 1;
        if (FDragDropSettings->OleInsertRows) {
            int top = q->TopRow();
            if (append) {
                q->SetRowCount(q->RowCount() + lines + 1);
                ++row;
            } else {
                // Rows inserted above the grid's own dragged cells move them.
                if (FDragState->DragSource().Top >= row) {
                    FDragState->ShiftDragSource(lines + 1);
                    if (FMouseActions->DisjunctRowSelect())
                        FSelState->InsertRowMarks(row, lines + 1);
                }
                q->InsertRows(row, lines + 1);
            }
            if (top > q->FixedRows())
                ++top;
            if (top > 0)
                q->SetTopRow(top);
        }
        int pc = 0, pr = 0, fields = 0, stored = 0;
        PasteTextCounted(col, row, pc, pr, Text, fields, stored);
        FDragState->NoteDropPart(stored < fields);
        if (stored > 0) {
            const int left = std::max(col, q->FixedCols());
            const int right = (q->Options() & goRowSelect) ? left + cols - q->FixedCols() : left + cols - 1;
            dropped = TGridRect(left, row, std::min(right, q->ColCount() - 1), std::min(row + lines, q->RowCount() - 1));
            q->SetSelection(dropped);
            if (FDragState->DragSource().Top >= 0)
                FDragState->NoteSelfDropped(dropped);
        }
    }
    FDragState->HideDropArrows();
    if (q->MoveButton)
        q->MoveButton->SetVisible(false);
    Fire(q->OnOleDropped, q, dropped);
    return dropped.Top >= 0;
}

bool TLoomStringGrid::Private::OleDropStream(const TPoint &Pt, TMemoryStream *Stream)
{
    Stream->SetPosition(0);
    int col = -1, row = -1;
    q->ScreenToCell(Pt, col, row);
    TCellStreamPaste pasted;
    if (GridIOHooks().PasteAtPointFromBinStream && col >= 0 && row >= 0) {
        // The cells the stream will cover, for the undo history; a stream
        // without its header is reported by the paste.
        TCellTexts before;
        try {
            int cols = 0, rows = 0;
            int32_t id = 0;
            ReadGridStreamHeader(Stream, cols, rows, id);
            before = CellTextsOf(q, TGridRect(col, row, col + cols - 1, row + rows - 1));
        } catch (const Exception &) {
        }
        Stream->SetPosition(0);
        pasted = GridIOHooks().PasteAtPointFromBinStream(q, TPoint(col, row), Stream);
        RegisterChangedCells(q, before);
        FDragState->NoteDropPart(pasted.Stored < pasted.Cells);
        // The grid's own cells land in a block of the dragged size.
        const TGridRect &from = FDragState->DragSource();
        if (from.Top >= 0 && pasted.Stored > 0)
            FDragState->NoteSelfDropped(TGridRect(col, row, col + from.Right - from.Left, row + from.Bottom - from.Top));
    }
    FDragState->HideDropArrows();
    if (q->MoveButton)
        q->MoveButton->SetVisible(false);
    Fire(q->OnOleDropped, q, q->Selection());
    return pasted.Stored > 0;
}

bool TLoomStringGrid::Private::OleDropCol(const TPoint &Pt, int DragCol, TDropFormats Formats)
{
    int col = -1, row = -1;
    q->ScreenToCell(Pt, col, row);
    if (col < 0)
        col = q->ColCount();
    if (Formats & dfCol) {
        FDragState->HideDropArrows();
        if (q->MoveButton)
            q->MoveButton->SetVisible(false);
    }
    const bool enh = q->EnhRowColMove;
    bool moved = false;
    if (FDragState->ListColumnDragged() != -1) {
        TListBox *list = FDragState->ListColumnList();
        const int index = FDragState->ListColumnIndex();
        if (list && index >= 0 && index < list->Items()->Count())
            list->Items()->Delete(index);
        int pos = 0;
        for (int i = 0; i < FColumnOrder->Count(); ++i)
            if (FColumnOrder->Items(i) == FDragState->ListColumnDragged()) {
                pos = i;
                q->UnHideColumn(FDragState->ListColumnDragged());
                break;
            }
        if (col >= 0) {
            q->EnhRowColMove = true;
            q->MoveColumn(q->DisplColIndex(pos), std::min(col, q->ColCount() - 1));
            q->EnhRowColMove = enh;
            moved = true;
        }
        FDragState->ListColumnDropped();
    } else if (FDragDropSettings->OleColumnReorder) {
        col = std::min(col, q->ColCount() - 1);
        if (DragCol >= 0 && DragCol < q->ColCount() && DragCol != col) {
            q->EnhRowColMove = true;
            q->MoveColumn(DragCol, col);
            q->EnhRowColMove = enh;
            moved = true;
        }
    }
    Fire(q->OnOleDropCol, q, row, col, DragCol);
    return moved;
}

bool TLoomStringGrid::Private::OleDropCellText(const TPoint &Pt, const QString &Text, bool IsURL)
{
    int col = -1, row = -1;
    q->ScreenToCell(Pt, col, row);
    bool allow = true;
    if (IsURL)
        Fire(q->OnOleDropURL, q, row, col, Text, allow);
    else
        Fire(q->OnOleDrop, q, row, col, Text, allow);
    const bool stored = allow && col >= 0 && row >= 0;
    if (stored)
        q->SetCells(q->RealColIndex(col), row, Text);
    FDragState->HideDropArrows();
    return stored;
}

namespace {

// A dropped file the import cannot read is reported here, inside the drop,
// and the drop stores nothing.
bool LoadDroppedFile(const std::function<void()> &Load)
{
    try {
        Load();
        return true;
    } catch (...) {
        if (Application)
            Application->HandleException(nullptr);
        return false;
    }
}

} // namespace

bool TLoomStringGrid::Private::OleDropFiles(const TPoint &Pt, const QStringList &Files)
{
    bool stored = false;
    if (Files.size() == 1) {
        const QString name = Files.front();
        bool allow = true;
        if (q->OnOleDropFile) {
            int col = -1, row = -1;
            q->ScreenToCell(Pt, col, row);
            q->OnOleDropFile(q, row, col, name, allow);
        }
        if (allow) {
            const QString upper = name.toUpper();
            if (upper.contains(QLatin1String(".CSV"))) {
                bool csv = true;
                Fire(q->OnOleDrop, q, -1, -1, name, csv);
                if (csv && GridIOHooks().LoadFromCSV)
                    stored = LoadDroppedFile([&] { GridIOHooks().LoadFromCSV(q, name, -1); }) || stored;
            }
            if (upper.contains(QLatin1String(".XLS"))) {
                bool xls = true;
                Fire(q->OnOleDrop, q, -1, -1, name, xls);
                if (xls && GridIOHooks().LoadFromXLS)
                    stored = LoadDroppedFile([&] { GridIOHooks().LoadFromXLS(q, name); }) || stored;
            }
        }
    }
    FDragState->HideDropArrows();
    return stored;
}

// ===========================================================================
// Dragging out of the grid

int TLoomStringGrid::OleDragStart(int ACol, int ARow)
{
    TDragDropSettings *dd = d->FDragDropSettings.get();
    bool allow = !(dd->OleColumnsOnly && ARow >= FixedRows());
    const QString cellText = ACol >= 0 && ARow >= 0 ? Cells(RealColIndex(ACol), ARow) : QString();
    Fire(OnOleDrag, this, ARow, ACol, cellText, allow);
    if (!allow)
        return DRAGDROP_S_CANCEL;
    TGridDropSource source(this);
    Fire(OnOleDragStart, this, ARow, ACol);
    Fire(OnStartBlockFocus, this);
    int effect = DROPEFFECT_NONE;
    const bool columnDrag = ARow < FixedRows() && dd->OleColumnDragDrop;
    if (dd->ShowCells && !MoveForm) {
        // The picture of what is dragged follows the pointer.
        const int lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
        const TGridRect sel = Selection();
        const TRect cells = columnDrag ? TRect(ACol, 0, ACol, lastRow)
                                       : TRect(sel.Left, std::max(sel.Top, TopRow()), sel.Right,
                                               std::min(sel.Bottom, lastRow));
        MoveForm = SelectionToForm(cells);
        if (MoveForm) {
            const TPoint p = GetCursorPos();
            MoveForm->SetBounds(p.X + 4, p.Y + 4, MoveForm->Width(), MoveForm->Height());
            MoveForm->Show();
        }
    }
    if (columnDrag) {
        if (!dd->ShowCells) {
            d->NeededMoveButton();
            const TPoint p = GetCursorPos();
            MoveButton->SetCaption(Cells(RealColIndex(ACol), 0));
            MoveButton->SetBounds(p.X, p.Y - RowHeights(0), ColWidths(ACol), RowHeights(0));
            MoveButton->SetVisible(true);
        }
        const int r = BeginColumnDragDrop(this, &source, ACol, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
        if (r != DRAGDROP_S_CANCEL)
            Fire(OnOleDragStop, this, effect);
        if (MoveButton)
            MoveButton->SetVisible(false);
        d->FDragState->HideDropArrows();
        return r;
    }
    d->FDragState->NoteDragSource(Selection());
    d->FDragState->ForgetSelfDropped();
    // A move onto the grid itself (its drop and the clear) is one undo step.
    auto *undo = dynamic_cast<TLoomGridUndoRedo *>(UndoRedo());
    if (undo)
        undo->StartSequence();
    struct TEndStep
    {
        TLoomGridUndoRedo *Undo;
        ~TEndStep()
        {
            if (Undo)
                Undo->StopSequence();
        }
    } endStep{undo};
    QByteArray cells;
    const bool withCells = d->FNavigation->AllowFmtClipboard && GridIOHooks().SaveRectToBinStream;
    if (withCells) {
        TMemoryStream s;
        GridIOHooks().SaveRectToBinStream(this, d->FDragState->DragSource(), &s);
        cells = s.Bytes();
    }
    const int r = BeginTextDragDrop(this, &source, d->DragText(), cellText, effect, DROPEFFECT_COPY | DROPEFFECT_MOVE,
                                    withCells ? &cells : nullptr);
    if (r == DRAGDROP_S_CANCEL) {
        d->FDragState->ForgetDragSource();
        return r;
    }
    if (!dd->OleCopyAlways && effect == DROPEFFECT_MOVE) {
        const bool disjunct = d->FMouseActions->DisjunctRowSelect();
        if (dd->OleRemoveRows && (Options() & goRowSelect)) {
            if (disjunct) {
                for (int row = RowCount() - 1; row >= FixedRows(); --row)
                    if (RowSelect(row))
                        RemoveRows(row, 1);
            } else {
                // From the bottom, leaving the rows the drop filled.
                const TGridRect &src = d->FDragState->DragSource();
                const TGridRect &in = d->FDragState->SelfDropped();
                for (int row = src.Bottom; row >= src.Top; --row)
                    if (in.Top < 0 || row < in.Top || row > in.Bottom)
                        RemoveRows(row, 1);
            }
        } else if (disjunct) {
            for (int row = FixedRows(); row < RowCount(); ++row)
                if (RowSelect(row))
                    d->ClearMovedCells(FixedCols(), row, ColCount() - 1, row);
        } else {
            const TGridRect &from = d->FDragState->DragSource();
            d->ClearMovedCells(from.Left, from.Top, from.Right, from.Bottom);
        }
    }
    Fire(OnOleDragStop, this, effect);
    d->FDragState->ForgetDragSource();
    d->FDragState->ForgetSelfDropped();
    return r;
}

QString TLoomStringGrid::Private::DragText()
{
    // What Ctrl+C would copy, so that a drop lands as a paste does (a cell
    // with TABs or line breaks quoted, in one cell).
    TGridRect s = q->Selection();
    if ((q->Options() & goRowSelect) && FDragDropSettings->OleEntireRows) {
        s.Left = 0;
        s.Right = q->ColCount() - 1;
    }
    const bool disjunct = FMouseActions->DisjunctRowSelect() && !FMouseActions->DisjunctColSelect();
    if (disjunct) {
        s.Top = q->FixedRows();
        s.Bottom = q->RowCount() - 1;
    }
    return RectToClipboardText(q, s, disjunct);
}

void TLoomStringGrid::Private::ClearMovedCells(int ACol1, int ARow1, int ACol2, int ARow2)
{
    // The block is in shown columns, each cleared in its real column (a
    // hidden one between them was never dragged). A move onto the grid
    // itself keeps what the drop wrote where the dragged block and the
    // dropped one overlap. Each cleared cell goes into the undo history.
    const TGridRect &kept = FDragState->SelfDropped();
    auto *undo = dynamic_cast<TLoomGridUndoRedo *>(q->UndoRedo());
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c) {
            if (kept.Top >= 0 && c >= kept.Left && c <= kept.Right && r >= kept.Top && r <= kept.Bottom)
                continue;
            const int rc = q->RealColIndex(c);
            if (undo && !q->Cells(rc, r).isEmpty())
                undo->RegisterChange(rc, r, q->Cells(rc, r), QString());
            // ClearRect maps shown columns itself only with SaveHiddenCells.
            const int at = q->SaveHiddenCells ? c : rc;
            q->ClearRect(at, r, at, r);
        }
}

// ===========================================================================
// One-line forwarders to drag and drop and wheel panning

TTimer *TLoomStringGrid::DragScrollTimer() const { return d->FDragState->DragTimer(); }
TDragScrollDirections TLoomStringGrid::DragScrollDirection() const { return d->FDragState->DragScrollDirections(); }
int TLoomStringGrid::MoveColInd() const { return d->FDragState->MoveTargetCol(); }
int TLoomStringGrid::MoveRowInd() const { return d->FDragState->MoveTargetRow(); }
int TLoomStringGrid::OleDragIndex() const { return d->FDragState->ListColumnIndex(); }
TListBox *TLoomStringGrid::OleDragList() const { return d->FDragState->ListColumnList(); }
bool TLoomStringGrid::OleDropTargetAssigned() const { return d->FDragState->DropTargetRegistered(); }
bool TLoomStringGrid::WheelPanning() const { return d->FDragState->WheelPanning(); }
TPoint TLoomStringGrid::WheelPanPos() const { return d->FDragState->WheelPanOrigin(); }
TCursor TLoomStringGrid::WheelPanCursor() const { return d->FDragState->WheelPanCursor(); }
