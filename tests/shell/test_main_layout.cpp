// The main window's layout, texts and click table as data, for every model.

#include "shell/form_registry.h"
#include "shell/main_layout.h"
#include "shell/register_forms.h"
#include "shell/window_table.h"
#include "core/models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

namespace {
std::array<int, 4> Rect4(const TMainControl &C) { return {C.Left, C.Top, C.Width, C.Height}; }
} // namespace

TEST(MainLayout, RowsUpdateButtonAndHeightOfEveryModel)
{
    struct Case
    {
        int Type, Rows, Update_Top, Client_Height;
    };
    const Case Cases[] = {
        {0, 6, 332, 484},    {1, 5, 288, 440},    {2, 6, 332, 484},    {3, 5, 288, 440},
        {4, 5, 288, 440},    {6, 6, 332, 484},    {7, 8, 420, 572},    {8, 9, 464, 616},
        {9, 7, 376, 528},    {10, 6, 332, 484},   {11, 5, 288, 440},   {12, 5, 288, 440},
        {13, 7, 376, 528},   {14, 5, 288, 440},   {15, 7, 376, 528},   {16, 6, 332, 484},
        {2016, 6, 332, 484}, {17, 7, 376, 528},   {18, 6, 332, 484},   {19, 6, 332, 484},
        {20, 5, 288, 440},   {21, 5, 288, 440},   {1001, 6, 332, 484}, {1002, 6, 332, 484},
        {1003, 5, 288, 440},
    };
    EXPECT_EQ(std::size(Cases), Model_Table().size());
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Type);
        const TMainLayout L = Main_Window_Layout(C.Type);
        EXPECT_EQ(L.Rows, C.Rows);
        EXPECT_EQ(L.Update_Top, C.Update_Top);
        EXPECT_EQ(L.Client_Width, 694);
        EXPECT_EQ(L.Client_Height, C.Client_Height);
        const TMainControl *Update = L.Find("Btn_CreateBin");
        ASSERT_TRUE(Update);
        EXPECT_TRUE(Update->Visible);
        EXPECT_EQ(Update->Top, C.Update_Top);
        const TMainControl *Line = L.Find("Shape1");
        EXPECT_EQ(Line->Top, C.Update_Top + 51);

        // Step labels: as many as rows, 16 below each row's top.
        for (int K = 1; K <= 9; ++K) {
            const QByteArray N = "L_Step_" + QByteArray::number(K);
            const TMainControl *S = L.Find(N.constData());
            ASSERT_TRUE(S);
            EXPECT_EQ(S->Visible, K <= C.Rows) << N.constData();
            EXPECT_EQ(S->Left, 16);
            EXPECT_EQ(S->Top, 128 + 44 * (K - 1));
        }
        // The maker's label beside the last step, or the partner picture for 2016.
        const TMainControl *Morvik = L.Find("L_Morvik");
        const TMainControl *Tarvel = L.Find("I_Tarvel");
        EXPECT_EQ(Morvik->Visible, C.Type != 2016);
        EXPECT_EQ(Tarvel->Visible, C.Type == 2016);
        if (C.Type != 2016)
            EXPECT_EQ(Morvik->Top, 128 + 44 * (C.Rows - 1));
        else
            EXPECT_EQ(Rect4(*Tarvel), (std::array<int, 4>{444, 310, 238, 51}));
        EXPECT_EQ(L.Find("Btn_ScanDecode")->Visible, C.Type == 1 || C.Type == 21);

        // Every shown step button sits on a row in one of the two columns, no two in one place.
        std::set<std::pair<int, int>> Places;
        int Shown = 0;
        for (const TMainControl &M : L.Controls) {
            if (M.Kind != TMainControlKind::Step_Button || !M.Visible || std::strcmp(M.Name, "Btn_ScanDecode") == 0)
                continue;
            ++Shown;
            EXPECT_TRUE(M.Left == 80 || M.Left == 258) << M.Name;
            EXPECT_EQ((M.Top - 112) % 44, 0) << M.Name;
            EXPECT_LE(M.Top, C.Update_Top) << M.Name;
            EXPECT_EQ(M.Width, 170);
            EXPECT_EQ(M.Height, 36);
            EXPECT_TRUE(Places.insert({M.Left, M.Top}).second) << M.Name;
        }
        int Expected = 0;
        for (const TWizardRow &R : Wizard_Rows(C.Type))
            Expected += 1 + (R.Right.Present() ? 1 : 0);
        EXPECT_EQ(Shown, Expected);
    }
}

