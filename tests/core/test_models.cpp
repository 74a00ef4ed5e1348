#include "core/models.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <set>

namespace {

QStringList Captions(const std::vector<TWizardRow> &Rows)
{
    QStringList Out;
    for (const TWizardRow &R : Rows) {
        QString S = QString::fromLatin1(R.Left.Name);
        if (R.Right.Present())
            S += QLatin1Char('|') + QString::fromLatin1(R.Right.Name);
        Out << S;
    }
    return Out;
}

} // namespace

TEST(Models, ThisBuildIsTheSnmpManager)
{
    EXPECT_EQ(Converter_Type, 19);
    const TModelInfo &M = Model_Info();
    EXPECT_STREQ(M.Title, "MorvikCorp - Loomwright TK52307 - BACnet / SNMP Manager ");
    EXPECT_STREQ(M.Code, "TK52307");
    EXPECT_STREQ(M.Desc, "BACnet / SNMP Manager - Converter");
    EXPECT_STREQ(M.Version, "1.207");
    EXPECT_STREQ(M.SW_Version, "1.207");

    Set_Model_Strings();
    EXPECT_EQ(SW_Title, QStringLiteral("MorvikCorp - Loomwright TK52307 - BACnet / SNMP Manager "));
    EXPECT_EQ(SW_Code, QStringLiteral("TK52307"));
}

TEST(Models, EveryTitleEndsWithOneBlankAndCarriesItsCode)
{
    std::set<int> Types;
    for (const TModelInfo &M : Model_Table()) {
        Types.insert(M.Type);
        const QString Title = QString::fromUtf8(M.Title);
        EXPECT_TRUE(Title.endsWith(u' ') && !Title.endsWith(QLatin1String("  "))) << M.Type;
        if (M.Type >= 1001 && M.Type <= 1003) {
            // The template models carry their device code (QR...) without " - ".
            EXPECT_FALSE(Title.contains(QString::fromUtf8(M.Code))) << M.Type;
            EXPECT_TRUE(Title.contains(QStringLiteral("QR523"))) << M.Type;
        } else {
            EXPECT_TRUE(Title.contains(QString::fromUtf8(M.Code) + QStringLiteral(" - "))) << M.Type;
        }
    }
    const std::set<int> Expected{0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                 1001, 1002, 1003, 2016};
    EXPECT_EQ(Types, Expected);
    EXPECT_FALSE(Is_Valid_Converter_Type(5));
    EXPECT_THROW(Model_Info(5), Exception);
}

TEST(Models, VersionsPerType)
{
    struct Case { int Type; const char *Version; const char *SW_Version; };
    const Case Cases[] = {{0, "1.801", "1.801"}, {8, "1.002", "1.002"}, {16, "1.012", "1.012"},
                          {20, "1.102", "2.001"}, {21, "1.005", "1.005"}, {1003, "1.001", "1.001"}};
    for (const Case &C : Cases) {
        EXPECT_STREQ(Model_Info(C.Type).Version, C.Version) << C.Type;
        EXPECT_STREQ(Model_Info(C.Type).SW_Version, C.SW_Version) << C.Type;
    }
    // The partner-branded KNX model has no version and sends no code to the version query.
    const TModelInfo &P = Model_Info(2016);
    EXPECT_EQ(P.Version, nullptr);
    EXPECT_EQ(P.Version_Code, nullptr);
    EXPECT_STREQ(P.Code, "RX-TV-QP7-LM");
    EXPECT_STREQ(Model_Info(19).Version_Code, "TK52307");
}

