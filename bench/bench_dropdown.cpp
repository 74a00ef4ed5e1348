// Opening the grid drop-down on 10,000 items: the items filled (two texts
// each), the pop-up shown (its grid filled from the items and sized) and its
// first paint. The yardstick, in the same program: a QComboBox whose pop-up
// view is a QTableView over a QStandardItemModel of the same 10,000 rows,
// filled, shown and painted once. Ours must take at most the yardstick's
// time.
#include "dropdown/griddropdown.h"
#include "platform/qt/native_widget.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"

#include "bench_app.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

constexpr int Items = 10000;

QString Name(int I) { return QStringLiteral("item %1").arg(I, 5, 10, QLatin1Char('0')); }
QString Code(int I) { return QString::number(100000 + I * 7); }

void BM_GridDropDown_Open(benchmark::State &state)
{
    StartBenchApplication("bench_dropdown");
    auto *form = new TForm(nullptr);
    form->SetBounds(100, 100, 400, 300);
    auto *dd = new TCustomLoomGridDropDown(form);
    dd->SetParent(form);
    dd->SetBounds(10, 10, 200, 21);
    dd->Columns()->Add()->Header = QStringLiteral("Name");
    dd->Columns()->Add()->Header = QStringLiteral("Code");
    dd->AutoSizeColumns = false;
    form->Show();
    Application->ProcessMessages();
    for (auto _ : state) {
        dd->Items()->Clear();
        for (int i = 0; i < Items; ++i) {
            TDropDownItem *item = dd->Items()->Add();
            item->Text()->Add(Name(i));
            item->Text()->Add(Code(i));
        }
        dd->EndUpdate();
        dd->ShowDropDown();
        dd->Grid()->Repaint();
        benchmark::DoNotOptimize(lw::BackingImage(dd->Grid())->pixel(5, 5));
        if (!dd->DroppedDown() || dd->Grid()->RowCount() != Items + 1)
            state.SkipWithError("the pop-up did not open on every item");
        dd->HideDropDown(true);
    }
    delete form;
}

void BM_QComboBox_TableView_Open(benchmark::State &state)
{
    StartBenchApplication("bench_dropdown");
    QComboBox combo;
    combo.resize(200, 21);
    auto *view = new QTableView;
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    combo.setView(view);
    combo.show();
    QImage screen(400, 300, QImage::Format_RGB32);
    for (auto _ : state) {
        auto *model = new QStandardItemModel(Items, 2);
        model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Code")});
        for (int i = 0; i < Items; ++i) {
            model->setItem(i, 0, new QStandardItem(Name(i)));
            model->setItem(i, 1, new QStandardItem(Code(i)));
        }
        combo.setModel(model); // the combo takes the model over
        combo.showPopup();
        view->render(&screen);
        benchmark::DoNotOptimize(screen.pixel(5, 5));
        if (!view->isVisible() || view->model()->rowCount() != Items)
            state.SkipWithError("the pop-up did not open on every item");
        combo.hidePopup();
    }
}

} // namespace

BENCHMARK(BM_GridDropDown_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QComboBox_TableView_Open)->Unit(benchmark::kMillisecond);
