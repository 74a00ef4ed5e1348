#pragma once

// The SNMP agent's object and trap tables (converter type 17): the objects
// managers may read, each with the conditions on which the agent sends a
// trap to an address, and the objects managers may write; 256 rows each on
// two pages, over "SNMP_Trap.xml". Column N numbers the enabled rows: that
// number is the object's index in the MIB the main window writes from this
// file, and each Description is the object's name there, so Descriptions are
// MIB names that the module does not use yet, and all differ.

#include "tables/access_form.h"

#include <memory>

class TStringList;

class TFSNMP_Trap_Access : public TAccess_Form
{
public:
    explicit TFSNMP_Trap_Access(TComponent *AOwner);
    ~TFSNMP_Trap_Access() override;
    LW_CLASSNAME(TFSNMP_Trap_Access)

    static constexpr int Rows_Max = 256;
    static constexpr int Area_Bytes = 1024; // the exchange area, each way

    // Read grid columns; the write grid has Enable .. Type, then Position,
    // Start Bit, Num Bits/Bytes, Description, Conversion, Mnemonic.
    static constexpr int Col_N = 0, Col_Enable = 1, Col_Community = 2, Col_Type = 3, Col_On_Change = 4,
                         Col_On_Command = 5, Col_On_Timer = 6, Col_Time = 7, Col_Position = 8, Col_Bit = 9,
                         Col_NumBits = 10, Col_Description = 11, Col_IP = 12, Col_Conversion = 13, Col_Mnemonic = 14;
    static constexpr int WCol_Position = 4, WCol_Bit = 5, WCol_NumBits = 6, WCol_Description = 7,
                         WCol_Conversion = 8, WCol_Mnemonic = 9;

    TLoomTabSheet *TS_SNMP_Read = nullptr;
    TLoomTabSheet *TS_SNMP_Write = nullptr;
    ZAzoRadoroDero *ACG_SNMP_Read = nullptr;
    ZAzoRadoroDero *ACG_SNMP_Write = nullptr;
    std::unique_ptr<TStringList> Hint_SNMP_Read;  // header hints of columns 1 .. 14
    std::unique_ptr<TStringList> Hint_SNMP_Write; // header hints of columns 1 .. 9
    std::unique_ptr<TStringList> SL_Check_Desc;   // Descriptions of the enabled rows, both tables
    int NByte_IN = Area_Bytes;
    int NByte_OUT = Area_Bytes;
    bool Do_Copy_In_Read = false;
    bool Do_Copy_In_Write = false;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void Set_Lang() override;
    bool Controllo_dati() override;
    // Column N of the grid: the next number on each row whose Enable is "Y".
    void Index_Row_Build(ZAzoRadoroDero *app_SGA);
    void ACG_SNMP_ReadCheckBoxClick(TObject *Sender, int ACol, int ARow, bool State);
    void Btn_CopyRowClick(TObject *Sender);
    void Btn_PasteRowClick(TObject *Sender);
    void SGA_GridHint(TObject *Sender, int ARow, int ACol, QString &hintstr);

private:
    // The checks of one table (Write: the write table); false after a refusal.
    bool Check_Table(bool Write);
};

extern TFSNMP_Trap_Access *FSNMP_Trap_Access;
