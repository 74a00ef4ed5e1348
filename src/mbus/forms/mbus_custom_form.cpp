#include "mbus/forms/mbus_custom_form.h"

#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/fileutils.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "tables/access_form.h"

TFMBus_Custom *FMBus_Custom = nullptr;

TFMBus_Custom::TFMBus_Custom(TComponent *AOwner) : TForm(AOwner)
{
    FMBus_Custom = this;
    BeginLoading();
    SetName(QStringLiteral("FMBus_Custom"));
    SetCaption(QStringLiteral("FMBus_Custom"));
    SetColor(Form_Color);
    SetClientSize(1351, 894);
    const TFormKit K(this);
    P_Title = K.Make<TPanel>("P_Title", 0, 0, 1351, 69);
    P_Title->SetAlign(alTop);
    L_MBus_NumByte = K.On(P_Title).Make<TLabel>("L_MBus_NumByte", "Bytes Used : 0", 1150, 42);
    L_MBus_NumByte->SetVisible(false);
    TPanel *Bottom = K.Make<TPanel>("P_Button", 0, 854, 1351, 40);
    Bottom->SetAlign(alBottom);
    const TFormKit B = K.On(Bottom);
    Btn_OK = B.Make<TLbButton>("Btn_OK", "OK", 16, 6, 110, 28);
    Btn_Import = B.Make<TLbButton>("Btn_Import", "Import Network", 134, 6, 110, 28);
    Btn_Cancel = B.Make<TLbButton>("Btn_Cancel", "Cancel", 252, 6, 110, 28);
    Btn_Cancel->SetModalResult(mrCancel);
    P_Left = K.Make<TPanel>("P_Left", 0, 69, 300, 785);
    P_Left->SetAlign(alLeft);
    const TFormKit L = K.On(P_Left);
    L_Add_Template = L.Text("L_Add_Template", 10, 8, QStringLiteral("Add Template"));
    CB_Add_Template = L.Make<TComboBox>("CB_Add_Template", 10, 24, 200);
    Btn_Add_Template = L.Make<TLbButton>("Btn_Add_Template", "Add", 218, 22, 72, 26);
    Btn_Add_Template->OnClick = [this](TObject *S) { Btn_Add_TemplateClick(S); };
    L_List_Devices = L.Text("L_List_Devices", 10, 60, QStringLiteral("List of Devices"));
    LB = L.Make<TListBox>("LB", 10, 76, 280, 690);
    ACG = Make<ZAzoRadoroDero>(this, this, QStringLiteral("ACG"));
    // The grid fills the window right of the left panel.
    ACG->SetAlign(alClient);
    Table_Grid(ACG,
                          {{.Header = "N", .Width = 40}, {.Header = "Frame", .Width = 60},
                           {.Header = "Position", .Width = 60}, {.Header = "Object Name", .Width = 300},
                           {.Header = "Description", .Width = 300}},
                          1);
    for (int c = 0; c < 5; ++c)
        ACG->SetCells(c, 0, ACG->Columns()->Items(c)->Header());
    EndLoading();
    ACG->OnResize = [this](TObject *S) { ACGResize(S); };
    OnCreate = [this](TObject *S) { FormCreate(S); };
    DoCreate();
}

TFMBus_Custom::~TFMBus_Custom()
{
    if (FMBus_Custom == this)
        FMBus_Custom = nullptr;
}

void TFMBus_Custom::FormCreate(TObject *)
{
    AvailableDevices.clear();
    Devices_List.clear();
}

void TFMBus_Custom::ACGResize(TObject *)
{
    const int Fixed = ACG->ColWidths(0) + ACG->ColWidths(1) + ACG->ColWidths(2);
    if (Fixed + 164 < ACG->ClientWidth()) {
        const int Half = (ACG->ClientWidth() - Fixed - 4) / 2;
        ACG->SetColWidths(3, Half);
        ACG->SetColWidths(4, Half);
    }
}

void TFMBus_Custom::Btn_Add_TemplateClick(TObject *) {}

void TFMBus_Custom::Import_Devices_Template()
{
    const QString Path = Project_Files.File_MBus_Custom_SL;
    if (!FileExists(Path))
        return;
    const QStringList Lines = AnsiToString(ReadFileBytes(Path)).split(QLatin1Char('\n'));
    for (TDevice_MBus &D : Parse_Devices_Template(Lines))
        AvailableDevices.push_back(std::move(D));
}
