// The value of a data record and the quantity it measures: data-field
// conversion, the primary VIF, the extension tables behind VIF 0xFD and 0xFB
// and the combinable VIFEs. The texts and the two code numbers (type of data,
// VIFE code) are those the network file and its editor use.

#include "mbus/decoder.h"

#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <cstring>

namespace {

// One row of a code table: the bytes First..Last (bits 0-6) share a code and
// either one text or one text per byte.
struct TCode_Row
{
    uint8_t First;
    uint8_t Last;
    int Code;                 // -1: none
    const char *Texts[16];    // one for the whole range, or one per byte
    bool Code_Steps = false;  // the code rises by one per byte of the range
    int Mask = 0;             // scaling 10^((byte & Mask) + Offset)
    int Offset = 0;
    bool Scaled = false;
    bool Date = false;        // the value is shown as a date
};

template <size_t N> const TCode_Row *Find_Row(const TCode_Row (&Rows)[N], uint8_t Code)
{
    for (const TCode_Row &R : Rows)
        if (Code >= R.First && Code <= R.Last)
            return &R;
    return nullptr;
}

QString Row_Text(const TCode_Row &R, uint8_t Code)
{
    const char *T = R.Texts[1] ? R.Texts[Code - R.First] : R.Texts[0];
    return T ? QString::fromUtf8(T) : QString();
}

int Row_Code(const TCode_Row &R, uint8_t Code) { return R.Code_Steps ? R.Code + (Code - R.First) : R.Code; }

#define FOUR(Prefix) {Prefix " Seconds", Prefix " Minutes", Prefix " Hours", Prefix " Days"}
#define FOUR_S(Prefix) {Prefix " Second(s)", Prefix " Minute(s)", Prefix " Hour(s)", Prefix " Day(s)"}

// Primary VIF (bits 0-6): type-of-data code.
const TCode_Row Primary_Rows[] = {
    {0x00, 0x07, 0, {"Energy Wh"}, false, 7, -3, true},
    {0x08, 0x0F, 1, {"Energy J"}, false, 7, 0, true},
    {0x10, 0x17, 2, {"Volume m3"}, false, 7, -6, true},
    {0x18, 0x1F, 3, {"Mass kg"}, false, 7, -3, true},
    {0x20, 0x23, 4, FOUR("On Time")},
    {0x24, 0x27, 5, FOUR("Operating Time")},
    {0x28, 0x2F, 6, {"Power W"}, false, 7, -3, true},
    {0x30, 0x37, 7, {"Power J/h"}, false, 7, 0, true},
    {0x38, 0x3F, 8, {"Volume Flow m3/h"}, false, 7, -6, true},
    {0x40, 0x47, 9, {"Volume Flow ext. m3/min"}, false, 7, -7, true},
    {0x48, 0x4F, 10, {"Volume Flow ext. m3/s"}, false, 7, -9, true},
    {0x50, 0x57, 11, {"Mass Flow kg/h"}, false, 7, -3, true},
    {0x58, 0x5B, 12, {"Flow Temperature °C"}, false, 3, -3, true},
    {0x5C, 0x5F, 13, {"Return Temperature °C"}, false, 3, -3, true},
    {0x60, 0x63, 14, {"Temperature Difference K"}, false, 3, -3, true},
    {0x64, 0x67, 15, {"External Temperature °C"}, false, 3, -3, true},
    {0x68, 0x6B, 16, {"Pressure bar"}, false, 3, -3, true},
    {0x6C, 0x6D, 20, {}}, // time point: its text follows the data-field coding
    {0x6E, 0x6E, 22, {"Units for H.C.A."}},
    {0x6F, 0x6F, -1, {}},
    {0x70, 0x73, 17, FOUR("Averaging Duration")},
    {0x74, 0x77, 18, FOUR("Actuality Duration")},
    {0x78, 0x78, 23, {"Fabrication No"}},
    {0x79, 0x79, 24, {"Identification"}},
    {0x7A, 0x7A, 25, {"Bus Address"}},
    {0x7B, 0x7B, 19, {}}, // the extension tables give the text
    {0x7C, 0x7C, 21, {"Vif in following String"}},
    {0x7D, 0x7D, 19, {}},
    {0x7E, 0x7E, -1, {"Any VIF"}},
    {0x7F, 0x7F, -1, {"Manufacturer Specific"}},
};

// Extension table behind VIF 0xFD: VIFE code.
const TCode_Row FD_Rows[] = {
    {0x00, 0x03, 1, {"Credit of (currency units)"}, false, 3, -3, true},
    {0x04, 0x07, 2, {"Debit of (currency units)"}, false, 3, -3, true},
    {0x08, 0x08, 3, {"Unique message Identification"}},
    {0x09, 0x09, 4, {"Device Type"}},
    {0x0A, 0x0A, 5, {"Manufacturer"}},
    {0x0B, 0x0B, 6, {"Parameter Set Identification"}},
    {0x0C, 0x0C, 7, {"Model Version"}},
    {0x0D, 0x0D, 8, {"Hardware Version Number"}},
    {0x0E, 0x0E, 9, {"Metrology (Firmware) Version Number"}},
    {0x0F, 0x0F, 10, {"Other Software Version Number"}},
    {0x10, 0x10, 11, {"Customer LOcation"}},
    {0x11, 0x11, 12, {"Customer"}},
    {0x12, 0x12, 13, {"Access Code User"}},
    {0x13, 0x13, 14, {"Access Code Operator"}},
    {0x14, 0x14, 15, {"Access Code System Operator"}},
    {0x15, 0x15, 16, {"Access Code Developer"}},
    {0x16, 0x16, 17, {"Password"}},
    {0x17, 0x17, 18, {"Error Flag (Binary)"}},
    {0x18, 0x18, 19, {"Error Mask"}},
    {0x19, 0x19, 126, {"Security Key"}},
    {0x1A, 0x1A, 20, {"Digital Output (Binary)"}},
    {0x1B, 0x1B, 21, {"Digital Input (Binary)"}},
    {0x1C, 0x1C, 22, {"Baudrate [Baud]"}},
    {0x1D, 0x1D, 23, {"Responce Delay Time [Bit-Times]"}},
    {0x1E, 0x1E, 24, {"Retry"}},
    {0x1F, 0x1F, 127, {"Remote Control (Device Specific e.g. Gas Value)"}},
    {0x20, 0x20, 25, {"First Storage Number for Cyclic Storage"}},
    {0x21, 0x21, 26, {"Last Storage Number for Cyclic Storage"}},
    {0x22, 0x22, 27, {"Size of Storage Block"}},
    {0x23, 0x23, -1, {"Reserved"}},
    {0x24, 0x27, 28, FOUR_S("Storage Interval")},
    {0x28, 0x28, 29, {"Storage Interval Month(s)"}},
    {0x29, 0x29, 30, {"Storage Interval Year(s)"}},
    {0x2A, 0x2A, 128, {"Operator Specific Data"}},
    {0x2B, 0x2B, 129, {"Time Point Second (0 to 59)"}},
    {0x2C, 0x2F, 31, FOUR_S("Duration Since Last Readout")},
    {0x30, 0x30, 32, {"Start (Date/Time) of Tariff"}},
    {0x31, 0x33, 33, {"Duration of Tariff Minute(s)", "Duration of Tariff Hour(s)", "Duration of Tariff Day(s)"}},
    {0x34, 0x37, 34, FOUR_S("Period of Tariff")},
    {0x38, 0x38, 35, {"Period of Tariff Month(s)"}},
    {0x39, 0x39, 36, {"Period of Tariff Year(s)"}},
    {0x3A, 0x3A, 37, {"Dimensionless / No VIF"}},
    {0x3B, 0x3B, 130, {"Data Container for Wireless M-Bus Protocol"}},
    {0x3C, 0x3F, 131, FOUR_S("Period of Nominal Data Transmissions")},
    {0x40, 0x4F, 38, {"Electric Units Volts"}, false, 15, -9, true},
    {0x50, 0x5F, 39, {"Electric Units A"}, false, 15, -12, true},
    {0x60, 0x60, 40, {"Reset Counter"}},
    {0x61, 0x61, 41, {"Cumulation Counter"}},
    {0x62, 0x62, 42, {"Control Signal"}},
    {0x63, 0x63, 43, {"Day of Week"}},
    {0x64, 0x64, 44, {"Week Number"}},
    {0x65, 0x65, 45, {"Time Point of Day Change"}},
    {0x66, 0x66, 46, {"State of Parameter Activation"}},
    {0x67, 0x67, 47, {"Special Supplier Information"}},
    {0x68, 0x6B, 48, {"Duration Since Last Cumulation Hour(s)", "Duration Since Last Cumulation Day(s)",
                      "Duration Since Last Cumulation Month(s)", "Duration Since Last Cumulation Year(s)"}},
    {0x6C, 0x6F, 49, {"Operating Time Battery Hour(s)", "Operating Time Battery Day(s)",
                      "Operating Time Battery Month(s)", "Operating Time Battery Year(s)"}},
    {0x70, 0x70, 50, {"Date and Time of Battery Change"}},
    {0x71, 0x71, 132, {"RF Level Units: dBm"}},
    {0x72, 0x72, 133, {"Daylight Savings (Beginning, Ending, Deviation) Data Type K"}},
    {0x73, 0x73, 134, {"Listening Window Management Data Type L"}},
    {0x74, 0x74, 135, {"Remaining Battery Life Time (Days)"}},
    {0x75, 0x75, 136, {"Number Times the Meter Was Stopped"}},
    {0x76, 0x7F, -1, {"Reserved"}},
};

// Extension table behind VIF 0xFB: VIFE code; bytes not listed are reserved.
const TCode_Row FB_Rows[] = {
    {0x00, 0x01, 51, {"Energy MWh"}, false, 1, -1, true},
    {0x02, 0x03, 137, {"Reactive Energy kVARh"}, false, 1, 0, true},
    {0x04, 0x05, 138, {"Apparent Energy kVAh"}, false, 1, 0, true},
    {0x08, 0x09, 52, {"Energy GJ"}, false, 1, -1, true},
    {0x0C, 0x0F, 139, {"Energy MCal"}, false, 3, -1, true},
    {0x10, 0x11, 53, {"Volume m3"}, false, 1, 2, true},
    {0x14, 0x17, 140, {"Reactive Power kVAR"}, false, 3, -3, true},
    {0x18, 0x19, 54, {"Volume t"}, false, 1, 2, true},
    {0x1A, 0x1B, 141, {"Relative Humidity %"}, false, 1, -1, true},
    {0x20, 0x20, 142, {"Volume Feet 3"}},
    {0x21, 0x21, 55, {"Volume 0,1 Feet 3"}},
    {0x22, 0x22, 56, {"Volume 0,1 American Gallon"}},
    {0x23, 0x23, 57, {"Volume 1 American Gallon"}},
    {0x24, 0x24, 58, {"Volume Flow 0,001 American Gallon/min"}},
    {0x25, 0x25, 59, {"Volume Flow 1 American Gallon/min"}},
    {0x26, 0x26, 60, {"Volume Flow 1 American Gallon/h"}},
    {0x28, 0x29, 61, {"Power MW"}, false, 1, -1, true},
    {0x2A, 0x2A, 143, {"Phase U-U (Volt. to Volt.)"}},
    {0x2B, 0x2B, 144, {"Phase U-I (Volt. to Current)"}},
    {0x2C, 0x2F, 145, {"Frequency Hz"}, false, 3, -3, true},
    {0x30, 0x31, 62, {"Power GJ/h"}, false, 1, -1, true},
    {0x34, 0x37, 146, {"Apparent Power kVA"}, false, 3, -3, true},
    {0x58, 0x5B, 63, {"Flow Temperature °F"}, false, 3, -3, true},
    {0x5C, 0x5F, 64, {"Return Temperature °F"}, false, 3, -3, true},
    {0x60, 0x63, 65, {"Temperature Difference °F"}, false, 3, -3, true},
    {0x64, 0x67, 66, {"External Temperature °F"}, false, 3, -3, true},
    {0x70, 0x73, 67, {"Cold / Warm Temperature Limit °F"}, false, 3, -3, true},
    {0x74, 0x77, 68, {"Cold / Warm Temperature Limit °C"}, false, 3, -3, true},
    {0x78, 0x7F, 69, {"Cum. Max. of Active Power W"}, false, 7, -3, true},
};
const TCode_Row FB_Reserved = {0x00, 0x7F, -1, {"Reserved"}};

// Combinable VIFEs: the text is appended, the code taken while the record has none.
const TCode_Row Combinable_Rows[] = {
    {0x00, 0x07, 108, {" - None", " - Too Many DIFEs", " - Storage Number not Implemented",
                       " - Unit Number not Implemented", " - Tariff Number not Implemented",
                       " - Function not Implemented", " - Data Class not Implemented",
                       " - Data Size not Implemented"}, true},
    {0x0B, 0x0F, 116, {" - Too Many VIFEs", " - Illegal VIF-Group", " - Illegal VIF-Exponent",
                       " - VIF / DIF Mismatch", " - Unimplemented Action"}, true},
    {0x15, 0x18, 121, {" - No Data Available (Undefined Value)", " - Data Overflow", " - Data Underflow",
                       " - Data Error"}, true},
    {0x1C, 0x1C, 125, {" - Premature End of Record"}},
    {0x20, 0x27, 70, {" - Per Second", " - Per Minute", " - Per Hour", " - Per Day", " - Per Week", " - Per Month",
                      " - Per Year", " - Per Revolution / Measurement"}, true},
    {0x28, 0x29, 78, {" - Increment per Input Pulse on Input Channel 0",
                      " - Increment per Input Pulse on Input Channel 1"}},
    {0x2A, 0x2B, 79, {" - Increment per Output Pulse on Output Channel 0",
                      " - Increment per Output Pulse on Output Channel 1"}},
    {0x2C, 0x38, 80, {" - Per Liter", " - Per m3", " - Per kg", " - Per K (Kelvin)", " - Per kWh", " - Per GJ",
                      " - Per kW", " - Per (K*l)(Kelvin * Litre)", " - Per V (Volt)", " - Per (A) (Ampere)",
                      " - Multiplied by s", " - Multiplied by s / V", " - Multiplied by s / A"}, true},
    {0x39, 0x39, 93, {" - Start Date (/Time) of"}},
    {0x3A, 0x3A, 94, {" - VIF Contains Uncorrect Unit or Value at Metering Conditions Instead of Converted Unit"}},
    {0x3B, 0x3B, 95, {" - Accumulation Only if Positive Contributions (Forward Flow Contribution)"}},
    {0x3C, 0x3C, 96, {" - Accumulation of abs Value Only if Negative Contributions (Backward Flow)"}},
    {0x3D, 0x3D, 147, {" - Reserved for Alternate non-metric Unit System (according to Annex C)"}},
    {0x3E, 0x3E, 148, {" - Value at Base Conditions"}},
    {0x40, 0x40, 97, {" - Lower Limit Value"}},
    {0x48, 0x48, 97, {" - Upper Limit Value"}},
    {0x41, 0x41, 98, {" - # of Exceeds of Lower Limit"}},
    {0x49, 0x49, 98, {" - # of Exceeds of Upper Limit"}},
    {0x42, 0x43, 99, {" - Date(/Time) of Begin of First Lower Limit Exceed",
                      " - Date(/Time) of End of First Lower Limit Exceed"}, false, 0, 0, false, true},
    {0x46, 0x47, 99, {" - Date(/Time) of Begin of Last Lower Limit Exceed",
                      " - Date(/Time) of End of Last Lower Limit Exceed"}, false, 0, 0, false, true},
    {0x4A, 0x4B, 99, {" - Date(/Time) of Begin of First Upper Limit Exceed",
                      " - Date(/Time) of End of First Upper Limit Exceed"}, false, 0, 0, false, true},
    {0x4E, 0x4F, 99, {" - Date(/Time) of Begin of Last Upper Limit Exceed",
                      " - Date(/Time) of End of Last Upper Limit Exceed"}, false, 0, 0, false, true},
    {0x50, 0x5F, 100, {" - Duration 00 of First Lower Limit Exceed", " - Duration 01 of First Lower Limit Exceed",
                       " - Duration 02 of First Lower Limit Exceed", " - Duration 03 of First Lower Limit Exceed",
                       " - Duration 00 of Last Lower Limit Exceed", " - Duration 01 of Last Lower Limit Exceed",
                       " - Duration 02 of Last Lower Limit Exceed", " - Duration 03 of Last Lower Limit Exceed",
                       " - Duration 00 of First Upper Limit Exceed", " - Duration 01 of First Upper Limit Exceed",
                       " - Duration 02 of First Upper Limit Exceed", " - Duration 03 of First Upper Limit Exceed",
                       " - Duration 00 of Last Upper Limit Exceed", " - Duration 01 of Last Upper Limit Exceed",
                       " - Duration 02 of Last Upper Limit Exceed", " - Duration 03 of Last Upper Limit Exceed"}},
    {0x60, 0x67, 101, {" - Duration 00 of First", " - Duration 01 of First", " - Duration 02 of First",
                       " - Duration 03 of First", " - Duration 00 of Last", " - Duration 01 of Last",
                       " - Duration 02 of Last", " - Duration 03 of Last"}},
    {0x68, 0x68, 149, {" - Value During Lower Limit Exceed"}},
    {0x6C, 0x6C, 149, {" - Value During Upper Limit Exceed"}},
    {0x69, 0x69, 150, {" - Leakage Values"}},
    {0x6D, 0x6D, 151, {" - Overflow Values"}},
    {0x6A, 0x6B, 102, {" - Date(/Time) of Begin of First", " - Date(/Time) of End of First"},
     false, 0, 0, false, true},
    {0x6E, 0x6F, 102, {" - Date(/Time) of Begin of Last", " - Date(/Time) of End of Last"},
     false, 0, 0, false, true},
    {0x70, 0x77, 103, {" - Moltiplicative Correction Factor: 10^(-6)", " - Moltiplicative Correction Factor: 10^(-5)",
                       " - Moltiplicative Correction Factor: 10^(-4)", " - Moltiplicative Correction Factor: 10^(-3)",
                       " - Moltiplicative Correction Factor: 10^(-2)", " - Moltiplicative Correction Factor: 10^(-1)",
                       " - Moltiplicative Correction Factor: 10^(0)", " - Moltiplicative Correction Factor: 10^(1)"},
     false, 7, -6, true},
    {0x78, 0x7B, 104, {" - Additive Correction Constant: 10^(-3) * Unit of VIF",
                       " - Additive Correction Constant: 10^(-2) * Unit of VIF",
                       " - Additive Correction Constant: 10^(-1) * Unit of VIF",
                       " - Additive Correction Constant: 10^(0) * Unit of VIF"},
     false, 3, -3, true},
    {0x7C, 0x7C, -1, {}}, // the next VIFE names a phase
    {0x7D, 0x7D, 105, {" - Multiplicative Cerrection Factor: 10^(3)"}, false, 0, 3, true},
    {0x7E, 0x7E, 106, {" - Future Value"}},
    {0x7F, 0x7F, 107, {" - Next VIFEs and Data of This Block Are Manufacturer Specific"}},
};
const TCode_Row Combinable_Reserved = {0x00, 0x7F, -1, {" - Reserved"}};

#undef FOUR
#undef FOUR_S

QString Phase_Text(uint8_t Code)
{
    static const char *const Phases[] = {nullptr,
                                         " - At Phase L1",
                                         " - At Phase L2",
                                         " - At Phase L3",
                                         " - At Neutral (N)",
                                         " - Between Phase L1 and L2",
                                         " - Between Phase L2 and L3",
                                         " - Between Phase L3 and L1"};
    if (Code >= 1 && Code <= 7)
        return QString::fromLatin1(Phases[Code]);
    if (Code == 0x10)
        return QStringLiteral(" - Accumulation of abs. Value for Both Positive and Negative Contribution (Absolute Count)");
    return QString();
}

void Scale(long double &Value, int E)
{
    if (E >= 0)
        Value *= static_cast<long double>(Power_Of_Ten(E));
    else
        Value /= static_cast<long double>(Power_Of_Ten(-E));
}

void Apply_Row_Scale(const TCode_Row &R, uint8_t Code, long double &Value)
{
    if (R.Scaled)
        Scale(Value, (Code & R.Mask) + R.Offset);
}

// The time point types of EN 13757-3: G date, F date and time, J time, I
// date and time with seconds. The year field holds 0-99: with the hundred
// years of type F (bits 13-14) it is 1900 + 100 * hundreds + year; a meter
// that leaves them 0 means 2000-2080 by 00-80 and 1981-1999 by 81-99. A
// field outside its range (every bit set included) makes the time point
// "invalid".
QString Time_Point_Text(uint8_t Coding, const uint8_t *B)
{
    auto T2 = Two_Digit_Text;
    const QString Invalid = QStringLiteral("invalid");
    // The date of bytes Low (day) and High (month); empty when out of range.
    auto Date = [&](uint8_t Low, uint8_t High, int Hundreds) {
        const int Day = Low & 0x1F, Month = High & 0x0F, Year = ((Low >> 5) & 7) + ((High >> 1) & 0x78);
        if (Day < 1 || Month < 1 || Month > 12 || Year > 99)
            return QString();
        const int Full = Hundreds > 0 ? 1900 + 100 * Hundreds + Year : Year <= 80 ? 2000 + Year : 1900 + Year;
        return T2(Day) + u'/' + T2(Month) + u'/' + QString::number(Full);
    };
    auto Time = [&](int Hour, int Minute) {
        return Hour > 23 || Minute > 59 ? QString() : T2(Hour) + u':' + T2(Minute);
    };
    switch (Coding) {
    case 2: {
        const QString D = Date(B[0], B[1], 0);
        return D.isEmpty() ? Invalid : D;
    }
    case 4: {
        const QString D = Date(B[2], B[3], (B[1] >> 5) & 3);
        const QString T = Time(B[1] & 0x1F, B[0] & 0x3F);
        return D.isEmpty() || T.isEmpty() ? Invalid : D + u' ' + T;
    }
    case 3: {
        const QString T = Time(B[2] & 0x1F, B[1] & 0x3F);
        return T.isEmpty() || (B[0] & 0x3F) > 59 ? Invalid : T + u':' + T2(B[0] & 0x3F);
    }
    case 6: {
        static const char *const Days[] = {"", "Monday ", "Tuesday ", "Wednesday ", "Thursday ",
                                           "Friday ", "Saturday ", "Sunday "};
        const QString D = Date(B[3], B[4], 0);
        const QString T = Time(B[2] & 0x1F, B[1] & 0x3F);
        if (D.isEmpty() || T.isEmpty() || (B[0] & 0x3F) > 59)
            return Invalid;
        return QString::fromLatin1(Days[(B[2] >> 5) & 7]) + D + u' ' + T + u':' + T2(B[0] & 0x3F);
    }
    default:
        return QString();
    }
}

// Whether the first N bytes of B are BCD digits: 0-9 everywhere, and F
// (the minus sign) in the most significant digit.
bool BCD_Digits_Valid(const uint8_t *B, int N)
{
    for (int I = 0; I < N; ++I) {
        const int Low = B[I] & 0x0F, High = B[I] >> 4;
        if (Low > 9 || (High > 9 && !(I == N - 1 && High == 0x0F)))
            return false;
    }
    return true;
}

// The BCD digits as received, most significant first.
QString BCD_Digits_Text(const uint8_t *B, int N)
{
    QString T;
    for (int I = N - 1; I >= 0; --I)
        T += IntToHex(B[I], 2);
    return T;
}

QString Time_Point_Description(uint8_t Coding)
{
    switch (Coding) {
    case 2: return QStringLiteral("Time Point Date (Type G)");
    case 4: return QStringLiteral("Time Point Date and Time (Type F)");
    case 3: return QStringLiteral("Time Point Extended Time Point (Type J)");
    case 6: return QStringLiteral("Time Point Extended Date and Time Point (Type I)");
    default: return QString();
    }
}

} // namespace

