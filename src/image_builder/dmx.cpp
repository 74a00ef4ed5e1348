#include "image_builder/dmx.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/gen_par_b.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

int32_t DMX_Direction = 1;
std::array<uint8_t, 512> DMX_Defaults;

void Clear_DMX_Defaults()
{
    DMX_Defaults.fill(0);
}

void Read_Gen_Par_DMX()
{
    TGen_Par_B &b = Gen_Par_B;
    DMX_Direction = 1;
    b.DMX_Defaults_Addr = 0x68800;
    b.Obj_Area_Addr = 0x57800;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    static const uint8_t ip[4] = {192, 168, 2, 205}, gat[4] = {192, 168, 2, 1};
    const int32_t type = Read_Gen_Par_B_BACnet(p, ip, gat);
    if (type == 1) {
        b.Baud_Ser = b.MSTP_Baud = MSTP_Baud_Rate(p.Int(QStringLiteral("BACnet_Ser_Baudrate"), 0));
        b.Parity = MSTP_Parity(p.Int(QStringLiteral("BACnet_Ser_Parity"), 0));
        b.MSTP_Parity = uint8_t(b.Parity);
        b.MSTP_MAC = p.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_ID"), 0);
        b.Name_Sta = p.Text(QStringLiteral("BACnet_Ser_NAME_STA"), QStringLiteral("devicename1"));
        b.Dev_Instance = uint32_t(p.Int(QStringLiteral("BACnet_Ser_DEV_IDE"), 0));
        b.MSTP_Max_Master = p.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_Max_Master"), 1);
        b.MSTP_Max_Info_Frames = p.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_Max_Info_Frames"), 1);
        b.MSTP_Network = p.Int_As<uint16_t>(QStringLiteral("BACnet_Ser_Network"), 1);
    }
    DMX_Direction = p.Int(QStringLiteral("DMX_DMX"), 1);
    const uint16_t n = p.Int_As<uint16_t>(QStringLiteral("DMX_Num_Channels"), 512);
    b.DMX_In_Channels = DMX_Direction == 0 ? n : 0;
    b.DMX_Out_Channels = DMX_Direction == 0 ? 0 : n;
}

void Read_DMX_Defaults()
{
    const std::optional<TXml_Node> root = Load_Project_Xml(Build_Files.File_DMX);
    if (!root)
        return;
    const size_t n = std::min<size_t>(root->Children.size(), DMX_Defaults.size());
    for (size_t i = 0; i < n; ++i) {
        const TRow_Reader r(root->Children[i], Build_File_Name(Build_Files.File_DMX), int(i) + 1);
        DMX_Defaults[i] = r.Int_As<uint8_t>(QStringLiteral("Default_Value"), 0);
    }
}

int32_t Write_DMX_Defaults(int32_t Pos)
{
    TBinWriter w(Bank_Buf, Pos, QStringLiteral("DMX default values"));
    w.Bytes(DMX_Defaults.data(), int32_t(DMX_Defaults.size()));
    return w.Pos();
}

void Write_Bank_DMX()
{
    Bank_Buf.Len = 0;
    Bank_Buf.Len = Write_BACnet_Objects(0);
    Write_Gen_Par_B(Bank_Buf.Len);
    Bank_Buf.Len += 2048;
    Bank_Buf.Len = Write_DMX_Defaults(Bank_Buf.Len);
}

void Build_Bin_DMX()
{
    for (int t = 0; t < 18; ++t)
        Gen_Par.Obj_Count[size_t(t)] = 0;
    Default_Gen_Par_B();
    Clear_BACnet_Objects();
    Clear_DMX_Defaults();
    Read_Gen_Par_DMX();
    // The direction decides which list of the object table enters the image.
    BACnet_Obj_Lists = DMX_Direction == 0 ? olRead_Only : olWrite_Only;
    Read_BACnet_Objects();
    Read_DMX_Defaults();
    Set_Object_Counts_B(false);
    Write_Bank_DMX();
}