TEST(Models, WizardOfThisBuild)
{
    const auto Rows = Wizard_Rows(19);
    ASSERT_EQ(Rows.size(), 6u);
    EXPECT_EQ(Captions(Rows), (QStringList{"Btn_New|Btn_Open", "Btn_Prm_Gen", "Btn_SNMP_Manager_BACnet_SetAccess",
                                           "Btn_SNMP_Manager_Access", "Btn_BACnet_Objects_Map", "Btn_CreateBin"}));
    EXPECT_EQ(Rows[2].Left.Text, 1093);
    EXPECT_STREQ(Rows[2].Left.Opens, "TFBACnetSetAccess_ModSlave");
    EXPECT_EQ(Rows[3].Left.Text, 1094);
    EXPECT_STREQ(Rows[3].Left.Opens, "TFSNMPManagerAccess");
    EXPECT_EQ(Rows[4].Left.Text, 120);
    EXPECT_EQ(Rows[4].Left.Kind, TStepKind::Export);
    EXPECT_EQ(Rows[5].Left.Text, 17);
    EXPECT_EQ(Update_Button_Top(19), 332);
    EXPECT_EQ(Main_Window_Client_Height(19), 484);
    EXPECT_EQ(Step_Label_Top(6), 348);
    EXPECT_EQ(L_Morvik_Top(19), 348);
    EXPECT_EQ(L_Morvik_Top(8), 480);
    EXPECT_FALSE(Shows_Partner_Picture(19));
    EXPECT_FALSE(Shows_Scan_Button(19));
}

TEST(Models, RowCountsAndUpdateButtonTop)
{
    struct Case { int Type; int Rows; };
    const Case Cases[] = {{0, 6},  {1, 5},  {2, 6},  {3, 5},  {4, 5},    {6, 6},    {7, 8},    {8, 9},   {9, 7},
                          {10, 6}, {11, 5}, {12, 5}, {13, 7}, {14, 5},   {15, 7},   {16, 6},   {17, 7},  {18, 6},
                          {19, 6}, {20, 5}, {21, 5}, {1001, 6}, {1002, 6}, {1003, 5}, {2016, 6}};
    for (const Case &C : Cases) {
        EXPECT_EQ(Model_Info(C.Type).Row_Count(), C.Rows) << C.Type;
        EXPECT_EQ(Update_Button_Top(C.Type), Wizard_Row_Top(C.Rows)) << C.Type;
    }
}

TEST(Models, TypeEightHasNineRowsAndTheEdsButton)
{
    const auto Rows = Wizard_Rows(8);
    ASSERT_EQ(Rows.size(), 9u);
    EXPECT_EQ(Update_Button_Top(8), 464);
    EXPECT_EQ(Main_Window_Client_Height(8), 616);
    EXPECT_STREQ(Rows[6].Left.Name, "Btn_BACnet_BDT_Access");
    EXPECT_TRUE(BDT_Enabled_By_BACnet_Type(8));
    EXPECT_FALSE(BDT_Enabled_By_BACnet_Type(0));
    const TStepButton &Eds = Rows[7].Right;
    ASSERT_TRUE(Eds.Present());
    EXPECT_STREQ(Eds.Name, "Btn_CANopen_EDS");
    EXPECT_EQ(Eds.Text, -1);
    EXPECT_STREQ(Eds.Caption, "EDS File");
    EXPECT_STREQ(Eds.Opens, "Build_EDS_File");
    // Only type 8 has a right-hand button on row 8.
    for (const TModelInfo &M : Model_Table()) {
        const auto R = Wizard_Rows(M.Type);
        if (M.Type != 8 && R.size() >= 8) {
            EXPECT_FALSE(R[7].Right.Present()) << M.Type;
        }
    }
}

