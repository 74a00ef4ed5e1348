// The grid's hooks connected to the grid files: a CSV file dropped from a
// file manager onto a form's grid, cells dragged from one grid to another
// with the mouse, and a long load that keeps the windows painted without
// taking the user's keys or clicks in the middle of it.

#include "grid/gridobjects.h"
#include "grid/gridunit.h"
#include "grid/stringgrid_test.h"
#include "grid_io/grid_csv.h"
#include "grid_io/gridio_hooks.h"
#include "grid_io_test.h"
#include "platform/rtl/compstream.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dragdrop.h"
#include "platform/qt/native_widget.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <thread>

using namespace gridio_test;
using namespace lwtest;

namespace {

class GridDrop : public StringGridOnForm
{
protected:
    void SetUp() override
    {
        StringGridOnForm::SetUp();
        InstallGridIOHooks();
    }
    void TearDown() override
    {
        GridIOHooks() = TGridIOHooks();
        StringGridOnForm::TearDown();
    }
    static TPoint At(TLoomStringGrid *g, int col, int row)
    {
        const TRect r = g->CellRect(col, row);
        return g->ClientToScreen(TPoint(r.Left + 3, r.Top + 3));
    }
    QTemporaryDir Dir;
};

// The drag loop of a test: the drag goes over Target and is dropped there.
class DragOnto : public TDragDropService
{
public:
    DragOnto(TWinControl *Target, const TPoint &Screen) : m_target(Target), m_at(Screen)
    {
        m_previous = SetDragDropService(this);
    }
    ~DragOnto() override { SetDragDropService(m_previous); }
    int DoDragDrop(TWinControl *, const TDragData &Data, IDropSource *Source, int OkEffects, int &Effect) override
    {
        Effect = DragDataOverWindow(m_target, Data, {m_at}, 0, OkEffects);
        Source->QueryContinueDrag(false, 0);
        return Effect == DROPEFFECT_NONE ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
    }

private:
    TWinControl *m_target;
    TPoint m_at;
    TDragDropService *m_previous = nullptr;
};

} // namespace

TEST_F(GridDrop, ACsvFileDroppedFromAFileManagerLoads)
{
    const QString file = Dir.filePath(QStringLiteral("Meters.CSV"));
    PutFile(file, "id;name;value\r\n1;\"pump; north\";12.5\r\n2;valve;7\r\n");
    TLoomStringGrid *g = NewGrid(2, 2);
    g->DragDropSettings()->SetOleDropTarget(true);
    TDragData d;
    d.SetFiles({file});
    EXPECT_NE(DragDataOverWindow(g, d, {At(g, 1, 1)}), DROPEFFECT_NONE);
    EXPECT_EQ(Table(*g), (std::vector<QStringList>{{"id", "name", "value"}, {"1", "pump; north", "12.5"}, {"2", "valve", "7"}}));
    EXPECT_EQ(g->ColCount(), 3);
    EXPECT_EQ(g->RowCount(), 3);
}

