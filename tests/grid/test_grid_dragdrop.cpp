// Drag and drop of the string grid through the platform's system drag
// events with synthetic data: the text block a drop pastes and selects,
// inserted and appended rows, the header row, files, rich text and URLs,
// columns, and what a drag out of the grid offers and leaves behind.

#include "controls/gridundo.h"
#include "grid/columngrid.h"
#include "grid/gridclipboard.h"
#include "grid/griddragdrop.h"
#include "grid/gridunit.h"
#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "grid_io/gridio_hooks.h"
#include "platform/gui_test_controls.h"
#include "platform/ui/dragdrop.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

// Records the drag a grid starts and answers with a drop of the given effect.
class RecordingDrag : public TDragDropService
{
public:
    RecordingDrag() { m_previous = SetDragDropService(this); }
    ~RecordingDrag() override { SetDragDropService(m_previous); }
    int DoDragDrop(TWinControl *Source, const TDragData &Data, IDropSource *DropSource, int OkEffects,
                   int &Effect) override
    {
        ++Drags;
        Dragged = Data;
        Allowed = OkEffects;
        this->Source = Source;
        if (OnDrag)
            Answer = OnDrag(Data);
        DropSource->GiveFeedback(Answer);
        DropSource->QueryContinueDrag(false, Answer == DROPEFFECT_NONE ? MK_LBUTTON : 0);
        Effect = Answer;
        if (Answer == DROPEFFECT_NONE) {
            DropSource->QueryContinueDrag(true, 0);
            return DRAGDROP_S_CANCEL;
        }
        return DRAGDROP_S_DROP;
    }
    int Drags = 0;
    TDragData Dragged;
    int Allowed = 0;
    int Answer = DROPEFFECT_MOVE;
    TWinControl *Source = nullptr;
    std::function<int(const TDragData &)> OnDrag;

private:
    TDragDropService *m_previous = nullptr;
};

class DragDropTest : public StringGridOnForm
{
protected:
    void TearDown() override
    {
        GridIOHooks() = TGridIOHooks();
        SetLSGDragFlag(false);
        StringGridOnForm::TearDown();
    }
    TLoomStringGrid *Target(int cols = 6, int rows = 8)
    {
        TLoomStringGrid *g = NewGrid(cols, rows);
        g->SetOptions(g->Options() | goEditing);
        g->DragDropSettings()->SetOleDropTarget(true);
        g->OnOleDropped = [this](TObject *, const TGridRect &r) { Dropped.push_back(r); };
        return g;
    }
    static TPoint At(TLoomStringGrid *g, int col, int row)
    {
        const TRect r = g->CellRect(col, row);
        return g->ClientToScreen(TPoint(r.Left + 3, r.Top + 3));
    }
    static int DropText(TLoomStringGrid *g, const QString &text, const TPoint &screen)
    {
        TDragData d;
        d.SetText(text);
        return DragDataOverWindow(g, d, {screen});
    }
    std::vector<TGridRect> Dropped;
};

const QString Block = QStringLiteral("a\tb\tc\r\nd\te\tf");

} // namespace

TEST_F(DragDropTest, MeasuringATextBlock)
{
    struct Case
    {
        QString text;
        int cols, lines;
    };
    const Case cases[] = {
        {Block, 3, 1},
        {QStringLiteral("x"), 1, 0},
        {QStringLiteral("a\tb\r\n\r\nc\r\n"), 2, 1}, // empty lines do not count
        {QStringLiteral("a\rb\tc\td\r"), 3, 1},
        {QString(), 0, 0},
    };
    for (const Case &c : cases) {
        int cols = -1, lines = -1;
        TLoomStringGrid::MeasureTabText(c.text, cols, lines);
        EXPECT_EQ(cols, c.cols) << c.text.toStdString();
        EXPECT_EQ(lines, c.lines) << c.text.toStdString();
    }
}

TEST_F(DragDropTest, ADroppedTextBlockIsPastedAndSelectedWhereItLands)
{
    TLoomStringGrid *g = Target();
    ASSERT_TRUE(g->OleDropTargetAssigned());
    QStringList asked;
    g->OnOleDrop = [&](TObject *, int ARow, int ACol, const QString &Data, bool &) {
        asked << QStringLiteral("%1,%2:%3").arg(ACol).arg(ARow).arg(Data.size());
    };
    EXPECT_EQ(DropText(g, Block, At(g, 2, 3)), DROPEFFECT_MOVE);
    EXPECT_EQ(asked, QStringList{QStringLiteral("2,3:%1").arg(Block.size())});
    EXPECT_EQ(g->Cells(2, 3), "a");
    EXPECT_EQ(g->Cells(4, 3), "c");
    EXPECT_EQ(g->Cells(3, 4), "e");
    EXPECT_EQ(g->Selection(), TGridRect(2, 3, 4, 4));
    ASSERT_EQ(Dropped.size(), 1u);
    EXPECT_EQ(Dropped[0], TGridRect(2, 3, 4, 4));
    // Ctrl asks for a copy.
    EXPECT_EQ(DragDataOverWindow(g, [] { TDragData d; d.SetText("z"); return d; }(), {At(g, 1, 1)}, MK_CONTROL),
              DROPEFFECT_COPY);

    // With OleInsertRows two rows make room first.
    TLoomStringGrid *h = Target();
    h->DragDropSettings()->OleInsertRows = true;
    h->SetCells(2, 3, "old3");
    h->SetCells(2, 4, "old4");
    DropText(h, Block, At(h, 2, 3));
    EXPECT_EQ(h->RowCount(), 10);
    EXPECT_EQ(h->Cells(2, 3), "a");
    EXPECT_EQ(h->Cells(2, 4), "d");
    EXPECT_EQ(h->Cells(2, 5), "old3");
    EXPECT_EQ(h->Cells(2, 6), "old4");
}

