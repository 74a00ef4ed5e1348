#include "mbus/forms/new_id_node_form.h"

#include "controls/form_colors.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "core/int_reading.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "mbus/forms/meter_bus_form.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/labels.h"
#include "platform/ui/stdbuttons.h"

TFNewIDNode *FNewIDNode = nullptr;

TFNewIDNode::~TFNewIDNode()
{
    if (FNewIDNode == this)
        FNewIDNode = nullptr;
}

TFNewIDNode::TFNewIDNode(TComponent *AOwner) : TForm(AOwner)
{
    BeginLoading();
    Dialog_Frame(this, 265, 195);

    const TFormKit K(this);
    const TTitle Title = Make_Title(K, Small_Panel_Title_Look);
    P_Title = Title.P_Title;
    L_SW_Code = Title.L_SW_Code;
    L_SW_Desc = Title.L_SW_Desc;
    Label1 = K.Text("Label1", 16, 64, "Select the ID of the New Node");
    RB_ID_Primary = K.Make<TRadioButton>("RB_ID_Primary", "Primary ID Node", 16, 88, 140, 17);
    RB_ID_Primary->SetChecked(true);
    E_New_Node_ID_Pri = K.Make<TEdit>("E_New_Node_ID_Pri", 164, 86, 85, 21);
    E_New_Node_ID_Pri->SetText("1");
    RB_ID_Secondary = K.Make<TRadioButton>("RB_ID_Secondary", "Secondary ID Node", 16, 116, 140, 17);
    E_New_Node_ID_Sec = K.Make<TEdit>("E_New_Node_ID_Sec", 164, 114, 85, 21);
    E_New_Node_ID_Sec->SetText("1");
    L_wMBus_Add = K.Text("L_wMBus_Add", 16, 90, "wM-Bus Address");
    E_wMBus_Add = K.Make<TEdit>("E_wMBus_Add", 164, 86, 85, 21);
    E_wMBus_Add->SetText("1");
    LbButton2 = K.Make<TLbButton>("LbButton2", "OK", 16, 154, 110, 28);
    LbButton2->OnClick = [this](TObject *S) { LbButton2Click(S); };
    LbButton1 = K.Make<TLbButton>("LbButton1", "Cancel", 139, 154, 110, 28);
    LbButton1->SetModalResult(mrCancel);
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

void TFNewIDNode::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(265, 195);
    Set_Lang();
}

void TFNewIDNode::FormShow(TObject *)
{
    const bool Wired = Form_Type == 1;
    for (TControl *C : std::initializer_list<TControl *>{RB_ID_Primary, RB_ID_Secondary, E_New_Node_ID_Pri,
                                                          E_New_Node_ID_Sec})
        C->SetVisible(Wired);
    L_wMBus_Add->SetVisible(!Wired);
    E_wMBus_Add->SetVisible(!Wired);
}

void TFNewIDNode::LbButton2Click(TObject *)
{
    if (Form_Type == 1) {
        const bool Primary = RB_ID_Primary->Checked();
        const int Id = Int_Or((Primary ? E_New_Node_ID_Pri : E_New_Node_ID_Sec)->Text(), TInt_Reading::Val, -1);
        if (Primary && (Id < 0 || Id > 255)) {
            MessageDlg(Lang(284), mtError, mbOKOnly);
            return;
        }
        if (!Primary && (Id < 0 || Id > 99999999)) {
            MessageDlg(Lang(285), mtError, mbOKOnly);
            return;
        }
        if (Check_Node_ID2 && !Check_Node_ID2(Id, Primary ? 0 : 1)) {
            MessageDlg(Lang(338), mtError, mbOKOnly);
            return;
        }
    } else if (!MBus_Wireless_Address_From_Hex(E_wMBus_Add->Text())) {
        MessageDlg(Lang(Text_Wireless_Address), mtError, mbOKOnly);
        return;
    }
    SetModalResult(mrOk);
}

void TFNewIDNode::Set_Lang()
{
    SetCaption(Lang(277));
    L_SW_Desc->SetCaption(Lang(278));
    LbButton2->SetCaption(Lang(279));
    LbButton1->SetCaption(Lang(280));
    Label1->SetCaption(Lang(281));
    RB_ID_Primary->SetCaption(Lang(282));
    RB_ID_Secondary->SetCaption(Lang(283));
    L_wMBus_Add->SetCaption(Lang(1229));
}
