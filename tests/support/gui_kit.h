#pragma once

// Headless test kit: drives forms as a user would (mouse, keys, close box)
// through the same Qt-event translation real input takes, answers message
// boxes and file dialogs from a script, and compares screenshots with golden
// images.

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QImage>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace lwtest {

// ---- message boxes -----------------------------------------------------------
// Notes every box and answers from Answers (front first); without a scripted
// answer it gives the box's default button. A scripted answer that none of
// the box's buttons gives is a test failure (the box's default answers).
class MessageBoxRecorder : public TMessageBoxService
{
public:
    struct Box
    {
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        QString Text;
        QString Caption;
        int Answer;
    };
    std::vector<Box> Boxes;
    std::deque<int> Answers;
    // Runs while the box is "open" (e.g. to check state); may be empty.
    std::function<void(const TMessageBoxRequest &)> OnShow;

    int Show(const TMessageBoxRequest &r) override;
    void Answer(int modalResult) { Answers.push_back(modalResult); }
    int Count() const { return int(Boxes.size()); }
    const Box &Last() const { return Boxes.back(); }
};

// Installs a recorder for its lifetime.
class ScopedMessageBoxes
{
public:
    ScopedMessageBoxes();
    ~ScopedMessageBoxes();
    MessageBoxRecorder Recorder;
    MessageBoxRecorder *operator->() { return &Recorder; }

private:
    TMessageBoxService *m_previous = nullptr;
};

// ---- file dialogs --------------------------------------------------------------
class FileDialogScript : public TFileDialogService
{
public:
    std::vector<TFileDialogRequest> Requests;
    std::deque<TFileDialogAnswer> Answers;
    void Accept(const QString &path, int filterIndex = 1) { Answers.push_back({true, {path}, filterIndex}); }
    void Cancel() { Answers.push_back({}); }
    TFileDialogAnswer Execute(const TFileDialogRequest &r) override;
};

class ScopedFileDialogs
{
public:
    ScopedFileDialogs();
    ~ScopedFileDialogs();
    FileDialogScript Script;
    FileDialogScript *operator->() { return &Script; }

private:
    TFileDialogService *m_previous = nullptr;
};

// ---- the message loop ----------------------------------------------------------
void ProcessMessages();
// Processes events until pred() holds or ms elapse; returns pred().
bool WaitUntil(const std::function<bool()> &pred, int ms = 10000);
// Shows the form modally and runs actions from inside its loop. When the
// actions leave the form open, the kit closes it with mrCancel and reports a
// failure (so a test never hangs).
int RunModal(TCustomForm *form, const std::function<void()> &actions);
// As above with steps: each runs from the form's loop after the loop has
// acted on what the step before did, so a step may leave the form open on
// purpose (a close the user refused) and the next one goes on in it. The
// form closing before every step ran is a failure.
int RunModal(TCustomForm *form, std::vector<std::function<void()>> steps);

// ---- mouse ------------------------------------------------------------------------
// Positions are in the control's client coordinates; -1 means its centre.
void MouseMove(TControl *c, int x = -1, int y = -1, Qt::MouseButtons held = Qt::NoButton);
void MouseDown(TControl *c, int x = -1, int y = -1, Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier);
void MouseUp(TControl *c, int x = -1, int y = -1, Qt::MouseButton b = Qt::LeftButton,
             Qt::KeyboardModifiers mods = Qt::NoModifier);
void Click(TControl *c, int x = -1, int y = -1, Qt::MouseButton b = Qt::LeftButton,
           Qt::KeyboardModifiers mods = Qt::NoModifier);
void DoubleClick(TControl *c, int x = -1, int y = -1);
// A left click at the control's point on the screen, handed to the window
// system as a user's click arrives: the window and the control under that
// point take it, so a control outside its window, clipped by its parent or
// covered by another never sees it (a failure names what the point hit). On
// the private X server it goes through xdotool; headless, through Qt's
// window-system queue.
void ClickOnScreen(TControl *c, int x = -1, int y = -1);
// A drag with the left button from one point of the control to another
// (client coordinates), the same way.
void DragOnScreen(TControl *c, TPoint from, TPoint to);
void Wheel(TControl *c, int delta, int x = -1, int y = -1);

// ---- keys -------------------------------------------------------------------------
// Sent to the window that has the focus (or to the active form).
void KeyDown(WORD vk, TShiftState shift = 0);
void KeyUp(WORD vk, TShiftState shift = 0);
void PressKey(WORD vk, TShiftState shift = 0);
// Types each character as a key press with its text.
void TypeText(const QString &text);
// Clicks the close box of a form's window.
void CloseBox(TCustomForm *form);
// The window system's report that no window of the program is active, as Qt
// gives it when the focus left a window and its arrival was not read in time;
// the window system's focus itself stays where it is.
void ReportNoWindowActive();

// ---- reading the screen -------------------------------------------------------------
TRect ScreenBounds(TControl *c);
QString WindowCaption(TCustomForm *f);
// The form's client area as the screen shows it.
QImage Screenshot(TWinControl *c);
bool SavePng(const QImage &img, const QString &path);

struct ImageDiff
{
    bool SizeMatches = false;
    int DifferentPixels = 0;
    int MaxChannelDelta = 0;
    QString Message;
};
ImageDiff CompareImages(const QImage &actual, const QImage &expected, int channelTolerance);
// Compares with tests/data/golden/<name>.png. A pixel differs when a channel
// differs by more than channelTolerance; at most maxDifferentFraction of the
// pixels may differ. With LW_UPDATE_GOLDEN=1 in the environment the golden
// image is (re)written instead. On a mismatch the actual image is saved next
// to the test binary as <name>.actual.png.
::testing::AssertionResult MatchesGolden(const QImage &actual, const QString &name,
                                         int channelTolerance = 24, double maxDifferentFraction = 0.002);

} // namespace lwtest
