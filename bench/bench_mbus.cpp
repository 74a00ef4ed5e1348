// M-Bus decoding speed: RSP_UD frames of real meters decoded into scan
// records (frames per second), and AES-128-CBC decryption of 4 KB buffers by
// our code against OpenSSL's EVP_aes_128_cbc in the same run. Also the
// template device list at its largest: 200 devices on one template of
// 150,000 variables, read and counted as the configurator does, with the
// peak of resident memory it takes ("Peak_MB"), and written back; the
// yardstick is the parse of the same two files alone.
//
// Our unit expands the key on every call, as the decoder uses it once per
// telegram; the OpenSSL yardstick that does the same work sets key and IV for
// every buffer. A second OpenSSL figure keys its context once and only resets
// the IV, its best case.
#include "bench_memory.h"
#include "mbus/aes.h"
#include "mbus/decoder.h"
#include "mbus/template_devices.h"

#include "platform/os/xmldoc.h"
#include "platform/rtl/sysutils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<QByteArray> Captured_Frames()
{
    const QDir Dir(QStringLiteral(LW_TEST_DATA_DIR "/mbus/libmbus"));
    std::vector<QByteArray> Frames;
    for (const QString &Name : Dir.entryList({QStringLiteral("*.hex")}, QDir::Files, QDir::Name)) {
        QFile F(Dir.filePath(Name));
        if (!F.open(QIODevice::ReadOnly))
            std::abort();
        Frames.push_back(QByteArray::fromHex(F.readAll().replace(' ', "").trimmed()));
    }
    if (Frames.empty())
        std::abort();
    return Frames;
}

void BM_Decode_Captured_Frames(benchmark::State &State)
{
    SetUSFormatSettings();
    const std::vector<QByteArray> Frames = Captured_Frames();
    TMBusDecoder Decoder;
    int64_t Records = 0;
    for (auto _ : State) {
        for (const QByteArray &Frame : Frames) {
            Decoder.Set_Answer(reinterpret_cast<const uint8_t *>(Frame.constData()), size_t(Frame.size()));
            bool Complete = false;
            Decoder.Read_RSP_UD_Header(-1, Complete);
        }
        for (int I = 0; I < Wired_Slave_List.Count(); ++I)
            Records += Wired_Slave_List[I]->List_Var.Count();
        Wired_Slave_List.Clear();
    }
    State.SetItemsProcessed(int64_t(State.iterations()) * int64_t(Frames.size()));
    State.counters["records/frame"] = double(Records) / double(State.iterations() * Frames.size());
}
BENCHMARK(BM_Decode_Captured_Frames);

constexpr size_t Buffer_Size = 4096;

struct TCipherData
{
    TCipherData() : Cipher(Buffer_Size), Plain(Buffer_Size)
    {
        for (size_t I = 0; I < Buffer_Size; ++I)
            Cipher[I] = uint8_t(I * 7 + 3);
        for (int I = 0; I < 16; ++I) {
            Key[size_t(I)] = uint8_t(0x20 + I);
            IV[size_t(I)] = uint8_t(0x80 + I);
        }
    }
    std::vector<uint8_t> Cipher, Plain;
    TAESKey128 Key;
    TAESBuffer IV;
};

void BM_AES128_CBC_Decrypt_4K(benchmark::State &State)
{
    TCipherData D;
    for (auto _ : State) {
        AES_CBC_Decrypt(D.Cipher.data(), D.Plain.data(), Buffer_Size, D.Key, D.IV);
        benchmark::DoNotOptimize(D.Plain.data());
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Buffer_Size));
}
BENCHMARK(BM_AES128_CBC_Decrypt_4K);

// The same without the processor's AES instructions: the portable tables.
void BM_AES128_CBC_Decrypt_4K_Tables(benchmark::State &State)
{
    TCipherData D;
    UseAESInstructions(false);
    for (auto _ : State) {
        AES_CBC_Decrypt(D.Cipher.data(), D.Plain.data(), Buffer_Size, D.Key, D.IV);
        benchmark::DoNotOptimize(D.Plain.data());
    }
    UseAESInstructions(true);
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Buffer_Size));
}
BENCHMARK(BM_AES128_CBC_Decrypt_4K_Tables);

void BM_OpenSSL_AES128_CBC_Decrypt_4K(benchmark::State &State)
{
    TCipherData D;
    EVP_CIPHER_CTX *Ctx = EVP_CIPHER_CTX_new();
    for (auto _ : State) {
        int Len = 0;
        if (!EVP_DecryptInit_ex(Ctx, EVP_aes_128_cbc(), nullptr, D.Key.data(), D.IV.data()) ||
            !EVP_CIPHER_CTX_set_padding(Ctx, 0) ||
            !EVP_DecryptUpdate(Ctx, D.Plain.data(), &Len, D.Cipher.data(), int(Buffer_Size)))
            std::abort();
        benchmark::DoNotOptimize(D.Plain.data());
    }
    EVP_CIPHER_CTX_free(Ctx);
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Buffer_Size));
}
BENCHMARK(BM_OpenSSL_AES128_CBC_Decrypt_4K);

void BM_OpenSSL_AES128_CBC_Decrypt_4K_Key_Once(benchmark::State &State)
{
    TCipherData D;
    EVP_CIPHER_CTX *Ctx = EVP_CIPHER_CTX_new();
    if (!EVP_DecryptInit_ex(Ctx, EVP_aes_128_cbc(), nullptr, D.Key.data(), D.IV.data()) ||
        !EVP_CIPHER_CTX_set_padding(Ctx, 0))
        std::abort();
    for (auto _ : State) {
        int Len = 0;
        if (!EVP_DecryptInit_ex(Ctx, nullptr, nullptr, nullptr, D.IV.data()) ||
            !EVP_DecryptUpdate(Ctx, D.Plain.data(), &Len, D.Cipher.data(), int(Buffer_Size)))
            std::abort();
        benchmark::DoNotOptimize(D.Plain.data());
    }
    EVP_CIPHER_CTX_free(Ctx);
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Buffer_Size));
}
BENCHMARK(BM_OpenSSL_AES128_CBC_Decrypt_4K_Key_Once);

