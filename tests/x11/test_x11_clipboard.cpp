// The grid's clipboard on a real X server: Ctrl+C, Ctrl+X and Ctrl+V between
// two grids and with another program (xclip stands in for a text editor),
// and every format the clipboard then holds as other programs see it.

#include "grid/stringgrid.h"
#include "grid_io/grid_html.h"
#include "grid_io/gridio_hooks.h"
#include "platform/gui_test_controls.h"
#include "platform/ui/clipboard.h"
#include "platform/qt/native_widget.h"
#include "support/python.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>

using namespace lwtest;

namespace {

const QByteArray CellsTarget("application/x-qt-windows-mime;value=\"TLoomStringGrid Cells\"");

class X11Clipboard : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        InstallGridIOHooks();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        TForm *f = NewForm(840, 300);
        A = NewGrid(f, 10);
        B = NewGrid(f, 420);
        f->Show();
        lw::NativeWidget(f)->activateWindow();
        ProcessMessages();
    }
    void TearDown() override
    {
        if (Editor.state() != QProcess::NotRunning) {
            Editor.kill();
            Editor.waitForFinished(5000);
        }
        GuiTest::TearDown();
    }
    TLoomStringGrid *NewGrid(TForm *f, int x)
    {
        auto *g = new TLoomStringGrid(f);
        g->SetParent(f);
        g->SetColCount(4);
        g->SetRowCount(4);
        g->SetBounds(x, 10, 400, 250);
        g->SetOptions(g->Options() | goEditing);
        g->Navigation()->AllowClipboardShortCuts = true;
        g->Navigation()->AllowFmtClipboard = true;
        g->Navigation()->AllowRTFClipboard = true;
        return g;
    }
    // Selects the block from (c1, r1) to (c2, r2) of G by a click and keys.
    void Select(TLoomStringGrid *G, int c1, int r1, int c2, int r2)
    {
        G->SetFocus();
        // A click on the current cell of an editing grid would open its
        // editor: another cell first.
        auto click = [&](int c, int r) {
            const TRect cr = G->CellRect(c, r);
            Click(G, (cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2);
        };
        click(c1 == 3 ? 2 : 3, 3);
        click(c1, r1);
        for (int c = c1; c < c2; ++c)
            PressKey(VK_RIGHT, ssShift);
        for (int r = r1; r < r2; ++r)
            PressKey(VK_DOWN, ssShift);
        ASSERT_EQ(G->Selection(), TGridRect(c1, r1, c2, r2));
    }
    // Another program reading the clipboard: xclip, while this program's
    // event loop serves the selection it asks for.
    static QByteArray Read(const QByteArray &Target = QByteArray())
    {
        QStringList args{"-selection", "clipboard", "-o"};
        if (!Target.isEmpty())
            args << "-t" << QString::fromLatin1(Target);
        QProcess p;
        p.start("xclip", args);
        QElapsedTimer t;
        t.start();
        while (!p.waitForFinished(10) && t.elapsed() < 20000)
            ProcessMessages();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }
    static QList<QByteArray> Targets() { return Read("TARGETS").split('\n'); }
    // Another program taking the clipboard with Text; it serves it until
    // this program copies again.
    void Offer(const QByteArray &Text)
    {
        Editor.start("xclip", {"-selection", "clipboard", "-i", "-quiet"});
        ASSERT_TRUE(Editor.waitForStarted(10000));
        Editor.write(Text);
        Editor.closeWriteChannel();
        QElapsedTimer t;
        t.start();
        while (Clipboard()->AsText() != QString::fromUtf8(Text).replace("\n", "\r\n") && t.elapsed() < 20000)
            ProcessMessages();
    }

    TLoomStringGrid *A = nullptr, *B = nullptr;
    QProcess Editor;
};

