#pragma once

// The SNMP manager request form of converter type 19: one column grid of 496
// rules over "SNMP_Manager.xml", on the access-table form pattern. The
// pattern loads and writes the file and runs the row buttons; the checks of
// OK are the request table's (TSNMP_Manager_Table), which the grid is copied
// into.

#include "fieldbus/snmp_manager_table.h"
#include "tables/access_form.h"

class TStringList;

class TFSNMPManagerAccess : public TAccess_Form
{
public:
    explicit TFSNMPManagerAccess(TComponent *AOwner);
    ~TFSNMPManagerAccess() override;
    LW_CLASSNAME(TFSNMPManagerAccess)

    ZAzoRadoroDero *ACG_SNMP;
    // The header hints of columns 1-22, in column order.
    TStringList *Hint_SNMP = nullptr;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void Set_Lang() override;
    bool Controllo_dati() override;
    void ACG_SNMPGridHint(TObject *Sender, int ARow, int ACol, QString &HintStr);

    // The table as the grid shows it now.
    const TSNMP_Manager_Table &Table();

protected:
    QString File_Path() const override;
    QString Root_Name() const override;
    bool Holds_Credentials() const override { return true; } // SNMPv3 pass phrases
    QString Version_Text() const override;

private:
    TSNMP_Manager_Table m_table;
};

extern TFSNMPManagerAccess *FSNMPManagerAccess;