TEST(Models, PerTypeMainWindowElements)
{
    EXPECT_TRUE(Shows_Partner_Picture(2016));
    EXPECT_EQ(I_Tarvel_Top, 310);
    EXPECT_EQ(I_Tarvel_Left, 444);
    EXPECT_TRUE(Shows_Scan_Button(1));
    EXPECT_TRUE(Shows_Scan_Button(21));
    EXPECT_FALSE(Shows_Scan_Button(20));
    EXPECT_EQ(PROFINET_Map_Text(1003), 1980);
    EXPECT_EQ(PROFINET_Map_Text(1002), 1928);
    EXPECT_EQ(Wizard_Rows(1003)[3].Left.Text, 1980);
    EXPECT_EQ(Wizard_Rows(1002)[4].Left.Text, 1928);
    for (int T : {1, 20, 21, 1001, 1002, 1003}) {
        const auto Rows = Wizard_Rows(T);
        EXPECT_STREQ(Rows[2].Left.Name, "Btn_MBus") << T;
        EXPECT_STREQ(Rows[2].Left.Opens, MBus_Form(T)) << T;
    }
    EXPECT_STREQ(MBus_Form(21), "TFMeter_Bus");
    EXPECT_STREQ(MBus_Form(1001), "TFConf_BAC_MBus_Fenwicke");
    // The partner model shares the KNX model's steps.
    EXPECT_EQ(Captions(Wizard_Rows(2016)), Captions(Wizard_Rows(16)));
    // Types 8 and 17 caption their access button with another gateway's text.
    EXPECT_EQ(Wizard_Rows(8)[5].Left.Text, 97);
    EXPECT_EQ(Wizard_Rows(17)[2].Left.Text, 107);
    EXPECT_STREQ(Wizard_Rows(17)[2].Left.Opens, "TFBACnetSetAccess_ModSlave");
    EXPECT_EQ(Step_Label_Text(9), 22);
    EXPECT_EQ(Step_Label_Text(3), 3);
}

TEST(Models, ProjectFilesPerType)
{
    struct Case { int Type; TProjectFileRole Role; const char *Name; };
    using R = TProjectFileRole;
    const Case Cases[] = {
        {19, R::SNMP_Manager, "SNMP_Manager.xml"},  {19, R::BACnet_1, "SNMP_BACnet_SetAccess.xml"},
        {18, R::BACnet_2, "SNMP_BACnet_SetAccess.xml"}, {18, R::DMX, "DMX_Default_Values.xml"},
        {17, R::SNMP_Trap, "SNMP_Trap.xml"},         {0, R::ModbusM, "ModbusM_SetAccess.xml"},
        {3, R::ModbusTCPM, "ModbusTCPM_SetAccess.xml"}, {7, R::CAN_Send_Info, "CAN_Send_Info.xml"},
        {8, R::PDO, "PDO_CANopen.xml"},              {10, R::DNETM_DefOff, "DNETM_DefOff.xml"},
        {13, R::NMEA_Rec, "NMEA_Rec_Frames.xml"},    {15, R::J1939_Send, "J1939_Send_Frames.xml"},
        {2016, R::KNX, "KNX_SetAccess.xml"},          {21, R::MBus, "M_Bus.xml"},
        {1002, R::MBus_Custom_SL, "M_Bus_Custom_SL.xml"}, {6, R::BDT, "BACnet_BDT.xml"},
    };
    for (const Case &C : Cases) {
        TProject_Files F;
        Fill_Project_Files(F, QStringLiteral("/p/Proj"), C.Type);
        EXPECT_EQ(Project_File(F, C.Role), QStringLiteral("/p/Proj") + QDir::separator() + QString::fromUtf8(C.Name))
            << C.Type << " " << Project_File_Field_Name(C.Role).toStdString();
        EXPECT_EQ(F.File_BACnet_1, F.File_BACnet_2) << C.Type;
        EXPECT_FALSE(F.File_ParGen.isEmpty()) << C.Type;
    }
}

TEST(Models, ThisBuildsProjectFilesAndUnlistedRolesKeepTheirValue)
{
    TProject_Files F;
    F.File_KNX = QStringLiteral("kept");
    Fill_Project_Files(F, QStringLiteral("D"), 19);
    int Filled = 0;
    for (int i = 0; i < Project_File_Role_Count; ++i)
        if (!Project_File(F, TProjectFileRole(i)).isEmpty())
            ++Filled;
    EXPECT_EQ(Filled, 6); // ParGen, BDT, two object tables, SNMP manager, and the kept field
    EXPECT_EQ(F.File_KNX, QStringLiteral("kept"));
    EXPECT_EQ(Project_File_Field_Name(TProjectFileRole::SNMP_Manager), QStringLiteral("File_SNMP_Manager"));
    EXPECT_EQ(Project_File_Field_Name(TProjectFileRole::BDT), QStringLiteral("File_BDT"));
}

