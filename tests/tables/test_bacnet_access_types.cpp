#include "bacnet_rows.h"

using namespace lwtest;
using namespace bacnet_test;

TEST_F(BACnetAccess, EveryModelHasItsVersionSizesSwapColumnAndWriteLength)
{
    struct Model
    {
        int Type;
        const char *Version;
        int In, Out;
        bool Swap, Write_Length_Typed, Char_String;
    } Models[] = {
        {2, "1.301", 1439, 1439, false, false, false},  {4, "1.104", 1439, 1439, false, true, false},
        {6, "1.203", 244, 244, true, false, false},     {7, "1.201", 1439, 1439, false, false, false},
        {8, "1.002", 1439, 1439, false, false, false},  {9, "1.304", 1439, 1439, true, false, false},
        {10, "1.000", 1439, 1439, false, false, false}, {11, "1.001", 455, 455, false, false, false},
        {12, "1.004", 496, 500, false, false, false},   {13, "1.000", 1439, 1439, false, false, false},
        {14, "1.000", 1439, 1439, false, false, false}, {15, "1.000", 1439, 1439, false, false, false},
        {16, "1.012", 1439, 1439, true, true, true},    {2016, "1.012", 1439, 1439, false, true, false},
        {17, "1.303", 1024, 1024, false, false, false}, {18, "1.004", 512, 512, true, true, false},
        {19, "1.207", 1440, 1440, true, true, false},
    };
    for (const Model &M : Models) {
        SCOPED_TRACE(M.Type);
        // 2016 has no Swap column although 16 has.
        const bool Swap = M.Type == 2016 ? false : M.Swap;
        TFBACnetSetAccess_ModSlave F(nullptr, M.Type);
        RunModal(&F, [&] {
            EXPECT_EQ(F.NByte_IN, M.In);
            EXPECT_EQ(F.NByte_OUT, M.Out);
            EXPECT_EQ(F.ClientWidth(), Swap ? 804 : 764);
            EXPECT_EQ(F.ACG_BACnet_in_Read->ColCount(), Swap ? 8 : 7);
            EXPECT_EQ(F.ACG_BACnet_in_Write->Columns()->Items(5)->ReadOnly, !M.Write_Length_Typed);
            EXPECT_EQ(F.ACG_BACnet_in_Read->Columns()->Items(3)->ComboItems()->Count(), M.In);
            EXPECT_EQ(F.ACG_BACnet_in_Write->Columns()->Items(1)->ComboItems()->IndexOf("CharacterString Value") >= 0,
                      M.Char_String);
            Click(F.Btn_OK);
        });
        EXPECT_TRUE(Read_File(Path()).endsWith(QByteArray("<!--SW_VERSION = ") + M.Version + "-->"));
    }
}

TEST_F(BACnetAccess, SizesComeFromParGenForTheFieldbusSlaves)
{
    struct Case
    {
        int Type;
        const char *Elements;
        int In, Out;
        const char *Unreadable = nullptr; // the one report of a size out of range
    } Cases[] = {
        {6, "<PROFIBUS_SLAVE_NB_IN>100</PROFIBUS_SLAVE_NB_IN><PROFIBUS_SLAVE_NB_OUT>50</PROFIBUS_SLAVE_NB_OUT>", 100, 50},
        {6, "<PROFIBUS_SLAVE_NB_IN>0</PROFIBUS_SLAVE_NB_IN><PROFIBUS_SLAVE_NB_OUT>244</PROFIBUS_SLAVE_NB_OUT>", 0, 244},
        {11, "<DNETS_NB_IN>x</DNETS_NB_IN>", 455, 455},
        {12, "<EtherNetIP_NB_OUT>20</EtherNetIP_NB_OUT>", 496, 20},
        {18, "<DMX_Num_Channels>64</DMX_Num_Channels>", 64, 64},
        {18, "<DMX_Num_Channels>24</DMX_Num_Channels>", 24, 24},
        {19, "<DMX_Num_Channels>64</DMX_Num_Channels>", 1440, 1440},
        // A hand-edited size beyond the general parameters' range: reported
        // once as an unreadable file, and every size takes its default.
        {11, "<DNETS_NB_IN>400000000</DNETS_NB_IN><DNETS_NB_OUT>20</DNETS_NB_OUT>", 455, 455,
         "DNETS_NB_IN = 400000000: not between 0 and 455"},
        {6, "<PROFIBUS_SLAVE_NB_IN>-1</PROFIBUS_SLAVE_NB_IN>", 244, 244, "PROFIBUS_SLAVE_NB_IN = -1: not between 0 and 244"},
        {12, "<EtherNetIP_NB_OUT>501</EtherNetIP_NB_OUT>", 496, 500, "EtherNetIP_NB_OUT = 501: not between 0 and 500"},
        {18, "<DMX_Num_Channels>513</DMX_Num_Channels>", 512, 512, "DMX_Num_Channels = 513: not between 24 and 512"},
        {18, "<DMX_Num_Channels>23</DMX_Num_Channels>", 512, 512, "DMX_Num_Channels = 23: not between 24 and 512"},
    };
    for (const Case &C : Cases) {
        Write_ParGen(C.Elements);
        const int Before = Boxes->Count();
        TFBACnetSetAccess_ModSlave F(nullptr, C.Type);
        RunModal(&F, [&] {
            EXPECT_EQ(F.NByte_IN, C.In) << C.Elements;
            EXPECT_EQ(F.NByte_OUT, C.Out) << C.Elements;
            Click(F.Btn_Cancel);
        });
        if (!C.Unreadable) {
            EXPECT_EQ(Boxes->Count(), Before) << C.Elements;
            continue;
        }
        ASSERT_EQ(Boxes->Count(), Before + 1) << C.Elements;
        EXPECT_EQ(Boxes->Last().Text, "Error! The file cannot be read: " + Project_Files.File_ParGen + "\n" + C.Unreadable);
    }
}

