// Editing services of the string grid in the smallest form the grid relies
// on until the editing code is built: fixed cells, the editor's show and
// hide, and the editor's text by real column.

#include "grid/stringgrid_p.h"

#include "controls/htmltext.h"

using namespace lwgrid;

bool TLoomStringGrid::IsFixed(int ACol, int ARow)
{
    bool fixed = false;
    IsFixedCell(ACol, ARow, fixed);
    return fixed;
}

void TLoomStringGrid::HideInplaceEdit()
{
    if (!FEditMode && !EditorMode())
        return;
    HideEditor();
    FEditMode = false;
}

void TLoomStringGrid::ShowInplaceEdit()
{
    if (Row() < TopRow())
        SetTopRow(Row());
    if (Col() < LeftCol())
        SetLeftCol(Col());
    ShowEditor();
    FEditMode = EditorMode();
}

QString TLoomStringGrid::GetEditText(int ACol, int ARow)
{
    FNoEditChange = true;
    const TPoint b = BaseCell(RealColIndex(ACol), ARow);
    const QString text = TBaseGrid::GetEditText(b.X, b.Y);
    // The editor shows markup as plain text unless the tags are edited too.
    return EditWithTags ? text : HtmlToPlainText(text);
}

void TLoomStringGrid::SetEditText(int ACol, int ARow, const QString &Value)
{
    const TPoint b = BaseCell(RealColIndex(ACol), ARow);
    TBaseGrid::SetEditText(b.X, b.Y, Value);
}
