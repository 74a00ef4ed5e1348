#include "mbus/aes.h"

#include "platform/rtl/streams.h"

#include <gtest/gtest.h>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <random>
#include <vector>

namespace {

std::vector<uint8_t> Hex(const char *Text)
{
    std::vector<uint8_t> R;
    const QByteArray Bytes = QByteArray::fromHex(QByteArray(Text).replace(' ', ""));
    R.assign(Bytes.begin(), Bytes.end());
    return R;
}

template <class A> A Arr(const char *Text)
{
    const std::vector<uint8_t> V = Hex(Text);
    A R{};
    std::copy(V.begin(), V.end(), R.begin());
    return R;
}

std::vector<uint8_t> Vec(const TAESBuffer &B) { return {B.begin(), B.end()}; }

// The key of FIPS-197 appendix B, SP 800-38A and RFC 4493.
const TAESKey128 Key2b = Arr<TAESKey128>("2b7e151628aed2a6abf7158809cf4f3c");

const char *const Sp800_Plain = "6bc1bee22e409f96e93d7e117393172a ae2d8a571e03ac9c9eb76fac45af8e51"
                                "30c81c46a35ce411e5fbc1191a0a52ef f69f2445df4f9b17ad2b417be66c3710";

TEST(AES, FipsKnownAnswers)
{
    struct Case { const char *Key, *Plain, *Cipher; };
    const Case Cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
    };
    for (const Case &C : Cases) {
        TAESExpandedKey128 EK, DK;
        ExpandAESKeyForEncryption(Arr<TAESKey128>(C.Key), EK);
        ExpandAESKeyForDecryption(Arr<TAESKey128>(C.Key), DK);
        TAESBuffer Out, Back;
        EncryptAES(Arr<TAESBuffer>(C.Plain), EK, Out);
        EXPECT_EQ(Vec(Out), Hex(C.Cipher)) << C.Key;
        DecryptAES(Out, DK, Back);
        EXPECT_EQ(Vec(Back), Hex(C.Plain)) << C.Key;
    }
    // The last round key of FIPS-197 appendix A.1 (w40..w43), low byte first.
    TAESExpandedKey128 EK;
    ExpandAESKeyForEncryption(Key2b, EK);
    EXPECT_EQ(EK.Words[40], 0xa8f914d0u);
    EXPECT_EQ(EK.Words[43], 0xa60c63b6u);
}

TEST(AES, CbcDecryptionOfSp80038a)
{
    const std::vector<uint8_t> Cipher = Hex("7649abac8119b246cee98e9b12e9197d 5086cb9b507219ee95db113a917678b2"
                                            "73bed6b8e3c1743b7116e69e22229516 3ff1caa1681fac09120eca307586e1a7");
    const TAESBuffer IV = Arr<TAESBuffer>("000102030405060708090a0b0c0d0e0f");
    std::vector<uint8_t> Plain(Cipher.size());
    AES_CBC_Decrypt(Cipher.data(), Plain.data(), Cipher.size(), Key2b, IV);
    EXPECT_EQ(Plain, Hex(Sp800_Plain));

    // In place, as the wireless decoder uses it, and one to four blocks (the
    // groups of blocks and the single blocks after them), by the processor's
    // instructions and by the tables.
    for (const bool Instructions : {true, false}) {
        UseAESInstructions(Instructions);
        for (size_t Blocks = 1; Blocks <= 4; ++Blocks) {
            std::vector<uint8_t> Buf(Cipher.begin(), Cipher.begin() + 16 * Blocks);
            AES_CBC_Decrypt(Buf.data(), Buf.data(), Buf.size(), Key2b, IV);
            EXPECT_EQ(Buf, std::vector<uint8_t>(Plain.begin(), Plain.begin() + 16 * Blocks))
                << Blocks << " instructions " << Instructions;
        }
    }
    UseAESInstructions(true);

    // Through streams: count 0 decrypts the whole source from position 0,
    // wherever its position is.
    TMemoryStream Source, Dest;
    Source.WriteBuffer(Cipher.data(), int(Cipher.size()));
    Source.SetPosition(40);
    AES_CBC_Decrypt_Stream(&Source, 0, Key2b, &Dest, IV);
    EXPECT_EQ(Dest.Bytes(), QByteArray(reinterpret_cast<const char *>(Plain.data()), int(Plain.size())));
    // A count beyond the bytes left takes what is left after the position.
    Dest.Clear();
    Source.SetPosition(32);
    AES_CBC_Decrypt_Stream(&Source, 1000, Key2b, &Dest, Arr<TAESBuffer>("5086cb9b507219ee95db113a917678b2"));
    EXPECT_EQ(Dest.Bytes(), QByteArray(reinterpret_cast<const char *>(Plain.data()) + 32, 32));
}

