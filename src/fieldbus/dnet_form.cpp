#include "fieldbus/dnet_form.h"

#include "fieldbus/dnet_offsets.h"

#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/ui/labels.h"

TFDNet *FDNet = nullptr;

namespace {

constexpr int Network_Width = 609;

std::vector<TAccess_Column> Network_Columns()
{
    namespace N = Schema::DNET_Net;
    constexpr TColor Bytes_Color = RGB(255, 255, 213);
    return {{.Header_Text = 821, .Width = 45},
            {.Header_Text = 822, .Width = 85, .Attr = &N::ID, .Color = RGB(206, 255, 206), .Min = 0, .Max = 63,
             .Check_Text = 827},
            {.Header_Text = 823, .Width = 85, .Attr = &N::NB_IN, .Color = Bytes_Color, .Min = 0, .Max = 65535,
             .Check_Text = 828},
            {.Header_Text = 824, .Width = 85, .Attr = &N::NB_OUT, .Color = Bytes_Color, .Min = 0, .Max = 65535,
             .Check_Text = 829},
            {.Header_Text = 825, .Width = 255, .Attr = &N::Mnemonic}};
}

} // namespace

TFDNet::TFDNet(TComponent *AOwner) : TAccess_Form(AOwner, TProjectFileRole::DNETM_Net, DNet_Converter_Type)
{
    BeginLoading();
    Build_Frame(Network_Width, false);
    LSG = Add_Table({}, QStringLiteral("LSG"), nullptr, Network_Columns(), Slaves_Max).Grid;
    Error_Row_Text = 826;
    Delete_Row_Text = 830;
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

TFDNet::~TFDNet()
{
    if (FDNet == this)
        FDNet = nullptr;
}

void TFDNet::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(Network_Width, ClientHeight());
    Set_Lang();
}

void TFDNet::Set_Lang()
{
    Set_Frame_Texts(815);
    Set_Headers(Tables.front());
}

void TFDNet::FormShow(TObject *)
{
    Clear_Load_Report();
    Clear_And_Number(Slaves_Max);
    Load_Tables(File_Path());
}

bool TFDNet::Controllo_dati()
{
    const TAccess_Table &T = Tables.front();
    // Repeated addresses pass: the offset form tells the slaves apart by position.
    const int Rows = T.Used_Rows();
    for (int r = 1; r <= Rows; ++r)
        if (const int Why = T.Range_Failure(r))
            return Row_Error(T, r, Lang(Why));
    return Check_No_Gap(T);
}