TEST(MainLayout, TheSnmpManagerWindow)
{
    const TMainLayout L = Main_Window_Layout(19);
    struct Want
    {
        const char *Name;
        int Left, Top, Width, Height;
    };
    const Want Shown[] = {
        {"L_SW_Code", 16, 8, 0, 0},       {"L_SW_Desc", 16, 42, 0, 0},     {"L_Begin", 16, 84, 0, 0},
        {"Shape2", 80, 70, 348, 36},      {"L_Name_Conf", 87, 75, 0, 0},   {"L_Name_Conf_L2", 87, 88, 0, 0},
        {"Btn_Info", 516, 8, 50, 50},     {"Btn_Opz", 574, 8, 50, 50},     {"Btn_Close", 632, 8, 50, 50},
        {"Btn_New", 80, 112, 170, 36},    {"Btn_Open", 258, 112, 170, 36}, {"Btn_Prm_Gen", 80, 156, 170, 36},
        {"Btn_SNMP_Manager_BACnet_SetAccess", 80, 200, 170, 36},
        {"Btn_SNMP_Manager_Access", 80, 244, 170, 36},
        {"Btn_BACnet_Objects_Map", 80, 288, 170, 36},
        {"Btn_CreateBin", 80, 332, 170, 36}, {"L_Morvik", 565, 348, 0, 0}, {"Shape1", 10, 383, 674, 1},
    };
    for (const Want &W : Shown) {
        const TMainControl *C = L.Find(W.Name);
        ASSERT_TRUE(C) << W.Name;
        EXPECT_TRUE(C->Visible) << W.Name;
        EXPECT_EQ(Rect4(*C), (std::array<int, 4>{W.Left, W.Top, W.Width, W.Height})) << W.Name;
    }
    int Visible_Buttons = 0;
    for (const TMainControl &C : L.Controls)
        Visible_Buttons += C.Kind == TMainControlKind::Step_Button && C.Visible;
    EXPECT_EQ(Visible_Buttons, 7);
    EXPECT_FALSE(L.Find("LL_Update")->Visible);
}

TEST(MainClick, EveryProjectStepAsksForAProjectFirst)
{
    for (const TModelInfo &M : Model_Table())
        for (const char *B : Main_Step_Button_Names()) {
            const QString N = QString::fromLatin1(B);
            const TMainClick Closed = Main_Click(N, false, M.Type);
            const TMainClick Open = Main_Click(N, true, M.Type);
            if (N == "Btn_New" || N == "Btn_Open") {
                EXPECT_EQ(Closed.Action, Open.Action);
                continue;
            }
            EXPECT_EQ(Closed.Action, TMainAction::No_Project) << B;
            EXPECT_NE(Open.Action, TMainAction::No_Project) << B;
            EXPECT_NE(Open.Action, TMainAction::None) << B;
        }
    for (const char *B : {"Btn_Info", "Btn_Opz", "Btn_Close"})
        EXPECT_NE(Main_Click(B, false).Action, TMainAction::No_Project) << B;
    EXPECT_EQ(Main_Click("Btn_Nothing", true).Action, TMainAction::None);
}

TEST(MainClick, TargetsOfTheButtons)
{
    struct Case
    {
        const char *Button;
        int Type;
        TMainAction Action;
        const char *Target;
    };
    using A = TMainAction;
    const Case Cases[] = {
        {"Btn_Prm_Gen", 19, A::Show_Par_Gen, "TFParGen"},
        {"Btn_MBus", 1, A::Show_Form, "TFMeter_Bus"},
        {"Btn_MBus", 20, A::Show_Form, "TFMeter_Bus"},
        {"Btn_MBus", 1001, A::Show_Form, "TFConf_BAC_MBus_Fenwicke"},
        {"Btn_MBus", 1003, A::Show_Form, "TFConf_BAC_MBus_Fenwicke"},
        {"Btn_SNMP_Manager_BACnet_SetAccess", 19, A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_CAN_BACnet_SetAccess", 8, A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_ModTCPM_BACnet_SetAccess", 3, A::Show_Form, "TFBACnetSetAccess"},
        {"Btn_SNMP_Manager_Access", 19, A::Show_Form, "TFSNMPManagerAccess"},
        {"Btn_BACnet_Objects_Map", 19, A::Export_Csv, "Build_BACnet_Objects_Map"},
        {"Btn_BACnet_EDE_File", 0, A::Export_Csv, "Create_BACnet_EDE_File"},
        {"Btn_PROFINET_Map", 1003, A::Export_Csv, "Create_PROFINET_Map_File"},
        {"Btn_CANopen_EDS", 8, A::Export_EDS, "Write_EDS_File"},
        {"Btn_PROFINET_XML", 9, A::Export_PROFINET_XML, "Build_PROFINET_XML"},
        {"Btn_PROFIBUS_GSD", 6, A::Export_Call, "Build_GSD_File"},
        {"Btn_SNMP_MIB", 17, A::Export_Call, "Build_SNMP_MIB_File"},
        {"Btn_ScanDecode", 1, A::Scan, "TFScanDecode"},
        {"Btn_BACnet_BDT_Access", 8, A::Show_Form, "TFBACnet_BDT"},
        {"Btn_Info", 19, A::Show_About, "TFAbout"},
        {"Btn_Opz", 19, A::Show_Options, "TFSoftOptions"},
    };
    for (const Case &C : Cases) {
        const TMainClick R = Main_Click(C.Button, true, C.Type);
        EXPECT_EQ(R.Action, C.Action) << C.Button;
        EXPECT_STREQ(R.Target, C.Target) << C.Button;
    }
    EXPECT_EQ(Main_Click("Btn_CreateBin", true).Action, A::Update_Device);
}

