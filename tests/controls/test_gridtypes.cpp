#include "controls/gridtypes.h"

#include <gtest/gtest.h>

// The ordinals are stored in forms, grid streams and property files.
TEST(GridTypes, OrdinalsAreFixed)
{
    EXPECT_EQ(int(edSpinEdit), 1);
    EXPECT_EQ(int(edDataCheckBox), 10);
    EXPECT_EQ(int(edNone), 27);
    EXPECT_EQ(int(edLoomGridDropDown), 38);
    EXPECT_EQ(int(edMaskEditBtn), 42);
    EXPECT_EQ(int(ssShortDateEU), 6);
    EXPECT_EQ(int(ssHTML), 13);
    EXPECT_EQ(int(ssAlphaNumericNoCase), 19);
    EXPECT_EQ(int(cbBottom), 3);
    EXPECT_EQ(int(vtaBottom), 2);
    EXPECT_EQ(CellBorderBit(cbLeft) | CellBorderBit(cbBottom), 0b1010u);
}
