#include "fieldbus/def_offset_form.h"

#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/fileutils.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/splitter.h"
#include "tables/access_form.h"

TFDefOffset *FDefOffset = nullptr;

namespace {

constexpr int Offset_Width = 482;
constexpr int Offset_Height = 610;
constexpr int Title_Height = 69;
constexpr int Slaves_Height = 200;
constexpr int Splitter_Height = 3;
// Each table keeps its header and a row in sight: the bytes pane's labels
// (44 pixels) and page control frame and tabs (34) come on top of the grid's
// header and row (22 each, with their lines).
constexpr int Offset_Pane_Min = 44 + 34 + 2 * (22 + 1);
constexpr int Col_Offset = 1, Col_Mnemonic = 2;

std::vector<TAccess_Column> Slave_Table_Columns()
{
    constexpr TColor Bytes_Color = RGB(255, 255, 213);
    namespace N = Schema::DNET_Net;
    return {{.Header_Text = 800, .Width = 60, .Attr = &N::ID, .Color = RGB(206, 255, 206), .Read_Only = true},
            {.Header_Text = 801, .Width = 90, .Attr = &N::NB_IN, .Color = Bytes_Color, .Read_Only = true},
            {.Header_Text = 802, .Width = 90, .Attr = &N::NB_OUT, .Color = Bytes_Color, .Read_Only = true},
            {.Header_Text = 803, .Width = 220, .Attr = &N::Mnemonic, .Read_Only = true}};
}

std::vector<TAccess_Column> Byte_Columns(int Header_Text)
{
    namespace D = Schema::DNET_DefOff;
    return {{.Header_Text = Header_Text, .Width = 60},
            {.Header_Text = Header_Text + 1, .Width = 90, .Attr = &D::Offset, .Editor = edComboList},
            {.Header_Text = Header_Text + 2, .Width = 300, .Attr = &D::Mnemonic}};
}

// The offset drop-down: "None" and every byte of the area. Its 6001 entries
// are put in when the window is first shown, not when it is made at start:
// many programs never open it.
void Offer_Offsets(ZAzoRadoroDero *G)
{
    TStringList *L = G->Columns()->Items(Col_Offset)->ComboItems();
    if (L->Count() > 0)
        return;
    L->BeginUpdate();
    L->SetCapacity(DNet_Area + 1);
    L->Add(DNet_None);
    L->AddStrings(TAccess_Form::Number_Items(DNet_Area));
    L->EndUpdate();
}

void Set_Headers(ZAzoRadoroDero *G, const std::vector<TAccess_Column> &Columns)
{
    for (int c = 0; c < int(Columns.size()); ++c)
        G->Columns()->Items(c)->SetHeader(Lang(Columns[size_t(c)].Header_Text));
}

// Rows many data rows under the header; a table of none keeps its header fixed.
void Set_Data_Rows(ZAzoRadoroDero *G, int Rows)
{
    G->SetRowCount(Rows + 1);
    if (Rows > 0)
        G->SetFixedRows(1);
}

void Show_Bytes(ZAzoRadoroDero *G, const TDNet_Texts &Offsets, const TDNet_Texts &Mnemonics)
{
    Set_Data_Rows(G, int(Offsets.size()));
    for (qsizetype i = 0; i < Offsets.size(); ++i) {
        G->SetCells(0, int(i) + 1, QString::number(i));
        G->SetCells(Col_Offset, int(i) + 1, Offsets[i]);
        G->SetCells(Col_Mnemonic, int(i) + 1, Mnemonics[i]);
    }
}

void Take_Bytes(ZAzoRadoroDero *G, TDNet_Texts &Offsets, TDNet_Texts &Mnemonics)
{
    for (int r = 1; r < G->RowCount() && r <= Offsets.size(); ++r) {
        Offsets.Set(r - 1, G->Cells(Col_Offset, r));
        Mnemonics.Set(r - 1, G->Cells(Col_Mnemonic, r));
    }
}

} // namespace

