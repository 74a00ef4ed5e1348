#pragma once

#include "mbus/network_model.h"
#include "platform/ui/forms.h"

#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class TLabel;
class TEdit;
class TPanel;
class TCheckBox;
class TComboBox;
class TRadioButton;
class TLbButton;
class TLoomPageControl;
class TLoomTabSheet;
class TTreeView;
class TTreeNode;
class TPopupMenu;
class TMenuItem;
class TControl;

// "Error!! Address must be 8 hexadecimal digits ...": a wireless address
// refused where it is typed (the editor and the new-identifier dialog).
inline constexpr int Text_Wireless_Address = 1258;

// The M-Bus network editor: the tree of nodes and their variables, the node
// page (with the wireless panel of type 21 and the device list of type 20),
// the variable page, copy, paste and delete on the tree's menu, the import of
// a network file, and OK, which writes "M_Bus.xml".
class TFMeter_Bus : public TForm
{
public:
    TFMeter_Bus(TComponent *AOwner, int Converter_Type);
    ~TFMeter_Bus() override;
    LW_CLASSNAME(TFMeter_Bus)

    int Type() const { return m_type; }

    // ---- state
    std::vector<TNodo> Nodi_List;
    TTreeNode *NODE_ORIG = nullptr;   // the root line
    TTreeNode *NODE_ID = nullptr;     // the selected node's line (or the selected variable's node)
    TTreeNode *SELECT_NODE = nullptr; // the selected node or variable line
    int IND_NODO = -1;
    int IND_VAR = -1;
    std::optional<TVariabile> Copy_Var; // survive closing and reopening
    std::optional<TNodo> Copy_Node;
    bool Is_Change = false;

    // ---- controls
    TPanel *P_Title;
    TLabel *L_SW_Code;
    TLabel *L_SW_Desc;
    TTreeView *TW;
    TPopupMenu *PopupMenu1;
    TMenuItem *CopyVariable1, *PasteVariable1, *CopyNode1, *PasteNode1, *DeleteItems1;
    TLoomPageControl *PageControl1;
    TLoomTabSheet *TS_Nodes;
    TLoomTabSheet *TS_Variables;
    TPanel *P_Buttons;
    TLbButton *LbButton2;       // OK
    TLbButton *LbButton4;       // Cancel
    TLbButton *Btn_ImportNet;

    // The node page.
    TLabel *L_SelDev;
    TComboBox *CB_SelDev;
    TCheckBox *CB_Enable_Node;
    TLabel *L_Node_Desc;
    TEdit *E_New_Node_Desc;
    TLabel *L_MBus_Type;
    TComboBox *CB_MBus_Type;
    TRadioButton *RB_ID_Primary;
    TEdit *E_New_Node_ID_Pri;
    TRadioButton *RB_ID_Secondary;
    TEdit *E_New_Node_ID_Sec;
    TCheckBox *CB_Node_State;
    TComboBox *CB_NS_VarType;
    TCheckBox *CB_Ident_Num;
    TComboBox *CB_IN_VarType; // always hidden
    TLabel *L_Swap_IN;
    TComboBox *CB_Swap_IN;
    TCheckBox *CB_BCDtoINT_IN;
    TCheckBox *CB_SND_NKE;
    TCheckBox *CB_Reset_App;
    TLabel *L_Var_Type;
    TComboBox *CB_Var_Type;
    TLabel *L_Cut_After;
    TComboBox *CB_Cut_After;
    TLabel *L_Frames;
    TLbButton *btn_Add_Node;

    // The wireless panel.
    TPanel *P_wMBus_Node;
    TLabel *L_wMBus_ManID, *L_wMBus_Add, *L_wMBus_Ver, *L_wMBus_DevType;
    TEdit *E_wMBus_ManID, *E_wMBus_Add, *E_wMBus_Ver, *E_wMBus_DevType;
    TCheckBox *CB_wMBus_EnKey;
    std::array<TLabel *, 16> L_wMBus_K{};
    std::array<TEdit *, 16> E_wMBus_K{}; // E_wMBus_K1 .. E_wMBus_K16
    TCheckBox *CB_wMBus_Node_State;
    TComboBox *CB_wMBus_NS_VarType;
    TCheckBox *CB_wMBus_Ident_Num;
    TCheckBox *CB_wMBus_BCDtoINT_IN;
    TLabel *L_wMBus_Swap_IN;
    TComboBox *CB_wMBus_Swap_IN;
    TLabel *L_wMBus_Var_Type;
    TComboBox *CB_wMBus_Var_Type;

