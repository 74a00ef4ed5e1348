#include "mbus_test_util.h"

#include "platform/rtl/dateutils.h"

namespace {

using TRecords = TMBusTest;

TEST_F(TRecords, OneThirtyTwoBitRecord)
{
    TVariableList List;
    EXPECT_TRUE(Decode_Area("04 13 15 27 00 00", List));
    ASSERT_EQ(List.Count(), 1);
    const TVariable_MBus *V = List[0];
    EXPECT_EQ(V->DIF, "$04");
    EXPECT_EQ(V->VIF, 0x13);
    EXPECT_EQ(V->vifvalue, 0x13);
    EXPECT_EQ(V->casovif, 0);
    EXPECT_EQ(V->nbyte, 4);
    EXPECT_EQ(V->totdati, "15270000");
    EXPECT_EQ(V->dato_A, 10005);
    EXPECT_EQ(V->dato_B, 0);
    EXPECT_EQ(V->dimension, 4);
    EXPECT_EQ(V->function_fild, 0);
    EXPECT_EQ(V->storage_number, 0);
    EXPECT_EQ(V->tarif, 0);
    EXPECT_EQ(V->device, 0);
    EXPECT_EQ(V->numdife, 0);
    EXPECT_EQ(V->DIFE, "");
    EXPECT_EQ(V->VIFE, "");
    EXPECT_EQ(V->PrinVIFE, 0);
    EXPECT_EQ(V->DataFieldStr, "32 Bit Integer");
    EXPECT_EQ(V->descdim, "32 Bit Integer");
    EXPECT_EQ(V->FunctionFieldStr, "Istantaneous value");
    EXPECT_FALSE(V->Is_BCD);
    EXPECT_TRUE(V->Real_Wireless_Var);
    EXPECT_TRUE(V->Enable);
    EXPECT_FALSE(V->errata);
    EXPECT_EQ(V->datagiorno, DateToStr(Now()));
    EXPECT_FALSE(V->tempo.isEmpty());
    EXPECT_TRUE(Decoder.Decode_Error.isEmpty());
}

TEST_F(TRecords, StorageTariffAndSubunitFromTheDifeChain)
{
    struct Case { const char *Area; int64_t Storage; int Tariff, Subunit, NumDIFE; const char *DIFE; };
    const Case Cases[] = {
        {"04 13 00000000", 0, 0, 0, 0, ""},
        {"44 13 00000000", 1, 0, 0, 0, ""},
        {"84 10 13 00000000", 0, 1, 0, 1, "$10 "},
        {"84 81 02 13 00000000", 66, 0, 0, 2, "$81 $02 "},
        {"C4 C5 7A 13 00000000", 1 + 2 * (5 + 16 * 0xA), 0 + 4 * 3, 1 + 2 * 1, 2, "$C5 $7A "},
        // Ten DIFEs, the most a record may have: storage bits 1-40.
        {"84 8F 8F 8F 8F 8F 8F 8F 8F 8F 0F 13 00000000", int64_t(0xFFFFFFFFFF) << 1, 0, 0, 10,
         "$8F $8F $8F $8F $8F $8F $8F $8F $8F $0F "},
    };
    for (const Case &C : Cases) {
        TVariableList List;
        Decode_Area(C.Area, List);
        ASSERT_EQ(List.Count(), 1) << C.Area;
        EXPECT_EQ(List[0]->storage_number, C.Storage) << C.Area;
        EXPECT_EQ(List[0]->tarif, C.Tariff) << C.Area;
        EXPECT_EQ(List[0]->device, C.Subunit) << C.Area;
        EXPECT_EQ(List[0]->numdife, C.NumDIFE) << C.Area;
        EXPECT_EQ(List[0]->DIFE, C.DIFE) << C.Area;
    }
}

TEST_F(TRecords, ValueBytesAndDataFieldTexts)
{
    struct Case { const char *Area; int NByte; int32_t A, B; const char *Total, *Short, *Long; bool BCD; };
    const Case Cases[] = {
        {"02 13 3412", 2, 0x1234, 0, "3412", "16 Bit Integer", "16 Bit Integer", false},
        {"07 13 0102030405060708", 8, 0x04030201, 0x08070605, "0102030405060708", "64 Bit Integer",
         "64 Bit Integer", false},
        {"06 13 010203040506", 6, 0x04030201, 0x0605, "010203040506", "48 Bit Integer", "48 Bit Integer", false},
        {"05 13 0000803F", 4, 0x3F800000, 0, "0000803F", "32 Bit Real", "32 Bit real", false},
        {"09 13 12", 1, 0x12, 0, "12", "2 Digit BCD", "2 digit BCD", true},
        {"0E 13 563412785634", 6, 0x78123456, 0x3456, "563412785634", "12 Digit BCD", "12 digit BCD", true},
        {"00 13", 0, 0, 0, "", "", "No data", false},
        {"0D 13 02 4142", 2, 0x4241, 0, "4142", "Variable Length - ASCII String with 2characters",
         "Variable length: ASCII string with 2 characters", false},
        {"0D 13 C2 3412", 2, 0x1234, 0, "3412", "Variable Length - Positive BCD Number with 4 digits",
         "Variable length: Positive BCD number with 2 *2 digits", false},
        {"0D 13 D1 12", 1, 0x12, 0, "12", "Variable Length - Negative BCD Number with 2 digits",
         "Variable length: Negative BCD number with 1 *2 digits", false},
        {"0D 13 E3 010203", 3, 0x030201, 0, "010203", "Variable Length - Binary Number with 3 Bytes",
         "Variable length: Binary number with 3 bytes", false},
        {"0D 13 F4 0000803F", 4, 0x3F800000, 0, "0000803F", "Variable Length - Floating Point Number with 4 Bytes",
         "Variable length: Floating Point number with 4 bytes", false},
    };
    for (const Case &C : Cases) {
        TVariableList List;
        Decode_Area(C.Area, List);
        ASSERT_EQ(List.Count(), 1) << C.Area;
        const TVariable_MBus *V = List[0];
        EXPECT_EQ(V->nbyte, C.NByte) << C.Area;
        EXPECT_EQ(V->dato_A, C.A) << C.Area;
        EXPECT_EQ(V->dato_B, C.B) << C.Area;
        EXPECT_EQ(V->totdati, C.Total) << C.Area;
        EXPECT_EQ(V->DataFieldStr, C.Short) << C.Area;
        EXPECT_EQ(V->descdim, C.Long) << C.Area;
        EXPECT_EQ(V->Is_BCD, C.BCD) << C.Area;
    }

    // A reserved LVAR keeps the record, with no value and an error mark, and
    // the loop goes on.
    TVariableList List;
    Decode_Area("0D 13 FB 04 13 01000000", List);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List[0]->nbyte, 0);
    EXPECT_TRUE(List[0]->errata);
    EXPECT_EQ(List[0]->sterror, "Non analizabile");
    EXPECT_EQ(List[0]->DataFieldStr, "Variable Length - Reserved");
    EXPECT_EQ(List[0]->descdim, "Variable length: Reserved");
    EXPECT_EQ(List[1]->dato_A, 1);
}

