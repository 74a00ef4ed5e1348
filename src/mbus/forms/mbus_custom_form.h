#pragma once

// A window of the template line that no command opens: it holds device
// templates read from a semicolon-separated text and a grid for their
// variables. It is made at start with the other windows.

#include "mbus/template_import.h"
#include "platform/ui/forms.h"

#include <vector>

class TLabel;
class TPanel;
class TComboBox;
class TListBox;
class TLbButton;
class ZAzoRadoroDero;

class TFMBus_Custom : public TForm
{
public:
    explicit TFMBus_Custom(TComponent *AOwner = nullptr);
    ~TFMBus_Custom() override;
    LW_CLASSNAME(TFMBus_Custom)

    TPanel *P_Title = nullptr;
    TLabel *L_MBus_NumByte = nullptr;
    TPanel *P_Left = nullptr;
    TLabel *L_Add_Template = nullptr;
    TComboBox *CB_Add_Template = nullptr;
    TLbButton *Btn_Add_Template = nullptr;
    TLabel *L_List_Devices = nullptr;
    TListBox *LB = nullptr;
    ZAzoRadoroDero *ACG = nullptr;
    TLbButton *Btn_OK = nullptr;
    TLbButton *Btn_Import = nullptr;
    TLbButton *Btn_Cancel = nullptr;

    std::vector<TDevice_MBus> AvailableDevices;
    std::vector<TDevice_MBus> Devices_List;

    void ACGResize(TObject *Sender);
    void Btn_Add_TemplateClick(TObject *Sender);
    // Appends the devices of the project's device-list file, read as text.
    void Import_Devices_Template();

private:
    void FormCreate(TObject *Sender);
};

extern TFMBus_Custom *FMBus_Custom;
