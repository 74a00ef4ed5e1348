#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// Placement of the general-parameters dialog: which group boxes show, where,
// how high, which rows inside them show or move, and the dialog's size. The
// dialog applies the result to its controls; the arithmetic lives here so it
// can be checked for every converter type without a window.

// The 25 group boxes.
const QStringList &ParGen_Group_Names();
// The controls of a group's first row, hidden while the group is collapsed.
QStringList ParGen_First_Row(const QString &Group);
// The groups whose collapse and expand buttons carry the hints 204 and 205.
const QStringList &ParGen_Hinted_Groups();

inline constexpr int ParGen_Collapsed_Height = 26;
inline constexpr int ParGen_Client_Width = 312;

// The expanded state of every group, kept for the life of the dialog.
class TParGen_Collapse_State
{
public:
    TParGen_Collapse_State(); // every group expanded
    bool Expanded(const QString &Group) const;
    // The height of a collapsed group, and of the BACnet type group, whose
    // height no layout pass sets.
    int Kept_Height(const QString &Group) const;
    void Collapse(const QString &Group);
    void Expand(const QString &Group);

private:
    std::map<QString, bool> m_expanded;
    int m_type_height = 58; // the design height of GB_BACnet_Type
};

struct TParGen_Layout_Input
{
    int Type = 19;
    int BACnet_Type = 0;   // CB_BACnet_Type's position
    int Wire_Present = 0;  // CB_SD_Wire_Present_MBus's position (type 21)
    bool SNMP_V3 = false;  // CB_PROFI_SNMP_Ver3 (type 17)
    int Secure_Level = 0;  // CB_PROFI_SNMP_Secure_Lev's position (type 17)
};

struct TParGen_Group_Place
{
    QString Group;
    int Top;
    int Height; // the height it has after the pass (26 while collapsed)
    bool Height_Set; // the pass set it (the group is expanded and the pass sizes it)
};

// A change to one control: -1 leaves a value as it is.
struct TParGen_Control_Op
{
    QString Control;
    int Visible = -1;
    int Top = -1;
    int Left = -1;
};

struct TParGen_Layout
{
    std::vector<TParGen_Group_Place> Shown; // top to bottom, all at left 8
    QStringList Hidden;                     // groups the pass hides
    std::vector<TParGen_Control_Op> Ops;    // in the order they apply
    int BACnet_Caption = 0;                 // text number for GB_BACnet's caption; 0 leaves it
    int Buttons_Top = 0;
    int Client_Width = ParGen_Client_Width;
    int Client_Height = 0;

    const TParGen_Group_Place *Place(const QString &Group) const;
};

TParGen_Layout Layout_ParGen(const TParGen_Layout_Input &In, const TParGen_Collapse_State &State);
