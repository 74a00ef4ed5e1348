#include "image_builder/mstp.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"
#include "image_builder/mbus_first.h"
#include "image_builder/mbus_nodes.h"
#include "image_builder/mbus_objects.h"
#include "image_builder/project_xml.h"

int32_t Write_BACnet_Objects_MBus(int Count, int32_t Pos)
{
    TBinWriter w(Bank_Buf, Pos, QStringLiteral("BACnet object records"));
    Write_MBus_Object_Records(w, Count);
    w.Bytes(BACnet_Objects.Pool.data(), BACnet_Pool_Size);
    return w.Pos();
}

void Build_Bin_MBus_MSTP()
{
    Read_MBus_File(TMBus_Gen::MSTP, true);
    Assign_Exchange_Offsets(TMBus_Gen::MSTP, Wired_Nodes, Wired_Node_Adds, 0);
    Check_Node_Count(Wired_Nodes);

    TBinWriter w(Bank_Buf, 0, QStringLiteral("M-Bus MS/TP image"));
    w.U32(12);
    w.U32(0); // R, below
    w.U32(0); // T, below
    Write_MBus_Node_Area(w, TMBus_Gen::MSTP, Wired_Nodes, Wired_Node_Adds, 0);

    TParGen_Reader P;
    P.Load(Build_Files.File_ParGen);
    Desc_Chars_32 = P.Is_One(QStringLiteral("BACnet_Desc_Chars_Limit"));

    // The records start on a 4-byte boundary; the filler is zero so that the
    // image depends on the project only.
    const int32_t R = (w.Pos() + 3) & ~3;
    w.Zeros(R - w.Pos());
    Add_MBus_Special_Objects(uint32_t(R));
    const auto &cnt = Gen_Par.Obj_Count;
    const uint32_t C = cnt[0] + cnt[5] + cnt[6] + cnt[7];
    const int32_t T = Write_BACnet_Objects_MBus(int(C), R);

    const int32_t baud = Must_Meter_Setting("Meter_Baud");
    const int32_t par = Must_Meter_Setting("Meter_Par");
    const int32_t delay = Must_Meter_Setting("Meter_Req_Delay");
    TBinWriter t(Bank_Buf, T, QStringLiteral("M-Bus MS/TP settings"));
    t.U8(P.Int(QStringLiteral("BACnet_Type"), 0) == 2 ? 1 : 0);
    t.U8(uint32_t(P.Int(QStringLiteral("BACnet_Ser_Baudrate"), 3)));
    t.U8(uint32_t(P.Int(QStringLiteral("BACnet_Ser_Parity"), 0)));
    t.U8(uint32_t(P.Int(QStringLiteral("BACnet_Ser_ID"), 0)));
    t.U8(uint32_t(baud));
    t.U8(uint32_t(par));
    t.U16(uint32_t(delay));
    t.U8(uint32_t(Wired_Nodes.size()));
    t.U8(uint32_t(P.Int(QStringLiteral("Meter_NS_Error_Code"), 255)));
    t.U32(cnt[0]);
    for (int i = 0; i < 4; ++i)
        t.U32(0);
    t.U32(cnt[5]);
    t.U32(cnt[6]);
    t.U32(cnt[7]);
    const QString name = P.Text(QStringLiteral("BACnet_Ser_NAME_STA"), QStringLiteral("devicename1"));
    // A name that does not fit the field is left out whole.
    t.Text_Field(name.size() > 16 ? QString() : name, 16);
    t.U32(uint32_t(P.Int(QStringLiteral("BACnet_Ser_ID"), 1)));
    t.U32(C);
    Bank_Buf.Len = t.Pos();

    TBinWriter h(Bank_Buf, 4, QStringLiteral("M-Bus MS/TP image"));
    h.U32(uint32_t(R));
    h.U32(uint32_t(T));
}
