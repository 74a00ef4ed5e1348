#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

// How the builders read the project's XML files. A file is loaded once into a
// plain tree of elements; the readers then walk it. A missing file is not an
// error (every value keeps its default); a file that is not XML is.

struct TXml_Node
{
    QString Name;
    QString Text;                                    // the element's own text
    std::vector<std::pair<QString, QString>> Attrs;  // in file order
    std::vector<TXml_Node> Children;                 // child elements, in file order

    const QString *Attr(const QString &AName) const; // nullptr when missing
    const TXml_Node *Child(const QString &AName) const; // first child element of that name
};

// Where the builder finds its files. The default reads the disk; tests and the
// fuzzer put texts in memory.
struct TBuild_File_Source
{
    std::function<bool(const QString &Path)> Exists;
    std::function<QByteArray(const QString &Path)> Read;
};
void Set_Build_File_Source(const TBuild_File_Source &Source);
void Reset_Build_File_Source(); // back to the disk
bool Build_File_Exists(const QString &Path);

// The root element of the file, or nothing when the file does not exist.
// Raises EBuildError naming the file and the line when it is not XML.
std::optional<TXml_Node> Load_Project_Xml(const QString &Path);
// The same for a text already in memory; Name is used in messages.
TXml_Node Parse_Project_Xml(const QByteArray &Data, const QString &Name);

// The file name shown in messages.
QString Build_File_Name(const QString &Path);

// Text-to-integer of the builder: the platform's strict decimal conversion (an
// optional sign and digits, no blanks, within 32 bits).
bool Build_Str_To_Int(const QString &S, int32_t &Value);

// "ParGen.xml": each setting the text of the first child element of the root
// with its name, each read on its own with a fallback.
class TParGen_Reader
{
public:
    // False when the file does not exist; raises when it is not XML.
    bool Load(const QString &Path);
    bool Loaded() const { return m_root.has_value(); }

    const QString *Find(const QString &Key) const;
    QString Text(const QString &Key, const QString &Default) const;
    int32_t Int(const QString &Key, int32_t Default) const;
    // A number stored in T: a value outside T's range raises EBuildError
    // naming the file, the setting and the limit, never wraps.
    template <class T> T Int_As(const QString &Key, int32_t Default) const
    {
        return T(Int_In(Key, Default, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
    int32_t Int_In(const QString &Key, int32_t Default, int64_t Min, int64_t Max) const;
    // True when the element's text is "1" exactly.
    bool Is_One(const QString &Key) const;

private:
    std::optional<TXml_Node> m_root;
    QString m_file;
};

// One row of a table file, with the mandatory and guarded attribute reads.
// A mandatory attribute that is missing, or not a number where a number is
// read, raises EBuildError naming the file, the row and the attribute.
class TRow_Reader
{
public:
    TRow_Reader(const TXml_Node &Row, const QString &File, int Row_No)
        : m_row(Row), m_file(File), m_row_no(Row_No) {}

    const QString *Find(const QString &Name) const { return m_row.Attr(Name); }
    QString Must_Text(const QString &Name) const;
    int32_t Must_Int(const QString &Name) const;
    QString Text(const QString &Name, const QString &Default) const;
    int32_t Int(const QString &Name, int32_t Default) const;
    // Numbers stored in T: a value outside T's range raises EBuildError
    // naming the file, the row, the attribute and the limit, never wraps.
    template <class T> T Int_As(const QString &Name, int32_t Default) const
    {
        return T(Checked(Name, Int(Name, Default), Find(Name) != nullptr, std::numeric_limits<T>::min(),
                         std::numeric_limits<T>::max()));
    }
    template <class T> T Must_Int_As(const QString &Name) const
    {
        return T(Checked(Name, Must_Int(Name), true, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }

    int Row_No() const { return m_row_no; }
    const QString &File() const { return m_file; }

private:
    int32_t Checked(const QString &Name, int32_t Value, bool Given, int64_t Min, int64_t Max) const;
    const TXml_Node &m_row;
    QString m_file;
    int m_row_no;
};
