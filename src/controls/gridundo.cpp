#include "controls/gridundo.h"

#include "controls/basegrid.h"

void TUndoRedoItem::Assign(TPersistent *Source)
{
    if (auto *s = dynamic_cast<TUndoRedoItem *>(Source)) {
        FRow = s->FRow;
        FCol = s->FCol;
        FValue = s->FValue;
        FOrigValue = s->FOrigValue;
        FSequenceStart = s->FSequenceStart;
        FSequenceStop = s->FSequenceStop;
        return;
    }
    TCollectionItem::Assign(Source);
}

TLoomGridUndoRedo::TLoomGridUndoRedo(TComponent *AOwner) : TComponent(AOwner) {}

TLoomGridUndoRedo::~TLoomGridUndoRedo()
{
    SetGrid(nullptr);
}

void TLoomGridUndoRedo::SetGrid(TBaseGrid *Value)
{
    if (FGrid == Value)
        return;
    if (FGrid)
        RemoveFreeNotification(FGrid);
    FGrid = Value;
    if (FGrid)
        FreeNotification(FGrid);
}

void TLoomGridUndoRedo::Notification(TComponent *AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent && AComponent == FGrid)
        FGrid = nullptr;
    TComponent::Notification(AComponent, Operation);
}

void TLoomGridUndoRedo::RegisterChange(int ACol, int ARow, const QString &OldValue, const QString &NewValue)
{
    // A full history loses its oldest item, one per change: markers count
    // as items but never trim, so a history may stay above the limit.
    if (FMaxLevel > 0 && FItems.Count() >= FMaxLevel)
        FItems.Delete(0);
    TUndoRedoItem *item = FItems.Add();
    item->SetCol(ACol);
    item->SetRow(ARow);
    item->SetValue(NewValue);
    item->SetOrigValue(OldValue);
    FLevel = FItems.Count();
}

void TLoomGridUndoRedo::AppendMarker(bool Start, bool Stop)
{
    TUndoRedoItem *item = FItems.Add();
    item->SetCol(-1);
    item->SetRow(-1);
    item->SetSequenceStart(Start);
    item->SetSequenceStop(Stop);
    FLevel = FItems.Count();
}

void TLoomGridUndoRedo::StartSequence()
{
    // A sequence opened inside another belongs to it: one user action, one
    // undo step.
    if (FDepth++ == 0)
        AppendMarker(true, false);
}

void TLoomGridUndoRedo::StopSequence()
{
    if (FDepth == 0 || --FDepth > 0)
        return;
    // A sequence that changed nothing leaves no step.
    if (FItems.Count() > 0 && FLevel == FItems.Count() && FItems.Items(FItems.Count() - 1)->SequenceStart()) {
        FItems.Delete(FItems.Count() - 1);
        FLevel = FItems.Count();
        return;
    }
    AppendMarker(false, true);
}

void TLoomGridUndoRedo::Apply(TUndoRedoItem *Item, bool UndoDirection)
{
    // Markers carry no cell; they only bound a sequence.
    if (!FGrid || Item->IsMarker())
        return;
    const QString text = UndoDirection ? Item->OrigValue() : Item->Value();
    const TLoomGridUndoRedoEvent &event = UndoDirection ? OnUndo : OnRedo;
    if (event)
        event(this, FGrid, Item->Col(), Item->Row(), FGrid->Cells(Item->Col(), Item->Row()), text);
    FGrid->SetCells(Item->Col(), Item->Row(), text);
    FGrid->SetCol(FGrid->DisplColIndex(Item->Col()));
    FGrid->SetRow(Item->Row());
}

void TLoomGridUndoRedo::Undo()
{
    if (!FGrid || FLevel <= 0 || FItems.Count() < FLevel)
        return;
    TUndoRedoItem *item = FItems.Items(FLevel - 1);
    if (item->SequenceStop()) {
        --FLevel;
        while (FLevel > 0 && !FItems.Items(FLevel - 1)->SequenceStart()) {
            Apply(FItems.Items(FLevel - 1), true);
            --FLevel;
        }
        // Steps over the start marker; a start trimmed away by MaxLevel
        // leaves the level at the first item.
        if (FLevel > 0)
            --FLevel;
        FGrid->Invalidate();
        return;
    }
    if (!item->IsMarker()) {
        Apply(item, true);
        FGrid->RepaintCell(FGrid->Col(), item->Row());
    }
    --FLevel;
}

void TLoomGridUndoRedo::Redo()
{
    if (!FGrid || FLevel < 0 || FLevel >= FItems.Count())
        return;
    ++FLevel;
    TUndoRedoItem *item = FItems.Items(FLevel - 1);
    if (item->SequenceStart()) {
        ++FLevel;
        while (FLevel <= FItems.Count() && !FItems.Items(FLevel - 1)->SequenceStop()) {
            Apply(FItems.Items(FLevel - 1), false);
            ++FLevel;
        }
        // A sequence still open at the end of the history ends there.
        if (FLevel > FItems.Count())
            FLevel = FItems.Count();
        FGrid->Invalidate();
        return;
    }
    Apply(item, false);
}

void TLoomGridUndoRedo::Reset()
{
    while (FItems.Count() > 0)
        FItems.Delete(0);
    FLevel = 0;
    FDepth = 0;
}

QString TLoomStringGridCheck::MarkError(int, int, const QString &s)
{
    return s;
}

QString TLoomStringGridCheck::Correct(int, int, const QString &s)
{
    return s;
}
