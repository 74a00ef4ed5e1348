// TStringGrid: many rows leave or enter the cell store in one pass. Each
// column is walked once with a read and a write position; cells move (the
// text is not copied and the page bookkeeping follows), so hiding or showing
// thousands of rows costs one sweep instead of a hash lookup per cell per
// row moved.

#include "platform/rtl/exceptions.h"
#include "platform/ui/grids.h"

#include <algorithm>

struct TStringGrid::PageCursor
{
    explicit PageCursor(Column *C) : column(C) {}

    // The cell of row r; nullptr when its page is missing and create is false
    // (or the column is missing).
    Cell *At(int r, bool create)
    {
        if (!column)
            return nullptr;
        const int p = r >> PageBits;
        if (p != index || (!page && create)) {
            index = p;
            auto it = column->find(p);
            page = it != column->end() ? it->second.get() : nullptr;
            if (!page && create)
                page = ((*column)[p] = std::make_unique<Page>()).get();
        }
        return page ? &page->Cells[r & (PageSize - 1)] : nullptr;
    }

    // Moves the cell of row From (read through Read) to the free row To
    // (written through Write); the cell now at To, or nullptr when From was
    // empty.
    static const Cell *Move(PageCursor &Read, int From, PageCursor &Write, int To)
    {
        Cell *cell = Read.At(From, false);
        if (!cell || IsEmptyCell(*cell))
            return nullptr;
        Page *from = Read.page;
        Cell &dst = *Write.At(To, true);
        dst = std::move(*cell);
        *cell = Cell();
        ++Write.page->Used;
        --from->Used;
        return &dst;
    }

    Column *column;
    int index = -1;
    Page *page = nullptr;
};

namespace {

void CheckRowList(const std::vector<int> &Rows, int RowCount, std::size_t Lists)
{
    bool ok = Lists >= Rows.size();
    for (std::size_t k = 0; ok && k < Rows.size(); ++k)
        ok = Rows[k] >= 0 && Rows[k] < RowCount && (k == 0 || Rows[k] > Rows[k - 1]);
    if (!ok)
        throw EInvalidOperation(QStringLiteral("Grid rows must be distinct, ascending and inside the grid"));
}

} // namespace

// Both walks go row by row with a read and a write cursor per column, so a
// row's list is filled (or read) at once and each column's pages are walked
// in order.

std::vector<TGridCoord> TStringGrid::ExtractRows(const std::vector<int> &Rows, int ColumnCount,
                                                 const std::vector<TStrings *> &Into)
{
    std::vector<TGridCoord> moved;
    CheckRowList(Rows, RowCount(), Into.size());
    const int n = int(Rows.size());
    if (n == 0 || ColumnCount <= 0)
        return moved;
    std::vector<PageCursor> read, write;
    for (int c = 0; c < ColumnCount; ++c) {
        auto col = m_columns.find(c);
        Column *column = col == m_columns.end() ? nullptr : &col->second;
        read.emplace_back(column);
        write.emplace_back(column);
    }
    const int first = Rows.front(), end = RowCount();
    int w = first, k = 0;
    for (int r = first; r < end; ++r) {
        if (k < n && Rows[size_t(k)] == r) {
            TStrings *into = Into[size_t(k++)];
            into->SetCapacity(into->Count() + ColumnCount);
            for (int c = 0; c < ColumnCount; ++c) {
                Cell *cell = read[size_t(c)].At(r, false);
                if (!cell || IsEmptyCell(*cell)) {
                    into->Add(QString());
                    continue;
                }
                into->AddObject(cell->Text, cell->Object);
                *cell = Cell();
                --read[size_t(c)].page->Used;
                --m_storedCells;
            }
            continue;
        }
        // Every row above r was taken or moved already: row w is free.
        if (w != r)
            for (int c = 0; c < ColumnCount; ++c)
                if (const Cell *dst = PageCursor::Move(read[size_t(c)], r, write[size_t(c)], w); dst && dst->Object)
                    moved.push_back(TGridCoord{c, w});
        ++w;
    }
    DropEmptyPages(ColumnCount);
    if (m_updating == 0)
        InvalidateGrid();
    return moved;
}

std::vector<TGridCoord> TStringGrid::InsertRows(const std::vector<int> &At, int ColumnCount,
                                                const std::vector<TStrings *> &From, std::vector<TObject *> &Dropped)
{
    std::vector<TGridCoord> moved;
    CheckRowList(At, RowCount(), From.size());
    const int n = int(At.size());
    if (n == 0 || ColumnCount <= 0)
        return moved;
    std::vector<PageCursor> read, write;
    for (int c = 0; c < ColumnCount; ++c) {
        // A column gets its storage when a returning row brings a cell to it.
        auto col = m_columns.find(c);
        bool needed = col != m_columns.end();
        for (int k = 0; k < n && !needed; ++k) {
            TStrings *list = From[size_t(k)];
            needed = c < list->Count() && (!list->Get(c).isEmpty() || list->GetObject(c));
        }
        Column *column = !needed ? nullptr : col != m_columns.end() ? &col->second : &m_columns[c];
        read.emplace_back(column);
        write.emplace_back(column);
    }
    const int end = RowCount(), first = At.front();
    // What the rows the others move into held is dropped.
    for (int r = end - n; r < end; ++r)
        for (int c = 0; c < ColumnCount; ++c) {
            Cell *cell = read[size_t(c)].At(r, false);
            if (!cell || IsEmptyCell(*cell))
                continue;
            if (cell->Object)
                Dropped.push_back(cell->Object);
            *cell = Cell();
            --read[size_t(c)].page->Used;
            --m_storedCells;
        }
    // From the bottom: the row read sits at or above the row written, and
    // every row below the one written has been filled already.
    int src = end - n - 1, k = n - 1;
    for (int r = end - 1; r >= first; --r) {
        if (k >= 0 && At[size_t(k)] == r) {
            TStrings *list = From[size_t(k--)];
            const int count = std::min(ColumnCount, list->Count());
            for (int c = 0; c < count; ++c) {
                TObject *object = list->GetObject(c);
                QString text = list->Get(c);
                if (text.isEmpty() && !object)
                    continue;
                if (object)
                    list->PutObject(c, nullptr);
                Cell &dst = *write[size_t(c)].At(r, true);
                dst.Text = std::move(text);
                dst.Object = object;
                ++write[size_t(c)].page->Used;
                ++m_storedCells;
                if (object)
                    moved.push_back(TGridCoord{c, r});
            }
            continue;
        }
        if (src != r)
            for (int c = 0; c < ColumnCount; ++c)
                if (const Cell *dst = PageCursor::Move(read[size_t(c)], src, write[size_t(c)], r); dst && dst->Object)
                    moved.push_back(TGridCoord{c, r});
        --src;
    }
    DropEmptyPages(ColumnCount);
    if (m_updating == 0)
        InvalidateGrid();
    return moved;
}

void TStringGrid::DropEmptyPages(int ColumnCount)
{
    for (int c = 0; c < ColumnCount; ++c) {
        auto col = m_columns.find(c);
        if (col == m_columns.end())
            continue;
        Column &column = col->second;
        for (auto it = column.begin(); it != column.end();)
            it = it->second->Used <= 0 ? column.erase(it) : std::next(it);
        if (column.empty())
            m_columns.erase(col);
    }
}
