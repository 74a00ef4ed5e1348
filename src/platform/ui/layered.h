#pragma once

#include "platform/ui/canvas.h"
#include "platform/ui/messages.h"

#include <cstdint>

// Layered windows: a top-level window with WS_EX_LAYERED is shown with a
// constant alpha (SetLayeredWindowAttributes) or takes its picture from a
// device context (UpdateLayeredWindow). Per-pixel alpha of the source is
// reduced to the constant alpha of the blend function.

using BYTE = std::uint8_t;

struct BLENDFUNCTION
{
    BYTE BlendOp = 0;             // AC_SRC_OVER
    BYTE BlendFlags = 0;
    BYTE SourceConstantAlpha = 255;
    BYTE AlphaFormat = 0;         // AC_SRC_ALPHA when the source has alpha
};

enum : BYTE { AC_SRC_OVER = 0, AC_SRC_ALPHA = 1 };
enum : DWORD { ULW_COLORKEY = 1, ULW_ALPHA = 2, ULW_OPAQUE = 4 };
enum : DWORD { LWA_COLORKEY = 1, LWA_ALPHA = 2 };

// False when the window does not exist or is not layered. Dst is unused (the
// screen); DstPos and Size move and size the window when given; Src and
// SrcPos give the picture, copied into the window's image; from then on the
// window's own painting no longer draws over it.
bool UpdateLayeredWindow(HWND Wnd, HDC Dst, const TPoint *DstPos, const TSize *Size, HDC Src,
                         const TPoint *SrcPos, TColor Key, const BLENDFUNCTION *Blend, DWORD Flags);
// False when the window does not exist or is not layered. LWA_ALPHA sets the
// constant alpha; the colour key is accepted and not applied.
bool SetLayeredWindowAttributes(HWND Wnd, TColor Key, BYTE Alpha, DWORD Flags);