TEST_F(BACnetAccess, Type12PositionLimitsFollowTheWriteSize)
{
    TFBACnetSetAccess_ModSlave F(nullptr, 12);
    Write_File(Path(), Objects_File({}, {Obj("Binary Out", "1", "499", "0", "1", nullptr, "a")}));
    EXPECT_EQ(Ok_Message(F), "");
    Write_File(Path(), Objects_File({}, {Obj("Binary Out", "1", "500", "0", "1", nullptr, "a")}));
    EXPECT_EQ(Ok_Message(F), "Error row 1!! [BACnet in Write] Position must be between 0 and 499");
    Write_File(Path(), Objects_File({Obj("Binary Input", "1", "496", "0", "1", nullptr, "a")}, {}));
    EXPECT_EQ(Ok_Message(F), "Error row 1!! [BACnet in Read] Position must be between 0 and 495");
}

TEST_F(BACnetAccess, WithTheSwapColumnHiddenRowsKeepTheirMnemonics)
{
    // Type 2: Swap is hidden, Mnemonic is the last real column.
    Use_Model(2, TProjectFileRole::BACnet_1);
    Write_File(Path(), Objects_File({Obj("Analog Input", "1", "0", "0", "4", "N", "first"),
                                             Obj("Analog Input", "2", "4", "0", "4", "Y", "second")},
                                            {}, "1.301"));
    TFBACnetSetAccess_ModSlave F(nullptr, 2);
    RunModal(&F, [&] {
        ASSERT_EQ(F.ACG_BACnet_in_Read->NumHiddenColumns(), 1);
        Click_Cell(F.ACG_BACnet_in_Read, 7, 1);
        Click(F.Btn_InsRow);
        Pick_Cell(F.ACG_BACnet_in_Read, 1, 1, 0); // Analog Input
        Type_Cell(F.ACG_BACnet_in_Read, 2, 1, "9");
        Pick_Cell(F.ACG_BACnet_in_Read, 3, 1, 8);
        Pick_Cell(F.ACG_BACnet_in_Read, 4, 1, 0);
        Type_Cell(F.ACG_BACnet_in_Read, 5, 1, "4");
        Type_Cell(F.ACG_BACnet_in_Read, 7, 1, "new");
        Boxes->Answer(mrYes);
        Click_Cell(F.ACG_BACnet_in_Read, 7, 2);
        Click(F.Btn_DelRow);
        Click(F.Btn_OK);
    });
    EXPECT_EQ(Read_File(Path()),
              Objects_File({Obj("Analog Input", "9", "8", "0", "4", "", "new"),
                            Obj("Analog Input", "2", "4", "0", "4", "Y", "second")},
                           {}, "1.301"));
}

