#include "shell/boot_forms.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "platform/ui/application.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edits.h"
#include "platform/ui/stdbuttons.h"
#include "platform/ui/labels.h"
#include "platform/ui/images.h"
#include "core/language.h"

#include <memory>

namespace {

// The glyph of the port list's refresh button: a round arrow, on a background
// the button treats as transparent (its corner pixel).
std::unique_ptr<TBitmap> Refresh_Glyph()
{
    auto B = std::make_unique<TBitmap>(16, 16);
    TCanvas *C = B->Canvas();
    C->Brush()->SetColor(clFuchsia);
    C->FillRect(TRect(0, 0, 16, 16));
    const TColor Ink = TColor(0x00306010);
    C->Pen()->SetColor(Ink);
    C->Pen()->SetWidth(2);
    // Three quarters of a circle, from the top round to the right ...
    C->Arc(2, 2, 14, 14, 8, 2, 14, 8);
    // ... ending in a head that points on round.
    C->Pen()->SetWidth(1);
    C->Brush()->SetColor(Ink);
    C->Polygon({TPoint(6, 0), TPoint(11, 3), TPoint(6, 6)});
    return B;
}

TLabel *Caption_At(TForm *Form, const QString &Name, int Left, int Top)
{
    return Make<TLabel>(Form, Form, Name, Left, Top, 65, 13);
}

TLbButton *Button_At(TForm *Form, const QString &Name, int Left, int Top, int Width = 90)
{
    return Make<TLbButton>(Form, Form, Name, Left, Top, Width, 25);
}

// The two update dialogs (Ethernet, serial) share their look, the title
// lines, the options page and how an update is started.

template <class Dialog> void Make_Title(Dialog *D)
{
    D->SetBorderStyle(bsDialog);
    D->SetPosition(poScreenCenter);
    // Page 2 hides Cancel: Escape still leaves it, as the close box does.
    D->EscapeCancels = true;
    TTitle_Look Look = Dialog_Title_Look;
    Look.Label_Width = 65;
    Look.Label_Height = 13;
    const TTitle Title = Make_Title(TFormKit(D), Look);
    D->L_SW_Code = Title.L_SW_Code;
    D->L_SW_Desc = Title.L_SW_Desc;
}

template <class Dialog> void Make_Options_Page(Dialog *D)
{
    D->CB_Firmware = Make<TCheckBox>(D, D, "CB_Firmware", 36, 96, 280, 17);
    D->CB_Read_Firm = Make<TCheckBox>(D, D, "CB_Read_Firm", 56, 119, 260, 17);
    D->CB_Conf = Make<TCheckBox>(D, D, "CB_Conf", 36, 142, 280, 17);
    D->CB_Read_Conf = Make<TCheckBox>(D, D, "CB_Read_Conf", 56, 165, 260, 17);
    for (TCheckBox *B : {D->CB_Firmware, D->CB_Read_Firm, D->CB_Conf, D->CB_Read_Conf})
        B->SetChecked(true);
    D->L_Options = Caption_At(D, "L_Options", 16, 75);
    D->Btn_Update = Button_At(D, "Btn_Update", 16, Boot_Update_Button_Top, 200);
}

// The size and texts once every control is made, then page 1.
template <class Dialog> void Finish_Dialog(Dialog *D)
{
    D->L_SW_Code->SetCaption(SW_Code);
    D->SetClientWidth(Boot_Client_Width);
    D->SetClientHeight(Boot_Client_Height);
    D->Set_Lang();
}

template <class Dialog> void Read_Options(Dialog *D, TBootOptions &O)
{
    O.Firmware = D->CB_Firmware->Checked();
    O.Read_Firm = D->CB_Read_Firm->Checked();
    O.Conf = D->CB_Conf->Checked();
    O.Read_Conf = D->CB_Read_Conf->Checked();
}

// Page 1 shows the dialog's own controls, page 2 the options (made at their
// places by Make_Options_Page).
template <class Dialog> void Show_Dialog_Page(Dialog *D, bool First, std::initializer_list<TControl *> Page1)
{
    for (TControl *c : Page1)
        c->SetVisible(First);
    for (TControl *c : std::initializer_list<TControl *>{D->L_Options, D->CB_Firmware, D->CB_Read_Firm, D->CB_Conf,
                                                         D->CB_Read_Conf, D->Btn_Update})
        c->SetVisible(!First);
}

// A job file or start that fails is told in an error box; nothing is started then.
template <class Start> void Start_Update(Start &&Run)
{
    try {
        Run();
    } catch (const Exception &E) {
        Show_Update_Error(E.Message);
    }
}

} // namespace

// ---- TFBootTCP ----------------------------------------------------------------------------

