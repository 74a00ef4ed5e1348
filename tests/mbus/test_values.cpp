#include "mbus_test_util.h"

#include <cmath>

namespace {

// One record (DIF, VIF, VIFEs, value) and what the value decoder makes of it:
// the type-of-data code, the VIFE code, the description and either the value
// (compared as a number) or the value text.
struct TValueCase
{
    const char *Record;
    int Type;
    int Vife;
    const char *Desc;
    double Value;
    const char *Text = nullptr;
};

class TValues : public TMBusTest
{
protected:
    void Check(const TValueCase &C)
    {
        TVariableList List;
        Decode_Area(C.Record, List);
        ASSERT_EQ(List.Count(), 1) << C.Record << " " << Decoder.Decode_Error.toStdString();
        const TVariable_MBus *V = List[0];
        EXPECT_EQ(V->type_data, C.Type) << C.Record;
        EXPECT_EQ(V->Type_Data_Vife, C.Vife) << C.Record;
        EXPECT_EQ(V->Desc_Type_Data, QString::fromUtf8(C.Desc)) << C.Record;
        if (C.Text) {
            EXPECT_EQ(V->ValueStr, QString::fromUtf8(C.Text)) << C.Record;
        } else {
            double Value = 0;
            ASSERT_TRUE(TryStrToFloat(V->ValueStr, Value)) << C.Record << " " << V->ValueStr.toStdString();
            EXPECT_NEAR(Value, C.Value, std::abs(C.Value) * 1e-12) << C.Record << " " << V->ValueStr.toStdString();
        }
    }
};

TEST_F(TValues, WorkedExamples)
{
    const TValueCase Cases[] = {
        {"04 13 15 27 00 00", 2, 0, "Volume m3", 0, "10.005"},
        {"0C 06 78 56 34 12", 0, 0, "Energy Wh", 0, "12345678000"},
        {"0A 16 23 F1", 2, 0, "Volume m3", 0, "-123"},
        {"02 5A E7 FF", 12, 0, "Flow Temperature °C", 0, "-2.5"},
        {"02 FD 1B 00 00", 19, 21, "Digital Input (Binary)", 0, "0"},
        {"04 93 3B 01 00 00 00", 2, 95,
         "Volume m3 - Accumulation Only if Positive Contributions (Forward Flow Contribution)", 0, "0.001"},
        {"01 FB 7A 01", 19, 69, "Cum. Max. of Active Power W", 0.1},
        {"04 6D 1E 0D EF 22", 20, 0, "Time Point Date and Time (Type F)", 0, "15/02/2023 13:30"},
        // A plain-text unit names what the number measures.
        {"02 7C 01 68 41 42", 21, 0, "Vif in following String", 16961},
        {"02 FC 03 48 52 25 74 D4 11", 21, 103, "Vif in following String - Moltiplicative Correction Factor: 10^(-2)",
         45.64},
        // An ASCII string, sent last character first, reads in order.
        {"0D FD 0B 05 31 32 48 46 57", 19, 6, "Parameter Set Identification", 0, "WFH21"},
        {"0D 78 00", 23, 0, "Fabrication No", 0, ""},
        {"04 83 10 01 00 00 00", 0, 0, "Energy Wh - Reserved", 1},
    };
    for (const TValueCase &C : Cases)
        Check(C);
}

TEST_F(TValues, DataFieldCodings)
{
    const TValueCase Cases[] = {
        {"01 16 FF", 2, 0, "Volume m3", -1},
        {"02 16 00 80", 2, 0, "Volume m3", -32768},
        {"03 16 FF FF FF", 2, 0, "Volume m3", -1},
        {"03 16 FF FF 7F", 2, 0, "Volume m3", 8388607},
        {"04 16 00 00 00 80", 2, 0, "Volume m3", -2147483648.0},
        {"05 16 00 00 C0 BF", 2, 0, "Volume m3", -1.5},
        {"06 16 FE FF FF FF FF FF", 2, 0, "Volume m3", -2},
        {"06 16 00 00 00 00 00 01", 2, 0, "Volume m3", 1099511627776.0},
        {"07 16 FF FF FF FF FF FF FF 7F", 2, 0, "Volume m3", 9223372036854775807.0},
        {"09 16 99", 2, 0, "Volume m3", 99},
        {"0B 16 56 34 12", 2, 0, "Volume m3", 123456},
        {"0B 16 56 34 F2", 2, 0, "Volume m3", -23456},
        {"0E 16 01 00 00 00 00 90", 2, 0, "Volume m3", 900000000001.0},
        {"0D 16 C2 34 12", 2, 0, "Volume m3", 1234},
        {"0D 16 D2 34 12", 2, 0, "Volume m3", -1234},
        {"0D 16 C9 01 00 00 00 00 00 00 00 90", 2, 0, "Volume m3", 900000000000000001.0},
        {"0D 16 CA 01 02 03 04 05 06 07 08 09 10", 2, 0, "Volume m3", 0},
        {"0D 16 E2 34 12", 2, 0, "Volume m3", 0},
        {"0D 16 F4 00 00 80 3F", 2, 0, "Volume m3", 0},
        {"00 16", 2, 0, "Volume m3", 0},
    };
    for (const TValueCase &C : Cases)
        Check(C);
}

// The first and the last byte of every range of the code tables.
TEST_F(TValues, PrimaryVifBoundaries)
{
    const TValueCase Cases[] = {
        {"01 00 01", 0, 0, "Energy Wh", 1e-3},
        {"01 07 01", 0, 0, "Energy Wh", 1e4},
        {"01 08 01", 1, 0, "Energy J", 1},
        {"01 0F 01", 1, 0, "Energy J", 1e7},
        {"01 10 01", 2, 0, "Volume m3", 1e-6},
        {"01 17 01", 2, 0, "Volume m3", 10},
        {"01 18 01", 3, 0, "Mass kg", 1e-3},
        {"01 1F 01", 3, 0, "Mass kg", 1e4},
        {"01 20 01", 4, 0, "On Time Seconds", 1},
        {"01 23 01", 4, 0, "On Time Days", 1},
        {"01 24 01", 5, 0, "Operating Time Seconds", 1},
        {"01 27 01", 5, 0, "Operating Time Days", 1},
        {"01 28 01", 6, 0, "Power W", 1e-3},
        {"01 2F 01", 6, 0, "Power W", 1e4},
        {"01 30 01", 7, 0, "Power J/h", 1},
        {"01 37 01", 7, 0, "Power J/h", 1e7},
        {"01 38 01", 8, 0, "Volume Flow m3/h", 1e-6},
        {"01 3F 01", 8, 0, "Volume Flow m3/h", 10},
        {"01 40 01", 9, 0, "Volume Flow ext. m3/min", 1e-7},
        {"01 47 01", 9, 0, "Volume Flow ext. m3/min", 1},
        {"01 48 01", 10, 0, "Volume Flow ext. m3/s", 1e-9},
        {"01 4F 01", 10, 0, "Volume Flow ext. m3/s", 1e-2},
        {"01 50 01", 11, 0, "Mass Flow kg/h", 1e-3},
        {"01 57 01", 11, 0, "Mass Flow kg/h", 1e4},
        {"01 58 01", 12, 0, "Flow Temperature °C", 1e-3},
        {"01 5B 01", 12, 0, "Flow Temperature °C", 1},
        {"01 5C 01", 13, 0, "Return Temperature °C", 1e-3},
        {"01 5F 01", 13, 0, "Return Temperature °C", 1},
        {"01 60 01", 14, 0, "Temperature Difference K", 1e-3},
        {"01 63 01", 14, 0, "Temperature Difference K", 1},
        {"01 64 01", 15, 0, "External Temperature °C", 1e-3},
        {"01 67 01", 15, 0, "External Temperature °C", 1},
        {"01 68 01", 16, 0, "Pressure bar", 1e-3},
        {"01 6B 01", 16, 0, "Pressure bar", 1},
        {"02 6C 21 01", 20, 0, "Time Point Date (Type G)", 0, "01/01/2001"},
        {"03 6D 3B 3B 17", 20, 0, "Time Point Extended Time Point (Type J)", 0, "23:59:59"},
        {"06 6D 05 1E 6D EF 22 00", 20, 0, "Time Point Extended Date and Time Point (Type I)", 0,
         "Wednesday 15/02/2023 13:30:05"},
        {"06 6D 05 1E 0D EF 22 00", 20, 0, "Time Point Extended Date and Time Point (Type I)", 0,
         "15/02/2023 13:30:05"},
        {"01 6D 07", 20, 0, "", 7},
        {"01 6E 01", 22, 0, "Units for H.C.A.", 1},
        {"01 6F 01", 65535, 0, "", 1},
        {"01 70 01", 17, 0, "Averaging Duration Seconds", 1},
        {"01 73 01", 17, 0, "Averaging Duration Days", 1},
        {"01 74 01", 18, 0, "Actuality Duration Seconds", 1},
        {"01 77 01", 18, 0, "Actuality Duration Days", 1},
        {"01 78 01", 23, 0, "Fabrication No", 1},
        {"01 79 01", 24, 0, "Identification", 1},
        {"01 7A 01", 25, 0, "Bus Address", 1},
        {"01 7B 01", 19, 0, "", 1},
        {"01 7D 01", 19, 0, "", 1},
        {"01 7F 01", 65535, 0, "Manufacturer Specific", 1},
        {"01 FF 20 01", 65535, 0, "Manufacturer Specific", 1},
    };
    for (const TValueCase &C : Cases)
        Check(C);
}

TEST_F(TValues, ExtensionTableFdBoundaries)
{
    const TValueCase Cases[] = {
        {"01 FD 00 01", 19, 1, "Credit of (currency units)", 1e-3},
        {"01 FD 03 01", 19, 1, "Credit of (currency units)", 1},
        {"01 FD 04 01", 19, 2, "Debit of (currency units)", 1e-3},
        {"01 FD 07 01", 19, 2, "Debit of (currency units)", 1},
        {"01 FD 08 01", 19, 3, "Unique message Identification", 1},
        {"01 FD 19 01", 19, 126, "Security Key", 1},
        {"01 FD 1F 01", 19, 127, "Remote Control (Device Specific e.g. Gas Value)", 1},
        {"01 FD 22 01", 19, 27, "Size of Storage Block", 1},
        {"01 FD 23 01", 19, 0, "Reserved", 1},
        {"01 FD 24 01", 19, 28, "Storage Interval Second(s)", 1},
        {"01 FD 27 01", 19, 28, "Storage Interval Day(s)", 1},
        {"01 FD 2C 01", 19, 31, "Duration Since Last Readout Second(s)", 1},
        {"01 FD 2F 01", 19, 31, "Duration Since Last Readout Day(s)", 1},
        {"01 FD 31 01", 19, 33, "Duration of Tariff Minute(s)", 1},
        {"01 FD 33 01", 19, 33, "Duration of Tariff Day(s)", 1},
        {"01 FD 34 01", 19, 34, "Period of Tariff Second(s)", 1},
        {"01 FD 37 01", 19, 34, "Period of Tariff Day(s)", 1},
        {"01 FD 3C 01", 19, 131, "Period of Nominal Data Transmissions Second(s)", 1},
        {"01 FD 3F 01", 19, 131, "Period of Nominal Data Transmissions Day(s)", 1},
        {"01 FD 40 01", 19, 38, "Electric Units Volts", 1e-9},
        {"01 FD 4F 01", 19, 38, "Electric Units Volts", 1e6},
        {"01 FD 50 01", 19, 39, "Electric Units A", 1e-12},
        {"01 FD 5F 01", 19, 39, "Electric Units A", 1e3},
        {"01 FD 68 01", 19, 48, "Duration Since Last Cumulation Hour(s)", 1},
        {"01 FD 6B 01", 19, 48, "Duration Since Last Cumulation Year(s)", 1},
        {"01 FD 6C 01", 19, 49, "Operating Time Battery Hour(s)", 1},
        {"01 FD 6F 01", 19, 49, "Operating Time Battery Year(s)", 1},
        {"01 FD 75 01", 19, 136, "Number Times the Meter Was Stopped", 1},
        {"01 FD 76 01", 19, 0, "Reserved", 1},
        {"01 FD 7F 01", 19, 0, "Reserved", 1},
    };
    for (const TValueCase &C : Cases)
        Check(C);
}

TEST_F(TValues, ExtensionTableFbBoundaries)
{
    const TValueCase Cases[] = {
        {"01 FB 00 01", 19, 51, "Energy MWh", 0.1},
        {"01 FB 01 01", 19, 51, "Energy MWh", 1},
        {"01 FB 02 01", 19, 137, "Reactive Energy kVARh", 1},
        {"01 FB 05 01", 19, 138, "Apparent Energy kVAh", 10},
        {"01 FB 06 01", 19, 0, "Reserved", 1},
        {"01 FB 07 01", 19, 0, "Reserved", 1},
        {"01 FB 08 01", 19, 52, "Energy GJ", 0.1},
        {"01 FB 09 01", 19, 52, "Energy GJ", 1},
        {"01 FB 0A 01", 19, 0, "Reserved", 1},
        {"01 FB 0C 01", 19, 139, "Energy MCal", 0.1},
        {"01 FB 0F 01", 19, 139, "Energy MCal", 100},
        {"01 FB 10 01", 19, 53, "Volume m3", 100},
        {"01 FB 11 01", 19, 53, "Volume m3", 1000},
        {"01 FB 14 01", 19, 140, "Reactive Power kVAR", 1e-3},
        {"01 FB 17 01", 19, 140, "Reactive Power kVAR", 1},
        {"01 FB 18 01", 19, 54, "Volume t", 100},
        {"01 FB 19 01", 19, 54, "Volume t", 1000},
        {"01 FB 1A 01", 19, 141, "Relative Humidity %", 0.1},
        {"01 FB 1B 01", 19, 141, "Relative Humidity %", 1},
        {"01 FB 1C 01", 19, 0, "Reserved", 1},
        {"01 FB 20 01", 19, 142, "Volume Feet 3", 1},
        {"01 FB 26 01", 19, 60, "Volume Flow 1 American Gallon/h", 1},
        {"01 FB 27 01", 19, 0, "Reserved", 1},
        {"01 FB 28 01", 19, 61, "Power MW", 0.1},
        {"01 FB 2B 01", 19, 144, "Phase U-I (Volt. to Current)", 1},
        {"01 FB 2C 01", 19, 145, "Frequency Hz", 1e-3},
        {"01 FB 2F 01", 19, 145, "Frequency Hz", 1},
        {"01 FB 31 01", 19, 62, "Power GJ/h", 1},
        {"01 FB 34 01", 19, 146, "Apparent Power kVA", 1e-3},
        {"01 FB 37 01", 19, 146, "Apparent Power kVA", 1},
        {"01 FB 38 01", 19, 0, "Reserved", 1},
        {"01 FB 57 01", 19, 0, "Reserved", 1},
        {"01 FB 58 01", 19, 63, "Flow Temperature °F", 1e-3},
        {"01 FB 5F 01", 19, 64, "Return Temperature °F", 1},
        {"01 FB 60 01", 19, 65, "Temperature Difference °F", 1e-3},
        {"01 FB 67 01", 19, 66, "External Temperature °F", 1},
        {"01 FB 68 01", 19, 0, "Reserved", 1},
        {"01 FB 6F 01", 19, 0, "Reserved", 1},
        {"01 FB 70 01", 19, 67, "Cold / Warm Temperature Limit °F", 1e-3},
        {"01 FB 77 01", 19, 68, "Cold / Warm Temperature Limit °C", 1},
        {"01 FB 78 01", 19, 69, "Cum. Max. of Active Power W", 1e-3},
        {"01 FB 7F 01", 19, 69, "Cum. Max. of Active Power W", 1e4},
    };
    for (const TValueCase &C : Cases)
        Check(C);
}

// Combinable VIFEs after "Volume m3" with 10^-3 (VIF 0x93), value 1.
TEST_F(TValues, CombinableVifeBoundaries)
{
    const TValueCase Cases[] = {
        {"01 93 00 01", 2, 108, "Volume m3 - None", 1e-3},
        {"01 93 07 01", 2, 115, "Volume m3 - Data Size not Implemented", 1e-3},
        {"01 93 08 01", 2, 0, "Volume m3 - Reserved", 1e-3},
        {"01 93 0A 01", 2, 0, "Volume m3 - Reserved", 1e-3},
        {"01 93 0B 01", 2, 116, "Volume m3 - Too Many VIFEs", 1e-3},
        {"01 93 0F 01", 2, 120, "Volume m3 - Unimplemented Action", 1e-3},
        {"01 93 10 01", 2, 0, "Volume m3 - Reserved", 1e-3},
        {"01 93 14 01", 2, 0, "Volume m3 - Reserved", 1e-3},
        {"01 93 15 01", 2, 121, "Volume m3 - No Data Available (Undefined Value)", 1e-3},
        {"01 93 18 01", 2, 124, "Volume m3 - Data Error", 1e-3},
        {"01 93 19 01", 2, 0, "Volume m3 - Reserved", 1e-3},
        {"01 93 1B 01", 2, 0, "Volume m3 - Reserved", 1e-3},
        {"01 93 1C 01", 2, 125, "Volume m3 - Premature End of Record", 1e-3},
        {"01 93 1D 01", 2, 0, "Volume m3 - Reserved", 1e-3},
        {"01 93 1F 01", 2, 0, "Volume m3 - Reserved", 1e-3},
        {"01 93 20 01", 2, 70, "Volume m3 - Per Second", 1e-3},
        {"01 93 27 01", 2, 77, "Volume m3 - Per Revolution / Measurement", 1e-3},
        {"01 93 28 01", 2, 78, "Volume m3 - Increment per Input Pulse on Input Channel 0", 1e-3},
        {"01 93 2B 01", 2, 79, "Volume m3 - Increment per Output Pulse on Output Channel 1", 1e-3},
        {"01 93 2C 01", 2, 80, "Volume m3 - Per Liter", 1e-3},
        {"01 93 38 01", 2, 92, "Volume m3 - Multiplied by s / A", 1e-3},
        {"01 93 39 01", 2, 93, "Volume m3 - Start Date (/Time) of", 1e-3},
        {"01 93 3E 01", 2, 148, "Volume m3 - Value at Base Conditions", 1e-3},
        {"01 93 3F 01", 2, 0, "Volume m3 - Reserved", 1e-3},
        {"01 93 40 01", 2, 97, "Volume m3 - Lower Limit Value", 1e-3},
        {"01 93 48 01", 2, 97, "Volume m3 - Upper Limit Value", 1e-3},
        {"01 93 41 01", 2, 98, "Volume m3 - # of Exceeds of Lower Limit", 1e-3},
        {"01 93 49 01", 2, 98, "Volume m3 - # of Exceeds of Upper Limit", 1e-3},
        {"01 93 42 01", 2, 99, "Volume m3 - Date(/Time) of Begin of First Lower Limit Exceed", 1e-3},
        {"01 93 44 01", 2, 0, "Volume m3 - Reserved", 1e-3},
        {"01 93 4D 01", 2, 0, "Volume m3 - Reserved", 1e-3},
        {"01 93 4F 01", 2, 99, "Volume m3 - Date(/Time) of End of Last Upper Limit Exceed", 1e-3},
        {"01 93 50 01", 2, 100, "Volume m3 - Duration 00 of First Lower Limit Exceed", 1e-3},
        {"01 93 5F 01", 2, 100, "Volume m3 - Duration 03 of Last Upper Limit Exceed", 1e-3},
        {"01 93 60 01", 2, 101, "Volume m3 - Duration 00 of First", 1e-3},
        {"01 93 67 01", 2, 101, "Volume m3 - Duration 03 of Last", 1e-3},
        {"01 93 68 01", 2, 149, "Volume m3 - Value During Lower Limit Exceed", 1e-3},
        {"01 93 69 01", 2, 150, "Volume m3 - Leakage Values", 1e-3},
        {"01 93 6A 01", 2, 102, "Volume m3 - Date(/Time) of Begin of First", 1e-3},
        {"01 93 6C 01", 2, 149, "Volume m3 - Value During Upper Limit Exceed", 1e-3},
        {"01 93 6D 01", 2, 151, "Volume m3 - Overflow Values", 1e-3},
        {"01 93 6F 01", 2, 102, "Volume m3 - Date(/Time) of End of Last", 1e-3},
        {"01 93 70 01", 2, 103, "Volume m3 - Moltiplicative Correction Factor: 10^(-6)", 1e-9},
        {"01 93 77 01", 2, 103, "Volume m3 - Moltiplicative Correction Factor: 10^(1)", 1e-2},
        {"01 93 78 01", 2, 104, "Volume m3 - Additive Correction Constant: 10^(-3) * Unit of VIF", 1e-6},
        {"01 93 7B 01", 2, 104, "Volume m3 - Additive Correction Constant: 10^(0) * Unit of VIF", 1e-3},
        {"01 93 FC 01 01", 2, 0, "Volume m3 - At Phase L1", 1e-3},
        {"01 93 FC 07 01", 2, 0, "Volume m3 - Between Phase L3 and L1", 1e-3},
        {"01 93 FC 10 01", 2, 0,
         "Volume m3 - Accumulation of abs. Value for Both Positive and Negative Contribution (Absolute Count)", 1e-3},
        {"01 93 FC 08 01", 2, 0, "Volume m3", 1e-3},
        {"01 93 FC 81 20 01", 2, 70, "Volume m3 - At Phase L1 - Per Second", 1e-3},
        {"01 93 7D 01", 2, 105, "Volume m3 - Multiplicative Cerrection Factor: 10^(3)", 1},
        {"01 93 7E 01", 2, 106, "Volume m3 - Future Value", 1e-3},
        {"01 93 7F 01", 2, 107, "Volume m3 - Next VIFEs and Data of This Block Are Manufacturer Specific", 1e-3},
        // The first VIFE with a code gives it; the texts of all are added.
        {"01 93 BB 20 01", 2, 95,
         "Volume m3 - Accumulation Only if Positive Contributions (Forward Flow Contribution) - Per Second", 1e-3},
        {"01 93 F3 7D 01", 2, 103,
         "Volume m3 - Moltiplicative Correction Factor: 10^(-3) - Multiplicative Cerrection Factor: 10^(3)", 1e-3},
        // Behind an extension table the combinable VIFEs start at the second.
        {"01 FD 9B 20 01", 19, 21, "Digital Input (Binary) - Per Second", 1},
        {"01 FB 80 20 01", 19, 51, "Energy MWh - Per Second", 0.1},
        // Date texts for the 16-bit (type G) and 32-bit (type F) codings.
        {"02 93 6A 21 01", 2, 102, "Volume m3 - Date(/Time) of Begin of First", 0, "01/01/2001"},
        {"04 93 4B 1E 0D EF 22", 2, 99, "Volume m3 - Date(/Time) of End of First Upper Limit Exceed", 0,
         "15/02/2023 13:30"},
        {"03 ED 6A 3B 3B 17", 20, 102, "Time Point Extended Time Point (Type J) - Date(/Time) of Begin of First",
         0x173B3B},
    };
    for (const TValueCase &C : Cases)
        Check(C);
}

TEST_F(TValues, TenVifesAtMost)
{
    // A phase VIFE in the tenth place has no next VIFE to read.
    Check({"01 93 A0 A0 A0 A0 A0 A0 A0 A0 A0 7C 01", 2, 70,
           "Volume m3 - Per Second - Per Second - Per Second - Per Second - Per Second - Per Second - Per Second"
           " - Per Second - Per Second",
           1e-3});
    Check({"01 93 A0 A0 A0 A0 A0 A0 A0 A0 FC 01 01", 2, 70,
           "Volume m3 - Per Second - Per Second - Per Second - Per Second - Per Second - Per Second - Per Second"
           " - Per Second - At Phase L1",
           1e-3});
}

// The years of the time points in full, and time points that name no
// moment: every bit set (a meter's "no date"), all bits clear, a field out
// of its range.
TEST_F(TValues, TimePoints)
{
    const TValueCase Cases[] = {
        // Years 00-80 are 2000-2080, 81-99 are 1981-1999 without hundreds.
        {"02 6C 1F 0C", 20, 0, "Time Point Date (Type G)", 0, "31/12/2000"},
        {"02 6C 9F 2C", 20, 0, "Time Point Date (Type G)", 0, "31/12/2020"},
        {"02 6C 1F AC", 20, 0, "Time Point Date (Type G)", 0, "31/12/2080"},
        {"02 6C 3F AC", 20, 0, "Time Point Date (Type G)", 0, "31/12/1981"},
        {"02 6C 7F C1", 20, 0, "Time Point Date (Type G)", 0, "31/01/1999"},
        // The hundred years of type F.
        {"04 6D 00 20 21 31", 20, 0, "Time Point Date and Time (Type F)", 0, "01/01/2025 00:00"},
        {"04 6D 00 40 21 01", 20, 0, "Time Point Date and Time (Type F)", 0, "01/01/2101 00:00"},
        {"02 6C FF FF", 20, 0, "Time Point Date (Type G)", 0, "invalid"},
        {"04 6D FF FF FF FF", 20, 0, "Time Point Date and Time (Type F)", 0, "invalid"},
        {"06 6D FF FF FF FF FF FF", 20, 0, "Time Point Extended Date and Time Point (Type I)", 0, "invalid"},
        {"03 6D FF FF FF", 20, 0, "Time Point Extended Time Point (Type J)", 0, "invalid"},
        {"02 6C 00 00", 20, 0, "Time Point Date (Type G)", 0, "invalid"},
        {"04 6D 00 00 E1 F1", 20, 0, "Time Point Date and Time (Type F)", 0, "invalid"},
        {"04 6D 3C 00 21 01", 20, 0, "Time Point Date and Time (Type F)", 0, "invalid"},
        {"04 6D 00 18 21 01", 20, 0, "Time Point Date and Time (Type F)", 0, "invalid"},
        {"02 6C 21 0D", 20, 0, "Time Point Date (Type G)", 0, "invalid"},
        {"02 93 6A FF FF", 2, 102, "Volume m3 - Date(/Time) of Begin of First", 0, "invalid"},
    };
    for (const TValueCase &C : Cases)
        Check(C);
}

// BCD digits A-E (and F below the most significant digit, where F is the
// minus sign) make the record an error, whatever the length.
TEST_F(TValues, BcdDigitsOutOfRange)
{
    struct Case { const char *Record; const char *Digits; };
    const Case Cases[] = {
        {"09 16 A1", "A1"},
        {"0A 16 23 1E", "1E23"},
        {"0B 16 F6 34 12", "1234F6"},
        {"0C 2A DD B4 EB DD", "DDEBB4DD"},
        {"0E 16 01 00 00 00 B0 00", "00B000000001"},
        {"0D 16 C2 3C 12", "123C"},
    };
    for (const Case &C : Cases) {
        TVariableList List;
        Decode_Area(C.Record, List);
        ASSERT_EQ(List.Count(), 1) << C.Record;
        EXPECT_TRUE(List[0]->errata) << C.Record;
        EXPECT_EQ(List[0]->sterror, QStringLiteral("Not a BCD number: %1").arg(QLatin1String(C.Digits))) << C.Record;
        EXPECT_EQ(List[0]->ValueStr, "Error") << C.Record;
    }
    // F on top is the minus sign, not an error.
    TVariableList List;
    Decode_Area("0B 16 56 34 F2", List);
    ASSERT_EQ(List.Count(), 1);
    EXPECT_FALSE(List[0]->errata);
    EXPECT_EQ(List[0]->ValueStr, "-23456");
}

} // namespace
