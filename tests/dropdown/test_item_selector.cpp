// The item selector: the cells' layout (columns, rows, an empty list), the
// hot and selected items by mouse and by the navigation a drop-down forwards
// keys to, disabled items, look-up by caption, scrolling a selected item into
// view, and the hot cell's plain border by pixel probes.

#include "dropdown/dropdown_kit.h"
#include "dropdown/itemselector.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/forms.h"
#include "support/gui_kit.h"

using namespace lwtest;

namespace {

struct SelectorOnForm
{
    explicit SelectorOnForm(int count, int columns = 1, int height = 300)
    {
        Form = std::make_unique<TForm>();
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(100, 100, 400, 400);
        Selector = new TLoomCustomItemSelector(Form.get());
        Selector->SetParent(Form.get());
        Selector->SetBounds(10, 10, 300, height);
        Selector->SetSelectorType(stColor);
        Selector->SetColumns(columns);
        const char *names[] = {"Red", "Green", "Blue", "Gray", "Olive", "Navy", "Teal", "Lime", "Aqua", "Maroon"};
        for (int i = 0; i < count; ++i) {
            TSelectorItem *item = Selector->Items()->Add();
            item->SetCaption(QString::fromLatin1(names[i % 10]));
            item->SetColor(TColor(0x101010 * (i % 16)));
        }
        Selector->UpdateSelectorPanel();
        Selector->OnItemSelect = [this](TObject *) { Selected << Selector->ItemIndex(); };
        Form->Show();
    }
    TCustomItemSelector *Panel() const { return Selector->Panel(); }
    std::unique_ptr<TForm> Form;
    TLoomCustomItemSelector *Selector = nullptr;
    QList<int> Selected;
};

} // namespace

TEST(ItemSelector, LaysCellsOutInColumns)
{
    SelectorOnForm f(7, 3);
    TCustomItemSelector *p = f.Panel();
    TSize cell;
    p->GetItemSize(cell);
    // Box 14 + gap 4 + caption + 4, inset 4 on each side; the box's height
    // or the caption's, inset.
    EXPECT_GT(cell.cx, 2 * 4 + 14 + 4);
    const int x0 = 2, y0 = 2;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p->GetItemRect(i), TRect(x0 + (i % 3) * cell.cx, y0 + (i / 3) * cell.cy, x0 + (i % 3 + 1) * cell.cx,
                                           y0 + (i / 3 + 1) * cell.cy));
    }
    EXPECT_EQ(p->Width(), x0 + 3 * cell.cx + x0);
    EXPECT_EQ(p->Height(), y0 + 3 * cell.cy + y0);
    EXPECT_EQ(p->GetItemRect(7), TRect(-1, -1, -1, -1));
    EXPECT_EQ(p->ItemAtPos(x0, y0), 0);
    EXPECT_EQ(p->ItemAtPos(x0 + cell.cx, y0), 1); // the right edge is outside cell 0
    EXPECT_EQ(p->ItemAtPos(x0 + 2 * cell.cx, y0 + 2 * cell.cy + 1), -1);

    // A new layout waits for the next pass.
    f.Selector->ItemLayout = ilCaptionTop;
    EXPECT_EQ(p->GetItemRect(0).Width(), cell.cx);
    f.Selector->UpdateSelectorPanel();
    EXPECT_NE(p->GetItemRect(0).Width(), cell.cx);

    // No panel size without items; nothing to move to or look up.
    SelectorOnForm empty(0);
    EXPECT_EQ(empty.Selector->GetPanelSize(), (TSize{100, 50}));
    empty.Selector->SelectNext();
    empty.Selector->HotNext();
    EXPECT_EQ(empty.Selector->ItemIndex(), -1);
    EXPECT_FALSE(empty.Selector->LookupItem(QStringLiteral("R")));
    EXPECT_TRUE(empty.Selected.isEmpty());

    // The panel belongs to a selector only.
    TForm other;
    EXPECT_THROW(TCustomItemSelector bad(&other), Exception);
}

