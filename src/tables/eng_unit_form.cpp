#include "tables/eng_unit_form.h"

#include "controls/form_colors.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/labels.h"
#include "platform/rtl/sysutils.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "core/eng_units.h"

TFBACnet_Eng_Unit *FBACnet_Eng_Unit = nullptr;

TFBACnet_Eng_Unit::~TFBACnet_Eng_Unit()
{
    if (FBACnet_Eng_Unit == this)
        FBACnet_Eng_Unit = nullptr;
}

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(TComponent *AOwner) : TForm(AOwner)
{
    BeginLoading();
    Dialog_Frame(this, 548, 306);

    const TTitle Title = Make_Title(TFormKit(this), Panel_Title_Look);
    P_Title = Title.P_Title;
    L_SW_Code = Title.L_SW_Code;
    L_SW_Desc = Title.L_SW_Desc;

    Label1 = Make<TLabel>(this, this, "Label1", 16, 72);
    Label1->SetCaption("Selected BACnet Engineering Unit");
    E_Selected_EU = Make<TEdit>(this, this, "E_Selected_EU", 218, 69, 49, 21);
    Label5 = Make<TLabel>(this, this, "Label5", 273, 72);
    Label5->SetCaption("-> unknown");
    Shape1 = Make<TShape>(this, this, "Shape1", 16, 104, 513, 1);
    Shape2 = Make<TShape>(this, this, "Shape2", 16, 256, 513, 1);
    Label2 = Make<TLabel>(this, this, "Label2", 16, 117);
    Label2->SetCaption("Select a New BACnet Engineering Unit");
    Label3 = Make<TLabel>(this, this, "Label3", 16, 152);
    Label3->SetCaption("Select the Type");
    CB_Select_Type = Make<TComboBox>(this, this, "CB_Select_Type", 112, 149, 417, 22);
    CB_Select_Type->SetStyle(csDropDownList);
    for (int i = 0; i < Eng_Unit_Category_Count(); ++i)
        CB_Select_Type->Items()->Add(Eng_Unit_Category(i));
    CB_Select_Type->SetItemIndex(0);
    CB_Select_Type->OnSelect = [this](TObject *S) { CB_Select_TypeSelect(S); };
    Label4 = Make<TLabel>(this, this, "Label4", 16, 184);
    Label4->SetCaption("Select Unit");
    CB_Select_Unit = Make<TComboBox>(this, this, "CB_Select_Unit", 112, 181, 417, 22);
    CB_Select_Unit->SetStyle(csDropDownList);
    Btn_Select_Eng_Unit = Make<TLbButton>(this, this, "Btn_Select_Eng_Unit", 16, 218, 513, 23);
    Btn_Select_Eng_Unit->SetCaption("Select Engineering Unit");
    Btn_Select_Eng_Unit->OnClick = [this](TObject *S) { Btn_Select_Eng_UnitClick(S); };

    P_Button = Make<TPanel>(this, this, "P_Button", 0, 266, 548, 40);
    P_Button->SetAlign(alBottom);
    P_Button->SetBevelOuter(bvNone);
    P_Button->SetParentColor(true);
    Btn_OK = Make<TLbButton>(this, P_Button, "Btn_OK", 16, 6, 110, 28);
    Btn_OK->SetCaption("OK");
    Btn_OK->SetModalResult(mrOk);
    Btn_Cancel = Make<TLbButton>(this, P_Button, "Btn_Cancel", 134, 6, 110, 28);
    Btn_Cancel->SetCaption("Cancel");
    Btn_Cancel->SetModalResult(mrCancel);
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

QString TFBACnet_Eng_Unit::Desc_Unit(int Num_Unit) { return ::Desc_Unit(Num_Unit); }

void TFBACnet_Eng_Unit::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(548, 306);
    Set_Lang();
}

void TFBACnet_Eng_Unit::FormShow(TObject *Sender) { CB_Select_TypeSelect(Sender); }

void TFBACnet_Eng_Unit::CB_Select_TypeSelect(TObject *)
{
    CB_Select_Unit->Items()->Clear();
    for (const TEng_Unit &U : Eng_Units(CB_Select_Type->ItemIndex()))
        CB_Select_Unit->Items()->Add(QString::fromUtf16(U.Name));
    CB_Select_Unit->SetItemIndex(0);
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick(TObject *)
{
    const std::vector<TEng_Unit> Units = Eng_Units(CB_Select_Type->ItemIndex());
    const int I = CB_Select_Unit->ItemIndex();
    if (I < 0 || I >= int(Units.size()))
        return;
    E_Selected_EU->SetText(QString::number(Units[I].Code));
    Label5->SetCaption("-> " + Desc_Unit(Units[I].Code));
}

void TFBACnet_Eng_Unit::Set_Lang()
{
    SetCaption(Lang(268));
    L_SW_Desc->SetCaption(Lang(269));
    Btn_OK->SetCaption(Lang(270));
    Btn_Cancel->SetCaption(Lang(271));
    Label1->SetCaption(Lang(272));
    Label2->SetCaption(Lang(273));
    Label3->SetCaption(Lang(274));
    Label4->SetCaption(Lang(275));
    Btn_Select_Eng_Unit->SetCaption(Lang(276));
}

void TFBACnet_Eng_Unit::Prepare(const QString &Code_Text)
{
    E_Selected_EU->SetText(Code_Text);
    Label5->SetCaption("-> " + Desc_Unit(StrToIntDef(E_Selected_EU->Text(), -1)));
}

bool TFBACnet_Eng_Unit::Pick(QString &Code_Text)
{
    Prepare(Code_Text);
    if (ShowModal() != mrOk)
        return false;
    Code_Text = E_Selected_EU->Text();
    return true;
}
