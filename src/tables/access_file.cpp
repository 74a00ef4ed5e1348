// The access-table file: loading the grids from it and writing it from them,
// through TRow_Cells.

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

TAccess_Form::TAccess_Form(TComponent *AOwner) : TForm(AOwner) { XML1 = new TXMLDocument(this); }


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
            const TAccess_Column &Def = T.Columns[size_t(c)];
            QString Value;
            if (Def.Required) {
                const std::optional<QString> A = Node.Attribute(Def.Attribute);
                if (!A)
                    throw EConvertError(Where + QStringLiteral(", row %1: the attribute \"%2\" is missing")
                                                    .arg(r)
                                                    .arg(Def.Attribute));
                Value = *A;
            } else {
                Value = Node.AttributeDef(Def.Attribute, Def.Default);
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
            if (!T.List.isEmpty()) {
                List = Root.ChildNodes().FindNode(T.List);
                if (!List)
                    throw EConvertError(QStringLiteral("the element \"%1\" is missing").arg(T.List));
            }
            Load_Table(T, List, T.List.isEmpty() ? Root.NodeName() : T.List);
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
    IXMLNode Root = XML1->AddChild(Root_Name());
    XML1->ChildNodes().Add(XML1->CreateNode(QStringLiteral("SW_VERSION = ") + Version_Text(), ntComment));
    for (const TAccess_Table &T : Tables) {
        IXMLNode List = T.List.isEmpty() ? Root : Root.AddChild(T.List);
        const TGrid_Row_Cells Cells(T.Grid);
        const int Rows = T.Used_Rows();
        for (int r = 1; r <= Rows; ++r) {
            IXMLNode Row = List.AddChild(QStringLiteral("row"));
            for (int c = 1; c < int(T.Columns.size()); ++c)
                Row.SetAttribute(T.Columns[size_t(c)].Attribute, Cells.Cell(c, r));
        }
    }
    XML1->SaveToFile(Path, Holds_Credentials() ? waOwnerOnly : waKeep);
}

