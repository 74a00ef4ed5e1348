#include "platform/rtl/strings.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/rtl_helpers_p.h"
#include "platform/rtl/streams.h"

#include <algorithm>
#include <numeric>

// ---- TStrings ----------------------------------------------------------------

void TStrings::Error(const QString &Msg, int Data)
{
    throw EListError(Msg.contains(QLatin1String("%d")) ? QString(Msg).replace(QLatin1String("%d"), QString::number(Data)) : Msg);
}

void TStrings::IndexError(int Index)
{
    Error(QStringLiteral("List index out of bounds (%d)"), Index);
}

void TStrings::Put(int Index, const QString &S)
{
    TObject *obj = GetObject(Index);
    BeginUpdate();
    try {
        Delete(Index);
        InsertObject(Index, S, obj);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TObject *TStrings::GetObject(int) const { return nullptr; }

void TStrings::PutObject(int, TObject *) {}

void TStrings::InsertObject(int Index, const QString &S, TObject *AObject)
{
    Insert(Index, S);
    PutObject(Index, AObject);
}

int TStrings::Add(const QString &S)
{
    const int i = Count();
    Insert(i, S);
    return i;
}

int TStrings::AddObject(const QString &S, TObject *AObject)
{
    const int i = Add(S);
    PutObject(i, AObject);
    return i;
}

void TStrings::AddStrings(const TStrings *Strings)
{
    BeginUpdate();
    try {
        for (int i = 0; i < Strings->Count(); ++i)
            AddObject(Strings->Get(i), Strings->GetObject(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::AddStrings(const QStringList &Strings)
{
    BeginUpdate();
    try {
        for (const QString &s : Strings)
            Add(s);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2)
{
    BeginUpdate();
    try {
        const QString s = Get(Index1);
        TObject *o = GetObject(Index1);
        Put(Index1, Get(Index2));
        PutObject(Index1, GetObject(Index2));
        Put(Index2, s);
        PutObject(Index2, o);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    BeginUpdate();
    try {
        const QString s = Get(CurIndex);
        TObject *o = GetObject(CurIndex);
        PutObject(CurIndex, nullptr);  // so an owning list does not free it
        Delete(CurIndex);
        InsertObject(NewIndex, s, o);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::CompareStrings(const QString &S1, const QString &S2) const
{
    return QString::compare(S1, S2, Qt::CaseInsensitive);
}

int TStrings::IndexOf(const QString &S) const
{
    for (int i = 0, n = Count(); i < n; ++i)
        if (CompareStrings(Get(i), S) == 0)
            return i;
    return -1;
}

int TStrings::IndexOfName(const QString &Name) const
{
    for (int i = 0, n = Count(); i < n; ++i) {
        const QString s = Get(i);
        const qsizetype p = s.indexOf(NameValueSeparator);
        if (p >= 0 && CompareStrings(s.left(p), Name) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject *AObject) const
{
    for (int i = 0, n = Count(); i < n; ++i)
        if (GetObject(i) == AObject)
            return i;
    return -1;
}

QString TStrings::Names(int Index) const
{
    const QString s = Get(Index);
    const qsizetype p = s.indexOf(NameValueSeparator);
    return p >= 0 ? s.left(p) : QString();
}

QString TStrings::ValueFromIndex(int Index) const
{
    const QString s = Get(Index);
    const qsizetype p = s.indexOf(NameValueSeparator);
    return p >= 0 ? s.mid(p + 1) : QString();
}

void TStrings::SetValueFromIndex(int Index, const QString &Value)
{
    if (!Value.isEmpty()) {
        if (Index < 0)
            Index = Add(QString());
        Put(Index, Names(Index) + NameValueSeparator + Value);
    } else if (Index >= 0) {
        Delete(Index);
    }
}

QString TStrings::Values(const QString &Name) const
{
    const int i = IndexOfName(Name);
    return i >= 0 ? ValueFromIndex(i) : QString();
}

void TStrings::SetValues(const QString &Name, const QString &Value)
{
    int i = IndexOfName(Name);
    if (!Value.isEmpty()) {
        if (i < 0)
            Add(Name + NameValueSeparator + Value);
        else
            Put(i, Name + NameValueSeparator + Value);
    } else if (i >= 0) {
        Delete(i);
    }
}

QString TStrings::Text() const
{
    QString out;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        out += Get(i);
        if (TrailingLineBreak || i + 1 < n)
            out += LineBreak;
    }
    return out;
}

void TStrings::SetText(const QString &Value)
{
    QStringList lines;
    if (LineBreak == QLatin1String("\r\n") || LineBreak == QLatin1String("\n") || LineBreak == QLatin1String("\r")) {
        lines = SplitLines(Value);
    } else if (!Value.isEmpty()) {
        lines = Value.split(LineBreak);
        if (lines.last().isEmpty())
            lines.removeLast();
    }
    BeginUpdate();
    try {
        Clear();
        for (const QString &s : lines)
            Add(s);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

QString TStrings::JoinDelimited(QChar Delim, QChar Quote, bool Strict) const
{
    const int n = Count();
    if (n == 1 && Get(0).isEmpty())
        return QString(Quote) + Quote;
    QString out;
    for (int i = 0; i < n; ++i) {
        QString s = Get(i);
        bool quote = false;
        for (QChar c : s) {
            if (c == Quote || c == Delim || (!Strict && c.unicode() <= u' ') || c.unicode() == 0) {
                quote = true;
                break;
            }
        }
        if (quote)
            s = Quote + QString(s).replace(Quote, QString(Quote) + Quote) + Quote;
        if (i)
            out += Delim;
        out += s;
    }
    return out;
}

void TStrings::ParseDelimited(const QString &Value, QChar Delim, QChar Quote, bool Strict)
{
    const QChar *p = Value.constData();
    const QChar *end = p + Value.size();
    auto blank = [](QChar c) { return c.unicode() <= u' '; };  // NUL too, so every step moves on
    BeginUpdate();
    try {
        Clear();
        if (!Strict)
            while (p < end && blank(*p))
                ++p;
        while (p < end) {
            QString s;
            if (*p == Quote) {
                // A quoted field: doubled quotes stand for one; an unclosed
                // quote runs to the end of the text.
                ++p;
                while (p < end) {
                    if (*p == Quote) {
                        if (p + 1 < end && p[1] == Quote) {
                            s += Quote;
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    s += *p++;
                }
            } else {
                const QChar *start = p;
                while (p < end && *p != Delim && (Strict || p->unicode() > u' '))
                    ++p;
                s = QString(start, p - start);
            }
            Add(s);
            if (!Strict)
                while (p < end && blank(*p))
                    ++p;
            if (p < end && *p == Delim) {
                if (p + 1 == end)
                    Add(QString());
                ++p;
                if (!Strict)
                    while (p < end && blank(*p))
                        ++p;
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

QString TStrings::DelimitedText() const { return JoinDelimited(Delimiter, QuoteChar, StrictDelimiter); }
void TStrings::SetDelimitedText(const QString &Value) { ParseDelimited(Value, Delimiter, QuoteChar, StrictDelimiter); }
QString TStrings::CommaText() const { return JoinDelimited(u',', u'"', false); }
void TStrings::SetCommaText(const QString &Value) { ParseDelimited(Value, u',', u'"', false); }

QStringList TStrings::ToStringList() const
{
    QStringList l;
    l.reserve(Count());
    for (int i = 0, n = Count(); i < n; ++i)
        l.append(Get(i));
    return l;
}

bool TStrings::Equals(const TStrings *Strings) const
{
    const int n = Count();
    if (n != Strings->Count())
        return false;
    for (int i = 0; i < n; ++i)
        if (Get(i) != Strings->Get(i))
            return false;
    return true;
}

void TStrings::Assign(TPersistent *Source)
{
    if (auto *src = dynamic_cast<TStrings *>(Source)) {
        if (src == this)
            return;
        With_Update(*this, [&] {
            Clear();
            Delimiter = src->Delimiter;
            QuoteChar = src->QuoteChar;
            NameValueSeparator = src->NameValueSeparator;
            StrictDelimiter = src->StrictDelimiter;
            LineBreak = src->LineBreak;
            TrailingLineBreak = src->TrailingLineBreak;
            WriteBOM = src->WriteBOM;
            m_encoding = src->m_encoding;
            AddStrings(src);
        });
        return;
    }
    TPersistent::Assign(Source);
}

void TStrings::BeginUpdate()
{
    if (m_updateCount == 0)
        SetUpdateState(true);
    ++m_updateCount;
}

void TStrings::EndUpdate()
{
    if (m_updateCount <= 0)
        return;
    if (--m_updateCount == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

void TStrings::LoadFromFile(const QString &FileName)
{
    TEncoding enc;
    const QString text = DecodeText(ReadFileBytes(FileName), &enc);
    m_encoding = enc;
    SetText(text);
}

void TStrings::LoadFromFile(const QString &FileName, TEncoding AEncoding)
{
    const QString text = DecodeBytes(ReadFileBytes(FileName), AEncoding);
    m_encoding = AEncoding;
    SetText(text);
}

void TStrings::LoadFromStream(TStream *Stream)
{
    TEncoding enc;
    const QString text = DecodeText(Stream->ReadAll(), &enc);
    m_encoding = enc;
    SetText(text);
}

void TStrings::LoadFromStream(TStream *Stream, TEncoding AEncoding)
{
    const QString text = DecodeBytes(Stream->ReadAll(), AEncoding);
    m_encoding = AEncoding;
    SetText(text);
}

void TStrings::SaveToFile(const QString &FileName) const { SaveToFile(FileName, m_encoding); }

void TStrings::SaveToFile(const QString &FileName, TEncoding AEncoding) const
{
    AtomicWriteFile(FileName, EncodeText(Text(), AEncoding, WriteBOM));
}

void TStrings::SaveToStream(TStream *Stream) const { SaveToStream(Stream, m_encoding); }

void TStrings::SaveToStream(TStream *Stream, TEncoding AEncoding) const
{
    Stream->WriteBuffer(EncodeText(Text(), AEncoding, WriteBOM));
}

// ---- TStringList -------------------------------------------------------------

static const char *kSortedListError = "Operation not allowed on sorted list";
static const char *kDuplicateString = "String list does not allow duplicates";

TStringList::~TStringList()
{
    OnChange = nullptr;
    OnChanging = nullptr;
    if (m_ownsObjects)
        for (Item &it : m_items)
            delete it.obj;
}

void TStringList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        IndexError(Index);
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(this);
}

void TStringList::SetUpdateState(bool Updating)
{
    if (Updating)
        Changing();
    else
        Changed();
}

QString TStringList::Get(int Index) const
{
    CheckIndex(Index);
    return m_items[size_t(Index)].s;
}

void TStringList::Put(int Index, const QString &S)
{
    if (m_sorted)
        throw EListError(QString::fromLatin1(kSortedListError));
    CheckIndex(Index);
    Changing();
    m_items[size_t(Index)].s = S;
    Changed();
}

TObject *TStringList::GetObject(int Index) const
{
    CheckIndex(Index);
    return m_items[size_t(Index)].obj;
}

void TStringList::PutObject(int Index, TObject *AObject)
{
    CheckIndex(Index);
    Changing();
    m_items[size_t(Index)].obj = AObject;
    Changed();
}

int TStringList::Add(const QString &S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const QString &S, TObject *AObject)
{
    int i = Count();
    if (m_sorted && Find(S, i)) {
        switch (Duplicates) {
        case dupIgnore:
            return i;
        case dupError:
            throw EListError(QString::fromLatin1(kDuplicateString));
        case dupAccept:
            while (i < Count() && CompareStrings(m_items[size_t(i)].s, S) == 0)
                ++i;  // after the equal ones, so equal strings keep their order of arrival
            break;
        }
    }
    InsertItem(i, S, AObject);
    return i;
}

void TStringList::Insert(int Index, const QString &S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(int Index, const QString &S, TObject *AObject)
{
    if (m_sorted)
        throw EListError(QString::fromLatin1(kSortedListError));
    if (Index < 0 || Index > Count())
        IndexError(Index);
    InsertItem(Index, S, AObject);
}

void TStringList::SetCapacity(int Value)
{
    if (Value > 0)
        m_items.reserve(size_t(Value));
}

void TStringList::InsertItem(int Index, const QString &S, TObject *AObject)
{
    Changing();
    m_items.insert(m_items.begin() + Index, Item{S, AObject});
    Changed();
}

void TStringList::Delete(int Index)
{
    CheckIndex(Index);
    Changing();
    TObject *obj = m_items[size_t(Index)].obj;
    m_items.erase(m_items.begin() + Index);
    if (m_ownsObjects)
        delete obj;
    Changed();
}

void TStringList::Clear()
{
    if (m_items.empty())
        return;
    Changing();
    std::vector<Item> old;
    old.swap(m_items);
    if (m_ownsObjects)
        for (Item &it : old)
            delete it.obj;
    Changed();
}

void TStringList::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    std::swap(m_items[size_t(Index1)], m_items[size_t(Index2)]);
    Changed();
}

int TStringList::CompareStrings(const QString &S1, const QString &S2) const
{
    return QString::compare(S1, S2, m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

bool TStringList::Find(const QString &S, int &Index) const
{
    int lo = 0, hi = Count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (CompareStrings(m_items[size_t(mid)].s, S) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    Index = lo;
    return lo < Count() && CompareStrings(m_items[size_t(lo)].s, S) == 0;
}

int TStringList::IndexOf(const QString &S) const
{
    if (!m_sorted)
        return TStrings::IndexOf(S);
    int i;
    return Find(S, i) ? i : -1;
}

void TStringList::Sort()
{
    CustomSort([](TStringList *List, int I1, int I2) {
        return List->CompareStrings(List->m_items[size_t(I1)].s, List->m_items[size_t(I2)].s);
    });
}

void TStringList::CustomSort(const TStringListSortCompare &Compare)
{
    if (m_sorted || Count() < 2)
        return;
    Changing();
    // The comparison sees the list as it was; the new order is applied after.
    std::vector<int> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(m_items.size());
    for (int i : order)
        sorted.push_back(std::move(m_items[size_t(i)]));
    m_items.swap(sorted);
    Changed();
}

void TStringList::Assign(TPersistent *Source)
{
    auto *src = dynamic_cast<TStringList *>(Source);
    if (!src || src == this) {
        TStrings::Assign(Source);
        return;
    }
    BeginUpdate();
    m_sorted = false;
    try {
        TStrings::Assign(Source);
    } catch (...) {
        EndUpdate();
        throw;
    }
    m_caseSensitive = src->m_caseSensitive;
    Duplicates = src->Duplicates;
    m_sorted = src->m_sorted;
    EndUpdate();
}

void TStringList::SetSorted(bool Value)
{
    if (Value == m_sorted)
        return;
    if (Value)
        Sort();
    m_sorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (Value == m_caseSensitive)
        return;
    m_caseSensitive = Value;
    if (m_sorted) {
        m_sorted = false;
        SetSorted(true);
    }
}