// Copied cells carry text, rich text and the cell stream; a paste in another
// grid brings texts and colours, and a cut empties the cells.
TEST_F(X11Clipboard, CopyAndCutBetweenGridsCarryEveryFormat)
{
    A->SetCells(1, 1, "{\\rtf1\\ansi {\\b bold}}");
    A->SetCells(2, 1, "b");
    A->SetCells(1, 2, "c");
    A->SetCells(2, 2, "two\r\nlines");
    A->SetColors(2, 1, clRed);
    Select(A, 1, 1, 2, 2);
    PressKey('C', ssCtrl);

    const QList<QByteArray> targets = Targets();
    for (const QByteArray &t : {QByteArray("UTF8_STRING"), QByteArray("text/rtf"), CellsTarget})
        EXPECT_TRUE(targets.contains(t)) << t.toStdString() << " in " << targets.join(' ').toStdString();
    EXPECT_FALSE(targets.contains("text/html"));
    EXPECT_EQ(Read(), "bold\tb\r\nc\t\"two\nlines\"\r\n");
    EXPECT_EQ(Read("text/rtf"), "{\\rtf1\\ansi {\\b bold}}");
    EXPECT_TRUE(Read(CellsTarget).startsWith("TPF0"));

    Select(B, 2, 2, 2, 2);
    PressKey('V', ssCtrl);
    EXPECT_EQ(B->Cells(2, 2), "{\\rtf1\\ansi {\\b bold}}");
    EXPECT_EQ(B->Cells(3, 2), "b");
    EXPECT_EQ(B->Colors(3, 2), clRed);
    // The block grew the grid to hold it.
    EXPECT_EQ(B->ColCount(), 4);
    EXPECT_EQ(B->RowCount(), 4);
    EXPECT_EQ(B->Cells(3, 3), "two\r\nlines");

    Select(A, 1, 2, 2, 2);
    PressKey('X', ssCtrl);
    EXPECT_EQ(A->Cells(1, 2), "");
    EXPECT_EQ(A->Cells(2, 2), "");
    EXPECT_EQ(A->Cells(2, 1), "b");
    EXPECT_EQ(Read(), "c\t\"two\nlines\"");
}

// Text from another program pastes as cells and grows the grid; text the
// grid copies without its own formats is plain text to the others.
TEST_F(X11Clipboard, TextFromAndToAnotherProgram)
{
    Offer("x\ty\tz\nu\tv\tw\nlast\n");
    Select(B, 2, 2, 2, 2);
    PressKey('V', ssCtrl);
    EXPECT_EQ(B->ColCount(), 5);
    EXPECT_EQ(B->RowCount(), 5);
    EXPECT_EQ(B->Cells(2, 2), "x");
    EXPECT_EQ(B->Cells(4, 3), "w");
    EXPECT_EQ(B->Cells(2, 4), "last");

    A->Navigation()->AllowFmtClipboard = false;
    A->Navigation()->AllowRTFClipboard = false;
    A->SetCells(1, 1, "one");
    A->SetCells(2, 1, "two");
    Select(A, 1, 1, 2, 1);
    PressKey(VK_INSERT, ssCtrl);
    EXPECT_TRUE(Editor.state() == QProcess::NotRunning || Editor.waitForFinished(10000))
        << "the other program gave up the clipboard";
    const QList<QByteArray> targets = Targets();
    EXPECT_FALSE(targets.contains(CellsTarget));
    EXPECT_FALSE(targets.contains("text/rtf"));
    EXPECT_EQ(Read(), "one\ttwo");
}

// The grid as HTML: the page as text/html and, with its clipboard header,
// as the text.
TEST_F(X11Clipboard, TheGridAsHtml)
{
    A->SetCells(1, 1, "cell & more");
    CopyToClipBoardAsHTML(A);
    EXPECT_TRUE(Targets().contains("text/html"));
    const QByteArray html = Read("text/html");
    EXPECT_TRUE(html.contains("<TABLE BORDER=\"1\"")) << html.toStdString();
    // The cell's text is text on the page, not markup.
    EXPECT_TRUE(html.contains(">cell &amp; more</td>")) << html.toStdString();
    const QByteArray text = Read();
    EXPECT_TRUE(text.startsWith("Version:")) << text.toStdString();
    EXPECT_TRUE(text.contains("<TABLE BORDER=\"1\""));
}

// Cells the grid draws as HTML reach the other program's HTML as the tags
// the grid draws and nothing more: an HTML5 parser finds no handler and no
// script address, whatever a quoted ">" or a character reference hides.
TEST_F(X11Clipboard, HtmlCellsCarryNoActiveContent)
{
    A->SetCells(1, 1, QStringLiteral("<a title=\"x>\" onmouseover=\"alert(1)\">hover me</a>"));
    A->SetCells(2, 1, QStringLiteral("<a href=\"java&#x73;cript:alert(2)\">two</a>"));
    A->SetCells(3, 1, QStringLiteral("<a href=\"javascript&colon;alert(3)\">three</a>"));
    CopyToClipBoardAsHTML(A);
    const QByteArray html = Read("text/html");
    QProcess py;
    py.start(lwtest::Python3(), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, html5lib
doc = html5lib.parse(sys.stdin.buffer.read(), namespaceHTMLElements=False)
bad = sum(1 for e in doc.iter() for k, v in e.attrib.items()
          if k.lower().startswith('on') or ''.join(c for c in v if c > ' ').lower().startswith('javascript:'))
print(bad, [t for t in (''.join(td.itertext()) for td in doc.iter('td')) if t.strip()])
)")});
    ASSERT_TRUE(py.waitForStarted(10000));
    py.write(html);
    py.closeWriteChannel();
    ASSERT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.readAllStandardOutput().trimmed().toStdString(), "0 ['hover me', 'two', 'three']")
        << html.toStdString() << py.readAllStandardError().toStdString();
}

} // namespace
