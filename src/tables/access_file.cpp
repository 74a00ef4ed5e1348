// The access-table file: loading the grids from it and writing it from them,
// through TRow_Cells.

#include "tables/access_form.h"

#include "core/language.h"
#include "platform/ui/dialogs.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "tables/row_routines.h"

#include <algorithm>

namespace {

constexpr int Text_Unreadable = 2590;      // "Error! The file cannot be read: "
constexpr int Text_Rows_Dropped = 2594;    // "The file holds more rows than the table. Rows left out: "
constexpr int Text_Replace_Dropped = 2595; // confirmation before a file with rows left out is replaced
constexpr int Text_Replace_Partial = 2587; // confirmation before a file read in part is replaced
constexpr int Text_First_Dropped = 2576;   // "First row left out: "
constexpr int Text_Bad_Text = 2573;        // a loaded text the table does not take
constexpr int Text_Is_Control = 2574;      // ": a control character"
constexpr int Text_Is_Too_Long = 2575;     // ": more characters than the maximum of "
constexpr int Text_Is_Not_Ansi = 2458;     // ": a character outside Windows-1252"
constexpr int Text_Is_Separator = 2462;    // ": a \";\", which would shift the columns of the exported files"

// C0 and C1 controls, DEL and the two non-characters: nothing a user types
// into a table, and what other XML tools refuse.
bool Is_Control(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0xFFFE || u == 0xFFFF;
}

} // namespace

// ---- load reports of the tables' kin -------------------------------------------------

void TLoad_Report::Fault(const QString &Path, const QString &What, int Question_Text)
{
    const QString Text = Lang(Text_Unreadable) + Path + QLatin1Char('\n') + What;
    if (Message.isEmpty())
        Message = Text;
    Ask(Question_Text);
    MessageDlg(Text, mtError, mbOKOnly);
}

bool TLoad_Report::May_Replace() const
{
    return !Question || MessageDlg(Lang(Question), mtConfirmation, mbYesNo, 0, mbNo) == mrYes;
}

// ---- tables ------------------------------------------------------------------------

bool TAccess_Table::Key_Empty(int Row) const { return Trim(TGrid_Row_Cells(Grid).Cell(Key_Col, Row)).isEmpty(); }

int TAccess_Table::Used_Rows() const
{
    const int Rows = TGrid_Row_Cells(Grid).Row_Count();
    int r = 1;
    while (r < Rows && !Key_Empty(r))
        ++r;
    return r - 1;
}

TAccess_Form::TAccess_Form(TComponent *AOwner, TProjectFileRole ARole, int AType)
    : TForm(AOwner), Role(ARole), Type(AType), m_schema(File_Schema(ARole))
{
    if (!m_schema)
        throw EInvalidOperation(QStringLiteral("%1 is not a table file").arg(Project_File_Field_Name(ARole)));
    XML1 = new TXMLDocument(this);
}

int TAccess_Table::Cell_Int(int Col, int Row, int Default) const
{
    return Int_Or(TGrid_Row_Cells(Grid).Cell(Col, Row), Columns[size_t(Col)].Reading(), Default);
}

int TAccess_Table::Range_Failure(int Row) const
{
    for (int c = 1; c < int(Columns.size()); ++c) {
        const TAccess_Column &Def = Columns[size_t(c)];
        if (!Def.Has_Range())
            continue;
        int32_t V;
        if (!Read_Int(TGrid_Row_Cells(Grid).Cell(c, Row), Def.Reading(), V) || V < Def.Min || V > Def.Max)
            return Def.Check_Text;
    }
    return 0;
}


TAccess_Table::TText_Fault TAccess_Table::Text_Fault(int Col, const QString &Text) const
{
    if (std::any_of(Text.begin(), Text.end(), Is_Control))
        return TText_Fault::Control_Char;
    if (Text.size() > Columns[size_t(Col)].Length_Limit())
        return TText_Fault::Too_Long;
    // The device and the objects map store texts in Windows-1252: a character
    // it lacks would be stored one way in the image and another in the map.
    if (std::any_of(Text.begin(), Text.end(), [](QChar c) { return UnicodeToAnsi(c.unicode()) < 0; }))
        return TText_Fault::Not_Ansi;
    if (Columns[size_t(Col)].Export_Field && (Text.contains(QLatin1Char(';')) || Text.contains(QLatin1Char('"'))))
        return TText_Fault::Separator;
    return TText_Fault::None;
}

QString TAccess_Form::Row_Place(const TAccess_Table &T, int Row) const
{
    const QString List = T.List().isEmpty() ? QString::fromLatin1(Table_File().Root) : T.List();
    return List + QStringLiteral(", row ") + QString::number(Row);
}

