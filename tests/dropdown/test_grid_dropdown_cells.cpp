// The string grid's drop-down cell editors through keys and clicks: every
// drop-down kind opens on its cell with F2, its pop-up opens with Alt+Down
// and with a click on its button, Escape leaves the cell as it was, and a
// value picked or typed reaches the cell with the grid's change events.

#include "dropdown/dropdown_kit.h"
#include "dropdown/gridcelleditors.h"
#include "dropdown/watch.h"
#include "grid/cellgraphics.h"
#include "grid/stringgrid.h"
#include "platform/rtl/dateutils.h"
#include "platform/ui/images.h"
#include "support/gui_kit.h"

#include <QImage>

using namespace lwtest;

namespace {

struct CellsOnForm
{
    CellsOnForm()
    {
        InstallGridDropDownEditors();
        Form = std::make_unique<TForm>();
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(100, 100, 520, 260);
        Grid = new TLoomStringGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetBounds(5, 5, 500, 200);
        Grid->SetColCount(3);
        Grid->SetRowCount(4);
        Grid->SetDefaultColWidth(150);
        Grid->SetOptions(Grid->Options() | goEditing);
        Grid->OnGetEditorType = [this](TObject *, int ACol, int, TEditorType &e) {
            if (ACol == 1)
                e = Kind;
        };
        Grid->OnEditChange = [this](TObject *, int, int, const QString &v) { Changes << v; };
        Grid->OnEditingDone = [this](TObject *) { ++Done; };
        Form->Show();
        ddtest::Hands().WaitForActive(Form.get());
        Grid->SetFocus();
        Grid->FocusCell(1, 1, true);
    }
    template <class T> T *Editor() { return dynamic_cast<T *>(Grid->DropDownEditor(Kind)->Control()); }
    TLoomCustomDropDown *Open()
    {
        ddtest::Hands().WaitForActive(Form.get());
        PressKey(VK_F2);
        auto *d = dynamic_cast<TLoomCustomDropDown *>(Grid->DropDownEditor(Kind)->Control());
        return d && d->Visible() && d->Focused() ? d : nullptr;
    }
    ddtest::SteppingClock Clock;
    std::unique_ptr<TForm> Form;
    TLoomStringGrid *Grid = nullptr;
    TEditorType Kind = edNormal;
    QStringList Changes;
    int Done = 0;
};

struct Kind
{
    TEditorType Editor;
    QString Start, Shown; // the cell's text, and how the editor shows it
    // Sets the editor up before the first opening.
    std::function<void(CellsOnForm &)> Prepare;
    // Picks a value with the pop-up open or types one; the cell's text after Enter.
    std::function<void(CellsOnForm &)> Pick;
    QString Picked;
};

void AddItems(TLoomMultiColumnDropDown *d)
{
    for (const char *s : {"red", "green", "blue"})
        d->Items()->Add()->Text()->Add(QString::fromLatin1(s));
    d->Columns()->Add();
}

void AddItems(TCustomLoomGridDropDown *d)
{
    for (const char *s : {"red", "green", "blue"})
        d->Items()->Add()->Text()->Add(QString::fromLatin1(s));
    d->Columns()->Add();
}

const QList<Kind> &Kinds()
{
    static const QList<Kind> kinds = {
        // F2 selects the whole text: typing replaces it.
        {edTrackbarDropDown, "3", "3", nullptr, [](CellsOnForm &) { TypeText(QStringLiteral("7")); }, "7"},
        // The memo's caret starts at the front.
        {edMemoDropDown, "one", "one", nullptr, [](CellsOnForm &) { TypeText(QStringLiteral("two ")); }, "two one"},
        {edCalculatorDropDown, "12", "12.00", nullptr,
         [](CellsOnForm &) {
             PressKey(VK_END);
             TypeText(QStringLiteral("+3"));
         },
         "15.00"},
        {edTimePickerDropDown, "10:20:30", "10:20:30", nullptr, nullptr, ""},
        {edDetailDropDown, "Apple", "Apple",
         [](CellsOnForm &f) {
             for (const char *s : {"Apple", "Apricot", "Banana"})
                 f.Editor<TLoomDetailDropDown>()->Items()->Add()->SetCaption(QString::fromLatin1(s));
         },
         [](CellsOnForm &) {
             PressKey(VK_DOWN, ssAlt);
             PressKey(VK_DOWN);
         },
         "Apricot"},
        {edGridDropDown, "green", "green", [](CellsOnForm &f) { AddItems(f.Editor<TLoomMultiColumnDropDown>()); },
         [](CellsOnForm &) {
             PressKey(VK_DOWN, ssAlt);
             PressKey(VK_DOWN);
         },
         "blue"},
        // Enter in the grid of the pop-up picks the row and closes the pop-up.
        {edLoomGridDropDown, "red", "red", [](CellsOnForm &f) { AddItems(f.Editor<TCustomLoomGridDropDown>()); },
         [](CellsOnForm &) {
             PressKey(VK_DOWN, ssAlt);
             PressKey(VK_DOWN);
             PressKey(VK_RETURN);
         },
         "green"},
    };
    return kinds;
}

} // namespace