TFBootTCP::TFBootTCP(TComponent *AOwner) : TForm(AOwner), Ping(std::make_unique<TIcmpEchoClient>())
{
    Make_Title(this);
    L_IP_Address = Caption_At(this, "L_IP_Address", 16, 58);
    TEdit **Fields[4] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
    for (int i = 0; i < 4; ++i) {
        *Fields[i] = Make<TEdit>(this, this, QStringLiteral("E_IP%1").arg(i + 1), 16 + i * 50, 78, 36, 21);
        (*Fields[i])->SetText(QStringLiteral("0"));
        if (i < 3) {
            L_Dot[i] = Caption_At(this, QStringLiteral("L_Dot%1").arg(i + 1), 16 + i * 50 + 40, 84);
            L_Dot[i]->SetCaption(QStringLiteral("."));
        }
    }
    // The fields take digits only; "." in the first three moves on to the
    // next field and is swallowed. Control keys (Backspace ...) pass.
    for (int i = 0; i < 4; ++i)
        E_IP(i)->OnKeyPress = [this, i](TObject *, TKeyChar &Key) {
            if ((Key >= u'0' && Key <= u'9') || Key < u' ')
                return;
            const bool Dot = Key == u'.';
            Key = 0;
            if (Dot && i < 3 && E_IP(i + 1)->CanFocus())
                E_IP(i + 1)->SetFocus();
        };
    L_Ping = Caption_At(this, "L_Ping", 16, 112);
    Btn_Ping = Button_At(this, "Btn_Ping", 16, 132);
    LPing = Caption_At(this, "LPing", 116, 138);
    Btn_Cancel = Button_At(this, "Btn_Cancel", 150, 190);
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_Next = Button_At(this, "Btn_Next", 250, 190);
    Make_Options_Page(this);
    Btn_Ping->OnClick = [this](TObject *) { LbButton1Click(); };
    Btn_Next->OnClick = [this](TObject *) { LbButton2Click(); };
    Btn_Update->OnClick = [this](TObject *) { LbButton4Click(); };

    Check_Env.Process_Messages = [] {
        if (Application)
            Application->ProcessMessages();
    };
    Finish_Dialog(this);
    Show_Page();
}

TFBootTCP::~TFBootTCP() = default;

TEdit *TFBootTCP::E_IP(int i) const
{
    TEdit *const F[4] = {E_IP1, E_IP2, E_IP3, E_IP4};
    return F[i];
}

void TFBootTCP::Set_Lang()
{
    SetCaption(Lang(57));
    L_SW_Desc->SetCaption(Lang(57));
    L_IP_Address->SetCaption(Boot_TCP_Model_Code(Type).isEmpty() ? Lang(58) : Boot_TCP_IP_Label(Type));
    L_Ping->SetCaption(Lang(59));
    Btn_Ping->SetCaption(Lang(60));
    Btn_Cancel->SetCaption(Lang(61));
    Btn_Next->SetCaption(Lang(62));
    L_Options->SetCaption(Lang(63));
    CB_Firmware->SetCaption(Lang(64));
    CB_Read_Firm->SetCaption(Lang(65));
    CB_Conf->SetCaption(Lang(66));
    CB_Read_Conf->SetCaption(Lang(67));
    Btn_Update->SetCaption(Lang(68));
    Show_LPing();
}

void TFBootTCP::DoShow()
{
    FormShow();
    TForm::DoShow();
}

void TFBootTCP::FormShow()
{
    Read_Fields();
    Boot_TCP_Form_Show(State);
    for (int i = 0; i < 4; ++i)
        E_IP(i)->SetText(State.E_IP[i]);
    L_SW_Code->SetCaption(SW_Code);
    // A type without a model code keeps the label as it was.
    if (!Boot_TCP_Model_Code(Type).isEmpty())
        L_IP_Address->SetCaption(Boot_TCP_IP_Label(Type));
    Show_LPing();
    Show_Page();
}

void TFBootTCP::Read_Fields()
{
    for (int i = 0; i < 4; ++i)
        State.E_IP[i] = E_IP(i)->Text();
    Read_Options(this, State.Options);
}

void TFBootTCP::Show_LPing()
{
    LPing->SetCaption(State.LPing_Text < 0 ? QString() : Lang(State.LPing_Text));
    LPing->Font()->SetColor(State.LPing_Color);
}

void TFBootTCP::Show_Page()
{
    Show_Dialog_Page(this, State.Page == 1,
                     {L_IP_Address, E_IP1, E_IP2, E_IP3, E_IP4, L_Dot[0], L_Dot[1], L_Dot[2], L_Ping, Btn_Ping, LPing,
                      Btn_Cancel, Btn_Next});
}

void TFBootTCP::LbButton1Click()
{
    Read_Fields();
    Boot_TCP_Device_Check(State, *Ping, Check_Env);
    Show_LPing();
}

