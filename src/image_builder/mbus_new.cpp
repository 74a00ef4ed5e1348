#include "image_builder/mbus_new.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/build_error.h"
#include "image_builder/gen_par_d.h"
#include "image_builder/image_builder.h"
#include "image_builder/mbus_first.h"
#include "image_builder/mbus_nodes.h"
#include "image_builder/mbus_objects.h"
#include "image_builder/project_xml.h"

#include <QStringList>

std::array<TWMBus_Key_Rec, WMBus_Key_Entries> WMBus_Key_Table;
int Wireless_Meter_Count = 0;

const char *const MBus_Area_Too_Large = "Error!!! Too many varaibles selected for M-Bus";
const char *const WMBus_Area_Too_Large = "Error!!! Too many varaibles selected for wM-Bus";

static constexpr int32_t Wired_Area_Room = 0xF800;
static constexpr int32_t Wireless_Area_Room = 0x7C00;

void Clear_WMBus_Keys()
{
    WMBus_Key_Table.fill(TWMBus_Key_Rec());
}

// A setting of the meter-line tail. The general-parameters form always writes
// them for the wired models, so a missing one there means a damaged file.
static int32_t Tail_Int(const TParGen_Reader &P, const char *Key, int32_t Fallback, bool Mandatory)
{
    const QString key = QLatin1String(Key);
    const QString *t = P.Find(key);
    int32_t v;
    if (t && Build_Str_To_Int(*t, v))
        return v;
    if (Mandatory)
        throw Build_Error(Build_File_Name(Build_Files.File_ParGen), 0,
                          QStringLiteral("the element \"%1\" is missing or not a number").arg(key));
    return Fallback;
}

void Read_MBus_Nodes_NG(uint32_t B)
{
    const int type = Build_Converter_Type;
    Wireless_Meter_Count = 0;
    TParGen_Reader P;
    const bool par_gen = P.Load(Build_Files.File_ParGen);
    const bool take_wired = type != 21 || (par_gen && P.Int(QStringLiteral("Sel_Dev_MBus_Present"), 0) == 1);
    Read_MBus_File(TMBus_Gen::New, take_wired);

    const uint32_t end = Assign_Exchange_Offsets(TMBus_Gen::New, Wired_Nodes, Wired_Node_Adds, 0);
    Assign_Exchange_Offsets(TMBus_Gen::New, Wireless_Nodes, Wireless_Node_Adds, end);
    for (const TMBus_Nodo &n : Wireless_Nodes) {
        TWMBus_Key_Rec &k = WMBus_Key_Table[size_t(Wireless_Meter_Count++)];
        k.ManID = n.WM_ManID;
        k.Address = n.ID;
        k.Version = n.WM_Ver;
        k.Dev_Type = n.WM_DevType;
        std::copy(n.WM_Key, n.WM_Key + 16, k.Key);
        k.Key_Enable = n.WM_En_Key;
    }
    Gen_Par_D.Wireless_Meter_Count = uint8_t(Wireless_Meter_Count);

    // An area that does not fit its room would leave addresses pointing past
    // the data: stop before anything is built.
    Check_MBus_Area(Wireless_Nodes, 0, Wireless_Area_Room, QLatin1String(WMBus_Area_Too_Large));
    Check_MBus_Area(Wired_Nodes, 13 + (par_gen ? 10 : 0), Wired_Area_Room, QLatin1String(MBus_Area_Too_Large));
    Check_Node_Count(Wired_Nodes);

    TBinWriter w(Bank_Buf, 0, QStringLiteral("wired M-Bus area"));
    w.U8(0x20);
    w.U32(B + 13);
    w.U32(0); // tail address, below
    w.U32(0);
    Write_MBus_Node_Area(w, TMBus_Gen::New, Wired_Nodes, Wired_Node_Adds, B);
    const uint32_t tail = B + uint32_t(w.Pos());
    if (par_gen) {
        const bool must = type == 1 || type == 20;
        const int32_t delay = Tail_Int(P, "Meter_Req_Delay", 0, must);
        w.U8(uint32_t(Tail_Int(P, "Meter_Baud", 0, must)));
        w.U8(uint32_t(Tail_Int(P, "Meter_Par", 2, must)));
        w.U16(uint32_t(delay));
        w.U8(uint32_t(P.Int(QStringLiteral("Meter_NS_Error_Code"), 255)));
        w.U8(uint32_t(Wired_Nodes.size()));
        w.U32(uint32_t(delay));
    }
    Bank_Buf.Len = w.Pos();
    TBinWriter h(Bank_Buf, 5, QStringLiteral("wired M-Bus area"));
    h.U32(tail);
    h.U32(0);

    TBinWriter ww(Bank_Buf_2, 0, QStringLiteral("wireless M-Bus area"));
    Write_MBus_Node_Area(ww, TMBus_Gen::New, Wireless_Nodes, Wireless_Node_Adds, 0);
    Bank_Buf_2.Len = ww.Pos();
}

