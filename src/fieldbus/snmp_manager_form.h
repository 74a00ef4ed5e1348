#pragma once

// The SNMP manager request form of converter type 19: one column grid of 496
// rules over "SNMP_Manager.xml". The grid is the view of a
// TSNMP_Manager_Table: showing loads the file into the table and the table
// into the grid; OK takes the grid back into the table, which checks and
// writes it.

#include "fieldbus/snmp_manager_table.h"
#include "platform/ui/forms.h"

class TLabel;
class TPanel;
class TLbButton;
class TStringList;
class ZAzoRadoroDero;

class TFSNMPManagerAccess : public TForm
{
public:
    explicit TFSNMPManagerAccess(TComponent *AOwner);
    ~TFSNMPManagerAccess() override;
    LW_CLASSNAME(TFSNMPManagerAccess)

    TPanel *P_Title;
    TLabel *L_SW_Code;
    TLabel *L_SW_Desc;
    ZAzoRadoroDero *ACG_SNMP;
    TPanel *P_Button;
    TLbButton *Btn_OK;
    TLbButton *Btn_Cancel;
    TLbButton *Btn_DelRow;
    TLbButton *Btn_InsRow;
    TLbButton *Btn_CopyRow;
    TLbButton *Btn_PasteRow;
    // The header hints of columns 1-22, in column order.
    TStringList *Hint_SNMP;
    // A row was copied since the form was last shown.
    bool Do_Copy_SNMP = false;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void Set_Lang();
    bool Controllo_dati();
    void Btn_OKClick(TObject *Sender);
    void Btn_DelRowClick(TObject *Sender);
    void Btn_InsRowClick(TObject *Sender);
    void Btn_CopyRowClick(TObject *Sender);
    void Btn_PasteRowClick(TObject *Sender);
    void ACG_SNMPGridHint(TObject *Sender, int ARow, int ACol, QString &HintStr);

    // The table as the grid shows it now.
    const TSNMP_Manager_Table &Table();

private:
    void Table_To_Grid();
    void Grid_To_Table();

    TSNMP_Manager_Table m_table;
    TSNMP_Manager_Load m_load;
};

extern TFSNMPManagerAccess *FSNMPManagerAccess;