void TFBootTCP::LbButton2Click()
{
    Read_Fields();
    if (Boot_TCP_Next(State))
        Show_Page();
}

void TFBootTCP::LbButton4Click()
{
    Read_Fields();
    Start_Update([this] { Boot_TCP_Update(State, Type); });
}

// ---- TFBootSer ----------------------------------------------------------------------------

TFBootSer::TFBootSer(TComponent *AOwner) : TForm(AOwner)
{
    Make_Title(this);
    const int Lefts[5] = {16, 36, 36, 36, 36};
    const int Tops[5] = {75, 93, 112, 131, 176};
    for (int i = 0; i < 5; ++i)
        L_Steps[i] = Caption_At(this, QStringLiteral("L_Step%1").arg(i + 1), Lefts[i], Tops[i]);
    CB_Com = Make<TComboBox>(this, this, "CB_Com", 54, 151, 145, 21);
    CB_Com->SetStyle(csDropDownList);
    Btn_COM_List = Button_At(this, "Btn_COM_List", 209, 148, 25);
    Btn_COM_List->SetShowHint(true);
    Btn_COM_List->SetGlyph(Refresh_Glyph().get());
    Btn_Cancel = Button_At(this, "Btn_Cancel", 150, 200);
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_Next = Button_At(this, "Btn_Next", 250, 200);
    Make_Options_Page(this);
    Btn_COM_List->OnClick = [this](TObject *) { update_ComPort(); };
    Btn_Next->OnClick = [this](TObject *) { Btn_NextClick(); };
    Btn_Update->OnClick = [this](TObject *) { Btn_UpdateClick(); };
    Finish_Dialog(this);
    Show_Page();
}

TFBootSer::~TFBootSer() = default;

void TFBootSer::Set_Lang()
{
    SetCaption(Lang(73));
    L_SW_Desc->SetCaption(Lang(74));
    for (int i = 0; i < 5; ++i)
        L_Steps[i]->SetCaption(Lang(75 + i));
    Btn_COM_List->SetHint(Lang(80));
    L_Options->SetCaption(Lang(81));
    CB_Firmware->SetCaption(Lang(82));
    CB_Read_Firm->SetCaption(Lang(83));
    CB_Conf->SetCaption(Lang(84));
    CB_Read_Conf->SetCaption(Lang(85));
    Btn_Cancel->SetCaption(Lang(86));
    Btn_Next->SetCaption(Lang(87));
    Btn_Update->SetCaption(Lang(88));
}

void TFBootSer::DoShow()
{
    FormShow();
    TForm::DoShow();
}

void TFBootSer::update_ComPort()
{
    ::update_ComPort(State);
    CB_Com->Items()->Clear();
    for (const QString &P : State.Ports)
        CB_Com->Items()->Add(P);
    CB_Com->SetItemIndex(State.ItemIndex);
}

void TFBootSer::FormShow()
{
    L_SW_Code->SetCaption(SW_Code);
    update_ComPort();
    State.Page = 1;
    Show_Page();
}

void TFBootSer::Read_Fields()
{
    State.ItemIndex = CB_Com->ItemIndex();
    Read_Options(this, State.Options);
}

void TFBootSer::Show_Page()
{
    Show_Dialog_Page(this, State.Page == 1,
                     {L_Steps[0], L_Steps[1], L_Steps[2], L_Steps[3], L_Steps[4], CB_Com, Btn_COM_List, Btn_Cancel,
                      Btn_Next});
}

void TFBootSer::Btn_NextClick()
{
    Read_Fields();
    if (Boot_Ser_Next(State))
        Show_Page();
}

void TFBootSer::Btn_UpdateClick()
{
    Read_Fields();
    Start_Update([this] { Boot_Ser_Update(State, Type); });
}

// ---- Update Device ------------------------------------------------------------------------

TFBootTCP *TUpdateFormsGui::Boot_TCP()
{
    if (!m_tcp)
        Application->CreateForm(m_tcp);
    return m_tcp;
}

TFBootSer *TUpdateFormsGui::Boot_Ser()
{
    if (!m_ser)
        Application->CreateForm(m_ser);
    return m_ser;
}

void TUpdateFormsGui::Set_BACnetType(int Value)
{
    Boot_TCP()->SetBACnetType(Value);
}

void TUpdateFormsGui::Show_Boot_TCP()
{
    Boot_TCP()->ShowModal();
}

void TUpdateFormsGui::Show_Boot_Ser()
{
    Boot_Ser()->ShowModal();
}

TUpdateFormsGui &Update_Forms()
{
    static TUpdateFormsGui Forms;
    return Forms;
}

void Update_Device_Gui(int Type)
{
    Update_Device(Update_Forms(), Type);
}
