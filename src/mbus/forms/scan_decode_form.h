#pragma once

// The scan and decode window: the commissioning engineer scans the wired
// M-Bus behind a converter or listens to wireless meters through it, looks at
// what was found, enters the AES keys of encrypted meters and saves the result
// as the project's "M_Bus.xml". The window owns the scanner thread for the
// whole run; it opens the thread's run gate when shown and parks it when
// closed, after the converter has been released.
//
// The scanner reports from its own thread (wired progress) and from the UDP
// listener (wireless meters). Those reports never touch a control: each is
// copied and handed to the user-interface thread, which alone changes the
// views (scan_views.cpp). The slave lists are read under their lock.

#include "mbus/scan_decode.h"
#include "mbus/scan_savers.h"
#include "platform/ui/forms.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

class TLabel;
class TEdit;
class TPanel;
class TSplitter;
class TCheckBox;
class TComboBox;
class TListBox;
class TLbButton;
class TTimer;
class TPopupMenu;
class TMenuItem;
class TImageList;
class TLoomStringGrid;
class TVirtualStringTree;
class TScanClock;

// The text of one node of the result trees.
struct TMyRec
{
    QString Caption;
    bool Check = false;
};

// One row of the wireless grid as the listener saw the meter: the texts of
// columns 1-11 and whether the meter stayed encrypted.
struct TWireless_Row
{
    int Index = 0;
    QStringList Texts;
    bool Cripted = false;
};

class TFScanDecode : public TForm
{
public:
    // Clock: what the scanner waits with (the system's when null).
    explicit TFScanDecode(TComponent *AOwner, TScanClock *Clock = nullptr);
    ~TFScanDecode() override;
    LW_CLASSNAME(TFScanDecode)

    // ---- state
    std::unique_ptr<TMBusScanDecode> TR_ScanDecode;
    uint32_t XML_Code_Dev = 0;
    QString FileName_MBus;
    uint32_t Form_Type = 0;
    bool Cyclic_Scan = false;
    int32_t Error_Cyclic = 0;
    // The mode shown (1 idle, 2 wired scan, 3 wired result, 4 wireless
    // scan, 5 wireless result).
    int Mode() const { return m_mode; }

    // ---- controls
    TPanel *P_Title;
    TLabel *L_SW_Code;
    TLabel *L_SW_Desc;
    TPanel *P_Buttons;
    TPanel *P_Main;
    TLabel *L_ScanMethod;
    TComboBox *CB_ScanMethod;
    TLabel *L_ScanBy;
    TComboBox *CB_ScanBy;
    TLabel *L_HardwareType;
    TComboBox *CB_HardwareType;
    TLabel *L_IP;
    TEdit *E_IP1, *E_IP2, *E_IP3, *E_IP4;
    TLabel *L_Dot1, *L_Dot2, *L_Dot3;
    TLabel *L_ComPort;
    TComboBox *CB_ComPort;
    TLbButton *Btn_COM_List;
    TLabel *L_Port;
    TEdit *E_Port;
    TLabel *L_MBus_ParGen;
    TLabel *L_MBus_Baud;
    TComboBox *CB_MBus_Baud;
    TLabel *L_MBus_Parity;
    TComboBox *CB_MBus_Parity;
    TLabel *L_wMBus_Mode;
    TComboBox *CB_wMBus_Mode;
    TLabel *L_wMBus_Radio_Channel;
    TComboBox *CB_wMBus_Radio_Channel;
    TLabel *L_Option_Scan;
    TCheckBox *CB_Opt_App_Reset;
    TCheckBox *CB_Opt_SND_NKE;
    TLabel *L_Opt_Cut_After;
    TEdit *E_Opt_Cut_After;
    TCheckBox *CB_Opt_Use_Fix_C_Field;
    TComboBox *CB_Opt_Use_Fix_C_Field_Value;
    TCheckBox *CB_Opt_Check_BCD_to_Int;
    TCheckBox *CB_Opt_Enable_Remote_Scan;

    TPanel *P_TreeView;
    TLabel *L_ScanProgress;
    TLabel *L_Num_Slave;
    TLabel *L_AvailableDevice;
    TListBox *LB_AvailableDevice;
    TVirtualStringTree *VST;

    TPanel *P_View_Wireless;
    TPanel *P_Wireless_Title;
    TLabel *L_Telegrams;
    TPanel *P_Wireless_Grid;
    TSplitter *Splitter1;
    TLoomStringGrid *LSG_Wireless;
    TVirtualStringTree *VST_Wireless;

