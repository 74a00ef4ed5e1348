#pragma once

// The grid unit's module-level services: the locale accessors the editors
// share, the registered messages and clipboard format, the active grid whose
// focus frame follows moving windows (through the thread's window hook), the
// transparent-window helper and the file-version reader that decides whether
// the date and time editors can be used. One set per process, used from the
// user-interface thread only.

#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

#include <QByteArray>
#include <QChar>
#include <QString>

class TLoomStringGrid;
class TWinControl;

QChar GetTimeSeparatorChar();
QChar GetDateSeparatorChar();
QChar GetThousandSeparatorChar();
QChar GetDecimalSeparatorChar();
QString GetShortDateFormat();
QString GetShortTimeFormat();
QString GetLongTimeFormat();

// The unit's start-up: the active grid cleared, the window hook installed for
// the current thread (once), the date-picker flag set, the clipboard format
// "TLoomStringGrid Cells" and the messages "GridEditDone" and "DTPShiftFocus"
// registered. Every grid runs it when it is created; it is done only once.
// The hook is removed when the program ends.
void GridUnitStartUp();
bool GridUnitStarted();

UINT GridEditDoneMessage();
// Registered by the date-time pickers of the control foundation (same name).
UINT DTPShiftFocusMessage();
UINT GridCellsClipboardFormat();
// comctl32.dll at 4.70 or later (signed comparison: -1 means no).
bool DatePickersAvailable();

// The cursor every grid shows over links and HTML anchors in its cells; each
// new grid sets it to the hand.
TCursor GridLinkCursor();
void SetGridLinkCursor(TCursor Value);

// The grid whose focus frame window shows; nil when none.
TLoomStringGrid *ActiveGrid();
void SetActiveGrid(TLoomStringGrid *Grid);

// The hook procedure: a window moved or sized (WM_WINDOWPOSCHANGING or
// WM_WINDOWPOSCHANGED) while a grid is active makes that grid move its focus
// frame to its current cell; every call is passed on.
LRESULT WindowPosHookProc(int Code, WPARAM WParam, LPARAM LParam);

// Adds WS_EX_TRANSPARENT to the window's extended style.
void SetTransparentExStyle(TWinControl *Window);

// The most significant 32 bits of a file's version (major in the high word,
// minor in the low word), read from the fixed version information of a
// Windows module file; -1 for a missing file or one without it. The common
// controls library the program was written for ("comctl32.dll") answers the
// version of the platform layer's controls, 6.10.
int GetFileVersionMS(const QString &FileName);
// The same from a module file's bytes.
int FileVersionMSFromBytes(const QByteArray &Data);
