#include "image_builder/gen_par_b.h"

#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"
#include "image_builder/k64_esp32.h"
#include "image_builder/project_xml.h"

TGen_Par_B Gen_Par_B;

void Default_Gen_Par_B()
{
    Gen_Par_B = TGen_Par_B();
}

void Set_Object_Counts_B(bool With_Octet)
{
    for (int t = 0; t < 18; ++t)
        Gen_Par_B.Obj_Count[size_t(t)] = Gen_Par.Obj_Count[size_t(t)];
    if (With_Octet)
        Gen_Par_B.Obj_Count[18] = Gen_Par.Obj_Count[18];
}

int32_t Read_Gen_Par_B_BACnet(const TParGen_Reader &P, const uint8_t Ip[4], const uint8_t Gat[4])
{
    static const uint8_t sm[4] = {255, 255, 255, 0};
    TGen_Par_B &b = Gen_Par_B;
    const int32_t type = P.Int(QStringLiteral("BACnet_Type"), 0);
    Desc_Chars_32 = P.Is_One(QStringLiteral("BACnet_Desc_Chars_Limit"));
    Read_Address_Group(P, QStringLiteral("BACnet_"), Ip, sm, Gat, b.IP, b.SM, b.GAT);
    if (type == 0) {
        b.BACnet_Port = uint16_t(P.Must_Int_In(QStringLiteral("BACnet_PORT"), 47808, 0, 65535));
        b.Name_Sta = P.Text(QStringLiteral("BACnet_NAME_STA"), QStringLiteral("devicename1"));
        b.Dev_Instance = uint32_t(P.Int(QStringLiteral("BACnet_DEV_IDE"), 1));
    }
    return type;
}

int32_t Write_Gen_Par_B(int32_t Pos)
{
    const TGen_Par_B &b = Gen_Par_B;
    TBinWriter w(Bank_Buf, Pos, QStringLiteral("parameter block B"));
    w.Reserve(2048);
    w.U32(b.Baud_Fieldbus);         // 0
    w.Zeros(8);                     // 4
    w.U32(b.Baud_Ser);              // 12
    w.U16(b.Data_Bits);             // 16
    w.U16(b.Parity);                // 18
    w.Zeros(8);                     // 20
    w.U32(b.DNet_Address);          // 28
    w.Zeros(8);                     // 32
    w.IP_Dotted(b.IP);              // 40
    w.IP_Dotted(b.SM);
    w.IP_Dotted(b.GAT);
    w.U16(b.Port_10000);            // 52
    w.U16(b.Port_10001);
    w.U16(b.Port_10001_2);
    w.U16(b.BACnet_Port);           // 58
    w.U32(b.Baud_9600);             // 60
    w.U16(b.Data_Bits_2);           // 64
    w.Zeros(14);                    // 66
    w.Text_Field(b.Name_Sta, 16);   // 80
    w.U8(b.Model_Code);             // 96
    w.Zeros(19);                    // 97
    w.U32(b.NB_In);                 // 116
    w.U32(b.NB_Out);                // 120
    w.Zeros(124);                   // 124
    w.U32(b.Obj_Area_Addr);         // 248
    w.Zeros(4);                     // 252
    w.U8(b.MSTP_MAC);               // 256
    w.U8(b.MSTP_Max_Master);
    w.U8(b.MSTP_Max_Info_Frames);
    w.Zeros(11);                    // 259
    w.U16(b.MSTP_Network);          // 270
    w.Zeros(36);                    // 272
    w.U32(b.Dev_Instance);          // 308
    std::array<uint32_t, 18> counts = {};
    for (int t = 0; t < 18; ++t)
        counts[size_t((Block_B_Count_Offset(t) - 312) / 4)] = b.Obj_Count[size_t(t)];
    for (uint32_t c : counts)       // 312
        w.U32(c);
    w.Zeros(16);                    // 384
    w.U32(b.MSTP_Baud);             // 400
    w.Zeros(20);                    // 404
    w.U8(b.MSTP_Parity);            // 424
    w.Zeros(11);                    // 425
    for (int i = 0; i < 8; ++i)     // 436
        w.U8(8);
    w.U32(b.KNX_Table_Addr);        // 444
    w.U32(b.KNX_Table_Addr_2);      // 448
    w.U32(b.Field_452);             // 452
    w.U32(b.KNX_Entries);           // 456
    w.U16(b.KNX_Port);              // 460
    w.U16(b.KNX_Address);           // 462
    w.Zeros(12);                    // 464
    w.U16(b.DMX_In_Channels);       // 476
    w.U16(b.DMX_Out_Channels);      // 478
    w.U32(b.DMX_Defaults_Addr);     // 480
    w.Zeros(1380 - 484);            // 484
    w.U32(b.BDT_Flags);             // 1380
    w.U32(b.BDT_Addr);              // 1384
    w.Zeros(1792 - 1388);           // 1388
    w.U32(b.Obj_Count[18]);         // 1792
    w.Zeros(2044 - 1796);           // 1796, with the reserved 1912..2043
    return Write_Gen_Par_Checksum(w);
}
