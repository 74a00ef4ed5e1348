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
// Nothing is lost without a word: a file that cannot be read (a folder or a
// FIFO under its name too), or that loaded only in part, or that holds more
// rows than a grid, is reported when the form opens with the file and the
// row, and OK asks before it replaces that file (No unless the user says
// Yes); a row typed below a row with a blank key is refused by OK rather
// than dropped. Closing without
// OK (Cancel, Escape, the close box) asks first when the tables changed
// since the form opened.
//
// Every cell is plain text of at most its column's length limit without
// control characters: the editor takes no more, OK refuses what a paste or
// the file brought in, and a file holding such a text is reported when it
// loads.
//
// A form derives from TAccess_Form, names its file's role, builds its frame
// and tables in its constructor (Build_Frame, Add_Table) and supplies its
// checks.

#include "controls/form_kit.h"
#include "platform/ui/forms.h"
#include "tables/access_column.h"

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

// True when IP_Address is not four dotted numbers 0 .. 255 ("1.2.3",
// "1.2.3.4.5", "1..2.3" and "256.0.0.1" are not): the row check of every
// form with an address column.
bool Check_IP_Address(const QString &IP_Address);

// The button panel at the foot of the table forms and their kin (the byte
// maps, the offsets): aligned to the bottom, in the form's colour, its
// buttons side by side from the left.
struct TButton_Panel
{
    TPanel *Panel = nullptr;
    int Left = 16; // where the next button goes

    TButton_Panel(const TFormKit &K, int Client_Width, int Client_Height);
    TLbButton *Add(const char *Name, const char *Caption);
};

// The frame of every table form and its kin: a fixed dialog of the client
// size in the windows' colour and font, centred on the screen; the title; the
// button panel with OK (its click is the form's) and Cancel (modal result
// Cancel, and Escape).
struct TTable_Frame
{
    TTitle Title;
    TButton_Panel Buttons;
    TLbButton *Btn_OK = nullptr;
    TLbButton *Btn_Cancel = nullptr;
};
TTable_Frame Make_Table_Frame(TForm *F, int Client_Width, int Client_Height);
// The same into the members of those names of Form (P_Title, L_SW_Code,
// L_SW_Desc, P_Button, Btn_OK, Btn_Cancel), OK bound to its bitbtn1Click;
// the button panel, for further buttons.
template <class T> TButton_Panel Build_Table_Frame(T *Form, int Client_Width, int Client_Height)
{
    TTable_Frame Frame = Make_Table_Frame(Form, Client_Width, Client_Height);
    Form->P_Title = Frame.Title.P_Title;
    Form->L_SW_Code = Frame.Title.L_SW_Code;
    Form->L_SW_Desc = Frame.Title.L_SW_Desc;
    Form->P_Button = Frame.Buttons.Panel;
    Form->Btn_OK = Frame.Btn_OK;
    Form->Btn_OK->OnClick = [Form](TObject *S) { Form->bitbtn1Click(S); };
    Form->Btn_Cancel = Frame.Btn_Cancel;
    return Frame.Buttons;
}

// What loading a file found that a form cannot hold whole, for the forms
// that read their files themselves (the byte maps, the offsets): the first
// report, and the question OK asks before it replaces the file.
struct TLoad_Report
{
    static constexpr int Read_In_Part = 2587; // "The file could be read only in part ..."
    static constexpr int Rows_Dropped = 2595; // "Some rows of the file are not in the table ..."

    QString Message; // the first report; empty when all was read
    int Question = 0; // the text OK asks before replacing; 0: none

    // Shows "Error! The file cannot be read: " + Path + What in an error box.
    void Fault(const QString &Path, const QString &What, int Question_Text = Read_In_Part);
    // OK asks Question_Text (unless another question is due).
    void Ask(int Question_Text)
    {
        if (!Question)
            Question = Question_Text;
    }
    // True when nothing is asked or the user says Yes (the default is No).
    bool May_Replace() const;
};

// The profile of every table grid: a header row, the number column (unless
// Columns' first column names an attribute), 22-pixel rows, lines, range
// selection, sizable columns, editing decided by each column, cells as plain
// text; Data_Rows rows under the header.
void Table_Grid(ZAzoRadoroDero *G, const std::vector<TAccess_Column> &Columns, int Data_Rows);

// A header caption is never cut: each shown column of the grid is widened,
// where it is narrower, to the caption of its header row on one line (in the
// header's font, with the cell's line and offsets). Call after the captions
// are set; a narrower caption leaves the column as it is.
void Widen_To_Header_Captions(ZAzoRadoroDero *G);

// One grid of a form and its list in the file.
struct TAccess_Table
{
    ZAzoRadoroDero *Grid = nullptr;
    TLoomTabSheet *Page = nullptr;      // none in a single-grid form
    const TSchema_Rows *Rows = nullptr; // its list of the file's schema
    int Key_Col = 1;                    // a row whose key cell is blank ends the table
    std::vector<TAccess_Column> Columns;
    int Rows_Dropped = 0;          // rows of the file the grid had no room for at the last load

