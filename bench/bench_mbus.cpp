// M-Bus decoding speed: RSP_UD frames of real meters decoded into scan
// records (frames per second), and AES-128-CBC decryption of 4 KB buffers by
// our code against OpenSSL's EVP_aes_128_cbc in the same run.
//
// Our unit expands the key on every call, as the decoder uses it once per
// telegram; the OpenSSL yardstick that does the same work sets key and IV for
// every buffer. A second OpenSSL figure keys its context once and only resets
// the IV, its best case.
#include "mbus/aes.h"
#include "mbus/decoder.h"

#include "platform/rtl/sysutils.h"

#include <QDir>
#include <QFile>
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

} // namespace