    // The variable page.
    TCheckBox *CB_Var_En;
    TLabel *L_Var_Desc;
    TEdit *E_New_Var_Desc;
    TLabel *L_Var_ToD, *L_VIF_ASCII, *L_Var_FF, *L_Var_Dim, *L_Length, *L_Var_Unit, *L_Sto_Num, *L_Tariff,
        *L_VIFE, *L_Position, *L_BACnet_EngUnit, *L_BACnet_DataType, *L_PostOpe;
    TComboBox *CB_Var_ToD;
    TEdit *E_VIF_ASCII;
    TComboBox *CB_Var_FF;
    TComboBox *CB_Var_Dim;
    TEdit *E_Length;
    TComboBox *CB_Var_Unit;
    TEdit *E_Sto_Num;
    TEdit *E_Tariff;
    TComboBox *CB_VIFE;
    TCheckBox *CB_BCDtoINT;
    TEdit *E_Position;
    TEdit *E_BACnet_EngUnit;
    TLbButton *Btn_EngUnit; // "..."
    TComboBox *CB_BACnet_DataType;
    TComboBox *CB_PostOpe;
    TLbButton *btn_Add_Var;

    // ---- operations
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void Set_Lang();
    void TWClick(TObject *Sender);
    void Aggiorna_Label();
    void btn_Add_NodeClick(TObject *Sender);
    bool Controllo_Dati_New_Nodo();
    // True when Identifier is free among the wired nodes (message 339 or 340 when not).
    bool Check_Node_ID(int Identifier);
    // True when no node has Identifier as its address of that kind (0 primary, 1 secondary).
    bool Check_Node_ID2(int Identifier, int Kind) const;
    void CopyVariable1Click(TObject *Sender);
    void PasteVariable1Click(TObject *Sender);
    void CopyNode1Click(TObject *Sender);
    void PasteNode1Click(TObject *Sender);
    void btn_Delete_ItemClick(TObject *Sender);
    void Btn_ImportNet_Click(TObject *Sender);
    void LbButton2Click(TObject *Sender);
    void LbButton4Click(TObject *Sender);
    void CB_MBus_TypeChange(TObject *Sender);
    void CB_SelDevChange(TObject *Sender);
    void Nodes_Move_Elements();

    // The variable page.
    void Sposta_Oggetti_Var(int List_Type);
    void CB_Var_ToDChange(TObject *Sender);
    void CB_Var_ToDSelect(TObject *Sender);
    void CB_VIFESelect(TObject *Sender);
    bool Controllo_Dati_New_Var();
    static bool Check_VIFE_PostOpe(int VIFE);
    void btn_Add_VarClick(TObject *Sender);
    void E_BACnet_EngUnitDblClick(TObject *Sender);
    void Select_Width_ComboBox(TComboBox *Combo, int Extra);

    // The load of the last opening: empty when the file was read whole.
    const QString &Load_Error() const { return m_load_error; }

protected:
    void DoClose(TCloseAction &Action) override;

private:
    void Build_Node_Page();
    void Build_Wireless_Panel();
    void Build_Variable_Page();
    void Build_Tree();
    void Reset_Variable_Page();
    void Show_Node(const TNodo &N);
    void Show_Variable(const TVariabile &V);
    void Fill_Node(TNodo &N) const;
    void Fill_Variable(TVariabile &V) const;
    TTreeNode *Add_Node_Line(const TNodo &N);
    void Free_Network();
    bool Wireless_Chosen() const;

    int m_type;
    QString m_load_error;
    QString m_shown_path; // the file the network was loaded from
};

extern TFMeter_Bus *FMeter_Bus;
