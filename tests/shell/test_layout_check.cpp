// Every window of every model as a user sees it: each one shown, in every
// layout and page it has, its controls inside their parents, apart from their
// neighbours, with their captions whole (support/layout_check.h). A fault
// names the window, the model, the control and the rectangles.

#include "shell_windows_fixture.h"

#include "core/models.h"
#include "platform/ui/combobox.h"
#include "platform/ui/splitter.h"
#include "support/layout_check.h"

#include <QSet>
#include <map>

using namespace lwtest;

namespace {

// Where windows place controls on top of each other on purpose.
const TLayoutAllowance Allowed{
    {
        // The main window's project name: two lines in their frame.
        "FLoomwrightFirmWare/Shape2|L_Name_Conf",
        "FLoomwrightFirmWare/Shape2|L_Name_Conf_L2",
        "FLoomwrightFirmWare/L_Name_Conf|L_Name_Conf_L2",
        // The scan window's results cover its options while a scan runs or ended.
        "*/P_Main|P_TreeView",
        "*/P_Main|P_View_Wireless",
    },
    {}};

// A window no command opens, kept at the size of its form: not held to the desktop.
const QStringList Never_Opened = {"TFMBus_Custom"};

// What a window shows: each control's name, place, size, visibility and
// caption. Models that build a window alike show the same.
QString Signature(TControl *C)
{
    QString S = QStringLiteral("%1 %2,%3 %4x%5 %6 %7;")
                    .arg(C->Name())
                    .arg(C->Left())
                    .arg(C->Top())
                    .arg(C->Width())
                    .arg(C->Height())
                    .arg(C->Visible())
                    .arg(C->Caption());
    if (auto *W = dynamic_cast<TWinControl *>(C))
        for (int I = 0; I < W->ControlCount(); ++I)
            S += Signature(W->Controls(I));
    return S;
}

class LayoutCheck_Base : public ShellWindows
{
public:
    using ShellWindows::Start;
    void Restart()
    {
        TearDown();
        SetUp();
    }
    // The faults of F in each layout it has, the model named in them.
    QStringList Faults_Of(TCustomForm *F, int Type)
    {
        const QString Where = QStringLiteral("type %1").arg(Type);
        QStringList Faults;
        auto Check = [&](const QString &Layout) {
            const QString W = Layout.isEmpty() ? Where : Where + u' ' + Layout;
            Faults << LayoutFaultsOfEveryPage(F, W, Allowed);
            Faults << SplitterFaults(F, W);
        };
        F->Show();
        ProcessMessages();
        // A window shown alike by a model before has been checked.
        const QString Shown = F->ClassName() + Signature(F);
        if (Seen.contains(Shown)) {
            F->Hide();
            return {};
        }
        Seen.insert(Shown);
        if (auto *M = dynamic_cast<TFMeter_Bus *>(F); M && M->CB_MBus_Type->Visible()) {
            for (int I = 0; I < M->CB_MBus_Type->Items()->Count(); ++I) {
                M->CB_MBus_Type->SetItemIndex(I);
                M->CB_MBus_TypeChange(M->CB_MBus_Type);
                Check(M->CB_MBus_Type->Text());
            }
        } else if (auto *S = dynamic_cast<TFScanDecode *>(F)) {
            for (int Kinds = 0; Kinds <= 1; ++Kinds)
                for (int Method = 0; Method <= Kinds; ++Method)
                    for (int Mode = 1; Mode <= 5; ++Mode) {
                        S->Form_Type = uint32_t(Kinds);
                        S->CB_ScanMethod->SetItemIndex(Method);
                        S->Move_Object_Type_Form();
                        S->Form_Style(Mode);
                        Check(QStringLiteral("kinds %1 method %2 mode %3").arg(Kinds).arg(Method).arg(Mode));
                    }
        } else if (auto *P = dynamic_cast<TFParGen *>(F)) {
            // Each choice that re-lays the window out, as the user makes it.
            Check({});
            auto Choose = [&](const char *Name, const QString &What) {
                TComboBox *C = P->Combo(Name);
                if (!C || !C->Visible())
                    return;
                for (int I = 0; I < C->Items()->Count(); ++I) {
                    C->SetItemIndex(I);
                    P->On_Change(C);
                    Check(What + u' ' + C->Text());
                }
            };
            Choose("CB_SD_Wire_Present_MBus", "wire");
            Choose("CB_BACnet_Type", "BACnet type");
            if (TCheckBox *V3 = P->Check("CB_PROFI_SNMP_Ver3"); V3 && V3->Visible()) {
                V3->SetChecked(true);
                P->On_Click(V3);
                Check("SNMP version 3");
                Choose("CB_PROFI_SNMP_Secure_Lev", "SNMP version 3 level");
            }
        } else if (auto *N = dynamic_cast<TFNewIDNode *>(F)) {
            for (int Kind = 1; Kind <= 2; ++Kind) {
                N->Hide();
                N->Form_Type = Kind;
                N->Show();
                Check(QStringLiteral("form type %1").arg(Kind));
            }
        } else {
            Check({});
        }
        F->Hide();
        ProcessMessages();
        return Faults;
    }
    QSet<QString> Seen;
};

class LayoutCheck1 : public LayoutCheck_Base {};
class LayoutCheck2 : public LayoutCheck_Base {};
class LayoutCheck3 : public LayoutCheck_Base {};
class LayoutCheck4 : public LayoutCheck_Base {};
class LayoutCheck5 : public LayoutCheck_Base {};
class LayoutCheck : public LayoutCheck_Base {};

void Check_Models_On(LayoutCheck_Base &T, int Slice);

// Each suite takes every fifth model, so that the suites share the cores;
// each model runs on the tests' desktop and on the smallest screen.
void Check_Models(LayoutCheck_Base &T, int Slice)
{
    for (const auto &[Width, Height] : {std::pair{Desktop_Width, Desktop_Height}, {Small_Width, Small_Height}}) {
        SCOPED_TRACE(QStringLiteral("work area %1x%2").arg(Width).arg(Height).toStdString());
        const TWorkAreaOf Area(Width, Height);
        T.Seen.clear();
        Check_Models_On(T, Slice);
    }
}

void Check_Models_On(LayoutCheck_Base &T, int Slice)
{
    // A fault most models share is told once, with the models that show it.
    std::map<QString, QStringList> Models_Of;
    QStringList Order;
    int Windows = 0, Models = 0;
    for (size_t I = size_t(Slice); I < Model_Table().size(); I += 5) {
        const TModelInfo &Model = Model_Table()[I];
        ++Models;
        T.Start(Model.Type, false);
        std::vector<TCustomForm *> Forms;
        for (int K = 0; K < Screen->FormCount(); ++K)
            Forms.push_back(Screen->Forms(K));
        for (TCustomForm *F : Forms) {
            ++Windows;
            for (const QString &Fault : T.Faults_Of(F, Model.Type)) {
                if (Never_Opened.contains(F->ClassName()) && Fault.contains("does not fit the work area"))
                    continue;
                const QString Body = Fault.section(QStringLiteral("type %1").arg(Model.Type), 1);
                const QString Key = F->ClassName() + Body;
                if (!Models_Of.count(Key))
                    Order << Key;
                Models_Of[Key] << QString::number(Model.Type);
            }
        }
        T.Restart();
    }
    EXPECT_GE(Windows, 41 * Models) << "every window of each model was shown";
    for (const QString &Key : Order)
        ADD_FAILURE() << qPrintable(Key) << " (types " << qPrintable(Models_Of[Key].join(u',')) << ")";
}

} // namespace

