#pragma once

// The BACnet object tables: "Set BACnet Access" of every model that has one.
// Two grids, the objects the converter reads ("BACnet in Read") and writes
// ("BACnet in Write"), each row one object with its type, engineering unit,
// place in the exchange area (byte Position, Start Bit, Length), a word swap
// on some models, and its name (Mnemonic).
//
//   TFBACnetSetAccess_ModSlave  every model but the two Modbus masters: the
//                               exchange sizes, the Swap column, the write
//                               Length rules and the version by model;
//   TFBACnetSetAccess           the Modbus masters (types 0 and 3): fixed
//                               1439-byte areas, no Swap, write Lengths fixed
//                               by the object type (CheckLengthData).
//
// File: the project's BACnet object file, root "BACnet_to_Modbus", lists
// "BACnet_in_Read" then "BACnet_in_Write", row attributes "Data_Type",
// "Eng_Unit", "Position", "Bit", "Length", ["Swap",] "Mnemonic".

#include "tables/access_form.h"

#include <QStringList>
#include <optional>

class ZAzoRadoroDero;

// What a model's object form needs to know of the model.
struct TBACnet_Access_Model
{
    int NByte_IN = 1439; // the exchange sizes before "ParGen.xml" is read
    int NByte_OUT = 1439;
    const char *NB_IN_Element = nullptr;  // the "ParGen.xml" elements that set them
    const char *NB_OUT_Element = nullptr;
    bool Swap = false;            // the Swap column is shown
    bool Write_Length_Free = false; // the write Length is typed (else set by the Data Type)
};
// The model of a converter type; nothing for a type without this form.
std::optional<TBACnet_Access_Model> BACnet_Access_Model(int Type);

// The Data Type choices of the read and write grids of a converter type.
QStringList BACnet_Read_Types(int Type);
QStringList BACnet_Write_Types(int Type);

// The part both forms share: the two grids, the exchange sizes, the
// description limit, the unit picker on a double click of Eng. Unit and the
// Length that a chosen write Data Type sets.
class TBACnet_Access_Base : public TAccess_Form
{
public:
    ZAzoRadoroDero *ACG_BACnet_in_Read = nullptr;
    ZAzoRadoroDero *ACG_BACnet_in_Write = nullptr;
    TLoomTabSheet *TS_BACnet_in_Read = nullptr;
    TLoomTabSheet *TS_BACnet_in_Write = nullptr;
    int NByte_IN = 1439;
    int NByte_OUT = 1439;
    bool Desc_Lenght = false; // the 32-character description limit: 1000 objects

    void FormShow(TObject *Sender);
    void ACG_BACnet_in_ReadDblClickCell(TObject *Sender, int ARow, int ACol);
    void ACG_BACnet_in_WriteDblClickCell(TObject *Sender, int ARow, int ACol);
    void ACG_BACnet_in_WriteComboChange(TObject *Sender, int ACol, int ARow, int AItemIndex,
                                        const QString &ASelection);
    // A binary read type picked over an empty Length fills it with "1": the
    // image needs a number there, and the device does not use it.
    void ACG_BACnet_in_ReadComboChange(TObject *Sender, int ACol, int ARow, int AItemIndex,
                                       const QString &ASelection);

    // Real column indexes.
    static constexpr int Col_Data_Type = 1, Col_Eng_Unit = 2, Col_Position = 3, Col_Bit = 4, Col_Length = 5;
    int Col_Mnemonic() const { return m_swap_col ? 7 : 6; }

protected:
    TBACnet_Access_Base(TComponent *AOwner, int AType, bool Swap_Col, int Client_Width);
    // The form's own part of FormShow: the sizes and what depends on them.
    virtual void Show_Settings(const QString &ParGen) = 0;
    // The Length a chosen write type sets; nothing leaves the Length.
    virtual std::optional<QString> Write_Length_Of(const QString &Upper_Type) const;
    void Set_Position_Items();
    // Checks shared by both forms; each returns false after showing the error.
    bool Check_Count();
    // Each object's name is its Mnemonic cut to the device's name length;
    // BACnet names an object once per device (the EDE key as well).
    bool Check_Unique_Names();
    // The text of "ParGen.xml" element Key; nothing when missing. An unreadable
    // file is reported once per show and then reads as missing.
    std::optional<QString> ParGen_Text(const QString &ParGen, const char *Key);
    int ParGen_Number(const QString &ParGen, const char *Key, int Default);
    // An exchange size: a number outside Min .. Max makes the file count as
    // unreadable (reported once) and gives Default.
    int ParGen_Size(const QString &ParGen, const char *Key, int Default, int Min, int Max);

private:
    void Pick_Unit(ZAzoRadoroDero *Grid, int ARow, int ACol);
    bool m_swap_col;
    bool m_pargen_unreadable = false;
};

class TFBACnetSetAccess_ModSlave : public TBACnet_Access_Base
{
public:
    explicit TFBACnetSetAccess_ModSlave(TComponent *AOwner, int AType);
    ~TFBACnetSetAccess_ModSlave() override;
    LW_CLASSNAME(TFBACnetSetAccess_ModSlave)

    static constexpr int Col_Swap = 6;

    void FormCreate(TObject *Sender);
    void Set_Lang() override;
    bool Controllo_dati() override;

protected:
    void Show_Settings(const QString &ParGen) override;

private:
    TBACnet_Access_Model m_model;
};

class TFBACnetSetAccess : public TBACnet_Access_Base
{
public:
    explicit TFBACnetSetAccess(TComponent *AOwner, int AType);
    ~TFBACnetSetAccess() override;
    LW_CLASSNAME(TFBACnetSetAccess)

    void FormCreate(TObject *Sender);
    void Set_Lang() override;
    bool Controllo_dati() override;
    // The write Length an object type requires: 4, 1 or 8; -1 for "OCTET
    // STRING" (1 to 50); 0 for a type it does not list.
    static int CheckLengthData(const QString &BACnet_Object_Type);

protected:
    void Show_Settings(const QString &ParGen) override;
    std::optional<QString> Write_Length_Of(const QString &Upper_Type) const override;
};

// The forms of the build's converter type, created at start-up (one of them).
extern TFBACnetSetAccess_ModSlave *FBACnetSetAccess_ModSlave;
extern TFBACnetSetAccess *FBACnetSetAccess;
