#pragma once

// The component stream of the class library: a component written as a record
// of named, typed property values ("TPF0", the class name, the component's
// name, the properties, the end of the properties and of the child list).
// Every number is little-endian.
//
// TRecordWriter builds one record; TRecordReader reads records from a stream,
// whole or property by property, and TStreamProperty's As... readers check a
// value's type and range. A collection property holds items, each a list of
// properties of its own ended like the record's (vaList, the properties, an
// empty name), the collection ended by vaNull. The
// reader is meant for outside input: every length is checked against the
// bytes left, and a broken record raises EReadError "Invalid stream format at
// offset N: reason", N being the stream position where the fault lies.

#include "platform/rtl/exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TStream;

// The value tags.
enum TValueType : uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaDouble = 21,
};

// The four string tags.
inline bool IsStringType(TValueType T)
{
    return T == vaString || T == vaLString || T == vaWString || T == vaUTF8String;
}

struct TStreamProperty;

struct TStreamValue
{
    TValueType Type = vaNull;
    int64_t Int = 0;    // the integer tags
    double Float = 0;   // vaExtended, vaSingle, vaCurrency, vaDate, vaDouble
    QString Text;       // the string tags and vaIdent
    QStringList Items;  // a set's member names; a list's strings
    QByteArray Binary;  // vaBinary
    // vaCollection read whole: each item's properties.
    std::vector<std::vector<TStreamProperty>> Collection;
};

struct TStreamProperty
{
    QString Name;
    TStreamValue Value;
    int64_t Offset = 0; // where the property's name starts

    // Each raises EReadError (naming the property and its offset) when the
    // value has another type or lies outside Min..Max.
    int64_t AsInteger(int64_t Min, int64_t Max) const;
    bool AsBoolean() const;
    QString AsString() const;
    QString AsIdent() const;
    // An identifier's index in Names.
    int AsIdentIndex(const QStringList &Names) const;
    // A set as bits: member i of Names is bit i.
    unsigned AsSet(const QStringList &Names) const;
    double AsFloat() const; // integers are taken too
    QByteArray AsBinary() const;
    QStringList AsList() const;
    [[noreturn]] void Invalid(const QString &Why) const;
};

struct TStreamRecord
{
    QString ClassName;
    QString Name;
    std::vector<TStreamProperty> Properties;
    int64_t Offset = 0; // where the signature starts
};

// How a writer stores strings. sfShortest: UTF-8 when its UTF-8 form is
// shorter than its UTF-16 form (vaUTF8String with a byte of 128 or above,
// else vaLString from 256 bytes on, else vaString); otherwise vaWString.
// sfShortOrUTF8: vaString for up to 255 ASCII characters, else
// vaUTF8String (the form column streams have always been written in).
enum TStringForm { sfShortest, sfShortOrUTF8 };

class TRecordWriter
{
public:
    explicit TRecordWriter(const QString &ClassName, TStringForm Strings = sfShortest);

    // Integers take the shortest of vaInt8, vaInt16, vaInt32 (vaInt64 beyond).
    void Integer(const QString &Name, int64_t Value);
    void Boolean(const QString &Name, bool Value);
    // In the writer's string form, as are a list's strings.
    void String(const QString &Name, const QString &Value);
    void Ident(const QString &Name, const QString &Value);
    void Set(const QString &Name, const QStringList &Members);
    void Float(const QString &Name, double Value); // vaDouble
    void Binary(const QString &Name, const QByteArray &Value);
    void List(const QString &Name, const QStringList &Strings);
    void Nil(const QString &Name);
    // A collection: BeginCollection, then per item BeginItem, the item's
    // properties through the writers above, EndItem; then EndCollection.
    void BeginCollection(const QString &Name);
    void BeginItem();
    void EndItem();
    void EndCollection();

    // The record with its two closing zero bytes.
    QByteArray Finish();

private:
    void PropName(const QString &Name);
    void StringValue(const QString &Value);
    void Short(const QString &Text);
    void Raw32(int32_t Value);

    QByteArray m_bytes;
    TStringForm m_strings;
};

class TRecordReader
{
public:
    explicit TRecordReader(TStream *Stream) : m_stream(Stream) {}
    // Reads the record at the stream's position, collections whole.
    TStreamRecord Read();
    // The record, which must be of class ClassName.
    TStreamRecord Read(const QString &ClassName);

    // Property by property, for a reader that acts on each value as it
    // comes, so that a fault stops it where it lies: ReadHead (signature,
    // class name, component name), then NextProperty until it gives false
    // (the end of the properties), then ReadEnd (no children). A collection
    // property comes without its items: NextItem gives true before each
    // item, whose properties follow through NextProperty, and false at the
    // collection's end. Items with an order value before their list are
    // refused: no writer here stores one.
    TStreamRecord ReadHead();
    bool NextProperty(TStreamProperty &P);
    bool NextItem();
    void ReadEnd();

private:
    [[noreturn]] void Broken(int64_t At, const QString &Why) const;
    uint8_t Byte();
    QByteArray Bytes(int64_t Count);
    QString Short();
    int32_t Raw32();
    TStreamValue Value(bool InList);
    std::vector<TStreamProperty> Properties(int Depth);

    TStream *m_stream;
};