TEST_F(LayoutCheck1, EveryWindowOfTheModels) { Check_Models(*this, 0); }
TEST_F(LayoutCheck2, EveryWindowOfTheModels) { Check_Models(*this, 1); }
TEST_F(LayoutCheck3, EveryWindowOfTheModels) { Check_Models(*this, 2); }
TEST_F(LayoutCheck4, EveryWindowOfTheModels) { Check_Models(*this, 3); }
TEST_F(LayoutCheck5, EveryWindowOfTheModels) { Check_Models(*this, 4); }

// The check sees the faults a user met: the configurator's right-hand panels
// straight on the window, where the devices panel takes the full width and
// pushes the left panel down past the window's bottom ...
TEST_F(LayoutCheck, FindsTheConfiguratorsPanelsOnTheWindow)
{
    Start(1001, false);
    TFConf_BAC_MBus_Fenwicke *F = FConf_BAC_MBus_Fenwicke;
    ASSERT_NE(F, nullptr);
    F->Show();
    ProcessMessages();
    EXPECT_EQ(LayoutFaults(F, "as built").join(u'\n').toStdString(), "");
    F->DisableAlign();
    F->PAddModifyNode->Constraints = {};
    F->Splitter1->SetVisible(false);
    F->P_Right->SetVisible(false);
    F->Panel2->SetParent(F);
    F->Splitter2->SetVisible(false);
    F->Panel4->SetParent(F);
    F->EnableAlign();
    ProcessMessages();
    const QString Faults = LayoutFaults(F, "old").join(u'\n');
    EXPECT_TRUE(Faults.contains("Btn_Add (")) << qPrintable(Faults);
    EXPECT_TRUE(Faults.contains("E_ThirdField (")) << qPrintable(Faults);
    F->Hide();
}

// ... and type 21's wireless panel taller than its rows, which pushes ADD
// NODE below the page.
TEST_F(LayoutCheck, FindsTheWirelessAddButtonBelowThePage)
{
    Start(21, false);
    TFMeter_Bus *F = FMeter_Bus;
    ASSERT_NE(F, nullptr);
    F->Show();
    F->CB_MBus_Type->SetItemIndex(0);
    F->CB_MBus_TypeChange(F->CB_MBus_Type);
    ProcessMessages();
    ASSERT_TRUE(F->P_wMBus_Node->Visible());
    EXPECT_EQ(LayoutFaults(F, "wireless").join(u'\n'), "");
    F->P_wMBus_Node->SetHeight(386);
    F->CB_MBus_TypeChange(F->CB_MBus_Type);
    ProcessMessages();
    const QString Faults = LayoutFaults(F, "old wireless").join(u'\n');
    EXPECT_TRUE(Faults.contains("btn_Add_Node (")) << qPrintable(Faults);
    F->Hide();
}

