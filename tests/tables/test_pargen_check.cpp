#include <gtest/gtest.h>

#include "core/language.h"
#include "tables/pargen_check.h"

namespace {

// "E_PORT=1;+CB_EN_GAT;-CB_EN_GAT;@CB_BACnet_Type=1": texts, ticks, untick, list positions.
TParGen_Values Values(int Type, const QString &Changes)
{
    TParGen_Values V;
    Default_ParGen(Type, V);
    for (const QString &Change : Changes.split(u';', Qt::SkipEmptyParts)) {
        if (Change.startsWith(u'+') || Change.startsWith(u'-'))
            V.Set_Checked(Change.mid(1), Change.startsWith(u'+'));
        else if (Change.startsWith(u'@'))
            V.Set_Item_Index(Change.mid(1).section(u'=', 0, 0), Change.section(u'=', 1).toInt());
        else
            V.Set_Text(Change.section(u'=', 0, 0), Change.section(u'=', 1));
    }
    return V;
}

class ParGenCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fill_Default_Language();
        Fill_Default_Language_2();
    }
};

} // namespace

TEST_F(ParGenCheck, EveryRowGivesItsMessage)
{
    struct Case
    {
        int Type;
        const char *Changes;
        int Text_No;          // 0: passes
        const char *Suffix;   // appended to the text
    };
    const Case Cases[] = {
        {19, "", 0, ""},
        // BACnet-type branch, BACnet/IP
        {19, "E_IP3=", 208, ""},
        {19, "E_SM1=256", 210, ""},
        {19, "E_GAT1=300", 0, ""},
        {19, "E_GAT1=300;+CB_EN_GAT", 214, ""},
        {19, "E_GAT4=-1;+CB_EN_GAT", 217, ""},
        {19, "E_PORT=10001", 218, ""},
        {19, "E_PORT=10000", 218, ""},
        {19, "E_PORT=65536", 218, ""},
        {9, "E_BACnet_Name_Station=a-b", 219, ""},
        {9, "E_BACnet_Name_Station=Dev1", 0, ""},
        {9, "E_BACnet_Name_Station=", 0, ""},
        {19, "E_BACnet_Name_Station=a-b", 0, ""},
        {19, "E_BACnet_Dev_Ide=4194304", 220, ""},
        {19, "E_BACnet_Dev_Ide=65537", 0, ""},
        // BACnet-type branch, MS/TP
        {1, "@CB_BACnet_Type=1;@CB_BACnet_Ser_Baud=2;E_Eth2_IP1=x", 221, ""},
        {1, "@CB_BACnet_Type=1;E_Eth2_IP1=x", 1985, ""},
        {1, "@CB_BACnet_Type=2;E_Eth2_GAT2=x;+CB_Eth2_GAT", 1994, ""},
        {20, "@CB_BACnet_Type=1;E_BACnet_Ser_ID=999", 0, ""}, // type 20 is always BACnet/IP
        {19, "@CB_BACnet_Type=1;E_BACnet_Ser_ID=128", 222, ""},
        {19, "@CB_BACnet_Type=1;E_BACnet_Ser_MaxMaster=0", 1053, ""},
        {19, "@CB_BACnet_Type=1;E_BACnet_Ser_MaxInfoFrames=101", 1054, ""},
        {19, "@CB_BACnet_Type=1;E_BACnet_Ser_Dev_Ide=x", 1050, ""},
        {19, "@CB_BACnet_Type=1;E_BACnet_Ser_Network=65535", 1056, ""},
        {19, "@CB_BACnet_Type=1;E_IP1=abc;E_PORT=1", 0, ""}, // hidden for type 19
        {0, "@CB_BACnet_Type=1;E_IP1=abc", 206, ""},          // shown as the update address
        {0, "@CB_BACnet_Type=1;E_PORT=10001", 0, ""},
        // Fixed branch
        {21, "@CB_BACnet_Type=1;E_BACnet_Ser_ID=999", 0, ""},
        {21, "E_IP2=x", 224, ""},
        {1001, "E_GAT3=x;+CB_EN_GAT", 233, ""},
        {1001, "E_PORT=10001", 0, ""},
        {1001, "E_PORT=10000", 235, ""},
        {1001, "E_BACnet_Dev_Ide=65537", 237, ""},
        // Stage 2
        {0, "@CB_StopBits_Modbus_Master=1;@CB_Par_Modbus_Master=2", 238, ""},
        {0, "@CB_StopBits_Modbus_Master=1;@CB_Par_Modbus_Master=0", 0, ""},
        {0, "E_TO_Modbus_Master=100001", 239, ""},
        {0, "E_CD_Modbus_Master=10001", 240, ""},
        {0, "E_Modbus_Master_Array_Pos=1423", 0, ""},
        {0, "E_Modbus_Master_Array_Pos=1423;+CB_Modbus_Master_Slaves_Present", 2315, "1422"},
        {1, "E_CD_Mbus=864001", 241, ""},
        {1, "E_NSE_MBus=256", 242, ""},
        {1001, "E_NSE_MBus=256", 0, ""},
        {1002, "E_NSE_MBus=256", 242, ""},
        {20, "E_MBus_Ext_TimeOut=5001", 2337, ""},
        {1001, "@CB_Baud_Mbus=0;+CB_MBus_WaitAnswer;E_MBus_WaitAnswer=1149", 1282, "1150"},
        {1001, "@CB_Baud_Mbus=0;+CB_MBus_WaitAnswer;E_MBus_WaitAnswer=1150", 0, ""},
        {1001, "@CB_Baud_Mbus=3;+CB_MBus_WaitAnswer;E_MBus_WaitAnswer=187", 1282, "188"},
        {1001, "@CB_Baud_Mbus=3;+CB_MBus_WaitAnswer;E_MBus_WaitAnswer=188", 0, ""},
        {1001, "@CB_Baud_Mbus=0;+CB_MBus_WaitAnswer;E_MBus_WaitAnswer=abc", 1282, "1150"},
        {1001, "@CB_Baud_Mbus=1;+CB_MBus_WaitAnswer;E_MBus_WaitAnswer=abc", 0, ""},
        {1001, "@CB_Baud_Mbus=1;+CB_MBus_WaitAnswer;E_MBus_WaitAnswer=2001", 1282, "600"},
        // The number shown always passes: 84.375 ms needs 85.
        {1001, "@CB_Baud_Mbus=5;+CB_MBus_WaitAnswer;E_MBus_WaitAnswer=84", 1282, "85"},
        {1001, "@CB_Baud_Mbus=5;+CB_MBus_WaitAnswer;E_MBus_WaitAnswer=85", 0, ""},
        {1002, "@CB_Baud_Mbus=0;+CB_MBus_IdleTime;E_MBus_IdleTime=109", 1284, "110"},
        {1002, "@CB_Baud_Mbus=2;+CB_MBus_IdleTime;E_MBus_IdleTime=27", 1284, "28"},
        {1002, "@CB_Baud_Mbus=-1;+CB_MBus_IdleTime;E_MBus_IdleTime=13", 1284, "14"},
        {2, "E_ID_Modbus_Slave=0", 243, ""},
        {3, "E_Modbus_TCP_Master_SM4=x", 2307, ""},
        {3, "E_Port_Modbus_TCP_Master=0", 244, "0"},
        {3, "E_Port_Modbus_TCP_Master=502", 0, ""},
        {3, "E_TO_Modbus_TCP_Master=-5", 245, ""},
        {3, "E_CD_Modbus_TCP_Master=10001", 246, ""},
        {4, "E_Modbus_TCP_Slave_IP1=x", 1968, ""},
        {4, "E_Port_Modbus_TCP_Slave=10000", 247, "0"},
        {1003, "E_Port_Modbus_TCP_Slave=47808", 247, "47808"},
        {1003, "E_CD_Mbus=-1", 241, ""},
        {6, "E_ID_DEV_PROFI_Slave=126", 248, ""},
        {6, "E_B_IN_PROFI_Slave=245", 249, ""},
        {6, "E_B_OUT_PROFI_Slave=245", 250, ""},
        {8, "E_ID_CANopen=0", 251, ""},
        {8, "E_NO_Delay_CANopen=256", 0, ""},
        {8, "E_NO_Delay_CANopen=256;+CB_Net_Ope_CANopen", 252, ""},
        {8, "E_SDO_TO_CANopen=100001", 253, ""},
        {9, "E_PORT_PROFINET=1", 254, ""},
        {9, "E_B_IN_PROFINET=0", 255, ""},
        {9, "E_B_OUT_PROFINET=1440", 256, ""},
        {9, "E_PROFINET_IP4=x", 1907, ""},
        // The station name keeps the GSDML export's rule.
        {9, "E_PROFINET_Name=", 2589, ""},
        {9, "E_PROFINET_Name=hall-7.gw", 0, ""},
        {9, "E_PROFINET_Name=port-001", 2460, "\"port-001\""},
        {9, "E_PROFINET_Name=1.2.3.4", 2460, "\"1.2.3.4\""},
        {9, "E_PROFINET_Name=Dev1", 2460, "\"Dev1\""},
        {1002, "E_B_OUT_PROFINET=0", 256, ""},
        {1002, "E_B_OUT_PROFINET=0;+CB_PROFINET_Auto_Calc_Bytes", 0, ""}, // the count of no configuration
        {1002, "E_B_OUT_PROFINET=1440;+CB_PROFINET_Auto_Calc_Bytes", 256, ""},
        {10, "E_ID_DNET_Master=64", 257, ""},
        {11, "E_ID_DNET_Slave=64", 258, ""},
        {11, "E_NB_IN_DNET_Slave=456", 259, ""},
        {11, "E_NB_OUT_DNET_Slave=456", 260, ""},
        {12, "E_EtherNetIP_GAT1=x;+CB_EtherNetIP_GAT_En", 2328, ""},
        {12, "E_Port_EtherNetIP=1", 261, ""},
        {12, "E_B_IN_EtherNetIP=497", 262, ""},
        {12, "E_B_OUT_EtherNetIP=501", 263, ""},
        {13, "E_TO_NMEA2000=100001", 265, ""},
        {14, "E_Port_Ethernet=0", 266, "0"},
        {15, "E_TO_J1939=100001", 264, ""},
        {16, "E_ID_DEV_KNX= 1.1.200 ", 0, ""},
        {16, "E_ID_DEV_KNX=0.0.0", 1017, ""},
        {2016, "E_ID_DEV_KNX=16.1.1", 1017, ""},
        {16, "E_ID_DEV_KNX=1/1/1", 1017, ""},
        {17, "E_SNMP_Contact=anything at all, too long", 0, ""},
        {18, "E_DMX_Num_Channel=23", 1061, ""},
        {18, "E_DMX_Num_Channel=513", 1061, ""},
        {19, "E_IP2_SNMP_Manager=256", 1082, ""},
        {19, "E_GAT1_SNMP_Manager=x", 0, ""},
        {19, "E_GAT1_SNMP_Manager=x;+CB_SNMP_Manager_En_GAT", 1089, ""},
        {7, "", 0, ""},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QString("type %1: %2").arg(C.Type).arg(C.Changes).toStdString());
        const auto R = Check_ParGen(C.Type, Values(C.Type, C.Changes));
        if (C.Text_No == 0) {
            EXPECT_FALSE(R.has_value()) << (R ? R->Message.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(R.has_value());
        EXPECT_EQ(R->Text_No, C.Text_No);
        QString Expect = Lang(C.Text_No) + C.Suffix;
        if (C.Text_No == 1282)
            Expect += Lang(1283);
        if (C.Text_No == 1284)
            Expect += Lang(1285);
        EXPECT_EQ(R->Message, Expect);
    }
}

TEST_F(ParGenCheck, MessagesReadAsTheUserSeesThem)
{
    EXPECT_EQ(Check_ParGen(19, Values(19, "E_IP3="))->Message, "Error BACnet!! IP Address 3 must be between 0 and 255");
    EXPECT_EQ(Check_ParGen(1001, Values(1001, "@CB_Baud_Mbus=0;+CB_MBus_WaitAnswer;E_MBus_WaitAnswer=1"))->Message,
              "Error M-Bus!! Wait Answer must be between 1150 and 2000 ms");
    EXPECT_EQ(Check_ParGen(1, Values(1, "@CB_BACnet_Type=2;E_Eth2_GAT2=x;+CB_Eth2_GAT"))->Message,
              "Error Ethernet!! Gateway 2 must be between 0 and 255");
}

TEST_F(ParGenCheck, DeviceNamesAndTimings)
{
    EXPECT_FALSE(Check_Device_Name(""));
    EXPECT_FALSE(Check_Device_Name("AbC09"));
    for (const char *Bad : {"a b", "a-b", "a.b", "\xc3\xa9"})
        EXPECT_TRUE(Check_Device_Name(QString::fromUtf8(Bad))) << Bad;
    const double Wait[8] = {1150, 600, 325, 187.5, 118.75, 84.375, 67.1875, 58.59375};
    const double Idle[8] = {110, 55, 27.5, 13.75, 6.875, 3.4375, 1.71875, 0.859375};
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(MBus_Min_Wait_Answer(i), Wait[i]);
        EXPECT_DOUBLE_EQ(MBus_Min_Idle_Time(i), Idle[i]);
    }
    EXPECT_DOUBLE_EQ(MBus_Min_Wait_Answer(-1), 187.5);
}

TEST_F(ParGenCheck, AddressChainsActivePerType)
{
    auto Active = [](int Type) {
        QStringList Firsts;
        for (const auto &Ch : ParGen_Address_Chains(Type))
            if (Ch.Active)
                Firsts << Ch.Controls[0];
        return Firsts;
    };
    EXPECT_EQ(Active(19), QStringList({"E_IP1", "E_IP1_SNMP_Manager"}));
    EXPECT_EQ(Active(1003), QStringList({"E_IP1", "E_Modbus_TCP_Slave_IP1"}));
    EXPECT_EQ(Active(1), QStringList({"E_IP1"}));
    EXPECT_EQ(ParGen_Address_Chains(19)[0].Controls[11], "E_GAT4");
}