TEST_F(DragDropTest, BelowTheLastRowADropAppendsOnlyWithEntireAndAppendRows)
{
    TLoomStringGrid *g = Target(4, 3);
    g->DragDropSettings()->OleInsertRows = true;
    const TRect last = g->CellRect(1, 2);
    const TPoint below = g->ClientToScreen(TPoint(last.Left + 3, last.Bottom + 20));
    DropText(g, Block, below);
    EXPECT_EQ(g->RowCount(), 3) << "no append without both settings";
    EXPECT_TRUE(Dropped.empty() || Dropped.back() == TGridRect(-1, -1, -1, -1));

    g->DragDropSettings()->OleEntireRows = true;
    g->DragDropSettings()->OleAppendRows = true;
    g->SetCells(1, 2, "last");
    DropText(g, Block, below);
    EXPECT_EQ(g->RowCount(), 5);
    EXPECT_EQ(g->Cells(1, 2), "last");
    EXPECT_EQ(g->Cells(1, 3), "a") << "after the old last row, from the first data column";
    EXPECT_EQ(g->Cells(3, 4), "f");
    EXPECT_EQ(Dropped.back(), TGridRect(1, 3, 3, 4));
}

TEST_F(DragDropTest, HeaderRowsAndGridsThatTakeNoPasteRefuseTheText)
{
    TLoomStringGrid *g = Target();
    g->SetCells(2, 0, "Head");
    EXPECT_EQ(DropText(g, Block, At(g, 2, 0)), DROPEFFECT_NONE);
    EXPECT_EQ(g->Cells(2, 0), "Head");
    EXPECT_TRUE(Dropped.empty());

    // Without editing the drop pastes nothing: the selection stays and the
    // drop reports no cells.
    g->SetOptions(g->Options() & ~TGridOptions(goEditing));
    g->FocusCell(1, 1);
    const TGridRect before = g->Selection();
    DropText(g, Block, At(g, 2, 3));
    EXPECT_EQ(g->Cells(2, 3), "");
    EXPECT_EQ(g->Selection(), before);
    ASSERT_EQ(Dropped.size(), 1u);
    EXPECT_EQ(Dropped[0], TGridRect(-1, -1, -1, -1));

    // A handler that refuses the drop also leaves everything.
    g->SetOptions(g->Options() | goEditing);
    g->OnOleDrop = [](TObject *, int, int, const QString &, bool &Allow) { Allow = false; };
    DropText(g, Block, At(g, 2, 3));
    EXPECT_EQ(g->Cells(2, 3), "");
    EXPECT_EQ(Dropped.back(), TGridRect(-1, -1, -1, -1));
}

TEST_F(DragDropTest, OneDroppedCsvFileIsOfferedToTheLoaders)
{
    TLoomStringGrid *g = Target();
    QStringList loaded;
    GridIOHooks().LoadFromCSV = [&](TLoomStringGrid *, const QString &f, int max) {
        loaded << "csv:" + f + ":" + QString::number(max);
    };
    GridIOHooks().LoadFromXLS = [&](TLoomStringGrid *, const QString &f) { loaded << "xls:" + f; };
    QStringList asked;
    g->OnOleDrop = [&](TObject *, int ARow, int ACol, const QString &Data, bool &) {
        asked << QStringLiteral("%1,%2:%3").arg(ACol).arg(ARow).arg(Data);
    };
    auto drop = [&](const QStringList &files) {
        TDragData d;
        d.SetFiles(files);
        return DragDataOverWindow(g, d, {At(g, 2, 2)});
    };
    EXPECT_NE(drop({QStringLiteral("/tmp/meters.csv")}), DROPEFFECT_NONE);
    EXPECT_EQ(loaded, QStringList{QStringLiteral("csv:/tmp/meters.csv:-1")});
    EXPECT_EQ(asked, QStringList{QStringLiteral("-1,-1:/tmp/meters.csv")});

    loaded.clear();
    drop({QStringLiteral("/tmp/a.csv"), QStringLiteral("/tmp/b.csv")});
    EXPECT_TRUE(loaded.isEmpty()) << "two files are ignored";
    drop({QStringLiteral("/tmp/notes.txt")});
    EXPECT_TRUE(loaded.isEmpty());
    drop({QStringLiteral("/tmp/book.CSV.xls")});
    EXPECT_EQ(loaded, (QStringList{QStringLiteral("csv:/tmp/book.CSV.xls:-1"), QStringLiteral("xls:/tmp/book.CSV.xls")}));

    // OnOleDropFile may refuse.
    loaded.clear();
    g->OnOleDropFile = [](TObject *, int, int, const QString &, bool &Allow) { Allow = false; };
    drop({QStringLiteral("/tmp/meters.csv")});
    EXPECT_TRUE(loaded.isEmpty());
    // Files are not taken at all with OleAcceptFiles off.
    g->OnOleDropFile = nullptr;
    g->DragDropSettings()->OleAcceptFiles = false;
    g->DragDropSettings()->SetOleDropTarget(true);
    EXPECT_EQ(drop({QStringLiteral("/tmp/meters.csv")}), DROPEFFECT_NONE);
    EXPECT_TRUE(loaded.isEmpty());
}

