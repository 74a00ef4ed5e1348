#pragma once

#include "platform/ui/canvas.h"
#include "platform/ui/messages.h"

#include <QString>

// Theme-part painting: the desktop's visual-style library, as far as the
// program's controls use it. Theme data is opened per window for a class
// list ("button", "combobox", "spin", "header", "progress"), a part is drawn
// in a state, and the data is closed again. The parts are painted by the
// platform itself in one fixed, light look, so screenshots do not depend on
// the desktop.

struct TThemeData;
using HTHEME = TThemeData *;
using HRESULT = long;
enum : long { S_OK = 0, E_FAIL = long(0x80004005L), E_HANDLE = long(0x80070006L) };

// Classic part and state numbers of the classes above.
enum : int {
    BP_PUSHBUTTON = 1, BP_RADIOBUTTON = 2, BP_CHECKBOX = 3,
    PBS_NORMAL = 1, PBS_HOT = 2, PBS_PRESSED = 3, PBS_DISABLED = 4, PBS_DEFAULTED = 5,
    CP_DROPDOWNBUTTON = 1,
    CBXS_NORMAL = 1, CBXS_HOT = 2, CBXS_PRESSED = 3, CBXS_DISABLED = 4,
    SPNP_UP = 1, SPNP_DOWN = 2, SPNP_UPHORZ = 3, SPNP_DOWNHORZ = 4,
    UPS_NORMAL = 1, UPS_HOT = 2, UPS_PRESSED = 3, UPS_DISABLED = 4,
    HP_HEADERITEM = 1, HP_HEADERITEMLEFT = 2, HP_HEADERITEMRIGHT = 3,
    PP_BAR = 1, PP_BARVERT = 2, PP_CHUNK = 3, PP_CHUNKVERT = 4,
};

// nullptr when none of the listed classes (separated by ";") is known.
// The window may be null.
HTHEME OpenThemeData(HWND Wnd, const QString &ClassList);
HRESULT CloseThemeData(HTHEME Theme);
// Draws the part into Rect, clipped to Clip when given. E_HANDLE without
// theme data or canvas.
HRESULT DrawThemeBackground(HTHEME Theme, HDC DC, int PartId, int StateId, const TRect *Rect, const TRect *Clip);
// The class the data was opened for (lower case), empty for nullptr.
QString ThemeClassName(HTHEME Theme);
