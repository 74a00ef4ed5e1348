#include "image_builder/mbus_first.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"
#include "image_builder/mbus_nodes.h"
#include "image_builder/mbus_objects.h"
#include "image_builder/mstp.h"
#include "image_builder/project_xml.h"

// bank2 follows bank1 at this offset of bank3 (device 0x60000).
static constexpr int32_t Bank3_Bank2_Offset = 0xF800;

int32_t Must_Meter_Setting(const char *Key)
{
    TParGen_Reader P;
    P.Load(Build_Files.File_ParGen);
    const QString key = QLatin1String(Key);
    const QString *t = P.Find(key);
    int32_t v;
    if (!t || !Build_Str_To_Int(*t, v))
        throw Build_Error(Build_File_Name(Build_Files.File_ParGen), 0,
                          QStringLiteral("the element \"%1\" is missing or not a number").arg(key));
    return v;
}

void Read_Gen_Par_MBus()
{
    TGen_Par &g = Gen_Par;
    g.Model_Code = 0x20;
    g.Field_58 = 32;
    g.Port_Prot_1 = g.Port_Prot_2 = 10001;
    TParGen_Reader P;
    if (!P.Load(Build_Files.File_ParGen))
        return;
    static const uint8_t ip[4] = {192, 168, 0, 5};
    Desc_Chars_32 = P.Is_One(QStringLiteral("BACnet_Desc_Chars_Limit"));
    Read_Address_Group(P, QStringLiteral("BACnet_"), ip, g.IP, g.SM, g.GAT);
    g.BACnet_Port = uint16_t(P.Must_Int_In(QStringLiteral("BACnet_PORT"), 47808, 0, 65535));
    g.Name_Sta = P.Text(QStringLiteral("BACnet_NAME_STA"), QStringLiteral("devicename1"));
    g.Dev_Instance = uint32_t(P.Int(QStringLiteral("BACnet_DEV_IDE"), 1));
    static const uint32_t baud[8] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
    const int32_t b = P.Int(QStringLiteral("Meter_Baud"), 0);
    g.Baud_Ser_2 = b >= 0 && b < 8 ? baud[b] : 2400;
    const int32_t par = P.Int(QStringLiteral("Meter_Par"), 2);
    g.Parity_2 = par == 0 ? 0 : par == 1 ? 3 : 2; // none, odd, even
}

void Read_MBus_Nodes()
{
    Read_MBus_File(TMBus_Gen::First, true);
    Assign_Exchange_Offsets(TMBus_Gen::First, Wired_Nodes, Wired_Node_Adds, 0);
    Check_Node_Count(Wired_Nodes);
    TBinWriter w(Bank_Buf, 2048, QStringLiteral("M-Bus node area"));
    w.U8(0x20);
    w.U32(2057);
    w.U32(0); // end of the VIF texts, below
    Write_MBus_Node_Area(w, TMBus_Gen::First, Wired_Nodes, Wired_Node_Adds, 0);
    const int32_t texts_end = w.Pos();
    if (Build_File_Exists(Build_Files.File_ParGen)) {
        const int32_t baud = Must_Meter_Setting("Meter_Baud");
        const int32_t par = Must_Meter_Setting("Meter_Par");
        const int32_t delay = Must_Meter_Setting("Meter_Req_Delay");
        TParGen_Reader P;
        P.Load(Build_Files.File_ParGen);
        w.U8(uint32_t(baud));
        w.U8(uint32_t(par));
        w.U16(uint32_t(delay));
        w.U8(uint32_t(P.Int(QStringLiteral("Meter_NS_Error_Code"), 255)));
        w.U8(uint32_t(Wired_Nodes.size()));
    }
    Bank_Buf.Len = w.Pos();
    TBinWriter h(Bank_Buf, 2053, QStringLiteral("M-Bus node area"));
    h.U32(uint32_t(texts_end));
}

void Write_BACnet_Objects_2nd_Buf()
{
    TBinWriter w(Bank_Buf_2, 0, QStringLiteral("BACnet object area"));
    Write_MBus_Object_Records(w, Desc_Chars_32 ? 1024 : 2048);
    w.Bytes(BACnet_Objects.Pool.data(), BACnet_Pool_Size);
    Bank_Buf_2.Len = w.Pos();
}

void Build_Bank3_MBus()
{
    if (Bank_Buf.Len > Bank3_Bank2_Offset)
        throw Build_Error(MBus_File_Name(),
                          MBus_Row_Beyond(Wired_Nodes, Bank3_Bank2_Offset - (Bank_Buf.Len - MBus_Node_Area_Size(Wired_Nodes))),
                          QStringLiteral("bank1.bin would take %1 bytes and overlap bank2.bin in bank3.bin (limit %2 bytes)")
                              .arg(Bank_Buf.Len).arg(Bank3_Bank2_Offset));
    TBinWriter w(Bank_Buf_3, 0, QStringLiteral("bank3"));
    w.Bytes(Bank_Buf.Bytes(), Bank_Buf.Len);
    w.Zeros(Bank3_Bank2_Offset - Bank_Buf.Len);
    w.Bytes(Bank_Buf_2.Bytes(), Bank_Buf_2.Len);
    Bank_Buf_3.Len = w.Pos();
}

void Build_Bin_MBus()
{
    if (Read_BACnet_Type() != 0) {
        Clear_BACnet_Objects();
        Build_Bin_MBus_MSTP();
        // This path builds no bank2; what the scratch buffer holds must not
        // pass for one.
        Bank_Buf_2.Len = 0;
        return;
    }
    Default_Gen_Par(Build_Converter_Type);
    Clear_BACnet_Objects();
    Read_Gen_Par_MBus();
    Read_MBus_Nodes();
    Add_MBus_Special_Objects(0);
    Write_BACnet_Objects_2nd_Buf();
    Write_Gen_Par(Bank_Buf, 0);
    if (Build_Converter_Type == 20)
        Build_Bank3_MBus();
}
