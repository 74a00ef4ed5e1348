#include "controls/controllist.h"

#include <gtest/gtest.h>

TEST(ControlList, CellLookupRemovalAndHandles)
{
    TWinControl parent(nullptr);
    TWinControl *edit = new TWinControl(&parent);
    TControl *label = new TControl(&parent);
    TWinControl *unshown = new TWinControl(&parent);

    TControlList l;
    EXPECT_EQ(l.ControlIndex(1, 1), -1);
    l.AddControl(1, 2, edit);
    l.AddControl(3, 4, label);
    l.AddControl(1, 2, unshown); // a second control in the same cell
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.ControlIndex(1, 2), 0); // the first one
    EXPECT_EQ(l.ControlIndex(3, 4), 1);
    EXPECT_EQ(l.ControlIndex(4, 3), -1);
    EXPECT_EQ(l.Control(1)->FObject, label);
    EXPECT_EQ(l.Control(1)->FX, 3);
    EXPECT_EQ(l.Control(1)->FY, 4);

    const HWND h = edit->Handle();
    EXPECT_TRUE(l.HasHandle(h));
    EXPECT_FALSE(l.HasHandle(nullptr));
    EXPECT_FALSE(unshown->HandleAllocated()); // never created by the search

    l.RemoveControl(0);
    EXPECT_FALSE(l.HasHandle(h));
    EXPECT_EQ(l.ControlIndex(1, 2), 1);
    EXPECT_THROW(l.RemoveControl(5), EListError);
    EXPECT_THROW(l.Control(-1), EListError);

    l.Clear(); // the controls stay alive: their owner frees them
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(edit->Owner(), &parent);
}