TEST_F(DragDropTest, UrlsAndRichTextLandRawInOneCellAndTheRichTextSwitchIsShared)
{
    TLoomStringGrid *g = Target();
    TLoomStringGrid *other = Target();
    QString url;
    g->OnOleDropURL = [&](TObject *, int, int, const QString &U, bool &) { url = U; };
    TDragData link;
    link.SetURL(QStringLiteral("https://example.invalid/a?b=1"));
    DragDataOverWindow(g, link, {At(g, 3, 2)});
    EXPECT_EQ(url, QStringLiteral("https://example.invalid/a?b=1"));
    EXPECT_EQ(g->Cells(3, 2), url);

    const QByteArray rtf("{\\rtf1\\ansi \\b bold\\b0}");
    TDragData rich;
    rich.SetData(RichTextDragFormat(), rtf);
    EXPECT_EQ(DragDataOverWindow(other, rich, {At(other, 2, 2)}), DROPEFFECT_NONE) << "rich text is off";
    g->DragDropSettings()->SetOleDropRTF(true);
    EXPECT_TRUE(LSGDragFlag());
    EXPECT_NE(DragDataOverWindow(other, rich, {At(other, 2, 2)}), DROPEFFECT_NONE) << "every grid takes it now";
    EXPECT_EQ(other->Cells(2, 2), QString::fromLatin1(rtf));
}

TEST_F(DragDropTest, ADragOffersTheTextAndTheGridCellsAndAMoveClearsThem)
{
    TLoomStringGrid *g = Target();
    g->DragDropSettings()->OleDropSource = true;
    for (int c = 1; c < 4; ++c)
        for (int r = 1; r < 4; ++r)
            g->SetCells(c, r, QStringLiteral("%1%2").arg(c).arg(r));
    g->Navigation()->AllowFmtClipboard = true;
    GridIOHooks().SaveRectToBinStream = [](TLoomStringGrid *, const TGridRect &R, TStream *S) {
        const QByteArray b = QStringLiteral("cells %1 %2 %3 %4").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom).toUtf8();
        S->Write(b.constData(), int(b.size()));
    };
    g->SetSelection(TGridRect(1, 1, 2, 2));
    int stopped = -1;
    g->OnOleDragStop = [&](TObject *, int e) { stopped = e; };
    RecordingDrag drag;
    drag.Answer = DROPEFFECT_COPY;
    EXPECT_EQ(g->OleDragStart(1, 1), DRAGDROP_S_DROP);
    ASSERT_EQ(drag.Drags, 1);
    EXPECT_EQ(drag.Source, g);
    EXPECT_EQ(drag.Allowed, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    EXPECT_EQ(drag.Dragged.Text(), GetSelectionAsText(g)) << "the clipboard's text";
    // The cells block: the stream's length, four zero bytes, the stream.
    EXPECT_EQ(drag.Dragged.Data(GridCellsClipboardFormat()), QByteArray("\x0d\0\0\0\0\0\0\0cells 1 1 2 2", 21));
    EXPECT_FALSE(drag.Dragged.HasFormat(RichTextDragFormat())) << "no rich text while the switch is off";
    EXPECT_EQ(stopped, DROPEFFECT_COPY);
    EXPECT_EQ(g->Cells(1, 1), "11") << "a copy leaves the cells";

    drag.Answer = DROPEFFECT_MOVE;
    g->OleDragStart(1, 1);
    EXPECT_EQ(g->Cells(1, 1), "");
    EXPECT_EQ(g->Cells(2, 2), "");
    EXPECT_EQ(g->Cells(3, 3), "33");

    // Without the grid's clipboard format only text travels; a veto starts nothing.
    g->Navigation()->AllowFmtClipboard = false;
    g->OleDragStart(3, 3);
    EXPECT_FALSE(drag.Dragged.HasFormat(GridCellsClipboardFormat()));
    g->OnOleDrag = [](TObject *, int, int, const QString &, bool &Allow) { Allow = false; };
    const int before = drag.Drags;
    EXPECT_EQ(g->OleDragStart(3, 3), DRAGDROP_S_CANCEL);
    EXPECT_EQ(drag.Drags, before);
}

TEST_F(DragDropTest, ADropThatStoresNothingAnswersNoEffect)
{
    // The source of a move deletes its data on the answer, so only a drop
    // that stored something may answer one.
    TLoomStringGrid *g = Target();
    g->SetOptions(g->Options() & ~TGridOptions(goEditing));
    EXPECT_EQ(DropText(g, Block, At(g, 2, 3)), DROPEFFECT_NONE) << "no editing";
    g->SetOptions(g->Options() | goEditing);
    g->OnOleDrop = [](TObject *, int, int, const QString &, bool &Allow) { Allow = false; };
    EXPECT_EQ(DropText(g, Block, At(g, 2, 3)), DROPEFFECT_NONE) << "refused";
    TDragData url;
    url.SetURL(QStringLiteral("https://example.invalid/"));
    g->OnOleDropURL = [](TObject *, int, int, const QString &, bool &Allow) { Allow = false; };
    EXPECT_EQ(DragDataOverWindow(g, url, {At(g, 2, 2)}), DROPEFFECT_NONE) << "refused address";
    g->OnOleDrop = nullptr;
    EXPECT_EQ(DropText(g, Block, At(g, 2, 3)), DROPEFFECT_MOVE) << "stored";

    // A file the import cannot read is reported and stores nothing.
    GridIOHooks().LoadFromCSV = [](TLoomStringGrid *, const QString &, int) {
        throw EFOpenError(QStringLiteral("Cannot open file"));
    };
    TDragData file;
    file.SetFiles({QStringLiteral("/tmp/unreadable.csv")});
    EXPECT_EQ(DragDataOverWindow(g, file, {At(g, 2, 2)}), DROPEFFECT_NONE);
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_TRUE(Boxes->Last().Text.contains(QStringLiteral("Cannot open file")));
}

