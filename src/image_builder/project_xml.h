#pragma once

#include "core/project_schema.h"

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

// Text-to-integer of the builder where no attribute of the schema is read
// (the settings of "ParGen.xml", the template files): the platform's strict
// decimal conversion (an optional sign and digits, no blanks, within 32 bits).
bool Build_Str_To_Int(const QString &S, int32_t &Value);

// The list element List of a table file's root; raises EBuildError naming
// the file when it is missing.
const TXml_Node &Schema_List(const TXml_Node &Root, const TSchema_Rows &Rows, const QString &File);

// Tests watch which attributes the readers take (every read of a TRow_Reader
// reports its attribute); an empty function stops the watch.
void Set_Attr_Read_Observer(std::function<void(const TSchema_Attr &)> Observer);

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
    // A number the user types in the settings form: Default when the element
    // is missing; a text that is not a decimal number (the form's reading:
    // no blanks, no hexadecimal, an empty text too) or lies outside Min..Max
    // raises EBuildError naming the file, the setting and the limit.
    int32_t Must_Int_In(const QString &Key, int32_t Default, int64_t Min, int64_t Max) const;
    // True when the element's text is "1" exactly.
    bool Is_One(const QString &Key) const;

private:
    std::optional<TXml_Node> m_root;
    QString m_file;
};

// One row of a table file, read by the attributes of the project-file schema
// with each attribute's integer reading. A mandatory attribute that is
// missing, or not a number where a number is read, raises EBuildError naming
// the file, the row and the attribute.
class TRow_Reader
{
public:
    TRow_Reader(const TXml_Node &Row, const QString &File, int Row_No)
        : m_row(Row), m_file(File), m_row_no(Row_No) {}

    // The text, or nullptr when the row does not hold the attribute.
    const QString *Find(const TSchema_Attr &A) const;
    QString Must_Text(const TSchema_Attr &A) const;
    int32_t Must_Int(const TSchema_Attr &A) const;
    // The text, or the attribute's default when the row does not hold it.
    QString Text(const TSchema_Attr &A) const;
    // The number of the text (or of the default when the row does not hold
    // the attribute); the attribute's fallback when it is not a number.
    int32_t Int(const TSchema_Attr &A) const;
    // The same over 64 bits.
    int64_t Int64(const TSchema_Attr &A) const;
    // The text in upper case is "Y" (a ticked check box).
    bool Is_Y(const TSchema_Attr &A) const;
    // Numbers stored in T: a value outside T's range raises EBuildError
    // naming the file, the row, the attribute and the limit, never wraps.
    template <class T> T Int_As(const TSchema_Attr &A) const
    {
        return T(Checked(A, Int(A), Find(A) != nullptr, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
    template <class T> T Must_Int_As(const TSchema_Attr &A) const
    {
        return T(Checked(A, Must_Int(A), true, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
    // A number within Min..Max: the attribute's fallback when the row does
    // not hold it, or holds a blank text and Blank_Is_Fallback; any other
    // text that is not a number, or a number outside the range, raises
    // EBuildError naming the file, the row, the attribute and the limit.
    int64_t Int_In(const TSchema_Attr &A, int64_t Min, int64_t Max, bool Blank_Is_Fallback) const;

    int Row_No() const { return m_row_no; }
    const QString &File() const { return m_file; }

private:
    int32_t Checked(const TSchema_Attr &A, int32_t Value, bool Given, int64_t Min, int64_t Max) const;
    const TXml_Node &m_row;
    QString m_file;
    int m_row_no;
};
