#include "grid/gridstreamio.h"

namespace {

void AddField(TGridRecordFields &F, const char *Name, const QString &Value, bool Always)
{
    if (Always || !Value.isEmpty())
        F.emplace_back(QLatin1String(Name), Value);
}

QString StreamBoolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

TGridRecordFields TGridPropIO::Fields() const
{
    TGridRecordFields f;
    AddField(f, "ColCount", QString::number(ColCount), true);
    AddField(f, "RowCount", QString::number(RowCount), true);
    AddField(f, "ColWidths", ColWidths, false);
    AddField(f, "RowHeights", RowHeights, false);
    AddField(f, "FullGrid", StreamBoolText(FullGrid), true);
    AddField(f, "ID", QString::number(ID), true);
    return f;
}

TGridRecordFields TGridCellIO::Fields() const
{
    TGridRecordFields f;
    AddField(f, "Col", QString::number(Col), true);
    AddField(f, "Row", QString::number(Row), true);
    AddField(f, "Cell", Cell, false);
    AddField(f, "HasProp", StreamBoolText(HasProp), true);
    return f;
}

TGridCellPropIO::TGridCellPropIO(TComponent *AOwner)
    : TComponent(AOwner), FCellProperties(std::make_unique<TCellProperties>(dynamic_cast<TBaseGrid *>(AOwner), 0, 0))
{
}

TGridCellPropIO::~TGridCellPropIO() = default;
