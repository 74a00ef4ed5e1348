#include <gtest/gtest.h>

#include "tables/pargen_layout.h"

namespace {

TParGen_Layout Lay(int Type, int BACnet_Type = 0, const TParGen_Collapse_State &S = {})
{
    TParGen_Layout_Input In;
    In.Type = Type;
    In.BACnet_Type = BACnet_Type;
    return Layout_ParGen(In, S);
}

QString LayoutStack(const TParGen_Layout &L)
{
    QStringList Parts;
    for (const auto &P : L.Shown)
        Parts << QString("%1@%2+%3").arg(P.Group.mid(3)).arg(P.Top).arg(P.Height);
    Parts << QString("buttons@%1 client %2x%3").arg(L.Buttons_Top).arg(L.Client_Width).arg(L.Client_Height);
    return Parts.join(' ');
}

int Op(const TParGen_Layout &L, const QString &Control, int TParGen_Control_Op::*Field)
{
    int V = -1;
    for (const auto &O : L.Ops)
        if (O.Control == Control && O.*Field != -1)
            V = O.*Field;
    return V;
}

} // namespace

TEST(ParGenLayout, StacksPerTypeAndChoice)
{
    struct Case
    {
        int Type;
        int BACnet_Type;
        const char *Expect;
    };
    const Case Cases[] = {
        {19, 0, "BACnet_Type@70+58 BACnet@134+413 SNMP_Manager@553+190 buttons@756 client 312x797"},
        {19, 1, "BACnet_Type@70+58 BACnet_Serial@134+350 SNMP_Manager@490+190 buttons@693 client 312x734"},
        {0, 1, "BACnet_Type@70+58 BACnet_Serial@134+350 BACnet@490+190 Modbus_Master@686+295 buttons@994 client 312x1035"},
        {11, 0, "BACnet_Type@70+58 BACnet@134+345 DNET_Slave@485+159 buttons@657 client 312x698"},
        {1, 0, "BACnet_Type@70+58 BACnet@134+345 MBus@485+246 buttons@744 client 312x785"},
        {1, 2, "BACnet_Type@70+58 BACnet_Serial@134+350 MBus@490+246 Eth2@742+190 buttons@945 client 312x986"},
        {10, 0, "BACnet@70+345 DNET_Master@421+92 buttons@526 client 312x567"},
        {1001, 1, "BACnet@70+379 MBus@455+194 buttons@662 client 312x703"},
        {1002, 0, "PROFINET@70+346 MBus@422+194 buttons@629 client 312x670"},
        {1003, 0, "Modbus_TCP_Slave@70+224 MBus@300+194 buttons@507 client 312x548"},
        {21, 0, "BACnet_Type@70+58 BACnet@134+413 Sel_Dev_Wire_Present@553+58 wMBus@617+92 buttons@722 client 312x763"},
        {5, 0, "BACnet@70+345 buttons@421 client 312x462"},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(LayoutStack(Lay(C.Type, C.BACnet_Type)).toStdString(), C.Expect) << C.Type << "/" << C.BACnet_Type;
}

TEST(ParGenLayout, CaptionsRowsAndHiddenGroups)
{
    const TParGen_Layout IP = Lay(19, 0);
    EXPECT_EQ(IP.BACnet_Caption, 128);
    EXPECT_TRUE(IP.Hidden.contains("GB_BACnet_Serial"));
    EXPECT_EQ(Op(IP, "E_PORT", &TParGen_Control_Op::Visible), 1);

    const TParGen_Layout MSTP = Lay(19, 1);
    EXPECT_TRUE(MSTP.Hidden.contains("GB_BACnet"));

    const TParGen_Layout Update = Lay(0, 1);
    EXPECT_EQ(Update.BACnet_Caption, 127);
    EXPECT_EQ(Op(Update, "E_PORT", &TParGen_Control_Op::Visible), 0);

    const TParGen_Layout T1001 = Lay(1001);
    EXPECT_EQ(Op(T1001, "CB_BACnet_IP_Desc_Limit", &TParGen_Control_Op::Visible), 0);
    EXPECT_EQ(Op(T1001, "CB_BACnet_IP_EN_FDR", &TParGen_Control_Op::Top), 347);
    EXPECT_EQ(Op(T1001, "E_NSE_MBus", &TParGen_Control_Op::Visible), 0);
    EXPECT_EQ(Op(T1001, "E_MBus_IdleTime", &TParGen_Control_Op::Top), 158);

    const TParGen_Layout T1002 = Lay(1002);
    EXPECT_EQ(T1002.Shown.size(), 2u);
    EXPECT_EQ(T1002.Client_Height, T1002.Place("GB_MBus")->Top + T1002.Place("GB_MBus")->Height + 54);
    EXPECT_EQ(Op(T1002, "E_B_IN_PROFINET", &TParGen_Control_Op::Visible), 0);
    EXPECT_EQ(Op(T1002, "CB_PROFINET_Auto_Calc_Bytes", &TParGen_Control_Op::Top), 279);

    // Type 1 shows the second interface only with the third BACnet type.
    EXPECT_TRUE(Lay(1, 1).Hidden.contains("GB_Eth2"));
    EXPECT_EQ(Op(Lay(20, 0), "E_MBus_Ext_TimeOut", &TParGen_Control_Op::Top), 210);
}

TEST(ParGenLayout, WirePresentAndSnmpV3)
{
    TParGen_Layout_Input In;
    In.Type = 21;
    In.Wire_Present = 1;
    const TParGen_Layout With = Layout_ParGen(In, {});
    ASSERT_NE(With.Place("GB_MBus"), nullptr);
    EXPECT_EQ(With.Place("GB_MBus")->Top, 715);
    EXPECT_EQ(With.Place("GB_MBus")->Height, 214);
    EXPECT_EQ(With.Client_Height, 715 + 214 + 13 + 41);
    In.Wire_Present = 0;
    EXPECT_TRUE(Layout_ParGen(In, {}).Hidden.contains("GB_MBus"));

    In = {};
    In.Type = 17;
    const int Heights[][3] = {{0, 0, 179}, {1, 0, 250}, {1, 1, 318}, {1, 2, 386}, {1, -1, 386}};
    for (const auto &H : Heights) {
        In.SNMP_V3 = H[0];
        In.Secure_Level = H[1];
        const TParGen_Layout L = Layout_ParGen(In, {});
        EXPECT_EQ(L.Place("GB_SNMP")->Height, H[2]) << H[0] << "/" << H[1];
    }
    In.SNMP_V3 = true;
    In.Secure_Level = 1;
    const TParGen_Layout L = Layout_ParGen(In, {});
    EXPECT_EQ(Op(L, "E_PROFI_SNMP_Auth_Pass", &TParGen_Control_Op::Visible), 1);
    EXPECT_EQ(Op(L, "E_PROFI_SNMP_Priv_Pass", &TParGen_Control_Op::Visible), 0);
}

TEST(ParGenLayout, CollapseAndExpand)
{
    TParGen_Collapse_State S;
    S.Collapse("GB_BACnet");
    const TParGen_Layout C = Lay(19, 0, S);
    EXPECT_EQ(C.Place("GB_BACnet")->Height, 26);
    EXPECT_FALSE(C.Place("GB_BACnet")->Height_Set);
    EXPECT_EQ(C.Place("GB_SNMP_Manager")->Top, 553 - 387);
    EXPECT_EQ(C.Buttons_Top, 756 - 387);
    S.Expand("GB_BACnet");
    EXPECT_EQ(LayoutStack(Lay(19, 0, S)), LayoutStack(Lay(19, 0)));

    // The type group comes back a pixel lower than its design height.
    S.Collapse("GB_BACnet_Type");
    EXPECT_EQ(Lay(19, 0, S).Place("GB_BACnet")->Top, 70 + 26 + 6);
    S.Expand("GB_BACnet_Type");
    EXPECT_EQ(Lay(19, 0, S).Place("GB_BACnet_Type")->Height, 57);
    EXPECT_EQ(Lay(19, 0, S).Place("GB_BACnet")->Top, 133);

    // Unknown groups change nothing.
    S.Collapse("GB_Nothing");
    EXPECT_TRUE(S.Expanded("GB_Nothing"));
    EXPECT_EQ(ParGen_Group_Names().size(), 25);
    EXPECT_EQ(ParGen_Hinted_Groups().size(), 20);
    for (const QString &G : ParGen_Group_Names())
        EXPECT_FALSE(ParGen_First_Row(G).isEmpty()) << G.toStdString();
}
