#include "mbus/forms/meter_bus_form.h"

#include "core/export_fields.h"
#include "controls/form_colors.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/int_reading.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "mbus/forms/new_id_node_form.h"
#include "mbus/network_file.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/labels.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdbuttons.h"
#include "platform/ui/treeview.h"
#include "tables/eng_unit_form.h"

#include <QFileInfo>

#include <algorithm>

TFMeter_Bus *FMeter_Bus = nullptr;

namespace {

constexpr int Client_W = 834;
constexpr int Client_H = 662;
constexpr int Row_H = 27;
constexpr int Label_X = 16;
constexpr int Field_X = 210;
constexpr int Field_W = 270;

// Texts of our own beside the numbered ones.
constexpr int Text_Unreadable = 2590;       // "Error! The file cannot be read: "
constexpr int Text_No_Network = 2560;       // "Error! This file holds no M-Bus network: "
constexpr int Text_Replace_Partial = 2561;  // confirmation before a network read in part is replaced

const QStringList &Device_Names()
{
    static const QStringList L{"Standard",      "RVD230",        "RVD240",        "RVD250",       "RVD260",
                               "AVD500",        "UH50 FULL MWh", "UH50 FAST MWh", "UH50 FULL kWh", "UH50 FAST kWh"};
    return L;
}

QStringList Numbers(int From, int To)
{
    QStringList L;
    for (int i = From; i <= To; ++i)
        L << QString::number(i);
    return L;
}

void Fill(TComboBox *C, const QStringList &Items)
{
    C->Items()->Clear();
    for (const QString &S : Items)
        C->Items()->Add(S);
}

// A code a list cannot show (a value a scan wrote, such as VIFE 140 or Type
// 65535) stands as one extra item "unknown (n)" after the list, so that the
// value is written back unchanged unless the user picks another.
void Show_Code(TComboBox *C, int Known, int64_t Code)
{
    while (C->Items()->Count() > Known)
        C->Items()->Delete(C->Items()->Count() - 1);
    if (Code >= 0 && Code < Known) {
        C->SetItemIndex(int(Code));
        return;
    }
    C->Items()->Add(QStringLiteral("unknown (%1)").arg(Code));
    C->SetItemIndex(Known);
}

int64_t Code_Of(const TComboBox *C, int Known)
{
    const int I = C->ItemIndex();
    if (I >= 0 && I < Known)
        return I;
    const QString T = const_cast<TComboBox *>(C)->Items()->Strings(I < 0 ? Known : I);
    const int Open = int(T.indexOf(QLatin1Char('('))), Close = int(T.lastIndexOf(QLatin1Char(')')));
    bool Ok = false;
    const int64_t V = T.mid(Open + 1, Close - Open - 1).toLongLong(&Ok);
    return Ok ? V : 0;
}

// The integer reading of the editor's fields (decimal, or hexadecimal after
// "$" or "0x"); Fallback when the text is not a number.
int64_t Int_Field(const TEdit *E, int64_t Fallback = -1)
{
    int64_t V = 0;
    return Read_Int64(const_cast<TEdit *>(E)->Text(), TInt_Reading::Val, V) ? V : Fallback;
}

// The platform's integer conversion of a field that is stored unchecked: a
// text that is no number stops the command with its conversion error.
int32_t Must_Int(const TEdit *E)
{
    int32_t V = 0;
    const QString T = const_cast<TEdit *>(E)->Text();
    if (!Read_Int(T, TInt_Reading::Val, V))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(T));
    return V;
}

bool Error(int Text)
{
    MessageDlg(Lang(Text), mtError, mbOKOnly);
    return false;
}

bool Ask(int Text) { return MessageDlg(Lang(Text), mtConfirmation, mbYesNo) == mrYes; }

constexpr int Text_Not_Imported = 1354;  // "Error! The network file was not imported: node "
constexpr int Text_Import_Variable = 1355; // ", variable "
constexpr int Text_Same_Description = 1356;

// A description that would break the export fields: the text of the
// refusal, or 0.
int Description_Fault(const QString &Text)
{
    if (Breaks_Export_Field(Text))
        return Text_Export_Field_Separator;
    if (Outside_Windows_1252(Text))
        return Text_Export_Field_Not_Ansi;
    return 0;
}

// Another variable of the node (not the one at Self) with the description:
// their BACnet object names would be the same. Empty descriptions are left
// to the export's own numbering.
bool Description_Repeated(const std::vector<TVariabile> &Vars, const QString &Description, int Self)
{
    if (Description.isEmpty())
        return false;
    for (size_t v = 0; v < Vars.size(); ++v)
        if (int(v) != Self && Vars[v].Description == Description)
            return true;
    return false;
}

// The node and variable checks of the editor over a network read from a
// file: the first fault, naming its node and variable; empty when none.
QString Network_Fault(const std::vector<TNodo> &Nodes)
{
    for (size_t n = 0; n < Nodes.size(); ++n) {
        const TNodo &N = Nodes[n];
        const QString Node = Lang(Text_Not_Imported) + QString::number(n + 1) + QStringLiteral(" \"") + N.Description +
                             QLatin1Char('"');
        if (const int Fault = Description_Fault(N.Description))
            return Node + QLatin1Char('\n') + Lang(Fault);
        for (size_t v = 0; v < N.Var_List.size(); ++v) {
            const QString &D = N.Var_List[v].Description;
            const QString Where = Node + Lang(Text_Import_Variable) + QString::number(v + 1) +
                                  QStringLiteral(" \"") + D + QLatin1Char('"') + QLatin1Char('\n');
            if (const int Fault = Description_Fault(D))
                return Where + Lang(Fault);
            // The repeat is named, after the variable it repeats.
            const auto Before = N.Var_List.begin() + ptrdiff_t(v);
            if (!D.isEmpty() && std::any_of(N.Var_List.begin(), Before,
                                            [&D](const TVariabile &Other) { return Other.Description == D; }))
                return Where + Lang(Text_Same_Description);
        }
    }
    return QString();
}

void Place(TControl *C, int Top) { C->SetTop(Top); }

} // namespace

// ---- construction ----------------------------------------------------------------------

TFMeter_Bus::~TFMeter_Bus()
{
    if (FMeter_Bus == this)
        FMeter_Bus = nullptr;
}

