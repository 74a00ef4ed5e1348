// Drag and drop between a grid and another program on a real X server: the
// other program is a plain Qt window in a process of its own (peer/), the
// pointer is moved and pressed by xdotool as a user would.

#include "controls/gridauxwindows.h"
#include "grid/gridunit.h"
#include "grid/stringgrid.h"
#include "grid_io/gridio_hooks.h"
#include "platform/gui_test_controls.h"
#include "platform/ui/dragdrop.h"
#include "platform/qt/native_widget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <optional>

using namespace lwtest;

namespace {

const QByteArray CellsMime("application/x-qt-windows-mime;value=\"TLoomStringGrid Cells\"");
const int PeerX = 800, PeerY = 100;

class X11DragDrop : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        InstallGridIOHooks();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        TForm *f = NewForm(440, 300);
        G = new TLoomStringGrid(f);
        G->SetParent(f);
        G->SetColCount(4);
        G->SetRowCount(4);
        G->SetBounds(10, 10, 400, 250);
        G->Navigation()->AllowFmtClipboard = true;
        G->DragDropSettings()->OleDropSource = true;
        G->DragDropSettings()->SetOleDropTarget(true);
        f->Show();
        lw::NativeWidget(f)->activateWindow();
        // The window placed and shown on the server before the pointer comes.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1000)
            ProcessMessages();
    }
    void TearDown() override
    {
        if (Peer.state() != QProcess::NotRunning) {
            Peer.kill();
            Peer.waitForFinished(5000);
        }
        GridIOHooks() = TGridIOHooks();
        GuiTest::TearDown();
    }
    // Starts the other program and waits until its window is shown.
    void StartPeer(const QStringList &Args)
    {
        Peer.start(QStringLiteral(LW_DND_PEER), Args);
        ASSERT_TRUE(Peer.waitForStarted(10000));
        ASSERT_TRUE(WaitForLine("ready").has_value());
    }
    // The next line of the other program that starts with Prefix, while
    // this program goes on serving the window system.
    std::optional<QByteArray> WaitForLine(const QByteArray &Prefix, int Ms = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < Ms) {
            while (Peer.canReadLine()) {
                const QByteArray line = Peer.readLine().trimmed();
                Lines << line;
                if (line.startsWith(Prefix))
                    return line;
            }
            Peer.waitForReadyRead(10);
            ProcessMessages();
        }
        return std::nullopt;
    }
    // A press at From, a move past the drag threshold, the way to To and the
    // release there, by xdotool (the pointer of the X server).
    void DragWithPointer(const TPoint &From, const TPoint &To)
    {
        auto s = [](int v) { return QString::number(v); };
        QProcess x;
        x.start(QStringLiteral("xdotool"),
                {"mousemove", s(From.X), s(From.Y), "sleep", "0.3", "mousedown", "1", "sleep", "0.3",
                 "mousemove", s(From.X + 8), s(From.Y + 8), "sleep", "0.3", "mousemove", s((From.X + To.X) / 2),
                 s((From.Y + To.Y) / 2), "sleep", "0.3", "mousemove", s(To.X), s(To.Y), "sleep", "0.3",
                 "mousemove", s(To.X + 4), s(To.Y + 4), "sleep", "0.5", "mouseup", "1"});
        ASSERT_TRUE(x.waitForStarted(10000));
        QElapsedTimer t;
        t.start();
        while (!x.waitForFinished(10) && t.elapsed() < 30000)
            ProcessMessages();
        EXPECT_EQ(x.exitCode(), 0) << x.readAllStandardError().toStdString();
    }
    TPoint CellOnScreen(int c, int r)
    {
        const TRect cr = G->CellRect(c, r);
        return G->ClientToScreen(TPoint((cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2));
    }
    // The bytes of a format the other program received.
    QByteArray Received(const QByteArray &Mime) const
    {
        for (const QByteArray &l : Lines)
            if (l.startsWith("format " + Mime + ' '))
                return QByteArray::fromHex(l.mid(8 + Mime.size()));
        return {};
    }

    TLoomStringGrid *G = nullptr;
    QProcess Peer;
    QList<QByteArray> Lines;
};

} // namespace

// Cells dragged to another program: it receives their text and the cell
// stream; the grid clears them only when the other program took a move.
TEST_F(X11DragDrop, CellsDraggedToAnotherProgramArriveAndAMoveClearsThemAfter)
{
    for (const char *answer : {"copy", "move"}) {
        SCOPED_TRACE(answer);
        Lines.clear();
        G->SetCells(1, 1, "a");
        G->SetCells(2, 1, "b");
        G->SetCells(1, 2, "c");
        G->SetCells(2, 2, "d");
        G->SetSelection(TGridRect(1, 1, 2, 2));
        int stopped = -1;
        G->OnOleDragStop = [&](TObject *, int e) { stopped = e; };
        StartPeer({"receive", QString::number(PeerX), QString::number(PeerY), answer});
        DragWithPointer(CellOnScreen(1, 1), TPoint(PeerX + 150, PeerY + 100));
        ASSERT_TRUE(WaitForLine("done").has_value()) << Lines.join('\n').toStdString();
        EXPECT_EQ(Received("text/plain"), "a\tb\r\nc\td\r\n") << "the clipboard's text";
        const QByteArray cells = Received(CellsMime);
        EXPECT_GT(cells.size(), 8) << "the cell stream, after its length";
        EXPECT_TRUE(cells.mid(8).startsWith("TPF0"));
        // The move ends when the other program has finished with the data.
        QElapsedTimer t;
        t.start();
        while (stopped < 0 && t.elapsed() < 20000)
            ProcessMessages();
        const bool move = QByteArray(answer) == "move";
        EXPECT_EQ(stopped, move ? DROPEFFECT_MOVE : DROPEFFECT_COPY);
        EXPECT_EQ(G->Cells(1, 1), move ? "" : "a");
        EXPECT_EQ(G->Cells(2, 2), move ? "" : "d");
        Peer.waitForFinished(5000);
    }
}