TEST_F(GridDrop, CellsDraggedToAnotherGridKeepTheirLook)
{
    TLoomStringGrid *a = NewGrid(5, 5);
    TLoomStringGrid *b = NewGrid(6, 6);
    a->DragDropSettings()->OleDropSource = true;
    a->Navigation()->AllowFmtClipboard = true;
    b->DragDropSettings()->SetOleDropTarget(true);
    b->SetOptions(b->Options() | goEditing);
    a->SetCells(1, 1, QStringLiteral("red"));
    a->CellProperties(1, 1)->SetBrushColor(clRed);
    a->SetCells(2, 1, QStringLiteral("plain"));
    a->SetSelection(TGridRect(1, 1, 2, 1));
    const TRect cell = a->CellRect(1, 1);
    const TPoint p((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    DragOnto drop(b, At(b, 3, 4));
    MouseDown(a, p.X, p.Y);
    MouseMove(a, p.X + 10, p.Y + 10, Qt::LeftButton);
    MouseUp(a, p.X + 10, p.Y + 10);
    EXPECT_EQ(b->Cells(3, 4), "red");
    EXPECT_EQ(b->Cells(4, 4), "plain");
    ASSERT_TRUE(b->HasCellProperties(3, 4)) << "the cells came as the grid's own format, not as text";
    EXPECT_EQ(b->CellProperties(3, 4)->BrushColor(), clRed);
}

// A paste or a drop of a whole grid's cells at a cell changes the cells the
// block covers and keeps the others; the target only grows.
TEST_F(GridDrop, AWholeGridPastedOrDroppedAtACellKeepsTheTarget)
{
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "drop" : "paste");
        // A grid without fixed cells: its selected cells are the whole grid.
        TLoomStringGrid *a = NewGrid(2, 2);
        a->SetFixedCols(0);
        a->SetFixedRows(0);
        a->Navigation()->AllowFmtClipboard = true;
        a->Navigation()->AllowClipboardShortCuts = true;
        a->DragDropSettings()->OleDropSource = true;
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 2; ++r)
                a->SetCells(c, r, QStringLiteral("a%1%2").arg(c).arg(r));
        TLoomStringGrid *b = NewGrid(6, 6);
        b->SetOptions(b->Options() | goEditing);
        b->Navigation()->AllowFmtClipboard = true;
        b->Navigation()->AllowClipboardShortCuts = true;
        b->DragDropSettings()->SetOleDropTarget(true);
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 6; ++r)
                b->SetCells(c, r, QStringLiteral("b%1%2").arg(c).arg(r));
        a->SetSelection(TGridRect(0, 0, 1, 1));
        if (drop) {
            DragOnto onto(b, At(b, 3, 3));
            a->OleDragStart(0, 0);
        } else {
            a->SetFocus();
            PressKey('C', ssCtrl);
            b->SetFocus();
            b->FocusCell(3, 3);
            PressKey('V', ssCtrl);
        }
        EXPECT_EQ(b->ColCount(), 6);
        EXPECT_EQ(b->RowCount(), 6);
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 6; ++r) {
                const bool pasted = c >= 3 && c <= 4 && r >= 3 && r <= 4;
                EXPECT_EQ(b->Cells(c, r), pasted ? QStringLiteral("a%1%2").arg(c - 3).arg(r - 3)
                                                 : QStringLiteral("b%1%2").arg(c).arg(r))
                    << c << "," << r;
            }
        a->Parent()->Hide();
        b->Parent()->Hide();
    }
}

// Cells pasted in the grid's own format land in the columns the user sees
// where a column is hidden, and never in the hidden one.
TEST_F(GridDrop, PastedCellsGoToTheShownColumnsPastAHiddenOne)
{
    TLoomStringGrid *a = NewGrid(4, 3);
    a->Navigation()->AllowFmtClipboard = true;
    a->Navigation()->AllowClipboardShortCuts = true;
    a->SetCells(1, 1, QStringLiteral("one"));
    a->SetCells(2, 1, QStringLiteral("two"));
    a->SetSelection(TGridRect(1, 1, 2, 1));
    a->SetFocus();
    PressKey('C', ssCtrl);
    TLoomStringGrid *b = NewGrid(5, 3);
    b->SetOptions(b->Options() | goEditing);
    b->Navigation()->AllowFmtClipboard = true;
    b->Navigation()->AllowClipboardShortCuts = true;
    b->SetCells(2, 1, QStringLiteral("hidden"));
    b->HideColumn(2);
    b->SetFocus();
    b->FocusCell(1, 1);
    PressKey('V', ssCtrl);
    b->UnHideColumn(2);
    EXPECT_EQ(b->Cells(1, 1), "one");
    EXPECT_EQ(b->Cells(2, 1), "hidden");
    EXPECT_EQ(b->Cells(3, 1), "two");
}

