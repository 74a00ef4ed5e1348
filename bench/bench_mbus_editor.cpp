// Opening the M-Bus network editor on a network of 250 nodes and 5,000
// variables: read "M_Bus.xml", build the tree and paint it once. The
// yardstick runs in the same program: the same file read with pugixml into a
// QTreeWidget with the same lines, painted once. Opening must take at most
// the yardstick's time.
#include "core/language.h"
#include "core/shared_state.h"
#include "mbus/forms/meter_bus_form.h"
#include "mbus/network_file.h"
#include "platform/qt/native_widget.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/treeview.h"
#include "platform/os/xmldoc.h"

#include "bench_app.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

constexpr int Nodes = 250;
constexpr int Variables = 20; // per node

struct Silent_Boxes : TMessageBoxService
{
    int Show(const TMessageBoxRequest &) override { return mrOk; }
};
Silent_Boxes Boxes;

const QString &Network()
{
    static QTemporaryDir *Dir = nullptr;
    static QString Path;
    if (Dir)
        return Path;
    StartBenchApplication("bench_mbus_editor");
    Fill_Default_Language();
    SetMessageBoxService(&Boxes);
    Dir = new QTemporaryDir;
    Path = Dir->path() + "/M_Bus.xml";
    std::vector<TNodo> Net(Nodes);
    for (int n = 0; n < Nodes; ++n) {
        Net[size_t(n)].Node_ID_Primary = n;
        Net[size_t(n)].Description = QStringLiteral("Meter %1").arg(n);
        Net[size_t(n)].Var_List.resize(Variables);
        for (int v = 0; v < Variables; ++v)
            Net[size_t(n)].Var_List[size_t(v)].Description = QStringLiteral("Value %1").arg(v);
    }
    Save_MBus_Network(Path, Net, 1);
    Project_Files.File_MBus = Path;
    return Path;
}

void BM_MBusEditor_Open(benchmark::State &state)
{
    Network();
    TFMeter_Bus F(nullptr, 1);
    for (auto _ : state) {
        F.Show();
        F.TW->Repaint();
        benchmark::DoNotOptimize(lw::BackingImage(F.TW)->pixel(40, 10));
        // Counting walks every line: it is no part of opening.
        state.PauseTiming();
        if (F.Nodi_List.size() != size_t(Nodes) || F.TW->Items()->Count() != 1 + Nodes * (Variables + 1))
            state.SkipWithError("the network was not loaded whole");
        F.Hide();
        state.ResumeTiming();
    }
}

// The opening's parts: the file read into the nodes, and the tree's lines made.
void BM_MBusEditor_Read(benchmark::State &state)
{
    const QString &Path = Network();
    std::vector<TNodo> Net;
    for (auto _ : state)
        if (!Load_MBus_Network(Path, 1, Net).Complete())
            state.SkipWithError("the network was not read");
}

void BM_MBusEditor_Parse(benchmark::State &state)
{
    const QString &Path = Network();
    for (auto _ : state) {
        TXMLDocument Doc;
        Doc.LoadFromFile(Path);
    }
}

void BM_Pugi_Parse(benchmark::State &state)
{
    const QString &Path = Network();
    for (auto _ : state) {
        pugi::xml_document Doc;
        Doc.load_file(Path.toLocal8Bit().constData());
    }
}

void BM_MBusEditor_Lines(benchmark::State &state)
{
    const QString &Path = Network();
    std::vector<TNodo> Net;
    Load_MBus_Network(Path, 1, Net);
    TTreeView Tree(nullptr);
    for (auto _ : state) {
        Tree.Items()->BeginUpdate();
        Tree.Items()->Clear();
        TTreeNode *Root = Tree.Items()->Add(nullptr, QStringLiteral("M-Bus Network"));
        for (const TNodo &N : Net) {
            TTreeNode *Line = Tree.Items()->AddChild(Root, MBus_Node_Tree_Text(N, 1));
            for (const TVariabile &V : N.Var_List)
                Tree.Items()->AddChild(Line, MBus_Var_Tree_Text(V));
        }
        Tree.Items()->EndUpdate();
    }
}

void BM_QTreeWidget_Load(benchmark::State &state)
{
    const QString &Path = Network();
    QTreeWidget Tree;
    Tree.resize(308, 529);
    Tree.setHeaderHidden(true);
    Tree.show();
    QImage Screen(308, 529, QImage::Format_RGB32);
    for (auto _ : state) {
        pugi::xml_document Doc;
        if (!Doc.load_file(Path.toLocal8Bit().constData()))
            state.SkipWithError("the file did not load");
        Tree.clear();
        auto *Root = new QTreeWidgetItem(&Tree, QStringList(QStringLiteral("M-Bus Network")));
        for (const pugi::xml_node N : Doc.document_element().children()) {
            auto *Line = new QTreeWidgetItem(
                Root, QStringList(QStringLiteral("ID ") + QString::fromUtf8(N.attribute("ID_Primary").value()) +
                                  QStringLiteral(" - ") + QString::fromUtf8(N.attribute("Descrizione").value())));
            for (const pugi::xml_node V : N.children())
                new QTreeWidgetItem(Line,
                                    QStringList(QStringLiteral("VAR - ") + QString::fromUtf8(V.attribute("Desc").value())));
        }
        Root->setExpanded(true);
        Tree.render(&Screen);
        benchmark::DoNotOptimize(Screen.pixel(40, 10));
    }
}

} // namespace

BENCHMARK(BM_MBusEditor_Open)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MBusEditor_Read)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MBusEditor_Parse)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Pugi_Parse)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MBusEditor_Lines)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_QTreeWidget_Load)->Unit(benchmark::kMillisecond)->Iterations(10);
