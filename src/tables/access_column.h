#pragma once

// The column descriptor of the table forms, apart from the form so that a
// table kept in a cell model of its own (the SNMP manager requests) describes
// its columns alike.

#include "controls/gridtypes.h"
#include "core/project_schema.h"
#include "platform/ui/colors.h"

#include <QString>
#include <QStringList>

// One column of a grid; the table of a grid lists its real columns from 0.
// Written with designated initializers, in this order of fields:
//
//     {.Header = "Eng. Unit", .Width = 100, .Attr = &Schema::BACnet_Objects::Eng_Unit,
//      .Min = 0, .Max = 65535, .Check_Text = 465}
//
// The attribute of the project-file schema names the file's attribute, what a
// row without it loads as (or that it is required) and the integer reading
// of the column's cells.
struct TAccess_Column
{
    int Header_Text = 0;                // Language_List number of the header, or 0 ...
    QString Header{};                   // ... this text as the header
    int Width = 64;
    const TSchema_Attr *Attr = nullptr; // none for column 0, the row number
    TEditorType Editor = edNormal;
    TColor Color = clNone;              // background of the data cells; clNone: the grid's
    QStringList Items{};                // list editors: the choices
    bool Read_Only = false;
    // A number column's range; Check_Text is the reason (a Language_List
    // number) shown after "Error row " + n when a cell is outside it or not
    // a number. No check when Max < Min.
    int Min = 0;
    int Max = -1;
    int Check_Text = 0;
    int Hint_Text = 0;                  // Language_List number of the header hint
    // The most characters a cell takes: what the editor lets the user type,
    // what OK accepts and what a loaded file may hold without a report. 0:
    // Cell_Text_Limit, the bound of every cell.
    int Max_Length = 0;
    // The text becomes a field of a ";"-separated export (the EDE file, the
    // objects map): a ";" in it would shift the file's columns, so the
    // column refuses it as it refuses control characters.
    bool Export_Field = false;

    // How the column's cells read as numbers: the attribute's reading.
    TInt_Reading Reading() const { return Attr ? Attr->Reading : TInt_Reading::Decimal; }
    QString Attribute() const { return Attr ? Attr->Key() : QString(); }
    bool Has_Range() const { return Max >= Min; }
    int Length_Limit() const { return Max_Length > 0 ? Max_Length : Cell_Text_Limit; }

    // No value of a table file is longer; a text that is (a hand-edited
    // file) would only slow every form that shows it.
    static constexpr int Cell_Text_Limit = 255;
};