// Dropped text of another program: its lines land in rows; a malformed
// cell stream is refused and stores nothing; a file is taken as a copy.
TEST_F(GridDrop, DropsFromAnotherProgram)
{
    TLoomStringGrid *g = NewGrid(5, 5);
    g->SetOptions(g->Options() | goEditing);
    g->DragDropSettings()->SetOleDropTarget(true);

    TDragData lines;
    lines.SetText(QStringLiteral("x\ty\nz\tw\n"));
    EXPECT_EQ(DragDataOverWindow(g, lines, {At(g, 1, 1)}), DROPEFFECT_MOVE);
    EXPECT_EQ(Table(*g), (std::vector<QStringList>{{}, {"", "x", "y"}, {"", "z", "w"}}));

    TDragData broken;
    broken.SetData(GridCellsClipboardFormat(), QByteArray("\x10\0\0\0\0\0\0\0TPF0\x0bTGridPr\xff\xff\xff\xff", 24));
    EXPECT_EQ(DragDataOverWindow(g, broken, {At(g, 3, 3)}), DROPEFFECT_NONE);
    EXPECT_EQ(Boxes->Count(), 0) << "refused while it hovers";
    EXPECT_EQ(g->Cells(3, 3), "");

    const QString file = Dir.filePath(QStringLiteral("Meters.csv"));
    PutFile(file, "id;name\r\n1;pump\r\n");
    TDragData files;
    files.SetFiles({file});
    EXPECT_EQ(DragDataOverWindow(g, files, {At(g, 1, 1)}), DROPEFFECT_COPY);
    EXPECT_EQ(g->Cells(1, 1), "pump");
}

// The user's input waits while a file loads; other pending work (painting,
// timers) goes on.
TEST_F(GridDrop, ALongLoadTakesNoKeysOrClicksInItsMiddle)
{
    QByteArray csv;
    for (int i = 0; i < 50; ++i)
        csv += QByteArray::number(i) + ",x\r\n";
    const QString file = Dir.filePath(QStringLiteral("long.csv"));
    PutFile(file, csv);
    TLoomStringGrid *g = NewGrid(3, 3);
    g->SetOptions(g->Options() | goEditing);
    g->SetFocus();
    ProcessMessages();
    QWindow *window = lw::NativeWidget(g)->window()->windowHandle();
    ASSERT_TRUE(window);

    bool queued = false, timerRan = false, keyDuringLoad = false, timerDuringLoad = false;
    int loads = 0;
    g->OnLoadCell = [&](TObject *, int, int ARow, QString &) {
        ++loads;
        if (!queued) {
            queued = true;
            // A key the user types now, and a timer that is due.
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
            QTimer::singleShot(0, [&] { timerRan = true; });
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
        } else if (ARow == 49) {
            keyDuringLoad = g->EditMode();
            timerDuringLoad = timerRan;
        }
    };
    LoadFromCSV(g, file);
    EXPECT_EQ(loads, 100);
    EXPECT_TRUE(timerDuringLoad) << "pending work was done during the load";
    EXPECT_FALSE(keyDuringLoad) << "the key was not";
    EXPECT_EQ(g->Cells(0, 49), "49");
    g->OnLoadCell = nullptr;
    ProcessMessages();
    EXPECT_TRUE(g->EditMode()) << "the key comes through once the load is done";
}

// A cell stream on the clipboard whose header claims 65,536 columns and
// 10 million rows but holds one cell: Ctrl+V refuses it in both paste modes
// and no cell, column or row of the grid changes.
TEST_F(GridDrop, AClipboardHeaderIsCheckedBeforeTheGridGrows)
{
    QByteArray payload;
    {
        TRecordWriter h(QStringLiteral("TGridPropIO"));
        h.Integer(QStringLiteral("ColCount"), 65536);
        h.Integer(QStringLiteral("RowCount"), 10000000);
        h.Boolean(QStringLiteral("FullGrid"), false);
        payload += h.Finish();
        TRecordWriter c(QStringLiteral("TGridCellIO"));
        c.Integer(QStringLiteral("Col"), 0);
        c.Integer(QStringLiteral("Row"), 0);
        c.String(QStringLiteral("Cell"), QStringLiteral("x"));
        c.Boolean(QStringLiteral("HasProp"), false);
        payload += c.Finish();
    }
    ASSERT_LE(payload.size(), 120);
    for (const TClipboardPasteAction mode : {paReplace, paInsert}) {
        SCOPED_TRACE(int(mode));
        TLoomStringGrid *g = NewGrid(3, 3);
        g->SetOptions(g->Options() | goEditing);
        g->Navigation()->AllowClipboardShortCuts = true;
        g->Navigation()->AllowFmtClipboard = true;
        g->Navigation()->ClipboardPasteAction = mode;
        g->SetCells(1, 1, QStringLiteral("kept"));
        const std::vector<QStringList> before = Table(*g);
        Clipboard()->SetAsHandle(GridCellsClipboardFormat(), payload);
        g->SetFocus();
        ProcessMessages();
        ScopedMessageBoxes boxes;
        bool refused = false;
        try {
            PressKey('V', ssCtrl);
        } catch (const EReadError &) {
            refused = true;
        }
        ProcessMessages();
        EXPECT_TRUE(refused || boxes->Count() > 0) << "the broken stream is reported";
        EXPECT_EQ(g->ColCount(), 3);
        EXPECT_EQ(g->RowCount(), 3);
        EXPECT_EQ(Table(*g), before);
    }
}