int64_t Power_Of_Ten(int K)
{
    int64_t R = 1;
    for (int I = 0; I < K; ++I)
        R *= 10;
    return R;
}

QString Two_Digit_Text(int X)
{
    const QString T = QString::number(X);
    return T.size() == 1 ? QStringLiteral("0") + T : T;
}

int64_t TMBusDecoder::BCD_To_Int64(int N) const
{
    // 9 bytes (18 digits) are the most a record can give; more would not fit.
    N = std::clamp(N, 0, 9);
    int64_t Sum = 0;
    for (int I = 0; I < N; ++I) {
        const uint8_t B = App_Data_Val[I];
        Sum += (B & 0x0F) * Power_Of_Ten(2 * I);
        if (I == N - 1 && (B >> 4) == 0x0F)
            return -Sum;
        Sum += (B >> 4) * Power_Of_Ten(2 * I + 1);
    }
    return Sum;
}

void TMBusDecoder::Decode_Record_Value(uint8_t VIF, uint8_t First_VIFE, TVariable_MBus *Record, int32_t NByte,
                                       uint8_t LVAR, uint8_t Coding)
{
    const uint8_t *B = App_Data_Val;
    long double Value = 0;
    // A BCD value with a digit A-E (or F below the top digit) is an error
    // of the meter, not a number.
    int BCD_Bytes = 0;
    if (Coding >= 9 && Coding <= 12)
        BCD_Bytes = Coding - 8;
    else if (Coding == 14)
        BCD_Bytes = 6;
    else if (Coding == 13 && ((LVAR >= 0xC0 && LVAR <= 0xC9) || (LVAR >= 0xD0 && LVAR <= 0xD9)))
        BCD_Bytes = LVAR & 0x0F;
    const bool BCD_Error = BCD_Bytes > 0 && !BCD_Digits_Valid(B, BCD_Bytes);
    switch (Coding) {
    case 1: Value = int8_t(B[0]); break;
    case 2: Value = int16_t(uint16_t(B[0] | B[1] << 8)); break;
    case 3: {
        const int32_t V = B[0] | B[1] << 8 | B[2] << 16;
        Value = (B[2] & 0x80) ? V - (1 << 24) : V;
        break;
    }
    case 4: Value = int32_t(uint32_t(B[0]) | uint32_t(B[1]) << 8 | uint32_t(B[2]) << 16 | uint32_t(B[3]) << 24); break;
    case 5: {
        float F;
        const uint32_t Bits = uint32_t(B[0]) | uint32_t(B[1]) << 8 | uint32_t(B[2]) << 16 | uint32_t(B[3]) << 24;
        std::memcpy(&F, &Bits, sizeof F);
        Value = F;
        break;
    }
    case 6:
    case 7: {
        const int Bytes = Coding == 6 ? 6 : 8;
        uint64_t U = 0;
        for (int I = 0; I < Bytes; ++I)
            U |= uint64_t(B[I]) << (8 * I);
        if (Bytes == 6 && (B[5] & 0x80))
            U |= 0xFFFF000000000000ull; // sign of the 48-bit number
        Value = static_cast<long double>(int64_t(U));
        break;
    }
    case 9: Value = BCD_To_Int64(1); break;
    case 10: Value = BCD_To_Int64(2); break;
    case 11: Value = BCD_To_Int64(3); break;
    case 12: Value = BCD_To_Int64(4); break;
    case 14: Value = BCD_To_Int64(6); break;
    case 13:
        if (LVAR >= 0xC0 && LVAR <= 0xC9)
            Value = BCD_To_Int64(LVAR - 0xC0);
        else if (LVAR >= 0xD0 && LVAR <= 0xD9)
            Value = -BCD_To_Int64(LVAR - 0xD0);
        break;
    default: break;
    }

    QString Value_Text;
    QString Description;
    int Type_Code = -1;
    int Vife_Code = -1;

    const uint8_t Primary = VIF & 0x7F;
    if (const TCode_Row *R = Find_Row(Primary_Rows, Primary)) {
        Type_Code = R->Code;
        Description = Row_Text(*R, Primary);
        Apply_Row_Scale(*R, Primary, Value);
    }
    if (Primary == 0x6C || Primary == 0x6D) {
        Description = Time_Point_Description(Coding);
        Value_Text = Time_Point_Text(Coding, B);
    }

    // Position in App_Vife_Val of the first combinable VIFE, -1 for none.
    int Vife_Pos = (VIF & 0x80) && VIF != 0xFF && VIF != 0xFE ? 0 : -1;
    if (VIF == 0xFD || VIF == 0xFB) {
        const uint8_t Code = First_VIFE & 0x7F;
        const TCode_Row *R = VIF == 0xFD ? Find_Row(FD_Rows, Code) : Find_Row(FB_Rows, Code);
        if (!R)
            R = &FB_Reserved;
        Description = Row_Text(*R, Code);
        Vife_Code = Row_Code(*R, Code);
        Apply_Row_Scale(*R, Code, Value);
        Vife_Pos = (First_VIFE & 0x80) ? 1 : -1;
    }
    for (int I = Vife_Pos; I >= 0 && I < Max_VIFE; ++I) {
        const uint8_t Byte = App_Vife_Val[I];
        const uint8_t Code = Byte & 0x7F;
        const TCode_Row *R = Find_Row(Combinable_Rows, Code);
        if (!R)
            R = &Combinable_Reserved;
        Description += Row_Text(*R, Code);
        if (Vife_Code == -1)
            Vife_Code = Row_Code(*R, Code);
        Apply_Row_Scale(*R, Code, Value);
        if (R->Date) {
            Value_Text.clear();
            if (Coding == 2 || Coding == 4)
                Value_Text = Time_Point_Text(Coding, B);
        }
        uint8_t Current = Byte;
        if (Code == 0x7C && I + 1 < Max_VIFE) {
            // The following VIFE names the phase or the kind of count.
            Current = App_Vife_Val[++I];
            Description += Phase_Text(Current & 0x7F);
        }
        if (!(Current & 0x80))
            break;
    }

    // A variable-length ASCII string is sent last character first; it is
    // shown in reading order. (A plain-text unit says what the number
    // measures; the number itself is read like any other.)
    const bool Is_Text = Coding == 13 && LVAR < 0xC0;
    if (Is_Text) {
        Value_Text.clear();
        for (int I = std::min<int>(NByte, int(sizeof App_Data_Val)) - 1; I >= 0; --I)
            Value_Text += QChar(char16_t(B[I]));
    }
    if (BCD_Error) {
        Record->errata = true;
        Record->sterror = QStringLiteral("Not a BCD number: %1").arg(BCD_Digits_Text(B, BCD_Bytes));
        Value_Text = QStringLiteral("Error");
    }

    Record->type_data = uint16_t(Type_Code);
    Record->Type_Data_Vife = Vife_Code == -1 ? 0 : Vife_Code;
    Record->Desc_Type_Data = Description;
    Record->ValueStr = Is_Text || !Value_Text.isEmpty() ? Value_Text : FloatToStr(static_cast<double>(Value));
}