TEST_F(BACnetAccess, Type18ShowsThePageOfARowThatFails)
{
    Use_Model(19, TProjectFileRole::BACnet_1);
    Write_ParGen("<DMX_DMX>1</DMX_DMX>");
    Write_File(Path(), Objects_File({Obj("Analog Input", "1", "0", "0", "9", "N", "a")}, {}, "1.004"));
    TFBACnetSetAccess_ModSlave F(nullptr, 18);
    RunModal(&F, [&] {
        EXPECT_FALSE(F.TS_BACnet_in_Read->TabVisible());
        EXPECT_EQ(F.PageControl1->ActivePage(), F.TS_BACnet_in_Write);
        Click(F.Btn_OK);
        EXPECT_EQ(Boxes->Last().Text,
                  "Error row 1!! [BACnet in Read] Length with variable \"Analog Input\" must be between 1 and 4");
        EXPECT_TRUE(F.TS_BACnet_in_Read->TabVisible());
        EXPECT_EQ(F.PageControl1->ActivePage(), F.TS_BACnet_in_Read);
        Click(F.Btn_Cancel);
    });
    // DMX_DMX 0: only the read page.
    Write_ParGen("<DMX_DMX>0</DMX_DMX>");
    RunModal(&F, [&] {
        EXPECT_TRUE(F.TS_BACnet_in_Read->TabVisible());
        EXPECT_FALSE(F.TS_BACnet_in_Write->TabVisible());
        EXPECT_EQ(F.PageControl1->ActivePage(), F.TS_BACnet_in_Read);
        Click(F.Btn_Cancel);
    });
}

// ---- the Modbus masters --------------------------------------------------------------

