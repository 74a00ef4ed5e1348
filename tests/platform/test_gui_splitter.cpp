// The splitter dragged at its screen point on each side it aligns to: the
// control before it takes the drag, within the bar's minimum, the control's
// own constraints and the minimum left for the client control beyond it.

#include "gui_test_controls.h"

#include "platform/ui/extctrls.h"
#include "platform/ui/splitter.h"

using namespace lwtest;

namespace {

class GuiSplitter : public GuiTest
{
};

} // namespace

TEST_F(GuiSplitter, EachSideResizesItsControlWithinTheMinimums)
{
    struct Case
    {
        TAlign Side;
        int Drag;      // across the bar: right or down
        int Min_Width; // of the resized control's constraints (0: none)
        int Want;      // the resized control's size after the drag
    };
    // A 400 x 300 form; the resized control starts at 100, the bar is 3 wide,
    // the minimum 40 on both sides; the client control beyond must keep 60.
    const Case Cases[] = {
        {alLeft, 50, 0, 150},    {alLeft, -90, 0, 40},   {alLeft, 400, 0, 400 - 3 - 60},
        {alLeft, -90, 70, 70},   {alRight, -50, 0, 150}, {alRight, 90, 0, 40},
        {alTop, 30, 0, 130},     {alTop, 400, 0, 300 - 3 - 60}, {alBottom, -30, 0, 130},
        {alBottom, 90, 0, 40},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << "side " << int(C.Side) << ", drag " << C.Drag);
        TForm *F = NewForm(400, 300);
        const bool Across_X = C.Side == alLeft || C.Side == alRight;
        auto *Resized = new TPanel(F);
        Resized->SetParent(F);
        Resized->Constraints.MinWidth = C.Min_Width;
        // At its side already, so aligning keeps it nearest to that side.
        Resized->SetBounds(C.Side == alRight ? 300 : 0, C.Side == alBottom ? 200 : 0, 100, 100);
        Resized->SetAlign(C.Side);
        auto *Bar = new TSplitter(F);
        Bar->SetParent(F);
        // Placed beyond the control, so aligning puts it after the control.
        Bar->SetBounds(C.Side == alRight ? 200 : 150, C.Side == alBottom ? 150 : 120, 3, 3);
        Bar->SetAlign(C.Side);
        Bar->SetMinSize(40);
        auto *Rest = new TPanel(F);
        Rest->SetParent(F);
        Rest->SetAlign(alClient);
        if (Across_X)
            Rest->Constraints.MinWidth = 60;
        else
            Rest->Constraints.MinHeight = 60;
        F->Show();
        ProcessMessages();
        ASSERT_EQ(Bar->ResizedControl(), Resized);
        EXPECT_EQ(Bar->Cursor(), Across_X ? crHSplit : crVSplit);
        const TPoint From(Across_X ? 1 : Bar->Width() / 2, Across_X ? Bar->Height() / 2 : 1);
        DragOnScreen(Bar, From, Across_X ? TPoint(From.X + C.Drag, From.Y) : TPoint(From.X, From.Y + C.Drag));
        EXPECT_EQ(Across_X ? Resized->Width() : Resized->Height(), C.Want);
        // The bar sits at the control's edge and the client control fills the rest.
        const int Room = Across_X ? F->ClientWidth() : F->ClientHeight();
        EXPECT_EQ((Across_X ? Rest->Width() : Rest->Height()), Room - C.Want - 3);
        F->Hide();
    }
}
