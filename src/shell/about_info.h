#pragma once

#include "core/shared_state.h"

#include <QString>

// What the About dialog TFAbout shows for a converter type. Its texts are
// fixed English and do not come from Language_List.

struct TAboutInfo
{
    QString Title;          // Label2
    QString Software_Code;  // Label9
    QString Version;        // Label10, x.yyy (not always the version the update check compares)
    QString Document_Code;  // Label12
    bool Partner_Logo = false; // I_Tarvel shown, Image2 and Label4 hidden, no link
};

// The row of Type; false (Info untouched) for a type without one, whose
// labels then keep what they showed.
bool About_Info(int Type, TAboutInfo &Info);

// The maker's web address shown in Label4.
QString Maker_Web_Address();

// The click on the maker's logo, the web address or the partner's logo
// (TFAbout.Label4Click), and on the main window's maker label: opens the
// product page; nothing for type 2016 and for types without a row. Returns
// whether a page was handed to the "open" service.
bool About_Link_Click(int Type = Converter_Type);
