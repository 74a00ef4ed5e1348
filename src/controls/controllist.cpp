#include "controls/controllist.h"

TControlList::~TControlList() = default;

void TControlList::CheckIndex(int i) const
{
    if (i < 0 || i >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
}

void TControlList::AddControl(int X, int Y, TControl *AObject)
{
    FItems.push_back(std::make_unique<TControlItem>(X, Y, AObject));
}

void TControlList::RemoveControl(int i)
{
    CheckIndex(i);
    FItems.erase(FItems.begin() + i);
}

int TControlList::ControlIndex(int X, int Y) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)]->FX == X && FItems[size_t(i)]->FY == Y)
            return i;
    return -1;
}

TControlItem *TControlList::GetControl(int i) const
{
    CheckIndex(i);
    return FItems[size_t(i)].get();
}

bool TControlList::HasHandle(HWND Handle) const
{
    if (!Handle)
        return false;
    for (const auto &item : FItems) {
        // Only a window that exists can match; asking for the handle of one
        // that does not would create it.
        auto *w = dynamic_cast<TWinControl *>(item->FObject);
        if (w && w->HandleAllocated() && w->Handle() == Handle)
            return true;
    }
    return false;
}

void TControlList::Clear()
{
    FItems.clear();
}