TEST_F(TRecords, VifCasesAndVifeTexts)
{
    struct Case { const char *Area; int VIF, Vifvalue, Casovif, PrinVIFE; const char *VIFE, *Unit; };
    const Case Cases[] = {
        {"01 13 00", 0x13, 0x13, 0, 0, "", ""},
        {"01 93 3B 10 00", 0x93, 0x93, 0, 0x3B, "$3B ", ""},
        {"01 93 BB 10 00", 0x93, 0x93, 0, 0xBB, "$BB $10 ", ""},
        {"01 FD 1B 00", 0xFD, 0x1B, 1, 0x1B, "$1B ", ""},
        {"01 FB 7A 00", 0xFB, 0x7A, 2, 0x7A, "$7A ", ""},
        {"01 7F 00", 0x7F, -1, 100, 0, "", ""},
        {"01 FF 01 00", 0xFF, -1, 100, 0x01, "$01 ", ""},
        {"01 7B 00", 0x7B, -1, 0, 0, "", ""},
        {"01 7D 00", 0x7D, -1, 0, 0, "", ""},
        // The unit characters come last first; VIFEs follow the unit.
        {"01 FC 03 68 2F 6C 74 00", 0xFC, -1, 101, 0x74, "$74 ", "l/h"},
        {"01 7C 00 00", 0x7C, -1, 101, 0, "", ""},
    };
    for (const Case &C : Cases) {
        TVariableList List;
        Decode_Area(C.Area, List);
        ASSERT_EQ(List.Count(), 1) << C.Area;
        const TVariable_MBus *V = List[0];
        EXPECT_EQ(V->VIF, C.VIF) << C.Area;
        EXPECT_EQ(V->vifvalue, C.Vifvalue) << C.Area;
        EXPECT_EQ(V->casovif, C.Casovif) << C.Area;
        EXPECT_EQ(V->PrinVIFE, C.PrinVIFE) << C.Area;
        EXPECT_EQ(V->VIFE, C.VIFE) << C.Area;
        EXPECT_EQ(V->VIF_ASCII, C.Unit) << C.Area;
        EXPECT_EQ(V->numvife, 0) << C.Area;
    }
}

