// The sort settings' writers with effects and the sort state as a short
// text: "u3" / "d3" for one column and its direction, "i;" and the grid's
// sort index list ("u2;d5") for a sort by several columns.

#include "grid/gridobjects.h"
#include "grid/stringgrid.h"
#include "platform/rtl/sysutils.h"

namespace {

TLoomStringGrid *GridOf(TComponent *Grid) { return dynamic_cast<TLoomStringGrid *>(Grid); }

} // namespace

void TSortSettings::SetShow(bool Value)
{
    if (Show == Value)
        return;
    Show = Value;
    if (TLoomStringGrid *g = GridOf(FGrid))
        g->Invalidate();
}

void TSortSettings::SetRow(int Value)
{
    if (TLoomStringGrid *g = GridOf(FGrid); g && Value > g->FixedRows())
        throw Exception(QStringLiteral("Sort row should be smaller than number of fixed rows"));
    Row = Value;
}

QString TSortSettings::SaveToString() const
{
    if (IndexShow) {
        TLoomStringGrid *g = GridOf(FGrid);
        return QStringLiteral("i;") + (g ? g->SortIndexes()->SaveToString() : QString());
    }
    return (Direction == sdDescending ? QStringLiteral("d") : QStringLiteral("u")) + QString::number(Column);
}

void TSortSettings::LoadFromString(const QString &Value)
{
    if (Value.isEmpty())
        return;
    SetShow(true);
    if (Value.size() < 2)
        throw Exception(QStringLiteral("Invalid sort settings specifier"));
    TLoomStringGrid *g = GridOf(FGrid);
    if (!Value.contains(QLatin1String("i;"))) {
        IndexShow = false;
        Direction = Value.contains(u'u') ? sdAscending : sdDescending;
        int column = 0;
        if (!TryStrToInt(Value.mid(1), column))
            return;
        Column = column;
        if (g)
            g->QSort();
        return;
    }
    IndexShow = true;
    const QString rest = Value.mid(2);
    if (rest.isEmpty() || !g)
        return;
    g->SortIndexes()->LoadFromString(rest);
    g->QSortIndexed();
}

void TSortSettings::Remove()
{
    Column = -1;
    if (TLoomStringGrid *g = GridOf(FGrid)) {
        g->SortIndexes()->Clear();
        if (g->FixedRows() > 0)
            g->InvalidateRow(g->FixedRows() - 1);
    }
}
