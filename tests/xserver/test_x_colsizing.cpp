// Sizing the columns of a grid with header hints by dragging a header
// border through a real X server, at a human pace.

#include "support/gui_kit.h"
#include "support/xserver.h"

#include "core/language.h"
#include "core/shared_state.h"
#include "fieldbus/snmp_manager_form.h"
#include "grid/columngrid.h"
#include "platform/ui/application.h"
#include "platform/qt/native_widget.h"

#include <QTemporaryDir>
#include <QWidget>

using namespace lwtest;

namespace {

class XColumnSizing : public XServerTest
{
protected:
    void SetUp() override
    {
        XServerTest::SetUp();
        if (IsSkipped())
            return;
        Fill_Default_Language();
        Fill_Default_Language_2();
        SW_Code = "TK52307";
        Project_Files.File_SNMP_Manager = Dir.filePath("SNMP_Manager.xml");
        F = new TFSNMPManagerAccess(nullptr);
        G = F->ACG_SNMP;
    }
    // Shows the form modally, as the main window does, and runs Actions in it.
    void InForm(const std::function<void()> &Actions)
    {
        RunModal(F, [&] {
            ASSERT_TRUE(WaitUntil([this] { return lw::NativeWidget(F)->isActiveWindow(); }))
                << "the form never became the active window";
            Actions();
            F->SetModalResult(mrCancel);
        });
    }
    void TearDown() override
    {
        delete F;
        ProcessMessages();
        Reset_Shared_State();
    }

    // Presses on the right border of column Col in the header row, moves the
    // pointer by Dx in steps over Ms milliseconds, drifting down by Dy as a
    // hand does, and lets go there.
    void DragBorder(int Col, int Dx, int Dy, int Ms)
    {
        const int X = G->CellRect(Col, 0).Right, Y = G->RowHeights(0) / 2;
        QString script = QStringLiteral("mousemove %1\nsleep 0.3\nmousedown 1\n").arg(ScreenPointOf(G, X, Y));
        const int Steps = std::max(1, Ms / 50);
        for (int i = 1; i <= Steps; ++i)
            script += QStringLiteral("sleep 0.05\nmousemove %1\n")
                          .arg(ScreenPointOf(G, X + Dx * i / Steps, Y + Dy * i / Steps));
        script += QStringLiteral("sleep 0.05\nmouseup 1\nsleep 0.1\nmousemove %1\n")
                      .arg(ScreenPointOf(G, X + Dx, G->ClientHeight() - 10));
        ASSERT_TRUE(RunXdotool(script));
    }

    QTemporaryDir Dir;
    ScopedMessageBoxes Boxes;
    TFSNMPManagerAccess *F = nullptr;
    ZAzoRadoroDero *G = nullptr;
};

// The hint pause passes while the button is held, the pointer drifts off the
// header: no hint comes up, the drag ends in the width the release gives and
// leaves the grid's sizing. With the width read-out on, a window does come up
// during the drag, and the release still reaches the grid.
TEST_F(XColumnSizing, DragsOfAHumanPaceEndAtTheReleasesWidth)
{
    struct Drag
    {
        int Col, Dx, Dy, Ms;
        bool ReadOut;
    };
    const Drag Drags[] = {{5, 150, 0, 700, false},
                          {2, 40, 30, 1300, false},
                          {5, -60, 40, 2100, false},
                          {6, 30, 10, 900, true}};
    int HintsWhileHeld = 0;
    Application->OnShowHint = [&](QString &, bool &, THintInfo &) { HintsWhileHeld += GetKeyState(VK_LBUTTON) < 0; };
    InForm([&] {
        for (const Drag &D : Drags) {
            SCOPED_TRACE(testing::Message() << "column " << D.Col << " by " << D.Dx << " in " << D.Ms << " ms");
            G->HintShowSizing = D.ReadOut;
            HintsWhileHeld = 0;
            const int Before = G->ColWidths(D.Col);
            DragBorder(D.Col, D.Dx, D.Dy, D.Ms);
            EXPECT_EQ(G->ColWidths(D.Col), Before + D.Dx);
            EXPECT_EQ(G->GridState(), gsNormal);
            EXPECT_EQ(HintsWhileHeld, 0);
        }
    });
    Application->OnShowHint = nullptr;
}

} // namespace
