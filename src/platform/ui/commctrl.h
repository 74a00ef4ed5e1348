#pragma once

// Messages, notification codes and records of the platform's common controls
// (tab strip, date-time picker, month calendar). The numbers are the
// platform's, so code that sends TCM_GETITEMRECT or watches DTN_DATETIMECHANGE
// reads as it would against the native controls.

#include "platform/ui/graphics.h"
#include "platform/ui/messages.h"

#include <cstdint>

// ---- tab control -------------------------------------------------------------
enum : UINT {
    TCM_FIRST = 0x1300,
    TCM_GETIMAGELIST = TCM_FIRST + 2,
    TCM_SETIMAGELIST = TCM_FIRST + 3,
    TCM_GETITEMCOUNT = TCM_FIRST + 4,
    TCM_DELETEITEM = TCM_FIRST + 8,
    TCM_DELETEALLITEMS = TCM_FIRST + 9,
    TCM_GETITEMRECT = TCM_FIRST + 10, // WParam index, LParam TRect*; 1 when the tab exists
    TCM_GETCURSEL = TCM_FIRST + 11,
    TCM_SETCURSEL = TCM_FIRST + 12,   // no notifications; answers the previous index (-1 on failure)
    TCM_HITTEST = TCM_FIRST + 13,     // LParam TTCHitTestInfo*; answers the tab index or -1
    TCM_ADJUSTRECT = TCM_FIRST + 40,  // WParam 0: window rectangle to display area; 1: the reverse
    TCM_SETITEMSIZE = TCM_FIRST + 41, // LParam MAKELPARAM(width, height); answers the old size
    TCM_GETROWCOUNT = TCM_FIRST + 44,
    TCM_GETCURFOCUS = TCM_FIRST + 47,
    TCM_SETCURFOCUS = TCM_FIRST + 48,
    TCM_HIGHLIGHTITEM = TCM_FIRST + 51, // WParam index, LoWord(LParam) highlight on/off
};

// Notification codes travel in NMHDR::code as negative numbers.
enum : UINT {
    TCN_KEYDOWN = UINT(0u - 550u),
    TCN_SELCHANGE = UINT(0u - 551u),
    TCN_SELCHANGING = UINT(0u - 552u), // answer non-zero to refuse the change
};

enum : UINT { TCHT_NOWHERE = 0x1, TCHT_ONITEMICON = 0x2, TCHT_ONITEMLABEL = 0x4, TCHT_ONITEM = 0x6 };

struct TTCHitTestInfo
{
    TPoint pt;
    UINT flags = 0;
};

// ---- date-time picker ----------------------------------------------------------
struct SYSTEMTIME
{
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0; // 0 = Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

enum : UINT {
    DTM_FIRST = 0x1000,
    DTM_GETSYSTEMTIME = DTM_FIRST + 1, // LParam SYSTEMTIME*; answers GDT_VALID or GDT_NONE
    DTM_SETSYSTEMTIME = DTM_FIRST + 2, // WParam GDT_VALID / GDT_NONE, LParam SYSTEMTIME*
    DTM_GETRANGE = DTM_FIRST + 3,
    DTM_SETRANGE = DTM_FIRST + 4,
    DTM_GETMONTHCAL = DTM_FIRST + 8, // the open calendar's window, or null
    DTM_SETFORMAT = DTM_FIRST + 50,
};
enum : LRESULT { GDT_ERROR = -1, GDT_VALID = 0, GDT_NONE = 1 };
enum : WPARAM { GDTR_MIN = 1, GDTR_MAX = 2 };

enum : UINT {
    DTN_FIRST2 = UINT(0u - 753u),
    DTN_CLOSEUP = DTN_FIRST2,
    DTN_DROPDOWN = DTN_FIRST2 - 1,
    DTN_DATETIMECHANGE = DTN_FIRST2 - 6,
};

// DTN_DATETIMECHANGE: dwFlags GDT_VALID with the new value, GDT_NONE when the
// check box was cleared.
struct NMDATETIMECHANGE
{
    NMHDR nmhdr;
    DWORD dwFlags = 0;
    SYSTEMTIME st;
};

// ---- tool tips -----------------------------------------------------------------------
enum : UINT {
    TTN_FIRST = UINT(0u - 520u),
    TTN_SHOW = TTN_FIRST - 1,
    TTN_POP = TTN_FIRST - 2,
    TTN_GETDISPINFOW = TTN_FIRST - 10,
};
enum : int { TTI_NONE = 0, TTI_INFO = 1, TTI_WARNING = 2, TTI_ERROR = 3 };

// TTN_GETDISPINFOW: the tip asks its owner for the text; the owner points
// lpszText at a buffer that stays valid until the next request.
struct NMTTDISPINFOW
{
    NMHDR hdr;
    const QChar *lpszText = nullptr;
};

// ---- month calendar ----------------------------------------------------------------
enum : UINT {
    MCM_FIRST = 0x1000,
    MCM_GETCURSEL = MCM_FIRST + 1,
    MCM_SETCURSEL = MCM_FIRST + 2,
    MCM_GETMINREQRECT = MCM_FIRST + 9,
};
enum : DWORD { MCS_DAYSTATE = 0x01, MCS_MULTISELECT = 0x02, MCS_WEEKNUMBERS = 0x04,
               MCS_NOTODAYCIRCLE = 0x08, MCS_NOTODAY = 0x10 };

// SYSTEMTIME <-> TDateTime (days from 1899-12-30). An invalid record gives false.
bool SystemTimeToDateTime(const SYSTEMTIME &st, double &value);
SYSTEMTIME DateTimeToSystemTime(double value);
