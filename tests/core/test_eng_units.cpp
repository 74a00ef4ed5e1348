#include "core/eng_units.h"

#include <gtest/gtest.h>

TEST(EngUnits, TableAndNames)
{
    EXPECT_EQ(Eng_Unit_Category_Count(), 23);
    EXPECT_EQ(Eng_Unit_Category(22), "Other");
    std::vector<int> Seen(237, 0);
    for (int c = 0; c < Eng_Unit_Category_Count(); ++c)
        for (const TEng_Unit &U : Eng_Units(c)) {
            ASSERT_TRUE(U.Code >= 0 && U.Code <= 236);
            ++Seen[U.Code];
            EXPECT_EQ(Desc_Unit(U.Code), QString::fromUtf16(U.Name));
        }
    for (int Code = 0; Code <= 236; ++Code)
        EXPECT_EQ(Seen[Code], 1) << Code;
    EXPECT_EQ(Desc_Unit(62), "degrees-Celsius");
    EXPECT_EQ(Desc_Unit(51), "housepower");
    EXPECT_EQ(Eng_Units(1)[1].Code, 116);
    for (int Bad : {-1, 237, 1000})
        EXPECT_EQ(Desc_Unit(Bad), "unknown");
    EXPECT_TRUE(Eng_Units(23).empty());
}