TEST(GridDropDownCells, EveryKindOpensPicksAndRestores)
{
    for (const Kind &k : Kinds()) {
        SCOPED_TRACE(EditorTypeNames().value(int(k.Editor)).toStdString());
        CellsOnForm f;
        f.Kind = k.Editor;
        f.Grid->SetCells(1, 1, k.Start);
        if (k.Prepare) {
            ASSERT_NE(f.Grid->DropDownEditor(k.Editor), nullptr);
            k.Prepare(f);
        }

        // F2 opens the editor on the cell, Alt+Down its pop-up.
        TLoomCustomDropDown *d = f.Open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Text(), k.Shown);
        PressKey(VK_DOWN, ssAlt);
        EXPECT_TRUE(d->DroppedDown());
        // Escape closes it all and leaves the cell.
        PressKey(VK_ESCAPE);
        ProcessMessages();
        EXPECT_FALSE(d->DroppedDown());
        EXPECT_FALSE(d->Visible());
        EXPECT_EQ(f.Grid->Cells(1, 1), k.Start);
        EXPECT_TRUE(f.Grid->Focused());

        // A click on the editor's button opens the pop-up too.
        ASSERT_EQ(f.Open(), d);
        Click(d->Button()->SpeedButton());
        EXPECT_TRUE(d->DroppedDown());
        PressKey(VK_ESCAPE);
        ProcessMessages();
        EXPECT_EQ(f.Grid->Cells(1, 1), k.Start);

        // A value picked or typed and Enter: the cell takes it.
        if (!k.Pick)
            continue;
        ASSERT_EQ(f.Open(), d);
        f.Changes.clear();
        const int done = f.Done;
        k.Pick(f);
        PressKey(VK_RETURN);
        ProcessMessages();
        EXPECT_FALSE(d->Visible());
        EXPECT_EQ(f.Grid->Cells(1, 1), k.Picked);
        EXPECT_FALSE(f.Changes.isEmpty());
        EXPECT_GT(f.Done, done);
    }
}

TEST(GridDropDownCells, TheColourPickerWritesTheCellsColour)
{
    CellsOnForm f;
    f.Kind = edColorPickerDropDown;
    f.Grid->SetColors(1, 1, clRed);
    // The editor as the grid makes it: the sixteen standard colours.
    auto *picker = f.Editor<TLoomColorPickerDropDown>();
    ASSERT_EQ(picker->Colors()->Count(), 16);
    EXPECT_EQ(picker->Colors()->Items(0)->Caption(), QStringLiteral("Black"));
    EXPECT_EQ(picker->Colors()->Items(15)->Caption(), QStringLiteral("White"));
    QList<TColor> selected;
    f.Grid->OnColorSelected = [&](TObject *, int, int, TColor c, const QString &) { selected << c; };
    TLoomCustomDropDown *d = f.Open();
    ASSERT_EQ(d, picker);
    EXPECT_EQ(picker->SelectedColor(), clRed);
    // Escape keeps the colour.
    PressKey(VK_DOWN, ssAlt);
    ASSERT_TRUE(picker->DroppedDown());
    PressKey(VK_DOWN);
    PressKey(VK_ESCAPE);
    ProcessMessages();
    EXPECT_EQ(f.Grid->Colors(1, 1), clRed);
    // A colour picked in the list and Enter: the cell's colour and text.
    ASSERT_EQ(f.Open(), d);
    PressKey(VK_DOWN, ssAlt);
    PressKey(VK_DOWN);
    // Down from red is the list's next colour.
    const TColor chosen = picker->SelectedColor();
    EXPECT_EQ(chosen, TColor(0x00FF00));
    EXPECT_EQ(picker->SelectedColorText(), QStringLiteral("Lime"));
    PressKey(VK_RETURN);
    ProcessMessages();
    EXPECT_EQ(f.Grid->Colors(1, 1), chosen);
    EXPECT_EQ(f.Grid->Cells(1, 1), picker->SelectedColorText());
    EXPECT_FALSE(selected.isEmpty());
}