int32_t Write_WMBus_Area(int32_t Pos, TBankBuffer &Buf)
{
    if (Bank_Buf_2.Len > Wireless_Area_Room)
        throw Build_Error(MBus_File_Name(), MBus_Row_Beyond(Wireless_Nodes, Wireless_Area_Room),
                          QLatin1String(WMBus_Area_Too_Large));
    TBinWriter w(Buf, Pos, QStringLiteral("wireless M-Bus area"));
    w.Reserve(Wireless_Area_Room);
    w.Bytes(Bank_Buf_2.Bytes(), Bank_Buf_2.Len);
    w.Zeros(Wireless_Area_Room - Bank_Buf_2.Len);
    return w.Pos();
}

int32_t Write_WMBus_Keys(int32_t Pos, TBankBuffer &Buf)
{
    // The table holds the meters' AES keys.
    Buf.Holds_Credentials = true;
    TBinWriter w(Buf, Pos, QStringLiteral("wireless meter table"));
    w.Reserve(WMBus_Key_Entries * 32);
    for (const TWMBus_Key_Rec &k : WMBus_Key_Table) {
        w.U16(k.ManID);
        w.U32(k.Address);
        w.U8(k.Version);
        w.U8(k.Dev_Type);
        w.Bytes(k.Key, 16);
        w.U8(k.Key_Enable);
        w.Zeros(7);
    }
    return w.Pos();
}

int32_t Write_MBus_Area(int32_t Pos, TBankBuffer &Buf)
{
    if (Bank_Buf.Len > Wired_Area_Room)
        throw Build_Error(MBus_File_Name(), MBus_Row_Beyond(Wired_Nodes, Wired_Area_Room - 23),
                          QLatin1String(MBus_Area_Too_Large));
    TBinWriter w(Buf, Pos, QStringLiteral("wired M-Bus area"));
    w.Bytes(Bank_Buf.Bytes(), Bank_Buf.Len);
    return w.Pos();
}

// The image of type 21, and bank3 of types 1 and 20.
static void Build_NG_Image()
{
    Default_Gen_Par_D();
    Clear_BACnet_Objects();
    Clear_WMBus_Keys();
    Read_Gen_Par_MBus_NG(false);
    Read_MBus_Nodes_NG(0x8800);
    Add_MBus_Objects_NG(0x4F800);
    int32_t pos = Write_BACnet_Objects_NG(0, Bank_Buf_3);
    pos = Write_WMBus_Area(pos, Bank_Buf_3);
    pos = Write_WMBus_Keys(pos, Bank_Buf_3);
    pos = Write_Gen_Par_D(pos, Bank_Buf_3);
    Bank_Buf_3.Len = Write_MBus_Area(pos, Bank_Buf_3);
}

void Build_Bin_WMBus()
{
    Obj_Area_Base = 0x4F800;
    Build_NG_Image();
}

void Build_Bin_MBus_NG()
{
    Obj_Area_Base = 0x4F800;
    Build_NG_Image();

    // The ESP32 processor holds the same objects and wired area at its own
    // addresses, with block D in a file of its own.
    Default_Gen_Par_D();
    Clear_BACnet_Objects();
    Clear_WMBus_Keys();
    Read_Gen_Par_MBus_NG(true);
    Gen_Par_D.Obj_Area_Addr = 0x310000;
    Gen_Par_D.Wired_Area_Addr = 0x320800;
    Read_MBus_Nodes_NG(0x320800);
    Add_MBus_Objects_NG(0x310000);
    Bank_Buf_ESP32_2.Len = Write_MBus_Area(Write_BACnet_Objects_NG(0, Bank_Buf_ESP32_2), Bank_Buf_ESP32_2);
    Bank_Buf_ESP32_1.Len = Write_Gen_Par_D(0, Bank_Buf_ESP32_1);
}

void Build_Bin_MBus_All()
{
    Build_Bin_MBus_NG();
    Build_Bin_MBus();
}
