#pragma once

// The configurator of the template-based M-Bus models (1001-1003): the
// converter model, the fields of one meter (its template, address, switches
// and the three name fields) and the list of meters with the variables each
// takes from its template; OK checks the model's limits and writes
// "M_Bus_Custom_SL.xml" (and, for PROFINET, the byte count of "ParGen.xml").

#include "mbus/template_devices.h"
#include "platform/ui/forms.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TLabel;
class TPanel;
class TSplitter;
class TEdit;
class TComboBox;
class TCheckBox;
class TLbButton;
class ZAzoRadoroDero;

class TFConf_BAC_MBus_Fenwicke : public TForm
{
public:
    TFConf_BAC_MBus_Fenwicke(TComponent *AOwner, int Converter_Type);
    ~TFConf_BAC_MBus_Fenwicke() override;
    LW_CLASSNAME(TFConf_BAC_MBus_Fenwicke)

    TPanel *P_Title = nullptr;
    TLabel *L_SW_Code = nullptr;
    TLabel *L_SW_Desc = nullptr;
    TLabel *L_MBus_NumByte = nullptr;
    TPanel *PAddModifyNode = nullptr;
    TLabel *L_Select_Conv = nullptr;
    TComboBox *CB_Select_Conv = nullptr;
    TLabel *L_NewNode_MBus = nullptr;
    TLabel *L_Sel_Template = nullptr;
    TComboBox *CB_Sel_Template = nullptr;
    TLabel *L_Desc = nullptr;
    TEdit *E_Desc = nullptr;
    TLabel *L_ID_Type = nullptr;
    TComboBox *CB_ID_Type = nullptr;
    TLabel *L_MBus_ID = nullptr;
    TEdit *E_MBus_ID = nullptr;
    TCheckBox *CB_NodeState = nullptr;
    TCheckBox *CB_IdeNumber = nullptr;
    TLabel *L_MSB = nullptr;
    TEdit *E_MSB = nullptr;
    TLabel *L_SST = nullptr;
    TEdit *E_SST = nullptr;
    TLabel *L_ThirdField = nullptr;
    TEdit *E_ThirdField = nullptr;
    TLbButton *Btn_Add = nullptr;
    TLbButton *Btn_Modify = nullptr;
    TLbButton *Btn_Delete = nullptr;
    TSplitter *Splitter1 = nullptr;
    TPanel *P_Right = nullptr; // Panel2 over Panel4, right of the splitter
    TPanel *Panel2 = nullptr;
    TLabel *L_List_MBus = nullptr;
    ZAzoRadoroDero *ACG1 = nullptr;
    TSplitter *Splitter2 = nullptr;
    TPanel *Panel4 = nullptr;
    TLabel *E_List_Var = nullptr;
    ZAzoRadoroDero *ACG2 = nullptr;
    TLbButton *Btn_SelectAll = nullptr;
    TLbButton *Btn_UnselectAll = nullptr;
    TPanel *P_Button = nullptr;
    TLbButton *Btn_OK = nullptr;
    TLbButton *Btn_Cancel = nullptr;
    TLbButton *LbButton1 = nullptr; // "Template"

    QStringList List_Template;            // the template folder's files, sorted
    std::vector<TDevice_SL> Devices_List; // row r of ACG1 is device r-1
    QStringList Hint_ACG1;
    QStringList Hint_ACG2;
    int Num_Byte_Max = 1439;
    bool Auto_Calc_Byte = false;
    QString Load_Error; // the device list could not be read when the form opened

    // Opens the template editor; the shell sets it.
    std::function<void()> Open_Template_Editor;

    void Set_Lang();
    void Load_Template();
    void Update_List_Template();
    void Load_Configuration();
    void Save_Configuration();
    void Update_List_Devices();
    void Update_Data_Node();
    void Update_Vars_List();
    void Update_NumBytes_Used();
    // Self: the device being modified (nullptr when one is added).
    bool Controllo_dati(const TDevice_SL *Self);
    void Add_Device();
    void Modify_Device();
    void Delete_Device();
    bool Check_Configuration();
    bool Template_Exists(const QString &Name) const;
    // The selected device (the current row of ACG1), or nullptr.
    TDevice_SL *Selected_Device();

    void Btn_AddClick(TObject *Sender);
    void Btn_ModifyClick(TObject *Sender);
    void Btn_DeleteClick(TObject *Sender);
    void Btn_OKClick(TObject *Sender);
    void LbButton1Click(TObject *Sender);
    void Btn_SelectAllClick(TObject *Sender);

private:
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void ACG1ClickCell(TObject *Sender, int ARow, int ACol);
    void ACGDblClickCell(TObject *Sender, int ARow, int ACol);
    void ACG1GridHint(TObject *Sender, int ARow, int ACol, QString &Hint);
    void ACG2GridHint(TObject *Sender, int ARow, int ACol, QString &Hint);
    void ACG2CheckBoxClick(TObject *Sender, int ACol, int ARow, bool State);
    void Device_From_Fields(TDevice_SL &D) const;
    const int m_type;
};

extern TFConf_BAC_MBus_Fenwicke *FConf_BAC_MBus_Fenwicke;
