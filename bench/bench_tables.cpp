// The BACnet object form of converter type 19 on a project with 2,000 read and
// 2,000 write objects: opening it (clear and number both grids, read the file,
// fill both grids, paint the shown page once) and pressing OK (check every
// row, write the file), each timed. The yardstick runs in the same program:
// the same two lists read with pugixml into two QTableWidgets and painted
// once. Opening must take at most the yardstick's time.
//
// A converter takes at most 2,000 objects in all, so OK refuses 2,000 + 2,000
// after checking every row (the count comes last): BM_BACnetObjects_Ok_Refused
// times that, and BM_BACnetObjects_Ok times the save of a full table of
// 1,000 + 1,000 objects.
#include "core/shared_state.h"
#include "core/language.h"
#include "grid/columngrid.h"
#include "platform/qt/native_widget.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "tables/bacnet_access_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdlib>

namespace {

constexpr int Rows = 2000;

// Answers every message box with its default and counts them, so that a
// refusal never waits for a user.
struct Silent_Boxes : TMessageBoxService
{
    int Count = 0;
    int Show(const TMessageBoxRequest &) override
    {
        ++Count;
        return mrOk;
    }
};
Silent_Boxes Boxes;

struct Project
{
    QTemporaryDir Dir;
    QString Objects;
    explicit Project(int Rows)
    {
        Objects = Dir.path() + "/SNMP_BACnet_SetAccess.xml";
        QByteArray X = "<BACnet_to_Modbus>";
        for (const char *List : {"BACnet_in_Read", "BACnet_in_Write"}) {
            X += QByteArray("<") + List + ">";
            const bool Write = List[10] == 'W';
            for (int i = 0; i < Rows; ++i)
                X += QByteArray("<row Data_Type=\"") + (Write ? "Analog Out" : "Analog Input") +
                     "\" Eng_Unit=\"62\" Position=\"" + QByteArray::number(i % 360 * 4) +
                     "\" Bit=\"0\" Length=\"4\" Swap=\"N\" Mnemonic=\"Object " + QByteArray::number(i) + "\"/>";
            X += QByteArray("</") + List + ">";
        }
        X += "</BACnet_to_Modbus><!--SW_VERSION = 1.207-->";
        QFile F(Objects);
        F.open(QIODevice::WriteOnly);
        F.write(X);
    }
};

// The project of 2,000 + 2,000 objects, or of 1,000 + 1,000 (Full).
Project &Start(bool Full = false)
{
    static Project *P = nullptr;
    static Project *Q = nullptr;
    if (P) {
        Project &R = Full ? *Q : *P;
        Project_Files.File_BACnet_1 = R.Objects;
        Project_Files.File_BACnet_2 = R.Objects;
        return R;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 0);
    static int argc = 1;
    static char arg0[] = "bench_tables";
    static char *argv[] = {arg0, nullptr};
    TApplication::Start(argc, argv);
    Fill_Default_Language();
    Fill_Default_Language_2();
    SetMessageBoxService(&Boxes);
    P = new Project(Rows);
    Q = new Project(Rows / 2);
    Project_Files.File_ParGen = P->Dir.path() + "/ParGen.xml";
    return Start(Full);
}

void Open(TFBACnetSetAccess_ModSlave &F)
{
    F.Show();
    F.ACG_BACnet_in_Read->Repaint();
    benchmark::DoNotOptimize(lw::BackingImage(F.ACG_BACnet_in_Read)->pixel(100, 40));
}

void BM_BACnetObjects_Open(benchmark::State &state)
{
    Start();
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    for (auto _ : state) {
        Open(F);
        if (F.ACG_BACnet_in_Write->Cells(7, Rows) != QStringLiteral("Object 1999"))
            state.SkipWithError("the write grid was not filled");
        state.PauseTiming();
        F.Hide();
        // The next opening must read the file again.
        F.ACG_BACnet_in_Write->SetCells(7, Rows, QString());
        state.ResumeTiming();
    }
}

void BM_BACnetObjects_Ok(benchmark::State &state)
{
    Project &P = Start(true);
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    Open(F);
    const int Seen = Boxes.Count;
    for (auto _ : state) {
        F.SetModalResult(mrNone);
        F.bitbtn1Click(nullptr);
        if (F.ModalResult() != mrOk || Boxes.Count != Seen)
            state.SkipWithError("OK did not save");
    }
    if (QFile(P.Objects).size() < Rows * 100)
        state.SkipWithError("the file was not written whole");
    F.Hide();
}

void BM_BACnetObjects_Ok_Refused(benchmark::State &state)
{
    Start();
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    Open(F);
    for (auto _ : state) {
        const int Seen = Boxes.Count;
        F.SetModalResult(mrNone);
        F.bitbtn1Click(nullptr);
        if (F.ModalResult() != mrNone || Boxes.Count != Seen + 1)
            state.SkipWithError("OK did not refuse 4,000 objects");
    }
    F.Hide();
}

void BM_QTableWidget_Load(benchmark::State &state)
{
    Project &P = Start();
    const char *Attributes[] = {"Data_Type", "Eng_Unit", "Position", "Bit", "Length", "Swap", "Mnemonic"};
    QTableWidget Read(Rows, 8), Write(Rows, 8);
    Read.resize(804, 228);
    Write.resize(804, 228);
    Read.show();
    QImage Screen(804, 228, QImage::Format_RGB32);
    for (auto _ : state) {
        pugi::xml_document Doc;
        if (!Doc.load_file(P.Objects.toLocal8Bit().constData()))
            state.SkipWithError("the file did not load");
        const pugi::xml_node Root = Doc.first_child();
        QTableWidget *Tables[] = {&Read, &Write};
        int t = 0;
        for (const char *List : {"BACnet_in_Read", "BACnet_in_Write"}) {
            QTableWidget *T = Tables[t++];
            T->clearContents();
            int r = 0;
            for (const pugi::xml_node Row : Root.child(List).children()) {
                T->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
                for (int c = 0; c < 7; ++c)
                    T->setItem(r, c + 1, new QTableWidgetItem(QString::fromUtf8(Row.attribute(Attributes[c]).value())));
                ++r;
            }
        }
        Read.render(&Screen);
        benchmark::DoNotOptimize(Screen.pixel(100, 40));
    }
}

} // namespace

BENCHMARK(BM_BACnetObjects_Open)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BACnetObjects_Ok)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BACnetObjects_Ok_Refused)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_QTableWidget_Load)->Unit(benchmark::kMillisecond)->Iterations(10);