    // The list element; empty: the rows stand under the root.
    QString List() const { return Rows && Rows->List ? QString::fromLatin1(Rows->List) : QString(); }
    // Data rows before the first row whose trimmed key cell is empty.
    int Used_Rows() const;
    bool Key_Empty(int Row) const;
    // The cell as a number under its column's reading; Default when it is not one.
    int Cell_Int(int Col, int Row, int Default = -1) const;
    // The reason (Language_List text) of the first column of Row whose cell
    // is outside the column's range; 0 when every ranged cell is within.
    int Range_Failure(int Row) const;

    // What keeps a text out of a cell of column Col.
    enum class TText_Fault { None, Control_Char, Too_Long, Not_Ansi, Separator };
    TText_Fault Text_Fault(int Col, const QString &Text) const;
};

class TAccess_Form : public TForm
{
public:
    // The form's file is the project file of Role: its path, root, lists and
    // attributes come from the project-file schema, and the form writes the
    // version comment of model Type.
    TAccess_Form(TComponent *AOwner, TProjectFileRole Role, int Type);
    ~TAccess_Form() override;
    LW_CLASSNAME(TAccess_Form)

    TPanel *P_Title = nullptr;
    TLabel *L_SW_Code = nullptr;
    TLabel *L_SW_Desc = nullptr;
    TLoomPageControl *PageControl1 = nullptr; // two-grid forms
    TPanel *P_Button = nullptr;
    TLbButton *Btn_OK = nullptr;
    TLbButton *Btn_Cancel = nullptr;
    TLbButton *Btn_DelRow = nullptr;   // forms with row buttons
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
    // copy and paste buttons, Row_Buttons false leaves out the insert and
    // delete buttons too (a table whose rows are fixed). Two_Grids makes the
    // page control.
    void Build_Frame(int Client_Width, bool Two_Grids, bool Copy_Paste = false, bool Row_Buttons = true);
    // A grid with its columns and Data_Rows rows, on a new page of the page
    // control named Page_Name (or on the form in a single-grid form), over
    // the list List of the file (nullptr: the rows under the root). Every
    // column but the first names an attribute of that list.
    TAccess_Table &Add_Table(const QString &Page_Name, const QString &Grid_Name, const char *List,
                             std::vector<TAccess_Column> Columns, int Data_Rows);
    // Header cells of row 0 from the column table (texts by number).
    void Set_Headers(TAccess_Table &T);
    // The caption, the description and the buttons OK, Cancel, Delete Row
    // and Insert Row from six texts in a row from First, and in a form of
    // pages the tabs from the texts after them (the order of most table
    // forms' texts).
    void Set_Frame_Texts(int First);
    // The combo items of a column.
    static void Set_Items(TAccess_Table &T, int Col, const QStringList &Items);
    // The header cell of each column shows its descriptor's hint (Hint_Text,
    // read at the time it shows, so a new language needs nothing more);
    // Others_Plain: every other cell shows none, else the grid's own hint.
    static void Use_Header_Hints(TAccess_Table &T, bool Others_Plain);
    // The handlers of the tables that have them: a click on a row's number
    // selects the row, a double click sizes the column to its texts, Enter
    // moves on to the next cell.
    static void Use_Row_Handlers(TAccess_Table &T);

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
    // Refuses a row with cells but a blank key, and a row typed below it
    // (neither would be saved): true when there is none.
    bool Check_No_Gap(const TAccess_Table &T);
    // Refuses Row when it holds data while its Enable check box was never
    // set (a row made by Insert Row): the image would leave it out without a
    // word. A row the user unticked ("N") passes. True when Row passes.
    bool Check_Enable_Set(const TAccess_Table &T, int Enable_Col, int Row);
    // Refuses the first saved cell of any table holding a control character
    // or more characters than its column takes: true when there is none.
    // OK runs it before the form's own checks.
    bool Check_Texts();

public:
    // ---- the file
    const TProjectFileRole Role;
    const int Type;
    const TFile_Schema &Table_File() const { return *m_schema; }
    QString File_Path() const;

protected:
    int Error_Row_Text = 0;   // "Error row "
    int Delete_Row_Text = 0;  // "Are you sure to delete the Row number "

protected:
    // Opens with the grid of the active page focused, so typing goes into
    // the table and Enter does not press OK.
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;

private:
    struct TText_Report
    {
        const TAccess_Table *Table = nullptr; // none: every text fits
        int Row = 0, Col = 0;
        TAccess_Table::TText_Fault Fault = TAccess_Table::TText_Fault::None;
    };
    void Load_Table(TAccess_Table &T, const IXMLNode &List, TText_Report &Bad);
    // Where row Row of T stands in the file: "BACnet_in_Read, row 3".
    QString Row_Place(const TAccess_Table &T, int Row) const;
    QString Column_Name(const TAccess_Table &T, int Col) const;
    const TFile_Schema *m_schema;
    // Every cell of every grid, the hidden columns too.
    QStringList All_Cells() const;
    QStringList m_shown_cells; // as the last show loaded them
    QString m_load_message;
    QString m_replace_question;
};