TEST(GridDropDownCells, TheImagePickerWritesTheCellsImage)
{
    CellsOnForm f;
    f.Kind = edImagePickerDropDown;
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    QImage img(64, 16, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    TBitmap bmp;
    bmp.LoadFromImage(img);
    images.Add(&bmp, nullptr);
    f.Grid->GridImages = &images;
    f.Grid->AddImageIdx(1, 1, 1, haLeft, vaTop);
    auto *picker = f.Editor<TLoomImagePickerDropDown>();
    picker->Columns = 2;
    TLoomCustomDropDown *d = f.Open();
    ASSERT_EQ(d, picker);
    EXPECT_EQ(picker->Items()->Count(), 4);
    EXPECT_EQ(picker->ImageIndex(), 1);
    // Down moves by Columns in the open grid of images.
    PressKey(VK_DOWN, ssAlt);
    ASSERT_TRUE(picker->DroppedDown());
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    ProcessMessages();
    int idx = -1;
    ASSERT_TRUE(f.Grid->GetImageIdx(1, 1, idx));
    EXPECT_EQ(idx, 3);
    // Escape restores the image of the opening.
    ASSERT_EQ(f.Open(), d);
    PressKey(VK_DOWN, ssAlt);
    PressKey(VK_UP);
    PressKey(VK_ESCAPE);
    ProcessMessages();
    ASSERT_TRUE(f.Grid->GetImageIdx(1, 1, idx));
    EXPECT_EQ(idx, 3);
    f.Grid->GridImages = nullptr;
}

// The grid's list drop-downs open on the cell's row: F4 and Enter right away
// keep the cell.
TEST(GridDropDownCells, EnterRightAfterOpeningKeepsTheCell)
{
    for (const TEditorType kind : {edLoomGridDropDown, edGridDropDown}) {
        SCOPED_TRACE(EditorTypeNames().value(int(kind)).toStdString());
        CellsOnForm f;
        f.Kind = kind;
        f.Grid->SetCells(1, 1, QStringLiteral("blue"));
        ASSERT_NE(f.Grid->DropDownEditor(kind), nullptr);
        if (kind == edLoomGridDropDown)
            AddItems(f.Editor<TCustomLoomGridDropDown>());
        else
            AddItems(f.Editor<TLoomMultiColumnDropDown>());
        TLoomCustomDropDown *d = f.Open();
        ASSERT_NE(d, nullptr);
        PressKey(VK_F4);
        ASSERT_TRUE(d->DroppedDown());
        PressKey(VK_RETURN);
        ProcessMessages();
        EXPECT_FALSE(d->DroppedDown());
        EXPECT_EQ(f.Grid->Cells(1, 1), QStringLiteral("blue"));
    }
}

// A time cell opens at its time: hours of one digit, and hours and minutes
// without seconds, are times.
TEST(GridDropDownCells, TimeCellsOpenAtTheirTime)
{
    struct Row
    {
        const char *Cell, *Shown;
    };
    for (const Row r : {Row{"7:30:00", "07:30:00"}, Row{"07:30", "07:30:00"}, Row{"12:20", "12:20:00"},
                        Row{"23:59:59", "23:59:59"}, Row{"24:00", "00:00:00"}, Row{"7:3", "00:00:00"}}) {
        CellsOnForm f;
        f.Kind = edTimePickerDropDown;
        f.Grid->SetCells(1, 1, QString::fromLatin1(r.Cell));
        auto *d = dynamic_cast<TLoomTimePickerDropDown *>(f.Open());
        ASSERT_NE(d, nullptr) << r.Cell;
        EXPECT_EQ(d->Text(), QString::fromLatin1(r.Shown)) << r.Cell;
        // The clock opens at that time too.
        PressKey(VK_DOWN, ssAlt);
        ASSERT_TRUE(d->DroppedDown());
        EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn:ss"), d->Watch()->Time()), QString::fromLatin1(r.Shown)) << r.Cell;
        PressKey(VK_ESCAPE);
        ProcessMessages();
        EXPECT_EQ(f.Grid->Cells(1, 1), QString::fromLatin1(r.Cell));
    }
}