TEST_F(TRecords, SpecialDifsAndTheEndOfTheArea)
{
    struct Case { const char *Area; TMBusType Type; int Records; bool Complete; };
    const Case Cases[] = {
        // Manufacturer-specific data: the rest is not decoded.
        {"01 13 05 0F 01 13 05", mtWired, 1, true},
        {"01 13 05 1F 01 13 05", mtWired, 1, false},
        {"01 13 05 1F", mtWired, 1, false},
        // Idle fillers: dropped on a wired line, kept (one per byte) in a telegram.
        {"2F 01 13 05 2F 2F 01 13 06 2F", mtWired, 2, true},
        {"2F 01 13 05 2F 2F 01 13 06 2F", mtWireless, 6, true},
        // 0x3F .. 0x7F end the loop; 0x8F .. 0xFF are passed over.
        {"01 13 05 3F 13 01 13 05", mtWired, 1, true},
        {"01 13 05 7F 13 01 13 05", mtWired, 1, true},
        {"8F 10 13 01 13 05", mtWired, 1, true},
        {"FF 00 13 01 13 05", mtWired, 1, true},
        // Selection for readout and "any VIF" are no records of data.
        {"01 13 05 08 13 01 13 05", mtWired, 1, true},
        {"01 13 05 01 7E 05 01 13 05", mtWired, 1, true},
        {"01 13 05 01 FE 10 05 01 13 05", mtWired, 1, true},
    };
    for (const Case &C : Cases) {
        TVariableList List;
        EXPECT_EQ(Decode_Area(C.Area, List, C.Type), C.Complete) << C.Area;
        EXPECT_EQ(List.Count(), C.Records) << C.Area;
        EXPECT_TRUE(Decoder.Decode_Error.isEmpty()) << C.Area;
    }

    // An idle filler of a wireless meter is a record that is not a value.
    TVariableList List;
    Decode_Area("2F 01 13 05", List, mtWireless);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_FALSE(List[0]->Real_Wireless_Var);
    EXPECT_EQ(List[0]->DIF, "$2F");
    EXPECT_EQ(List[0]->DataFieldStr, "Special Function");
    EXPECT_EQ(List[0]->dimension, 0);
    EXPECT_EQ(List[0]->vifvalue, -1);
    EXPECT_EQ(List[0]->ValueStr, "");
    EXPECT_TRUE(List[1]->Real_Wireless_Var);
}

