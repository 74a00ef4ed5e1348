#pragma once

// Undo and redo of a grid's cell-text changes, and the neutral cell checker
// a string grid consults when it validates and checks cells.

#include "platform/rtl/classes.h"
#include "platform/rtl/lists.h"

#include <QString>
#include <functional>

class TBaseGrid;

// One change, or one marker that opens or closes a sequence (row and column
// -1, empty texts).
class TUndoRedoItem : public TCollectionItem
{
public:
    explicit TUndoRedoItem(TCollection *Collection) : TCollectionItem(Collection) {}
    LW_CLASSNAME(TUndoRedoItem)

    int Row() const { return FRow; }
    void SetRow(int v) { FRow = v; }
    int Col() const { return FCol; }
    void SetCol(int v) { FCol = v; }
    const QString &Value() const { return FValue; }
    void SetValue(const QString &v) { FValue = v; }
    const QString &OrigValue() const { return FOrigValue; }
    void SetOrigValue(const QString &v) { FOrigValue = v; }
    bool SequenceStart() const { return FSequenceStart; }
    void SetSequenceStart(bool v) { FSequenceStart = v; }
    bool SequenceStop() const { return FSequenceStop; }
    void SetSequenceStop(bool v) { FSequenceStop = v; }
    bool IsMarker() const { return FSequenceStart || FSequenceStop; }

    void Assign(TPersistent *Source) override;

private:
    int FRow = 0;
    int FCol = 0;
    QString FValue;
    QString FOrigValue;
    bool FSequenceStart = false;
    bool FSequenceStop = false;
};

// The history, oldest first.
class TUndoRedoCollection : public TCollection
{
public:
    TUndoRedoCollection() : TCollection(TCollection::FactoryOf<TUndoRedoItem>()) {}
    LW_CLASSNAME(TUndoRedoCollection)
    TUndoRedoItem *Items(int Index) const { return ItemsAs<TUndoRedoItem>(Index); }
    TUndoRedoItem *Add() { return static_cast<TUndoRedoItem *>(TCollection::Add()); }
};

// OrigValue: the text the cell holds now; NewValue: the text it is about to get.
using TLoomGridUndoRedoEvent = std::function<void(TObject *Sender, TBaseGrid *Grid, int Col, int Row,
                                                  const QString &OrigValue, const QString &NewValue)>;

// Keeps the history of cell-text changes of one grid. Items 0 .. Level-1 are
// in force; items from Level on have been undone. Sequence markers group the
// changes of one clipboard cut or paste, undone and redone in one step; a
// marker is never written into a cell. Sequences nest: the outermost makes
// the step, and one without a change leaves none.
class TLoomGridUndoRedo : public TComponent
{
public:
    explicit TLoomGridUndoRedo(TComponent *AOwner = nullptr);
    ~TLoomGridUndoRedo() override;
    LW_CLASSNAME(TLoomGridUndoRedo)

    virtual void RegisterChange(int ACol, int ARow, const QString &OldValue, const QString &NewValue);
    virtual void StartSequence();
    virtual void StopSequence();
    void Undo();
    void Redo();
    // Empties the history; the level returns to 0.
    void Reset();
    bool CanUndo() const { return FLevel > 0; }
    bool CanRedo() const { return FLevel < FItems.Count(); }

    TUndoRedoCollection *Items() { return &FItems; }
    TBaseGrid *Grid() const { return FGrid; }
    // Set by the grid's UndoRedo setter.
    void SetGrid(TBaseGrid *Value);
    int Level() const { return FLevel; }
    void SetLevel(int Value) { FLevel = Value; }
    // History limit; 0 or less is unlimited.
    int MaxLevel() const { return FMaxLevel; }
    void SetMaxLevel(int Value) { FMaxLevel = Value; }

    TLoomGridUndoRedoEvent OnUndo;
    TLoomGridUndoRedoEvent OnRedo;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void AppendMarker(bool Start, bool Stop);
    void Apply(TUndoRedoItem *Item, bool UndoDirection);

    TUndoRedoCollection FItems;
    TBaseGrid *FGrid = nullptr;
    int FLevel = 0;
    int FMaxLevel = 0;
    // Sequences open, one inside the other.
    int FDepth = 0;
};

// The base of a cell checker. Neutral: it corrects and marks nothing; a
// derived checker overrides the virtual operations.
class TLoomStringGridCheck : public TComponent
{
public:
    explicit TLoomStringGridCheck(TComponent *AOwner = nullptr) : TComponent(AOwner) {}
    LW_CLASSNAME(TLoomStringGridCheck)

    virtual QString MarkError(int ACol, int ARow, const QString &s);
    virtual QString Correct(int ACol, int ARow, const QString &s);
    virtual void StartCheck() {}
    virtual void StopCheck() {}

    // During a range check: visit each cell and return to the start cell.
    bool GotoCell() const { return FGotoCell; }
    void SetGotoCell(bool v) { FGotoCell = v; }
    // Correct / mark a text the user has just edited.
    bool AutoCorrect() const { return FAutoCorrect; }
    void SetAutoCorrect(bool v) { FAutoCorrect = v; }
    bool AutoMarkError() const { return FAutoMarkError; }
    void SetAutoMarkError(bool v) { FAutoMarkError = v; }
    // Correct / mark during a range check.
    bool UseCorrect() const { return FUseCorrect; }
    void SetUseCorrect(bool v) { FUseCorrect = v; }
    bool UseMarkError() const { return FUseMarkError; }
    void SetUseMarkError(bool v) { FUseMarkError = v; }

private:
    bool FGotoCell = false;
    bool FAutoCorrect = false;
    bool FAutoMarkError = false;
    bool FUseCorrect = false;
    bool FUseMarkError = false;
};
