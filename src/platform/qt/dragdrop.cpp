// Drag and drop over the system's (QDrag and the drag events of a window),
// with the drag's content as MIME data the way the clipboard offers it.

#include "platform/ui/dragdrop.h"

#include "platform/qt/mime_p.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/qt/native_widget.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QEventLoop>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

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

// The data of a drag, which tells whether a receiver has read any of it.
class DragMimeData : public QMimeData
{
public:
    bool Read() const { return m_read; }

protected:
    QVariant retrieveData(const QString &MimeType, QMetaType Type) const override
    {
        m_read = true;
        return QMimeData::retrieveData(MimeType, Type);
    }

private:
    mutable bool m_read = false;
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

TDragData DragDataOfMime(const QMimeData *md)
{
    TDragData d;
    if (!md)
        return d;
    // Only real text: Qt also offers URLs as text.
    // Lines end as in clipboard text, so dropped lines land in rows.
    if (md->hasFormat(QStringLiteral("text/plain")))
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
    // Waits until the receiver has taken the data (or the system freed the
    // drag, which it does when the transfer ends), at most FinishWait; false
    // when it did not. The source's own cells may go only then.
    static bool AwaitTaken(const QPointer<QDrag> &Drag, const DragMimeData *Data)
    {
        auto taken = [&] { return !Drag || Data->Read(); };
        if (taken())
            return true;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (taken())
                loop.quit();
        });
        poll.start(10);
        QTimer::singleShot(FinishWait, &loop, &QEventLoop::quit);
        loop.exec();
        return taken();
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
        // The source is asked on and on whether the drag goes on.
        QTimer query;
        query.setInterval(20);
        QObject::connect(&query, &QTimer::timeout, [DropSource, Source]() {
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
        Qt::DropAction a = drag->exec(ActionsOf(OkEffects), ActionOf(OkEffects));
        query.stop();
        QObject::disconnect(feedback);
        // Another program takes the data after the drop: a move is done only
        // when it has (the drag and its data stay until the system frees
        // them). When it never does, the source keeps its data.
        if (a == Qt::MoveAction && DropFilter::DropsTaken() == taken && !AwaitTaken(drag, mime))
            a = Qt::CopyAction;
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
