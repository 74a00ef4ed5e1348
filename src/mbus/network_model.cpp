#include "mbus/network_model.h"

#include "core/int_reading.h"

#include <climits>
#include <cstring>

namespace {

QStringList Make_List(std::initializer_list<const char16_t *> Items)
{
    QStringList L;
    L.reserve(qsizetype(Items.size()));
    for (const char16_t *s : Items)
        L << QString::fromUtf16(s);
    return L;
}

} // namespace

const QStringList &MBus_Type_Of_Data_Names()
{
    static const QStringList L = Make_List({
        u"Energy (Wh)", u"Energy (J)", u"Volume (m³)", u"Mass (Kg)", u"On Time", u"Operating Time",
        u"Power (W)", u"Power (J/h)", u"Volume Flow (m³/h)", u"Volume Flow Ext. (m³/min)",
        u"Volume Flow Ext. (m³/s)", u"Mass Flow (Kg/h)", u"Flow Temperature (°C)",
        u"Return Temperature (°C)", u"Temperature Difference (K)", u"External Temperature (°C)",
        u"Pressure (bar)", u"Averaging Duration ", u"Actuality Duration", u"Type of  Data in VIFE",
        u"Time Point", u"VIF is in ASCII", u"Unit for H.C.A.", u"Fabrication No",
        u"(Enhanced) Identification", u"Bus Address"});
    return L;
}

const QStringList &MBus_Post_Operation_Names()
{
    // The divisions by 10^7 .. 10^9 came later and follow the multiplications.
    static const QStringList L = Make_List({
        u"None", u" : 10", u" : 100", u" : 1000", u" : 10000", u" : 100000", u" : 1000000", u" * 10",
        u" * 100", u" * 1000", u" * 10000", u" * 100000", u" * 1000000", u" * 10000000",
        u" * 100000000", u" * 1000000000", u" : 10000000", u" : 100000000", u" : 1000000000"});
    return L;
}

