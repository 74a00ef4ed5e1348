#pragma once

// What a scan finds: the wired slaves that answered, the wireless meters
// heard, and the data records of each. The decoder fills them, the scan form
// shows them and the savers turn the chosen ones into "M_Bus.xml".

#include "platform/rtl/dateutils.h"
#include "platform/rtl/lists.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QString>

#include <array>
#include <cstdint>
#include <mutex>

struct TVirtualNode;

// A list that owns its entries (freed when deleted, cleared or with the list).
template <class T> class TRecordList : public TObjectList
{
public:
    T *Items(int Index) const { return static_cast<T *>(TObjectList::Items(Index)); }
    T *operator[](int Index) const { return Items(Index); }
    T *Last() const { return Items(Count() - 1); }
    int Add(T *Item) { return TObjectList::Add(Item); }
    // Frees every entry, the last first.
    void Free_All()
    {
        for (int I = Count() - 1; I >= 0; --I)
            Delete(I);
    }
};

// One decoded data record (DIF, DIFEs, VIF, VIFEs and value).
class TVariable_MBus : public TObject
{
public:
    LW_CLASSNAME(TVariable_MBus)
    TVariable_MBus() = default;

    int32_t dato_A = 0;          // value bytes 0-3, little-endian
    int32_t dato_B = 0;          // value bytes 4-7
    uint8_t dimension = 0;       // data-field coding DIF & 0x0F
    uint16_t function_fild = 0;  // 0 instantaneous, 1 maximum, 2 minimum, 3 during error
    int64_t storage_number = 0;
    uint16_t tarif = 0;
    uint16_t device = 0;         // subunit
    uint16_t type_data = 0;      // type-of-data code; 65535 when the VIF has none
    uint16_t scale = 0;
    bool errata = false;
    QString sterror;
    int32_t nbyte = 0;           // value bytes the coding announces
    QString descdim;
    int32_t numdife = 0;
    int32_t numvife = 0;
    int32_t vifvalue = -1;       // table VIF, or the extension-table code for 0xFB / 0xFD
    int32_t PrinVIFE = 0;        // first VIFE byte
    uint8_t casovif = 0;         // 0 table, 1 extension 0xFD, 2 extension 0xFB, 100 manufacturer, 101 plain text
    int32_t numdato = 0;
    uint8_t VIF = 0;
    QString VIFE;                // "$3B $10 "
    QString DIF;                 // "$04"
    QString DIFE;
    QString totdati;             // value bytes in hexadecimal, in received order
    QString VIF_ASCII;           // plain-text unit, characters reversed
    QString Description;
    QString datagiorno;          // date and time of decoding
    QString tempo;
    QString icon;
    int32_t Type_Data_Vife = 0;  // VIFE code; 0 when none applies
    QString Desc_Type_Data;
    QString ValueStr;
    QString FunctionFieldStr;
    QString DataFieldStr;
    bool Enable = true;
    bool Real_Wireless_Var = false; // false only for an idle filler of a wireless meter
    bool Is_BCD = false;
    TVirtualNode *Node = nullptr;   // the scan form's tree node; owns nothing
};

using TVariableList = TRecordList<TVariable_MBus>;

// What makes a record the same record in the meter's next telegram: its
// DIF, DIFEs, VIF and VIFEs, storage number, tariff and subunit, and its place
// among the records of the telegram that share them (two such records keep
// separate choices).
inline QStringList Record_Choice_Keys(const TVariableList &List)
{
    QStringList Keys;
    QHash<QString, int> Seen;
    for (int I = 0; I < List.Count(); ++I) {
        const TVariable_MBus &V = *List[I];
        const QString Key = V.DIF + u'|' + V.DIFE + u'|' + QString::number(V.VIF) + u'|' + V.VIFE + u'|' +
                            QString::number(V.storage_number) + u'|' + QString::number(V.tarif) + u'|' +
                            QString::number(V.device);
        Keys << Key + u'#' + QString::number(Seen[Key]++);
    }
    return Keys;
}

// One wired slave that answered a scan, with the records of all its frames.
class TSlave_MBus : public TObject
{
public:
    LW_CLASSNAME(TSlave_MBus)
    TSlave_MBus() = default;

    uint16_t Primary_Addresss = 0;
    QString Secondary_Addresss;   // identification number in hexadecimal, at least two digits
    int32_t Manufacture = 0;
    int32_t Version = 0;
    int32_t Medium = 0;
    int32_t Status = 0;
    QString descManufacture;
    QString descmedium;
    QString description;
    TVariableList List_Var;
    TVirtualNode *Node = nullptr;

    void Destry() { List_Var.Free_All(); }
};

// One wireless meter, with the records of its last decoded telegram.
class TSlave_wMBus : public TObject
{
public:
    LW_CLASSNAME(TSlave_wMBus)
    TSlave_wMBus() = default;

    uint8_t Message_Type = 0;     // C field of the first telegram
    uint16_t LLA_Manufacturer = 0;
    QString LLA_Manu_str;
    int32_t LLA_Address = 0;
    uint8_t LLA_Version = 0;
    uint8_t LLA_DeviceType = 0;
    uint16_t ALA_Manufacturer = 0;
    QString ALA_Manu_str;
    int32_t ALA_Address = 0;
    uint8_t ALA_Version = 0;
    uint8_t ALA_DeviceType = 0;
    int8_t RSSI = 0;
    TDateTime DateTime = 0;       // when the last telegram was decoded
    bool Cripted = false;         // the last telegram stayed encrypted
    bool Enable = true;
    bool Enable_Key = false;
    std::array<uint8_t, 16> Key{};
    int32_t RadioCrafts_Ind_Tab_Decript = 0;
    TVariableList List_Var;
    TVirtualNode *Node = nullptr;
    // The records the user unticked (Record_Choice_Keys), kept across the
    // meter's telegrams, which rebuild its records.
    QSet<QString> Unticked;

    void Cancel_Var() { List_Var.Free_All(); }
    // Takes the user's choices from the records before they are rebuilt ...
    void Keep_Choices()
    {
        const QStringList Keys = Record_Choice_Keys(List_Var);
        for (int I = 0; I < List_Var.Count(); ++I)
            Choose(Keys[I], List_Var[I]->Enable);
    }
    void Choose(const QString &Key, bool On)
    {
        if (On)
            Unticked.remove(Key);
        else
            Unticked.insert(Key);
    }
    // ... and gives them to the new ones.
    void Apply_Choices()
    {
        const QStringList Keys = Record_Choice_Keys(List_Var);
        for (int I = 0; I < List_Var.Count(); ++I)
            List_Var[I]->Enable = !Unticked.contains(Keys[I]);
    }
    void Destry() { Cancel_Var(); }
};

// The program-wide slave lists. The decoder changes them on the scanner and
// UDP listener threads while the scan form reads them on the user-interface
// thread: whoever reads or changes a list, a slave or a slave's records on
// another thread holds Lock.
template <class T> class TSlaveList : public TRecordList<T>
{
public:
    mutable std::recursive_mutex Lock;
};

extern TSlaveList<TSlave_MBus> Wired_Slave_List;
extern TSlaveList<TSlave_wMBus> Wireless_Slave_List;
