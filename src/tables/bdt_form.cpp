#include "tables/bdt_form.h"

#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/labels.h"
#include "tables/row_routines.h"

TFBACnet_BDT *FBACnet_BDT = nullptr;

namespace {

constexpr int BDT_Rows_Max = 10;

std::vector<TAccess_Column> BDT_Columns()
{
    namespace B = Schema::BDT;
    return {{.Header = "N", .Width = 40},
            {.Header = "Enable", .Width = 50, .Attr = &B::Enable, .Editor = edDataCheckBox},
            {.Header = "IP Address", .Width = 130, .Attr = &B::IP_Address},
            {.Header = "SubNet Mask", .Width = 130, .Attr = &B::SubNet_Mask},
            {.Header = "Port", .Width = 100, .Attr = &B::Port, .Min = 0, .Max = 65535, .Check_Text = 2128},
            {.Header = "Mnemonic", .Width = 350, .Attr = &B::Mnemonic}};
}

} // namespace

TFBACnet_BDT::TFBACnet_BDT(TComponent *AOwner, int AType)
    : TAccess_Form(AOwner, TProjectFileRole::BDT, AType), Hint_BDT(std::make_unique<TStringList>())
{
    BeginLoading();
    Build_Frame(824, false, true);
    TAccess_Table &T = Add_Table({}, "ACG", nullptr, BDT_Columns(), BDT_Rows_Max);
    T.Key_Col = Col_IP_Address;
    ACG = T.Grid;
    ACG->Columns()->Items(Col_Enable)->SetAlignment(taCenter);
    ACG->Columns()->Items(Col_IP_Address)->EditLength = 15;
    Error_Row_Text = 2125;
    Delete_Row_Text = 2129;
    for (TLbButton *B : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
        B->SetShowHint(true);
    EndLoading();

    ACG->OnKeyPress = [this](TObject *S, TKeyChar &Key) { ACGKeyPress(S, Key); };
    ACG->OnDblClickCell = [this](TObject *S, int R, int C) { ACGDblClickCell(S, R, C); };
    ACG->OnGridHint = [this](TObject *S, int R, int C, QString &H) { ACGGridHint(S, R, C, H); };
    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

TFBACnet_BDT::~TFBACnet_BDT()
{
    if (FBACnet_BDT == this)
        FBACnet_BDT = nullptr;
}

void TFBACnet_BDT::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(824, 337);
    Set_Lang();
}

void TFBACnet_BDT::Set_Lang()
{
    SetCaption(Lang(2100));
    L_SW_Desc->SetCaption(Lang(2101));
    TLbButton *const Buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < 6; ++i) {
        Buttons[i]->SetCaption(Lang(2102 + i));
        Buttons[i]->SetHint(Lang(2108 + i));
    }
    for (int c = 0; c <= Col_Mnemonic; ++c)
        ACG->Columns()->Items(c)->SetHeader(Lang(2114 + c));
    Hint_BDT->Clear();
    for (int t = 2120; t <= 2124; ++t)
        Hint_BDT->Add(Lang(t));
}

void TFBACnet_BDT::FormShow(TObject *)
{
    Clear_Load_Report();
    const int Rows = ACG->RowCount() - 1;
    Clear_And_Number(Rows);
    for (int r = 1; r <= Rows; ++r)
        ACG->SetCells(Col_Enable, r, QStringLiteral("Y"));
    Load_Tables(File_Path());
    Do_Copy = false;
}

void TFBACnet_BDT::ACGKeyPress(TObject *, char16_t &Key) { Grid_Enter_Next_Cell(ACG, Key); }

void TFBACnet_BDT::ACGDblClickCell(TObject *, int ARow, int ACol) { Grid_Auto_Size_Col(ACG, ARow, ACol); }

void TFBACnet_BDT::ACGGridHint(TObject *, int ARow, int ACol, QString &hintstr)
{
    if (ARow == 0 && ACol >= 1 && ACol <= Hint_BDT->Count())
        hintstr = Hint_BDT->Strings(ACol - 1);
    else
        hintstr.clear();
}

bool TFBACnet_BDT::Controllo_dati()
{
    const TAccess_Table &T = Tables.front();
    // Only the rows OK saves are checked; a filled row below an empty one
    // would not be saved and is refused instead.
    const int Rows = T.Used_Rows();
    for (int r = 1; r <= Rows; ++r) {
        if (Trim(ACG->Cells(Col_Enable, r)).toUpper() != u"Y")
            continue;
        if (Check_IP_Address(ACG->Cells(Col_IP_Address, r)))
            return Row_Error(T, r, Lang(2126));
        if (Check_IP_Address(ACG->Cells(Col_SubNet_Mask, r)))
            return Row_Error(T, r, Lang(2127));
        if (const int Why = T.Range_Failure(r))
            return Row_Error(T, r, Lang(Why));
    }
    return Check_No_Gap(T);
}
