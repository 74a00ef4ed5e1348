// Drag and drop over the system's (QDrag and the drag events of a window),
// with the drag's content as MIME data the way the clipboard offers it.

#include "platform/ui/dragdrop.h"

#include "platform/qt/mime_p.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controls.h"
#include "platform/qt/native_widget.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QEventLoop>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <functional>
#include <map>
#include <memory>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define LW_XDND_FINISH 1
#endif

// ===========================================================================
// TDragData

void TDragData::SetText(const QString &Value)
{
    m_hasText = true;
    m_text = Value;
}

bool TDragData::HasFormat(UINT Format) const
{
    if (Format == CF_TEXT || Format == CF_UNICODETEXT)
        return m_hasText;
    if (Format == CF_HDROP)
        return !m_files.isEmpty();
    return m_data.count(Format) != 0;
}

QByteArray TDragData::Data(UINT Format) const
{
    auto it = m_data.find(Format);
    return it == m_data.end() ? QByteArray() : it->second;
}

namespace {

// ---- MIME data both ways

// The data of a drag, which counts the reads of it: a receiver's reads
// after the drop tell that it took the data (this program's own windows
// read it on the way too, and so may a receiver that peeks).
class DragMimeData : public QMimeData
{
public:
    // The count outlives the data, which the system frees when the
    // transfer ends.
    std::shared_ptr<const int> Reads() const { return m_reads; }

protected:
    QVariant retrieveData(const QString &MimeType, QMetaType Type) const override
    {
        ++*m_reads;
        return QMimeData::retrieveData(MimeType, Type);
    }

private:
    std::shared_ptr<int> m_reads = std::make_shared<int>(0);
};

// How another program finished a drop, from its last message to the source
// on X11 (the toolkit's drag reports only the answer given while hovering).
class DropFinishWatch
#ifdef LW_XDND_FINISH
    : public QAbstractNativeEventFilter
#endif
{
public:
    enum TFinish { Unknown, Refused, Copied, Moved };

    DropFinishWatch()
    {
#ifdef LW_XDND_FINISH
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t *c = x11 ? x11->connection() : nullptr;
        if (!c)
            return;
        m_finished = Atom(c, "XdndFinished");
        m_move = Atom(c, "XdndActionMove");
        if (!m_finished)
            return;
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_watching = true;
#endif
    }
    ~DropFinishWatch()
    {
#ifdef LW_XDND_FINISH
        if (m_watching && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
#endif
    }
    DropFinishWatch(const DropFinishWatch &) = delete;
    DropFinishWatch &operator=(const DropFinishWatch &) = delete;
    // Whether the finish of a drop can be heard at all.
    bool Watching() const { return m_watching; }
    // Unknown until the other program finished.
    TFinish Finish() const { return m_finish; }

#ifdef LW_XDND_FINISH
    bool nativeEventFilter(const QByteArray &Type, void *Message, qintptr *) override
    {
        if (Type != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(Message);
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *m = reinterpret_cast<const xcb_client_message_event_t *>(e);
        if (m->type != m_finished || m->format != 32)
            return false;
        // Flag 1: the drop was taken; then the action it was taken as. A
        // receiver that tells no action (an older protocol) took no move.
        const bool taken = m->data.data32[1] & 1;
        const xcb_atom_t action = m->data.data32[2];
        m_finish = !taken ? Refused : action == m_move ? Moved : Copied;
        return false;
    }

private:
    static xcb_atom_t Atom(xcb_connection_t *c, const char *Name)
    {
        xcb_intern_atom_reply_t *r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(Name)), Name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
        free(r);
        return a;
    }
    xcb_atom_t m_finished = XCB_ATOM_NONE;
    xcb_atom_t m_move = XCB_ATOM_NONE;
#endif

private:
    bool m_watching = false;
    TFinish m_finish = Unknown;
};

DragMimeData *MimeOfDragData(const TDragData &d)
{
    auto *md = new DragMimeData;
    for (const auto &[format, bytes] : d.Formats())
        LwAddFormatToMime(md, format, bytes);
    QList<QUrl> urls;
    for (const QString &f : d.Files())
        urls << QUrl::fromLocalFile(f);
    if (!d.URL().isEmpty())
        urls << QUrl(d.URL());
    if (!urls.isEmpty())
        md->setUrls(urls);
    if (d.HasText())
        md->setText(d.Text());
    return md;
}

// Whether the plain text of the data only lists its URLs (as addresses or
// as local paths), one a line.
bool RepeatsUrls(const QMimeData *md)
{
    const QList<QUrl> urls = md->urls();
    if (urls.isEmpty())
        return false;
    QStringList listed;
    for (const QUrl &u : urls)
        listed << u.toString() << u.toLocalFile();
    bool any = false;
    for (const QString &line : md->text().split(QRegularExpression(QStringLiteral("[\\r\\n]+")))) {
        const QString l = line.trimmed();
        if (l.isEmpty())
            continue;
        if (!listed.contains(l))
            return false;
        any = true;
    }
    return any;
}

TDragData DragDataOfMime(const QMimeData *md)
{
    TDragData d;
    if (!md)
        return d;
    // Only real text: Qt also offers URLs as text, and file managers list
    // their URLs once more as plain text, which is no text of its own.
    // Lines end as in clipboard text, so dropped lines land in rows.
    if (md->hasFormat(QStringLiteral("text/plain")) && !RepeatsUrls(md))
        d.SetText(LwWindowsLineEnds(md->text()));
    QStringList files;
    for (const QUrl &u : md->urls()) {
        if (u.isLocalFile())
            files << u.toLocalFile();
        else if (d.URL().isEmpty() && u.isValid())
            d.SetURL(u.toString());
    }
    d.SetFiles(files);
    for (UINT f : LwMimeFormats(md))
        if (f != CF_TEXT && f != CF_UNICODETEXT)
            d.SetData(f, LwReadMimeFormat(md, f));
    return d;
}

int EffectsOf(Qt::DropActions a)
{
    int e = DROPEFFECT_NONE;
    if (a & Qt::CopyAction)
        e |= DROPEFFECT_COPY;
    if (a & Qt::MoveAction)
        e |= DROPEFFECT_MOVE;
    if (a & Qt::LinkAction)
        e |= DROPEFFECT_LINK;
    return e;
}

Qt::DropActions ActionsOf(int e)
{
    Qt::DropActions a;
    if (e & DROPEFFECT_COPY)
        a |= Qt::CopyAction;
    if (e & DROPEFFECT_MOVE)
        a |= Qt::MoveAction;
    if (e & DROPEFFECT_LINK)
        a |= Qt::LinkAction;
    return a;
}

Qt::DropAction ActionOf(int e)
{
    if (e & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (e & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (e & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

int KeyStateOf(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    int k = 0;
    if (b & Qt::LeftButton)
        k |= MK_LBUTTON;
    if (b & Qt::RightButton)
        k |= MK_RBUTTON;
    if (b & Qt::MiddleButton)
        k |= MK_MBUTTON;
    if (m & Qt::ShiftModifier)
        k |= MK_SHIFT;
    if (m & Qt::ControlModifier)
        k |= MK_CONTROL;
    if (m & Qt::AltModifier)
        k |= MK_ALT;
    return k;
}

Qt::KeyboardModifiers ModifiersOf(int k)
{
    Qt::KeyboardModifiers m;
    if (k & MK_SHIFT)
        m |= Qt::ShiftModifier;
    if (k & MK_CONTROL)
        m |= Qt::ControlModifier;
    if (k & MK_ALT)
        m |= Qt::AltModifier;
    return m;
}

// ---- registered windows

// Feeds the drag events of one window to its target.
class DropFilter : public QObject
{
public:
    DropFilter(TWinControl *c, IDropTarget *t) : Control(c), Target(t) {}
    TWinControl *Control;
    IDropTarget *Target;
    int Effect = DROPEFFECT_NONE;

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        switch (e->type()) {
        case QEvent::DragEnter: {
            auto *de = static_cast<QDragEnterEvent *>(e);
            int effect = EffectsOf(de->possibleActions());
            Guarded(effect, [&] {
                Target->DragEnter(DragDataOfMime(de->mimeData()), KeyStateOf(de->buttons(), de->modifiers()),
                                  ScreenPoint(w, de->position()), effect);
            });

            // The window keeps hearing of the drag whatever it takes now.
            de->accept();
            Effect = effect;
            return true;
        }
        case QEvent::DragMove: {
            auto *de = static_cast<QDragMoveEvent *>(e);
            int effect = EffectsOf(de->possibleActions());
            Guarded(effect, [&] {
                Target->DragOver(KeyStateOf(de->buttons(), de->modifiers()), ScreenPoint(w, de->position()), effect);
            });
            Answer(de, effect);
            return true;
        }
        case QEvent::DragLeave:
            GuardedCall(Control, [this] { Target->DragLeave(); });
            Effect = DROPEFFECT_NONE;
            return true;
        case QEvent::Drop: {
            auto *de = static_cast<QDropEvent *>(e);
            int effect = EffectsOf(de->possibleActions());
            ++DropsTaken();
            Guarded(effect, [&] {
                Target->Drop(DragDataOfMime(de->mimeData()), KeyStateOf(de->buttons(), de->modifiers()),
                             ScreenPoint(w, de->position()), effect);
            });
            Answer(de, effect);
            return true;
        }
        default:
            return false;
        }
    }

    // The drops this program's windows took: a drag that ends without one
    // went to another program.
    static int &DropsTaken()
    {
        static int n = 0;
        return n;
    }

private:
    // A target that raises is reported as any handler is, and takes nothing.
    void Guarded(int &Effect, const std::function<void()> &Fn)
    {
        bool raised = true;
        GuardedCall(Control, [&] {
            Fn();
            raised = false;
        });
        if (raised)
            Effect = DROPEFFECT_NONE;
    }
    static TPoint ScreenPoint(QWidget *w, const QPointF &p)
    {
        const QPoint g = w ? w->mapToGlobal(p.toPoint()) : p.toPoint();
        return TPoint(g.x(), g.y());
    }
    void Answer(QDropEvent *de, int effect)
    {
        Effect = effect;
        const Qt::DropAction a = ActionOf(effect);
        if (a == Qt::IgnoreAction) {
            de->setDropAction(Qt::IgnoreAction);
            de->ignore();
            return;
        }
        de->setDropAction(a);
        de->accept();
    }
};

struct Registration
{
    QPointer<DropFilter> Filter;
};

std::map<TWinControl *, Registration> &Registry()
{
    static std::map<TWinControl *, Registration> r;
    return r;
}

DropFilter *FilterOf(TWinControl *c)
{
    auto it = Registry().find(c);
    if (it == Registry().end())
        return nullptr;
    if (!it->second.Filter) {
        // The window went, and the registration with it.
        Registry().erase(it);
        return nullptr;
    }
    return it->second.Filter;
}

// ---- the system's drag loop

class SystemDragDrop : public TDragDropService
{
    // Waits until another program has finished the drop (or the system freed
    // the drag, which it does when the transfer ends), at most FinishWait.
    static void AwaitFinish(const QPointer<QDrag> &Drag, const DropFinishWatch &Watch)
    {
        auto finished = [&] { return !Drag || Watch.Finish() != DropFinishWatch::Unknown; };
        if (finished())
            return;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (finished())
                loop.quit();
        });
        poll.start(10);
        QTimer::singleShot(FinishWait, &loop, &QEventLoop::quit);
        loop.exec();
    }
    static constexpr int FinishWait = 10000;

public:
    int DoDragDrop(TWinControl *Source, const TDragData &Data, IDropSource *DropSource, int OkEffects,
                   int &Effect) override
    {
        Effect = DROPEFFECT_NONE;
        QWidget *w = Source ? lw::NativeWidget(Source) : nullptr;
        if (!w)
            return DRAGDROP_S_CANCEL;
        // The system owns the drag from here: it frees it when the receiver
        // has taken the data (another program asks for it after the drop),
        // and with the window at the latest.
        QPointer<QDrag> drag = new QDrag(w);
        DragMimeData *mime = MimeOfDragData(Data);
        drag->setMimeData(mime);
        QMetaObject::Connection feedback;
        if (DropSource)
            feedback = QObject::connect(drag, &QDrag::actionChanged, [DropSource, Source](Qt::DropAction a) {
                GuardedCall(Source, [&] { DropSource->GiveFeedback(EffectsOf(a)); });
            });
        // The source is asked on and on whether the drag goes on. The drag
        // takes the pointer's events, so the pointer's place is told here
        // (the picture of the dragged cells follows it).
        QTimer query;
        query.setInterval(20);
        QPoint pointer = QCursor::pos();
        QObject::connect(&query, &QTimer::timeout, [DropSource, Source, &pointer]() {
            const QPoint now = QCursor::pos();
            if (now != pointer) {
                pointer = now;
                SetCursorPosForTests(TPoint(now.x(), now.y()));
            }
            int answer = 0;
            GuardedCall(Source, [&] {
                if (DropSource)
                    answer = DropSource->QueryContinueDrag(false, MK_LBUTTON);
            });
            if (answer == DRAGDROP_S_CANCEL)
                QDrag::cancel();
        });
        query.start();
        const int taken = DropFilter::DropsTaken();
        const DropFinishWatch watch;
        // The count of reads is held apart from the data, which the system
        // may free once the transfer ends.
        const std::shared_ptr<const int> reads = mime->Reads();
        Qt::DropAction a = drag->exec(ActionsOf(OkEffects), ActionOf(OkEffects));
        query.stop();
        QObject::disconnect(feedback);
        if (a != Qt::IgnoreAction && DropFilter::DropsTaken() == taken) {
            // Another program got the drop: it reads the data after the drop
            // (the drag and its data stay until the system frees them) and
            // then tells how it took it. The answer while hovering is no more
            // than a wish. A move is done only when the program read the
            // data after the drop and finished it as a move; else the
            // source keeps its data.
            const int readsBefore = *reads;
            AwaitFinish(drag, watch);
            const bool read = *reads > readsBefore;
            const DropFinishWatch::TFinish finish = watch.Finish();
            const bool moved = watch.Watching() ? finish == DropFinishWatch::Moved : a == Qt::MoveAction;
            if (finish == DropFinishWatch::Refused && !read)
                a = Qt::IgnoreAction;
            else if (a == Qt::MoveAction && !(moved && read))
                a = Qt::CopyAction;
            else if (finish == DropFinishWatch::Copied)
                a = Qt::CopyAction;
        }
        const bool dropped = a != Qt::IgnoreAction;
        if (DropSource)
            GuardedCall(Source, [&] { DropSource->QueryContinueDrag(!dropped, 0); });
        if (!dropped)
            return DRAGDROP_S_CANCEL;
        Effect = EffectsOf(a);
        return DRAGDROP_S_DROP;
    }
};

TDragDropService *&CurrentService()
{
    static TDragDropService *s = nullptr;
    return s;
}

} // namespace

bool RegisterDragDrop(TWinControl *Control, IDropTarget *Target)
{
    if (!Control || !Target || FilterOf(Control))
        return false;
    QWidget *w = lw::NativeWidget(Control);
    if (!w)
        return false;
    auto *f = new DropFilter(Control, Target);
    f->setParent(w);
    w->installEventFilter(f);
    w->setAcceptDrops(true);
    Registry()[Control].Filter = f;
    return true;
}

bool RevokeDragDrop(TWinControl *Control)
{
    DropFilter *f = FilterOf(Control);
    if (!f)
        return false;
    if (QWidget *w = lw::NativeWidgetIfMade(Control))
        w->setAcceptDrops(false);
    Registry().erase(Control);
    delete f;
    return true;
}

IDropTarget *RegisteredDropTarget(TWinControl *Control)
{
    DropFilter *f = FilterOf(Control);
    return f ? f->Target : nullptr;
}

TDragDropService *SetDragDropService(TDragDropService *Service)
{
    return std::exchange(CurrentService(), Service);
}

int DoDragDrop(TWinControl *Source, const TDragData &Data, IDropSource *DropSource, int OkEffects, int &Effect)
{
    if (TDragDropService *s = CurrentService())
        return s->DoDragDrop(Source, Data, DropSource, OkEffects, Effect);
    static SystemDragDrop system;
    return system.DoDragDrop(Source, Data, DropSource, OkEffects, Effect);
}

int DragDataOverWindow(TWinControl *Target, const TDragData &Data, const std::vector<TPoint> &ScreenPoints,
                       int KeyState, int OkEffects, bool Drop)
{
    QWidget *w = Target ? lw::NativeWidgetIfMade(Target) : nullptr;
    if (!w || ScreenPoints.empty())
        return DROPEFFECT_NONE;
    std::unique_ptr<QMimeData> md(MimeOfDragData(Data));
    const Qt::DropActions actions = ActionsOf(OkEffects);
    const Qt::MouseButtons buttons = Qt::LeftButton;
    const Qt::KeyboardModifiers mods = ModifiersOf(KeyState);
    auto local = [w](const TPoint &p) { return w->mapFromGlobal(QPoint(p.X, p.Y)); };
    QPointer<QWidget> alive(w);

    QDragEnterEvent enter(local(ScreenPoints.front()), actions, md.get(), buttons, mods);
    QCoreApplication::sendEvent(w, &enter);
    bool accepted = enter.isAccepted();
    for (const TPoint &p : ScreenPoints) {
        if (!alive || !accepted)
            return DROPEFFECT_NONE;
        QDragMoveEvent move(local(p), actions, md.get(), buttons, mods);
        QCoreApplication::sendEvent(w, &move);
        accepted = move.isAccepted();
    }
    if (!alive)
        return DROPEFFECT_NONE;
    // As the system does: a window that refused the last move gets no drop.
    if (!Drop || !accepted) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(w, &leave);
        return DROPEFFECT_NONE;
    }
    QDropEvent drop(QPointF(local(ScreenPoints.back())), actions, md.get(), buttons, mods);
    QCoreApplication::sendEvent(w, &drop);
    return drop.isAccepted() ? EffectsOf(drop.dropAction()) : DROPEFFECT_NONE;
}
