#include "image_builder/gen_par_d.h"

#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

TGen_Par_D Gen_Par_D;
uint32_t Device_Instance = 1;

void Default_Gen_Par_D()
{
    Gen_Par_D = TGen_Par_D();
}

uint32_t MSTP_Baud_Rate_D(int Converter_Type, int32_t Code)
{
    static const uint32_t type_1[9] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 76800};
    static const uint32_t others[6] = {9600, 19200, 38400, 57600, 76800, 115200};
    if (Converter_Type == 1)
        return Code >= 0 && Code < 9 ? type_1[Code] : 9600;
    return Code >= 0 && Code < 6 ? others[Code] : 9600;
}

uint32_t Meter_Baud_Rate(int32_t Code)
{
    static const uint32_t rates[8] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
    return Code >= 0 && Code < 8 ? rates[Code] : 2400;
}

static uint8_t Radio_Mode_Code(int32_t Mode)
{
    static const uint8_t codes[5] = {1, 5, 15, 17, 11}; // S, T, N1, N2, C
    return Mode >= 0 && Mode < 5 ? codes[Mode] : 1;
}

// Address, mask and gateway of one interface, with the gateway rule of
// "<Prefix>EN_GAT".
static void Read_Interface(const TParGen_Reader &P, const QString &Prefix, bool Copy)
{
    static const uint8_t ip[4] = {192, 168, 0, 5};
    TGen_Par_D &d = Gen_Par_D;
    Read_Address_Group(P, Prefix, ip, d.IP, d.SM, d.GAT);
    if (Copy) {
        std::copy(d.IP, d.IP + 4, d.IP_Copy);
        std::copy(d.SM, d.SM + 4, d.SM_Copy);
        std::copy(d.GAT, d.GAT + 4, d.GAT_Copy);
    }
}

void Read_Gen_Par_MBus_NG(bool Copy)
{
    const int type = Build_Converter_Type;
    TGen_Par_D &d = Gen_Par_D;
    Device_Instance = 1;
    if (type == 1) {
        d.Field_59 = 32;
        d.Port_54 = d.Port_56 = 10001;
    }
    TParGen_Reader P;
    if (!P.Load(Build_Files.File_ParGen))
        return;

    const int32_t bacnet = P.Int(QStringLiteral("BACnet_Type"), 0);
    Desc_Chars_32 = P.Is_One(QStringLiteral("BACnet_Desc_Chars_Limit"));
    Read_Interface(P, QStringLiteral("BACnet_"), Copy);
    if (bacnet == 0) {
        d.BACnet_Port = uint16_t(P.Must_Int_In(QStringLiteral("BACnet_PORT"), 47808, 0, 65535));
        d.Name_Sta = P.Text(QStringLiteral("BACnet_NAME_STA"), QStringLiteral("devicename1"));
        d.Dev_Instance = uint32_t(P.Int(QStringLiteral("BACnet_DEV_IDE"), 1));
        Device_Instance = d.Dev_Instance;
    } else if (bacnet == 1 || bacnet == 2) {
        d.MSTP_Baud = MSTP_Baud_Rate_D(type, P.Int(QStringLiteral("BACnet_Ser_Baudrate"), 0));
        d.MSTP_Baud_2 = d.MSTP_Baud;
        d.MSTP_Parity = uint32_t(P.Int(QStringLiteral("BACnet_Ser_Parity"), 0));
        d.MSTP_Parity_2 = uint8_t(d.MSTP_Parity);
        d.Line_524[2] = 0;
        d.Data_Bits[0] = 8;
        d.MSTP_MAC = P.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_ID"), 0);
        d.MSTP_Max_Master = P.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_Max_Master"), 1);
        d.MSTP_Max_Info_Frames = P.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_Max_Info_Frames"), 1);
        d.MSTP_Dev_Instance = uint32_t(P.Int(QStringLiteral("BACnet_Ser_DEV_IDE"), 0));
        Device_Instance = d.MSTP_Dev_Instance;
        d.MSTP_Network = P.Int_As<uint16_t>(QStringLiteral("BACnet_Ser_Network"), 1);
        d.Name_Sta = P.Text(QStringLiteral("BACnet_Ser_NAME_STA"), QStringLiteral("devicename1"));
        // The M-Bus models talk BACnet/IP on their second port meanwhile.
        if (type == 1 || type == 20)
            Read_Interface(P, QStringLiteral("Eth2_"), false);
    }

    d.Meter_Baud = Meter_Baud_Rate(P.Int(QStringLiteral("Meter_Baud"), 0));
    d.Meter_Parity = P.Int_As<uint8_t>(QStringLiteral("Meter_Par"), 2);
    d.Meter_Line = 0;
    d.Data_Bits[3] = 8;
    d.Fixed_C_Field = P.Is_One(QStringLiteral("Enable_Use_Fix_C_Field")) ? 0x80 : 0;
    // The two REQ_UD2 C-fields, frame-count bit clear or set.
    const QString *fcv = P.Find(QStringLiteral("Use_Fix_C_Field_Value"));
    d.Fixed_C_Field |= (!fcv || *fcv == QStringLiteral("0")) ? 0x5B : 0x7B;
    d.Meter_Ext_TimeOut = uint32_t(P.Int(QStringLiteral("Meter_Extention_TimeOut"), 0));

    if (type == 21) {
        d.Radio_Mode = Radio_Mode_Code(P.Int(QStringLiteral("wMBus_Mode"), 0));
        d.Radio_Channel = P.Int_As<uint8_t>(QStringLiteral("wMBus_Radio_Channel"), 0);
        d.Field_59 = 32;
        d.Radio_Baud = 19200;
        d.Radio_Parity = 0;
        d.Radio_Line = 1;
        d.Data_Bits[2] = 8;
        d.Radio_584[0] = 3;
        d.Radio_584[1] = 5;
        d.Radio_584[2] = 5;
    }
}