// Bytes cut off at the end of the area, chains longer than ten bytes and
// units longer than 192 characters end the loop with a message; the records
// before stay and nothing past the area is read (the bytes after it are
// records that must not appear).
TEST_F(TRecords, MalformedRecordsStopAtTheAreaEnd)
{
    struct Case { const char *Area; int Area_Length; int Records; const char *Error; };
    const Case Cases[] = {
        {"01 13 05 04 13 15 27 | 00 00", 7, 1, "The data record at byte 3 runs past the end of the data"},
        {"01 13 05 84 | 10 13 01", 4, 1, "The data record at byte 3 runs past the end of the data"},
        {"01 13 05 04 | 13 01 02 03 04", 4, 1, "The data record at byte 3 runs past the end of the data"},
        {"01 93 | 10 05", 2, 0, "The data record at byte 0 runs past the end of the data"},
        {"0D 13 | 05 41", 2, 0, "The data record at byte 0 runs past the end of the data"},
        {"0D 13 BF 41 | 01 13 05", 4, 0, "The data record at byte 0 runs past the end of the data"},
        {"01 7C 05 41 42 | 43 44 45 05", 5, 0, "The data record at byte 0 runs past the end of the data"},
        {"01 13 05 84 80 80 80 80 80 80 80 80 80 80 00 13 05", -1, 1,
         "The data record at byte 3 has more than 10 DIFE bytes"},
        {"01 93 80 80 80 80 80 80 80 80 80 80 00 05", -1, 0, "The data record at byte 0 has more than 10 VIFE bytes"},
    };
    for (const Case &C : Cases) {
        QByteArray Text(C.Area);
        const int Cut = int(Text.indexOf('|'));
        const QByteArray Area = Hex_Bytes(Text.replace('|', ' '));
        const int Length = C.Area_Length < 0 ? int(Area.size()) : C.Area_Length;
        ASSERT_TRUE(Cut < 0 || Hex_Bytes(QByteArray(C.Area).left(Cut)).size() == Length) << C.Area;
        Set_Answer(Decoder, Area);
        Decoder.MBusType = mtWired;
        TVariableList List;
        EXPECT_TRUE(Decoder.Decode_Data_Records(List, Length - 1, 0)) << C.Area;
        EXPECT_EQ(List.Count(), C.Records) << C.Area;
        EXPECT_EQ(Decoder.Decode_Error, C.Error) << C.Area;
    }

    // A unit text of 192 characters is read, one of 193 is not.
    for (int Length : {192, 193}) {
        QByteArray Area = Hex_Bytes("01 7C") + char(Length) + QByteArray(Length, 'u') + char(5);
        Set_Answer(Decoder, Area);
        TVariableList List;
        Decoder.Decode_Data_Records(List, int32_t(Area.size()) - 1, 0);
        EXPECT_EQ(List.Count(), Length == 192 ? 1 : 0);
        EXPECT_EQ(Decoder.Decode_Error.isEmpty(), Length == 192) << Decoder.Decode_Error.toStdString();
    }

    // An area said to reach beyond the bytes received ends with them.
    Set_Answer(Decoder, Hex_Bytes("01 13 05 04 13 15"));
    TVariableList List;
    Decoder.Decode_Data_Records(List, 1000, 0);
    EXPECT_EQ(List.Count(), 1);
    EXPECT_EQ(Decoder.Decode_Error, "The data record at byte 3 runs past the end of the data");
    Decoder.Decode_Data_Records(List, 5, -3);
    EXPECT_EQ(List.Count(), 1);
}

