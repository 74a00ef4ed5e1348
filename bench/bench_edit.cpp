// A cell of 1 MB in the string grid: open its in-place editor and show it
// (the caret goes to the end, so the whole text is laid out), and paste 1 MB
// over the whole text of an open editor. The yardstick is QPlainTextEdit's
// setPlainText of the same text, shown, in the same run: the editor must take
// at most its time.
#include "bench_app.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid.h"
#include "platform/qt/native_widget.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/forms.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int TextSize = 1 << 20;
constexpr int ScreenW = 800;
constexpr int ScreenH = 400;

void StartOnce() { StartBenchApplication("bench_edit"); }

// Words and blanks, as a long description pasted from a document would be.
QString LongText(QChar first)
{
    QString s;
    s.reserve(TextSize);
    const QString word = QStringLiteral("register ");
    s += first;
    while (s.size() + word.size() <= TextSize)
        s += word;
    while (s.size() < TextSize)
        s += u'x';
    return s;
}

struct GridForm
{
    TForm *Form;
    TLoomStringGrid *Grid;
    GridForm()
    {
        Form = new TForm(nullptr);
        Form->SetClientSize(ScreenW, ScreenH);
        Grid = new TLoomStringGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, ScreenW, ScreenH);
        Grid->SetColCount(3);
        Grid->SetRowCount(4);
        Grid->SetColWidths(1, 400);
        Grid->SetOptions(Grid->Options() | goEditing);
        Form->Show();
        Grid->SetCol(1);
        Grid->SetRow(1);
    }
    ~GridForm() { delete Form; }
    TLoomInplaceEdit *OpenEditor()
    {
        Grid->SetEditorMode(true);
        auto *e = Grid->NormalEdit();
        e->Repaint();
        return e;
    }
};

void BM_CellEditor_Open1MB(benchmark::State &state)
{
    StartOnce();
    const QString text = LongText(u'a');
    for (auto _ : state) {
        state.PauseTiming();
        GridForm f;
        f.Grid->SetCells(1, 1, text);
        state.ResumeTiming();
        TLoomInplaceEdit *e = f.OpenEditor();
        benchmark::DoNotOptimize(lw::BackingImage(e)->pixel(2, 2));
        if (!e || e->Text().size() != text.size())
            state.SkipWithError("the editor does not hold the cell's text");
        state.PauseTiming();
        f.Grid->SetEditorMode(false);
        state.ResumeTiming();
    }
}

void BM_CellEditor_Paste1MB(benchmark::State &state)
{
    StartOnce();
    const QString text = LongText(u'b');
    Clipboard()->SetAsText(text);
    for (auto _ : state) {
        state.PauseTiming();
        GridForm f;
        f.Grid->SetCells(1, 1, QStringLiteral("old"));
        TLoomInplaceEdit *e = f.OpenEditor();
        e->SelectAll();
        state.ResumeTiming();
        e->Perform(WM_PASTE, 0, 0);
        e->Repaint();
        benchmark::DoNotOptimize(lw::BackingImage(e)->pixel(2, 2));
        if (e->Text() != text)
            state.SkipWithError("the paste did not replace the cell's text");
    }
}

void BM_QPlainTextEdit_SetPlainText1MB(benchmark::State &state)
{
    StartOnce();
    const QString text = LongText(u'a');
    QImage screen(ScreenW, ScreenH, QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        auto *t = new QPlainTextEdit;
        t->resize(ScreenW, ScreenH);
        t->show();
        state.ResumeTiming();
        t->setPlainText(text);
        t->moveCursor(QTextCursor::End);
        t->render(&screen);
        benchmark::DoNotOptimize(screen.pixel(2, 2));
        state.PauseTiming();
        delete t;
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_CellEditor_Open1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellEditor_Paste1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPlainTextEdit_SetPlainText1MB)->Unit(benchmark::kMillisecond);
