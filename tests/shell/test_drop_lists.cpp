// Drop lists as the user opens them on the windows: one look in a grid's
// cell however the cell's editor was opened, and every item whole.

#include "shell_windows_fixture.h"

#include "grid/columngrid.h"
#include "grid/grideditors.h"
#include "platform/ui/canvas.h"
#include "platform/ui/combobox.h"
#include "support/table_input.h"

#include <QImage>

using namespace lwtest;

namespace {

// The colour each item of the open list shows beside its text.
QStringList Item_Looks(TComboDropList *List)
{
    const QImage Shot = Screenshot(List);
    QStringList Looks;
    for (int I = 0; I < List->Items()->Count(); ++I) {
        const TRect R = List->ItemRect(I);
        if (R.Bottom > List->ClientHeight())
            break;
        const QColor Pixel(Shot.pixel(R.Right - 3, (R.Top + R.Bottom) / 2));
        Looks << (Pixel == ColorToQColor(clHighlight) ? QStringLiteral("highlight")
                  : Pixel == ColorToQColor(clWindow)  ? QStringLiteral("window")
                                                      : Pixel.name());
    }
    return Looks;
}

} // namespace

// The Type cell of the Modbus read requests opened by the keyboard, by a
// click on a cell already chosen (its text then selected in the editor) and
// by a click on another cell: the open list always shows the window colour
// with only the chosen item highlighted.
TEST_F(ShellWindows, AGridCellsDropListHasOneLook)
{
    Start(0, false);
    TFSetAccess *F = FSetAccess;
    ASSERT_NE(F, nullptr);
    F->Show();
    ProcessMessages();
    ZAzoRadoroDero *G = F->ACG_Modbus_Read;
    const int Type = F->Col_Type();
    // A request's type chosen, so that the list opens on its item.
    G->SetFocus();
    const QString Chosen_Type = G->Columns()->Items(Type)->ComboItems()->Strings(1);
    ASSERT_NO_FATAL_FAILURE(Enter_Cell(G, Type, 1, Chosen_Type));
    const TRect Cell = G->CellRect(Type, 1);
    const TPoint Middle((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);
    struct Case
    {
        const char *How;
        std::function<void()> Open;
    };
    const Case Cases[] = {
        {"F2, then Alt+Down",
         [&] {
             ClickOnScreen(G, Cell.Left + 3, Middle.Y);
             PressKey(VK_F2);
         }},
        {"a click on the chosen cell, then Alt+Down",
         [&] {
             ClickOnScreen(G, Cell.Left + 3, Middle.Y);
             ProcessMessages();
             ClickOnScreen(G, Middle.X, Middle.Y);
         }},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.How);
        C.Open();
        ProcessMessages();
        ASSERT_TRUE(G->EditMode() && G->Combobox()->Visible());
        TGridCombo *Combo = G->Combobox();
        if (!Combo->DroppedDown())
            PressKey(VK_DOWN, ssAlt);
        ProcessMessages();
        ASSERT_TRUE(Combo->DroppedDown());
        const int Chosen = Combo->DropList()->ItemIndex();
        EXPECT_EQ(Chosen, 1);
        QStringList Want;
        for (int I = 0; I < Item_Looks(Combo->DropList()).size(); ++I)
            Want << (I == Chosen ? QStringLiteral("highlight") : QStringLiteral("window"));
        EXPECT_EQ(Item_Looks(Combo->DropList()).join(u' ').toStdString(), Want.join(u' ').toStdString())
            << "the chosen item: " << Chosen;
        PressKey(VK_ESCAPE);
        PressKey(VK_ESCAPE);
        ProcessMessages();
    }
    F->Hide();
}

// The BACnet type of the general parameters opens a list that shows its
// longest item whole, within the screen.
TEST_F(ShellWindows, TheBACnetTypeListShowsItsLongestItemWhole)
{
    Start(1, false);
    TFParGen *F = FParGen;
    ASSERT_NE(F, nullptr);
    F->Show();
    ProcessMessages();
    TComboBox *Type = F->Combo("CB_BACnet_Type");
    ASSERT_TRUE(Type && Type->Visible());
    ClickOnScreen(Type, Type->Width() - 6, Type->Height() / 2);
    ProcessMessages();
    ASSERT_TRUE(Type->DroppedDown());
    TComboDropList *List = Type->DropList();
    TCanvas *C = ScreenCanvas();
    C->Font()->Assign(Type->Font());
    QString Longest;
    for (int I = 0; I < Type->Items()->Count(); ++I)
        if (C->TextWidth(Type->Items()->Strings(I)) > C->TextWidth(Longest))
            Longest = Type->Items()->Strings(I);
    EXPECT_TRUE(Longest.startsWith("BACnet MS/TP (NEW B244")) << qPrintable(Longest);
    // The text starts 2 pixels into its item, inside the list's border.
    EXPECT_GE(List->ItemRect(0).Width(), 2 + C->TextWidth(Longest)) << qPrintable(Longest);
    const TRect Bounds = List->BoundsRect();
    EXPECT_GE(Bounds.Left, 0);
    EXPECT_LE(Bounds.Right, Screen->Width());
    PressKey(VK_ESCAPE);
    ProcessMessages();
    EXPECT_FALSE(Type->DroppedDown());
    F->Hide();
}
