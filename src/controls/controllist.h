#pragma once

#include "platform/ui/controls.h"

#include <memory>
#include <vector>

// Controls embedded in grid cells, by column and row. The list owns its items,
// not the controls.
class TControlItem : public TObject
{
public:
    TControlItem(int X, int Y, TControl *AObject) : FX(X), FY(Y), FObject(AObject) {}
    LW_CLASSNAME(TControlItem)

    int FX; // column
    int FY; // row
    TControl *FObject;
};

class TControlList : public TObject
{
public:
    TControlList() = default;
    ~TControlList() override;
    LW_CLASSNAME(TControlList)

    int Count() const { return int(FItems.size()); }
    void AddControl(int X, int Y, TControl *AObject);
    // Frees item i; an index outside 0..Count-1 raises EListError.
    void RemoveControl(int i);
    // Index of the first item at (X, Y), -1 when none.
    int ControlIndex(int X, int Y) const;
    TControlItem *Control(int i) const { return GetControl(i); }
    TControlItem *GetControl(int i) const;
    // Some item's control is a windowed control whose window is Handle.
    bool HasHandle(HWND Handle) const;
    void Clear();

private:
    void CheckIndex(int i) const;
    std::vector<std::unique_ptr<TControlItem>> FItems;
};