TFDefOffset::TFDefOffset(TComponent *AOwner) : TForm(AOwner)
{
    BeginLoading();
    Build_Table_Frame(this, Offset_Width, Offset_Height);
    const TFormKit K(this);

    Panel1 = K.Make<TPanel>("Panel1", 0, Title_Height, Offset_Width, Slaves_Height);
    Panel1->SetAlign(alTop);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetParentColor(true);
    const TFormKit P1 = K.On(Panel1);
    Label1 = P1.Text("Label1", 8, 4);
    ACG_DN_Slaves = P1.Make<ZAzoRadoroDero>("ACG_DN_Slaves", 8, 22, Offset_Width - 16, Slaves_Height - 26);
    Table_Grid(ACG_DN_Slaves, Slave_Table_Columns(), 1);
    Set_Data_Rows(ACG_DN_Slaves, 0);
    ACG_DN_Slaves->FixedRowAlways = true;
    ACG_DN_Slaves->OnClickCell = [this](TObject *S, int, int) { ACG_DN_SlavesClick(S); };
    ACG_DN_Slaves->SetAnchors(TAnchors(akLeft) | akTop | akRight | akBottom);

    // The user shares the height between the slaves and their bytes.
    Splitter1 = K.Make<TSplitter>("Splitter1", 0, Title_Height + Slaves_Height, Offset_Width, Splitter_Height);
    Splitter1->SetAlign(alTop);
    Splitter1->SetMinSize(Offset_Pane_Min);

    const int Top3 = Title_Height + Slaves_Height + Splitter_Height;
    Panel3 = K.Make<TPanel>("Panel3", 0, Top3, Offset_Width, Offset_Height - Top3 - P_Button->Height());
    Panel3->SetAlign(alClient);
    Panel3->SetBevelOuter(bvNone);
    Panel3->SetParentColor(true);
    const TFormKit P3 = K.On(Panel3);
    Label2 = P3.Text("Label2", 8, 4);
    Label3 = P3.Text("Label3", 8, 20);
    PageControl1 = P3.Make<TLoomPageControl>("PageControl1", 8, 40, Offset_Width - 16, Panel3->Height() - 44);
    PageControl1->SetAnchors(TAnchors(akLeft) | akTop | akRight | akBottom);
    PageControl1->SetTabBackGroundColor(Form_Color);
    TabSheet1 = Make<TLoomTabSheet>(this, PageControl1, QStringLiteral("TabSheet1"));
    TabSheet2 = Make<TLoomTabSheet>(this, PageControl1, QStringLiteral("TabSheet2"));
    ACG_ByteIN = Make<ZAzoRadoroDero>(this, TabSheet1, QStringLiteral("ACG_ByteIN"));
    ACG_ByteOUT = Make<ZAzoRadoroDero>(this, TabSheet2, QStringLiteral("ACG_ByteOUT"));
    for (ZAzoRadoroDero *G : {ACG_ByteIN, ACG_ByteOUT}) {
        G->SetAlign(alClient);
        Table_Grid(G, Byte_Columns(804), 1);
        Set_Data_Rows(G, 0);
        G->FixedRowAlways = true;
    }
    PageControl1->SetActivePage(TabSheet1);
    XML1 = Make_XML_Document(this);
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

TFDefOffset::~TFDefOffset()
{
    if (FDefOffset == this)
        FDefOffset = nullptr;
}

void TFDefOffset::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(Offset_Width, Offset_Height);
    PageControl1->SetActivePage(TabSheet1);
    Set_Lang();
}

void TFDefOffset::Set_Lang()
{
    SetCaption(Lang(791));
    L_SW_Desc->SetCaption(Lang(792));
    Btn_OK->SetCaption(Lang(793));
    Btn_Cancel->SetCaption(Lang(794));
    TabSheet1->SetCaption(Lang(795));
    TabSheet2->SetCaption(Lang(796));
    Label1->SetCaption(Lang(797));
    Label2->SetCaption(Lang(798));
    Label3->SetCaption(Lang(799));
    Set_Headers(ACG_DN_Slaves, Slave_Table_Columns());
    Set_Headers(ACG_ByteIN, Byte_Columns(804));
    Set_Headers(ACG_ByteOUT, Byte_Columns(807));
}

void TFDefOffset::FormShow(TObject *)
{
    Offer_Offsets(ACG_ByteIN);
    Offer_Offsets(ACG_ByteOUT);
    List_Slaves_DN.clear();
    m_report = TLoad_Report();
    MAX_BYTE_IN = MAX_BYTE_OUT = DNet_Area;
    Slave_Before_Select = -1;
    const auto Present = [](const QString &Path) { return FileExists(Path) || DirectoryExists(Path); };
    const QString Net = Project_Files.File_DNETM_Net;
    ACG_DN_Slaves->SetRowCount(1);
    if (Present(Net))
        List_Slaves_DN = Load_Slave_DN(*XML1, Net, m_report);
    Set_Data_Rows(ACG_DN_Slaves, int(List_Slaves_DN.size()));
    for (size_t i = 0; i < List_Slaves_DN.size(); ++i)
        for (int c = 0; c < 4; ++c)
            ACG_DN_Slaves->SetCells(c, int(i) + 1, List_Slaves_DN[i].Net_Texts[c]);
    const QString Off = Project_Files.File_DNETM_DefOff;
    m_offsets_unread = Present(Off) ? Load_Offset_Slave_DN(Off, List_Slaves_DN, m_report) : QString();
    Select_First();
}

