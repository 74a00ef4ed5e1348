#include "mbus/forms/conf_bac_mbus_form.h"

#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "core/int_reading.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/fileutils.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edits.h"
#include "platform/ui/splitter.h"
#include "platform/ui/stdbuttons.h"
#include "tables/access_form.h"

TFConf_BAC_MBus_Fenwicke *FConf_BAC_MBus_Fenwicke = nullptr;

namespace {

constexpr int Conf_Width = 1024;
constexpr int Conf_Height = 543;
constexpr int Conf_Title_Height = 69;
constexpr int Conf_Button_Height = 40;
constexpr int Left_Width = 290;
constexpr int Devices_Height = 162;
// The splitters keep the left panel and both grids' panels usable.
constexpr int Left_Min_Width = 290;
constexpr int Left_Min_Height = 386;
constexpr int Devices_Min_Height = 120;
constexpr int Splitter_Size = 3;

constexpr int Text_Template_Missing = 1568; // " (template missing)"
constexpr int Text_Same_Names = 1357;
constexpr int Text_Read_Error = 2590;       // "Error! The file cannot be read: "
constexpr int Text_Replace_Unread = 2591;   // replace a file that could not be read?

enum { Col_Template, Col_ID_Type, Col_ID, Col_NS, Col_IN, Col_MSB, Col_SST, Col_Third, Col_Description };
enum { V_N, V_Enable, V_Frame_Num, V_Position, V_Object_Type, V_Post_Ope, V_Frame, V_Unit, V_Name, V_Description };

std::vector<TAccess_Column> Device_Columns()
{
    return {{.Header_Text = 1168, .Width = 130}, {.Header_Text = 1169, .Width = 75},
            {.Header_Text = 1170, .Width = 75},  {.Header_Text = 1171, .Width = 35, .Editor = edDataCheckBox, .Read_Only = true},
            {.Header_Text = 1172, .Width = 35, .Editor = edDataCheckBox, .Read_Only = true},
            {.Header_Text = 1173, .Width = 45},  {.Header_Text = 1174, .Width = 45},
            {.Header_Text = 1175, .Width = 75},  {.Header_Text = 1176, .Width = 180}};
}

std::vector<TAccess_Column> Variable_Columns()
{
    std::vector<TAccess_Column> C = {{.Header_Text = 1187, .Width = 35},
                                     {.Header_Text = 1188, .Width = 50, .Editor = edDataCheckBox}};
    const int Widths[] = {70, 60, 75, 65, 110, 45, 160, 145};
    for (int i = 0; i < 8; ++i)
        C.push_back({.Header_Text = 1189 + i, .Width = Widths[i], .Read_Only = true});
    return C;
}

int Field_Int(const TEdit *E) { return Int_Or(E->Text(), TInt_Reading::Val, -1); }

QString Flag(bool On) { return On ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

TFConf_BAC_MBus_Fenwicke::TFConf_BAC_MBus_Fenwicke(TComponent *AOwner, int Converter_Type)
    : TForm(AOwner), m_type(Converter_Type)
{
    FConf_BAC_MBus_Fenwicke = this;
    BeginLoading();
    SetName(QStringLiteral("FConf_BAC_MBus_Fenwicke"));
    const TTable_Frame Frame = Make_Table_Frame(this, Conf_Width, Conf_Height);
    P_Title = Frame.Title.P_Title;
    L_SW_Code = Frame.Title.L_SW_Code;
    L_SW_Desc = Frame.Title.L_SW_Desc;
    P_Button = Frame.Buttons.Panel;
    const TFormKit K(this);
    L_MBus_NumByte = K.On(P_Title).Make<TLabel>("L_MBus_NumByte", "Bytes Used : 0", Conf_Width - 220, 42, 200, 16);
    L_MBus_NumByte->SetAlignment(taRightJustify);
    Btn_OK = Frame.Btn_OK;
    Btn_OK->OnClick = [this](TObject *S) { Btn_OKClick(S); };
    Btn_Cancel = Frame.Btn_Cancel;
    TButton_Panel Buttons = Frame.Buttons;
    LbButton1 = Buttons.Add("LbButton1", "Template");
    LbButton1->OnClick = [this](TObject *S) { LbButton1Click(S); };

    const int Body_Height = Conf_Height - Conf_Title_Height - Conf_Button_Height;
    // The left panel takes the body's full height; the right-hand panels
    // share a container to its right, past the splitter.
    PAddModifyNode = K.Make<TPanel>("PAddModifyNode", 0, Conf_Title_Height, Left_Width, Body_Height);
    PAddModifyNode->SetAlign(alLeft);
    PAddModifyNode->Constraints.MinWidth = Left_Min_Width;
    PAddModifyNode->Constraints.MinHeight = Left_Min_Height;
    PAddModifyNode->SetParentColor(true);
    const TFormKit L = K.On(PAddModifyNode);
    L_Select_Conv = L.Text("L_Select_Conv", 10, 8);
    CB_Select_Conv = L.Make<TComboBox>("CB_Select_Conv", 10, 24, 268);
    L_NewNode_MBus = L.Text("L_NewNode_MBus", 10, 60);
    L_Sel_Template = L.Text("L_Sel_Template", 10, 84);
    CB_Sel_Template = L.Make<TComboBox>("CB_Sel_Template", 10, 100, 268);
    L_Desc = L.Text("L_Desc", 10, 130);
    E_Desc = L.Make<TEdit>("E_Desc", 10, 146, 268);
    L_ID_Type = L.Text("L_ID_Type", 10, 176);
    CB_ID_Type = L.Make<TComboBox>("CB_ID_Type", 10, 192, 128);
    L_MBus_ID = L.Text("L_MBus_ID", 150, 176);
    E_MBus_ID = L.Make<TEdit>("E_MBus_ID", 150, 192, 128);
    CB_NodeState = L.Make<TCheckBox>("CB_NodeState", 10, 224, 130, 17);
    // Wide enough for "Identification Number" with its box.
    CB_IdeNumber = L.Make<TCheckBox>("CB_IdeNumber", 150, 224, 138, 17);
    L_MSB = L.Text("L_MSB", 10, 252);
    E_MSB = L.Make<TEdit>("E_MSB", 10, 268, 80);
    L_SST = L.Text("L_SST", 100, 252);
    E_SST = L.Make<TEdit>("E_SST", 100, 268, 80);
    L_ThirdField = L.Text("L_ThirdField", 190, 252);
    E_ThirdField = L.Make<TEdit>("E_ThirdField", 190, 268, 88);
    Btn_Add = L.Make<TLbButton>("Btn_Add", "Add", 10, 310, 84, 28);
    Btn_Add->OnClick = [this](TObject *S) { Btn_AddClick(S); };
    Btn_Modify = L.Make<TLbButton>("Btn_Modify", "Modify", 102, 310, 84, 28);
    Btn_Modify->OnClick = [this](TObject *S) { Btn_ModifyClick(S); };
    Btn_Delete = L.Make<TLbButton>("Btn_Delete", "Delete", 194, 310, 84, 28);
    Btn_Delete->OnClick = [this](TObject *S) { Btn_DeleteClick(S); };
    for (TComboBox *C : {CB_Select_Conv, CB_Sel_Template, CB_ID_Type})
        C->SetStyle(csDropDownList);
    CB_ID_Type->Items()->Add(QStringLiteral("Primary"));
    CB_ID_Type->Items()->Add(QStringLiteral("Secondary"));
    CB_ID_Type->SetItemIndex(0);
    E_MBus_ID->SetText(QStringLiteral("1"));
    for (TEdit *E : {E_MSB, E_SST, E_ThirdField})
        E->SetText(QStringLiteral("0"));

    Splitter1 = K.Make<TSplitter>("Splitter1", Left_Width, Conf_Title_Height, Splitter_Size, Body_Height);
    Splitter1->SetAlign(alLeft);
    Splitter1->SetMinSize(Left_Min_Width);
    const int Right_Width = Conf_Width - Left_Width - Splitter_Size;
    P_Right = K.Make<TPanel>("P_Right", Left_Width + Splitter_Size, Conf_Title_Height, Right_Width, Body_Height);
    P_Right->SetAlign(alClient);
    P_Right->SetBevelOuter(bvNone);
    P_Right->SetParentColor(true);
    const TFormKit R = K.On(P_Right);
    Panel2 = R.Make<TPanel>("Panel2", 0, 0, Right_Width, Devices_Height);
    Panel2->SetAlign(alTop);
    Panel2->Constraints.MinHeight = Devices_Min_Height;
    Panel2->SetParentColor(true);
    L_List_MBus = K.On(Panel2).Text("L_List_MBus", 8, 4);
    ACG1 = Make<ZAzoRadoroDero>(this, Panel2, QStringLiteral("ACG1"));
    Table_Grid(ACG1, Device_Columns(), 1);
    // The grids follow their panels as the splitters size them.
    ACG1->SetBounds(0, 22, Right_Width, Devices_Height - 22);
    ACG1->SetAnchors(TAnchors(akLeft) | akTop | akRight | akBottom);
    ACG1->SetFixedCols(0);
    ACG1->SetOptions((ACG1->Options() & ~TGridOptions(goEditing) & ~TGridOptions(goRangeSelect)) | goRowSelect);

    Splitter2 = R.Make<TSplitter>("Splitter2", 0, Devices_Height, Right_Width, Splitter_Size);
    Splitter2->SetAlign(alTop);
    Splitter2->SetMinSize(Devices_Min_Height);
    Panel4 = R.Make<TPanel>("Panel4", 0, Devices_Height + Splitter_Size, Right_Width,
                            Body_Height - Devices_Height - Splitter_Size);
    Panel4->SetAlign(alClient);
    Panel4->SetParentColor(true);
    E_List_Var = K.On(Panel4).Text("E_List_Var", 8, 4);
    ACG2 = Make<ZAzoRadoroDero>(this, Panel4, QStringLiteral("ACG2"));
    Table_Grid(ACG2, Variable_Columns(), 1);
    ACG2->SetBounds(0, 22, Right_Width, Body_Height - Devices_Height - Splitter_Size - 22);
    ACG2->SetAnchors(TAnchors(akLeft) | akTop | akRight | akBottom);
    ACG2->SetOptions(ACG2->Options() & ~TGridOptions(goRangeSelect));
    Btn_SelectAll = K.On(Panel4).Make<TLbButton>("Btn_SelectAll", "Enabled All", 300, 0, 100, 20);
    Btn_UnselectAll = K.On(Panel4).Make<TLbButton>("Btn_UnselectAll", "Disable All", 410, 0, 100, 20);
    for (TLbButton *Btn : {Btn_SelectAll, Btn_UnselectAll}) {
        Btn->SetVisible(false);
        Btn->OnClick = [this](TObject *S) { Btn_SelectAllClick(S); };
    }
    EndLoading();

    ACG1->SetShowHint(true);
    ACG2->SetShowHint(true);
    ACG1->OnClickCell = [this](TObject *S, int R, int C) { ACG1ClickCell(S, R, C); };
    ACG1->OnDblClickCell = [this](TObject *S, int R, int C) { ACGDblClickCell(S, R, C); };
    ACG2->OnDblClickCell = [this](TObject *S, int R, int C) { ACGDblClickCell(S, R, C); };
    ACG1->OnGridHint = [this](TObject *S, int R, int C, QString &H) { ACG1GridHint(S, R, C, H); };
    ACG2->OnGridHint = [this](TObject *S, int R, int C, QString &H) { ACG2GridHint(S, R, C, H); };
    ACG2->OnCheckBoxClick = [this](TObject *S, int C, int R, bool State) { ACG2CheckBoxClick(S, C, R, State); };
    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

TFConf_BAC_MBus_Fenwicke::~TFConf_BAC_MBus_Fenwicke()
{
    if (FConf_BAC_MBus_Fenwicke == this)
        FConf_BAC_MBus_Fenwicke = nullptr;
}

void TFConf_BAC_MBus_Fenwicke::FormCreate(TObject *)
{
    SetClientSize(Conf_Width, Conf_Height);
    L_SW_Code->SetCaption(SW_Code);
    ACG2->HideColumn(V_Enable);
    ACG2->SetColWidths(V_Description, 145);
    for (const QString &M : Converter_Models(m_type))
        CB_Select_Conv->Items()->Add(M);
    CB_Select_Conv->SetItemIndex(0);
    // Type 1003 counts no bytes (its limits and "ParGen.xml" values are
    // PROFINET's), so it shows no count that would stay at 0.
    L_MBus_NumByte->SetVisible(m_type == 1002);
    Set_Lang();
}

void TFConf_BAC_MBus_Fenwicke::Set_Lang()
{
    const bool Profinet = m_type == 1002;
    SetCaption(Lang(Profinet ? 1929 : 1155));
    L_SW_Desc->SetCaption(Lang(Profinet ? 1930 : 1156));
    L_NewNode_MBus->SetCaption(Lang(1157));
    L_Sel_Template->SetCaption(Lang(1158));
    L_Desc->SetCaption(Lang(1159));
    L_ID_Type->SetCaption(Lang(1160));
    L_MBus_ID->SetCaption(Lang(1161));
    CB_NodeState->SetCaption(Lang(1162));
    CB_IdeNumber->SetCaption(Lang(1163));
    L_MSB->SetCaption(Lang(1164));
    L_SST->SetCaption(Lang(1165));
    L_ThirdField->SetCaption(Lang(1166));
    L_List_MBus->SetCaption(Lang(1167));
    Hint_ACG1.clear();
    for (int c = 0; c < 9; ++c) {
        ACG1->Columns()->Items(c)->SetHeader(Lang(1168 + c));
        Hint_ACG1 << Lang(1177 + c);
    }
    E_List_Var->SetCaption(Lang(1186));
    Hint_ACG2.clear();
    for (int c = 0; c < 10; ++c)
        ACG2->Columns()->Items(c)->SetHeader(Lang(1187 + c));
    Widen_To_Header_Captions(ACG1);
    Widen_To_Header_Captions(ACG2);
    for (int t = 1198; t <= 1205; ++t)
        Hint_ACG2 << Lang(t);
    Btn_SelectAll->SetCaption(Lang(1206));
    Btn_UnselectAll->SetCaption(Lang(1207));
    Btn_SelectAll->SetHint(Lang(1208));
    Btn_UnselectAll->SetHint(Lang(1209));
    Btn_Add->SetCaption(Lang(1210));
    Btn_Modify->SetCaption(Lang(1211));
    Btn_Delete->SetCaption(Lang(1212));
    Btn_OK->SetCaption(Lang(1213));
    Btn_Cancel->SetCaption(Lang(1214));
    L_Select_Conv->SetCaption(Lang(1279));
}

void TFConf_BAC_MBus_Fenwicke::FormShow(TObject *)
{
    Load_Template();
    Load_Configuration();
    if (m_type == 1002) {
        Load_Num_Byte_ParGen(Project_Files.File_ParGen, Num_Byte_Max, Auto_Calc_Byte);
        Update_NumBytes_Used();
    }
    Update_Data_Node();
    Update_List_Devices();
    Update_Vars_List();
    if (!Load_Error.isEmpty())
        MessageDlg(Lang(Text_Read_Error) + Load_Error, mtError, mbOKOnly);
}

// ---- templates -------------------------------------------------------------------------

void TFConf_BAC_MBus_Fenwicke::Load_Template()
{
    // Plain files the user may change: folders, links and read-only files
    // are left out.
    List_Template = Template_Dir.isEmpty()
                        ? QStringList()
                        : ListFiles(Template_Dir, QStringLiteral("*.xml"), flPlainFilesOnly | flExcludeReadOnly);
    Update_List_Template();
}

void TFConf_BAC_MBus_Fenwicke::Update_List_Template()
{
    TStrings *Items = CB_Sel_Template->Items();
    Items->Clear();
    for (const QString &N : List_Template)
        Items->Add(N);
    if (List_Template.isEmpty()) {
        CB_Sel_Template->SetText(QString());
        CB_Sel_Template->SetEnabled(false);
    } else {
        CB_Sel_Template->SetEnabled(true);
        CB_Sel_Template->SetItemIndex(0);
    }
}

bool TFConf_BAC_MBus_Fenwicke::Template_Exists(const QString &Name) const { return List_Template.contains(Name); }

// ---- the list ------------------------------------------------------------------------------

void TFConf_BAC_MBus_Fenwicke::Load_Configuration()
{
    TDevice_List L = Load_Device_List(Project_Files.File_MBus_Custom_SL, Template_Dir);
    Devices_List = std::move(L.Devices);
    Load_Error = L.Error;
    CB_Select_Conv->SetItemIndex(L.Index);
}

void TFConf_BAC_MBus_Fenwicke::Save_Configuration()
{
    Save_Device_List(Project_Files.File_MBus_Custom_SL, std::max(0, CB_Select_Conv->ItemIndex()), Devices_List);
}

TDevice_SL *TFConf_BAC_MBus_Fenwicke::Selected_Device()
{
    const int r = ACG1->Row();
    return r >= 1 && r <= int(Devices_List.size()) ? &Devices_List[size_t(r - 1)] : nullptr;
}

bool TFConf_BAC_MBus_Fenwicke::Controllo_dati(const TDevice_SL *Self)
{
    auto Fail = [](int Text) {
        MessageDlg(Lang(Text), mtError, mbOKOnly);
        return false;
    };
    if (CB_Sel_Template->Text().trimmed().isEmpty())
        return Fail(1215);
    const int ID = Field_Int(E_MBus_ID);
    if (CB_ID_Type->ItemIndex() != 1 ? (ID < 0 || ID > 255) : (ID < 0 || ID > 99999999))
        return Fail(CB_ID_Type->ItemIndex() != 1 ? 1216 : 1217);
    const int MSB = Field_Int(E_MSB), SST = Field_Int(E_SST), Third = Field_Int(E_ThirdField);
    if (MSB < 0 || MSB > 99)
        return Fail(1218);
    if (SST < 0 || SST > 99)
        return Fail(1219);
    if (Third < 0 || Third > 999)
        return Fail(1220);
    // The three fields name the device's BACnet objects: another device
    // with the same three would repeat every name.
    auto Value = [](const QString &Text) { return Int_Or(Text, TInt_Reading::Val, -1); };
    for (const TDevice_SL &D : Devices_List)
        if (&D != Self && Value(D.MSB) == MSB && Value(D.SST) == SST && Value(D.Third_Field) == Third)
            return Fail(Text_Same_Names);
    return true;
}

void TFConf_BAC_MBus_Fenwicke::Device_From_Fields(TDevice_SL &D) const
{
    D.Template_File = CB_Sel_Template->Text();
    D.Description = E_Desc->Text();
    D.ID_Type = std::max(0, CB_ID_Type->ItemIndex());
    D.ID_MBus = E_MBus_ID->Text();
    D.Node_State = CB_NodeState->Checked();
    D.Ide_Number = CB_IdeNumber->Checked();
    D.MSB = E_MSB->Text();
    D.SST = E_SST->Text();
    D.Third_Field = E_ThirdField->Text();
}

void TFConf_BAC_MBus_Fenwicke::Add_Device()
{
    if (!Controllo_dati(nullptr))
        return;
    TDevice_SL D;
    Device_From_Fields(D);
    Derive_Vars(D, Template_Dir, D.MSB, D.SST, D.Third_Field);
    Devices_List.push_back(std::move(D));
    Update_List_Devices();
    // The selected row may now be the new device (the first one added to an
    // empty list): the variables shown are always the selected device's.
    Update_Vars_List();
}

void TFConf_BAC_MBus_Fenwicke::Modify_Device()
{
    TDevice_SL *D = Selected_Device();
    if (!D || !Controllo_dati(D))
        return;
    Device_From_Fields(*D);
    Derive_Vars(*D, Template_Dir, D->MSB, D->SST, D->Third_Field, true);
    Update_List_Devices();
    Update_Vars_List();
}

void TFConf_BAC_MBus_Fenwicke::Delete_Device()
{
    if (!Selected_Device())
        return;
    Devices_List.erase(Devices_List.begin() + (ACG1->Row() - 1));
    Update_Data_Node();
    Update_List_Devices();
    Update_Vars_List();
}

bool TFConf_BAC_MBus_Fenwicke::Check_Configuration()
{
    const int Text = ::Check_Configuration(Devices_List, CB_Select_Conv->ItemIndex(), m_type, Num_Byte_Max);
    if (!Text)
        return true;
    MessageDlg(Lang(Text) + (Text == 1927 ? QString::number(Num_Byte_Max) : QString()), mtError, mbOKOnly);
    return false;
}

// ---- the views -----------------------------------------------------------------------------

void TFConf_BAC_MBus_Fenwicke::Update_List_Devices()
{
    const int Rows = std::max(1, int(Devices_List.size()));
    const int Row = ACG1->Row();
    ACG1->SetRowCount(Rows + 1);
    for (int r = 1; r <= Rows; ++r) {
        if (Devices_List.empty()) {
            for (int c = 0; c < ACG1->ColCount(); ++c)
                ACG1->SetCells(c, r, c == Col_NS || c == Col_IN ? QStringLiteral("N") : QString());
            continue;
        }
        const TDevice_SL &D = Devices_List[size_t(r - 1)];
        // A device kept without its template says so, and is written back as read.
        ACG1->SetCells(Col_Template, r, D.Template_File + (D.Template_Missing ? Lang(Text_Template_Missing) : QString()));
        ACG1->SetCells(Col_ID_Type, r, D.ID_Type == 1 ? QStringLiteral("Secondary") : QStringLiteral("Primary"));
        ACG1->SetCells(Col_ID, r, D.ID_MBus);
        ACG1->SetCells(Col_NS, r, Flag(D.Node_State));
        ACG1->SetCells(Col_IN, r, Flag(D.Ide_Number));
        ACG1->SetCells(Col_MSB, r, D.MSB);
        ACG1->SetCells(Col_SST, r, D.SST);
        ACG1->SetCells(Col_Third, r, D.Third_Field);
        ACG1->SetCells(Col_Description, r, D.Description);
    }
    if (Row >= 1 && Row <= Rows && ACG1->Row() != Row)
        ACG1->SetRow(Row);
}

void TFConf_BAC_MBus_Fenwicke::Update_Data_Node()
{
    const TDevice_SL *D = Selected_Device();
    if (!D) {
        if (CB_Sel_Template->Items()->Count() > 0)
            CB_Sel_Template->SetItemIndex(0);
        E_Desc->SetText(QString());
        CB_ID_Type->SetItemIndex(0);
        E_MBus_ID->SetText(QStringLiteral("1"));
        CB_NodeState->SetChecked(false);
        CB_IdeNumber->SetChecked(false);
        for (TEdit *E : {E_MSB, E_SST, E_ThirdField})
            E->SetText(QStringLiteral("1"));
        return;
    }
    if (!Template_Exists(D->Template_File))
        return;
    const int i = CB_Sel_Template->Items()->IndexOf(D->Template_File);
    if (i >= 0)
        CB_Sel_Template->SetItemIndex(i);
    else
        CB_Sel_Template->SetText(D->Template_File);
    E_Desc->SetText(D->Description);
    CB_ID_Type->SetItemIndex(D->ID_Type == 1 ? 1 : 0);
    E_MBus_ID->SetText(D->ID_MBus);
    CB_NodeState->SetChecked(D->Node_State);
    CB_IdeNumber->SetChecked(D->Ide_Number);
    E_MSB->SetText(D->MSB);
    E_SST->SetText(D->SST);
    E_ThirdField->SetText(D->Third_Field);
}

void TFConf_BAC_MBus_Fenwicke::Update_Vars_List()
{
    const TDevice_SL *D = Selected_Device();
    if (!D || D->Vars_List.empty()) {
        ACG2->SetRowCount(2);
        for (int c = 1; c < ACG2->AllColCount(); ++c)
            ACG2->SetCells(c, 1, c == V_Enable ? QStringLiteral("N") : QString());
        ACG2->SetCells(V_N, 1, QStringLiteral("1"));
        return;
    }
    ACG2->SetRowCount(int(D->Vars_List.size()) + 1);
    for (size_t k = 0; k < D->Vars_List.size(); ++k) {
        const TVar_Dev &V = D->Vars_List[k];
        const int r = int(k) + 1;
        ACG2->SetCells(V_N, r, QString::number(r));
        ACG2->SetCells(V_Enable, r, Flag(V.Enable));
        ACG2->SetCells(V_Frame_Num, r, QString::number(V.Frame_Num));
        ACG2->SetCells(V_Position, r, QString::number(V.Position));
        ACG2->SetCells(V_Object_Type, r, QString::number(V.Object_Type));
        ACG2->SetCells(V_Post_Ope, r, QString::number(V.Post_Ope));
        ACG2->SetCells(V_Frame, r, V.Frame);
        ACG2->SetCells(V_Unit, r, QString::number(V.Units));
        ACG2->SetCells(V_Name, r, V.ObjectName);
        ACG2->SetCells(V_Description, r, V.Description);
    }
}

void TFConf_BAC_MBus_Fenwicke::Update_NumBytes_Used()
{
    L_MBus_NumByte->SetCaption(QStringLiteral("Bytes Used : ") + QString::number(Used_Bytes(Devices_List, m_type)));
}

// ---- buttons and events ----------------------------------------------------------------------

void TFConf_BAC_MBus_Fenwicke::Btn_AddClick(TObject *)
{
    Add_Device();
    if (m_type == 1002)
        Update_NumBytes_Used();
}

void TFConf_BAC_MBus_Fenwicke::Btn_ModifyClick(TObject *)
{
    Modify_Device();
    if (m_type == 1002)
        Update_NumBytes_Used();
}

void TFConf_BAC_MBus_Fenwicke::Btn_DeleteClick(TObject *)
{
    Delete_Device();
    if (m_type == 1002)
        Update_NumBytes_Used();
}

void TFConf_BAC_MBus_Fenwicke::Btn_OKClick(TObject *)
{
    if (!Check_Configuration())
        return;
    // A list that could not be read is replaced only on a deliberate Yes.
    if (!Load_Error.isEmpty() && MessageDlg(Lang(Text_Replace_Unread), mtConfirmation, mbYesNo, 0, mbNo) != mrYes)
        return;
    try {
        Save_Configuration();
        if (m_type == 1002 && Auto_Calc_Byte)
            Save_Num_Byte_ParGen(Project_Files.File_ParGen, Used_Bytes(Devices_List, m_type));
    } catch (const Exception &E) {
        MessageDlg(E.Message, mtError, mbOKOnly);
        return;
    }
    Load_Error.clear();
    SetModalResult(mrOk);
}

void TFConf_BAC_MBus_Fenwicke::LbButton1Click(TObject *)
{
    if (!Open_Template_Editor)
        return;
    Open_Template_Editor();
    // A template saved there is offered at once; the choice stays.
    const QString Chosen = CB_Sel_Template->Text();
    Load_Template();
    if (const int I = CB_Sel_Template->Items()->IndexOf(Chosen); I >= 0)
        CB_Sel_Template->SetItemIndex(I);
}

void TFConf_BAC_MBus_Fenwicke::Btn_SelectAllClick(TObject *Sender)
{
    TDevice_SL *D = Selected_Device();
    if (!D)
        return;
    D->Vars_List.Enable_All(Sender == Btn_SelectAll);
    Update_Vars_List();
}

void TFConf_BAC_MBus_Fenwicke::ACG1ClickCell(TObject *, int ARow, int)
{
    if (Devices_List.empty() || ARow < 1)
        return;
    if (ACG1->Row() != ARow)
        ACG1->SetRow(ARow);
    Update_Data_Node();
    Update_Vars_List();
}

void TFConf_BAC_MBus_Fenwicke::ACGDblClickCell(TObject *Sender, int ARow, int ACol)
{
    if (ARow == 0)
        static_cast<ZAzoRadoroDero *>(Sender)->AutoSizeCol(ACol);
}

void TFConf_BAC_MBus_Fenwicke::ACG1GridHint(TObject *, int ARow, int ACol, QString &Hint)
{
    Hint = ARow == 0 && ACol >= 0 && ACol < Hint_ACG1.size() ? Hint_ACG1[ACol] : QString();
}

void TFConf_BAC_MBus_Fenwicke::ACG2GridHint(TObject *, int ARow, int ACol, QString &Hint)
{
    // ACol counts the visible columns: with Enable hidden, visible column c
    // shows variable column c + 1, whose hint is entry c - 1.
    Hint = ARow == 0 && ACol >= 1 && ACol <= Hint_ACG2.size() ? Hint_ACG2[ACol - 1] : QString();
}

void TFConf_BAC_MBus_Fenwicke::ACG2CheckBoxClick(TObject *, int, int ARow, bool State)
{
    TDevice_SL *D = Selected_Device();
    if (D && ARow >= 1 && ARow <= int(D->Vars_List.size()))
        D->Vars_List.Set_Enable(size_t(ARow - 1), State);
}
