// Another program for the drag and drop tests on an X server: a plain Qt
// window that takes one drop and prints every format it received, or starts
// a drag of given data when it is pressed.
//
//   dnd_peer receive X Y ANSWER [READS]  prints "format <mime> <hex>" per format
//                                        it read, then "done"
//     ANSWER: copy or move (while hovering and at the drop), refuse (every
//             drag), movecopy (move while hovering, copy at the drop)
//     READS:  drop (every format at the drop, the default), none (nothing),
//             peek (the text while hovering, nothing at the drop)
//   dnd_peer send X Y MIME HEX [MIME HEX] prints "dropped <action>" (0 none,
//                                        1 copy, 2 move) after the drag
//
// Both print "ready" once the window is shown at X, Y, and quit soon after
// their one drop or drag.

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void Say(const QByteArray &Line)
{
    std::fputs(Line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class Peer : public QWidget
{
public:
    bool Sender = false;
    Qt::DropAction Answer = Qt::CopyAction;
    Qt::DropAction AtDrop = Qt::CopyAction;
    bool Refuse = false;
    QString Reads = QStringLiteral("drop");
    QList<QPair<QString, QByteArray>> Offer;

protected:
    void dragEnterEvent(QDragEnterEvent *e) override { Hover(e); }
    void dragMoveEvent(QDragMoveEvent *e) override { Hover(e); }
    void dropEvent(QDropEvent *e) override
    {
        const QMimeData *md = e->mimeData();
        if (Reads == QLatin1String("drop"))
            for (const QString &f : md->formats())
                Say("format " + f.toUtf8() + ' ' + md->data(f).toHex());
        e->setDropAction(AtDrop);
        e->accept();
        Say("done");
        QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
    }
    void mousePressEvent(QMouseEvent *) override
    {
        if (!Sender)
            return;
        auto *drag = new QDrag(this);
        auto *md = new QMimeData;
        for (const auto &[mime, bytes] : Offer)
            md->setData(mime, bytes);
        drag->setMimeData(md);
        const Qt::DropAction a = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        Say("dropped " + QByteArray::number(a == Qt::MoveAction ? 2 : a == Qt::CopyAction ? 1 : 0));
        QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
    }

private:
    void Hover(QDragMoveEvent *e)
    {
        if (Refuse) {
            e->ignore();
            return;
        }
        if (Reads == QLatin1String("peek") && !Peeked) {
            Peeked = true;
            Say("peeked " + e->mimeData()->text().toUtf8().toHex());
        }
        e->setDropAction(Answer);
        e->accept();
    }
    bool Peeked = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    Peer w;
    w.Sender = args[1] == QLatin1String("send");
    if (w.Sender) {
        for (int i = 4; i + 1 < args.size(); i += 2)
            w.Offer.append({args[i], QByteArray::fromHex(args[i + 1].toLatin1())});
    } else {
        const QString answer = args[4];
        w.Refuse = answer == QLatin1String("refuse");
        w.Answer = answer == QLatin1String("move") || answer == QLatin1String("movecopy") ? Qt::MoveAction
                                                                                         : Qt::CopyAction;
        w.AtDrop = answer == QLatin1String("move") ? Qt::MoveAction : Qt::CopyAction;
        if (args.size() > 5)
            w.Reads = args[5];
        w.setAcceptDrops(true);
    }
    w.setGeometry(args[2].toInt(), args[3].toInt(), 300, 200);
    w.show();
    QTimer::singleShot(300, [] { Say("ready"); });
    // Never left running by a test that failed.
    QTimer::singleShot(60000, qApp, &QCoreApplication::quit);
    return app.exec();
}
