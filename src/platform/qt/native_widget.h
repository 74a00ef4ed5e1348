#pragma once

// The toolkit's widget behind a windowed control, for the platform's native
// part and for tests that look at what the window system shows. The control
// header names it only as the opaque TNativeWindow.

#include "platform/ui/controls.h"

#include <memory>

class QWidget;
class QEvent;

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

} // namespace lw

// The native part's way into a windowed control's state.
struct ControlInternals
{
    static QWidget *Widget(const TWinControl *Control) { return lw::Q(Control->m_widget); }
    // One event of the toolkit on the control's window, translated and
    // dispatched; true when it was consumed.
    static bool HandleEvent(TWinControl *Control, QEvent *Event);

private:
    static bool HandleInput(TWinControl *Control, QEvent *Event);
};
