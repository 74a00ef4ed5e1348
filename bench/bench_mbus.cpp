// M-Bus decoding speed: AES-128-CBC decryption of 4 KB buffers by our table
// code against OpenSSL's EVP_aes_128_cbc in the same run.
#include "mbus/aes.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr size_t Buffer_Size = 4096;

struct TCipherData
{
    TCipherData() : Cipher(Buffer_Size), Plain(Buffer_Size)
    {
        for (size_t I = 0; I < Buffer_Size; ++I)
            Cipher[I] = uint8_t(I * 7 + 3);
        for (int I = 0; I < 16; ++I) {
            Key[I] = uint8_t(0x20 + I);
            IV[I] = uint8_t(0x80 + I);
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

} // namespace