TEST(Models, UpdatePaths)
{
    const TUpdatePath &U19 = Model_Info(19).Update;
    EXPECT_EQ(U19.Form, TUpdateForm::Ethernet);
    EXPECT_TRUE(U19.Tells_BACnet_Type);
    EXPECT_EQ(U19.Input, TUpdateInput::Job_File);
    EXPECT_STREQ(U19.Updater, "Ethernet_Update.exe");

    EXPECT_EQ(Model_Info(1).Update.Form, TUpdateForm::By_BACnet_Type);
    EXPECT_EQ(Model_Info(1).Update.Input, TUpdateInput::Job_File_Type1);
    EXPECT_STREQ(Model_Info(20).Update.Serial_Updater, "Ser_52302_Update.exe");
    EXPECT_STREQ(Model_Info(2016).Update.Updater, "Ethernet_Update_Tarvel.exe");
    EXPECT_STREQ(Model_Info(9).Update.Updater, "TCP_52320_Update.exe");
    EXPECT_STREQ(Model_Info(18).Update.Firmware, "sim52312.sim");
    EXPECT_EQ(Model_Info(18).Update.Input, TUpdateInput::Cmd_Bank_File);
    for (int T : {10, 13, 14}) {
        EXPECT_EQ(Model_Info(T).Update.Input, TUpdateInput::Cmd_Bin_Folder) << T;
        EXPECT_FALSE(Model_Info(T).Update.Tells_BACnet_Type) << T;
    }
    EXPECT_STREQ(Model_Info(14).Update.Firmware, "sim52325.sim");
    for (int T : {1001, 1002, 1003})
        EXPECT_FALSE(Model_Info(T).Update.Tells_BACnet_Type) << T;
}

TEST(SharedState, ProgramFolders)
{
    Set_Program_Dirs(QStringLiteral("/opt/lw"), 19);
    const QString S = QDir::separator();
    EXPECT_EQ(Master_Dir, QStringLiteral("/opt/lw") + S + QStringLiteral("MASTER"));
    EXPECT_EQ(Projects_Dir, QStringLiteral("/opt/lw") + S + QStringLiteral("PROJECTS"));
    EXPECT_EQ(Language_Dir, QStringLiteral("/opt/lw") + S + QStringLiteral("LANGUAGE"));
    EXPECT_TRUE(Template_Dir.isEmpty());
    Set_Program_Dirs(QStringLiteral("/opt/lw"), 1002);
    EXPECT_EQ(Template_Dir, QStringLiteral("/opt/lw") + S + QStringLiteral("TEMPLATE"));
    Reset_Shared_State();
    EXPECT_TRUE(Program_Dir.isEmpty());
    EXPECT_EQ(Last_IP_Address, QStringLiteral("192.168.2.205"));
    EXPECT_EQ(Language_Name, QStringLiteral("English"));
}

TEST(ObjectCounters, CountsOnlyTheCountedTypes)
{
    Reset_Object_Counters();
    Count_Object_Type(6);
    EXPECT_EQ(Get_Object_Count(6), 0);
    for (int i = 0; i < 3; ++i)
        Count_Object_Type(19);
    EXPECT_EQ(Get_Object_Count(19), 3);
    for (int T : {-1, 49, 1000, 22, 41})
        Count_Object_Type(T);
    const int Counted[] = {0, 1, 2, 3, 4, 5, 13, 14, 19, 23, 40, 44, 45, 46, 48};
    int Total = 0;
    for (int T = -5; T < 100; ++T)
        Total += Get_Object_Count(T);
    EXPECT_EQ(Total, 3);
    for (int T : Counted) {
        EXPECT_TRUE(Is_Counted_Object_Type(T)) << T;
        Count_Object_Type(T);
        EXPECT_EQ(Get_Object_Count(T), T == 19 ? 4 : 1) << T;
    }
    Reset_Object_Counters();
    for (int T : Counted)
        EXPECT_EQ(Get_Object_Count(T), 0) << T;
}
