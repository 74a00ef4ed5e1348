#include "image_builder/gen_par_a.h"

#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

TGen_Par Gen_Par;

void Default_Gen_Par(int Converter_Type)
{
    Gen_Par = TGen_Par();
    Gen_Par.Dev_Address = (Converter_Type == 0 || Converter_Type == 1 || Converter_Type == 20) ? 0 : 1;
}

uint32_t MSTP_Baud_Rate(int32_t Code)
{
    switch (Code) {
    case 1: return 19200;
    case 2: return 38400;
    case 3: return 57600;
    case 4: return 76800;
    case 5: return 115200;
    default: return 9600;
    }
}

uint16_t MSTP_Parity(int32_t Code)
{
    return Code == 1 ? 2 : uint16_t(Code);
}

void Read_IP_Parts(const TParGen_Reader &P, const QString &Prefix, const uint8_t Default[4], uint8_t Out[4])
{
    for (int i = 0; i < 4; ++i)
        Out[i] = P.Int_As<uint8_t>(Prefix + QString::number(i + 1), Default[i]);
}

void Read_Address_Group(const TParGen_Reader &P, const QString &Prefix, const uint8_t Ip[4], const uint8_t Sm[4],
                        const uint8_t Gat[4], uint8_t Out_Ip[4], uint8_t Out_Sm[4], uint8_t Out_Gat[4])
{
    Read_IP_Parts(P, Prefix + QStringLiteral("IP"), Ip, Out_Ip);
    Read_IP_Parts(P, Prefix + QStringLiteral("SM"), Sm, Out_Sm);
    Read_IP_Parts(P, Prefix + QStringLiteral("GAT"), Gat, Out_Gat);
    if (!P.Is_One(Prefix + QStringLiteral("EN_GAT")))
        for (int i = 0; i < 4; ++i)
            Out_Gat[i] = 255;
}

void Read_Address_Group(const TParGen_Reader &P, const QString &Prefix, const uint8_t Ip[4], uint8_t Out_Ip[4],
                        uint8_t Out_Sm[4], uint8_t Out_Gat[4])
{
    static const uint8_t sm[4] = {255, 255, 255, 0}, gat[4] = {192, 168, 0, 1};
    Read_Address_Group(P, Prefix, Ip, sm, gat, Out_Ip, Out_Sm, Out_Gat);
}

int32_t Read_Gen_Par_BACnet(const TParGen_Reader &P)
{
    static const uint8_t ip[4] = {192, 168, 0, 5};
    const int32_t type = P.Int(QStringLiteral("BACnet_Type"), 0);
    Desc_Chars_32 = P.Is_One(QStringLiteral("BACnet_Desc_Chars_Limit"));
    Read_Address_Group(P, QStringLiteral("BACnet_"), ip, Gen_Par.IP, Gen_Par.SM, Gen_Par.GAT);
    if (type == 0) {
        Gen_Par.BACnet_Port = uint16_t(P.Must_Int_In(QStringLiteral("BACnet_PORT"), 47808, 0, 65535));
        Gen_Par.Name_Sta = P.Text(QStringLiteral("BACnet_NAME_STA"), QStringLiteral("devicename1"));
        Gen_Par.Dev_Instance = uint32_t(P.Int(QStringLiteral("BACnet_DEV_IDE"), 1));
        if (P.Is_One(QStringLiteral("BACnet_EN_BBMD")))
            Gen_Par.BDT_Flags |= 1;
        if (P.Is_One(QStringLiteral("BACnet_EN_FDR")))
            Gen_Par.BDT_Flags |= 2;
    } else if (type == 1) {
        Read_MSTP_Settings(P, Gen_Par);
    }
    return type;
}