TFMeter_Bus::TFMeter_Bus(TComponent *AOwner, int Converter_Type) : TForm(AOwner), m_type(Converter_Type)
{
    BeginLoading();
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetColor(Form_Color);
    Font()->SetName("Verdana");
    Font()->SetHeight(-11);
    SetClientSize(Client_W, Client_H);

    const TFormKit K(this);
    const TTitle Title = Make_Title(K, Panel_Title_Look);
    P_Title = Title.P_Title;
    L_SW_Code = Title.L_SW_Code;
    L_SW_Desc = Title.L_SW_Desc;

    P_Buttons = K.Make<TPanel>("P_Buttons", 0, Client_H - 48, Client_W, 48);
    P_Buttons->SetAlign(alBottom);
    P_Buttons->SetBevelOuter(bvNone);
    const TFormKit B = K.On(P_Buttons);
    LbButton2 = B.Make<TLbButton>("LbButton2", "OK", 16, 10, 110, 28);
    LbButton2->OnClick = [this](TObject *S) { LbButton2Click(S); };
    LbButton4 = B.Make<TLbButton>("LbButton4", "Cancel", 134, 10, 110, 28);
    LbButton4->OnClick = [this](TObject *S) { LbButton4Click(S); };
    Btn_ImportNet = B.Make<TLbButton>("Btn_ImportNet", "Import Network", Client_W - 186, 10, 170, 28);
    Btn_ImportNet->OnClick = [this](TObject *S) { Btn_ImportNet_Click(S); };

    Build_Tree();
    PageControl1 = K.Make<TLoomPageControl>("PageControl1", 324, 77, Client_W - 332, Client_H - 77 - 56);
    TS_Nodes = Make<TLoomTabSheet>(this, PageControl1, "TS_Nodes");
    TS_Nodes->SetCaption("Nodes");
    TS_Variables = Make<TLoomTabSheet>(this, PageControl1, "TS_Variables");
    TS_Variables->SetCaption("Variables");
    Build_Node_Page();
    Build_Variable_Page();
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

void TFMeter_Bus::Build_Tree()
{
    TW = Make<TTreeView>(this, this, "TW", 8, 77, 308, Client_H - 77 - 56);
    TW->OnChange = [this](TObject *S, TTreeNode *) { TWClick(S); };

    PopupMenu1 = new TPopupMenu(this);
    auto Item = [this](const QString &Caption, std::function<void(TObject *)> Click) {
        TMenuItem *I = new TMenuItem(this);
        I->SetCaption(Caption);
        I->OnClick = std::move(Click);
        PopupMenu1->Items()->Add(I);
        return I;
    };
    CopyVariable1 = Item("Copy Variable", [this](TObject *S) { CopyVariable1Click(S); });
    PasteVariable1 = Item("Paste Variable", [this](TObject *S) { PasteVariable1Click(S); });
    Item("-", {});
    CopyNode1 = Item("Copy Node", [this](TObject *S) { CopyNode1Click(S); });
    PasteNode1 = Item("Paste Node", [this](TObject *S) { PasteNode1Click(S); });
    Item("-", {});
    DeleteItems1 = Item("Delete Items", [this](TObject *S) { btn_Delete_ItemClick(S); });
    TW->SetPopupMenu(PopupMenu1);
}

void TFMeter_Bus::Build_Node_Page()
{
    const TFormKit K = TFormKit(this, TS_Nodes);
    auto Combo = [&](const char *Name, const QStringList &Items, int Left, int Top, int Width = Field_W) {
        TComboBox *C = K.Make<TComboBox>(Name, Left, Top, Width, 21);
        C->SetStyle(csDropDownList);
        Fill(C, Items);
        C->SetItemIndex(0);
        return C;
    };
    L_SelDev = K.Text("L_SelDev", Label_X, 0, "Select Device");
    CB_SelDev = Combo("CB_SelDev", Device_Names(), Field_X, 0);
    CB_SelDev->OnSelect = [this](TObject *S) { CB_SelDevChange(S); };
    CB_Enable_Node = K.Make<TCheckBox>("CB_Enable_Node", "Enable Node", Label_X, 0, 180, 17);
    CB_Enable_Node->SetChecked(true);
    L_Node_Desc = K.Text("L_Node_Desc", Label_X, 0, "Description");
    E_New_Node_Desc = K.Make<TEdit>("E_New_Node_Desc", Field_X, 0, Field_W, 21);
    L_MBus_Type = K.Text("L_MBus_Type", Label_X, 0, "M-Bus Type");
    CB_MBus_Type = Combo("CB_MBus_Type", {"wM-Bus", "M-Bus on wires"}, Field_X, 0);
    CB_MBus_Type->OnSelect = [this](TObject *S) { CB_MBus_TypeChange(S); };
    RB_ID_Primary = K.Make<TRadioButton>("RB_ID_Primary", "Primary ID Node", Label_X, 0, 180, 17);
    RB_ID_Primary->SetChecked(true);
    E_New_Node_ID_Pri = K.Make<TEdit>("E_New_Node_ID_Pri", Field_X, 0, 100, 21);
    E_New_Node_ID_Pri->SetText("1");
    RB_ID_Secondary = K.Make<TRadioButton>("RB_ID_Secondary", "Secondary ID Node", Label_X, 0, 180, 17);
    E_New_Node_ID_Sec = K.Make<TEdit>("E_New_Node_ID_Sec", Field_X, 0, 100, 21);
    E_New_Node_ID_Sec->SetText("1");
    CB_Node_State = K.Make<TCheckBox>("CB_Node_State", "Node State", Label_X, 0, 180, 17);
    CB_NS_VarType = Combo("CB_NS_VarType", {"Positive Integer", "Analog Input"}, Field_X, 0);
    CB_Ident_Num = K.Make<TCheckBox>("CB_Ident_Num", "Identification Number", Label_X, 0, 180, 17);
    CB_IN_VarType = Combo("CB_IN_VarType", {"Positive Integer"}, Field_X, 0);
    CB_IN_VarType->SetVisible(false);
    L_Swap_IN = K.Text("L_Swap_IN", Label_X, 0, "Swap Identification Num.");
    CB_Swap_IN = Combo("CB_Swap_IN", {"None", "Type 1"}, Field_X, 0);
    CB_BCDtoINT_IN = K.Make<TCheckBox>("CB_BCDtoINT_IN", "Convert BCD in Integer Identification Num. ", Label_X,
                                       0, 400, 17);
    CB_SND_NKE = K.Make<TCheckBox>("CB_SND_NKE", "Send SND_NKE", Label_X, 0, 180, 17);
    CB_Reset_App = K.Make<TCheckBox>("CB_Reset_App", "Send Reset App.", Label_X, 0, 180, 17);
    L_Var_Type = K.Text("L_Var_Type", Label_X, 0, "Valiables List");
    CB_Var_Type = Combo("CB_Var_Type", {"By Type", "By Position"}, Field_X, 0);
    L_Cut_After = K.Text("L_Cut_After", Label_X, 0, "Cut after ");
    CB_Cut_After = Combo("CB_Cut_After", Numbers(1, 250), Field_X, 0, 70);
    L_Frames = K.Text("L_Frames", Field_X + 78, 0, "frames");
    btn_Add_Node = K.Make<TLbButton>("btn_Add_Node", "ADD NODE", Label_X, 0, Field_X + Field_W - Label_X, 28);
    btn_Add_Node->OnClick = [this](TObject *S) { btn_Add_NodeClick(S); };
    Build_Wireless_Panel();
}

void TFMeter_Bus::Build_Wireless_Panel()
{
    // As tall as its last row, so the add button below it stays on the page.
    P_wMBus_Node = Make<TPanel>(this, TS_Nodes, "P_wMBus_Node", 0, 0, Field_X + Field_W + 8, 13 * Row_H + 21);
    P_wMBus_Node->SetBevelOuter(bvNone);
    P_wMBus_Node->SetVisible(false);
    const TFormKit K(this, P_wMBus_Node);
    auto Field = [&](TLabel *&L, TEdit *&E, const char *LName, const char *EName, const QString &Caption, int Top) {
        L = K.Text(LName, Label_X, Top + 3, Caption);
        E = K.Make<TEdit>(EName, Field_X, Top, 100, 21);
    };
    Field(L_wMBus_ManID, E_wMBus_ManID, "L_wMBus_ManID", "E_wMBus_ManID", "Manufacturer ID", 0);
    Field(L_wMBus_Add, E_wMBus_Add, "L_wMBus_Add", "E_wMBus_Add", "Address", Row_H);
    Field(L_wMBus_Ver, E_wMBus_Ver, "L_wMBus_Ver", "E_wMBus_Ver", "Version", 2 * Row_H);
    Field(L_wMBus_DevType, E_wMBus_DevType, "L_wMBus_DevType", "E_wMBus_DevType", "Device Type", 3 * Row_H);
    CB_wMBus_EnKey = K.Make<TCheckBox>("CB_wMBus_EnKey", "Key Enable", Label_X, 4 * Row_H + 2, 180, 17);
    for (int k = 0; k < 16; ++k) {
        const int Top = (5 + k / 4) * Row_H, Left = Label_X + (k % 4) * 116;
        L_wMBus_K[size_t(k)] = K.Text(QStringLiteral("L_wMBus_K%1").arg(k + 1), Left, Top + 3, QString::number(k + 1));
        E_wMBus_K[size_t(k)] = K.Make<TEdit>(QStringLiteral("E_wMBus_K%1").arg(k + 1), Left + 24, Top, 60, 21);
    }
    auto Combo = [&](const char *Name, const QStringList &Items, int Top) {
        TComboBox *C = K.Make<TComboBox>(Name, Field_X, Top, Field_W, 21);
        C->SetStyle(csDropDownList);
        Fill(C, Items);
        C->SetItemIndex(0);
        return C;
    };
    CB_wMBus_Node_State = K.Make<TCheckBox>("CB_wMBus_Node_State", "Node State", Label_X, 9 * Row_H + 2, 180, 17);
    CB_wMBus_NS_VarType = Combo("CB_wMBus_NS_VarType", {"Positive Integer", "Analog Input"}, 9 * Row_H);
    CB_wMBus_Ident_Num =
        K.Make<TCheckBox>("CB_wMBus_Ident_Num", "Identification Number", Label_X, 10 * Row_H + 2, 180, 17);
    CB_wMBus_BCDtoINT_IN = K.Make<TCheckBox>("CB_wMBus_BCDtoINT_IN", "Convert BCD in Integer Identification Num. ",
                                             Label_X, 11 * Row_H + 2, 400, 17);
    L_wMBus_Swap_IN = K.Text("L_wMBus_Swap_IN", Label_X, 12 * Row_H + 3, "Swap Identification Num.");
    CB_wMBus_Swap_IN = Combo("CB_wMBus_Swap_IN", {"None", "Type 1"}, 12 * Row_H);
    L_wMBus_Var_Type = K.Text("L_wMBus_Var_Type", Label_X, 13 * Row_H + 3, "Valiables List");
    CB_wMBus_Var_Type = Combo("CB_wMBus_Var_Type", {"By Type", "By Position"}, 13 * Row_H);
}

void TFMeter_Bus::Build_Variable_Page()
{
    const TFormKit K(this, TS_Variables);
    auto Combo = [&](const char *Name, const QStringList &Items, int Width = Field_W) {
        TComboBox *C = K.Make<TComboBox>(Name, Field_X, 0, Width, 21);
        C->SetStyle(csDropDownList);
        Fill(C, Items);
        C->SetItemIndex(0);
        return C;
    };
    auto Label = [&](const char *Name, const char *Caption) { return K.Text(Name, Label_X, 0, Caption); };
    auto Edit = [&](const char *Name, const char *Text, int Width = 100) {
        TEdit *E = K.Make<TEdit>(Name, Field_X, 0, Width, 21);
        E->SetText(Text);
        return E;
    };
    CB_Var_En = K.Make<TCheckBox>("CB_Var_En", "Enable Variable", Label_X, 12, 180, 17);
    CB_Var_En->SetChecked(true);
    L_Var_Desc = K.Text("L_Var_Desc", Label_X, 12 + Row_H + 3, "Description");
    E_New_Var_Desc = K.Make<TEdit>("E_New_Var_Desc", Field_X, 12 + Row_H, Field_W, 21);
    L_Var_ToD = Label("L_Var_ToD", "Type of Data");
    CB_Var_ToD = Combo("CB_Var_ToD", MBus_Type_Of_Data_Names());
    CB_Var_ToD->OnSelect = [this](TObject *S) {
        CB_Var_ToDSelect(S);
        CB_Var_ToDChange(S);
    };
    L_VIF_ASCII = Label("L_VIF_ASCII", "VIF ASCII String");
    E_VIF_ASCII = Edit("E_VIF_ASCII", "", Field_W);
    L_Var_FF = Label("L_Var_FF", "Function Field");
    CB_Var_FF = Combo("CB_Var_FF", MBus_Function_Field_Names());
    L_Var_Dim = Label("L_Var_Dim", "Dimension (bit)");
    CB_Var_Dim = Combo("CB_Var_Dim", MBus_Dimension_Names());
    CB_Var_Dim->OnSelect = [this](TObject *S) { CB_Var_ToDChange(S); };
    L_Length = Label("L_Length", "Length(Variable Len)");
    E_Length = Edit("E_Length", "0");
    L_Var_Unit = Label("L_Var_Unit", "Unit");
    CB_Var_Unit = Combo("CB_Var_Unit", Numbers(0, 10), 70);
    L_Sto_Num = Label("L_Sto_Num", "Storage Number");
    E_Sto_Num = Edit("E_Sto_Num", "0");
    L_Tariff = Label("L_Tariff", "Tariff");
    E_Tariff = Edit("E_Tariff", "0");
    L_VIFE = Label("L_VIFE", "VIFE");
    CB_VIFE = Combo("CB_VIFE", MBus_VIFE_Names());
    CB_VIFE->OnSelect = [this](TObject *S) { CB_VIFESelect(S); };
    CB_BCDtoINT = K.Make<TCheckBox>("CB_BCDtoINT", "From BCD to Integer", Label_X, 0, 180, 17);
    L_Position = Label("L_Position", "Position");
    E_Position = Edit("E_Position", "1");
    L_BACnet_EngUnit = Label("L_BACnet_EngUnit", "BACnet Eng. Unit");
    E_BACnet_EngUnit = Edit("E_BACnet_EngUnit", "95");
    E_BACnet_EngUnit->OnDblClick = [this](TObject *S) { E_BACnet_EngUnitDblClick(S); };
    Btn_EngUnit = K.Make<TLbButton>("Btn_EngUnit", "...", Field_X + 106, 0, 30, 21);
    Btn_EngUnit->OnClick = [this](TObject *S) { E_BACnet_EngUnitDblClick(S); };
    L_BACnet_DataType = Label("L_BACnet_DataType", "BACnet Data Type");
    CB_BACnet_DataType = Combo("CB_BACnet_DataType", MBus_BACnet_DataType_Names());
    CB_BACnet_DataType->OnSelect = [this](TObject *S) { CB_VIFESelect(S); };
    L_PostOpe = Label("L_PostOpe", "Post Operation");
    CB_PostOpe = Combo("CB_PostOpe", MBus_Post_Operation_Names());
    CB_PostOpe->OnSelect = [this](TObject *S) { CB_VIFESelect(S); };
    btn_Add_Var = K.Make<TLbButton>("btn_Add_Var", "ADD VARIABLE", Label_X, 0, Field_X + Field_W - Label_X, 28);
    btn_Add_Var->OnClick = [this](TObject *S) { btn_Add_VarClick(S); };
}

void TFMeter_Bus::FormCreate(TObject *)
{
    Copy_Var.reset();
    Copy_Node.reset();
    Select_Width_ComboBox(CB_Var_ToD, 30);
    Select_Width_ComboBox(CB_VIFE, 65);
    PageControl1->SetActivePage(TS_Nodes);
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(Client_W, Client_H);
    L_SelDev->SetVisible(m_type == 20);
    CB_SelDev->SetVisible(m_type == 20);
    L_MBus_Type->SetVisible(m_type == 21);
    CB_MBus_Type->SetVisible(m_type == 21);
    Nodes_Move_Elements();
    Set_Lang();
}

void TFMeter_Bus::Select_Width_ComboBox(TComboBox *Combo, int Extra)
{
    TCanvas *C = Combo->Canvas();
    C->Font()->Assign(Combo->Font());
    int Widest = 0;
    for (int i = 0; i < Combo->Items()->Count(); ++i)
        Widest = std::max(Widest, C->TextWidth(Combo->Items()->Strings(i)));
    int Needed = Widest + 12 + Extra;
    const int Bar = GetSystemMetrics(SM_CXVSCROLL);
    if (Combo->Width() - Bar < Needed) {
        if (Combo->Items()->Count() > Combo->DropDownCount())
            Needed += Bar;
        Combo->SetDroppedWidth(Needed);
    }
    // A wide list opens to the left, where the form has room.
    Combo->DropDownRightAligned = true;
}

// ---- showing -------------------------------------------------------------------------------

void TFMeter_Bus::FormShow(TObject *)
{
    // "1" .. "250", and a value a scan wrote beyond them gone.
    if (CB_Cut_After->Items()->Count() != 250)
        Show_Code(CB_Cut_After, 250, 0);
    CB_Cut_After->SetItemIndex(0);
    Free_Network();
    m_shown_path = Project_Files.File_MBus;
    m_load_error.clear();
    TW->Items()->BeginUpdate();
    NODE_ORIG = TW->Items()->Add(nullptr, QStringLiteral("M-Bus Network"));
    const TMBus_Load L = Load_MBus_Network(m_shown_path, m_type, Nodi_List);
    for (const TNodo &N : Nodi_List)
        Add_Node_Line(N);
    NODE_ORIG->Expand(false);
    TW->Items()->EndUpdate();
    IND_NODO = IND_VAR = -1;
    NODE_ID = SELECT_NODE = nullptr;
    Aggiorna_Label();
    Sposta_Oggetti_Var(0);
    PasteVariable1->Enabled = Copy_Var.has_value();
    PasteNode1->Enabled = Copy_Node.has_value();
    Is_Change = false;
    if (!L.Complete()) {
        // What could not be read stays on disk until the user agrees to replace it.
        m_load_error = L.Error;
        MessageDlg(Lang(Text_Unreadable) + m_shown_path + QLatin1Char('\n') + L.Error, mtError, mbOKOnly);
    }
}

TTreeNode *TFMeter_Bus::Add_Node_Line(const TNodo &N)
{
    TTreeNode *Line = TW->Items()->AddChild(NODE_ORIG, MBus_Node_Tree_Text(N, m_type));
    for (const TVariabile &V : N.Var_List)
        TW->Items()->AddChild(Line, MBus_Var_Tree_Text(V));
    return Line;
}

void TFMeter_Bus::Free_Network()
{
    TW->Items()->Clear();
    NODE_ORIG = NODE_ID = SELECT_NODE = nullptr;
    Nodi_List.clear();
}

void TFMeter_Bus::TWClick(TObject *)
{
    TTreeNode *Sel = TW->Selected();
    IND_NODO = IND_VAR = -1;
    NODE_ID = SELECT_NODE = nullptr;
    if (Sel && Sel != NODE_ORIG) {
        SELECT_NODE = Sel;
        if (Sel->Parent() == NODE_ORIG) {
            NODE_ID = Sel;
            IND_NODO = Sel->Index();
        } else if (Sel->Parent() && Sel->Parent()->Parent() == NODE_ORIG) {
            NODE_ID = Sel->Parent();
            IND_NODO = NODE_ID->Index();
            IND_VAR = Sel->Index();
        }
    }
    Aggiorna_Label();
    CB_Var_ToDChange(nullptr);
    if (IND_VAR >= 0)
        PageControl1->SetActivePage(TS_Variables);
    else if (IND_NODO >= 0)
        PageControl1->SetActivePage(TS_Nodes);
}

void TFMeter_Bus::Aggiorna_Label()
{
    if (IND_NODO < 0 || IND_NODO >= int(Nodi_List.size())) {
        btn_Add_Node->SetCaption(Lang(307));
        btn_Add_Var->SetCaption(Lang(325));
        for (TCheckBox *C : {CB_Node_State, CB_Ident_Num, CB_BCDtoINT_IN, CB_SND_NKE, CB_Reset_App})
            C->SetChecked(false);
        CB_Enable_Node->SetChecked(true);
        Reset_Variable_Page();
        CB_NS_VarType->SetItemIndex(0);
    } else {
        const TNodo &N = Nodi_List[size_t(IND_NODO)];
        Show_Node(N);
        if (IND_VAR >= 0 && IND_VAR < int(N.Var_List.size())) {
            btn_Add_Node->SetCaption(Lang(307));
            btn_Add_Var->SetCaption(Lang(324));
            Show_Variable(N.Var_List[size_t(IND_VAR)]);
        } else {
            btn_Add_Node->SetCaption(Lang(306));
            btn_Add_Var->SetCaption(Lang(325));
            Reset_Variable_Page();
        }
        Sposta_Oggetti_Var(N.Var_List_Type);
    }
    Nodes_Move_Elements();
}

void TFMeter_Bus::Show_Node(const TNodo &N)
{
    CB_Enable_Node->SetChecked(N.Enable);
    E_New_Node_Desc->SetText(N.Description);
    if (N.Node_ID_Type == 0)
        RB_ID_Primary->SetChecked(true);
    else
        RB_ID_Secondary->SetChecked(true);
    E_New_Node_ID_Pri->SetText(QString::number(N.Node_ID_Primary));
    E_New_Node_ID_Sec->SetText(QString::number(N.Node_ID_Secondary));
    CB_Node_State->SetChecked(N.Node_State != 0);
    Show_Code(CB_NS_VarType, 2, N.NS_VarType);
    CB_Ident_Num->SetChecked(N.Ident_Num != 0);
    Show_Code(CB_Swap_IN, 2, N.Swap_Ident);
    CB_BCDtoINT_IN->SetChecked(N.BCDtoINT_IN != 0);
    CB_SND_NKE->SetChecked(N.Send_SNK != 0);
    CB_Reset_App->SetChecked(N.Reset_App != 0);
    Show_Code(CB_Var_Type, 2, N.Var_List_Type);
    Show_Code(CB_Cut_After, 250, N.Cut_After);
    if (m_type == 21) {
        Show_Code(CB_MBus_Type, 2, N.MBus_Type);
        E_wMBus_ManID->SetText(N.wMBus_ManID);
        E_wMBus_Add->SetText(MBus_Wireless_Address_Hex(N.wMBus_Add));
        E_wMBus_Ver->SetText(N.wMBus_Ver);
        E_wMBus_DevType->SetText(N.wMBus_DevType);
        CB_wMBus_EnKey->SetChecked(N.wMBus_En_Key != 0);
        for (size_t k = 0; k < 16; ++k)
            E_wMBus_K[k]->SetText(N.wMBus_Key[k].isEmpty() ? QString() : MBus_Key_Byte_Shown(N.wMBus_Key[k]));
        if (N.MBus_Type == 0) {
            CB_wMBus_Node_State->SetChecked(N.Node_State != 0);
            Show_Code(CB_wMBus_NS_VarType, 2, N.NS_VarType);
            CB_wMBus_Ident_Num->SetChecked(N.Ident_Num != 0);
            CB_wMBus_BCDtoINT_IN->SetChecked(N.BCDtoINT_IN != 0);
            Show_Code(CB_wMBus_Swap_IN, 2, N.Swap_Ident);
            Show_Code(CB_wMBus_Var_Type, 2, N.Var_List_Type);
        }
    }
}

void TFMeter_Bus::Reset_Variable_Page()
{
    CB_Var_En->SetChecked(true);
    E_New_Var_Desc->SetText(QString());
    Show_Code(CB_Var_ToD, int(MBus_Type_Of_Data_Names().size()), 0);
    E_VIF_ASCII->SetText(QString());
    Show_Code(CB_Var_FF, 4, 0);
    Show_Code(CB_Var_Dim, 8, 0);
    E_Length->SetText("0");
    Show_Code(CB_Var_Unit, 11, 0);
    E_Sto_Num->SetText("0");
    E_Tariff->SetText("0");
    Show_Code(CB_VIFE, int(MBus_VIFE_Names().size()), 0);
    CB_BCDtoINT->SetChecked(false);
    E_Position->SetText("1");
    E_BACnet_EngUnit->SetText("95");
    Show_Code(CB_BACnet_DataType, 4, 0);
    Show_Code(CB_PostOpe, int(MBus_Post_Operation_Names().size()), 0);
}

void TFMeter_Bus::Show_Variable(const TVariabile &V)
{
    CB_Var_En->SetChecked(V.Enable);
    E_New_Var_Desc->SetText(V.Description);
    Show_Code(CB_Var_ToD, int(MBus_Type_Of_Data_Names().size()), V.Type_Of_Data);
    E_VIF_ASCII->SetText(V.VIF_ASCII);
    Show_Code(CB_Var_FF, 4, V.Function_Field);
    Show_Code(CB_Var_Dim, 8, V.Dimension);
    E_Length->SetText(QString::number(V.Length));
    Show_Code(CB_Var_Unit, 11, V.Unita);
    E_Sto_Num->SetText(QString::number(V.Storage_Number));
    E_Tariff->SetText(QString::number(V.Tariff));
    Show_Code(CB_VIFE, int(MBus_VIFE_Names().size()), V.VIFE);
    CB_BCDtoINT->SetChecked(V.BCDtoINT);
    E_Position->SetText(QString::number(V.Position));
    E_BACnet_EngUnit->SetText(QString::number(V.BACnet_EngUnit));
    Show_Code(CB_BACnet_DataType, 4, V.BACnet_DataType);
    Show_Code(CB_PostOpe, int(MBus_Post_Operation_Names().size()), V.Post_Operation);
}

// ---- the node page ------------------------------------------------------------------------

bool TFMeter_Bus::Wireless_Chosen() const { return m_type == 21 && CB_MBus_Type->ItemIndex() == 0; }

void TFMeter_Bus::CB_MBus_TypeChange(TObject *) { Nodes_Move_Elements(); }

void TFMeter_Bus::CB_SelDevChange(TObject *)
{
    const int I = CB_SelDev->ItemIndex();
    E_New_Node_Desc->SetText(I > 0 ? CB_SelDev->Items()->Strings(I) : QString());
}

void TFMeter_Bus::Nodes_Move_Elements()
{
    int Top = 12;
    auto Row = [&](const std::vector<TControl *> &Controls, bool Shown = true) {
        for (TControl *C : Controls) {
            C->SetVisible(Shown);
            // Labels stand a little lower than the fields beside them.
            Place(C, Top + (dynamic_cast<TLabel *>(C) || dynamic_cast<TCheckBox *>(C) ||
                                    dynamic_cast<TRadioButton *>(C)
                                ? 3
                                : 0));
        }
        if (Shown)
            Top += Row_H;
    };
    if (m_type == 20)
        Row({L_SelDev, CB_SelDev});
    Row({CB_Enable_Node});
    Row({L_Node_Desc, E_New_Node_Desc});
    if (m_type == 21)
        Row({L_MBus_Type, CB_MBus_Type});
    const bool Wireless = Wireless_Chosen();
    P_wMBus_Node->SetTop(Top);
    P_wMBus_Node->SetVisible(Wireless);
    const int Wired_Top = Top;
    const std::vector<std::vector<TControl *>> Wired_Rows{
             {RB_ID_Primary, E_New_Node_ID_Pri},
             {RB_ID_Secondary, E_New_Node_ID_Sec},
             {CB_Node_State, CB_NS_VarType},
             {CB_Ident_Num},
             {L_Swap_IN, CB_Swap_IN},
             {CB_BCDtoINT_IN},
             {CB_SND_NKE},
             {CB_Reset_App},
             {L_Var_Type, CB_Var_Type},
             {L_Cut_After, CB_Cut_After, L_Frames}};
    for (const std::vector<TControl *> &Controls : Wired_Rows)
        Row(Controls, !Wireless);
    // Below the wireless panel the button stands closer, to stay on the page.
    if (Wireless)
        Top = Wired_Top + P_wMBus_Node->Height() - 4;
    btn_Add_Node->SetTop(Top + 8);
}

bool TFMeter_Bus::Controllo_Dati_New_Nodo()
{
    if (const int Fault = Description_Fault(E_New_Node_Desc->Text()))
        return Error(Fault);
    // The address is the meter's identity, kept even while the node is off:
    // eight hexadecimal digits, as printed on the meter.
    if (Wireless_Chosen() && !MBus_Wireless_Address_From_Hex(E_wMBus_Add->Text()))
        return Error(Text_Wireless_Address);
    if (!CB_Enable_Node->Checked())
        return true;
    if (Wireless_Chosen()) {
        auto In = [](const TEdit *E, int64_t Max) {
            const int64_t V = Int_Field(E);
            return V >= 0 && V <= Max;
        };
        if (!In(E_wMBus_ManID, 0xFFFF))
            return Error(1257);
        if (!In(E_wMBus_Ver, 255))
            return Error(1259);
        if (!In(E_wMBus_DevType, 255))
            return Error(1260);
        // Key bytes are hexadecimal, as the form's texts say.
        if (CB_wMBus_EnKey->Checked())
            for (int k = 0; k < 16; ++k)
                if (!MBus_Key_Byte_From_Typed(E_wMBus_K[size_t(k)]->Text()))
                    return Error(1261 + k);
        return true;
    }
    const bool Primary = RB_ID_Primary->Checked();
    const int64_t Id = Int_Field(Primary ? E_New_Node_ID_Pri : E_New_Node_ID_Sec);
    if (Primary && (Id < 0 || Id > 255))
        return Error(336);
    if (!Primary && (Id < 0 || Id > 99999999))
        return Error(337);
    return Check_Node_ID(int(Id));
}

bool TFMeter_Bus::Check_Node_ID(int Identifier)
{
    for (size_t i = 0; i < Nodi_List.size(); ++i) {
        const TNodo &N = Nodi_List[i];
        const bool Wired = m_type != 21 || N.MBus_Type == 1;
        const int Id = N.Node_ID_Type == 1 ? N.Node_ID_Secondary : N.Node_ID_Primary;
        if (!Wired || Id != Identifier)
            continue;
        if (int(i) != IND_NODO)
            return Error(340);
        if (IND_VAR >= 0)
            return Error(339);
    }
    return true;
}

bool TFMeter_Bus::Check_Node_ID2(int Identifier, int Kind) const
{
    for (const TNodo &N : Nodi_List)
        if (N.Node_ID_Type == Kind && (Kind == 1 ? N.Node_ID_Secondary : N.Node_ID_Primary) == Identifier)
            return false;
    return true;
}

void TFMeter_Bus::Fill_Node(TNodo &N) const
{
    N.Enable = CB_Enable_Node->Checked();
    N.Description = E_New_Node_Desc->Text();
    N.Node_ID_Type = RB_ID_Primary->Checked() ? 0 : 1;
    N.Node_ID_Primary = Must_Int(E_New_Node_ID_Pri);
    N.Node_ID_Secondary = Must_Int(E_New_Node_ID_Sec);
    N.Send_SNK = CB_SND_NKE->Checked() ? 1 : 0;
    N.Reset_App = CB_Reset_App->Checked() ? 1 : 0;
    N.Node_State = CB_Node_State->Checked() ? 1 : 0;
    N.Ident_Num = CB_Ident_Num->Checked() ? 1 : 0;
    N.BCDtoINT_IN = CB_BCDtoINT_IN->Checked() ? 1 : 0;
    N.Swap_Ident = int32_t(Code_Of(CB_Swap_IN, 2));
    N.Var_List_Type = uint8_t(Code_Of(CB_Var_Type, 2));
    N.Cut_After = uint8_t(Code_Of(CB_Cut_After, 250));
    N.NS_VarType = int32_t(Code_Of(CB_NS_VarType, 2));
    N.IN_VarType = 0;
    if (m_type == 21) {
        N.MBus_Type = uint8_t(Code_Of(CB_MBus_Type, 2));
        N.wMBus_ManID = E_wMBus_ManID->Text();
        N.wMBus_Add = MBus_Wireless_Address_From_Hex(E_wMBus_Add->Text()).value_or(E_wMBus_Add->Text());
        N.wMBus_Ver = E_wMBus_Ver->Text();
        N.wMBus_DevType = E_wMBus_DevType->Text();
        N.wMBus_En_Key = CB_wMBus_EnKey->Checked() ? 1 : 0;
        // Saved with their "0x", so that the file reads as typed.
        for (size_t k = 0; k < 16; ++k)
            N.wMBus_Key[k] = MBus_Key_Byte_From_Typed(E_wMBus_K[k]->Text()).value_or(E_wMBus_K[k]->Text());
        if (N.MBus_Type == 0) {
            N.Node_State = CB_wMBus_Node_State->Checked() ? 1 : 0;
            N.Ident_Num = CB_wMBus_Ident_Num->Checked() ? 1 : 0;
            N.NS_VarType = int32_t(Code_Of(CB_wMBus_NS_VarType, 2));
            N.BCDtoINT_IN = CB_wMBus_BCDtoINT_IN->Checked() ? 1 : 0;
            N.Swap_Ident = int32_t(Code_Of(CB_wMBus_Swap_IN, 2));
            N.Var_List_Type = uint8_t(Code_Of(CB_wMBus_Var_Type, 2));
        }
    } else {
        MBus_Clear_Wireless(N);
    }
}

void TFMeter_Bus::btn_Add_NodeClick(TObject *)
{
    const bool Add = btn_Add_Node->Caption() == Lang(307);
    if (!Add && (!NODE_ID || IND_NODO < 0 || IND_NODO >= int(Nodi_List.size())))
        return;
    if (!Controllo_Dati_New_Nodo())
        return;
    if (Add) {
        TNodo N;
        Fill_Node(N);
        Nodi_List.push_back(std::move(N));
        Add_Node_Line(Nodi_List.back());
    } else {
        TNodo &N = Nodi_List[size_t(IND_NODO)];
        TNodo Edited = N;
        Fill_Node(Edited);
        N = std::move(Edited);
        NODE_ID->SetText(MBus_Node_Tree_Text(N, m_type));
    }
    Is_Change = true;
    NODE_ORIG->Expand(false);
}

// ---- the menu ---------------------------------------------------------------------------------

void TFMeter_Bus::CopyVariable1Click(TObject *)
{
    if (IND_NODO < 0 || IND_NODO >= int(Nodi_List.size())) {
        Error(345);
        return;
    }
    const TNodo &N = Nodi_List[size_t(IND_NODO)];
    if (IND_VAR < 0 || IND_VAR >= int(N.Var_List.size())) {
        Error(344);
        return;
    }
    Copy_Var = N.Var_List[size_t(IND_VAR)];
    PasteVariable1->Enabled = true;
}

void TFMeter_Bus::PasteVariable1Click(TObject *)
{
    if (!Copy_Var) {
        Error(348);
        return;
    }
    if (IND_NODO < 0 || IND_NODO >= int(Nodi_List.size()) || !NODE_ID) {
        Error(349);
        return;
    }
    Nodi_List[size_t(IND_NODO)].Var_List.push_back(*Copy_Var);
    TW->Items()->AddChild(NODE_ID, MBus_Var_Tree_Text(*Copy_Var));
    Is_Change = true;
}

void TFMeter_Bus::CopyNode1Click(TObject *)
{
    if (IND_NODO < 0) {
        Error(346);
        return;
    }
    if (IND_NODO >= int(Nodi_List.size())) {
        Error(347);
        return;
    }
    // A copy of its own, variables included: editing either later leaves the other as it is.
    Copy_Node = Nodi_List[size_t(IND_NODO)];
    PasteNode1->Enabled = true;
}

void TFMeter_Bus::PasteNode1Click(TObject *)
{
    if (!Copy_Node)
        return;
    if (!FNewIDNode)
        Application->CreateForm(FNewIDNode);
    TFNewIDNode *D = FNewIDNode;
    const bool Wireless = Copy_Node->MBus_Type == 0 && m_type == 21;
    D->Form_Type = Wireless ? 2 : 1;
    if (Wireless) {
        D->E_wMBus_Add->SetText(MBus_Wireless_Address_Hex(Copy_Node->wMBus_Add));
    } else {
        if (Copy_Node->Node_ID_Type == 1)
            D->RB_ID_Secondary->SetChecked(true);
        else
            D->RB_ID_Primary->SetChecked(true);
        D->E_New_Node_ID_Pri->SetText(QString::number(Copy_Node->Node_ID_Primary));
        D->E_New_Node_ID_Sec->SetText(QString::number(Copy_Node->Node_ID_Secondary));
    }
    D->Check_Node_ID2 = [this](int Id, int Kind) { return Check_Node_ID2(Id, Kind); };
    if (D->ShowModal() != mrOk)
        return;
    TNodo N = *Copy_Node;
    N.Node_ID_Primary = Must_Int(D->E_New_Node_ID_Pri);
    N.Node_ID_Secondary = Must_Int(D->E_New_Node_ID_Sec);
    N.Node_ID_Type = D->RB_ID_Secondary->Checked() ? 1 : 0;
    if (Wireless)
        N.wMBus_Add = MBus_Wireless_Address_From_Hex(D->E_wMBus_Add->Text()).value_or(QString());
    N.IN_VarType = 0;
    Nodi_List.push_back(std::move(N));
    Add_Node_Line(Nodi_List.back());
    Is_Change = true;
}

void TFMeter_Bus::btn_Delete_ItemClick(TObject *)
{
    if (IND_NODO < 0 || IND_NODO >= int(Nodi_List.size())) {
        if (!Ask(341))
            return;
        Free_Network();
        NODE_ORIG = TW->Items()->Add(nullptr, QStringLiteral("M-Bus Network"));
    } else if (IND_VAR < 0) {
        if (!Ask(342))
            return;
        Nodi_List.erase(Nodi_List.begin() + IND_NODO);
        TTreeNode *Line = SELECT_NODE;
        NODE_ID = SELECT_NODE = nullptr;
        Line->Delete();
    } else {
        if (!Ask(343))
            return;
        std::vector<TVariabile> &Vars = Nodi_List[size_t(IND_NODO)].Var_List;
        if (IND_VAR < int(Vars.size()))
            Vars.erase(Vars.begin() + IND_VAR);
        TTreeNode *Line = SELECT_NODE;
        NODE_ID = SELECT_NODE = nullptr;
        Line->Delete();
    }
    Is_Change = true;
    TWClick(nullptr);
    TW->Invalidate();
}

// ---- import, OK and Cancel ---------------------------------------------------------------

void TFMeter_Bus::Btn_ImportNet_Click(TObject *)
{
    TOpenDialog Dialog(nullptr);
    Dialog.Filter = QStringLiteral("XML File (*.xml)|*.xml");
    if (!Dialog.Execute())
        return;
    const QString Chosen = Dialog.FileName;
    // The file is read before anything is replaced: one that yields no
    // network would otherwise leave the project without its own.
    std::vector<TNodo> Imported;
    const TMBus_Load L = Load_MBus_Network(Chosen, m_type, Imported);
    if (!L.Exists || !L.Complete() || Imported.empty()) {
        MessageDlg(Lang(Text_No_Network) + Chosen + (L.Error.isEmpty() ? QString() : QLatin1Char('\n') + L.Error),
                   mtError, mbOKOnly);
        return;
    }
    // What the editor refuses where it is typed it refuses from a file.
    if (const QString Fault = Network_Fault(Imported); !Fault.isEmpty()) {
        MessageDlg(Fault, mtError, mbOKOnly);
        return;
    }
    const QString Target = Project_Files.File_MBus;
    if (FileExists(Target) && !Ask(326))
        return;
    if (!CopyFile(Chosen, Target, false)) {
        MessageDlg(Lang(Text_Unreadable) + Chosen, mtError, mbOKOnly);
        return;
    }
    FormShow(nullptr);
}

void TFMeter_Bus::LbButton2Click(TObject *)
{
    // A network read only in part replaces its file only when the user agrees.
    if (!m_load_error.isEmpty() && MessageDlg(Lang(Text_Replace_Partial), mtConfirmation, mbYesNo) != mrYes)
        return;
    try {
        Save_MBus_Network(Project_Files.File_MBus, Nodi_List, m_type);
    } catch (const Exception &E) {
        MessageDlg(E.Message, mtError, mbOKOnly);
        return;
    }
    m_load_error.clear();
    Free_Network();
    SetModalResult(mrOk);
}

void TFMeter_Bus::LbButton4Click(TObject *)
{
    if (Is_Change && !Ask(350))
        return;
    SetModalResult(mrCancel);
}

void TFMeter_Bus::DoClose(TCloseAction &Action)
{
    if (ModalResult() == mrNone)
        SetModalResult(mrCancel);
    TForm::DoClose(Action);
}

// ---- the variable page -------------------------------------------------------------------

void TFMeter_Bus::Sposta_Oggetti_Var(int List_Type)
{
    struct TRow
    {
        std::vector<TControl *> Controls;
        bool By_Type, By_Position;
    };
    const TRow Rows[] = {
        {{L_Var_ToD, CB_Var_ToD}, true, false},
        {{L_VIF_ASCII, E_VIF_ASCII}, true, false},
        {{L_Var_FF, CB_Var_FF}, true, false},
        {{L_Var_Dim, CB_Var_Dim}, true, true},
        {{L_Length, E_Length}, true, true},
        {{L_Var_Unit, CB_Var_Unit}, true, false},
        {{L_Sto_Num, E_Sto_Num}, true, false},
        {{L_Tariff, E_Tariff}, true, false},
        {{L_VIFE, CB_VIFE}, true, false},
        {{CB_BCDtoINT}, true, true},
        {{L_Position, E_Position}, false, true},
        {{L_BACnet_EngUnit, E_BACnet_EngUnit, Btn_EngUnit}, true, true},
        {{L_BACnet_DataType, CB_BACnet_DataType}, false, true},
        {{L_PostOpe, CB_PostOpe}, true, true},
    };
    int Top = 12 + 2 * Row_H;
    for (const TRow &R : Rows) {
        const bool Shown = List_Type == 1 ? R.By_Position : R.By_Type;
        for (TControl *C : R.Controls) {
            C->SetVisible(Shown);
            C->SetTop(Top + (dynamic_cast<TLabel *>(C) || dynamic_cast<TCheckBox *>(C) ? 3 : 0));
        }
        if (Shown)
            Top += Row_H;
    }
    btn_Add_Var->SetTop(Top + 8);
}

void TFMeter_Bus::CB_Var_ToDChange(TObject *)
{
    E_VIF_ASCII->SetEnabled(Code_Of(CB_Var_ToD, int(MBus_Type_Of_Data_Names().size())) == 21);
    E_Length->SetEnabled(Code_Of(CB_Var_Dim, 8) == 7);
}

void TFMeter_Bus::CB_Var_ToDSelect(TObject *)
{
    const int ToD = int(Code_Of(CB_Var_ToD, int(MBus_Type_Of_Data_Names().size())));
    const int VIFE = int(Code_Of(CB_VIFE, int(MBus_VIFE_Names().size())));
    E_BACnet_EngUnit->SetText(
        QString::number(CB_Var_ToD->Visible() ? Found_BACnet_EngUnits(ToD, VIFE) : 95));
}

void TFMeter_Bus::CB_VIFESelect(TObject *)
{
    if (Code_Of(CB_Var_ToD, int(MBus_Type_Of_Data_Names().size())) != 19)
        return;
    const int VIFE = int(Code_Of(CB_VIFE, int(MBus_VIFE_Names().size())));
    E_BACnet_EngUnit->SetText(QString::number(CB_VIFE->Visible() ? Found_BACnet_EngUnits(19, VIFE) : 95));
}

bool TFMeter_Bus::Check_VIFE_PostOpe(int VIFE) { return VIFE == 38 || VIFE == 39 || (VIFE >= 51 && VIFE <= 69); }

bool TFMeter_Bus::Controllo_Dati_New_Var()
{
    if (const int Fault = Description_Fault(E_New_Var_Desc->Text()))
        return Error(Fault);
    // Added, the variable is new to its node; modified, it is IND_VAR.
    const bool Adding = btn_Add_Var->Caption() == Lang(325);
    if (IND_NODO >= 0 && IND_NODO < int(Nodi_List.size()) &&
        Description_Repeated(Nodi_List[size_t(IND_NODO)].Var_List, E_New_Var_Desc->Text(), Adding ? -1 : IND_VAR))
        return Error(Text_Same_Description);
    const int64_t Storage = Int_Field(E_Sto_Num);
    if (Storage < 0 || Storage > 0xFFFFFFFFLL)
        return Error(327);
    const int64_t Tariff = Int_Field(E_Tariff);
    if (Tariff < 0 || Tariff > 0xFFFFF)
        return Error(328);
    const bool Variable_Length = Code_Of(CB_Var_Dim, 8) == 7;
    if (Variable_Length) {
        const int64_t Length = Int_Field(E_Length);
        if (Length < 0 || Length > 191)
            return Error(329);
    }
    const int64_t Position = Int_Field(E_Position);
    if (Position < 1 || Position > 100)
        return Error(330);
    const int64_t Unit = Int_Field(E_BACnet_EngUnit);
    if (Unit < 0 || Unit > 65535)
        return Error(331);
    const bool Data_Type_Shown = CB_BACnet_DataType->Visible();
    if (Data_Type_Shown && Code_Of(CB_BACnet_DataType, 4) == 3 && !Variable_Length)
        return Error(332);
    if (Code_Of(CB_PostOpe, int(MBus_Post_Operation_Names().size())) != 0) {
        if (Data_Type_Shown) {
            if (Code_Of(CB_BACnet_DataType, 4) != 0)
                return Error(333);
        } else {
            const int64_t ToD = Code_Of(CB_Var_ToD, int(MBus_Type_Of_Data_Names().size()));
            if (ToD < 0 || ToD >= 20)
                return Error(334);
            if (ToD == 19 && !Check_VIFE_PostOpe(int(Code_Of(CB_VIFE, int(MBus_VIFE_Names().size())))))
                return Error(335);
        }
    }
    return true;
}

void TFMeter_Bus::Fill_Variable(TVariabile &V) const
{
    V.Enable = CB_Var_En->Checked();
    V.Description = E_New_Var_Desc->Text();
    V.Type_Of_Data = int32_t(Code_Of(CB_Var_ToD, int(MBus_Type_Of_Data_Names().size())));
    V.Function_Field = int32_t(Code_Of(CB_Var_FF, 4));
    V.Dimension = int32_t(Code_Of(CB_Var_Dim, 8));
    V.Unita = int32_t(Code_Of(CB_Var_Unit, 11));
    V.Storage_Number = uint32_t(Int_Field(E_Sto_Num, 0));
    V.Tariff = int32_t(Int_Field(E_Tariff, 0));
    V.VIFE = uint8_t(Code_Of(CB_VIFE, int(MBus_VIFE_Names().size())));
    V.BCDtoINT = CB_BCDtoINT->Checked();
    V.Length = int32_t(Int_Field(E_Length, 0));
    V.VIF_ASCII = E_VIF_ASCII->Text();
    V.Position = uint8_t(Int_Field(E_Position, 1));
    V.BACnet_EngUnit = uint16_t(Int_Field(E_BACnet_EngUnit, 95));
    V.BACnet_DataType = uint8_t(Code_Of(CB_BACnet_DataType, 4));
    V.Post_Operation = uint8_t(Code_Of(CB_PostOpe, int(MBus_Post_Operation_Names().size())));
}

void TFMeter_Bus::btn_Add_VarClick(TObject *)
{
    const bool Add = btn_Add_Var->Caption() == Lang(325);
    if (Add) {
        if (!NODE_ID || IND_NODO < 0 || IND_NODO >= int(Nodi_List.size()))
            return;
        if (!Controllo_Dati_New_Var())
            return;
        TVariabile V;
        Fill_Variable(V);
        TTreeNode *Line = TW->Items()->AddChild(NODE_ID, MBus_Var_Tree_Text(V));
        Nodi_List[size_t(IND_NODO)].Var_List.push_back(std::move(V));
        // The new variable is shown where it went, selected.
        NODE_ID->Expand(false);
        NODE_ORIG->Expand(false);
        TW->SetSelected(Line);
        TWClick(nullptr);
        Is_Change = true;
        return;
    } else {
        if (!SELECT_NODE || IND_NODO < 0 || IND_NODO >= int(Nodi_List.size()))
            return;
        std::vector<TVariabile> &Vars = Nodi_List[size_t(IND_NODO)].Var_List;
        if (IND_VAR < 0 || IND_VAR >= int(Vars.size()) || !Controllo_Dati_New_Var())
            return;
        Fill_Variable(Vars[size_t(IND_VAR)]);
        SELECT_NODE->SetText(MBus_Var_Tree_Text(Vars[size_t(IND_VAR)]));
    }
    Is_Change = true;
    NODE_ORIG->Expand(false);
}

void TFMeter_Bus::E_BACnet_EngUnitDblClick(TObject *)
{
    if (!FBACnet_Eng_Unit)
        Application->CreateForm(FBACnet_Eng_Unit);
    QString Code = E_BACnet_EngUnit->Text();
    if (FBACnet_Eng_Unit->Pick(Code))
        E_BACnet_EngUnit->SetText(Code);
}

// ---- texts -------------------------------------------------------------------------------

void TFMeter_Bus::Set_Lang()
{
    SetCaption(Lang(286));
    L_SW_Desc->SetCaption(Lang(287));
    LbButton2->SetCaption(Lang(288));
    LbButton4->SetCaption(Lang(289));
    Btn_ImportNet->SetCaption(Lang(290));
    TS_Nodes->SetCaption(Lang(291));
    TS_Variables->SetCaption(Lang(292));
    CB_Enable_Node->SetCaption(Lang(293));
    L_Node_Desc->SetCaption(Lang(294));
    RB_ID_Primary->SetCaption(Lang(295));
    RB_ID_Secondary->SetCaption(Lang(296));
    CB_Node_State->SetCaption(Lang(297));
    CB_Ident_Num->SetCaption(Lang(298));
    L_Swap_IN->SetCaption(Lang(299));
    CB_BCDtoINT_IN->SetCaption(Lang(300));
    CB_SND_NKE->SetCaption(Lang(301));
    CB_Reset_App->SetCaption(Lang(302));
    L_Var_Type->SetCaption(Lang(303));
    L_Cut_After->SetCaption(Lang(304));
    L_Frames->SetCaption(Lang(305));
    // The buttons keep their role (add or modify) in the new language.
    const bool Modify_Node = IND_NODO >= 0 && IND_VAR < 0;
    btn_Add_Node->SetCaption(Lang(Modify_Node ? 306 : 307));
    CB_Var_En->SetCaption(Lang(308));
    L_Var_Desc->SetCaption(Lang(309));
    L_Var_ToD->SetCaption(Lang(310));
    L_VIF_ASCII->SetCaption(Lang(311));
    L_Var_FF->SetCaption(Lang(312));
    L_Var_Dim->SetCaption(Lang(313));
    L_Length->SetCaption(Lang(314));
    L_Var_Unit->SetCaption(Lang(315));
    L_Sto_Num->SetCaption(Lang(316));
    L_Tariff->SetCaption(Lang(317));
    L_VIFE->SetCaption(Lang(318));
    CB_BCDtoINT->SetCaption(Lang(319));
    L_Position->SetCaption(Lang(320));
    L_BACnet_EngUnit->SetCaption(Lang(321));
    L_BACnet_DataType->SetCaption(Lang(322));
    L_PostOpe->SetCaption(Lang(323));
    btn_Add_Var->SetCaption(Lang(IND_VAR >= 0 ? 324 : 325));
    CopyVariable1->SetCaption(Lang(1072));
    PasteVariable1->SetCaption(Lang(1073));
    CopyNode1->SetCaption(Lang(1074));
    PasteNode1->SetCaption(Lang(1075));
    DeleteItems1->SetCaption(Lang(1076));
    L_wMBus_ManID->SetCaption(Lang(1231));
    L_wMBus_Add->SetCaption(Lang(1232));
    L_wMBus_Ver->SetCaption(Lang(1233));
    L_wMBus_DevType->SetCaption(Lang(1234));
    CB_wMBus_EnKey->SetCaption(Lang(1235));
    for (size_t k = 0; k < 16; ++k)
        L_wMBus_K[k]->SetCaption(Lang(1236 + int(k)));
    CB_wMBus_Node_State->SetCaption(Lang(1252));
    CB_wMBus_Ident_Num->SetCaption(Lang(1253));
    CB_wMBus_BCDtoINT_IN->SetCaption(Lang(1254));
    L_wMBus_Swap_IN->SetCaption(Lang(1255));
    L_wMBus_Var_Type->SetCaption(Lang(1256));
}