TEST(ItemSelector, NavigationAndDisabledItems)
{
    SelectorOnForm f(5);
    TLoomCustomItemSelector *s = f.Selector;
    s->SelectPrevious(); // nothing selected: the first
    EXPECT_EQ(s->ItemIndex(), 0);
    s->SelectPrevious();
    EXPECT_EQ(s->ItemIndex(), 0);
    s->SelectLast();
    s->SelectNext();
    EXPECT_EQ(s->ItemIndex(), 4);
    EXPECT_EQ(f.Selected, QList<int>({0, 4}));

    s->Items()->Items(2)->Enabled = false;
    s->SetItemIndex(2);
    EXPECT_EQ(s->ItemIndex(), 4);
    Click(f.Panel(), ddtest::Centre(f.Panel()->GetItemRect(2)).X, ddtest::Centre(f.Panel()->GetItemRect(2)).Y);
    EXPECT_EQ(s->ItemIndex(), 4);
    MouseMove(f.Panel(), ddtest::Centre(f.Panel()->GetItemRect(2)).X, ddtest::Centre(f.Panel()->GetItemRect(2)).Y);
    EXPECT_EQ(s->ItemHot(), -1);
    const TPoint one = ddtest::Centre(f.Panel()->GetItemRect(1));
    MouseMove(f.Panel(), one.X, one.Y);
    EXPECT_EQ(s->ItemHot(), 1);
    // A right-button press selects too.
    Click(f.Panel(), one.X, one.Y, Qt::RightButton);
    EXPECT_EQ(s->ItemIndex(), 1);
    EXPECT_EQ(f.Selected.last(), 1);
    s->HotNext();
    EXPECT_EQ(s->ItemHot(), 1); // the next one is disabled
}

TEST(ItemSelector, LookupComparesThePlainUpperCaseCaption)
{
    SelectorOnForm f(3);
    f.Selector->Items()->Items(2)->SetCaption(QStringLiteral("  <b>Red</b>dish"));
    f.Selector->Items()->Items(0)->SetCaption(QStringLiteral("Green"));
    EXPECT_TRUE(f.Selector->LookupItem(QStringLiteral("RE")));
    EXPECT_EQ(f.Selector->ItemIndex(), 2);
    EXPECT_FALSE(f.Selector->LookupItem(QStringLiteral("red")));
    EXPECT_EQ(f.Selector->ItemIndex(), 2);
}

TEST(ItemSelector, ScrollsTheSelectedItemIntoView)
{
    SelectorOnForm f(40, 1, 100);
    TLoomCustomItemSelector *s = f.Selector;
    ASSERT_TRUE(s->VertScrollBar().IsScrollBarVisible());
    EXPECT_EQ(s->ClientWidth(), 300 - GetSystemMetrics(SM_CXVSCROLL));
    const int h = f.Panel()->GetItemRect(0).Height();
    EXPECT_EQ(s->GetVisibleItemCount(), 100 / h);
    s->SelectLast();
    const TRect last = f.Panel()->GetItemRect(39);
    EXPECT_EQ(last.Bottom + f.Panel()->Top(), s->ClientHeight());
    s->SelectFirst(); // its top at the client area's top
    EXPECT_EQ(f.Panel()->Top() + f.Panel()->GetItemRect(0).Top, 0);
    // The thumb-tracking message moves the content at once.
    SendMessage(s->Handle(), WM_VSCROLL, MakeWParam(SB_THUMBTRACK, 40), 0);
    EXPECT_EQ(f.Panel()->Top(), -40);
    // The panel never shows over the bar.
    const QImage shot = Screenshot(f.Form.get());
    const TRect bar(10 + s->ClientWidth(), 10, 10 + 300, 10 + 100);
    EXPECT_NE(QColorToColor(shot.pixelColor(bar.Left + 8, bar.Top + 3)), ColorToRGB(clWindow));
}

TEST(ItemSelector, HotAndSelectedCellsByPixel)
{
    SelectorOnForm f(3);
    TItemAppearance *a = f.Selector->ItemAppearance();
    a->BorderColorHot = 0x000000FF;
    a->ColorHot = 0x00FFE0E0;
    a->ColorHotTo = clNone;
    TCustomItemSelector *p = f.Panel();
    const TRect r = p->GetItemRect(1);
    MouseMove(p, r.Left + 2, r.Top + 2);
    ASSERT_EQ(f.Selector->ItemHot(), 1);
    auto at = [&](int x, int y) {
        const TPoint s = f.Form->ScreenToClient(p->ClientToScreen(TPoint(x, y)));
        return QColorToColor(Screenshot(f.Form.get()).pixelColor(s.X, s.Y));
    };
    // A plain border and a solid fill, no rounded corner.
    EXPECT_EQ(at(r.Left, r.Top), TColor(0x000000FF));
    EXPECT_EQ(at(r.Right - 2, r.Top + 1), TColor(0x00FFE0E0));
    // The colour box of the cell: black frame, the item's colour inside.
    EXPECT_EQ(at(r.Left + 4, r.Top + 4), clBlack);
    EXPECT_EQ(at(r.Left + 4 + 7, r.Top + 4 + 7), f.Selector->Items()->Items(1)->Color());
    // Leaving the panel clears the hot cell.
    SendMessage(p->Handle(), CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(f.Selector->ItemHot(), -1);
    EXPECT_EQ(at(r.Left, r.Top), ColorToRGB(clWindow));
}