namespace {

// A cell stream as another program could put it on the clipboard: a block
// header of Cols x Rows and the cells at the given places.
QByteArray CellStream(int Cols, int Rows, const std::vector<std::pair<int, int>> &Cells)
{
    TRecordWriter h(QStringLiteral("TGridPropIO"));
    h.Integer(QStringLiteral("ColCount"), Cols);
    h.Integer(QStringLiteral("RowCount"), Rows);
    h.Boolean(QStringLiteral("FullGrid"), false);
    h.Integer(QStringLiteral("ID"), 7);
    QByteArray out = h.Finish();
    for (const auto &[c, r] : Cells) {
        TRecordWriter w(QStringLiteral("TGridCellIO"));
        w.Integer(QStringLiteral("Col"), c);
        w.Integer(QStringLiteral("Row"), r);
        w.String(QStringLiteral("Cell"), QStringLiteral("x"));
        w.Boolean(QStringLiteral("HasProp"), false);
        out += w.Finish();
    }
    return out;
}

} // namespace

// Two cells that claim a block of 65,536 x 65,536 are refused before the
// grid grows, in either paste mode; a block its cells fill still grows it.
TEST_F(GridDrop, ACellStreamGrowsTheGridNoFurtherThanItsCellsFill)
{
    for (const bool insert : {false, true}) {
        SCOPED_TRACE(insert ? "insert" : "overwrite");
        TLoomStringGrid *g = NewGrid(5, 5);
        g->SetOptions(g->Options() | goEditing);
        g->Navigation()->AllowFmtClipboard = true;
        g->Navigation()->AllowClipboardShortCuts = true;
        g->Navigation()->AllowClipboardColGrow = true;
        g->Navigation()->AllowClipboardRowGrow = true;
        g->Navigation()->ClipboardPasteAction = insert ? paInsert : paReplace;
        const int boxes = Boxes->Count();
        for (const QByteArray &stream :
             {CellStream(65536, 65536, {{0, 0}, {65535, 65535}}), CellStream(3, 2, {{0, 0}, {2, 1}})}) {
            TClipboard *cb = Clipboard();
            cb->Open();
            cb->SetAsHandle(GridCellsClipboardFormat(), stream);
            cb->Close();
            g->SetFocus();
            g->FocusCell(1, 1);
            PressKey('V', ssCtrl);
            EXPECT_EQ(g->ColCount(), 5);
            EXPECT_EQ(g->RowCount(), 5);
            EXPECT_EQ(g->Cells(1, 1), "");
        }
        ASSERT_EQ(Boxes->Count(), boxes + 2);
        EXPECT_TRUE(Boxes->Last().Text.contains(QStringLiteral("a block of 3 columns and 2 rows holds only 2 cells")))
            << Boxes->Last().Text.toStdString();

        std::vector<std::pair<int, int>> whole;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c)
                whole.emplace_back(c, r);
        TClipboard *cb = Clipboard();
        cb->Open();
        cb->SetAsHandle(GridCellsClipboardFormat(), CellStream(7, 6, whole));
        cb->Close();
        PressKey('V', ssCtrl);
        EXPECT_EQ(g->ColCount(), 8);
        EXPECT_EQ(g->RowCount(), insert ? 11 : 7);
        EXPECT_EQ(g->Cells(7, 6), "x");
        g->Parent()->Hide();
    }
}
