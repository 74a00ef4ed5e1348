#include "shell/project_forms.h"

#include "controls/form_colors.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edits.h"
#include "platform/ui/labels.h"
#include "platform/ui/listbox.h"
#include "shell/form_registry.h"
#include "core/language.h"
#include "core/projects.h"
#include "shell/main_form.h"

TFNew_Project *FNew_Project = nullptr;
TFOpenConf *FOpenConf = nullptr;

namespace {

void Dialog_Look(TForm *F, const char *Name, int Width, int Height)
{
    F->SetName(QString::fromLatin1(Name));
    F->SetBorderStyle(bsDialog);
    F->SetBorderIcons(biSystemMenu);
    F->SetPosition(poScreenCenter);
    F->EscapeCancels = true;
    F->SetColor(Form_Color);
    F->Font()->SetName(QStringLiteral("Tahoma"));
    F->Font()->SetSize(8);
    F->SetClientWidth(Width);
    F->SetClientHeight(Height);
}

void Title_Labels(TForm *F, TLabel *&Code, TLabel *&Desc)
{
    const TTitle T = Make_Title(TFormKit(F), {.Left = 12, .Code_Top = 8, .Desc_Top = 34, .Code_Font_Height = -20,
                                              .Code_Bold = true, .Color = clGray});
    Code = T.L_SW_Code;
    Desc = T.L_SW_Desc;
}

void Error_Box(int Text) { MessageDlg(Lang(Text), mtError, mbOKOnly); }

} // namespace

// ---- TFNew_Project ----------------------------------------------------------------

TFNew_Project::TFNew_Project(TComponent *AOwner) : TForm(AOwner), m_type(TFLoomwrightFirmWare::Config.Type)
{
    FNew_Project = this;
    BeginLoading();
    Dialog_Look(this, "FNew_Project", 331, 162);
    Title_Labels(this, L_SW_Code, L_SW_Desc);
    const TFormKit K(this);
    Label1 = K.Make<TLabel>("Label1", 16, 62);
    E_New_Proj = K.Make<TEdit>("E_New_Proj", 16, 80, 299, 21);
    E_New_Proj->SetTabOrder(0);
    E_New_Proj->OnKeyPress = [this](TObject *, TKeyChar &Key) {
        if (Key == 13) {
            Key = 0;
            Btn_OKClick(Btn_OK);
        }
    };
    Btn_OK = K.Make<TLbButton>("Btn_OK", 72, 118, 88, 30);
    Btn_OK->OnClick = [this](TObject *S) { Btn_OKClick(S); };
    Btn_Cancel = K.Make<TLbButton>("Btn_Cancel", 172, 118, 88, 30);
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_Cancel->SetCancel(true);
    EndLoading();
    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
}

TFNew_Project::~TFNew_Project()
{
    if (FNew_Project == this)
        FNew_Project = nullptr;
}

void TFNew_Project::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientWidth(331);
    SetClientHeight(162);
    Type_Form = 0;
    Set_Lang();
}

void TFNew_Project::FormShow(TObject *)
{
    Set_Lang();
    E_New_Proj->SetText(QString());
    if (E_New_Proj->CanFocus())
        E_New_Proj->SetFocus();
}

void TFNew_Project::Set_Lang()
{
    const int Base = Type_Form == 1 ? 1600 : 25;
    SetCaption(Lang(Base));
    L_SW_Desc->SetCaption(Lang(Base + 1));
    Label1->SetCaption(Lang(Base + 2));
    Btn_OK->SetCaption(Lang(Base + 3));
    Btn_Cancel->SetCaption(Lang(Base + 4));
}

void TFNew_Project::Btn_OKClick(TObject *)
{
    if (Type_Form == 1) {
        QString Path;
        const int Error = Check_Template_Name(E_New_Proj->Text(), Path);
        if (Error) {
            Error_Box(Error);
            return;
        }
        Template_Name = Path;
        SetModalResult(mrOk);
        return;
    }
    const int Error = Create_Project(E_New_Proj->Text(), m_type);
    if (Error) {
        Error_Box(Error);
        return;
    }
    SetModalResult(mrOk);
}

bool Ask_New_Template_Name(QString &Template_Name)
{
    if (!FNew_Project)
        Application->CreateForm(FNew_Project);
    FNew_Project->Type_Form = 1;
    const bool Ok = FNew_Project->ShowModal() == mrOk;
    FNew_Project->Type_Form = 0;
    if (Ok)
        Template_Name = FNew_Project->Template_Name;
    return Ok;
}

// ---- TFOpenConf ----------------------------------------------------------------------

TFOpenConf::TFOpenConf(TComponent *AOwner) : TForm(AOwner)
{
    FOpenConf = this;
    BeginLoading();
    Dialog_Look(this, "FOpenConf", 377, 351);
    Title_Labels(this, L_SW_Code, L_SW_Desc);
    const TFormKit K(this);
    Label1 = K.Make<TLabel>("Label1", 16, 60);
    ListBox1 = K.Make<TListBox>("ListBox1", 16, 78, 345, 214);
    ListBox1->SetTabOrder(0);
    ListBox1->OnClick = [this](TObject *S) { ListBox1Click(S); };
    // A double click on an entry opens it, as OK does.
    ListBox1->OnDblClick = [this](TObject *S) {
        ListBox1Click(S);
        if (ListBox1->ItemIndex() >= 0)
            SetModalResult(mrOk);
    };
    Btn_OK = K.Make<TLbButton>("Btn_OK", 94, 306, 88, 30);
    Btn_OK->SetModalResult(mrOk);
    Btn_OK->SetDefault(true);
    Btn_Cancel = K.Make<TLbButton>("Btn_Cancel", 196, 306, 88, 30);
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_Cancel->SetCancel(true);
    EndLoading();
    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
}

TFOpenConf::~TFOpenConf()
{
    if (FOpenConf == this)
        FOpenConf = nullptr;
}

void TFOpenConf::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientWidth(377);
    SetClientHeight(351);
    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    SetCaption(Lang(33));
    L_SW_Desc->SetCaption(Lang(34));
    Label1->SetCaption(Lang(35));
    Btn_OK->SetCaption(Lang(36));
    Btn_Cancel->SetCaption(Lang(37));
}

void TFOpenConf::FormShow(TObject *)
{
    SL = Load_Existing_Configuration();
    ListBox1->Items()->Clear();
    ListBox1->Items()->AddStrings(SL);
    const int Index = Open_Conf_Selection(SL);
    ListBox1->SetItemIndex(Index);
    if (Index >= 0)
        Name_Conf = SL[Index];
    if (ListBox1->CanFocus())
        ListBox1->SetFocus();
}

void TFOpenConf::ListBox1Click(TObject *)
{
    const int I = ListBox1->ItemIndex();
    if (I >= 0 && I < SL.size())
        Name_Conf = ListBox1->Items()->Get(I);
}

