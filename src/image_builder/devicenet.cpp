#include "image_builder/devicenet.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/gen_par_b.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

void Read_Gen_Par_DeviceNet()
{
    TGen_Par_B &b = Gen_Par_B;
    b.Model_Code = 164;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    static const uint8_t ip[4] = {192, 168, 0, 5}, gat[4] = {192, 168, 0, 1};
    const int32_t type = Read_Gen_Par_B_BACnet(p, ip, gat);
    if (type == 1) {
        // Only the second places: 12 and 18 keep their defaults.
        b.MSTP_Baud = MSTP_Baud_Rate(p.Int(QStringLiteral("BACnet_Ser_Baudrate"), 0));
        b.MSTP_Parity = uint8_t(MSTP_Parity(p.Int(QStringLiteral("BACnet_Ser_Parity"), 0)));
        b.MSTP_MAC = p.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_ID"), 0);
        b.MSTP_Max_Master = p.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_Max_Master"), 1);
        b.MSTP_Max_Info_Frames = p.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_Max_Info_Frames"), 1);
        b.Dev_Instance = uint32_t(p.Int(QStringLiteral("BACnet_Ser_DEV_IDE"), 0));
        b.MSTP_Network = p.Int_As<uint16_t>(QStringLiteral("BACnet_Ser_Network"), 1);
        b.Name_Sta = p.Text(QStringLiteral("BACnet_Ser_NAME_STA"), QStringLiteral("devicename1"));
    }
    b.DNet_Address = uint32_t(p.Int(QStringLiteral("DNETS_ID_DEV"), 10));
    const int32_t baud = p.Int(QStringLiteral("DNETS_BAUDRATE"), 2);
    b.Baud_Fieldbus = baud == 0 ? 125000 : baud == 1 ? 250000 : 500000;
    b.NB_In = uint32_t(p.Int(QStringLiteral("DNETS_NB_IN"), 455));
    b.NB_Out = uint32_t(p.Int(QStringLiteral("DNETS_NB_OUT"), 455));
}

void Write_Bank_DeviceNet()
{
    Bank_Buf.Len = 0;
    Bank_Buf.Len = Write_BACnet_Objects(0);
    TBinWriter w(Bank_Buf, Bank_Buf.Len, QStringLiteral("protocol area"));
    w.Zeros(32768);
    Bank_Buf.Len = w.Pos();
    Write_Gen_Par_B(Bank_Buf.Len);
    Bank_Buf.Len += 2048;
}

void Build_Bin_DeviceNet()
{
    Gen_Par.Obj_Count.fill(0);
    Default_Gen_Par_B();
    Clear_BACnet_Objects();
    Read_Gen_Par_DeviceNet();
    Read_BACnet_Objects();
    Gen_Par_B.Obj_Area_Addr = Obj_Area_Base;
    Set_Object_Counts_B(true);
    Write_Bank_DeviceNet();
}
