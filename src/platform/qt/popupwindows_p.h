#pragma once

// Private: the window manager's part in pop-up windows (popupwindows.h),
// called from the event translation and the default window procedure.

#include "platform/ui/controls.h"

class QMouseEvent;
class TCustomForm;

namespace lw {

// A mouse event on Window whose WM_NCHITTEST answer is not HTCLIENT; true
// when it was handled as a non-client event (nothing more to do).
bool NonClientMouse(TWinControl *Window, QMouseEvent *Event, const TPoint &Screen, LRESULT HitCode);
// WM_NCLBUTTONDOWN's default: the user sizes Window's top-level window.
void StartWindowSizing(TWinControl *Window, int HitCode, const TPoint &Screen);
// Qt says a top-level window lost the activation; tells the active form
// when the activation went to no window of this application.
void WindowDeactivated(TWinControl *Window);
// The visible form that Owner owns (a pop-up opened from it) when it is the
// active one; nullptr otherwise. The activation that answers Owner's own
// showing does not take the activation from it.
TCustomForm *ActiveOwnedForm(TCustomForm *Owner);

} // namespace lw