void TAccess_Form::Load_Table(TAccess_Table &T, const IXMLNode &List, TText_Report &Bad)
{
    TGrid_Row_Cells Cells(T.Grid);
    const int Room = Cells.Row_Count() - 1;
    int r = 0;
    for (const IXMLNode Node : List.ChildNodes()) {
        // Elements only: a comment or text between rows is not a row.
        if (Node.NodeType() != ntElement)
            continue;
        if (++r > Room) {
            ++T.Rows_Dropped;
            continue;
        }
        for (int c = 1; c < int(T.Columns.size()); ++c) {
            const TSchema_Attr &A = *T.Columns[size_t(c)].Attr;
            QString Value;
            if (A.Required) {
                const std::optional<QString> Text = Node.Attribute(A.Key());
                if (!Text)
                    throw EConvertError(Row_Place(T, r) + QStringLiteral(": the attribute \"%1\" is missing").arg(A.Key()));
                Value = *Text;
            } else {
                Value = Node.AttributeDef(A.Key(), QString::fromLatin1(A.Default));
            }
            Cells.Set_Cell(c, r, Value);
            // Shown as read, so that nothing is lost; OK refuses it until mended.
            if (!Bad.Table) {
                const TAccess_Table::TText_Fault Fault = T.Text_Fault(c, Value);
                if (Fault != TAccess_Table::TText_Fault::None)
                    Bad = {&T, r, c, Fault};
            }
        }
    }
}

void TAccess_Form::Load_Tables(const QString &Path)
{
    // Nothing under the name: a new table. A folder, FIFO or device under it
    // is refused by the reader and reported like any unreadable file.
    if (!FileExists(Path) && !DirectoryExists(Path))
        return;
    TText_Report Bad;
    bool Whole = true;
    try {
        XML1->LoadFromFile(Path);
        const IXMLNode Root = XML1->DocumentElement();
        if (!Root)
            throw EConvertError(QStringLiteral("the file holds no element"));
        for (TAccess_Table &T : Tables) {
            IXMLNode List = Root;
            if (!T.List().isEmpty()) {
                List = Root.ChildNodes().FindNode(T.List());
                if (!List)
                    throw EConvertError(QStringLiteral("the element \"%1\" is missing").arg(T.List()));
            }
            Load_Table(T, List, Bad);
        }
    } catch (const Exception &E) {
        // What was read stays on screen; OK will not replace the file
        // without asking.
        Report_Load_Problem(Lang(Text_Unreadable) + Path + QLatin1Char('\n') + E.Message, Lang(Text_Replace_Partial));
        Whole = false;
    }
    if (Bad.Table) {
        const int Limit = Bad.Table->Columns[size_t(Bad.Col)].Length_Limit();
        Report_Load_Problem(Lang(Text_Bad_Text) + Path + QLatin1Char('\n') + Row_Place(*Bad.Table, Bad.Row) +
                                QStringLiteral(", ") + Column_Name(*Bad.Table, Bad.Col) +
                                (Bad.Fault == TAccess_Table::TText_Fault::Control_Char ? Lang(Text_Is_Control)
                                 : Bad.Fault == TAccess_Table::TText_Fault::Not_Ansi
                                     ? Lang(Text_Is_Not_Ansi)
                                 : Bad.Fault == TAccess_Table::TText_Fault::Separator
                                     ? Lang(Text_Is_Separator)
                                     : Lang(Text_Is_Too_Long) + QString::number(Limit)),
                            QString());
    }
    if (!Whole)
        return;
    int Dropped = 0;
    const TAccess_Table *First = nullptr;
    for (const TAccess_Table &T : Tables) {
        Dropped += T.Rows_Dropped;
        if (!First && T.Rows_Dropped > 0)
            First = &T;
    }
    if (Dropped > 0)
        Report_Load_Problem(Lang(Text_Rows_Dropped) + QString::number(Dropped) + QLatin1Char('\n') +
                                Lang(Text_First_Dropped) + Path + QStringLiteral(", ") +
                                Row_Place(*First, TGrid_Row_Cells(First->Grid).Row_Count()),
                            Lang(Text_Replace_Dropped));
}

void TAccess_Form::Save_Tables(const QString &Path)
{
    XML1->Clear();
    IXMLNode Root = XML1->AddChild(QString::fromLatin1(Table_File().Root));
    const QString Version = Schema_Version(Table_File(), Type);
    if (!Version.isEmpty())
        XML1->ChildNodes().Add(XML1->CreateNode(QStringLiteral("SW_VERSION = ") + Version, ntComment));
    // Every list of the file in the file's order; one that no grid shows is
    // written empty.
    for (const TSchema_Rows &L : Table_File().Lists) {
        const auto T = std::find_if(Tables.begin(), Tables.end(), [&L](const TAccess_Table &A) { return A.Rows == &L; });
        if (T == Tables.end()) {
            if (L.List)
                Root.AddChild(QString::fromLatin1(L.List));
            continue;
        }
        IXMLNode List = T->List().isEmpty() ? Root : Root.AddChild(T->List());
        const TGrid_Row_Cells Cells(T->Grid);
        const int Rows = T->Used_Rows();
        for (int r = 1; r <= Rows; ++r) {
            IXMLNode Row = List.AddChild(QString::fromLatin1(T->Rows->Row));
            for (int c = 1; c < int(T->Columns.size()); ++c)
                Row.SetAttribute(T->Columns[size_t(c)].Attribute(), Cells.Cell(c, r));
        }
    }
    XML1->SaveToFile(Path, Table_File().Private ? waOwnerOnly : waKeep);
}

