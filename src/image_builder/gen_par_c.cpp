#include "image_builder/gen_par_c.h"

#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"

TGen_Par_C Gen_Par_C;

void Default_Gen_Par_C()
{
    Gen_Par_C = TGen_Par_C();
}

void Set_Object_Counts_C()
{
    const auto &n = Gen_Par.Obj_Count; // index of BACnet_Obj_Types
    TGen_Par_C &c = Gen_Par_C;
    c.Counts_268 = {n[0], n[1], n[2], n[3], n[7], n[6], n[4], n[5]};
    c.Counts_372 = {n[12], n[13], n[8], n[9], n[10], n[11], n[14], n[15], n[16], n[17]};
    c.Octet_String_Count = n[18];
}

int32_t Write_Gen_Par_C(int32_t Pos)
{
    const TGen_Par_C &c = Gen_Par_C;
    TBinWriter w(Bank_Buf, Pos, QStringLiteral("parameter block C"));
    w.Reserve(2048);
    w.U32(c.Fixed_125000);          // 0
    w.Zeros(8);                     // 4
    w.U32(c.Baud_Ser);              // 12
    w.U16(c.Data_Bits);
    w.U16(c.Parity);
    w.Zeros(20);                    // 20
    w.IP_Dotted(c.IP);              // 40
    w.IP_Dotted(c.SM);
    w.IP_Dotted(c.GAT);
    w.U16(c.Port_10000);            // 52
    w.U16(c.Port_10001);
    w.U16(c.BACnet_Port);
    w.U16(c.Field_58);
    w.U32(c.Baud_Ser_2);            // 60
    w.U16(c.Data_Bits_2);
    w.U16(c.Parity_2);
    w.Zeros(12);                    // 68
    w.Text_Field(c.Name_Sta, 16);   // 80
    w.U8(c.Model_Code);             // 96
    w.Zeros(7);
    w.Zeros(4);                     // 104
    w.Zeros(8);                     // 108
    w.U32(c.Exch_In);               // 116
    w.U32(c.Exch_Out);
    w.U32(0);                       // 124
    w.Zeros(4);                     // 128
    w.Zeros(29 * 4);                // 132
    w.U32(c.Obj_Area_Addr);         // 248
    w.U32(0);                       // 252
    w.U8(c.MSTP_MAC);               // 256
    w.U8(c.MSTP_Max_Master);
    w.U8(c.MSTP_Max_Info_Frames);
    w.U8(0);
    w.Zeros(8);                     // 260
    for (uint32_t v : c.Counts_268) // 268
        w.U32(v);
    w.U32(c.Field_300);             // 300
    w.IP_Dotted(c.BACnet_IP);       // 304
    w.IP_Dotted(c.BACnet_SM);
    w.IP_Dotted(c.BACnet_GAT);
    w.U16(0);                       // 316
    w.U16(c.MSTP_Network);          // 318
    w.Zeros(32);                    // 320
    w.U32(c.Dev_Instance);          // 352
    w.U32(c.Field_356);
    w.U32(0);                       // 360
    w.U32(c.N_Requests);            // 364
    w.U32(c.Req_Table_Addr);        // 368
    for (uint32_t v : c.Counts_372) // 372
        w.U32(v);
    w.U32(c.MSTP_Dev_Instance);     // 412
    for (uint32_t v : c.Trap_Tables) // 416
        w.U32(v);
    w.U32(c.SNMP_Flags);            // 432
    w.U32(0);                       // 436
    w.Text_Field(c.Agent_Name, 16); // 440
    w.Text_Field(c.Contact, 16);    // 456
    w.Text_Field(c.Location, 16);   // 472
    w.Text_Field(c.V3_User, 20);    // 488
    w.Text_Field(c.V3_Auth_Pass, 16); // 508
    w.Text_Field(c.V3_Priv_Pass, 16); // 524
    w.Zeros(16);                    // 540
    w.Zeros(20);                    // 556
    w.U32(c.Octet_String_Count);    // 576
    w.Zeros(1332);                  // 580
    w.Zeros(128);                   // 1912
    w.U32(0);                       // 2040
    Write_Gen_Par_Checksum(w);
    return w.Pos();
}
