#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TXMLDocument;
class IXMLNode;

// "ParGen.xml", the general parameters of a project: the element table and
// the codec between the file and the dialog's value controls.
//
// Every element stands for one value control of the dialog (the two
// "BACnet_Desc_Chars_Limit" boxes share one element). The codec reaches the
// controls by name through TParGen_Controls, so the same code serves the
// dialog and the tests.

enum class TParGen_Form
{
    Text,     // the edit's text as typed
    Check,    // "1" ticked, "0" not; only exactly "1" reads as ticked
    Index,    // the list position in decimal
    ItemText, // the selected item's text
    Fixed,    // a fixed value; the stored text is ignored
};

enum class TParGen_Group
{
    BACnet,              // GB_BACnet: written for every converter type
    BACnet_Type,         // GB_BACnet_Type with GB_BACnet_Serial
    Eth2,                // GB_Eth2
    Modbus_Master,
    MBus,                // GB_MBus with GB_Sel_Dev_Wire_Present and GB_wMBus
    Modbus_Slave,
    Modbus_TCP_Master,
    Modbus_TCP_Slave,
    PROFIBUS_Slave,
    CAN,
    CANopen,
    PROFINET,
    DNET_Master,
    DNET_Slave,
    EtherNetIP,
    NMEA2000,
    Ethernet,
    J1939,
    KNX,
    SNMP,
    DMX,
    SNMP_Manager,
};

struct TParGen_Element
{
    QString Name;          // element name in the file
    QString Control;       // the dialog's control
    TParGen_Form Form;
    QString Default;       // text form: the text; check: "0"/"1"; index: the position
    TParGen_Group Group;
    std::vector<int> Only; // converter types narrower than the group's; empty = the group's
    std::vector<int> Not;  // converter types left out
};

// The whole table in file order; "BACnet_Desc_Chars_Limit" appears twice, once
// per box, at its two possible places.
const std::vector<TParGen_Element> &ParGen_Elements();
// The element of a control; nullptr for a control that has none.
const TParGen_Element *ParGen_Element_Of(const QString &Control);

// The fixed item list of a drop-down list for a converter type.
QStringList ParGen_Items(const QString &Control, int Type);

// The comment written after the root ("SW_VERSION = 1.207"); empty for an
// unknown converter type.
QString ParGen_Version_Comment(int Type);

// The protocol groups a converter type writes, in file order, after the
// BACnet/IP group (and the type group where the type has it).
std::vector<TParGen_Group> ParGen_Groups(int Type);
bool ParGen_Has_BACnet_Type(int Type); // every type but 10, 1001, 1002 and 1003

// What the codec needs of the dialog.
class TParGen_Controls
{
public:
    virtual ~TParGen_Controls() = default;
    virtual QString Text(const QString &Control) const = 0;
    virtual void Set_Text(const QString &Control, const QString &Value) = 0;
    virtual bool Checked(const QString &Control) const = 0;
    virtual void Set_Checked(const QString &Control, bool Value) = 0;
    virtual int Item_Index(const QString &Control) const = 0;   // -1 without a selection
    virtual void Set_Item_Index(const QString &Control, int Index) = 0;
};

// A plain store of control values.
class TParGen_Values : public TParGen_Controls
{
public:
    QString Text(const QString &Control) const override;
    void Set_Text(const QString &Control, const QString &Value) override;
    bool Checked(const QString &Control) const override;
    void Set_Checked(const QString &Control, bool Value) override;
    int Item_Index(const QString &Control) const override;
    void Set_Item_Index(const QString &Control, int Index) override;

private:
    struct Value
    {
        QString Control;
        QString Text;
        bool Checked = false;
        int Index = -1;
    };
    const Value *Find(const QString &Control) const;
    Value &Get(const QString &Control);
    std::vector<Value> m_values;
};

// The elements a converter type writes with the selections the controls
// hold now, in file order.
std::vector<const TParGen_Element *> ParGen_Written_Elements(int Type, const TParGen_Controls &C);

// Gives every control of the converter type its default (the second Ethernet
// interface of types 1 and 20 included); BACnet/IP selected, both
// description-limit boxes cleared.
void Default_ParGen(int Type, TParGen_Controls &C);

// Reads the elements of the converter type from the root into the controls,
// each with its own default when it is missing or does not convert.
void Read_ParGen(const IXMLNode &Root, int Type, TParGen_Controls &C);

// Rebuilds the whole document: root "Par_Gen", the version comment after it,
// then the elements of the converter type in order.
void Write_ParGen(TXMLDocument &Doc, int Type, const TParGen_Controls &C);

// The exchange bytes of the template-based configuration of type Type: the
// end of the last item the image places (core/exchange_layout.h), every
// variable the device list enables counted. Raises EXMLDocError when a file
// cannot be parsed.
int Used_Bytes_Configuration(const QString &Conf_File, const QString &Template_Dir, int Type = 1002);
