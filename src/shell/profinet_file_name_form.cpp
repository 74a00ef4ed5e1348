#include "shell/profinet_file_name_form.h"

#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/models.h"
#include "exports/gsdml_export.h"
#include "platform/ui/edits.h"
#include "platform/ui/labels.h"
#include "shell/main_form.h"

TFProfinetFileName *FProfinetFileName = nullptr;

TFProfinetFileName::TFProfinetFileName(TComponent *AOwner) : TForm(AOwner)
{
    FProfinetFileName = this;
    BeginLoading();
    SetName(QStringLiteral("FProfinetFileName"));
    Dialog_Frame(this, 540, 205);
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);
    const TFormKit K(this);
    const TTitle T = Make_Title(K, Dialog_Title_Look);
    L_SW_Code = T.L_SW_Code;
    L_SW_Desc = T.L_SW_Desc;
    Label1 = K.Make<TLabel>("Label1", 16, 62);
    Label2 = K.Make<TLabel>("Label2", 16, 92);
    Label4 = K.Make<TLabel>("Label4", 226, 92);
    Label5 = K.Make<TLabel>("Label5", 420, 92);
    L_XML_Fix1 = K.Make<TLabel>("L_XML_Fix1", 16, 113);
    E_XML_User = K.Make<TEdit>("E_XML_User", 226, 110, 188, 21);
    E_XML_User->SetTabOrder(0);
    L_XML_Fix2 = K.Make<TLabel>("L_XML_Fix2", 420, 113);
    Btn_OK = K.Make<TLbButton>("Btn_OK", 170, 158, 88, 30);
    Btn_OK->OnClick = [this](TObject *S) { Btn_OKClick(S); };
    Btn_Cancel = K.Make<TLbButton>("Btn_Cancel", 282, 158, 88, 30);
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_Cancel->SetCancel(true);
    EndLoading();
    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
}

TFProfinetFileName::~TFProfinetFileName()
{
    if (FProfinetFileName == this)
        FProfinetFileName = nullptr;
}

void TFProfinetFileName::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientWidth(540);
    SetClientHeight(205);
    L_XML_Fix1->SetCaption(GSDML_Fixed_Part_1(TFLoomwrightFirmWare::Config.Type));
    L_XML_Fix2->SetCaption(GSDML_Fixed_Part_2(Date()));
    Set_Lang();
}

void TFProfinetFileName::FormShow(TObject *)
{
    // The date part names the day of the export, also in a program left
    // running over midnight.
    L_XML_Fix2->SetCaption(GSDML_Fixed_Part_2(Date()));
    if (E_XML_User->CanFocus())
        E_XML_User->SetFocus();
}

void TFProfinetFileName::Set_Lang()
{
    SetCaption(Lang(782));
    L_SW_Desc->SetCaption(Lang(783));
    Btn_OK->SetCaption(Lang(784));
    Btn_Cancel->SetCaption(Lang(785));
    Label1->SetCaption(Lang(786));
    Label2->SetCaption(Lang(787));
    Label4->SetCaption(Lang(788));
    Label5->SetCaption(Lang(789));
}

void TFProfinetFileName::Btn_OKClick(TObject *)
{
    Name_File_XML = GSDML_File_Name(L_XML_Fix1->Caption(), E_XML_User->Text(), L_XML_Fix2->Caption());
    SetModalResult(mrOk);
}
