#include "controls/intlist.h"

#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <climits>

namespace {
constexpr unsigned kDescending = 0x80000000u;
}

// ---- TIntList ---------------------------------------------------------------

void TIntList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

void TIntList::Changed()
{
    if (OnChange)
        OnChange(this, FCol, FRow);
}

int TIntList::Add(int Value)
{
    FItems.push_back(Value);
    Changed();
    return Count() - 1;
}

void TIntList::Insert(int Index, int Value)
{
    if (Index < 0 || Index > Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    FItems.insert(FItems.begin() + Index, Value);
}

void TIntList::Delete(int Index)
{
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TIntList::DeleteValue(int Value)
{
    const int i = IndexOf(Value);
    if (i >= 0)
        Delete(i);
}

int TIntList::IndexOf(int Value) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), Value);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

void TIntList::Sort()
{
    std::sort(FItems.begin(), FItems.end());
}

int TIntList::GetInteger(int Index) const
{
    CheckIndex(Index);
    return FItems[size_t(Index)];
}

void TIntList::SetInteger(int Index, int Value)
{
    CheckIndex(Index);
    FItems[size_t(Index)] = Value;
    Changed();
}

QString TIntList::StrValue() const
{
    QString s;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i)
            s += QLatin1Char(',');
        s += QString::number(FItems[i]);
    }
    return s;
}

void TIntList::SetStrValue(const QString &Value)
{
    Clear();
    TStringList items;
    items.SetCommaText(Value);
    for (int i = 0; i < items.Count(); ++i)
        Add(StrToInt(items.Get(i)));
}

// ---- TSortIndexList ---------------------------------------------------------

void TSortIndexList::AddIndex(int ColumnIndex, bool Ascending)
{
    unsigned v = unsigned(ColumnIndex);
    if (!Ascending)
        v |= kDescending;
    Add(int(v));
}

int TSortIndexList::FindIndex(int ColumnIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (int(unsigned(FItems[size_t(i)]) & ~kDescending) == ColumnIndex)
            return i;
    return -1;
}

void TSortIndexList::ToggleIndex(int ColumnIndex)
{
    const int i = FindIndex(ColumnIndex);
    if (i >= 0)
        FItems[size_t(i)] = int(unsigned(FItems[size_t(i)]) ^ kDescending);
}

int TSortIndexList::SortColumns(int i) const
{
    return int(unsigned(GetInteger(i)) & ~kDescending);
}

void TSortIndexList::SetSortColumns(int i, int Value)
{
    const unsigned old = unsigned(GetInteger(i));
    SetInteger(i, int((old & kDescending) | (unsigned(Value) & ~kDescending)));
}

bool TSortIndexList::SortDirections(int i) const
{
    return (unsigned(GetInteger(i)) & kDescending) == 0;
}

void TSortIndexList::SetSortDirections(int i, bool Ascending)
{
    const unsigned old = unsigned(GetInteger(i));
    SetInteger(i, int(Ascending ? (old & ~kDescending) : (old | kDescending)));
}

QString TSortIndexList::SaveToString() const
{
    QString s;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i)
            s += QLatin1Char(';');
        const unsigned v = unsigned(FItems[i]);
        s += (v & kDescending) ? QLatin1Char('d') : QLatin1Char('u');
        s += QString::number(v & 0xFFFFu);
    }
    return s;
}

void TSortIndexList::LoadFromString(const QString &s)
{
    Clear();
    const QStringList pieces = s.split(QLatin1Char(';'));
    for (const QString &piece : pieces) {
        if (piece.size() < 2)
            continue;
        // The number after the letter; reading stops at the first character
        // that cannot continue it, and no number at all reads as 0.
        int i = 1;
        bool neg = false;
        if (i < piece.size() && (piece[i] == u'-' || piece[i] == u'+'))
            neg = piece[i++] == u'-';
        long long v = 0;
        while (i < piece.size() && piece[i] >= u'0' && piece[i] <= u'9') {
            v = std::min<long long>(v * 10 + (piece[i].unicode() - u'0'), INT_MAX);
            ++i;
        }
        // The direction lives in bit 31, so a column is never negative.
        const int column = neg ? 0 : int(v);
        AddIndex(column, piece[0] == u'u');
    }
}