TEST(MainTexts, CaptionsByModel)
{
    auto Text = [](int Type, const char *Control) {
        for (const TMainText &T : Main_Window_Texts(Type))
            if (std::strcmp(T.Control, Control) == 0)
                return T.Text;
        return -1;
    };
    EXPECT_EQ(Text(1003, "Btn_PROFINET_Map"), 1980);
    EXPECT_EQ(Text(1002, "Btn_PROFINET_Map"), 1928);
    EXPECT_EQ(Text(19, "L_Step_9"), 22);
    EXPECT_EQ(Text(19, "Btn_SNMP_Manager_Access"), 1094);
    EXPECT_EQ(Text(19, "Btn_CANopen_EDS"), -1) << "\"EDS File\" keeps its fixed caption";
    EXPECT_EQ(Text(19, "L_Name_Conf"), -1);
    // Every step button of the window has a text, except the fixed one.
    for (const char *B : Main_Step_Button_Names())
        if (std::strcmp(B, "Btn_CANopen_EDS") != 0) {
            EXPECT_GT(Text(19, B), 0) << B;
        }
}

TEST(MainCsv, ExtensionRule)
{
    EXPECT_EQ(With_Csv_Extension("/p/map"), "/p/map.csv");
    EXPECT_EQ(With_Csv_Extension("/p/map.CsV"), "/p/map.CsV");
    EXPECT_EQ(With_Csv_Extension("/p/map.txt"), "/p/map.txt.csv");
    EXPECT_EQ(With_Csv_Extension("csv"), "csv.csv");
}

TEST(FormRegistry, StartOrderSkipsWindowsNotBuilt)
{
    Clear_Form_Registry();
    // The orders hold each of the window table's rows that start-up makes or
    // a language change re-texts, once: a new row changes both counts here.
    const auto &Rows = Window_Table();
    const auto Started = std::count_if(Rows.begin(), Rows.end(),
                                       [](const TWindow_Row &R) { return R.Start == TWindow_Start::At_Start; });
    const auto Retexted = std::count_if(Rows.begin(), Rows.end(), [](const TWindow_Row &R) { return R.Retexts; });
    EXPECT_EQ(std::ptrdiff_t(Startup_Form_Order().size()), Started);
    EXPECT_STREQ(Startup_Form_Order().front(), "TFLoomwrightFirmWare");
    ASSERT_EQ(std::ptrdiff_t(Change_Language_Order().size()), Retexted);
    EXPECT_STREQ(Change_Language_Order().back(), "TFBACnet_BDT");
    QStringList Made;
    for (const char *N : {"TFOpenConf", "TFTransmitNMEA", "TFLoomwrightFirmWare", "TFNew_Project"}) {
        TFormHooks H;
        H.Create = [&Made, N] { Made << N; };
        Register_Form(N, H);
    }
    EXPECT_EQ(Create_Registered_Forms(),
              QStringList({"TFLoomwrightFirmWare", "TFNew_Project", "TFOpenConf", "TFTransmitNMEA"}));
    EXPECT_EQ(Made, QStringList({"TFLoomwrightFirmWare", "TFNew_Project", "TFOpenConf", "TFTransmitNMEA"}));
    EXPECT_EQ(Find_Form("TFAbout"), nullptr);
    Clear_Form_Registry();
}

// The window table is the one list of windows: whatever registers a window
// outside it, or a row whose start or language change disagrees with the
// two orders, would give a window never made at start or never re-texted.
TEST(WindowTable, EveryRegisteredWindowIsARowAndTheOrdersFollowTheRows)
{
    const auto In = [](const std::vector<const char *> &Order, const char *Name) {
        return std::any_of(Order.begin(), Order.end(), [Name](const char *N) { return std::strcmp(N, Name) == 0; });
    };
    Clear_Form_Registry();
    Register_Shell_Forms();
    const QStringList Registered = Registered_Form_Names();
    QStringList Rows;
    for (const TWindow_Row &R : Window_Table()) {
        SCOPED_TRACE(R.Name);
        EXPECT_FALSE(Rows.contains(QString::fromLatin1(R.Name))) << "a second row";
        Rows << QString::fromLatin1(R.Name);
        const TFormHooks *H = Find_Form(QString::fromLatin1(R.Name));
        ASSERT_NE(H, nullptr) << "its row does not register it";
        EXPECT_EQ(In(Startup_Form_Order(), R.Name), R.Start == TWindow_Start::At_Start);
        EXPECT_EQ(In(Change_Language_Order(), R.Name), R.Retexts);
        if (R.Retexts) {
            EXPECT_TRUE(bool(H->Set_Lang)) << "re-texted, but the window takes no texts";
        }
    }
    for (const QString &N : Registered)
        EXPECT_TRUE(Rows.contains(N)) << qPrintable(N) << " is registered outside the window table";
    for (const auto *Order : {&Startup_Form_Order(), &Change_Language_Order()})
        for (const char *N : *Order)
            EXPECT_TRUE(Rows.contains(QString::fromLatin1(N))) << N << " is in an order but not in the table";
    Clear_Form_Registry();
}
