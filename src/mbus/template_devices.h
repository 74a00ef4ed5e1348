#pragma once

// The device list of the template-based M-Bus models ("M_Bus_Custom_SL.xml"):
// each configured meter names its template; its variables are never stored
// but derived from the template whenever the list is read or a device is
// added or changed. The model limits, the exchange bytes a list uses and the
// PROFINET byte count of "ParGen.xml" belong here too.

#include "core/exchange_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class IXMLNode;

// One variable of a configured device, from one "Var" of its template whose
// "FrameNumber" is not "0".
struct TVar_Dev
{
    bool Enable = true;
    int32_t Frame_Num = 1;
    int32_t Position = 1;
    int32_t Object_Type = 0;
    int32_t Post_Ope = 0;
    QString Frame; // "01 A0 ": two hexadecimal digits and a blank per byte
    int32_t Units = 0;
    QString ObjectName;
    QString Description;
};

// What a template gives every device that names it, read once and shared
// (never changed once read): a list of 200 devices on a template of 150,000
// variables holds the variables once, not 200 times.
struct TTemplate_Vars
{
    int32_t Device_Type = 0;
    struct TEntry
    {
        TVar_Dev Var; // without its enable mark and object name
        QString Split[4];
    };
    std::vector<TEntry> Vars;        // the variables whose "FrameNumber" is not "0"
    std::vector<TLayout_Var> Layout; // every variable, as the exchange layout reads them
};

// The variables of one device: its template's, shared, with what is the
// device's own (the enable marks and the name fields of the object names).
// A variable is composed when it is asked for.
class TDevice_Vars
{
public:
    size_t size() const { return m_enable.size(); }
    bool empty() const { return m_enable.empty(); }
    void clear();
    TVar_Dev operator[](size_t k) const;
    bool Enabled(size_t k) const { return m_enable[k]; }
    void Set_Enable(size_t k, bool On) { m_enable[k] = On; }
    void Enable_All(bool On) { m_enable.assign(m_enable.size(), On); }
    // Takes the variables of Template with the name fields given (padded).
    // Keep_Enables keeps each mark by its place (new places enabled, the
    // surplus dropped from the end); otherwise every variable is enabled.
    void Follow(std::shared_ptr<const TTemplate_Vars> Template, const QString &MSB, const QString &SST,
                const QString &Third, bool Keep_Enables);
    // Every variable of the template, header ones too (empty without one).
    const std::vector<TLayout_Var> &Layout() const;

private:
    std::shared_ptr<const TTemplate_Vars> m_template;
    std::vector<bool> m_enable;
    QString m_msb, m_sst, m_third;
};

// One configured meter.
struct TDevice_SL
{
    QString Template_File; // the file name in the template folder
    QString Description;
    int32_t ID_Type = 0;   // 0 primary, 1 secondary
    QString ID_MBus = QStringLiteral("1");
    bool Node_State = false;
    bool Ide_Number = false;
    QString MSB = QStringLiteral("0");
    QString SST = QStringLiteral("0");
    QString Third_Field = QStringLiteral("0");
    int32_t Device_Type = 0; // 1 or above 5: a heating controller
    TDevice_Vars Vars_List;

    // A device read from the list whose template the folder lacks: it is
    // kept and written back as it was read, so that moving a project
    // without its templates loses nothing.
    bool Template_Missing = false;
    QString Kept_Num_Variables;
    QStringList Kept_Enables;

    void Delete_Vars_List() { Vars_List.clear(); }
    bool Heating_Controller() const { return Device_Type == 1 || Device_Type > 5; }
};

// Text put in front with "0" until it is Min_Length long.
QString AddZeroStr(const QString &Text, int Min_Length);
QString IntToDecStr(int Value, int Min_Length);

// Rebuilds the variables of D from its template (found with
// Find_Template_File) with the three name fields given; false (variables and device type untouched) when the template is
// missing. Keep_Enables keeps the enable mark of each variable by its place
// (a device modified); otherwise every variable is new and enabled.
bool Derive_Vars(TDevice_SL &D, const QString &Template_Dir, const QString &MSB, const QString &SST,
                 const QString &Third_Field, bool Keep_Enables = false);

// "List_Variables" children of a template: 0 when the file does not exist.
int GetNumVarDevice(const QString &Template_Dir, const QString &Template_File);

struct TDevice_List
{
    int Index = 0; // the converter model, 0-4
    std::vector<TDevice_SL> Devices;
    QString Error; // the file exists but could not be read: why
};

// Reads the list at Path; a missing file gives an empty list. Each template
// is read once, however many devices name it. The switches and the enable
// marks are read as the image builder reads them; a device listing fewer
// marks than its template has variables gets the missing ones enabled, as
// the next save writes them.
TDevice_List Load_Device_List(const QString &Path, const QString &Template_Dir);
// The same from a document's root element.
TDevice_List Read_Device_List(const IXMLNode &Root, const QString &Template_Dir);
// The list file's text, and the file written (whole or not at all; raises
// on failure).
QByteArray Device_List_Xml(int Index, const std::vector<TDevice_SL> &Devices);
void Save_Device_List(const QString &Path, int Index, const std::vector<TDevice_SL> &Devices);

// The five converter models of a type, by index.
QStringList Converter_Models(int Type);
struct TModel_Limits
{
    int Heating_Controllers;
    int Devices;
};
// Any index outside 0-4 takes the limits of 0.
TModel_Limits Model_Limits(int Index);

// Exchange bytes of converter type Type: the end of the last item the image
// places (core/exchange_layout.h), each variable by its enable mark.
int Used_Bytes(const std::vector<TDevice_SL> &Devices, int Type);

// The limits of model Index, and for type 1002 the byte limit: 0 when the
// list passes, else the text of the first refusal (1280, 1281, 1927).
int Check_Configuration(const std::vector<TDevice_SL> &Devices, int Index, int Type, int Num_Byte_Max);

// "ParGen.xml" of type 1002: the byte limit and whether the count is written
// back. A missing file gives 1439 and off; the automatic count always 1439.
void Load_Num_Byte_ParGen(const QString &Path, int &Num_Byte_Max, bool &Auto_Calc_Byte);
// Sets "PROFINET_NB_OUT" of an existing "ParGen.xml" to Used (adding it when
// missing); every other element stays. Raises when the file cannot be
// written; does nothing when it does not exist.
void Save_Num_Byte_ParGen(const QString &Path, int Used);
