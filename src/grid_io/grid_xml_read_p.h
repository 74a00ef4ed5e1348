#pragma once

// The reading of a grid XML document, apart from the grid (the XML layer and
// the grid name different things TNodeType): the document walked into the
// cell texts it gives, which the grid then stores.

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

struct TXmlReadSettings
{
    QString FileName;
    bool LevelToRow = false;
    bool LoadFieldDescr = false;
    bool Headers = false;          // names go into empty cells of row 0
    bool QuoteEmptyCells = true;   // a text of two double quotes is empty
    int StartCol = 0, StartRow = 0;
    std::function<QString(int Col)> HeaderText; // the grid's row 0 before the read
};

struct TXmlWrite
{
    int Col, Row;
    QString Text;
};

struct TXmlRead
{
    std::vector<TXmlWrite> Writes; // in document order
    int MaxCol = 0, MaxRow = 0;    // the highest cell used
};

// Raises Exception "XMLDOM Parsing error <code> on line <line> of <file>"
// for a malformed document, and Exception naming the file for one nested
// too deep or larger than a grid.
TXmlRead ReadGridXml(const QByteArray &Bytes, const TXmlReadSettings &Settings);