const QStringList &MBus_VIFE_Names()
{
    // The VIF-extension tables, the combinable VIFE codes and the record error
    // codes of EN 13757-3, in the editor's order (spelling as the device's
    // documentation has it).
    static const QStringList L = Make_List({
        u"Not Selected",
        u"Credit of the nominal local legal currency units",
        u"Debit of the nominal local legal currency units",
        u"Access Number (transmission count)",
        u"Medium (as in fixed header)",
        u"Manufacturer (as in fixed header)",
        u"Parameter set identification",
        u"Model/Version",
        u"Hardware Version #",
        u"Firmware Version #",
        u"Software Version #",
        u"Customer Location",
        u"Customer",
        u"Access Code User",
        u"Access Code Operator",
        u"Access Code System Operator",
        u"Access Code Developer",
        u"Password",
        u"Error flags (binary)",
        u"Error mask",
        u"Digital Output (binary)",
        u"Digital Input (binary)",
        u"Baudrate [Baud]",
        u"response delay time [bittimes]",
        u"Retry",
        u"First storage # for cyclic storage",
        u"Last storage # for cyclic storage",
        u"Size of storage block",
        u"Storage interval [sec(s)..day(s)]",
        u"Storage interval month(s)",
        u"Storage interval year(s)",
        u"Duration since last readout[sec(s)..day(s)]",
        u"Start (date/time) of tariff",
        u"Duration of tariff (nn=01..11:min to day)",
        u"Period of tariff [sec(s) to day(s)]",
        u"Period of tariff months(s)",
        u"Period of tariff year(s)",
        u"dimensionless/ no VIF",
        u"Volts ",
        u"Ampere",
        u"Reset counter",
        u"Comulation counter",
        u"Control signal",
        u"Day of week",
        u"Week number",
        u"Time point of day change",
        u"State of parameter activation",
        u"Special supplier information",
        u"Duration since last comulation [hour(s)..year(s)]",
        u"Operation time battery [hour(s)..year(s)]",
        u"Date and time of battery change",
        u"Energy MWh",
        u"Energy GJ",
        u"Volume ",
        u"Mass",
        u"Volume 0,1 feet^3",
        u"Volume 0,1 american gallon",
        u"Volume 1 american gallon",
        u"Volume flow 0,001 american gallon/min",
        u"Volume flow 1 american gallon/min",
        u"Volume flow 1 american gallon/h",
        u"Power MW",
        u"Power GJ/h",
        u"Flow Temperature",
        u"Return Temperature",
        u"Temperature Difference",
        u"External Temperature",
        u"Cold/Warm Temperature Limit °F",
        u"Cold/Worm Temperature Limit °C",
        u"Cumul. count max power",
        u"per second",
        u"per minute",
        u"per hour",
        u"per day",
        u"per week",
        u"per month",
        u"per year",
        u"per revolution/measurement",
        u"increment per input pulse on input channel",
        u"increment per output pulse on output channel",
        u"per liter",
        u"per m^3",
        u"per kg",
        u"per K (Kelvin)",
        u"per kWh",
        u"per GJ",
        u"per kW",
        u"per (K*l)(Kelvin*liter) ",
        u"per V (Volt)",
        u"per A (Ampere)",
        u"multiplied by sek",
        u"multiplied by sek/V",
        u"multiplied by sek/A",
        u"start date(/time) of",
        u"VIF contains uncorrected unit instead of corrected unit",
        u"Accumulation only if positive contributions",
        u"Accumulation of abs value only if negative contributions",
        u"upper/lower limit value",
        u"# of exceeds of lower/upper limit",
        u"Date(/time) of begin/end of first/last lower/upper limit exceed",
        u"Duration of limit exceed",
        u"Duration of first/last",
        u"Date(/time) of first/last begin/end",
        u"Multiplicative currection factor",
        u"Additive correction constant * unit of VIF (offset)",
        u"Moltiplicative correction factor: 10^3",
        u"future value",
        u"next VIFE's and data of this block are manufacturer specific",
        u"None",
        u"Too many DIFE's",
        u"Storage number not implemented",
        u"Unit number not implemented",
        u"Tariff number not implemented",
        u"Function not implemented",
        u"Data class not implemented",
        u"Data size not implemented",
        u"Too many VIFE's",
        u"Illegal VIF-Group",
        u"Illegal VIF-Exponent",
        u"VIF/DIF mismatch",
        u"Unimplemented action",
        u"No data available (undefined value)",
        u"Data overflow",
        u"Data underflow",
        u"Data error",
        u"Premature end of record ",
    });
    return L;
}

const QStringList &MBus_Function_Field_Names()
{
    static const QStringList L = Make_List(
        {u"Instantaneous Value", u"Minimun Value", u"Maximum Value", u"Value During Error State"});
    return L;
}

const QStringList &MBus_Dimension_Names()
{
    static const QStringList L = Make_List({u"8", u"16", u"32", u"64", u"24", u"48", u"32 Real", u"Variable Length"});
    return L;
}

const QStringList &MBus_BACnet_DataType_Names()
{
    static const QStringList L = Make_List({u"Analog Input", u"DateTime", u"Positive Integer", u"String"});
    return L;
}

static int VIFE_EngUnit(int VIFE)
{
    switch (VIFE) {
    case 38: return 5;    // volts
    case 39: return 3;    // amperes
    case 51: return 146;  // megawatt-hours
    case 57: return 83;   // us-gallons
    case 59: return 89;   // us-gallons-per-minute
    case 60: return 192;  // us-gallons-per-hour
    case 61: return 49;   // megawatts
    case 63: case 64: case 65: case 66: case 67:
        return 64;        // degrees-Fahrenheit
    case 68: return 62;   // degrees-Celsius
    case 69: return 47;   // watts
    case 70: return 101;  // per-second
    case 71: return 100;  // per-minute
    default: return 95;
    }
}