TEST_F(DragDropTest, ADraggedHeaderMovesItsColumnWhereTheTargetHeaderTakesIt)
{
    TLoomStringGrid *g = Target();
    g->DragDropSettings()->OleColumnDragDrop = true;
    g->DragDropSettings()->OleColumnReorder = true;
    g->DragDropSettings()->ShowCells = false;
    for (int c = 0; c < 6; ++c)
        g->SetCells(c, 0, QStringLiteral("H%1").arg(c));
    int droppedCol = -1, onto = -1;
    g->OnOleDropCol = [&](TObject *, int, int ACol, int DropCol) {
        onto = ACol;
        droppedCol = DropCol;
    };
    RecordingDrag drag;
    int overBody = -1;
    drag.OnDrag = [&](const TDragData &d) {
        overBody = DragDataOverWindow(g, d, {At(g, 4, 3)}, 0, DROPEFFECT_COPY | DROPEFFECT_MOVE, false);
        return DragDataOverWindow(g, d, {At(g, 4, 0)});
    };
    g->OleDragStart(1, 0);
    ASSERT_TRUE(drag.Dragged.HasFormat(GridColumnDragFormat()));
    EXPECT_EQ(overBody, DROPEFFECT_NONE) << "a column is taken only over a header";
    EXPECT_EQ(droppedCol, 1);
    EXPECT_EQ(onto, 4);
    EXPECT_EQ(g->Cells(4, 0), "H1");
    EXPECT_EQ(g->Cells(1, 0), "H2");
    EXPECT_FALSE(g->MoveButton && g->MoveButton->Visible());
}