int32_t Write_Gen_Par_D(int32_t Pos, TBankBuffer &Buf)
{
    const TGen_Par_D &d = Gen_Par_D;
    TBinWriter w(Buf, Pos, QStringLiteral("parameter block D"));
    w.Reserve(2048);
    w.U32(d.Fixed_0);
    w.U32(d.Fixed_4);
    w.U32(d.MSTP_Baud);               // 8
    w.U32(d.MSTP_Parity);             // 12
    w.Zeros(24);                      // 16
    w.IP_Dotted(d.IP);                // 40
    w.IP_Dotted(d.SM);
    w.IP_Dotted(d.GAT);
    w.U16(d.Port_52);                 // 52
    w.U16(d.Port_54);
    w.U16(d.Port_56);
    w.U8(d.Field_58);                 // 58
    w.U8(d.Field_59);
    w.U32(d.Field_60);                // 60
    w.Zeros(12);                      // 64
    w.U16(d.BACnet_Port);             // 76
    w.Zeros(2);                       // 78
    w.U32(0);                         // 80
    w.Zeros(256);                     // 84
    w.U32(0);                         // 340
    w.Text_Field(d.Name_Sta, 16);     // 344
    w.Zeros(12);                      // 360
    w.Zeros(4);                       // 372
    w.Zeros(120);                     // 376
    w.U32(d.MSTP_Baud_2);             // 496
    w.U32(0);                         // 500
    w.U32(d.Radio_Baud);              // 504
    w.U32(d.Meter_Baud);              // 508
    w.Zeros(8);                       // 512
    w.U8(d.MSTP_Parity_2);            // 520
    w.U8(0);
    w.U8(d.Radio_Parity);             // 522
    w.U8(d.Meter_Parity);             // 523
    w.Bytes(d.Line_524, 4);           // 524
    w.U8(d.Radio_Line);               // 528
    w.U8(d.Meter_Line);               // 529
    w.Zeros(2);                       // 530
    w.Bytes(d.Data_Bits, 8);          // 532
    w.Zeros(8);                       // 540
    w.Zeros(11);                      // 548
    for (int i = 0; i < 4; ++i)       // 559
        w.U8(1);
    w.U8(0);                          // 563
    w.U8(d.Wireless_Meter_Count);     // 564
    w.Zeros(3);
    w.U8(d.Radio_Mode);               // 568
    w.U8(0);
    w.U8(d.Field_570);                // 570
    w.Zeros(11);                      // 571
    w.U8(d.Radio_Channel);            // 582
    w.U8(0);
    w.Bytes(d.Radio_584, 3);          // 584
    w.Zeros(3);                       // 587
    w.U8(d.Field_590);                // 590
    w.Zeros(5);                       // 591
    w.U32(d.WMBus_Table_Addr);        // 596
    w.Zeros(20);                      // 600
    w.Zeros(16);                      // 620
    w.U32(d.Dev_Instance);            // 636
    for (uint32_t c : d.Obj_Count)    // 640
        w.U32(c);
    w.U32(d.MSTP_Dev_Instance);       // 712
    w.U8(d.MSTP_MAC);                 // 716
    w.U8(d.MSTP_Max_Master);
    w.U8(d.MSTP_Max_Info_Frames);
    w.U8(0);
    w.U16(d.MSTP_Network);            // 720
    w.U16(0);
    w.U32(0);                         // 724
    w.U32(d.Fixed_C_Field);           // 728
    w.Zeros(12);                      // 732
    w.Zeros(36);                      // 744
    w.Zeros(84);                      // 780
    w.Zeros(4);                       // 864
    w.U32(0);                         // 868
    w.U32(d.Meter_Ext_TimeOut);       // 872
    w.Zeros(4);                       // 876
    w.Zeros(512);                     // 880
    w.U32(d.Obj_Area_Addr);           // 1392
    w.U32(d.Wired_Area_Addr);         // 1396
    w.Zeros(28);                      // 1400
    w.Zeros(4);                       // 1428
    w.Zeros(128);                     // 1432
    w.Zeros(32);                      // 1560
    w.Zeros(4);                       // 1592
    w.Zeros(32);                      // 1596
    w.IP_Dotted(d.IP_Copy);           // 1628
    w.IP_Dotted(d.SM_Copy);
    w.IP_Dotted(d.GAT_Copy);
    w.Zeros(8);                       // 1640
    w.Zeros(44);                      // 1648
    w.Zeros(32);                      // 1692
    w.Zeros(24);                      // 1724
    w.Zeros(296);                     // 1748
    Write_Gen_Par_Checksum(w);
    return w.Pos();
}