constexpr int List_Devices = 200;
constexpr int Template_Vars = 150000;

void Write(const QString &Path, const QByteArray &Text)
{
    QFile F(Path);
    if (!F.open(QIODevice::WriteOnly) || F.write(Text) != Text.size())
        std::abort();
}

// The project folder: "TEMPLATE/Big.xml" with the two header objects and
// 150,000 four-byte variables, and "M_Bus_Custom_SL.xml" naming it 200 times.
struct TBig_List
{
    TBig_List()
    {
        if (!Dir.isValid() || !QDir(Dir.path()).mkdir(QStringLiteral("TEMPLATE")))
            std::abort();
        Templates = Dir.filePath(QStringLiteral("TEMPLATE"));
        List = Dir.filePath(QStringLiteral("M_Bus_Custom_SL.xml"));
        QByteArray T = "<Template><List_Variables>\n";
        for (int i = -2; i < Template_Vars; ++i) {
            const QByteArray Frame = i < 0 ? "0" : QByteArray::number(1 + i / 250);
            T += "<Var><FrameNumber>" + Frame + "</FrameNumber><PositionInFrame>" + QByteArray::number(i < 0 ? 0 : i % 250) +
                 "</PositionInFrame><ObjectType>2</ObjectType><PostOperation>0</PostOperation><Frame/><Units>62</Units>"
                 "<ON_Split1>M-</ON_Split1><ON_Split2>'</ON_Split2><ON_Split3>'</ON_Split3><ON_Split4>'V" +
                 QByteArray::number(i) + "</ON_Split4><Description>Value " + QByteArray::number(i) + "</Description></Var>\n";
        }
        T += "</List_Variables><Device_Type><Type>0</Type></Device_Type></Template>\n";
        Write(Templates + QStringLiteral("/Big.xml"), T);
        QByteArray L = "<Configuration_MBus_BACnet><Type_Converter><Index>4</Index></Type_Converter><List_Devices>\n";
        for (int d = 0; d < List_Devices; ++d)
            L += "<Device><Template>Big.xml</Template><Description>Meter " + QByteArray::number(d) +
                 "</Description><ID_Type>0</ID_Type><ID_MBus>" + QByteArray::number(d + 1) +
                 "</ID_MBus><Node_State>1</Node_State><Identification_Number>1</Identification_Number><MSB>" +
                 QByteArray::number(d % 100) + "</MSB><SST>1</SST><Third_Field>" + QByteArray::number(d) +
                 "</Third_Field><Num_Variables>" + QByteArray::number(Template_Vars) + "</Num_Variables></Device>\n";
        L += "</List_Devices></Configuration_MBus_BACnet><!--SW_VERSION = 2.001-->\n";
        Write(List, L);
    }
    QTemporaryDir Dir;
    QString Templates, List;
};

const TBig_List &Big_List()
{
    static const TBig_List L;
    return L;
}

void BM_Device_List_200x150000(benchmark::State &State)
{
    const TBig_List &B = Big_List();
    long Peak = 0;
    int Bytes = 0;
    for (auto _ : State) {
        const long Before = Status_kB("VmRSS");
        Reset_Peak();
        {
            const TDevice_List L = Load_Device_List(B.List, B.Templates);
            if (L.Devices.size() != size_t(List_Devices))
                std::abort();
            Bytes = Used_Bytes(L.Devices, 1002);
        }
        Peak = std::max(Peak, Status_kB("VmHWM") - Before);
    }
    State.counters["Peak_MB"] = double(Peak) / 1024.0;
    State.counters["Used_Bytes"] = Bytes;
}
BENCHMARK(BM_Device_List_200x150000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The configurator's OK: the same list written back, every mark included.
void BM_Device_List_200x150000_Save(benchmark::State &State)
{
    const TBig_List &B = Big_List();
    const TDevice_List L = Load_Device_List(B.List, B.Templates);
    const QString Saved = B.Dir.filePath(QStringLiteral("Saved.xml"));
    long Peak = 0;
    for (auto _ : State) {
        const long Before = Status_kB("VmRSS");
        Reset_Peak();
        Save_Device_List(Saved, L.Index, L.Devices);
        Peak = std::max(Peak, Status_kB("VmHWM") - Before);
    }
    State.counters["Peak_MB"] = double(Peak) / 1024.0;
    State.counters["File_MB"] = double(QFile(Saved).size()) / (1024.0 * 1024.0);
    QFile::remove(Saved);
}
BENCHMARK(BM_Device_List_200x150000_Save)->Unit(benchmark::kMillisecond)->Iterations(2);

// The yardstick: the two files parsed, nothing derived.
void BM_Device_List_200x150000_Parse_Only(benchmark::State &State)
{
    const TBig_List &B = Big_List();
    long Peak = 0;
    for (auto _ : State) {
        const long Before = Status_kB("VmRSS");
        Reset_Peak();
        {
            TXMLDocument List, Template;
            List.LoadFromFile(B.List);
            Template.LoadFromFile(B.Templates + QStringLiteral("/Big.xml"));
            benchmark::DoNotOptimize(List.DocumentElement());
        }
        Peak = std::max(Peak, Status_kB("VmHWM") - Before);
    }
    State.counters["Peak_MB"] = double(Peak) / 1024.0;
}
BENCHMARK(BM_Device_List_200x150000_Parse_Only)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
