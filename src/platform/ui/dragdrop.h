#pragma once

// Drag and drop between windows and programs (the platform's OLE drag and
// drop), over the system's drag and drop (QDrag, QMimeData).
//
// What a drag carries is a TDragData: text, a file list, a URL and any
// clipboard format by its number (RegisterClipboardFormat). It travels as the
// clipboard's content does: text as text/plain, files and the URL as
// text/uri-list (files as file: URLs), "Rich Text Format" also as text/rtf,
// every other registered format under its platform name.
//
// A window takes drops through an IDropTarget registered for it; the target
// decides on every step which effect it allows. A program starts a drag with
// DoDragDrop; an IDropSource hears of the effect the target chose, of every
// query whether the drag goes on, and of its end. Tests replace the system's
// drag loop with a TDragDropService of their own.

#include "platform/rtl/classes.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

enum : int {
    DROPEFFECT_NONE = 0,
    DROPEFFECT_COPY = 1,
    DROPEFFECT_MOVE = 2,
    DROPEFFECT_LINK = 4,
};

// Results of DoDragDrop.
enum : int {
    DRAGDROP_S_DROP = 0x00040100,
    DRAGDROP_S_CANCEL = 0x00040101,
    DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102,
    DRAGDROP_E_NOTREGISTERED = -2147221248, // 0x80040100
};

// The key state of drag messages: the MK_ flags of messages.h, and Alt.
enum : int { MK_ALT = 0x0020 };

class TDragData
{
public:
    bool HasText() const { return m_hasText; }
    QString Text() const { return m_text; }
    void SetText(const QString &Value);
    // Local files (absolute paths).
    QStringList Files() const { return m_files; }
    void SetFiles(const QStringList &Value) { m_files = Value; }
    // One web address (http:, https:, mailto: ...).
    QString URL() const { return m_url; }
    void SetURL(const QString &Value) { m_url = Value; }
    // Registered clipboard formats, by number.
    bool HasFormat(UINT Format) const;
    QByteArray Data(UINT Format) const;
    void SetData(UINT Format, const QByteArray &Value) { m_data[Format] = Value; }
    const std::map<UINT, QByteArray> &Formats() const { return m_data; }
    bool IsEmpty() const { return !m_hasText && m_files.isEmpty() && m_url.isEmpty() && m_data.empty(); }

private:
    bool m_hasText = false;
    QString m_text;
    QStringList m_files;
    QString m_url;
    std::map<UINT, QByteArray> m_data;
};

// The receiving side, as the platform calls it: DragEnter when a drag comes
// over the window, DragOver on every move and key change, DragLeave when it
// leaves (or is cancelled over it), Drop when it is let go. Effect comes in
// as the effects the source allows and goes back as the one the target
// takes; Point is in screen coordinates; KeyState holds the MK_ flags.
class IDropTarget
{
public:
    virtual ~IDropTarget() = default;
    virtual void DragEnter(const TDragData &Data, int KeyState, const TPoint &Point, int &Effect) = 0;
    virtual void DragOver(int KeyState, const TPoint &Point, int &Effect) = 0;
    virtual void DragLeave() = 0;
    virtual void Drop(const TDragData &Data, int KeyState, const TPoint &Point, int &Effect) = 0;
};

// The dragging side. QueryContinueDrag answers whether the drag goes on
// (S_OK), ends with a drop (DRAGDROP_S_DROP) or is cancelled
// (DRAGDROP_S_CANCEL); GiveFeedback hears of the effect the target took.
class IDropSource
{
public:
    virtual ~IDropSource() = default;
    virtual int QueryContinueDrag(bool EscapePressed, int KeyState) = 0;
    virtual int GiveFeedback(int Effect) = 0;
};

// Registers the window of Control (created when it has none) as a drop
// target; false when it already has one. The target is not owned.
bool RegisterDragDrop(TWinControl *Control, IDropTarget *Target);
// Forgets the registration; false when there was none.
bool RevokeDragDrop(TWinControl *Control);
// The target registered for the window, or nullptr.
IDropTarget *RegisteredDropTarget(TWinControl *Control);

// Runs a drag of Data from Source (the window where it starts) until it is
// dropped or cancelled: DRAGDROP_S_DROP with the effect the target took, or
// DRAGDROP_S_CANCEL with DROPEFFECT_NONE.
int DoDragDrop(TWinControl *Source, const TDragData &Data, IDropSource *DropSource, int OkEffects, int &Effect);

// The drag loop. The system's runs by default; a test installs its own for a
// while and runs drops with DragDataOverWindow.
class TDragDropService
{
public:
    virtual ~TDragDropService() = default;
    virtual int DoDragDrop(TWinControl *Source, const TDragData &Data, IDropSource *DropSource, int OkEffects,
                           int &Effect) = 0;
};
TDragDropService *SetDragDropService(TDragDropService *Service); // returns the previous one; nullptr: the system's

// Carries Data over the window of Target as the system's drag does: it
// enters at the first point, moves over each further point and is dropped
// at the last one, all through the window's system events (KeyState as the
// keys held, OkEffects as the source allows). Returns the effect of the drop
// (DROPEFFECT_NONE when the window took none, has no target or was left).
int DragDataOverWindow(TWinControl *Target, const TDragData &Data, const std::vector<TPoint> &ScreenPoints,
                       int KeyState = 0, int OkEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE, bool Drop = true);
