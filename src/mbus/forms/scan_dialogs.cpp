#include "mbus/forms/scan_dialogs.h"

#include "controls/form_colors.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "core/int_reading.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/labels.h"
#include "platform/ui/stdbuttons.h"

TFInsertKeyWireless *FInsertKeyWireless = nullptr;
TFScanModbusStart *FScanModbusStart = nullptr;
TFModbusStartAdd_SD *FModbusStartAdd_SD = nullptr;

namespace {

constexpr int Key_Length = 32;
constexpr int Text_Key_Chars = 1703;
constexpr int Text_Key_Length = 1704;
constexpr int Text_Start_Range = 1806;
constexpr int Text_Error_Row = 2208;
constexpr int Text_Row_Empty = 2209;
constexpr int Text_Row_Range = 2210;
constexpr TColor Start_Column_Color = TColor(0xFEFBE0); // RGB (224, 251, 254)

void Dialog_Error(const QString &Text) { MessageDlg(Text, mtError, mbOKOnly); }

// A borderless panel in the dialog's colour, along one edge.
TPanel *Strip(const TFormKit &K, const char *Name, int Top, int Height, TAlign Align)
{
    TPanel *P = K.Make<TPanel>(Name, 0, Top, K.Parent()->ClientWidth(), Height);
    P->SetAlign(Align);
    P->SetBevelOuter(bvNone);
    P->SetParentColor(true);
    return P;
}

// The button row at the bottom: OK (the dialog checks before it closes)
// and Cancel.
void Buttons(TForm *F, int Height, int Button_Top, TLbButton *&OK, TLbButton *&Cancel, TNotifyEvent On_OK)
{
    const TFormKit K(F);
    const TFormKit B = K.On(Strip(K, "P_Buttons", F->ClientHeight() - Height, Height, alBottom));
    OK = B.Make<TLbButton>("Btn_OK", "OK", 16, Button_Top, 110, 28);
    OK->OnClick = std::move(On_OK);
    Cancel = B.Make<TLbButton>("Btn_Cancel", "Cancel", 134, Button_Top, 110, 28);
    Cancel->SetModalResult(mrCancel);
}

} // namespace

// ---- the key of an encrypted wireless meter ---------------------------------------------

TFInsertKeyWireless::~TFInsertKeyWireless()
{
    if (FInsertKeyWireless == this)
        FInsertKeyWireless = nullptr;
}

TFInsertKeyWireless::TFInsertKeyWireless(TComponent *AOwner) : TForm(AOwner)
{
    BeginLoading();
    SetBorderStyle(bsNone);
    SetColor(Form_Color);
    Font()->SetName("Verdana");
    Font()->SetHeight(-11);
    EscapeCancels = true;
    SetClientSize(481, 47);
    const TFormKit K(this);
    L_InsKey = K.Text("L_InsKey", 8, 16, "Insert Key (HEX)");
    E_Key = K.Make<TEdit>("E_Key", 118, 13, 239, 21);
    E_Key->SetCharCase(ecUpperCase);
    E_Key->SetMaxLength(Key_Length);
    Btn_OK = K.Make<TLbButton>("Btn_OK", "OK", 363, 10, 52, 27);
    Btn_OK->OnClick = [this](TObject *S) { Btn_OKClick(S); };
    Btn_Cancel = K.Make<TLbButton>("Btn_Cancel", "Cancel", 421, 10, 52, 27);
    Btn_Cancel->SetModalResult(mrCancel);
    EndLoading();
    // Without a border the dialog draws its own frame.
    OnPaint = [this](TObject *) {
        TCanvas *C = Canvas();
        C->Pen()->SetColor(clGray);
        C->Brush()->SetStyle(bsClear);
        C->Rectangle(0, 0, ClientWidth(), ClientHeight());
    };
    OnCreate = [this](TObject *S) { FormCreate(S); };
    DoCreate();
}

void TFInsertKeyWireless::FormCreate(TObject *)
{
    SetClientSize(481, 47);
    Set_Lang();
}

void TFInsertKeyWireless::Set_Lang()
{
    L_InsKey->SetCaption(Lang(1700));
    Btn_OK->SetCaption(Lang(1701));
    Btn_Cancel->SetCaption(Lang(1702));
}

bool TFInsertKeyWireless::Check_Data(const QString &Key)
{
    for (const QChar C : Key)
        if (!((C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'F')))
            return false;
    return true;
}

void TFInsertKeyWireless::Btn_OKClick(TObject *)
{
    const QString Key = E_Key->Text();
    if (Key.size() != Key_Length)
        return Dialog_Error(Lang(Text_Key_Length));
    if (!Check_Data(Key))
        return Dialog_Error(Lang(Text_Key_Chars));
    SetModalResult(mrOk);
}

// ---- the start register -----------------------------------------------------------------

TFScanModbusStart::~TFScanModbusStart()
{
    if (FScanModbusStart == this)
        FScanModbusStart = nullptr;
}

TFScanModbusStart::TFScanModbusStart(TComponent *AOwner) : TForm(AOwner)
{
    BeginLoading();
    Dialog_Frame(this, 331, 162);
    const TFormKit K(this);
    const TTitle Title = Make_Title(K, Small_Panel_Title_Look);
    P_Title = Title.P_Title;
    L_SW_Code = Title.L_SW_Code;
    L_SW_Desc = Title.L_SW_Desc;
    L_StartModAdd = K.Text("L_StartModAdd", 16, 70, "Insert the Start Address for Modbus Registers");
    E_StartModAdd = K.Make<TEdit>("E_StartModAdd", 16, 90, 121, 21);
    Buttons(this, 40, 6, Btn_OK, Btn_Cancel, [this](TObject *S) { Btn_OKClick(S); });
    EndLoading();
    OnCreate = [this](TObject *S) { FormCreate(S); };
    DoCreate();
}

