#pragma once

// The toolkit's widget behind a windowed control, for the platform's native
// part and for tests that look at what the window system shows. The control
// header names it only as the opaque TNativeWindow.

#include "platform/ui/controls.h"

#include <QImage>
#include <QRegion>
#include <memory>

class QCursor;
class QWidget;
class QEvent;

// The pixels behind a painted window, kept beside the control.
struct TWindowSurface
{
    QImage Backing;       // the window's image, frame included; null for native windows
    QImage Overlay;       // XOR feedback shown over it (OverlayCanvas); null when none
    QRegion Dirty;        // the client region a pending paint of a part covers
    QRegion WindowRegion; // SetWindowRgn's region, window coordinates
};

namespace lw {

inline QWidget *Q(TNativeWindow *Window) { return reinterpret_cast<QWidget *>(Window); }
inline TNativeWindow *N(QWidget *Widget) { return reinterpret_cast<TNativeWindow *>(Widget); }

// The control's widget, made with its window when it has none yet.
QWidget *NativeWidget(TWinControl *Control);
// The control's widget, or null while it has no window.
QWidget *NativeWidgetIfMade(const TWinControl *Control);
template <class T, class D> QWidget *NativeWidget(const std::unique_ptr<T, D> &Control)
{
    return NativeWidget(Control.get());
}
template <class T, class D> QWidget *NativeWidgetIfMade(const std::unique_ptr<T, D> &Control)
{
    return NativeWidgetIfMade(Control.get());
}

// The painted window's pixels, made with the control's surface on first use.
TWindowSurface &Surface(const TWinControl *Control);
// The image painted controls draw into (null for native windows and before
// the window's first paint).
inline QImage *BackingImage(const TWinControl *Control)
{
    QImage &b = Surface(Control).Backing;
    return b.isNull() ? nullptr : &b;
}
// The XOR feedback drawn over the window, or null when none was drawn.
inline const QImage *OverlayImage(const TWinControl *Control)
{
    const QImage &o = Surface(Control).Overlay;
    return o.isNull() ? nullptr : &o;
}
// The window region SetWindowRgn gave the window (empty without one).
inline QRegion WindowRegion(const TWinControl *Control) { return Surface(Control).WindowRegion; }

} // namespace lw

// The window system's cursor of a cursor number: one the program added, else
// the stock shape (crDefault gives the arrow).
QCursor CursorToQCursor(TCursor c);

// The native part's way into a windowed control's state.
struct ControlInternals
{
    static QWidget *Widget(const TWinControl *Control) { return lw::Q(Control->m_widget); }
    static TWindowSurface &Surface(const TWinControl *Control);
    // One event of the toolkit on the control's window, translated and
    // dispatched; true when it was consumed.
    static bool HandleEvent(TWinControl *Control, QEvent *Event);

private:
    static bool HandleInput(TWinControl *Control, QEvent *Event);
};
