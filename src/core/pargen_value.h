#pragma once

// One value of a project's general parameters ("ParGen.xml": root "Par_Gen",
// one element per setting), for the readers outside the parameters form.

#include <QString>
#include <optional>

// What a reader does with a file that exists but cannot be read or is not XML.
enum class TRead_Errors
{
    Raise,      // raises the document's error (EXMLDocError)
    As_Missing  // reads as if the file were missing
};

// The text of the element Key of the file; nothing when the file, its root
// or the element is missing.
std::optional<QString> ParGen_Value(const QString &File, const QString &Key, TRead_Errors Errors);

// The same as a whole number: Default when missing or not a number.
int ParGen_Int(const QString &File, const QString &Key, int Default, TRead_Errors Errors);

// "BACnet_Type": 0 when missing or not a number.
int ParGen_BACnet_Type(const QString &File, TRead_Errors Errors);
