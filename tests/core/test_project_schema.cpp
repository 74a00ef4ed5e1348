#include "core/int_reading.h"
#include "core/models.h"
#include "core/project_schema.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(IntReading, DecimalAndValSpellings)
{
    struct
    {
        const char *Text;
        bool Decimal_Ok;
        bool Val_Ok;
        int32_t Value;
    } const Cases[] = {
        {"12", true, true, 12},
        {"-7", true, true, -7},
        {"+3", true, true, 3},
        {"  -7", false, true, -7},
        {"$1F", false, true, 31},
        {"x10", false, true, 16},
        {"X10", false, true, 16},
        {"0x10", false, true, 16},
        {"0X7ff", false, true, 2047},
        {"$FFFFFFFF", false, true, -1},
        {"2147483647", true, true, 2147483647},
        {"-2147483648", true, true, -2147483647 - 1},
        {"2147483648", false, false, 0},
        {"$100000000", false, false, 0},
        {"12 ", false, false, 0},
        {" 12", false, true, 12},
        {"", false, false, 0},
        {"1.5", false, false, 0},
        {"0x", false, false, 0},
        {"-", false, false, 0},
        {"1e3", false, false, 0},
    };
    for (const auto &C : Cases) {
        const QString T = QString::fromLatin1(C.Text);
        int32_t V = 99;
        EXPECT_EQ(Read_Int(T, TInt_Reading::Decimal, V), C.Decimal_Ok) << C.Text;
        EXPECT_EQ(V, C.Decimal_Ok ? C.Value : 99) << C.Text;
        V = 99;
        EXPECT_EQ(Read_Int(T, TInt_Reading::Val, V), C.Val_Ok) << C.Text;
        EXPECT_EQ(V, C.Val_Ok ? C.Value : 99) << C.Text;
        EXPECT_EQ(Int_Or(T, TInt_Reading::Val, -1), C.Val_Ok ? C.Value : -1) << C.Text;
    }
    // The 64-bit reading takes the unsigned 32-bit range.
    int64_t W = 0;
    EXPECT_TRUE(Read_Int64(QStringLiteral("4294967295"), TInt_Reading::Decimal, W));
    EXPECT_EQ(W, 4294967295LL);
    EXPECT_TRUE(Read_Int64(QStringLiteral("$FFFFFFFF"), TInt_Reading::Val, W));
    EXPECT_EQ(W, 4294967295LL);
    EXPECT_FALSE(Read_Int64(QStringLiteral("$FFFFFFFF"), TInt_Reading::Decimal, W));
}

// The schema is one table that several sides read: its entries must be whole.
TEST(ProjectSchema, EveryFileIsWellFormed)
{
    QSet<int> Roles;
    std::function<void(const TFile_Schema &, const TSchema_Rows &)> Check_Rows = [&](const TFile_Schema &F,
                                                                                    const TSchema_Rows &L) {
        QSet<QString> Names;
        for (const TSchema_Attr *A : L.Attrs) {
            ASSERT_NE(A, nullptr) << F.File;
            const QString N = A->Key();
            EXPECT_FALSE(Names.contains(N)) << F.File << ": " << A->Name << " twice";
            Names.insert(N);
            // A number's default is empty (it builds as the fallback) or a
            // number under its reading.
            if (A->Kind == TAttr_Kind::Number && *A->Default) {
                int32_t V;
                EXPECT_TRUE(Read_Int(QString::fromLatin1(A->Default), A->Reading, V)) << F.File << ": " << A->Name;
            }
            if (A->Kind == TAttr_Kind::Flag)
                EXPECT_TRUE(QString::fromLatin1(A->Default).isEmpty() || QString::fromLatin1(A->Default) == u"Y" ||
                            QString::fromLatin1(A->Default) == u"N")
                    << F.File << ": " << A->Name;
        }
        for (const TSchema_Rows &C : L.Children)
            Check_Rows(F, C);
    };
    for (const TFile_Schema &F : Project_Schema()) {
        EXPECT_FALSE(Roles.contains(int(F.Role))) << F.File;
        Roles.insert(int(F.Role));
        ASSERT_FALSE(F.Lists.empty()) << F.File;
        EXPECT_TRUE(F.Root && *F.Root) << F.File;
        for (const TSchema_Rows &L : F.Lists)
            Check_Rows(F, L);
    }
    // Every role of a model's files that holds rows has an entry; the two
    // settings files do not.
    for (const TModelInfo &M : Model_Table())
        for (const TProjectFileName &N : Project_File_Names(M.Type)) {
            const bool Settings = N.Role == TProjectFileRole::ParGen || N.Role == TProjectFileRole::MBus_Custom_SL;
            EXPECT_EQ(File_Schema(N.Role) == nullptr, Settings) << N.Name;
        }
    EXPECT_EQ(File_Schema(TProjectFileRole::BACnet_2), File_Schema(TProjectFileRole::BACnet_1));
}

TEST(ProjectSchema, VersionCommentByModel)
{
    EXPECT_EQ(Schema_Version(*File_Schema(TProjectFileRole::SNMP_Manager), 19), QStringLiteral("1.207"));
    EXPECT_EQ(Schema_Version(*File_Schema(TProjectFileRole::BACnet_1), 0), QStringLiteral("1.801"));
    EXPECT_EQ(Schema_Version(*File_Schema(TProjectFileRole::BDT), 1001), QStringLiteral("1.102"));
    EXPECT_EQ(Schema_Version(*File_Schema(TProjectFileRole::MBus), 21), QStringLiteral("1.005"));
    EXPECT_EQ(Schema_Version(*File_Schema(TProjectFileRole::MBus), 20), QStringLiteral("1.600"));
    EXPECT_EQ(Schema_Version(*File_Schema(TProjectFileRole::PDO), 8), QString());
    EXPECT_EQ(Schema_Version(*File_Schema(TProjectFileRole::NMEA_Rec), 13), QStringLiteral("1.000"));
    EXPECT_EQ(Schema_Version(*File_Schema(TProjectFileRole::NMEA_Rec), 19), QString());
}
