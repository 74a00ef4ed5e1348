#pragma once

#include "platform/rtl/classes.h"

#include <QString>
#include <functional>
#include <vector>

// Integer lists that the grids keep their per-grid and per-cell bookkeeping in.

// Fired with the list and the cell it belongs to.
using TImageChangeEvent = std::function<void(TObject *Sender, int Acol, int Arow)>;

// A list of 32-bit integers bound to one cell. Add, Delete (and so
// DeleteValue) and the Items setter fire OnChange after the change; Insert and
// Clear fire nothing. Indexes outside 0..Count-1 raise EListError.
class TIntList : public TObject
{
public:
    TIntList(int Col = 0, int Row = 0) : FCol(Col), FRow(Row) {}
    LW_CLASSNAME(TIntList)

    int Count() const { return int(FItems.size()); }
    int Add(int Value);
    void Insert(int Index, int Value);
    void Delete(int Index);
    void DeleteValue(int Value);
    void Clear() { FItems.clear(); }
    bool HasValue(int Value) const { return IndexOf(Value) >= 0; }
    int IndexOf(int Value) const;
    void Sort(); // ascending

    int Items(int Index) const { return GetInteger(Index); }
    void SetItems(int Index, int Value) { SetInteger(Index, Value); }
    int GetInteger(int Index) const;
    void SetInteger(int Index, int Value);

    // The values in decimal joined by "," without blanks; "" for an empty list.
    QString StrValue() const;
    // Clears the list and refills it from a comma text (commas, blanks and
    // double-quoted items split it), each item read as a strict decimal
    // integer. A bad item raises EConvertError; the values before it stay.
    void SetStrValue(const QString &Value);

    int Col() const { return FCol; }
    int Row() const { return FRow; }

    TImageChangeEvent OnChange;

protected:
    void CheckIndex(int Index) const;
    void Changed();

    std::vector<int> FItems;
    int FCol;
    int FRow;
};

// The sort columns of a grid, in priority order. An entry holds the column in
// bits 0-30 and sets bit 31 for a descending column.
class TSortIndexList : public TIntList
{
public:
    TSortIndexList() = default;
    LW_CLASSNAME(TSortIndexList)

    void AddIndex(int ColumnIndex, bool Ascending);
    int FindIndex(int ColumnIndex) const;
    void ToggleIndex(int ColumnIndex);

    int SortColumns(int i) const;
    void SetSortColumns(int i, int Value);
    bool SortDirections(int i) const; // true = ascending
    void SetSortDirections(int i, bool Ascending);

    // "u2;d5": per entry "u" or "d" and the column's low 16 bits, joined by ";".
    QString SaveToString() const;
    // Reads that form back; pieces shorter than two characters are skipped, a
    // piece without a number gives column 0, any first letter but "u" is
    // descending.
    void LoadFromString(const QString &s);
};
