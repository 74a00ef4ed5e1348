#pragma once

// Private glue between the control model and Qt: the painted window class,
// the event filter of native windows, and the dispatcher that runs posted
// messages, queued calls and timers from the Qt event loop.

#include "platform/ui/controls.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>

namespace lw {

// The window of a painted control: it forwards Qt events to the control and
// shows the control's backing image.
class PaintedWindow : public QWidget
{
public:
    PaintedWindow(TWinControl *control, QWidget *parent, Qt::WindowFlags flags);
    TWinControl *Control = nullptr;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};

// Installed on a native window (a Qt widget a control wraps).
class NativeFilter : public QObject
{
public:
    explicit NativeFilter(TWinControl *control) : Control(control) {}
    TWinControl *Control = nullptr;
    bool eventFilter(QObject *watched, QEvent *e) override;
};

// While set, events sent to native windows bypass the translation (they were
// synthesised by the translation itself).
extern bool g_bypassNative;

class Dispatcher : public QObject
{
public:
    static Dispatcher *Instance();
    // Runs fn (a posted message) from the event loop, in order with the other
    // posted messages.
    void Queue(std::function<void()> fn);
    // Runs the posted messages queued now, and what they post in turn: a
    // posted message comes before any key or mouse input that arrives after
    // it (an editor opened by a key gets that key before the next one), as
    // the program expects of its message queue. Called as input reaches a
    // window.
    void RunQueuedBeforeInput();
    // Runs fn from the event loop when it gets there, after what is queued
    // now; input that arrives meanwhile goes first.
    void QueueLater(std::function<void()> fn);
    // Calls fn every ms milliseconds until StopTimer; returns the timer id.
    int StartTimer(int ms, std::function<void()> fn);
    void StopTimer(int id);
    // The manual clock of tests (SetManualTimerClock, AdvanceTimerClock).
    void SetManualClock(bool on);
    bool ManualClock() const { return m_manual; }
    void AdvanceClock(int ms);

protected:
    void customEvent(QEvent *e) override;
    void timerEvent(QTimerEvent *e) override;

private:
    struct Timer
    {
        int Interval = 1;
        std::function<void()> Fn;
        int QtId = 0;     // on real time
        int64_t Due = 0;  // on the manual clock
    };
    // The queued calls in order; each has one wake-up event in Qt's queue,
    // which finds the call gone when input ran it first.
    std::deque<std::function<void()>> m_queue;
    std::map<int, Timer> m_timers; // by the id StartTimer gave
    std::unordered_map<int, int> m_byQtId;
    int m_nextId = 1;
    bool m_manual = false;
    int64_t m_now = 0;
};

// HWND registry: a new number for each window created.
HWND RegisterWindow(TWinControl *c);
void UnregisterWindow(HWND h);

// The control whose window a widget is (walking up to the nearest one).
TWinControl *ControlOfWidget(QWidget *w);

// Platform focus: the windowed control that has the keyboard focus.
TWinControl *FocusedWindow();
void SetFocusedWindow(TWinControl *c);
void ForgetControl(TControl *c);
// Moves the platform focus without messages (the old window is going away).
void DropFocus(TWinControl *newFocus);

// The control under the mouse (for CM_MOUSEENTER/CM_MOUSELEAVE).
void TrackMouseControl(TControl *c);

bool IsOffscreen();

} // namespace lw
