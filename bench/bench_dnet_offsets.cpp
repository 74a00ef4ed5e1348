// Saving the DeviceNet offsets at the table limits: 64 slaves of 65535 input
// and 65535 output bytes, about 270 MB of "DNETM_DefOff.xml". The save writes
// the file as it makes it; the yardstick builds the whole document first and
// then writes it, as a document-based save would. Opening reads the network
// file and that offsets file, every byte placed, as the offset window does.
// Each reports its time and the peak of resident memory above what the
// process held when it began ("Peak_MB"); the slaves the open makes count.
#include "bench_memory.h"
#include "core/project_schema.h"
#include "fieldbus/dnet_offsets.h"
#include "platform/os/xmldoc.h"
#include "tables/access_form.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

constexpr int Slaves = 64;
constexpr int Bytes = 65535;

const std::vector<TSlave_DN> &Network()
{
    static const std::vector<TSlave_DN> N = [] {
        std::vector<TSlave_DN> L(Slaves);
        for (int s = 0; s < Slaves; ++s) {
            TSlave_DN &S = L[size_t(s)];
            S.ID = uint8_t(s);
            S.ByteIN = S.ByteOUT = Bytes;
            S.SL_ByteIN = S.SL_ByteOUT = TDNet_Texts(Bytes, DNet_None);
            S.SL_ByteIN_M = S.SL_ByteOUT_M = TDNet_Texts(Bytes, QString());
        }
        return L;
    }();
    return N;
}

// The document-based save: every row an element of one document, written at the end.
void Save_By_Document(const QString &Path, const std::vector<TSlave_DN> &L)
{
    namespace D = Schema::DNET_DefOff;
    const TFile_Schema &F = *File_Schema(TProjectFileRole::DNETM_DefOff);
    const TSchema_Rows &Node = F.Only_Rows();
    TXMLDocument XML;
    IXMLNode Root = XML.AddChild(QString::fromLatin1(F.Root));
    XML.ChildNodes().Add(XML.CreateNode(QStringLiteral("SW_VERSION = ") + Schema_Version(F, DNet_Converter_Type), ntComment));
    for (const TSlave_DN &S : L) {
        IXMLNode N = Root.AddChild(QString::fromLatin1(Node.Row));
        for (size_t Side = 0; Side < 2; ++Side) {
            IXMLNode List = N.AddChild(QString::fromLatin1(Node.Children[Side].List));
            const TDNet_Texts &Offsets = Side == 0 ? S.SL_ByteIN : S.SL_ByteOUT;
            const TDNet_Texts &Mnemonics = Side == 0 ? S.SL_ByteIN_M : S.SL_ByteOUT_M;
            for (qsizetype i = 0; i < Offsets.size(); ++i) {
                IXMLNode Row = List.AddChild(QString::fromLatin1(Node.Children[Side].Row));
                Row.SetAttribute(D::Offset.Key(), Offsets[i]);
                Row.SetAttribute(D::Mnemonic.Key(), Mnemonics[i]);
            }
        }
    }
    XML.SaveToFile(Path);
}

template <void (*Save)(const QString &, const std::vector<TSlave_DN> &)>
void BM_Save_Offsets(benchmark::State &State)
{
    const std::vector<TSlave_DN> &L = Network();
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("DNETM_DefOff.xml"));
    long Peak = 0;
    for (auto _ : State) {
        const long Before = Status_kB("VmRSS");
        Reset_Peak();
        Save(Path, L);
        Peak = std::max(Peak, Status_kB("VmHWM") - Before);
    }
    State.counters["Peak_MB"] = double(Peak) / 1024.0;
    State.counters["File_MB"] = double(QFile(Path).size()) / (1024.0 * 1024.0);
}

void Streaming(const QString &Path, const std::vector<TSlave_DN> &L) { Save_Offset_Slave_DN(Path, L); }

BENCHMARK(BM_Save_Offsets<Streaming>)->Name("BM_Save_Offsets_Streaming")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Save_Offsets<Save_By_Document>)
    ->Name("BM_Save_Offsets_Document")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The window's opening of the two files: the slaves of the network, then
// their offsets. The file has every byte of every slave placed.
void BM_Open_Offsets(benchmark::State &State)
{
    QTemporaryDir Dir;
    const QString Net = Dir.filePath(QStringLiteral("DNETM_Net.xml"));
    const QString Path = Dir.filePath(QStringLiteral("DNETM_DefOff.xml"));
    {
        QByteArray N = "<DNET_Net>";
        for (int s = 0; s < Slaves; ++s)
            N += "<row ID=\"" + QByteArray::number(s) + "\" NB_IN=\"65535\" NB_OUT=\"65535\" Mnemonic=\"\"/>";
        N += "</DNET_Net>";
        QFile F(Net);
        if (!F.open(QIODevice::WriteOnly) || F.write(N) != N.size())
            State.SkipWithError("cannot write the network file");
        F.close();
        std::vector<TSlave_DN> L = Network();
        for (TSlave_DN &S : L)
            for (int b = 0; b < Bytes; ++b) {
                S.SL_ByteIN.Set(b, QString::number(b % DNet_Area));
                S.SL_ByteOUT.Set(b, QString::number(b % DNet_Area));
            }
        Save_Offset_Slave_DN(Path, L);
    }
    long Peak = 0;
    size_t Read = 0;
    double Net_ms = 0, Offsets_ms = 0; // the slaves of the network, their offsets
    for (auto _ : State) {
        // Memory freed before (the file's making, an earlier round) goes
        // back to the system first: kept resident, the open would reuse it
        // unseen, and a later round would not show the open's own peak.
        State.PauseTiming();
        malloc_trim(0);
        State.ResumeTiming();
        const long Before = Status_kB("VmRSS");
        Reset_Peak();
        TXMLDocument XML;
        TLoad_Report Report;
        const auto T0 = std::chrono::steady_clock::now();
        std::vector<TSlave_DN> L = Load_Slave_DN(XML, Net, Report);
        const auto T1 = std::chrono::steady_clock::now();
        const QString Fault = Load_Offset_Slave_DN(Path, L, Report);
        Net_ms += std::chrono::duration<double, std::milli>(T1 - T0).count() / double(State.max_iterations);
        Offsets_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T1).count() /
                      double(State.max_iterations);
        if (!Fault.isEmpty() || !Report.Message.isEmpty() || L.size() != size_t(Slaves))
            State.SkipWithError("the file did not read whole");
        Read = size_t(L.back().SL_ByteOUT.size());
        Peak = std::max(Peak, Status_kB("VmHWM") - Before);
        benchmark::DoNotOptimize(L);
        // Closing the window is not opening it.
        State.PauseTiming();
        L.clear();
        State.ResumeTiming();
    }
    State.counters["Peak_MB"] = double(Peak) / 1024.0;
    State.counters["File_MB"] = double(QFile(Path).size()) / (1024.0 * 1024.0);
    State.counters["Last_Bytes"] = double(Read);
    State.counters["Net_ms"] = Net_ms;
    State.counters["Offsets_ms"] = Offsets_ms;
}
BENCHMARK(BM_Open_Offsets)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