TEST(AES, DecryptionRefusesPartialBlocks)
{
    const std::vector<uint8_t> Cipher(20, 0x11);
    std::vector<uint8_t> Out(20, 0xEE);
    try {
        AES_CBC_Decrypt(Cipher.data(), Out.data(), Cipher.size(), Key2b, TAESBuffer{});
        FAIL() << "no error";
    } catch (const EAESError &E) {
        EXPECT_EQ(E.Message, QStringLiteral("Invalid buffer size for decryption"));
    }
    EXPECT_EQ(Out, std::vector<uint8_t>(20, 0xEE));

    TMemoryStream Source, Dest;
    Source.WriteBuffer(Cipher.data(), int(Cipher.size()));
    EXPECT_THROW(AES_CBC_Decrypt_Stream(&Source, 0, Key2b, &Dest, TAESBuffer{}), EAESError);
    EXPECT_EQ(Dest.Size(), 0);

    // Nothing to decrypt is no error.
    TMemoryStream Empty;
    AES_CBC_Decrypt_Stream(&Empty, 0, Key2b, &Dest, TAESBuffer{});
    Source.SetPosition(20);
    AES_CBC_Decrypt_Stream(&Source, 16, Key2b, &Dest, TAESBuffer{});
    EXPECT_EQ(Dest.Size(), 0);

    // A destination that takes nothing reports the stream's write error.
    struct TFullStream : TMemoryStream
    {
        int Write(const void *, int) override { return 0; }
    } Full;
    TMemoryStream Blocks;
    Blocks.WriteBuffer(QByteArray(32, '\x01'));
    try {
        AES_CBC_Decrypt_Stream(&Blocks, 0, Key2b, &Full, TAESBuffer{});
        FAIL() << "no error";
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message, QStringLiteral("Stream write error"));
    }
}

TEST(AES, CmacOfRfc4493)
{
    TAESBuffer K1, K2;
    GenerateCMACSubkeys(Key2b, K1, K2);
    EXPECT_EQ(Vec(K1), Hex("fbeed618357133667c85e08f7236a8de"));
    EXPECT_EQ(Vec(K2), Hex("f7ddac306ae266ccf90bc11ee46d513b"));

    const std::vector<uint8_t> Message = Hex(Sp800_Plain);
    struct Case { size_t Length; const char *Tag; };
    const Case Cases[] = {{0, "bb1d6929e95937287fa37d129b756746"},
                          {16, "070a16b46b4d4144f79bdd9dd04a287c"},
                          {40, "dfa66747de9ae63030ca32611497c827"},
                          {64, "51f0bebf7e3b9d92fc49741779363cfe"}};
    for (const Case &C : Cases) {
        EXPECT_EQ(Vec(AES_CMAC(Message.data(), C.Length, Key2b)), Hex(C.Tag)) << C.Length;
        // The stream form reads from position 0 whatever the position is.
        TMemoryStream Stream;
        Stream.WriteBuffer(Message.data(), int(Message.size()));
        TAESBuffer Tag;
        AES_CMAC_Stream(&Stream, int64_t(C.Length), Key2b, Tag);
        EXPECT_EQ(Vec(Tag), Hex(C.Tag)) << C.Length;
    }
}