    TLbButton *Btn_StartScan, *Btn_StopScan, *Btn_AbortScan, *Btn_NewScan, *Btn_SaveConf, *Btn_SaveConfManual;
    TTimer *T_InScan;
    // Shows the wireless rows that arrived, a moment after the first of them.
    TTimer *T_Rows;
    TPopupMenu *PopupMenu1;
    TMenuItem *Ciclic1;
    TLabel *Label1;
    TImageList *IL_Tree1;
    TImageList *IL_Wireless_Table;

    // ---- the form (scan_decode_form.cpp)
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void BtnClick(TObject *Sender);
    void Select_Scan();
    void StartScan();
    bool Cut_After_Typed(int32_t &Value);
    void StarScanWireless();
    void StopScan();
    void AbortScan();
    void NewScan();
    void Select_SaveXML(int Type_SaveXML);
    void SaveXML(int Append, int Start_Modbus, int Start_Modbus_node);
    void SaveXMLWireless(int Append, int Start_Modbus, int Start_Modbus_node);
    void Carica_Dati_Modbus_Start_Add();
    void T_InScanTimer(TObject *Sender);
    void Form_Style(int Mode);
    void Move_Object_Type_Form();
    void Move_Object_Select_Hardware();
    void Update_List_of_COM_Port();
    void CB_HardwareTypeChange(TObject *Sender);
    void Ciclic1Click(TObject *Sender);
    // The record handed to the savers (the wired or the wireless reading).
    TSaveConfXML Save_Record(bool Wireless, int Append, int Start_Modbus, int Start_Modbus_node);
    // False when the user cancels the save over meters the file holds.
    bool Ask_Duplicates(TSaveConfXML &D, bool Wireless);

    // ---- the result views (scan_views.cpp)
    void Show_Slave_in_Tree();
    void Show_Slave_in_Tree_Wireless(int Index);
    void Refresh_Tree_Wireless();
    void Cancel_Device_List();
    void Cancel_Device_List_Wireless();
    void Cancel_Grid_Wireless();
    void Colomns_Width_Init();
    void LB_AvailableDeviceDrawItem(int Index, const TRect &Rect);
    void LSG_WirelessClickCell(int ARow, int ACol);
    void LSG_WirelessDblClickCell(int ARow, int ACol);
    void VST_WirelessChecked(TVirtualNode *Node);
    // The scanner's callbacks: plain procedures, called on the scanner thread
    // and on the listener thread. They copy what they are given and post it.
    static void Add_Slave_List_Line(int32_t Phase, int32_t Address, int32_t Found, int32_t ScanType);
    static void Show_Wireless_Slave_Row(int32_t Index, TSlave_wMBus *Slave);
    // On the user-interface thread: one line of the wired progress, and
    // every wireless row that arrived since the last call.
    void Slave_List_Line(int32_t Phase, int32_t Address, int32_t Found, int32_t ScanType);
    void Wireless_Rows_Arrived();
    // The telegrams taken in and lost since the scan started.
    void Show_Telegram_Counts();
    void Show_Wireless_Row(const TWireless_Row &Row);
    // The copy of one meter the listener posts.
    static TWireless_Row Wireless_Row_Of(int32_t Index, const TSlave_wMBus &Slave);

protected:
    void Set_Lang();

private:
    void Build_Options();
    void Build_Results();
    void Build_Buttons();
    void Build_Images();
    void Tree_Events(TVirtualStringTree *Tree, bool Wireless);
    void Init_Wired_Node(TVirtualNode *Parent, TVirtualNode *Node);
    void Init_Wireless_Node(TVirtualNode *Parent, TVirtualNode *Node);
    void Add_Detail_Nodes(TVirtualStringTree *Tree, TVirtualNode *Record);
    bool Wireless_Chosen() const;
    void Read_IP_Keys();
    // Waits, keeping the window alive, until the scanner has released the
    // converter (bounded by its closing steps' time-outs).
    void Wait_Scan_End();
    // Tells of a key programming that failed since the last call.
    void Report_Key_Failure();

    // The window the scanner's callbacks reach (the last one made).
    static void Set_Receiver(TFScanDecode *Form, bool On);

    TScanClock *m_clock;
    int m_mode = 1;
    int m_tree_meter = -1; // the meter the wireless tree shows
    QStringList m_tree_keys; // the choice keys of its record lines, in line order
    int m_key_failures = 0; // failed key programmings already told
    // Rows posted by the listener and not yet shown: the latest of each meter.
    std::mutex m_rows_lock;
    std::map<int, TWireless_Row> m_rows;
    bool m_rows_posted = false;
};

extern TFScanDecode *FScanDecode;
