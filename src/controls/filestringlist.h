#pragma once

#include "platform/rtl/strings.h"

// A string list read and written line by line like a text file, for the grid
// import and export code: a read cursor over the lines and a pending line that
// Write fills and WriteLn ends.
class TFileStringList : public TStringList
{
public:
    TFileStringList() = default;
    LW_CLASSNAME(TFileStringList)

    // Cursor to the first line, pending text emptied.
    void Reset();
    bool Eof() const { return fp >= Count(); }
    // The line at the cursor, which moves on by one. Past the last line it
    // raises EListError; test Eof first.
    void ReadLn(QString &s);
    // Appends to the pending text.
    void Write(const QString &s);
    // Adds the pending text followed by s as one line.
    void WriteLn(const QString &s);

    int Cursor() const { return fp; }
    const QString &Pending() const { return cache; }

private:
    int fp = 0;
    QString cache;
};
