#pragma once
#include "platform/ui/forms.h"
#include "shell/options_model.h"
#include "shell/version_check.h"
#include <functional>

class TImage;
class TLbButton;
class TCheckBox;
class TPageControl;
class TTabSheet;
class TLabel;

// The options dialog: the language pages with their flags, the connection
// options with the manual version check, and the table options. Its logic
// is TSoftOptionsModel; the dialog binds its controls to it.
class TFSoftOptions : public TForm
{
public:
    explicit TFSoftOptions(TComponent *AOwner = nullptr);
    ~TFSoftOptions() override;
    LW_CLASSNAME(TFSoftOptions)

    TSoftOptionsModel Model;
    // Every window takes the texts now loaded (the main window's
    // Change_Language); without it this dialog alone applies them.
    std::function<void()> Change_Language;
    // After OK: the settings file is written and the update timer set.
    std::function<void()> After_OK;
    // The manual check (Check_Version() when empty).
    std::function<bool()> Check;

    TLabel *L_SW_Code, *L_SW_Desc;
    TPageControl *PageControl1;
    TTabSheet *TS_Language, *TS_Con_Options, *TS_Soft_Settings;
    TLabel *L_Sel_Lang, *L_Page_Lang;
    TImage *I_L[Language_Slot_Count];
    TLabel *L_L[Language_Slot_Count];
    TLbButton *Btn_Prev, *Btn_Next;
    TCheckBox *CB_En_Con, *CB_Update;
    TLbButton *Btn_Check_Update;
    TLabel *LL_Check_Update;
    TVersionLink Check_Link;
    TCheckBox *CB_Soft_Set_Jump_Table, *CB_DoubleClick_Auto_Size;
    TLbButton *Btn_OK, *Btn_Cancel;

    void Set_Lang();
    void FormShow();
    void Update_CheckBox();
    void LangClick(int Slot);
    void Btn_Check_UpdateClick();
    void Btn_OKClick();

protected:
    void DoShow() override;

private:
    void Show_Lang_Page();
};