int32_t Write_Gen_Par(TBankBuffer &Buf, int32_t Pos)
{
    const TGen_Par &g = Gen_Par;
    TBinWriter w(Buf, Pos, QStringLiteral("parameter block A"));
    w.Reserve(2048);
    w.U32(g.Baud_Fieldbus);
    w.U32(0);
    w.U32(0);
    w.U32(g.Baud_Ser);
    w.U16(g.Data_Bits);
    w.U16(g.Parity);
    w.U32(g.Stop_Bits);
    w.U32(g.Dev_Address);
    w.U32(g.J1939_Address);
    w.U32(g.ModbusM_TimeOut);
    w.U32(g.ModbusM_Cycle);
    w.IP_Dotted(g.IP);
    w.IP_Dotted(g.SM);
    w.IP_Dotted(g.GAT);
    w.U16(g.Port_10000);
    w.U16(g.Port_Prot_1);
    w.U16(g.Port_Prot_2);
    w.U16(g.Field_58);
    w.U32(g.Baud_Ser_2);
    w.U16(g.Data_Bits_2);
    w.U16(g.Parity_2);
    w.U32(g.Stop_Bits_2);
    w.U32(g.N_Modbus_Req);
    w.U32(0);                       // 76
    w.Text_Field(g.Name_Sta, 16);   // 80
    w.U8(g.Model_Code);             // 96
    w.U8(g.Modbus_Line);
    w.U8(0);
    w.U8(g.CAN_Kind);
    w.Zeros(4);                     // 100
    w.U16(g.BACnet_Port);           // 104
    w.U16(0);
    w.U32(0);                       // 108
    w.U32(g.N_CAN_Frames);          // 112
    w.U32(g.NB_In);
    w.U32(g.NB_Out);
    w.Zeros(4);                     // 124
    w.U16(0);
    w.U16(0);
    for (int i = 0; i <= 8; ++i)    // 132
        w.U32(g.Obj_Count[size_t(i)]);
    w.U32(g.Dev_Instance);          // 168
    w.U32(g.SDO_TimeOut);
    w.U32(0);                       // 176
    w.Zeros(4);                     // 180
    w.U32(0);                       // 184
    w.U32(0);
    w.U32(g.J1939_N_Rec);           // 192
    w.U32(g.J1939_N_Send);
    w.U32(g.J1939_Flags);
    for (uint32_t v : g.CANopen_Counts) // 204
        w.U32(v);
    w.U32(g.CANopen_Node);          // 228
    w.U32(g.CANopen_Flags);
    w.U32(0);                       // 236
    w.U32(g.CAN_Table_Addr);        // 240
    w.U32(g.J1939_Rec_Addr);
    w.U32(g.J1939_Send_Addr);
    w.Zeros(12);                    // 252
    for (uint32_t v : g.CANopen_Addr) // 264
        w.U32(v);
    for (int i = 9; i <= 17; ++i)   // 288
        w.U32(g.Obj_Count[size_t(i)]);
    w.U32(g.CANopen_Delay);         // 324
    w.U32(g.MSTP_Dev_Instance);     // 328
    w.U8(g.MSTP_MAC);               // 332
    w.U8(g.MSTP_Max_Master);
    w.U8(g.MSTP_Max_Info_Frames);
    w.U8(0);
    w.U16(g.MSTP_Network);          // 336
    w.U16(0);
    w.Zeros(12);                    // 340
    w.Zeros(20);                    // 352
    w.IP_Dotted(g.IP_2);            // 372
    w.IP_Dotted(g.SM_2);
    w.IP_Dotted(g.GAT_2);
    w.Zeros(14 * 4);                // 384
    w.Zeros(128);                   // 440
    w.U32(0);                       // 568
    w.U16(0);
    w.U16(0);
    w.Zeros(12);                    // 576
    w.Text_Field(g.PROFINET_Name, 16); // 588
    w.U32(g.BDT_Flags);             // 604
    w.U32(g.BDT_Addr);              // 608
    w.U32(g.Obj_Count[18]);         // 612
    w.U32(g.Slaves_Present_Pos);    // 616
    w.U8(g.PROFIBUS_Addr);          // 620
    w.Zeros(3);
    w.Zeros(8);                     // 624
    w.Zeros(2);                     // 632
    w.U16(0);                       // 634
    w.U32(0);                       // 636
    w.U32(g.Obj_Count[19]);         // 640
    w.Zeros(1400);                  // 644
    return Write_Gen_Par_Checksum(w);
}