// ... and the DeviceNet offsets window's byte grid, which its splitter's
// lower limit left without its header and a row.
TEST_F(LayoutCheck, FindsTheOffsetGridAtTheSplittersLimit)
{
    Start(10, false);
    TFDefOffset *F = FDefOffset;
    ASSERT_NE(F, nullptr);
    F->Show();
    ProcessMessages();
    EXPECT_EQ(SplitterFaults(F, "as built").join(u'\n'), "");
    F->Splitter1->SetMinSize(100);
    const QString Faults = SplitterFaults(F, "old").join(u'\n');
    EXPECT_TRUE(Faults.contains("the grid ACG_ByteIN (")) << qPrintable(Faults);
    F->Hide();
}

// ... and the windows that leave the work area, put back by laying a window
// out past the fit every shown window keeps: one that grows below the work
// area where it stands, and one whose design is larger than the 1024x768
// screen without a scrolled area.
TEST_F(LayoutCheck, FindsAWindowLaidOutPastTheWorkArea)
{
    const TWorkAreaOf Area(Small_Width, Small_Height);
    TForm F(nullptr);
    F.SetName("FGrowing");
    F.SetBorderStyle(bsDialog);
    auto *OK = new TButton(&F);
    OK->SetName("Btn_OK");
    OK->SetParent(&F);
    OK->SetCaption("OK");
    OK->SetBounds(10, 10, 80, 26);
    F.SetBounds(100, 400, 300, 300);
    F.Show();
    ProcessMessages();
    EXPECT_EQ(LayoutFaults(&F, "as built").join(u'\n').toStdString(), "");
    struct Case
    {
        const char *What;
        TRect Bounds;
    };
    const Case Cases[] = {
        {"grown below the work area where it stands", TRect(100, 400, 400, 1000)},
        {"its design larger than the work area", TRect(0, 0, 1100, 797)},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        // Through the window's own sizing the window keeps inside ...
        F.SetBounds(C.Bounds.Left, C.Bounds.Top, C.Bounds.Width(), C.Bounds.Height());
        ProcessMessages();
        EXPECT_EQ(LayoutFaults(&F, "fitted").join(u'\n').toStdString(), "");
        // ... past it, the check tells.
        F.TWinControl::SetBounds(C.Bounds.Left, C.Bounds.Top, C.Bounds.Width(), C.Bounds.Height());
        ProcessMessages();
        const QString Faults = LayoutFaults(&F, "put back").join(u'\n');
        EXPECT_TRUE(Faults.contains("the window (")) << qPrintable(Faults);
        EXPECT_TRUE(Faults.contains("does not fit the work area (0,0 1024x728)")) << qPrintable(Faults);
    }
    F.Hide();
}

// ... and a header caption its column cuts, and a drop list narrower than its
// longest item, on the windows where users met them.
TEST_F(LayoutCheck, FindsACutHeaderAndANarrowDropList)
{
    Start(3, false);
    TFSetAccessTCP *F = FSetAccessTCP;
    ASSERT_NE(F, nullptr);
    F->Show();
    F->PageControl1->SetActivePage(F->TS_Modbus_Write);
    ProcessMessages();
    EXPECT_EQ(LayoutFaults(F, "as built").join(u'\n').toStdString(), "");
    ZAzoRadoroDero *G = F->ACG_Modbus_Write;
    const int On_Change = F->Col_Poll_Time() + 1;
    ASSERT_EQ(G->Cells(On_Change, 0), "On Change");
    G->SetColWidths(On_Change, 40);
    const QString Faults = LayoutFaults(F, "narrow").join(u'\n');
    EXPECT_TRUE(Faults.contains("the header \"On Change\" of column 8 of the grid ACG_Modbus_Write is cut"))
        << qPrintable(Faults);
    F->Hide();

    Restart();
    Start(1, false);
    TFParGen *P = FParGen;
    ASSERT_NE(P, nullptr);
    P->Show();
    ProcessMessages();
    TComboBox *Type = P->Combo("CB_BACnet_Type");
    ASSERT_NE(Type, nullptr);
    EXPECT_EQ(LayoutFaults(P, "as built").join(u'\n').toStdString(), "");
    // An owner-drawn list is as wide as its owner makes it.
    Type->SetStyle(csOwnerDrawFixed);
    const QString Narrow = LayoutFaults(P, "owner-drawn").join(u'\n');
    EXPECT_TRUE(Narrow.contains("the drop list of CB_BACnet_Type is")) << qPrintable(Narrow);
    Type->SetStyle(csDropDownList);
    P->Hide();
}
