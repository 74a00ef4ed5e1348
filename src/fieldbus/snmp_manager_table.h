#pragma once

// The SNMP manager request table of converter type 19 as a plain cell model:
// 496 rules of 23 columns of texts, with the column definitions, the checks
// made before saving, the project file "SNMP_Manager.xml" and the row
// commands. The request form binds its grid to it cell by cell; tests drive
// it without a window.
//
// File layout: the root "SNMP_Agent_Access", the comment "SW_VERSION = 1.207"
// after it, one "row" element per rule directly under the root, with the 22
// attributes of columns 1-22 in column order, each the cell text as typed.
// Rules run from row 1 to the row before the first one whose IP Address,
// trimmed, is empty.

#include "tables/access_column.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class IXMLNode;
class TXMLDocument;

inline constexpr int SNMP_Manager_Rows = 496;
inline constexpr int SNMP_Manager_Cols = 23;
// Total room of the converter's string area for the rules' texts; the image
// builder's pool has more, so what the form takes always builds.
inline constexpr int SNMP_Manager_Text_Room = 45056;

// Columns 0-22 in grid order (the Position column's items come from
// SNMP_Manager_Position_Items()).
const std::array<TAccess_Column, SNMP_Manager_Cols> &SNMP_Manager_Columns();
// "0" .. "1439": the positions of the exchange area.
QStringList SNMP_Manager_Position_Items();
// The header hints of columns 1-22 in the current language, in column order.
QStringList SNMP_Manager_Hints();

// The buttons of the form, left to right.
struct TSNMP_Manager_Button
{
    const char *Name;
    int Caption_Text;
    int Hint_Text;
    int Left;
};
const std::array<TSNMP_Manager_Button, 6> &SNMP_Manager_Buttons();
inline constexpr int SNMP_Manager_Caption_Text = 1095; // the form and its title label (1096)
inline constexpr int SNMP_Manager_Title_Text = 1096;

// The first refusal of the checks.
struct TSNMP_Manager_Error
{
    int Row = 0;     // 0 for the rule over the whole table
    int Text = 0;    // Language_List number of the reason
    QString Message; // the error box's text
};

// How a load went. A file that exists but could not be read, or that holds
// more rules than the table, is not replaced without asking: Message says
// what happened, and Ask_Before_Replace is set.
struct TSNMP_Manager_Load
{
    bool Exists = false;
    QString Error;        // why the file could not be read
    int Rows_Dropped = 0; // rules beyond row 496
    QString Message;      // to show; empty when all went well
    QString Replace_Question; // to ask before OK replaces the file; empty when no need
    bool Ask_Before_Replace() const { return !Replace_Question.isEmpty(); }
};

enum class TSNMP_Paste
{
    Not_Copied,  // 1043: no Copy Row since the table was loaded
    Bad_Copy,    // 1042: the copied row does not fit the columns
    Declined,    // 1041 answered No
    Pasted,
};

class TSNMP_Manager_Table
{
public:
    TSNMP_Manager_Table();

    // Rows 1-496, columns 0-22; anything else reads empty and is not written.
    QString Cell(int Col, int Row) const;
    void Set_Cell(int Col, int Row, const QString &Text);

    // Column 0 the row number, column 1 "Y", the others empty; no copy made.
    void Reset();
    // Reset, then the rules of the file at Path when it exists.
    TSNMP_Manager_Load Load(const QString &Path);
    // Reset, then the element children of Root, whatever their names, as rows
    // 1, 2, ...; returns the number of rules beyond the table.
    int Load_Root(const IXMLNode &Root);

    // The checks of OK, from row 1 down; the first refusal, or nothing.
    std::optional<TSNMP_Manager_Error> Validate() const;
    // The bytes the visited rules take in the converter's string area (T):
    // the leading zero and each distinct text the image pools (OIDs,
    // communities, v3 users and pass phrases) with its zero.
    int Text_Total() const;
    // Rows written to the file: those before the first empty IP Address.
    int Rule_Count() const;

    // Rebuilds Doc as the file; Save writes it to Path, replacing it (raises
    // EFCreateError when it cannot, leaving the old file whole).
    void Write(TXMLDocument &Doc) const;
    void Save(const QString &Path) const;

    // The shared row commands over columns 1-22; the row count stays.
    void Insert_Row(int Row); // the rows from Row down move one down; row 496 is lost
    void Delete_Row(int Row); // the rows below move one up; row 496 is emptied
    void Copy_Row(int Row);   // columns 1-22 into Row_Clipboard
    // Pastes Row_Clipboard into Row. Confirm is asked (text 1041) when a
    // column other than a check box already holds text.
    TSNMP_Paste Paste_Row(int Row, const std::function<bool()> &Confirm);
    bool Copied() const { return m_copied; }

private:
    struct TVisit;
    class TRows;
    TVisit Visit() const;
    QString &At(int Col, int Row) { return m_cells[size_t((Row - 1) * SNMP_Manager_Cols + Col)]; }
    const QString &At(int Col, int Row) const { return m_cells[size_t((Row - 1) * SNMP_Manager_Cols + Col)]; }

    std::vector<QString> m_cells;
    bool m_copied = false;
};

// Texts the form shows around the table.
QString SNMP_Manager_Delete_Question(int Row); // 1142 + the row number
QString SNMP_Manager_Paste_Message(TSNMP_Paste Result); // 1043 / 1042; empty otherwise
