#include "grid/gridunit.h"

#include "grid/stringgrid.h"
#include "platform/ui/clipboard.h"
#include "platform/rtl/sysutils.h"

#include "platform/rtl/fileutils.h"
#include "platform/rtl/exceptions.h"
#include <algorithm>

namespace {

struct UnitState
{
    bool Started = false;
    TLoomStringGrid *Active = nullptr;
    HHOOK Hook = nullptr;
    bool DatePickers = false;
    UINT EditDone = 0;
    UINT ShiftFocus = 0;
    UINT CellsFormat = 0;
    TCursor LinkCursor = crDefault;
    // The platform's hook list is made first, so it outlives this state.
    UnitState() { UnhookWindowsHookEx(nullptr); }
    // The finalization: the hook goes with the program.
    ~UnitState()
    {
        if (Hook)
            UnhookWindowsHookEx(Hook);
    }
};

UnitState &Unit()
{
    static UnitState state;
    return state;
}

// The version the platform's common controls stand for.
constexpr int CommonControlsVersion = (6 << 16) | 10;

} // namespace

QChar GetTimeSeparatorChar() { return FormatSettings.TimeSeparator; }
QChar GetDateSeparatorChar() { return FormatSettings.DateSeparator; }
QChar GetThousandSeparatorChar() { return FormatSettings.ThousandSeparator; }
QChar GetDecimalSeparatorChar() { return FormatSettings.DecimalSeparator; }
QString GetShortDateFormat() { return FormatSettings.ShortDateFormat; }
QString GetShortTimeFormat() { return FormatSettings.ShortTimeFormat; }
QString GetLongTimeFormat() { return FormatSettings.LongTimeFormat; }

void GridUnitStartUp()
{
    UnitState &u = Unit();
    if (u.Started)
        return;
    u.Started = true;
    u.Active = nullptr;
    if (!u.Hook)
        u.Hook = SetWindowsHookEx(WH_CALLWNDPROC, &WindowPosHookProc, nullptr, GetCurrentThreadId());
    u.DatePickers = GetFileVersionMS(QStringLiteral("comctl32.dll")) >= ((4 << 16) | 70);
    u.CellsFormat = RegisterClipboardFormat(QStringLiteral("TLoomStringGrid Cells"));
    u.EditDone = RegisterWindowMessage(QStringLiteral("GridEditDone"));
    u.ShiftFocus = RegisterWindowMessage(QStringLiteral("DTPShiftFocus"));
}

bool GridUnitStarted() { return Unit().Started; }
UINT GridEditDoneMessage() { return Unit().EditDone; }
UINT GridCellsClipboardFormat() { return Unit().CellsFormat; }
bool DatePickersAvailable() { return Unit().DatePickers; }
TCursor GridLinkCursor() { return Unit().LinkCursor; }
void SetGridLinkCursor(TCursor Value) { Unit().LinkCursor = Value; }
TLoomStringGrid *ActiveGrid() { return Unit().Active; }
void SetActiveGrid(TLoomStringGrid *Grid) { Unit().Active = Grid; }

LRESULT WindowPosHookProc(int Code, WPARAM WParam, LPARAM LParam)
{
    UnitState &u = Unit();
    const auto *cwp = reinterpret_cast<const CWPSTRUCT *>(LParam);
    if (cwp && (cwp->message == WM_WINDOWPOSCHANGING || cwp->message == WM_WINDOWPOSCHANGED) && u.Active)
        u.Active->MoveFocusWindow();
    return CallNextHookEx(u.Hook, Code, WParam, LParam);
}

void SetTransparentExStyle(TWinControl *Window)
{
    if (Window)
        Window->SetWindowLong(GWL_EXSTYLE, Window->GetWindowLong(GWL_EXSTYLE) | WS_EX_TRANSPARENT);
}

int GetFileVersionMS(const QString &FileName)
{
    if (FileName.compare(QLatin1String("comctl32.dll"), Qt::CaseInsensitive) == 0)
        return CommonControlsVersion;
    // Through the one reader of regular files: a FIFO or /dev/zero under the
    // name gives -1 at once instead of a wait or a read without end.
    try {
        return FileVersionMSFromBytes(ReadFileBytes(FileName));
    } catch (const EFOpenError &) {
        return -1;
    }
}

int FileVersionMSFromBytes(const QByteArray &Data)
{
    // The fixed file information of a module's version resource starts with
    // the signature 0xFEEF04BD; the structure version and then the most
    // significant version word follow it. Only a module file ("MZ") has one.
    if (!Data.startsWith("MZ"))
        return -1;
    static const char sig[] = {'\xBD', '\x04', '\xEF', '\xFE'};
    const qsizetype at = Data.indexOf(QByteArray(sig, 4));
    if (at < 0 || at + 12 > Data.size())
        return -1;
    auto u8 = [&](qsizetype i) { return unsigned(static_cast<unsigned char>(Data[i])); };
    const unsigned ms = u8(at + 8) | (u8(at + 9) << 8) | (u8(at + 10) << 16) | (u8(at + 11) << 24);
    return int(ms);
}