TEST_F(BACnetAccess, MastersCheckTheirTablesWithTheirOwnTexts)
{
    Use_Model(0, TProjectFileRole::BACnet_1);
    struct Case
    {
        QStringList Read, Write;
        const char *Expected;
    } Cases[] = {
        {{Obj("Analog Input", "70000", "0", "0", "4", nullptr, "a")}, {}, "Error row 1!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
        {{Obj("Analog Input", "1", "1439", "0", "4", nullptr, "a")}, {}, "Error row 1!! [BACnet in Read] Position must be between 0 and 1438"},
        {{Obj("Binary Input", "1", "0", "", "4", nullptr, "a")}, {}, "Error row 1!! [BACnet in Read] Bit must be between 0 and 7"},
        {{Obj("Positive Integer Value", "1", "0", "0", "5", nullptr, "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Positive Integer Value\" must be between 1 and 4"},
        {{Obj("Life Safety Zone", "1", "0", "0", "3", nullptr, "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Life Safety Zone\" must be 1 or 2"},
        {{Obj("Accumulator", "1", "0", "0", "0", nullptr, "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Accumulator\" must be between 1 and 4"},
        {{Obj("Octet String", "1", "0", "0", "0", nullptr, "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Octet String\" must be between 1 and 50"},
        {{Obj("Analog Input", "1", "1436", "0", "4", nullptr, "a")}, {}, "Error row 1!! [BACnet in Read] Too many bytes to save starting from the Position indicate"},
        {{}, {Obj("Analog Out", "1", "0", "0", "2", nullptr, "a")}, "Error row 1!! [BACnet in Write] Length value not valid for this BACnet object. It Must be equal to 4"},
        {{}, {Obj("Analog Out", "1", "0", "0", "4", nullptr, "a")}, ""},
        {{}, {Obj("Octet String", "1", "0", "0", "51", nullptr, "a")}, "Error row 1!! [BACnet in Write] Length value Must be between 1 and 50"},
        {{}, {Obj("Octet String", "1", "1389", "0", "50", nullptr, "a")}, ""},
        {{}, {Obj("Octet String", "1", "1390", "0", "50", nullptr, "a")}, "Error row 1!! [BACnet in Write] Too many bytes to save starting from the Position indicate"},
        {{}, {Obj("Binary Out", "1", "0", "", "1", nullptr, "a")}, "Error row 1!! [BACnet in Write] Bit must be between 0 and 7"},
        {{}, {Obj("Integer Value", "1", "0", "8", "4", nullptr, "a")}, "Error row 1!! [BACnet in Write] Bit must be between 0 and 7"},
        {{}, {Obj("Binary Out", "1", "0", "0", "4", nullptr, "a")}, "Error row 1!! [BACnet in Write] Length value not valid for this BACnet object. It Must be equal to 1"},
        {{}, {Obj("Bit String Value", "1", "0", "0", "0", nullptr, "a")}, "Error row 1!! [BACnet in Write] Length with variable \"Bit String Value\" must be between 1 and 120"},
        {{}, {Obj("Bit String Value", "1", "1424", "0", "120", nullptr, "a")}, ""},
        {{}, {Obj("Bit String Value", "1", "1425", "0", "120", nullptr, "a")}, "Error row 1!! [BACnet in Write] Too many bytes to save starting from the Position indicate"},
    };
    TFBACnetSetAccess F(nullptr, 0);
    for (const Case &C : Cases) {
        Write_File(Path(), Objects_File(C.Read, C.Write, "1.801"));
        EXPECT_EQ(Ok_Message(F), QString::fromUtf8(C.Expected)) << qPrintable(C.Read.join(' ') + C.Write.join(' '));
    }
    EXPECT_EQ(TFBACnetSetAccess::CheckLengthData(" large analog value "), 8);
    EXPECT_EQ(TFBACnetSetAccess::CheckLengthData("OCTET STRING"), -1);
    EXPECT_EQ(TFBACnetSetAccess::CheckLengthData("Access Door"), 1);
    EXPECT_EQ(TFBACnetSetAccess::CheckLengthData("Bit String Value"), 0);
}

TEST_F(BACnetAccess, MastersWriteSixAttributesAndTheirVersion)
{
    for (int Type : {0, 3}) {
        Use_Model(Type, TProjectFileRole::BACnet_1);
        const QString Row = Obj("Analog Input", "62", "0", "0", "4", nullptr, "Temp");
        Write_File(Path(), Objects_File({Row}, {}, "0.1"));
        TFBACnetSetAccess F(nullptr, Type);
        RunModal(&F, [&] {
            EXPECT_EQ(F.ClientWidth(), 784);
            EXPECT_EQ(F.ACG_BACnet_in_Read->ColCount(), 7);
            EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(6, 0), "Mnemonic");
            EXPECT_EQ(F.Caption(), "Set BACnet Access");
            Click(F.Btn_OK);
        });
        EXPECT_EQ(Read_File(Path()), Objects_File({Row}, {}, Type ? "1.700" : "1.801"));
    }
}

// The write grid's combo event: the chosen Data Type sets the Length (the
// combo editor raises it when the user picks an item).
TEST_F(BACnetAccess, AChosenWriteDataTypeSetsItsLength)
{
    struct Case
    {
        const char *Chosen, *Slave_Length, *Master_Length;
    } Cases[] = {
        {"Analog Out", "4", "4"},          {"Multi State Value", "4", "4"}, {"Large Analog Value", "8", "8"},
        {"Binary Out", "1", "1"},          {"Octet String", "1", "1"},      {"Access Door", "1", "1"},
        {"Bit String Value", "1", "keep"}, {"Something else", "keep", "keep"},
    };
    TFBACnetSetAccess_ModSlave Slave(nullptr, 2);
    TFBACnetSetAccess Master(nullptr, 0);
    for (const Case &C : Cases) {
        for (TBACnet_Access_Base *F : {static_cast<TBACnet_Access_Base *>(&Slave), static_cast<TBACnet_Access_Base *>(&Master)}) {
            const char *Want = F == &Slave ? C.Slave_Length : C.Master_Length;
            F->ACG_BACnet_in_Write->SetCells(5, 3, "keep");
            F->ACG_BACnet_in_WriteComboChange(F->ACG_BACnet_in_Write, 1, 3, 0, C.Chosen);
            EXPECT_EQ(F->ACG_BACnet_in_Write->Cells(5, 3), Want) << C.Chosen << " " << F->Type;
            // Another column's combo leaves the Length.
            F->ACG_BACnet_in_WriteComboChange(F->ACG_BACnet_in_Write, 3, 3, 0, "Analog Out");
            EXPECT_EQ(F->ACG_BACnet_in_Write->Cells(5, 3), Want);
        }
    }
}

TEST_F(BACnetAccess, PickingAWriteDataTypeInItsListSetsTheLength)
{
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    RunModal(&F, [&] {
        F.PageControl1->SetActivePage(F.TS_BACnet_in_Write);
        ProcessMessages();
        ZAzoRadoroDero *W = F.ACG_BACnet_in_Write;
        Pick_Cell(W, 1, 1, 5); // Large Analog Value
        EXPECT_EQ(W->Cells(1, 1), "Large Analog Value");
        EXPECT_EQ(W->Cells(5, 1), "8");
        Pick_Cell(W, 1, 2, 10); // Octet String
        EXPECT_EQ(W->Cells(5, 2), "1");
        Click(F.Btn_Cancel);
    });
}
