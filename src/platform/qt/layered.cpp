#include "platform/ui/layered.h"

#include "platform/ui/controls.h"
#include "platform/qt/native_widget.h"

#include <QWidget>

namespace {

TWinControl *LayeredControl(HWND Wnd)
{
    TWinControl *w = Wnd ? FindControl(Wnd) : nullptr;
    if (!w || !(w->ExStyle() & WS_EX_LAYERED))
        return nullptr;
    return w;
}

} // namespace

bool UpdateLayeredWindow(HWND Wnd, HDC, const TPoint *DstPos, const TSize *Size, HDC Src,
                         const TPoint *SrcPos, TColor, const BLENDFUNCTION *Blend, DWORD Flags)
{
    TWinControl *w = LayeredControl(Wnd);
    if (!w)
        return false;
    if (DstPos || Size)
        w->SetBounds(DstPos ? DstPos->X : w->Left(), DstPos ? DstPos->Y : w->Top(),
                     Size ? Size->cx : w->Width(), Size ? Size->cy : w->Height());
    if (Src) {
        // The picture given here is the window's: its paint cycle no longer
        // draws over it.
        w->Perform(WM_SETREDRAW, 0, 0);
        const TPoint from = SrcPos ? *SrcPos : TPoint();
        TCanvas *dc = w->WindowDC();
        if (dc)
            dc->BitBlt(0, 0, w->Width(), w->Height(), Src, from.X, from.Y, SRCCOPY);
        if (QWidget *qw = lw::NativeWidgetIfMade(w))
            qw->update();
    }
    if (Blend && (Flags & ULW_ALPHA))
        w->SetLayeredAlpha(Blend->SourceConstantAlpha);
    else if (Flags & ULW_OPAQUE)
        w->SetLayeredAlpha(255);
    return true;
}

bool SetLayeredWindowAttributes(HWND Wnd, TColor, BYTE Alpha, DWORD Flags)
{
    TWinControl *w = LayeredControl(Wnd);
    if (!w)
        return false;
    if (Flags & LWA_ALPHA)
        w->SetLayeredAlpha(Alpha);
    return true;
}