TEST_F(DragDropTest, APressOnTheSelectionDragsItWhenThePointerLeavesByMoreThanThreePixels)
{
    TLoomStringGrid *g = NewGrid(6, 8);
    g->DragDropSettings()->OleDropSource = true;
    for (int c = 1; c < 6; ++c)
        for (int r = 1; r < 8; ++r)
            g->SetCells(c, r, QStringLiteral("%1%2").arg(c).arg(r));
    const TGridRect block(1, 1, 3, 2);
    const TRect cell = g->CellRect(2, 2);
    const TPoint p((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    struct Case
    {
        int DX, DY;
        bool Drags;
    } cases[] = {{0, 0, false}, {3, 0, false}, {-3, 3, false}, {4, 0, true}, {0, -4, true}, {-5, 6, true}};
    int clicks = 0;
    g->OnClickCell = [&](TObject *, int, int) { ++clicks; };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "by " << k.DX << "," << k.DY);
        g->SetSelection(block);
        RecordingDrag drag;
        drag.Answer = DROPEFFECT_COPY;
        clicks = 0;
        MouseDown(g, p.X, p.Y);
        EXPECT_TRUE(g->SelectionClick());
        EXPECT_EQ(clicks, 1);
        if (k.DX != 0 || k.DY != 0)
            MouseMove(g, p.X + k.DX, p.Y + k.DY, Qt::LeftButton);
        ASSERT_EQ(drag.Drags, k.Drags ? 1 : 0);
        EXPECT_EQ(g->Selection(), block) << "waiting for the drag keeps the selection";
        MouseUp(g, p.X + k.DX, p.Y + k.DY);
        if (k.Drags) {
            EXPECT_EQ(drag.Dragged.Text(), GetSelectionAsText(g));
            EXPECT_TRUE(drag.Dragged.Text().contains(QLatin1String("11\t21\t31")));
            EXPECT_EQ(g->Selection(), block);
        } else {
            EXPECT_EQ(g->Selection(), TGridRect(2, 2, 2, 2)) << "a click selects the pressed cell alone";
        }
        EXPECT_FALSE(g->SelectionClick());
    }

    // Moved onto a stand-in target grid: the text lands there and the move
    // clears the cells it took.
    TLoomStringGrid *t = Target();
    g->SetSelection(block);
    RecordingDrag drag;
    drag.OnDrag = [&](const TDragData &d) { return DragDataOverWindow(t, d, {At(t, 2, 3)}); };
    MouseDown(g, p.X, p.Y);
    MouseMove(g, p.X + 10, p.Y + 10, Qt::LeftButton);
    EXPECT_EQ(t->Cells(2, 3), "11");
    EXPECT_EQ(t->Cells(4, 4), "32");
    EXPECT_EQ(g->Cells(2, 2), "");
    EXPECT_EQ(g->Cells(4, 2), "42");

    // With disjunct rows a Ctrl click on a selected row deselects it and
    // reports the cell, not the pointer, to OnMouseUp.
    g->MouseActions()->SetDisjunctRowSelect(true);
    g->SetRowSelect(3, true);
    TPoint reported(-1, -1);
    g->OnMouseUp = [&](TObject *, TMouseButton, TShiftState, int X, int Y) { reported = TPoint(X, Y); };
    const TRect row3 = g->CellRect(4, 3);
    MouseDown(g, row3.Left + 10, row3.Top + 10, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(g->SelectionClick());
    MouseUp(g, row3.Left + 10, row3.Top + 10, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(reported, TPoint(4, 3));
    EXPECT_FALSE(g->RowSelect(3));
    g->OnMouseUp = nullptr;
    g->MouseActions()->SetDisjunctRowSelect(false);

    // Not on the selection, or with editing on: an ordinary press.
    g->SetSelection(block);
    MouseDown(g, g->CellRect(4, 4).Left + 10, g->CellRect(4, 4).Top + 10);
    EXPECT_FALSE(g->SelectionClick());
    MouseUp(g, g->CellRect(4, 4).Left + 10, g->CellRect(4, 4).Top + 10);
    g->SetOptions(g->Options() | goEditing);
    g->SetSelection(block);
    MouseDown(g, p.X, p.Y);
    EXPECT_FALSE(g->SelectionClick());
    MouseUp(g, p.X, p.Y);
}

// A move dropped onto its own grid over part of its own selection keeps what
// the drop wrote there and clears only the rest of the source.
TEST_F(DragDropTest, AMoveOntoItsOwnSelectionLosesNoCell)
{
    TLoomStringGrid *g = Target();
    g->DragDropSettings()->OleDropSource = true;
    for (int c = 1; c < 4; ++c)
        for (int r = 1; r < 4; ++r)
            g->SetCells(c, r, QStringLiteral("%1%2").arg(c).arg(r));
    g->SetSelection(TGridRect(1, 1, 2, 2));
    RecordingDrag drag;
    drag.OnDrag = [&](const TDragData &d) { return DragDataOverWindow(g, d, {At(g, 2, 2)}); };
    EXPECT_EQ(g->OleDragStart(1, 1), DRAGDROP_S_DROP);
    const std::vector<std::pair<TPoint, QString>> expected = {
        {{1, 1}, ""}, {{2, 1}, ""}, {{1, 2}, ""}, {{2, 2}, "11"}, {{3, 2}, "21"}, {{2, 3}, "12"}, {{3, 3}, "22"},
        {{1, 3}, "13"}, {{3, 1}, "31"}};
    for (const auto &[at, text] : expected)
        EXPECT_EQ(g->Cells(at.X, at.Y), text) << at.X << "," << at.Y;
}

// A move between grids clears the source only when the target stored every
// dragged cell: a target that stores part answers copy (the source keeps its
// block), one that stores nothing answers no effect. The dragged text and the
// grid's own cell format alike.
TEST_F(DragDropTest, AMoveThatTheTargetStoresOnlyInPartKeepsTheSource)
{
    struct Case
    {
        const char *what;
        std::function<void(TLoomStringGrid *)> refuse; // on the target
        std::vector<std::pair<TPoint, QString>> stored; // target cells after the drop
        int effect;
    } cases[] = {
        {"every cell stored", [](TLoomStringGrid *) {}, {{{2, 2}, "11"}, {{3, 2}, "21"}, {{2, 3}, "12"}, {{3, 3}, "22"}},
         DROPEFFECT_MOVE},
        {"read-only target cells",
         [](TLoomStringGrid *t) {
             for (int c = 2; c <= 3; ++c)
                 for (int r = 2; r <= 3; ++r)
                     t->SetReadOnly(c, r, true);
         },
         {{{2, 2}, "t"}, {{3, 3}, "t"}}, DROPEFFECT_NONE},
        {"one read-only target cell", [](TLoomStringGrid *t) { t->SetReadOnly(3, 3, true); },
         {{{2, 2}, "11"}, {{3, 2}, "21"}, {{2, 3}, "12"}, {{3, 3}, "t"}}, DROPEFFECT_COPY},
        {"a refusing paste handler",
         [](TLoomStringGrid *t) {
             t->OnClipboardBeforePasteCell = [](TObject *, int, int, QString &, bool &Allow) { Allow = false; };
         },
         {{{2, 2}, "t"}}, DROPEFFECT_NONE},
        {"an edit handler refusing one column",
         [](TLoomStringGrid *t) {
             t->OnCanEditCell = [](TObject *, int, int ACol, bool &Allow) { Allow = ACol != 2; };
         },
         {{{2, 2}, "t"}, {{3, 2}, "21"}, {{2, 3}, "t"}, {{3, 3}, "22"}}, DROPEFFECT_COPY},
        {"one read-only column of a column grid",
         [](TLoomStringGrid *t) { static_cast<ZAzoRadoroDero *>(t)->Columns()->Items(3)->ReadOnly = true; },
         {{{2, 2}, "11"}, {{3, 2}, "t"}, {{2, 3}, "12"}, {{3, 3}, "t"}}, DROPEFFECT_COPY},
    };
    InstallGridIOHooks();
    for (const bool cellFormat : {false, true}) {
        for (const Case &k : cases) {
            SCOPED_TRACE(testing::Message() << k.what << (cellFormat ? " (cell format)" : " (text)"));
            TLoomStringGrid *g = Target();
            g->DragDropSettings()->OleDropSource = true;
            g->Navigation()->AllowFmtClipboard = cellFormat;
            for (int c = 1; c <= 2; ++c)
                for (int r = 1; r <= 2; ++r)
                    g->SetCells(c, r, QStringLiteral("%1%2").arg(c).arg(r));
            g->SetSelection(TGridRect(1, 1, 2, 2));

            TForm *f = NewForm(420, 270);
            auto *t = new ZAzoRadoroDero(f);
            t->SetParent(f);
            t->SetColCount(6);
            t->SetRowCount(6);
            t->SetBounds(10, 10, 400, 250);
            t->SetOptions(t->Options() | goEditing);
            t->DragDropSettings()->SetOleDropTarget(true);
            f->Show();
            ProcessMessages();
            for (int c = 2; c <= 3; ++c)
                for (int r = 2; r <= 3; ++r)
                    t->SetCells(c, r, "t");
            k.refuse(t);

            RecordingDrag drag;
            int answered = -1;
            drag.OnDrag = [&](const TDragData &d) { return answered = DragDataOverWindow(t, d, {At(t, 2, 2)}); };
            g->OleDragStart(1, 1);
            EXPECT_EQ(answered, k.effect);
            EXPECT_EQ(drag.Dragged.HasFormat(GridCellsClipboardFormat()), cellFormat);
            for (const auto &[at, text] : k.stored)
                EXPECT_EQ(t->Cells(at.X, at.Y), text) << at.X << "," << at.Y;
            const bool moved = k.effect == DROPEFFECT_MOVE;
            EXPECT_EQ(g->Cells(1, 1), moved ? "" : "11");
            EXPECT_EQ(g->Cells(2, 2), moved ? "" : "22");
        }
    }
}

// The effect a drop takes: copy with Ctrl, else move where the source
// allows it, else copy; a source that allows neither gets no drop.
TEST_F(DragDropTest, TheEffectIsOneTheSourceAllows)
{
    TLoomStringGrid *g = Target();
    struct Case
    {
        int keys, allowed, effect;
    } cases[] = {
        {0, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {MK_CONTROL, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
        {0, DROPEFFECT_COPY, DROPEFFECT_COPY},
        {MK_CONTROL, DROPEFFECT_MOVE, DROPEFFECT_NONE},
        {0, DROPEFFECT_LINK, DROPEFFECT_NONE},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.keys << " " << k.allowed);
        g->SetCells(2, 2, "before");
        TDragData d;
        d.SetText("dropped");
        EXPECT_EQ(DragDataOverWindow(g, d, {At(g, 2, 2)}, k.keys, k.allowed), k.effect);
        EXPECT_EQ(g->Cells(2, 2), k.effect == DROPEFFECT_NONE ? "before" : "dropped");
    }
}

// The data object of a grid drag: the formats it lists and gives, and the
// enumerator's steps.
TEST(GridDragData, TheDataObjectListsAndGivesItsFormats)
{
    const QByteArray stream(100, 'x');
    const TSourceDataObject cells("a\tb", "", -1, &stream);
    const TSourceDataObject column("", "", 3, nullptr);
    auto list = [](const TSourceDataObject &o) {
        std::unique_ptr<TSourceEnumFormatEtc> e;
        EXPECT_EQ(o.EnumFormatEtc(DATADIR_GET, e), DD_S_OK);
        TFormatEtc f[5];
        int n = 0;
        EXPECT_EQ(e->Next(5, f, &n), DD_S_FALSE);
        std::vector<UINT> formats;
        for (int i = 0; i < n; ++i)
            formats.push_back(f[i].Format);
        return formats;
    };
    const UINT rtf = RichTextDragFormat();
    EXPECT_EQ(list(cells), (std::vector<UINT>{CF_TEXT, CF_UNICODETEXT, rtf, GridCellsClipboardFormat()}));
    EXPECT_EQ(list(column), (std::vector<UINT>{CF_TEXT, CF_UNICODETEXT, rtf, GridColumnDragFormat()}));
    std::unique_ptr<TSourceEnumFormatEtc> none;
    EXPECT_EQ(cells.EnumFormatEtc(2, none), DD_E_NOTIMPL);
    EXPECT_EQ(none, nullptr);

    QByteArray block;
    ASSERT_EQ(cells.GetData(TFormatEtc{GridCellsClipboardFormat()}, block), DD_S_OK);
    EXPECT_EQ(block.size(), 108);
    EXPECT_EQ(block.left(8), QByteArray("\x64\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(cells.GetData(TFormatEtc{CF_UNICODETEXT}, block), DD_S_OK);
    EXPECT_EQ(block, QByteArray("a\0\t\0b\0\0\0", 8));
    EXPECT_EQ(column.GetData(TFormatEtc{GridColumnDragFormat()}, block), DD_S_OK);
    EXPECT_EQ(block, QByteArray("\3\0\0\0", 4));
    // The text entries of a column drag, another aspect or medium, and the
    // rich text while the switch is off are refused.
    for (const auto &[object, format] : {std::pair{&column, TFormatEtc{CF_TEXT}},
                                         std::pair{&cells, TFormatEtc{CF_TEXT, 4}},
                                         std::pair{&cells, TFormatEtc{CF_TEXT, 1, -1, 4}},
                                         std::pair{&cells, TFormatEtc{rtf}}}) {
        EXPECT_EQ(object->QueryGetData(format), DV_E_FORMATETC);
        EXPECT_EQ(object->GetData(format, block), DV_E_FORMATETC);
        EXPECT_TRUE(block.isEmpty());
    }

    TSourceEnumFormatEtc e(true, true);
    EXPECT_EQ(e.Skip(4), DD_S_OK);
    auto clone = e.Clone();
    TFormatEtc f;
    EXPECT_EQ(clone->Next(1, &f, nullptr), DD_S_OK);
    EXPECT_EQ(f.Format, GridCellsClipboardFormat());
    EXPECT_EQ(e.Skip(2), DD_S_FALSE);
    EXPECT_EQ(e.Next(1, &f, nullptr), DD_S_FALSE);
    EXPECT_EQ(e.Reset(), DD_S_OK);
    EXPECT_EQ(e.Next(1, &f, nullptr), DD_S_OK);
    EXPECT_EQ(f.Format, UINT(CF_TEXT));
}

// What a drop delivers, by the formats the drag carries.
TEST(GridDragData, ADropDeliversByTheFormatsItCarries)
{
    struct Target : TLSGDropTarget
    {
        Target() : TLSGDropTarget(nullptr) {}
        std::vector<std::string> Got;
        bool DropText(const TPoint &, const QString &T) override
        {
            Got.push_back("text " + T.toStdString());
            return true;
        }
        bool DropStream(const TPoint &, TMemoryStream *S) override
        {
            Got.push_back("cells " + S->Bytes().toStdString());
            return true;
        }
        bool DropCol(const TPoint &, int C) override
        {
            Got.push_back("col " + std::to_string(C));
            return true;
        }
        bool DropRTF(const TPoint &, const QString &T) override
        {
            Got.push_back("rtf " + T.toStdString());
            return true;
        }
        bool DropFiles(const TPoint &, const QStringList &F) override
        {
            Got.push_back("files " + F.join(',').toStdString());
            return true;
        }
        bool DropURL(const TPoint &, const QString &U) override
        {
            Got.push_back("url " + U.toStdString());
            return true;
        }
    };
    // Any stream passes the check at drag-enter here.
    GridIOHooks().CheckBinStream = [](TStream *, int &, int &, int32_t &) {};
    const QByteArray stream("grid");
    TDragData cells = TSourceDataObject("t", "{\\rtf1 r}", -1, &stream).DragData();
    TDragData all;
    all.SetText("t");
    all.SetFiles({"/tmp/a.csv"});
    all.SetURL("http://example.org/");
    TDragData column = TSourceDataObject("", "", 2, nullptr).DragData();
    column.SetText("t");
    TDragData rtfOnly;
    rtfOnly.SetData(RichTextDragFormat(), QByteArray("{\\rtf1 r}\0", 10));
    struct Case
    {
        const char *what;
        const TDragData *data;
        bool rtfSwitch, acceptAll;
        int effect;
        std::vector<std::string> got;
    } cases[] = {
        {"cells before rich text and text", &cells, true, true, DROPEFFECT_MOVE, {"cells grid"}},
        {"text, files and the address in order (a copy)", &all, false, true, DROPEFFECT_COPY,
         {"text t", "files /tmp/a.csv", "url http://example.org/"}},
        {"a column and nothing else", &column, false, true, DROPEFFECT_MOVE, {"col 2"}},
        {"rich text with the switch", &rtfOnly, true, true, DROPEFFECT_MOVE, {"rtf {\\rtf1 r}"}},
        {"rich text without it is refused", &rtfOnly, false, true, DROPEFFECT_NONE, {}},
        {"cells whatever the switches say", &cells, false, false, DROPEFFECT_MOVE, {"cells grid"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        SetLSGDragFlag(k.rtfSwitch);
        Target t;
        t.FAcceptCols = k.acceptAll;
        t.FAcceptText = t.FAcceptFiles = t.FAcceptURLs = k.acceptAll;
        int effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        t.DragEnter(*k.data, 0, TPoint(0, 0), effect);
        EXPECT_EQ(effect, k.effect);
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        t.Drop(*k.data, 0, TPoint(0, 0), effect);
        EXPECT_EQ(t.Got, k.got);
    }
    SetLSGDragFlag(false);
    GridIOHooks() = TGridIOHooks();
}

namespace {

// A grid on a form of its own, a drop target, with an undo history.
struct UndoGrid
{
    TLoomStringGrid *Grid;
    TLoomGridUndoRedo *Undo;
};

} // namespace

// Moves that must lose no cell: a block across a hidden column, cells with
// TABs and line breaks, and rows inserted above the dragged ones.
TEST_F(DragDropTest, MovedCellsLandWholeAndOnlyTheDraggedOnesAreCleared)
{
    // Real columns 1-4 hold c1..c4, column 2 is hidden: the shown columns 1
    // and 2 are c1 and c3.
    TLoomStringGrid *g = Target();
    g->DragDropSettings()->OleDropSource = true;
    for (int c = 1; c <= 4; ++c)
        g->SetCells(c, 1, QStringLiteral("c%1").arg(c));
    g->HideColumn(2);
    g->SetSelection(TGridRect(1, 1, 2, 1));
    TLoomStringGrid *t = Target();
    RecordingDrag drag;
    drag.OnDrag = [&](const TDragData &d) { return DragDataOverWindow(t, d, {At(t, 1, 2)}); };
    g->OleDragStart(1, 1);
    EXPECT_EQ(t->Cells(1, 2), "c1");
    EXPECT_EQ(t->Cells(2, 2), "c3");
    g->UnHideColumn(2);
    EXPECT_EQ(g->Cells(1, 1), "");
    EXPECT_EQ(g->Cells(2, 1), "c2") << "the hidden column was never dragged";
    EXPECT_EQ(g->Cells(3, 1), "");
    EXPECT_EQ(g->Cells(4, 1), "c4");

    // Cells with a TAB, a bare LF and CR LF travel as the clipboard's text:
    // each lands in one cell and the target's neighbours keep theirs.
    TLoomStringGrid *s = Target();
    s->DragDropSettings()->OleDropSource = true;
    const QStringList texts = {"x\ty", "p\nq", "m\r\nn"};
    for (int c = 0; c < 3; ++c)
        s->SetCells(c + 1, 1, texts[c]);
    s->SetSelection(TGridRect(1, 1, 3, 1));
    const QString copied = GetSelectionAsText(s);
    TLoomStringGrid *u = Target();
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 3; ++r)
            u->SetCells(c, r, "keep");
    drag.OnDrag = [&](const TDragData &d) { return DragDataOverWindow(u, d, {At(u, 1, 1)}); };
    s->OleDragStart(1, 1);
    EXPECT_EQ(drag.Dragged.Text(), copied) << "the clipboard's text";
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(u->Cells(c + 1, 1), texts[c]) << c + 1;
    EXPECT_EQ(u->Cells(4, 1), "keep");
    EXPECT_EQ(u->Cells(1, 2), "keep");
    EXPECT_EQ(u->Cells(2, 2), "keep");
    EXPECT_EQ(s->Cells(1, 1), "") << "moved";

    // A move onto the grid itself that inserts rows above the dragged one:
    // r4 dropped at row 2 leaves r1, r4, r2, r3, (empty), r5, r6.
    TLoomStringGrid *h = Target(3, 7);
    h->DragDropSettings()->OleDropSource = true;
    h->DragDropSettings()->OleInsertRows = true;
    for (int r = 1; r <= 6; ++r)
        h->SetCells(1, r, QStringLiteral("r%1").arg(r));
    h->SetSelection(TGridRect(1, 4, 1, 4));
    drag.OnDrag = [&](const TDragData &d) { return DragDataOverWindow(h, d, {At(h, 1, 2)}); };
    h->OleDragStart(1, 4);
    QStringList rows;
    for (int r = 1; r < h->RowCount(); ++r)
        rows << h->Cells(1, r);
    EXPECT_EQ(rows, (QStringList{"r1", "r4", "r2", "r3", "", "r5", "r6"}));
}

// Every drop and paste is one undo step that restores both of its sides and
// nothing earlier: a move inside a grid, a drop of the cell format between
// grids and a Ctrl+V of the cell format.
TEST_F(DragDropTest, UndoTakesBackAMoveOrAPasteWholeAndNothingEarlier)
{
    InstallGridIOHooks();
    auto make = [&](bool cells) {
        TLoomStringGrid *g = Target();
        g->DragDropSettings()->OleDropSource = true;
        g->Navigation()->AllowFmtClipboard = cells;
        g->Navigation()->AllowClipboardShortCuts = true;
        auto *undo = new TLoomGridUndoRedo(g);
        g->SetUndoRedo(undo);
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 3; ++r)
                g->SetCells(c, r, QStringLiteral("%1%2").arg(c).arg(r));
        return UndoGrid{g, undo};
    };
    // An earlier change of the user's, registered as a paste registers it.
    auto earlier = [](TLoomStringGrid *g) {
        TDragData d;
        d.SetText("earlier");
        DragDataOverWindow(g, d, {At(g, 5, 5)});
        ASSERT_EQ(g->Cells(5, 5), "earlier");
    };
    for (const bool cells : {false, true}) {
        SCOPED_TRACE(cells ? "cell format" : "text");
        // Inside one grid.
        const UndoGrid a = make(cells);
        earlier(a.Grid);
        a.Grid->SetSelection(TGridRect(1, 1, 2, 1));
        RecordingDrag drag;
        drag.OnDrag = [&](const TDragData &d) { return DragDataOverWindow(a.Grid, d, {At(a.Grid, 2, 3)}); };
        a.Grid->OleDragStart(1, 1);
        ASSERT_EQ(a.Grid->Cells(2, 3), "11");
        ASSERT_EQ(a.Grid->Cells(1, 1), "");
        a.Undo->Undo();
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 3; ++r)
                EXPECT_EQ(a.Grid->Cells(c, r), QStringLiteral("%1%2").arg(c).arg(r)) << c << "," << r;
        EXPECT_EQ(a.Grid->Cells(5, 5), "earlier");
        a.Undo->Redo();
        EXPECT_EQ(a.Grid->Cells(2, 3), "11");
        EXPECT_EQ(a.Grid->Cells(1, 1), "");

        // Between two grids: each undoes its side.
        const UndoGrid from = make(cells);
        const UndoGrid to = make(cells);
        earlier(from.Grid);
        earlier(to.Grid);
        from.Grid->SetSelection(TGridRect(1, 1, 2, 2));
        drag.OnDrag = [&](const TDragData &d) { return DragDataOverWindow(to.Grid, d, {At(to.Grid, 2, 2)}); };
        from.Grid->OleDragStart(1, 1);
        ASSERT_EQ(to.Grid->Cells(3, 3), "22");
        ASSERT_EQ(from.Grid->Cells(2, 2), "");
        to.Undo->Undo();
        from.Undo->Undo();
        for (const UndoGrid &g : {from, to}) {
            for (int c = 1; c <= 3; ++c)
                for (int r = 1; r <= 3; ++r)
                    EXPECT_EQ(g.Grid->Cells(c, r), QStringLiteral("%1%2").arg(c).arg(r)) << c << "," << r;
            EXPECT_EQ(g.Grid->Cells(5, 5), "earlier");
        }

        // Ctrl+C and Ctrl+V.
        const UndoGrid k = make(cells);
        earlier(k.Grid);
        k.Grid->SetFocus();
        k.Grid->SetSelection(TGridRect(1, 1, 2, 2));
        PressKey('C', ssCtrl);
        k.Grid->FocusCell(2, 2);
        PressKey('V', ssCtrl);
        ASSERT_EQ(k.Grid->Cells(3, 3), "22");
        k.Undo->Undo();
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 3; ++r)
                EXPECT_EQ(k.Grid->Cells(c, r), QStringLiteral("%1%2").arg(c).arg(r)) << c << "," << r;
        EXPECT_EQ(k.Grid->Cells(5, 5), "earlier");
    }
}

// Drops that carry nothing usable are refused while they hover; a file
// manager's plain text that repeats its URL list is no text of its own.
TEST_F(DragDropTest, UnusableDropsAreRefusedOnEntryAndAFileIsNoText)
{
    InstallGridIOHooks();
    TLoomStringGrid *g = Target();
    g->SetCells(2, 2, "kept");
    TDragData broken;
    broken.SetData(GridCellsClipboardFormat(), QByteArray("\x10\0\0\0\0\0\0\0TPF0\x0bTGridPr\xff\xff\xff\xff", 24));
    TDragData empty;
    empty.SetText(QString());
    for (const TDragData *d : {&broken, &empty}) {
        EXPECT_EQ(DragDataOverWindow(g, *d, {At(g, 2, 2)}, 0, DROPEFFECT_COPY | DROPEFFECT_MOVE, false), DROPEFFECT_NONE);
        EXPECT_EQ(DragDataOverWindow(g, *d, {At(g, 2, 2)}), DROPEFFECT_NONE);
    }
    EXPECT_EQ(Boxes->Count(), 0);
    EXPECT_EQ(g->Cells(2, 2), "kept");

    // A file with its address as text: the import runs, the cell keeps its
    // text, also when the file cannot be read.
    QStringList loaded;
    GridIOHooks().LoadFromCSV = [&](TLoomStringGrid *, const QString &f, int) {
        loaded << f;
        throw EFOpenError(QStringLiteral("Cannot open file"));
    };
    TDragData file;
    file.SetFiles({QStringLiteral("/tmp/unreadable.csv")});
    file.SetText(QStringLiteral("file:///tmp/unreadable.csv\r\n"));
    EXPECT_EQ(DragDataOverWindow(g, file, {At(g, 2, 2)}), DROPEFFECT_NONE);
    EXPECT_EQ(loaded, QStringList{"/tmp/unreadable.csv"});
    EXPECT_EQ(g->Cells(2, 2), "kept");
}