std::vector<uint8_t> OpenSSLCipher(const EVP_CIPHER *Cipher, const uint8_t *Key, const uint8_t *IV,
                                   const std::vector<uint8_t> &In)
{
    std::vector<uint8_t> Out(In.size() + 16);
    EVP_CIPHER_CTX *Ctx = EVP_CIPHER_CTX_new();
    int Len = 0, Tail = 0;
    const bool Ok = EVP_EncryptInit_ex(Ctx, Cipher, nullptr, Key, IV) && EVP_CIPHER_CTX_set_padding(Ctx, 0) &&
                    EVP_EncryptUpdate(Ctx, Out.data(), &Len, In.data(), int(In.size())) &&
                    EVP_EncryptFinal_ex(Ctx, Out.data() + Len, &Tail);
    EVP_CIPHER_CTX_free(Ctx);
    EXPECT_TRUE(Ok);
    Out.resize(size_t(Len + Tail));
    return Out;
}

std::vector<uint8_t> OpenSSLCmac(const TAESKey128 &Key, const std::vector<uint8_t> &In)
{
    EVP_MAC *Mac = EVP_MAC_fetch(nullptr, "CMAC", nullptr);
    EVP_MAC_CTX *Ctx = EVP_MAC_CTX_new(Mac);
    char CipherName[] = "AES-128-CBC";
    const OSSL_PARAM Params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_CIPHER, CipherName, 0),
                                 OSSL_PARAM_construct_end()};
    std::vector<uint8_t> Tag(16);
    size_t Len = 0;
    const bool Ok = EVP_MAC_init(Ctx, Key.data(), Key.size(), Params) && EVP_MAC_update(Ctx, In.data(), In.size()) &&
                    EVP_MAC_final(Ctx, Tag.data(), &Len, Tag.size());
    EVP_MAC_CTX_free(Ctx);
    EVP_MAC_free(Mac);
    EXPECT_TRUE(Ok);
    Tag.resize(Len);
    return Tag;
}

// 1000 random keys, IVs and plaintexts: OpenSSL encrypts, our unit decrypts
// (CBC), and both encrypt one block and compute the CMAC of the plaintext.
TEST(AES, RandomTriplesAgainstOpenSSL)
{
    std::mt19937 Rng(20240613);
    auto Byte = [&] { return uint8_t(Rng() & 0xFF); };
    for (int I = 0; I < 1000; ++I) {
        TAESKey128 Key;
        TAESBuffer IV;
        for (auto &B : Key)
            B = Byte();
        for (auto &B : IV)
            B = Byte();
        std::vector<uint8_t> Plain(16 * (1 + Rng() % 8));
        for (auto &B : Plain)
            B = Byte();

        const std::vector<uint8_t> Cipher = OpenSSLCipher(EVP_aes_128_cbc(), Key.data(), IV.data(), Plain);
        for (const bool Instructions : {true, false}) {
            UseAESInstructions(Instructions);
            std::vector<uint8_t> Back(Cipher.size());
            AES_CBC_Decrypt(Cipher.data(), Back.data(), Cipher.size(), Key, IV);
            ASSERT_EQ(Back, Plain) << "triple " << I << " instructions " << Instructions;
        }
        UseAESInstructions(true);

        TAESExpandedKey128 EK;
        ExpandAESKeyForEncryption(Key, EK);
        TAESBuffer First, Ours;
        std::copy(Plain.begin(), Plain.begin() + 16, First.begin());
        EncryptAES(First, EK, Ours);
        ASSERT_EQ(Vec(Ours), OpenSSLCipher(EVP_aes_128_ecb(), Key.data(), nullptr,
                                           std::vector<uint8_t>(First.begin(), First.end())))
            << "triple " << I;

        const size_t MacLength = Rng() % (Plain.size() + 1);
        const std::vector<uint8_t> Message(Plain.begin(), Plain.begin() + MacLength);
        ASSERT_EQ(Vec(AES_CMAC(Message.data(), Message.size(), Key)), OpenSSLCmac(Key, Message)) << "triple " << I;
    }
}

} // namespace
