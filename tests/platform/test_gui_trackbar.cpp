// The track bar: Position kept inside Min..Max, the keys, a click beside
// the thumb paging toward it, dragging the thumb, and one OnChange for each
// change of Position.

#include "gui_test_controls.h"

#include "platform/ui/trackbar.h"

using namespace lwtest;

using GuiTrackBar = GuiTest;

TEST_F(GuiTrackBar, KeysClicksAndDragsStayInsideTheRange)
{
    TForm *f = NewForm(300, 100);
    auto *t = new TTrackBar(f);
    t->SetParent(f);
    t->SetBounds(10, 10, 200, 45);
    int changes = 0;
    t->OnChange = [&](TObject *) { ++changes; };
    f->Show();
    t->SetFocus();
    ProcessMessages();

    struct Row
    {
        WORD Key;
        int Position;
    };
    for (const Row r : {Row{VK_RIGHT, 1}, Row{VK_DOWN, 2}, Row{VK_NEXT, 4}, Row{VK_LEFT, 3}, Row{VK_UP, 2},
                        Row{VK_PRIOR, 0}, Row{VK_UP, 0}, Row{VK_END, 10}, Row{VK_RIGHT, 10}, Row{VK_HOME, 0}}) {
        PressKey(r.Key);
        EXPECT_EQ(t->Position(), r.Position) << r.Key;
    }
    EXPECT_EQ(changes, 8); // the refused steps at the ends change nothing

    // A click beside the thumb pages toward the click.
    t->SetPosition(5);
    const TRect thumb = t->ThumbRect();
    const int y = (thumb.Top + thumb.Bottom) / 2;
    Click(t, thumb.Right + 30, y);
    EXPECT_EQ(t->Position(), 7);
    Click(t, 2, y);
    EXPECT_EQ(t->Position(), 5);

    // Dragging the thumb follows the mouse, clamped at the ends.
    const TRect c = t->ChannelRect();
    const int x = (t->ThumbRect().Left + t->ThumbRect().Right) / 2;
    MouseDown(t, x, y);
    MouseMove(t, c.Right - 1, y, Qt::LeftButton);
    EXPECT_EQ(t->Position(), 10);
    MouseMove(t, 1, y, Qt::LeftButton);
    EXPECT_EQ(t->Position(), 0);
    MouseUp(t, 1, y);
    MouseMove(t, c.Right - 1, y);
    EXPECT_EQ(t->Position(), 0);

    // Range changes clamp the position.
    t->SetMax(20);
    t->SetPosition(15);
    t->SetMax(12);
    EXPECT_EQ(t->Position(), 12);
    t->SetMin(14);
    EXPECT_EQ(t->Min(), 14);
    EXPECT_EQ(t->Position(), 14);
}
