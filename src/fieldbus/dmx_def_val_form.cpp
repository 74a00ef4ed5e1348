#include "fieldbus/dmx_def_val_form.h"

#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/pargen_value.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/ui/labels.h"

TFDMXDefVal *FDMXDefVal = nullptr;

namespace {

constexpr int DMX_Client_Width = 475;
constexpr int Channels_Min = 24;

std::vector<TAccess_Column> DMX_Columns()
{
    namespace D = Schema::DMX;
    return {{.Header_Text = 1066, .Width = 100},
            {.Header_Text = 1067, .Width = 100, .Attr = &D::Default_Value, .Color = RGB(224, 250, 254), .Min = 0,
             .Max = 255, .Check_Text = 1070},
            {.Header_Text = 1068, .Width = 250, .Attr = &D::Mnemonic}};
}

} // namespace

TFDMXDefVal::TFDMXDefVal(TComponent *AOwner) : TAccess_Form(AOwner, TProjectFileRole::DMX, 18)
{
    BeginLoading();
    Build_Frame(DMX_Client_Width, false, false, false);
    TAccess_Table &T = Add_Table({}, "ACG_DMX_Def_Val", nullptr, DMX_Columns(), Channels_Max);
    // Every channel is saved: the channel number is the key.
    T.Key_Col = 0;
    ACG_DMX_Def_Val = T.Grid;
    ACG_DMX_Def_Val->SetActiveCellColor(RGB(182, 202, 234));
    Error_Row_Text = 1069;
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

TFDMXDefVal::~TFDMXDefVal()
{
    if (FDMXDefVal == this)
        FDMXDefVal = nullptr;
}

void TFDMXDefVal::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(DMX_Client_Width, 337);
    Set_Lang();
}

void TFDMXDefVal::Set_Lang()
{
    SetCaption(Lang(1062));
    L_SW_Desc->SetCaption(Lang(1063));
    Btn_OK->SetCaption(Lang(1064));
    Btn_Cancel->SetCaption(Lang(1065));
    Set_Headers(Tables.front());
}

int TFDMXDefVal::Channel_Count()
{
    const int C = ParGen_Int(Project_Files.File_ParGen, QStringLiteral("DMX_Num_Channels"), Channels_Max,
                             TRead_Errors::As_Missing);
    // The general parameters refuse other counts; a hand-edited one must not
    // leave the table without rows.
    return C >= Channels_Min && C <= Channels_Max ? C : Channels_Max;
}

void TFDMXDefVal::FormShow(TObject *)
{
    Clear_Load_Report();
    Channels = Channel_Count();
    // The whole universe loads, then the table keeps the channels in use:
    // the file's channels above the count are not a loss to report, the
    // count left them out on purpose.
    ACG_DMX_Def_Val->SetRowCount(Channels_Max + 1);
    Clear_And_Number(Channels_Max);
    for (int r = 1; r <= Channels_Max; ++r)
        ACG_DMX_Def_Val->SetCells(Col_Default_Value, r, QStringLiteral("0"));
    Load_Tables(File_Path());
    ACG_DMX_Def_Val->SetRowCount(Channels + 1);
}

bool TFDMXDefVal::Controllo_dati()
{
    const TAccess_Table &T = Tables.front();
    for (int r = 1; r <= Channels; ++r)
        if (const int Why = T.Range_Failure(r))
            return Row_Error(T, r, Lang(Why));
    return true;
}