int Found_BACnet_EngUnits(int Type_Of_Data, int VIFE)
{
    switch (Type_Of_Data) {
    case 0: return 18;    // watt-hours
    case 1: return 16;    // joules
    case 2: return 80;    // cubic-meters
    case 3: return 39;    // kilograms
    case 6: return 47;    // watts
    case 8: return 135;   // cubic-meters-per-hour
    case 9: return 165;   // cubic-meters-per-minute
    case 10: return 85;   // cubic-meters-per-second
    case 11: return 44;   // kilograms-per-hour
    case 12: case 13: case 15:
        return 62;        // degrees-Celsius
    case 14: return 63;   // degrees-Kelvin
    case 16: return 55;   // bars
    case 19: return VIFE_EngUnit(VIFE);
    default: return 95;   // no-units
    }
}

QString MBus_Version_Comment(int Type)
{
    return Type == 21 ? QStringLiteral("SW_VERSION = 1.005") : QStringLiteral("SW_VERSION = 1.600");
}

QString MBus_Node_Tree_Text(const TNodo &Node, int Type)
{
    if (Type == 21 && Node.MBus_Type == 0)
        return QStringLiteral("wM-Bus Node - Address ") + MBus_Wireless_Address_Hex(Node.wMBus_Add) +
               QStringLiteral(" - ") + Node.Description;
    const int32_t Id = Node.Node_ID_Type != 0 ? Node.Node_ID_Secondary : Node.Node_ID_Primary;
    return QStringLiteral("ID ") + QString::number(Id) + QStringLiteral(" - ") + Node.Description;
}

QString MBus_Var_Tree_Text(const TVariabile &Var)
{
    return QStringLiteral("VAR - ") + Var.Description;
}

void MBus_Clear_Wireless(TNodo &Node)
{
    Node.MBus_Type = 1;
    Node.wMBus_ManID.clear();
    Node.wMBus_Add.clear();
    Node.wMBus_Ver.clear();
    Node.wMBus_DevType.clear();
    Node.wMBus_En_Key = 0;
    Node.wMBus_Key.fill(QString());
}

std::optional<QString> MBus_Wireless_Address_From_Hex(const QString &Text)
{
    if (Text.size() != 8)
        return std::nullopt;
    for (const QChar C : Text)
        if (!C.isDigit() && !(C.toUpper() >= u'A' && C.toUpper() <= u'F'))
            return std::nullopt;
    bool Ok = false;
    const uint32_t V = Text.toUInt(&Ok, 16);
    if (!Ok)
        return std::nullopt;
    return QString::number(int32_t(V));
}

std::optional<uint32_t> MBus_Wireless_Address_Value(const QString &Stored)
{
    int64_t V = 0;
    if (!Read_Int64(Stored, TInt_Reading::Val, V) || V < INT32_MIN || V > int64_t(UINT32_MAX))
        return std::nullopt;
    return uint32_t(V);
}

QString MBus_Wireless_Address_Hex(const QString &Stored)
{
    const std::optional<uint32_t> V = MBus_Wireless_Address_Value(Stored);
    return V ? QStringLiteral("%1").arg(*V, 8, 16, QLatin1Char('0')).toUpper() : Stored;
}

std::optional<QString> MBus_Key_Byte_From_Typed(const QString &Text)
{
    QString Digits = Text.trimmed();
    for (const char *Prefix : {"0x", "0X", "$", "x", "X"})
        if (Digits.startsWith(QLatin1String(Prefix))) {
            Digits = Digits.mid(qsizetype(std::strlen(Prefix)));
            break;
        }
    if (Digits.isEmpty() || Digits.size() > 2)
        return std::nullopt;
    bool Ok = false;
    const uint32_t V = Digits.toUInt(&Ok, 16);
    if (!Ok || Digits.startsWith(u'+') || Digits.startsWith(u'-'))
        return std::nullopt;
    return MBus_Key_Byte_Shown(QString::number(V));
}

QString MBus_Key_Byte_Shown(const QString &Stored)
{
    int32_t V = 0;
    if (!Read_Int(Stored, TInt_Reading::Val, V) || V < 0 || V > 255)
        return Stored;
    return QStringLiteral("0x") + QStringLiteral("%1").arg(V, 2, 16, QLatin1Char('0')).toUpper();
}
