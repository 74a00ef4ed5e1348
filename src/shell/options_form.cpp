#include "shell/options_form.h"
#include "controls/form_colors.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/images.h"
#include "platform/ui/stdbuttons.h"
#include "platform/ui/tabs.h"
#include "platform/ui/labels.h"
#include "core/language.h"

TFSoftOptions::TFSoftOptions(TComponent *AOwner) : TForm(AOwner)
{
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    EscapeCancels = true;
    SetClientWidth(420);
    SetClientHeight(360);
    const TFormKit K(this);
    const TTitle Title = Make_Title(K, Dialog_Title_Look);
    L_SW_Code = Title.L_SW_Code;
    L_SW_Desc = Title.L_SW_Desc;
    PageControl1 = K.Make<TPageControl>("PageControl1", 8, 52, 404, 264);
    for (TTabSheet **P : {&TS_Language, &TS_Con_Options, &TS_Soft_Settings}) {
        *P = new TTabSheet(this);
        (*P)->SetPageControl(PageControl1);
    }
    // Language page: slots 1-3 down the left column, 4-6 down the right.
    const TFormKit Lang_Page = K.On(TS_Language);
    L_Sel_Lang = Lang_Page.Text("L_Sel_Lang", 8, 8);
    for (int J = 0; J < Language_Slot_Count; ++J) {
        const int Left = J < 3 ? 16 : 200, Top = 30 + (J % 3) * 56;
        I_L[J] = Lang_Page.Make<TImage>(QStringLiteral("I_L%1").arg(J + 1), Left, Top, 48, 48);
        I_L[J]->SetStretch(true);
        L_L[J] = Lang_Page.Text(QStringLiteral("L_L%1").arg(J + 1), Left + 56, Top + 16);
        I_L[J]->OnClick = [this, J](TObject *) { LangClick(J + 1); };
        L_L[J]->OnClick = [this, J](TObject *) { LangClick(J + 1); };
    }
    L_Page_Lang = Lang_Page.Text("L_Page_Lang", 150, 208);
    Btn_Prev = Lang_Page.Make<TLbButton>("Btn_Prev", 8, 202, 80, 25);
    Btn_Next = Lang_Page.Make<TLbButton>("Btn_Next", 300, 202, 80, 25);
    Btn_Prev->OnClick = [this](TObject *) {
        Model.Previous_Page();
        Show_Lang_Page();
    };
    Btn_Next->OnClick = [this](TObject *) {
        Model.Next_Page();
        Show_Lang_Page();
    };
    // Connection page.
    const TFormKit Con_Page = K.On(TS_Con_Options);
    CB_En_Con = Con_Page.Make<TCheckBox>("CB_En_Con", 16, 16, 360, 17);
    CB_Update = Con_Page.Make<TCheckBox>("CB_Update", 16, 44, 360, 17);
    Btn_Check_Update = Con_Page.Make<TLbButton>("Btn_Check_Update", 16, 76, 160, 25);
    LL_Check_Update = Con_Page.Text("LL_Check_Update", 16, 112);
    LL_Check_Update->SetCursor(crHandPoint);
    LL_Check_Update->OnClick = [this](TObject *) { Open_Version_Link(Check_Link); };
    Btn_Check_Update->OnClick = [this](TObject *) { Btn_Check_UpdateClick(); };
    // Table options (fixed English).
    TS_Soft_Settings->SetCaption(QStringLiteral("Software Settings"));
    const TFormKit Settings_Page = K.On(TS_Soft_Settings);
    CB_Soft_Set_Jump_Table = Settings_Page.Make<TCheckBox>(
        "CB_Soft_Set_Jump_Table", QStringLiteral("Jump into next field in the tables by pressing the Enter Key"), 16,
        16, 380, 17);
    CB_DoubleClick_Auto_Size = Settings_Page.Make<TCheckBox>(
        "CB_DoubleClick_Auto_Size", QStringLiteral("Enable Auto Size of Table Columns by Double Click"), 16, 44, 380,
        17);
    for (TCheckBox *B : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        B->OnClick = [this](TObject *) { Update_CheckBox(); };

    Btn_OK = K.Make<TLbButton>("Btn_OK", 236, 326, 80, 25);
    Btn_Cancel = K.Make<TLbButton>("Btn_Cancel", 326, 326, 80, 25);
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_OK->OnClick = [this](TObject *) { Btn_OKClick(); };

    Model.Confirm = [](const QString &Question) {
        return MessageDlg(Question, mtConfirmation, mbYesNo) == mrYes;
    };
    Model.Report_Error = [](const QString &Text) { MessageDlg(Text, mtError, mbOKOnly); };
    Model.Change_Language = [this] {
        if (Change_Language)
            Change_Language();
        else
            Set_Lang();
    };
    L_SW_Code->SetCaption(SW_Code);
    TS_Con_Options->SetTabVisible(Shows_Connection_Options());
    Set_Lang();
}

TFSoftOptions::~TFSoftOptions() = default;

void TFSoftOptions::Set_Lang()
{
    SetCaption(Lang(38));
    L_SW_Desc->SetCaption(Lang(39));
    TS_Language->SetCaption(Lang(40));
    TS_Con_Options->SetCaption(Lang(41));
    L_Sel_Lang->SetCaption(Lang(42) + Model.Language_In_Use);
    L_Page_Lang->SetCaption(Lang(43) + QStringLiteral("1") + Lang(44) + QStringLiteral("1"));
    Btn_Prev->SetCaption(Lang(45));
    Btn_Next->SetCaption(Lang(46));
    CB_En_Con->SetCaption(Lang(47));
    CB_Update->SetCaption(Lang(48));
    Btn_Check_Update->SetCaption(Lang(49));
    Btn_OK->SetCaption(Lang(50));
    Btn_Cancel->SetCaption(Lang(51));
}

void TFSoftOptions::DoShow()
{
    FormShow();
    TForm::DoShow();
}

void TFSoftOptions::FormShow()
{
    Model.Show();
    // Setting a box fires the shared click handler, which reads the boxes
    // only for their enabling: the flags are taken from the model here and
    // from the boxes at OK.
    CB_En_Con->SetChecked(Model.En_Con_Checked);
    CB_Update->SetChecked(Model.Update_Checked);
    CB_Soft_Set_Jump_Table->SetChecked(Model.Jump_Table_Checked);
    CB_DoubleClick_Auto_Size->SetChecked(Model.DoubleClick_Auto_Size_Checked);
    Update_CheckBox();
    LL_Check_Update->SetVisible(false);
    PageControl1->SetActivePage(TS_Language);
    Show_Lang_Page();
}

void TFSoftOptions::Show_Lang_Page()
{
    L_Sel_Lang->SetCaption(Model.Sel_Lang_Caption);
    L_Page_Lang->SetCaption(Model.Page_Caption);
    Btn_Prev->SetVisible(Model.Prev_Visible);
    Btn_Next->SetVisible(Model.Next_Visible);
    for (int J = 0; J < Language_Slot_Count; ++J) {
        const TLanguageSlot &S = Model.Slots[J];
        L_L[J]->SetVisible(S.Visible);
        L_L[J]->SetCaption(S.Name);
        bool Shown = S.Visible && !S.Picture.isEmpty();
        if (Shown) {
            // A flag that cannot be read is left out; the name still shows.
            try {
                I_L[J]->Picture()->LoadFromFile(S.Picture);
            } catch (const Exception &) {
                Shown = false;
            }
        }
        I_L[J]->SetVisible(Shown);
    }
}

void TFSoftOptions::Update_CheckBox()
{
    const TConnectionEnabling E = ::Update_CheckBox(CB_En_Con->Checked(), CB_Update->Checked());
    CB_Update->SetEnabled(E.Update_Enabled);
    Btn_Check_Update->SetEnabled(E.Check_Update_Enabled);
}

void TFSoftOptions::LangClick(int Slot)
{
    if (Model.Lang_Click(Slot))
        Show_Lang_Page();
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    if (Version_Service_Configured())
        Check_Link = Manual_Check_Link(Check ? Check() : Check_Version());
    else
        Check_Link = No_Service_Link();
    LL_Check_Update->SetCaption(Lang(Check_Link.Text));
    LL_Check_Update->Font()->SetColor(Check_Link.Url.isEmpty() ? TColor(clWindowText) : Link_Color);
    LL_Check_Update->SetVisible(Check_Link.Visible);
}

void TFSoftOptions::Btn_OKClick()
{
    Model.En_Con_Checked = CB_En_Con->Checked();
    Model.Update_Checked = CB_Update->Checked();
    Model.Jump_Table_Checked = CB_Soft_Set_Jump_Table->Checked();
    Model.DoubleClick_Auto_Size_Checked = CB_DoubleClick_Auto_Size->Checked();
    Model.Apply_OK();
    SetModalResult(mrOk);
    if (After_OK)
        After_OK();
}
