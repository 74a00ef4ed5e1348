#include "shell/about_info.h"

#include "shell/version_check.h"

namespace {

struct TAboutRow
{
    int Type;
    const char *Title;
    const char *Code;
    const char *Version;
    const char *Document;
};

constexpr TAboutRow About_Rows[] = {
    {0, "BACnet / Modbus Master - Converter", "TK52313", "1.801", "DC52313"},
    {1, "M-Bus / BACnet - Converter", "TK52302", "1.600", "DC52302"},
    {2, "BACnet / Modbus Slave - Converter", "TK52314", "1.301", "DC52314"},
    {3, "BACnet / Modbus TCP Master - Converter", "TK52315", "1.700", "DC52315"},
    {4, "BACnet / Modbus TCP Slave - Converter", "TK52316", "1.104", "DC52316"},
    {6, "BACnet / PROFIBUS Slave - Converter", "TK52317", "1.203", "DC52317"},
    {7, "BACnet / CAN - Converter", "TK52318", "1.201", "DC52318"},
    {8, "BACnet / CANopen - Converter", "TK52319", "1.002", "DC52319"},
    {9, "BACnet / PROFINET - Converter", "TK52320", "1.304", "DC52320"},
    {10, "BACnet / DeviceNet Master - Converter", "TK52321", "1.000", "DC52321"},
    {11, "BACnet / DeviceNet Slave - Converter", "TK52322", "1.001", "DC52322"},
    {12, "BACnet / EtherNet/IP - Converter", "TK52323", "1.004", "DC52323"},
    {13, "BACnet / NMEA 2000 - Converter", "TK52324", "1.000", "DC52324"},
    {14, "BACnet / Ethernet - Converter", "TK52325", "1.000", "DC52325"},
    {15, "BACnet / J1939 - Converter", "TK52326", "1.000", "DC52326"},
    {16, "BACnet / KNX - Converter", "TK52332", "1.012", "DC52332"},
    {17, "BACnet / SNMP - Converter", "TK52327", "1.303", "DC52327"},
    {18, "BACnet / DMX - Converter", "TK52312", "1.004", "DC52312"},
    {19, "BACnet / SNMP Manager - Converter", "TK52307", "1.207", "DC52307"},
    {20, "M-Bus / BACnet - Converter", "TKZQR001", "2.001", "DCZQR001"},
    {21, "M-Bus Wireless / BACnet slave - Converter", "TK52304", "1.005", "DC52304"},
    {1001, "BACnet IP Slave / M-Bus Master - Converter", "TK52328", "1.102", "DC52328"},
    {1002, "PROFINET / M-Bus Master - Converter", "TK52330", "1.001", "DC52330"},
    {1003, "Modbus TCP Slave / M-Bus Master - Converter", "TK52329", "1.001", "DC52329"},
    {2016, "Gateway BACnet IP/MS TP server - KNX TP", "RX-TV-QP7-LM", "1.012", "DCTVQP7LM"},
};

} // namespace

bool About_Info(int Type, TAboutInfo &Info)
{
    Info.Partner_Logo = Type == 2016;
    for (const TAboutRow &R : About_Rows) {
        if (R.Type != Type)
            continue;
        Info.Title = QString::fromUtf8(R.Title);
        Info.Software_Code = QString::fromUtf8(R.Code);
        Info.Version = QString::fromUtf8(R.Version);
        Info.Document_Code = QString::fromUtf8(R.Document);
        return true;
    }
    return false;
}

QString Maker_Web_Address()
{
    // Shown beside the last step and in the About box, where only a short
    // address fits; the links themselves go to the maker's host.
    return QStringLiteral("www.morvik.invalid");
}

bool About_Link_Click(int Type)
{
    return Open_Product_Page(Type);
}