TEST_F(TRecords, HeaderOfANewSlaveAndFollowUpFrames)
{
    struct Case { const char *Ident; const char *Text; };
    for (const Case &C : {Case{"78563412", "12345678"}, Case{"01000000", "01"}, Case{"15000000", "15"},
                          Case{"34120000", "1234"}}) {
        QByteArray Frame = RSP_UD_Frame(Hex_Bytes("04 13 15270000"));
        Frame.replace(7, 4, Hex_Bytes(C.Ident));
        Set_Answer(Decoder, Frame);
        bool Complete = false;
        const int Index = Decoder.Read_RSP_UD_Header(-1, Complete);
        EXPECT_EQ(Wired_Slave_List[Index]->Secondary_Addresss, C.Text) << C.Ident;
    }
    Wired_Slave_List.Clear();

    Set_Answer(Decoder, RSP_UD_Frame(Hex_Bytes("04 13 15270000 1F")));
    bool Complete = true;
    EXPECT_EQ(Decoder.Read_RSP_UD_Header(-1, Complete), 0);
    EXPECT_FALSE(Complete);
    const TSlave_MBus *Slave = Wired_Slave_List[0];
    EXPECT_EQ(Slave->Primary_Addresss, 1);
    EXPECT_EQ(Slave->Manufacture, 0x0443);
    EXPECT_EQ(Slave->descManufacture, "ABC");
    EXPECT_EQ(Slave->Version, 1);
    EXPECT_EQ(Slave->Medium, 7);
    EXPECT_EQ(Slave->descmedium, "Water");
    EXPECT_EQ(Slave->Status, 0);
    EXPECT_EQ(Slave->List_Var.Count(), 1);

    // The next frame of the same readout adds its records to the same slave.
    Set_Answer(Decoder, RSP_UD_Frame(Hex_Bytes("02 5A E7FF 0F 00")));
    EXPECT_EQ(Decoder.Read_RSP_UD_Header(0, Complete), 0);
    EXPECT_TRUE(Complete);
    EXPECT_EQ(Wired_Slave_List.Count(), 1);
    ASSERT_EQ(Slave->List_Var.Count(), 2);
    EXPECT_EQ(Slave->List_Var[1]->ValueStr, "-2.5");

    // A frame too short for a header, or a slave that is not there, adds nothing.
    Set_Answer(Decoder, Hex_Bytes("68 03 03 68 08 01 72 7B 16"));
    EXPECT_EQ(Decoder.Read_RSP_UD_Header(-1, Complete), -1);
    EXPECT_TRUE(Complete);
    EXPECT_EQ(Decoder.Decode_Error, "The frame of 9 bytes is too short for an RSP_UD header");
    Set_Answer(Decoder, RSP_UD_Frame(Hex_Bytes("04 13 15270000")));
    EXPECT_EQ(Decoder.Read_RSP_UD_Header(5, Complete), 5);
    EXPECT_EQ(Decoder.Decode_Error, "No slave 5 to add the records to");
    EXPECT_EQ(Wired_Slave_List.Count(), 1);
}

TEST(ScanRecords, ManufacturerLettersAndMediumNames)
{
    struct Case { int32_t Field; const char *Letters; };
    const Case Cases[] = {{0x0443, "ABC"}, {0x0400, "???"}, {0, "???"},  {0x4024, "PAD"},
                          {0x2C2D, "KAM"}, {0x6B5A, "ZZZ"}, {0x6B5B, "ZZ?"}, {0x7FFF, "???"}};
    for (const Case &C : Cases)
        EXPECT_EQ(Trova_Man(C.Field), C.Letters) << C.Field;

    struct Medium { int32_t Code; const char *Name; };
    const Medium Media[] = {{0, "Other"},        {2, "Electricity"},          {7, "Water"},
                            {8, "Heat Cost Allocator."}, {12, "Heat (inlet) "}, {15, "Unknown Medium"},
                            {16, "Other"},       {21, "Other"},               {22, "Cold Water"},
                            {25, "A/D Converter"}, {26, "Other"},             {255, "Other"}};
    for (const Medium &M : Media)
        EXPECT_EQ(Medium_Name(M.Code), M.Name) << M.Code;
}

TEST(ScanRecords, CreationAndOwnership)
{
    const TVariable_MBus V;
    EXPECT_EQ(V.vifvalue, -1);
    EXPECT_TRUE(V.Enable);
    EXPECT_FALSE(V.errata);
    EXPECT_FALSE(V.Real_Wireless_Var);
    EXPECT_EQ(V.Node, nullptr);

    TSlave_wMBus Meter;
    EXPECT_TRUE(Meter.Enable);
    EXPECT_FALSE(Meter.Enable_Key);
    for (int I = 0; I < 3; ++I)
        Meter.List_Var.Add(new TVariable_MBus);
    Meter.Cancel_Var();
    EXPECT_EQ(Meter.List_Var.Count(), 0);

    TSlave_MBus Slave;
    Slave.List_Var.Add(new TVariable_MBus);
    Slave.Destry();
    EXPECT_EQ(Slave.List_Var.Count(), 0);
}

} // namespace