void TFDefOffset::Select_First()
{
    if (List_Slaves_DN.empty()) {
        Update_Slave_DN();
        return;
    }
    ACG_DN_Slaves->SetRow(1);
    ACG_DN_SlavesClick(ACG_DN_Slaves);
}

void TFDefOffset::ACG_DN_SlavesClick(TObject *)
{
    const int Row = ACG_DN_Slaves->Row();
    if (Row < 1 || Row > int(List_Slaves_DN.size()))
        return;
    if (Slave_Before_Select != -1)
        Save_Data_ByteIN_ByteOUT();
    ACG_DN_Slaves->SelectRows(Row, 1);
    Slave_Before_Select = Row - 1;
    Update_Slave_DN();
}

void TFDefOffset::Update_Slave_DN()
{
    const int S = ACG_DN_Slaves->Row() - 1;
    if (List_Slaves_DN.empty() || S < 0 || S >= int(List_Slaves_DN.size())) {
        Set_Data_Rows(ACG_ByteIN, 0);
        Set_Data_Rows(ACG_ByteOUT, 0);
        return;
    }
    const TSlave_DN &D = List_Slaves_DN[size_t(S)];
    Show_Bytes(ACG_ByteIN, D.SL_ByteIN, D.SL_ByteIN_M);
    Show_Bytes(ACG_ByteOUT, D.SL_ByteOUT, D.SL_ByteOUT_M);
}

bool TFDefOffset::Save_Data_ByteIN_ByteOUT()
{
    if (Slave_Before_Select < 0 || Slave_Before_Select >= int(List_Slaves_DN.size()))
        return true;
    TSlave_DN &D = List_Slaves_DN[size_t(Slave_Before_Select)];
    Take_Bytes(ACG_ByteIN, D.SL_ByteIN, D.SL_ByteIN_M);
    Take_Bytes(ACG_ByteOUT, D.SL_ByteOUT, D.SL_ByteOUT_M);
    return true;
}

void TFDefOffset::Reset_Array_Check() { Check_Byte_Offset.fill({-1, -1}); }

bool TFDefOffset::Check_Data()
{
    // A text that names no byte of the area (a paste, an edited file) is
    // refused before it could index the table.
    for (const TSlave_DN &S : List_Slaves_DN)
        for (int Side = 0; Side < 2; ++Side) {
            const TDNet_Texts &Offsets = Side == 0 ? S.SL_ByteIN : S.SL_ByteOUT;
            for (qsizetype i = 0; i < Offsets.size(); ++i)
                if (DNet_Offset(Offsets[i]) == -2) {
                    MessageDlg(Lang(2554 + Side) + QString::number(S.ID) + Lang(812) + QString::number(i), mtError,
                               mbOKOnly);
                    return false;
                }
        }
    Reset_Array_Check();
    for (const TSlave_DN &S : List_Slaves_DN)
        for (qsizetype i = 0; i < S.SL_ByteOUT.size(); ++i) {
            const int P = DNet_Offset(S.SL_ByteOUT[i]);
            if (P < 0)
                continue;
            std::pair<int, int> &E = Check_Byte_Offset[size_t(P)];
            if (E.first == -1) {
                E = {S.ID, int(i)};
                continue;
            }
            MessageDlg(Lang(810) + QStringLiteral("\n\r( ") + Lang(811) + QString::number(E.first) + Lang(812) +
                           QString::number(E.second) + Lang(813) + QString::number(S.ID) + Lang(814) +
                           QString::number(i) + QStringLiteral(")"),
                       mtError, mbOKOnly);
            return false;
        }
    return true;
}

void TFDefOffset::bitbtn1Click(TObject *)
{
    if (Slave_Before_Select != -1)
        Save_Data_ByteIN_ByteOUT();
    if (!Check_Data())
        return;
    // A file that could not be read at all holds what the form never showed.
    if (!m_offsets_unread.isEmpty()) {
        MessageDlg(m_offsets_unread, mtError, mbOKOnly);
        return;
    }
    if (!m_report.May_Replace())
        return;
    try {
        Save_Offset_Slave_DN(Project_Files.File_DNETM_DefOff, List_Slaves_DN);
    } catch (const Exception &E) {
        MessageDlg(E.Message, mtError, mbOKOnly);
        return;
    }
    m_report = TLoad_Report();
    SetModalResult(mrOk);
}
