#pragma once

// What every access-table form shares: a modal form with a title panel, one
// column grid or a page control with one grid per page, and a button panel;
// numbered rows; a column table per grid that drives the grid's columns, the
// loader and the writer of the project file; the row buttons; the row check's
// message "Error row " + n + reason; and OK, which checks, rewrites the file
// and closes.
//
// The project file: the root element, then the comment "SW_VERSION = x.yyy",
// no declaration; one list element per grid (rows directly under the root in
// a single-grid form); one "row" per grid row up to the first row whose key
// cell is blank, with one attribute per data column in column order holding
// the cell text as typed.
//
// Nothing is lost without a word: a file that cannot be read, or that loaded
// only in part, or that holds more rows than a grid, is reported when the
// form opens, and OK asks before it replaces that file; a row typed below a
// row with a blank key is refused by OK rather than dropped.
//
// A form derives from TAccess_Form, builds its frame and tables in its
// constructor (Build_Frame, Add_Table), and supplies its file, root, version
// and checks.

#include "controls/gridtypes.h"
#include "platform/ui/forms.h"

#include <QString>
#include <QStringList>
#include <vector>

class TLabel;
class TPanel;
class TLbButton;
class TLoomPageControl;
class TLoomTabSheet;
class TXMLDocument;
class IXMLNode;
class ZAzoRadoroDero;

// One column of a grid; the table of a grid lists its real columns from 0.
struct TAccess_Column
{
    int Header_Text = 0;  // Language_List number of the header, or 0 ...
    QString Header;       // ... and this text as the header
    TEditorType Editor = edNormal;
    int Width = 64;
    QString Attribute;    // the row attribute of the file; empty for column 0
    bool Required = true; // false: a row without the attribute takes Default
    QString Default;
    QStringList Items;    // edComboList: the choices
    bool Read_Only = false;
};

// One grid of a form and its list in the file.
struct TAccess_Table
{
    ZAzoRadoroDero *Grid = nullptr;
    TLoomTabSheet *Page = nullptr; // none in a single-grid form
    QString List;                  // the list element; empty: rows under the root
    int Key_Col = 1;               // a row whose key cell is blank ends the table
    std::vector<TAccess_Column> Columns;
    int Rows_Dropped = 0;          // rows of the file the grid had no room for at the last load

    // Data rows before the first row whose trimmed key cell is empty.
    int Used_Rows() const;
    bool Key_Empty(int Row) const;
};

class TAccess_Form : public TForm
{
public:
    explicit TAccess_Form(TComponent *AOwner);
    ~TAccess_Form() override;
    LW_CLASSNAME(TAccess_Form)

    TPanel *P_Title = nullptr;
    TLabel *L_SW_Code = nullptr;
    TLabel *L_SW_Desc = nullptr;
    TLoomPageControl *PageControl1 = nullptr; // two-grid forms
    TPanel *P_Button = nullptr;
    TLbButton *Btn_OK = nullptr;
    TLbButton *Btn_Cancel = nullptr;
    TLbButton *Btn_DelRow = nullptr;
    TLbButton *Btn_InsRow = nullptr;
    TLbButton *Btn_CopyRow = nullptr;  // forms with copy and paste
    TLbButton *Btn_PasteRow = nullptr;
    TXMLDocument *XML1 = nullptr;
    std::vector<TAccess_Table> Tables;
    bool Do_Copy = false; // a row was copied since the form was shown

    // The table of the active page (the only one in a single-grid form).
    TAccess_Table &Active_Table();
    ZAzoRadoroDero *Active_Grid() { return Active_Table().Grid; }
    TAccess_Table *Table_Of(const ZAzoRadoroDero *Grid);
    // "0", "1" ... Count-1: the choices of a Position or Start Bit column.
    static QStringList Number_Items(int Count);

    void Btn_InsRowClick(TObject *Sender);
    void Btn_DelRow_Click(TObject *Sender);
    void Btn_CopyRowClick(TObject *Sender);
    void Btn_PasteRowClick(TObject *Sender);
    // OK: checks, asks when the file was not loaded whole, rewrites, closes.
    void bitbtn1Click(TObject *Sender);
    // The deletion of Btn_DelRow_Click after its confirmation.
    void Delete_Row(int Num_Row, ZAzoRadoroDero *SGA);

    // The row checks; true when OK may save. Shows the first refusal.
    virtual bool Controllo_dati() = 0;
    virtual void Set_Lang() = 0;

    // What the last load said, empty when the file loaded whole; OK asks
    // Replace_Question before it replaces the file.
    QString Load_Message() const { return m_load_message; }
    QString Replace_Question() const { return m_replace_question; }

protected:
    // ---- building (from the form's constructor)
    // The title and button panels and the form's look; Copy_Paste adds the
    // copy and paste buttons. Two_Grids makes the page control.
    void Build_Frame(int Client_Width, bool Two_Grids, bool Copy_Paste = false);
    // A grid with its columns and Data_Rows rows, on a new page of the page
    // control named Page_Name (or on the form in a single-grid form).
    TAccess_Table &Add_Table(const QString &Page_Name, const QString &Grid_Name, const QString &List,
                             std::vector<TAccess_Column> Columns, int Data_Rows);
    // Header cells of row 0 from the column table (texts by number).
    void Set_Headers(TAccess_Table &T);
    // The combo items of a column.
    static void Set_Items(TAccess_Table &T, int Col, const QStringList &Items);

    // ---- the life of a show
    // Column 0 of rows 1 .. Rows := the row number, every other cell empty,
    // in every grid, hidden columns too (rows beyond the row count as well).
    void Clear_And_Number(int Rows);
    // Loads every table from the file at Path when it exists (nothing, and
    // no message, when it does not). A file that cannot be read, a missing
    // list or required attribute, and rows beyond a grid are reported in an
    // error box and make OK ask before replacing the file.
    void Load_Tables(const QString &Path);
    // Forgets what the last load reported.
    void Clear_Load_Report();
    void Report_Load_Problem(const QString &Message, const QString &Question);
    // Rebuilds XML1 from the grids and writes it to Path (atomically).
    void Save_Tables(const QString &Path);

    // ---- checks
    // Shows Lang(Error_Row_Text) + Row + Reason with the error icon and
    // returns false; Prefix_Text, when given, names another prefix text. A
    // table on a page whose tab is hidden is shown first, so that the user
    // can reach the row.
    bool Row_Error(const TAccess_Table &T, int Row, const QString &Reason, int Prefix_Text = 0);
    // Refuses a row typed below a row with a blank key (it would not be
    // saved): true when there is none.
    bool Check_No_Gap(const TAccess_Table &T);

    // ---- what the form supplies
    virtual QString File_Path() const = 0;
    virtual QString Root_Name() const = 0;
    virtual QString Version_Text() const = 0; // "1.207"
    // A file that holds credentials is written for its owner's eyes only.
    virtual bool Holds_Credentials() const { return false; }
    int Error_Row_Text = 0;   // "Error row "
    int Delete_Row_Text = 0;  // "Are you sure to delete the Row number "

protected:
    void DoClose(TCloseAction &Action) override;

private:
    void Load_Table(TAccess_Table &T, const IXMLNode &List, const QString &Where);
    QString m_load_message;
    QString m_replace_question;
};
