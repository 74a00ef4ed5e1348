#pragma once
#include "platform/ui/forms.h"
#include "shell/boot_ser.h"
#include "shell/boot_tcp.h"
#include "shell/update_device.h"
#include <memory>

class TEdit;
class TCheckBox;
class TComboBox;
class TLbButton;
class TLabel;

// The Ethernet update dialog: page 1 takes the device address and checks
// that the device answers, page 2 takes the transfer options and starts the
// updater. Its logic lives in boot_tcp.h; the dialog binds its controls to
// State and runs that logic from its handlers.
class TFBootTCP : public TForm
{
public:
    explicit TFBootTCP(TComponent *AOwner = nullptr);
    ~TFBootTCP() override;
    LW_CLASSNAME(TFBootTCP)

    TBootTCP_State State;
    // The converter model (the build's; tests set others).
    int Type = Converter_Type;
    // The echo client of the device check (ICMP unless a test puts a stand-in)
    // and the check's clock; its message pump is the application's.
    std::unique_ptr<TEchoClient> Ping;
    TDeviceCheckEnv Check_Env;

    TLabel *L_SW_Code, *L_SW_Desc, *L_IP_Address, *L_Ping, *LPing, *L_Options;
    TLabel *L_Dot[3];
    TEdit *E_IP1, *E_IP2, *E_IP3, *E_IP4;
    TLbButton *Btn_Ping, *Btn_Cancel, *Btn_Next, *Btn_Update;
    TCheckBox *CB_Firmware, *CB_Read_Firm, *CB_Conf, *CB_Read_Conf;

    int BACnetType() const { return State.BACnetType; }
    void SetBACnetType(int v) { State.BACnetType = v; }

    void Set_Lang();
    void FormShow();
    void LbButton1Click(); // device check
    void LbButton2Click(); // second page
    void LbButton4Click(); // update

protected:
    void DoShow() override;

private:
    TEdit *E_IP(int i) const;
    void Read_Fields();
    void Show_LPing();
    void Show_Page();
};

// The serial update dialog: page 1 gives the boot-mode steps and the port,
// page 2 the transfer options and the start of the serial updater.
class TFBootSer : public TForm
{
public:
    explicit TFBootSer(TComponent *AOwner = nullptr);
    ~TFBootSer() override;
    LW_CLASSNAME(TFBootSer)

    TBootSer_State State;
    int Type = Converter_Type;

    TLabel *L_SW_Code, *L_SW_Desc, *L_Options;
    TLabel *L_Steps[5];
    TComboBox *CB_Com;
    TLbButton *Btn_COM_List, *Btn_Cancel, *Btn_Next, *Btn_Update;
    TCheckBox *CB_Firmware, *CB_Read_Firm, *CB_Conf, *CB_Read_Conf;

    void Set_Lang();
    void FormShow();
    void update_ComPort();
    void Btn_NextClick();
    void Btn_UpdateClick();

protected:
    void DoShow() override;

private:
    void Read_Fields();
    void Show_Page();
};

// The update forms as "Update Device" opens them: the two dialogs, created on
// first use when nobody created them at start.
class TUpdateFormsGui : public TUpdateForms
{
public:
    TFBootTCP *Boot_TCP();
    TFBootSer *Boot_Ser();
    void Set_BACnetType(int Value) override;
    void Show_Boot_TCP() override;
    void Show_Boot_Ser() override;

private:
    TFBootTCP *m_tcp = nullptr;
    TFBootSer *m_ser = nullptr;
};

// The program's instance; its dialogs belong to the application.
TUpdateFormsGui &Update_Forms();
// The step "Update Device" with the real dialogs.
void Update_Device_Gui(int Type = Converter_Type);
