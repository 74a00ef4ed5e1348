#pragma once

#include "platform/rtl/classes.h"
#include "platform/rtl/codepage.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TStream;

enum TDuplicates { dupIgnore, dupAccept, dupError };

// A list of strings, each with an optional object. TStrings holds the shared
// behaviour (text forms, name=value pairs, files) on top of a few abstract
// members, so list-holding controls can offer their items as TStrings.
//
// Index errors raise EListError "List index out of bounds (%d)".
class TStrings : public TPersistent
{
public:
    LW_CLASSNAME(TStrings)
    ~TStrings() override = default;

    // ---- what a concrete list provides
    virtual int Count() const = 0;
    virtual QString Get(int Index) const = 0;
    virtual void Put(int Index, const QString &S);
    virtual TObject *GetObject(int Index) const;
    virtual void PutObject(int Index, TObject *AObject);
    virtual void Insert(int Index, const QString &S) = 0;
    virtual void InsertObject(int Index, const QString &S, TObject *AObject);
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    // ---- shared behaviour
    virtual int Add(const QString &S);
    virtual int AddObject(const QString &S, TObject *AObject);
    // Room for this many lines, so that adding them one by one allocates
    // once (a hint: lists that keep no storage ignore it).
    virtual void SetCapacity(int) {}
    void Append(const QString &S) { Add(S); }
    void AddStrings(const TStrings *Strings);
    void AddStrings(const QStringList &Strings);
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);

    QString Strings(int Index) const { return Get(Index); }
    void SetStrings(int Index, const QString &S) { Put(Index, S); }
    QString operator[](int Index) const { return Get(Index); }
    TObject *Objects(int Index) const { return GetObject(Index); }
    void SetObjects(int Index, TObject *AObject) { PutObject(Index, AObject); }

    // Case-insensitive unless the list says otherwise (TStringList::CaseSensitive).
    virtual int IndexOf(const QString &S) const;
    int IndexOfName(const QString &Name) const;
    int IndexOfObject(const TObject *AObject) const;

    // "Name=Value" lines, split at the first NameValueSeparator.
    QString Names(int Index) const;
    QString ValueFromIndex(int Index) const;
    void SetValueFromIndex(int Index, const QString &Value);
    QString Values(const QString &Name) const;
    // Sets or adds Name's value; an empty value removes the line.
    void SetValues(const QString &Name, const QString &Value);

    // Lines each followed by LineBreak (the last too, while TrailingLineBreak).
    // Setting splits at CR LF, LF or CR.
    QString Text() const;
    virtual void SetText(const QString &Value);

    // Fields joined by Delimiter. A field holding the delimiter, the quote
    // character or (unless StrictDelimiter) a blank or control character is
    // quoted, its quotes doubled. Parsing splits at the delimiter and, unless
    // StrictDelimiter, at blanks outside quotes.
    QString DelimitedText() const;
    void SetDelimitedText(const QString &Value);
    // DelimitedText with ',' and '"' and StrictDelimiter false, whatever the
    // list's own settings.
    QString CommaText() const;
    void SetCommaText(const QString &Value);

    QStringList ToStringList() const;
    bool Equals(const TStrings *Strings) const;

    void Assign(TPersistent *Source) override;

    // Changes inside an update bracket fire OnChanging once at BeginUpdate and
    // OnChange once at the closing EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

    // Loading detects a BOM (UTF-8, UTF-16 LE/BE) and otherwise reads
    // Windows-1252; the encoding found is kept for saving. Raises EFOpenError.
    void LoadFromFile(const QString &FileName);
    void LoadFromFile(const QString &FileName, TEncoding AEncoding);
    void LoadFromStream(TStream *Stream);
    void LoadFromStream(TStream *Stream, TEncoding AEncoding);
    // Saves Text in the encoding last loaded (Windows-1252 for a new list),
    // with a BOM for the Unicode encodings while WriteBOM. Files are replaced
    // atomically; raises EFCreateError.
    void SaveToFile(const QString &FileName) const;
    void SaveToFile(const QString &FileName, TEncoding AEncoding) const;
    void SaveToStream(TStream *Stream) const;
    void SaveToStream(TStream *Stream, TEncoding AEncoding) const;

    TEncoding Encoding() const { return m_encoding; }
    void SetEncoding(TEncoding E) { m_encoding = E; }

    QChar Delimiter = u',';
    QChar QuoteChar = u'"';
    QChar NameValueSeparator = u'=';
    bool StrictDelimiter = false;
    QString LineBreak = QStringLiteral("\r\n");
    bool TrailingLineBreak = true;
    bool WriteBOM = true;

protected:
    // 0 when equal; the list's case rule decides.
    virtual int CompareStrings(const QString &S1, const QString &S2) const;
    virtual void SetUpdateState(bool Updating);
    [[noreturn]] static void Error(const QString &Msg, int Data);
    [[noreturn]] static void IndexError(int Index);

private:
    QString JoinDelimited(QChar Delim, QChar Quote, bool Strict) const;
    void ParseDelimited(const QString &Value, QChar Delim, QChar Quote, bool Strict);

    int m_updateCount = 0;
    TEncoding m_encoding = TEncoding::ANSI;
};

class TStringList;
using TStringListSortCompare = std::function<int(TStringList *List, int Index1, int Index2)>;

// The list of strings. While Sorted, Add keeps the order and Duplicates says
// what a repeated string does: dupIgnore drops it, dupAccept keeps it,
// dupError raises EListError "String list does not allow duplicates". Insert,
// Move and assigning a string raise EListError "Operation not allowed on
// sorted list" while Sorted.
class TStringList : public TStrings
{
public:
    LW_CLASSNAME(TStringList)
    TStringList() = default;
    explicit TStringList(bool AOwnsObjects) : m_ownsObjects(AOwnsObjects) {}
    ~TStringList() override;

    int Count() const override { return int(m_items.size()); }
    QString Get(int Index) const override;
    void Put(int Index, const QString &S) override;
    TObject *GetObject(int Index) const override;
    void PutObject(int Index, TObject *AObject) override;
    int Add(const QString &S) override;
    int AddObject(const QString &S, TObject *AObject) override;
    void SetCapacity(int Value) override;
    void Insert(int Index, const QString &S) override;
    void InsertObject(int Index, const QString &S, TObject *AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    void Exchange(int Index1, int Index2) override;
    int IndexOf(const QString &S) const override;
    // From another TStringList also takes Sorted, Duplicates and
    // CaseSensitive, and the source's order as it is.
    void Assign(TPersistent *Source) override;

    // Binary search of a sorted list: true and the first match's index, or
    // false and the index where S would go.
    bool Find(const QString &S, int &Index) const;
    void Sort();
    void CustomSort(const TStringListSortCompare &Compare);

    bool Sorted() const { return m_sorted; }
    void SetSorted(bool Value);
    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool Value);
    TDuplicates Duplicates = dupIgnore;
    // Deleting a line or clearing the list frees its objects.
    bool OwnsObjects() const { return m_ownsObjects; }
    void SetOwnsObjects(bool Value) { m_ownsObjects = Value; }

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    int CompareStrings(const QString &S1, const QString &S2) const override;
    void SetUpdateState(bool Updating) override;
    virtual void Changed();
    virtual void Changing();

private:
    struct Item {
        QString s;
        TObject *obj = nullptr;
    };
    void CheckIndex(int Index) const;
    void InsertItem(int Index, const QString &S, TObject *AObject);

    std::vector<Item> m_items;
    bool m_sorted = false;
    bool m_caseSensitive = false;
    bool m_ownsObjects = false;
};
