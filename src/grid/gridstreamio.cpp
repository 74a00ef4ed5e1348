#include "grid/gridstreamio.h"

#include "grid/stringgrid.h"
#include "platform/rtl/compstream.h"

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

// ---- the header's ID and a look at the header

namespace {

// Holds the stream number of its grid (owned by the grid, freed with it).
class TGridStreamIDHolder : public TComponent
{
public:
    explicit TGridStreamIDHolder(TComponent *AOwner) : TComponent(AOwner)
    {
        static int32_t next = 0x4C570000;
        ID = ++next;
    }
    LW_CLASSNAME(TGridStreamIDHolder)
    int32_t ID;
};

} // namespace

int32_t GridStreamID(TLoomStringGrid *Grid)
{
    for (int i = 0; i < Grid->ComponentCount(); ++i)
        if (auto *h = dynamic_cast<TGridStreamIDHolder *>(Grid->Components(i)))
            return h->ID;
    return (new TGridStreamIDHolder(Grid))->ID;
}

void ReadGridStreamHeader(TStream *Stream, int &Cols, int &Rows, int32_t &ID)
{
    const TStreamPositionKeeper Back(Stream);
    const TStreamRecord rec = TRecordReader(Stream).Read(QStringLiteral("TGridPropIO"));
    Cols = Rows = 0;
    ID = 0;
    for (const TStreamProperty &p : rec.Properties) {
        if (p.Name == QLatin1String("ColCount"))
            Cols = int(p.AsInteger(0, MaxStreamGridCols));
        else if (p.Name == QLatin1String("RowCount"))
            Rows = int(p.AsInteger(0, MaxStreamGridRows));
        else if (p.Name == QLatin1String("ID"))
            ID = int32_t(p.AsInteger(INT32_MIN, UINT32_MAX));
    }
}
