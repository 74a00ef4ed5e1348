// Persistence of the string grid: the column state string (widths, order and
// hidden columns in one text the application stores where it likes), column
// widths and positions in an INI file or the per-user store named by
// ColumnSize, the visual properties file and the print settings section.
//
// Column state strings and stored positions come from outside: a string is
// checked whole before the grid changes, and a bad one is refused with
// ELoomGridError; stored positions that do not describe an arrangement of
// the grid's columns are passed over like missing ones.

#include "grid/stringgrid_p.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/application.h"
#include "grid/stringgrid_private_p.h"

#include <QFile>

#include <functional>
#include <memory>
#include <vector>

using namespace lwgrid;

namespace {

// Widths are kept in 16 bits where hidden columns remember them.
constexpr int MaxStateWidth = 32767;
// As many columns as the grid text stream takes.
constexpr int MaxStateColumns = 65536;

[[noreturn]] void BadState(const QString &Why)
{
    throw ELoomGridError(QStringLiteral("Invalid column state: ") + Why);
}

std::vector<int> StateNumbers(const QString &Field, const char *Name)
{
    std::vector<int> v;
    if (Field.isEmpty())
        return v;
    for (const QString &s : Field.split(QLatin1Char(','))) {
        int n = 0;
        if (!TryStrToInt(s, n))
            BadState(QStringLiteral("%1 holds \"%2\", not a number").arg(QLatin1String(Name), s));
        v.push_back(n);
    }
    return v;
}

// Order entries (-1 passed over) as an arrangement of N columns: distinct
// indexes below N; indexes the list does not name follow in ascending order
// (columns added after the order was recorded). Empty when the entries are
// no such arrangement.
std::vector<int> CompleteOrder(const std::vector<int> &Entries, int N)
{
    std::vector<int> order;
    std::vector<char> seen(size_t(N), 0);
    for (int v : Entries) {
        if (v == -1)
            continue;
        if (v < 0 || v >= N || seen[size_t(v)])
            return {};
        seen[size_t(v)] = 1;
        order.push_back(v);
    }
    for (int v = 0; v < N; ++v)
        if (!seen[size_t(v)])
            order.push_back(v);
    return order;
}

// Moves the shown columns (all of them: the caller shows them first) into the
// arrangement Order describes (entry p: the index the column at position p
// had when the order was recorded, the present arrangement counting as the
// recorded one), and records Order. One move per position, so a wide grid
// arranges in quadratic time.
void ArrangeColumns(TLoomStringGrid *Grid, const std::vector<int> &Order)
{
    std::vector<int> at(Order.size());
    for (size_t q = 0; q < at.size(); ++q)
        at[q] = int(q);
    for (size_t p = 0; p < Order.size(); ++p) {
        const size_t q = size_t(std::find(at.begin() + long(p), at.end(), Order[p]) - at.begin());
        if (q != p) {
            Grid->MoveColumn(int(q), int(p));
            std::rotate(at.begin() + long(p), at.begin() + long(q), at.begin() + long(q) + 1);
        }
    }
    TIntList *recorded = Grid->ColumnOrder();
    recorded->Clear();
    for (int v : Order)
        recorded->Add(v);
}

// The store ColumnSize names: an INI file, or a key of the per-user store.
std::unique_ptr<TCustomIniFile> OpenColumnStore(const TColumnSize *S)
{
    if (S->Location == clIniFile)
        return std::make_unique<TMemIniFile>(S->Key);
    return std::make_unique<TRegistryIniFile>(S->Key);
}

bool ColumnStoreNamed(TLoomStringGrid *Grid)
{
    const TColumnSize *s = Grid->ColumnSize();
    return !s->Key.isEmpty() && !s->Section.isEmpty() && !(Grid->ComponentState() & csDesigning);
}

QString ColKey(int i) { return QStringLiteral("Col") + QString::number(i); }
QString PosKey(int i) { return QStringLiteral("Pos") + QString::number(i); }

} // namespace

// ===========================================================================
// The column state string

QString TLoomStringGrid::ColumnStatesToString()
{
    const int n = ColCount() + d->FNumHidden;
    QStringList widths, order, shown;
    // Widths by real column, hidden ones with the width they will show with,
    // so that each comes back on its own column.
    for (int c = 0; c < n; ++c) {
        widths << QString::number(AllColWidths(c));
        shown << (IsHiddenColumn(c) ? QStringLiteral("0") : QStringLiteral("1"));
    }
    std::vector<int> entries;
    for (int i = 0; i < d->FColumnOrder->Count(); ++i)
        entries.push_back(d->FColumnOrder->Items(i));
    // An order recorded before columns were added or removed is written as
    // the arrangement of today's columns it stands for.
    std::vector<int> rec;
    for (int v : entries)
        if (v >= 0 && v < n && int(rec.size()) < n && std::find(rec.begin(), rec.end(), v) == rec.end())
            rec.push_back(v);
    for (int v : CompleteOrder(rec, n))
        order << QString::number(v);
    return QString::number(n) + u'#' + widths.join(u',') + u'#' + order.join(u',') + u'#' + shown.join(u',');
}

