// The access-table file: loading the grids from it and writing it from them.
// (Apart from the form's other code: the grid headers and the XML document
// both name a TNodeType, so this file reaches the grids through TRow_Cells.)

#include "tables/access_form.h"

#include "core/language.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "tables/row_routines.h"

namespace {

constexpr int Text_Unreadable = 2590;      // "Error! The file cannot be read: "
constexpr int Text_Rows_Dropped = 2594;    // "The file holds more rows than the table. Rows left out: "
constexpr int Text_Replace_Dropped = 2595; // confirmation before a file with rows left out is replaced
constexpr int Text_Replace_Partial = 2587; // confirmation before a file read in part is replaced

} // namespace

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


void TAccess_Form::Load_Table(TAccess_Table &T, const IXMLNode &List, const QString &Where)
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
                    throw EConvertError(Where + QStringLiteral(", row %1: the attribute \"%2\" is missing")
                                                    .arg(r)
                                                    .arg(A.Key()));
                Value = *Text;
            } else {
                Value = Node.AttributeDef(A.Key(), QString::fromLatin1(A.Default));
            }
            Cells.Set_Cell(c, r, Value);
        }
    }
}

void TAccess_Form::Load_Tables(const QString &Path)
{
    if (!FileExists(Path))
        return;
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
            Load_Table(T, List, T.List().isEmpty() ? Root.NodeName() : T.List());
        }
    } catch (const Exception &E) {
        // What was read stays on screen; OK will not replace the file
        // without asking.
        Report_Load_Problem(Lang(Text_Unreadable) + Path + QLatin1Char('\n') + E.Message, Lang(Text_Replace_Partial));
        return;
    }
    int Dropped = 0;
    for (const TAccess_Table &T : Tables)
        Dropped += T.Rows_Dropped;
    if (Dropped > 0)
        Report_Load_Problem(Lang(Text_Rows_Dropped) + QString::number(Dropped), Lang(Text_Replace_Dropped));
}

void TAccess_Form::Save_Tables(const QString &Path)
{
    XML1->Clear();
    IXMLNode Root = XML1->AddChild(QString::fromLatin1(Table_File().Root));
    const QString Version = Schema_Version(Table_File(), Type);
    if (!Version.isEmpty())
        XML1->ChildNodes().Add(XML1->CreateNode(QStringLiteral("SW_VERSION = ") + Version, ntComment));
    for (const TAccess_Table &T : Tables) {
        IXMLNode List = T.List().isEmpty() ? Root : Root.AddChild(T.List());
        const TGrid_Row_Cells Cells(T.Grid);
        const int Rows = T.Used_Rows();
        for (int r = 1; r <= Rows; ++r) {
            IXMLNode Row = List.AddChild(QString::fromLatin1(T.Rows->Row));
            for (int c = 1; c < int(T.Columns.size()); ++c)
                Row.SetAttribute(T.Columns[size_t(c)].Attribute(), Cells.Cell(c, r));
        }
    }
    XML1->SaveToFile(Path, Table_File().Private ? waOwnerOnly : waKeep);
}

