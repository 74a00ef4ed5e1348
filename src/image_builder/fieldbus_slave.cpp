#include "image_builder/fieldbus_slave.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/bdt.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

void Read_Gen_Par_PROFIBUS()
{
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    Read_Gen_Par_BACnet(p);
    // This model takes no broadcast distribution table, and a gateway part
    // whose element is missing reads as 255.
    Gen_Par.BDT_Flags = 0;
    for (int i = 0; i < 4; ++i)
        if (!p.Find(QStringLiteral("BACnet_GAT") + QString::number(i + 1)))
            Gen_Par.GAT[i] = 255;
    Gen_Par.PROFIBUS_Addr = p.Int_As<uint8_t>(QStringLiteral("PROFIBUS_SLAVE_ID_DEV"), 10);
    Gen_Par.NB_Out = uint32_t(p.Int(QStringLiteral("PROFIBUS_SLAVE_NB_IN"), 244));
    Gen_Par.NB_In = uint32_t(p.Int(QStringLiteral("PROFIBUS_SLAVE_NB_OUT"), 244));
}

void Read_Gen_Par_PROFINET()
{
    Gen_Par.Model_Code = 0x26;
    Gen_Par.Port_Prot_2 = 34963;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    Read_Gen_Par_BACnet(p);
    Gen_Par.NB_In = uint32_t(p.Int(QStringLiteral("PROFINET_NB_IN"), 1439));
    Gen_Par.NB_Out = uint32_t(p.Int(QStringLiteral("PROFINET_NB_OUT"), 1439));
    static const uint8_t ip[4] = {192, 168, 0, 10};
    Read_Address_Group(p, QStringLiteral("PROFINET_"), ip, Gen_Par.IP_2, Gen_Par.SM_2, Gen_Par.GAT_2);
    Gen_Par.PROFINET_Name = p.Text(QStringLiteral("PROFINET_NAME_STA"), QStringLiteral("devicename2"));
}

void Read_Gen_Par_EtherNetIP()
{
    TGen_Par &a = Gen_Par;
    a.Model_Code = 0xA4;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    const int32_t type = p.Int(QStringLiteral("BACnet_Type"), 0);
    Desc_Chars_32 = p.Is_One(QStringLiteral("BACnet_Desc_Chars_Limit"));
    const QString dev_name = QStringLiteral("devicename1");
    if (type == 0) {
        static const uint8_t ip[4] = {192, 168, 0, 5};
        Read_Address_Group(p, QStringLiteral("BACnet_"), ip, a.IP, a.SM, a.GAT);
        a.BACnet_Port = uint16_t(p.Must_Int_In(QStringLiteral("BACnet_PORT"), 47808, 0, 65535));
        a.Name_Sta = p.Text(QStringLiteral("BACnet_NAME_STA"), dev_name);
        a.Dev_Instance = uint32_t(p.Int(QStringLiteral("BACnet_DEV_IDE"), 1));
    } else if (type == 1) {
        Read_MSTP_Settings(p, a);
    } else if (type == 2) {
        a.Baud_Ser_2 = MSTP_Baud_Rate(p.Int(QStringLiteral("BACnet_Ser_Baudrate"), 0));
        a.Parity_2 = MSTP_Parity(p.Int(QStringLiteral("BACnet_Ser_Parity"), 0));
        a.Dev_Instance = uint32_t(p.Int(QStringLiteral("BACnet_Ser_ID"), 0));
        a.Name_Sta = p.Text(QStringLiteral("BACnet_Ser_NAME_STA"), dev_name);
    }
    static const uint8_t eip[4] = {192, 168, 0, 11};
    if (type == 0)
        Read_Address_Group(p, QStringLiteral("EtherNetIP_"), eip, a.IP_2, a.SM_2, a.GAT_2);
    else
        Read_Address_Group(p, QStringLiteral("EtherNetIP_"), eip, a.IP, a.SM, a.GAT);
    a.Port_Prot_1 = a.Port_Prot_2 = 44818;
    a.NB_In = uint32_t(p.Int(QStringLiteral("EtherNetIP_NB_IN"), 496));
    a.NB_Out = uint32_t(p.Int(QStringLiteral("EtherNetIP_NB_OUT"), 500));
}

static void Write_Bank_Fieldbus()
{
    Bank_Buf.Len = 0;
    Bank_Buf.Len = Write_BACnet_Objects(0);
    TBinWriter w(Bank_Buf, Bank_Buf.Len, QStringLiteral("protocol area"));
    w.Zeros(32768);
    Bank_Buf.Len = w.Pos();
    Write_Gen_Par(Bank_Buf, Bank_Buf.Len);
    Bank_Buf.Len += 2048;
}

void Write_Bank_PROFIBUS() { Write_Bank_Fieldbus(); }
void Write_Bank_PROFINET() { Write_Bank_Fieldbus(); }
void Write_Bank_EtherNetIP() { Write_Bank_Fieldbus(); }

void Build_Bin_PROFIBUS()
{
    Default_Gen_Par(Build_Converter_Type);
    Clear_BACnet_Objects();
    Read_Gen_Par_PROFIBUS();
    Read_BACnet_Objects();
    Write_Bank_PROFIBUS();
}

void Build_Bin_PROFINET()
{
    Default_Gen_Par(Build_Converter_Type);
    Clear_BACnet_Objects();
    Clear_BDT();
    Read_Gen_Par_PROFINET();
    Read_BACnet_Objects();
    if (Gen_Par.BDT_Flags & 1)
        Read_BDT();
    Gen_Par.BDT_Addr = 0x68800;
    Write_Bank_PROFINET();
    Bank_Buf.Len = Write_BDT(Bank_Buf.Len, Bank_Buf);
}

void Build_Bin_EtherNetIP()
{
    Default_Gen_Par(Build_Converter_Type);
    Clear_BACnet_Objects();
    Read_Gen_Par_EtherNetIP();
    Read_BACnet_Objects();
    Write_Bank_EtherNetIP();
}
