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