void TFScanModbusStart::FormCreate(TObject *)
{
    SetClientSize(331, 162);
    Set_Lang();
}

void TFScanModbusStart::Set_Lang()
{
    SetCaption(Lang(1800));
    L_SW_Code->SetCaption(Lang(1801));
    L_SW_Desc->SetCaption(Lang(1802));
    L_StartModAdd->SetCaption(Lang(1803));
    Btn_OK->SetCaption(Lang(1804));
    Btn_Cancel->SetCaption(Lang(1805));
}

void TFScanModbusStart::Btn_OKClick(TObject *)
{
    const int32_t V = Int_Or(E_StartModAdd->Text(), TInt_Reading::Val, -1);
    if (V < 1 || V > 65535)
        return Dialog_Error(Lang(Text_Start_Range));
    StartModAdd = V;
    SetModalResult(mrOk);
}

// ---- the start address of every meter ---------------------------------------------------

TFModbusStartAdd_SD::~TFModbusStartAdd_SD()
{
    if (FModbusStartAdd_SD == this)
        FModbusStartAdd_SD = nullptr;
}

TFModbusStartAdd_SD::TFModbusStartAdd_SD(TComponent *AOwner) : TForm(AOwner)
{
    BeginLoading();
    Dialog_Frame(this, 511, 336);
    const TFormKit K(this);
    const TTitle Title = Make_Title(K, Panel_Title_Look);
    P_Title = Title.P_Title;
    L_SW_Code = Title.L_SW_Code;
    L_SW_Desc = Title.L_SW_Desc;
    const TFormKit O = K.On(Strip(K, "P_Options", 69, 33, alTop));
    CB_En_NodeState = O.Make<TCheckBox>("CB_En_NodeState", "Enable Node State", 16, 8, 200, 17);
    CB_En_IndNum = O.Make<TCheckBox>("CB_En_IndNum", "Enable Identification Number", 232, 8, 260, 17);
    Buttons(this, 46, 9, Btn_OK, Btn_Cancel, [this](TObject *S) { Btn_OKClick(S); });

    sga = K.Make<ZAzoRadoroDero>("sga");
    sga->SetAlign(alClient);
    sga->SetColCount(2);
    sga->SetRowCount(2);
    sga->SetFixedRows(1);
    sga->SetFixedCols(0);
    sga->SetOptions(TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine | goColSizing |
                    goEditing);
    sga->EnableHTML = false;
    sga->SetURLShow(false);
    sga->SyncColumns();
    sga->Columns()->Items(0)->ReadOnly = true;
    sga->Columns()->Items(1)->SetColor(Start_Column_Color);
    sga->SetColWidths(0, 200);
    sga->SetColWidths(1, 200);
    EndLoading();
    OnCreate = [this](TObject *S) { FormCreate(S); };
    DoCreate();
}

void TFModbusStartAdd_SD::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(511, 336);
    Set_Lang();
}

void TFModbusStartAdd_SD::Set_Lang()
{
    SetCaption(Lang(2200));
    L_SW_Desc->SetCaption(Lang(2201));
    CB_En_NodeState->SetCaption(Lang(2202));
    CB_En_IndNum->SetCaption(Lang(2203));
    sga->Columns()->Items(0)->SetHeader(Lang(2204));
    sga->Columns()->Items(1)->SetHeader(Lang(2205));
    Btn_OK->SetCaption(Lang(2206));
    Btn_Cancel->SetCaption(Lang(2207));
}

void TFModbusStartAdd_SD::Fill(const QStringList &Meters)
{
    // The grid keeps one (empty) data row below its header even for no meter.
    sga->SetRowCount(std::max<int>(2, int(Meters.size()) + 1));
    if (Meters.isEmpty()) {
        sga->SetCells(0, 1, QString());
        sga->SetCells(1, 1, QString());
    }
    for (int I = 0; I < Meters.size(); ++I) {
        sga->SetCells(0, I + 1, Meters[I]);
        sga->SetCells(1, I + 1, QStringLiteral("1"));
    }
    m_meters = int(Meters.size());
}

int TFModbusStartAdd_SD::Data_Rows() const { return m_meters; }

bool TFModbusStartAdd_SD::Check_Data()
{
    for (int R = 1; R <= Data_Rows(); ++R) {
        const QString Cell = sga->Cells(1, R);
        if (Cell.isEmpty()) {
            Dialog_Error(Lang(Text_Error_Row) + QString::number(R) + Lang(Text_Row_Empty));
            return false;
        }
        const int32_t V = Int_Or(Cell, TInt_Reading::Val, -1);
        if (V < 1 || V > 59999) {
            Dialog_Error(Lang(Text_Error_Row) + QString::number(R) + Lang(Text_Row_Range));
            return false;
        }
    }
    return true;
}

void TFModbusStartAdd_SD::Btn_OKClick(TObject *)
{
    if (Check_Data())
        SetModalResult(mrOk);
}

std::vector<int32_t> TFModbusStartAdd_SD::Start_Addresses()
{
    std::vector<int32_t> A;
    for (int R = 1; R <= Data_Rows(); ++R)
        A.push_back(Int_Or(sga->Cells(1, R), TInt_Reading::Val, 1));
    return A;
}