// The other ways another program may end a move, a suite of their own for
// their time: the grid keeps each cell unless the program took the data by
// a completed move (the move that does is the test above). A drag always
// passes over the grid itself first, which reads the data on the way.
class X11DragNotTaken : public X11DragDrop
{
};

TEST_F(X11DragNotTaken, AMoveToAnotherProgramThatDidNotTakeItKeepsTheCells)
{
    struct Case
    {
        const char *answer, *reads;
        bool dropped; // the other program got a drop
        int effect;   // what the drag reports at its end (-1: it was cancelled)
    } cases[] = {
        {"refuse", "drop", false, -1},
        {"move", "none", true, DROPEFFECT_COPY},
        {"move", "peek", true, DROPEFFECT_COPY},
        {"movecopy", "drop", true, DROPEFFECT_COPY},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.answer << " " << k.reads);
        Lines.clear();
        G->SetCells(1, 1, "a");
        G->SetCells(2, 1, "b");
        G->SetSelection(TGridRect(1, 1, 2, 1));
        int stopped = -1;
        G->OnOleDragStop = [&](TObject *, int e) { stopped = e; };
        StartPeer({"receive", QString::number(PeerX), QString::number(PeerY), k.answer, k.reads});
        // The picture of the dragged cells follows the pointer.
        int pictureRight = -1;
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, [&] {
            if (G->MoveForm)
                pictureRight = std::max(pictureRight, G->MoveForm->Left());
        });
        sample.start(20);
        DragWithPointer(CellOnScreen(1, 1), TPoint(PeerX + 150, PeerY + 100));
        sample.stop();
        EXPECT_GT(pictureRight, PeerX);
        if (k.dropped)
            ASSERT_TRUE(WaitForLine("done").has_value()) << Lines.join('\n').toStdString();
        QElapsedTimer t;
        t.start();
        while ((stopped < 0 || t.elapsed() < 500) && t.elapsed() < (k.effect < 0 ? 2000 : 20000))
            ProcessMessages();
        EXPECT_EQ(stopped, k.effect);
        const bool moved = k.effect == DROPEFFECT_MOVE;
        EXPECT_EQ(G->Cells(1, 1), moved ? "" : "a");
        EXPECT_EQ(G->Cells(2, 1), moved ? "" : "b");
        if (QByteArray(k.reads) == "peek")
            EXPECT_TRUE(std::any_of(Lines.begin(), Lines.end(), [](const QByteArray &l) { return l.startsWith("peeked"); }));
        Peer.kill();
        Peer.waitForFinished(5000);
    }
}

// Drops another program makes on the grid: its text lines land in rows, a
// file is taken as a copy, and a malformed cell stream is refused while it
// hovers (the other program hears no effect) and the grid keeps its cells.
TEST_F(X11DragDrop, DropsFromAnotherProgram)
{
    G->SetOptions(G->Options() | goEditing);
    QTemporaryDir dir;
    const QString csv = dir.filePath("meters.csv");
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("id;name\r\n1;pump\r\n");
    }
    struct Case
    {
        const char *what;
        QStringList offer; // mime, hex bytes, ...
        int action;        // what the other program hears on the way (-1: any)
        std::function<void()> check;
    } cases[] = {
        {"lines of text", {"text/plain", QString::fromLatin1(QByteArray("x\ty\nz\tw\n").toHex())}, 2,
         [this] {
             EXPECT_EQ(G->Cells(1, 1), "x");
             EXPECT_EQ(G->Cells(2, 1), "y");
             EXPECT_EQ(G->Cells(1, 2), "z");
             EXPECT_EQ(G->Cells(2, 2), "w");
             EXPECT_EQ(Boxes->Count(), 0);
         }},
        {"a malformed cell stream",
         {QString::fromLatin1(CellsMime), QString::fromLatin1(QByteArray("\x10\0\0\0\0\0\0\0TPF0\x0bTGridPr\xff\xff\xff\xff", 24).toHex())}, 0,
         [this] {
             EXPECT_EQ(Boxes->Count(), 0) << "refused while it hovers";
             EXPECT_EQ(G->Cells(1, 1), "x");
         }},
        {"a file", {"text/uri-list", QString::fromLatin1((QUrl::fromLocalFile(csv).toString() + "\r\n").toUtf8().toHex())}, 1,
         [this] { EXPECT_EQ(G->Cells(1, 1), "pump"); }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Lines.clear();
        StartPeer(QStringList{"send", QString::number(PeerX), QString::number(PeerY)} + k.offer);
        DragWithPointer(TPoint(PeerX + 150, PeerY + 100), CellOnScreen(1, 1));
        const std::optional<QByteArray> dropped = WaitForLine("dropped");
        ASSERT_TRUE(dropped.has_value()) << Lines.join('\n').toStdString();
        // The other program's drag may end before this one has taken the drop.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 1000)
            ProcessMessages();
        if (k.action >= 0)
            EXPECT_EQ(*dropped, "dropped " + QByteArray::number(k.action));
        k.check();
        Peer.waitForFinished(5000);
    }
}