void TLoomStringGrid::StringToColumnStates(const QString &Value)
{
    if (!Value.contains(u'#'))
        return;
    // Everything is checked before the grid changes.
    const QStringList f = Value.split(u'#');
    if (f.size() != 4)
        BadState(QStringLiteral("four fields separated by \"#\" expected"));
    int n = 0;
    if (!TryStrToInt(f[0], n))
        BadState(QStringLiteral("the column count \"%1\" is not a number").arg(f[0]));
    if (n < 1 || n > MaxStateColumns)
        BadState(QStringLiteral("%1 columns").arg(n));
    const std::vector<int> widths = StateNumbers(f[1], "the width list");
    if (int(widths.size()) != n)
        BadState(QStringLiteral("%1 widths for %2 columns").arg(widths.size()).arg(n));
    for (int w : widths)
        if (w < 0 || w > MaxStateWidth)
            BadState(QStringLiteral("the width %1").arg(w));
    const std::vector<int> entries = StateNumbers(f[2], "the column order");
    if (int(entries.size()) > n)
        BadState(QStringLiteral("%1 order entries for %2 columns").arg(entries.size()).arg(n));
    const std::vector<int> order = CompleteOrder(entries, n);
    if (order.empty())
        BadState(QStringLiteral("the column order is no arrangement of %1 columns").arg(n));
    const std::vector<int> flags = StateNumbers(f[3], "the visibility list");
    if (int(flags.size()) != n)
        BadState(QStringLiteral("%1 visibility flags for %2 columns").arg(flags.size()).arg(n));
    int shown = 0;
    for (int c = 0; c < n; ++c) {
        if (flags[size_t(c)] != 0 && flags[size_t(c)] != 1)
            BadState(QStringLiteral("the visibility flag %1").arg(flags[size_t(c)]));
        if (flags[size_t(c)] == 1)
            ++shown;
        else if (c >= MappedCols)
            BadState(QStringLiteral("column %1 cannot be hidden").arg(c));
    }
    if (shown == 0)
        BadState(QStringLiteral("no column shown"));

    d->FColumnOrder->Clear();
    UnHideColumnsAll();
    SetColCount(n);
    if (!entries.empty())
        ArrangeColumns(this, order);
    // Downwards, so the lower indexes stay valid while columns go.
    for (int c = n - 1; c >= 0; --c)
        if (flags[size_t(c)] == 0)
            HideColumn(c);
    const bool stretch = d->FColumnSize->Stretch();
    d->FColumnSize->SetStretch(false);
    if (stretch) {
        const int sc = d->FColumnSize->StretchColumn;
        SetDefaultColWidth(ColWidths(sc == -1 || sc >= ColCount() ? ColCount() - 1 : sc));
    }
    for (int c = 0; c < n; ++c)
        SetAllColWidths(c, widths[size_t(c)]);
    d->FColumnSize->SetStretch(stretch);
}

// ===========================================================================
// Column widths and positions in the store ColumnSize names

void TLoomStringGrid::SaveColSizes()
{
    if (!ColumnStoreNamed(this))
        return;
    auto ini = OpenColumnStore(d->FColumnSize.get());
    for (int i = 0; i < ColCount(); ++i)
        ini->WriteInteger(d->FColumnSize->Section, ColKey(i), ColWidths(i));
    ini->UpdateFile();
}

void TLoomStringGrid::LoadColSizes()
{
    if (!ColumnStoreNamed(this))
        return;
    auto ini = OpenColumnStore(d->FColumnSize.get());
    for (int i = 0; i < ColCount(); ++i) {
        const int w = ini->ReadInteger(d->FColumnSize->Section, ColKey(i), ColWidths(i));
        // A width the grid could not keep is passed over like a missing one.
        if (w != ColWidths(i) && w >= 0 && w <= MaxStateWidth)
            SetColWidths(i, w);
    }
}

void TLoomStringGrid::SaveColPositions()
{
    if (!ColumnStoreNamed(this))
        return;
    auto ini = OpenColumnStore(d->FColumnSize.get());
    for (int i = 0; i < d->FColumnOrder->Count(); ++i)
        ini->WriteInteger(d->FColumnSize->Section, PosKey(i), d->FColumnOrder->Items(i));
    ini->UpdateFile();
}

void TLoomStringGrid::LoadColPositions()
{
    if (!ColumnStoreNamed(this))
        return;
    auto ini = OpenColumnStore(d->FColumnSize.get());
    const QString &sec = d->FColumnSize->Section;
    if (ini->ReadInteger(sec, PosKey(0), -1) == -1)
        return;
    const int m = ColCount() + d->FNumHidden;
    std::vector<int> entries;
    for (int i = 0; i < m; ++i)
        entries.push_back(ini->ReadInteger(sec, PosKey(i), -1));
    const std::vector<int> order = CompleteOrder(entries, m);
    if (order.empty())
        return;
    std::vector<int> hidden;
    for (int c = 0; c < m && c < MappedCols; ++c)
        if (IsHiddenColumn(c))
            hidden.push_back(c);
    UnHideColumnsAll();
    ArrangeColumns(this, order);
    for (int c : hidden)
        HideColumn(c);
}

// The automatic storage of the widths: loading the grid, creating its window
// and destroying it report a store that fails through the application's
// error box and go on.
void TLoomStringGrid::Private::AutoLoadColSizes()
{
    if (!FColumnSize || !FColumnSize->Save)
        return;
    try {
        q->LoadColSizes();
    } catch (const Exception &) {
        if (Application)
            Application->HandleException(q);
    }
}

void TLoomStringGrid::Private::AutoSaveColSizes()
{
    if (!FColumnSize || !FColumnSize->Save)
        return;
    try {
        q->SaveColSizes();
    } catch (const Exception &) {
        if (Application)
            Application->HandleException(q);
    }
}
