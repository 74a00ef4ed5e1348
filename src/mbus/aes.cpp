#include "mbus/aes.h"

#include "platform/rtl/streams.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LW_AES_INSTRUCTIONS 1
#endif

// Table-driven AES: each round of a column is four lookups in tables that
// combine SubBytes (or its inverse) with MixColumns (or its inverse). The
// tables are computed at compile time from the field arithmetic, so no table
// is typed in by hand.

namespace {

constexpr uint8_t Mul(uint8_t A, uint8_t B)
{
    uint8_t P = 0;
    while (B) {
        if (B & 1)
            P ^= A;
        A = uint8_t((A << 1) ^ ((A & 0x80) ? 0x1B : 0));
        B >>= 1;
    }
    return P;
}

constexpr uint8_t Inverse(uint8_t X)
{
    // x^254 is the multiplicative inverse in GF(2^8), and 0 for 0.
    uint8_t R = 1;
    uint8_t Base = X;
    for (int E = 254; E; E >>= 1) {
        if (E & 1)
            R = Mul(R, Base);
        Base = Mul(Base, Base);
    }
    return R;
}

constexpr uint8_t Rotl8(uint8_t X, int N) { return uint8_t((X << N) | (X >> (8 - N))); }
constexpr uint32_t Rotl32(uint32_t X, int N) { return N == 0 ? X : (X << N) | (X >> (32 - N)); }

struct TTables
{
    uint8_t S[256];
    uint8_t Si[256];
    uint32_t Te[4][256];
    uint32_t Td[4][256];
};

constexpr TTables MakeTables()
{
    TTables T{};
    for (int X = 0; X < 256; ++X) {
        const uint8_t B = Inverse(uint8_t(X));
        const uint8_t V = uint8_t(B ^ Rotl8(B, 1) ^ Rotl8(B, 2) ^ Rotl8(B, 3) ^ Rotl8(B, 4) ^ 0x63);
        T.S[X] = V;
        T.Si[V] = uint8_t(X);
    }
    for (int X = 0; X < 256; ++X) {
        // A column word holds row 0 in its low byte.
        const uint8_t S = T.S[X];
        const uint32_t E = uint32_t(Mul(S, 2)) | uint32_t(S) << 8 | uint32_t(S) << 16 | uint32_t(Mul(S, 3)) << 24;
        const uint8_t I = T.Si[X];
        const uint32_t D = uint32_t(Mul(I, 14)) | uint32_t(Mul(I, 9)) << 8 | uint32_t(Mul(I, 13)) << 16 |
                           uint32_t(Mul(I, 11)) << 24;
        for (int R = 0; R < 4; ++R) {
            T.Te[R][X] = Rotl32(E, 8 * R);
            T.Td[R][X] = Rotl32(D, 8 * R);
        }
    }
    return T;
}

constexpr TTables Tables = MakeTables();
constexpr auto &S = Tables.S;
constexpr auto &Si = Tables.Si;
constexpr auto &Te0 = Tables.Te[0];
constexpr auto &Te1 = Tables.Te[1];
constexpr auto &Te2 = Tables.Te[2];
constexpr auto &Te3 = Tables.Te[3];
constexpr auto &Td0 = Tables.Td[0];
constexpr auto &Td1 = Tables.Td[1];
constexpr auto &Td2 = Tables.Td[2];
constexpr auto &Td3 = Tables.Td[3];

static_assert(Tables.S[0x00] == 0x63 && Tables.S[0x53] == 0xED && Tables.Si[0x63] == 0x00);

inline uint32_t Load32(const uint8_t *P)
{
    return uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
}

inline void Store32(uint8_t *P, uint32_t V)
{
    P[0] = uint8_t(V);
    P[1] = uint8_t(V >> 8);
    P[2] = uint8_t(V >> 16);
    P[3] = uint8_t(V >> 24);
}

inline uint32_t B0(uint32_t W) { return W & 0xFF; }
inline uint32_t B1(uint32_t W) { return (W >> 8) & 0xFF; }
inline uint32_t B2(uint32_t W) { return (W >> 16) & 0xFF; }
inline uint32_t B3(uint32_t W) { return W >> 24; }

inline uint32_t SubWord(uint32_t W)
{
    return uint32_t(S[B0(W)]) | uint32_t(S[B1(W)]) << 8 | uint32_t(S[B2(W)]) << 16 | uint32_t(S[B3(W)]) << 24;
}

inline uint32_t InvMixColumn(uint32_t W)
{
    // Td maps Si(x); feeding it S(x) leaves InvMixColumns of x.
    return Td0[S[B0(W)]] ^ Td1[S[B1(W)]] ^ Td2[S[B2(W)]] ^ Td3[S[B3(W)]];
}

// N independent blocks through the decryption schedule, round by round, so
// that the processor overlaps their table lookups. The inverse ShiftRows takes
// row r of column c from column c - r.
template <int N> inline void DecryptBlocks(uint32_t (&St)[N][4], const uint32_t *RK)
{
    for (int B = 0; B < N; ++B)
        for (int C = 0; C < 4; ++C)
            St[B][C] ^= RK[C];
    for (int Round = 1; Round < 10; ++Round) {
        RK += 4;
        for (int B = 0; B < N; ++B) {
            uint32_t *X = St[B];
            const uint32_t T0 = Td0[B0(X[0])] ^ Td1[B1(X[3])] ^ Td2[B2(X[2])] ^ Td3[B3(X[1])] ^ RK[0];
            const uint32_t T1 = Td0[B0(X[1])] ^ Td1[B1(X[0])] ^ Td2[B2(X[3])] ^ Td3[B3(X[2])] ^ RK[1];
            const uint32_t T2 = Td0[B0(X[2])] ^ Td1[B1(X[1])] ^ Td2[B2(X[0])] ^ Td3[B3(X[3])] ^ RK[2];
            const uint32_t T3 = Td0[B0(X[3])] ^ Td1[B1(X[2])] ^ Td2[B2(X[1])] ^ Td3[B3(X[0])] ^ RK[3];
            X[0] = T0;
            X[1] = T1;
            X[2] = T2;
            X[3] = T3;
        }
    }
    RK += 4;
    for (int B = 0; B < N; ++B) {
        uint32_t *X = St[B];
        uint32_t T[4];
        for (int C = 0; C < 4; ++C)
            T[C] = (uint32_t(Si[B0(X[C])]) | uint32_t(Si[B1(X[(C + 3) % 4])]) << 8 |
                    uint32_t(Si[B2(X[(C + 2) % 4])]) << 16 | uint32_t(Si[B3(X[(C + 1) % 4])]) << 24) ^
                   RK[C];
        for (int C = 0; C < 4; ++C)
            X[C] = T[C];
    }
}

// CBC over whole groups of N blocks from Pos; returns the position after them.
template <int N>
size_t DecryptCBCGroups(const uint8_t *Source, uint8_t *Dest, size_t Pos, size_t Count, const uint32_t *RK,
                        uint32_t (&Prev)[4])
{
    for (; Pos + 16 * N <= Count; Pos += 16 * N) {
        uint32_t St[N][4];
        uint32_t Cipher[N][4];
        for (int B = 0; B < N; ++B)
            for (int C = 0; C < 4; ++C)
                St[B][C] = Cipher[B][C] = Load32(Source + Pos + 16 * B + 4 * C);
        DecryptBlocks<N>(St, RK);
        // The ciphertext is kept before the plaintext is written, so Source
        // and Dest may be the same buffer.
        for (int B = 0; B < N; ++B)
            for (int C = 0; C < 4; ++C)
                Store32(Dest + Pos + 16 * B + 4 * C, St[B][C] ^ (B == 0 ? Prev[C] : Cipher[B - 1][C]));
        std::memcpy(Prev, Cipher[N - 1], sizeof Prev);
    }
    return Pos;
}

TAESBuffer EncryptBlock(const TAESBuffer &In, const TAESExpandedKey128 &Key)
{
    TAESBuffer Out;
    EncryptAES(In, Key, Out);
    return Out;
}

} // namespace

void ExpandAESKeyForEncryption(const TAESKey128 &Key, TAESExpandedKey128 &ExpandedKey)
{
    uint32_t *W = ExpandedKey.Words;
    for (int I = 0; I < 4; ++I)
        W[I] = Load32(Key.data() + 4 * I);
    uint8_t Rcon = 1;
    for (int I = 4; I < 44; ++I) {
        uint32_t T = W[I - 1];
        if (I % 4 == 0) {
            // RotWord moves byte 1 to byte 0: a right rotation of the word.
            T = SubWord((T >> 8) | (T << 24)) ^ Rcon;
            Rcon = Mul(Rcon, 2);
        }
        W[I] = W[I - 4] ^ T;
    }
}

void ExpandAESKeyForDecryption(const TAESKey128 &Key, TAESExpandedKey128 &ExpandedKey)
{
    TAESExpandedKey128 Enc;
    ExpandAESKeyForEncryption(Key, Enc);
    for (int Round = 0; Round <= 10; ++Round)
        for (int C = 0; C < 4; ++C) {
            const uint32_t W = Enc.Words[4 * (10 - Round) + C];
            ExpandedKey.Words[4 * Round + C] = (Round == 0 || Round == 10) ? W : InvMixColumn(W);
        }
}

void EncryptAES(const TAESBuffer &InBuf, const TAESExpandedKey128 &Key, TAESBuffer &OutBuf)
{
    const uint32_t *RK = Key.Words;
    uint32_t S0 = Load32(InBuf.data()) ^ RK[0];
    uint32_t S1 = Load32(InBuf.data() + 4) ^ RK[1];
    uint32_t S2 = Load32(InBuf.data() + 8) ^ RK[2];
    uint32_t S3 = Load32(InBuf.data() + 12) ^ RK[3];
    // ShiftRows takes row r of column c from column c + r.
    for (int Round = 1; Round < 10; ++Round) {
        RK += 4;
        const uint32_t T0 = Te0[B0(S0)] ^ Te1[B1(S1)] ^ Te2[B2(S2)] ^ Te3[B3(S3)] ^ RK[0];
        const uint32_t T1 = Te0[B0(S1)] ^ Te1[B1(S2)] ^ Te2[B2(S3)] ^ Te3[B3(S0)] ^ RK[1];
        const uint32_t T2 = Te0[B0(S2)] ^ Te1[B1(S3)] ^ Te2[B2(S0)] ^ Te3[B3(S1)] ^ RK[2];
        const uint32_t T3 = Te0[B0(S3)] ^ Te1[B1(S0)] ^ Te2[B2(S1)] ^ Te3[B3(S2)] ^ RK[3];
        S0 = T0;
        S1 = T1;
        S2 = T2;
        S3 = T3;
    }
    RK += 4;
    const uint32_t C[4] = {S0, S1, S2, S3};
    for (int Col = 0; Col < 4; ++Col) {
        const uint32_t V = uint32_t(S[B0(C[Col])]) | uint32_t(S[B1(C[(Col + 1) % 4])]) << 8 |
                           uint32_t(S[B2(C[(Col + 2) % 4])]) << 16 | uint32_t(S[B3(C[(Col + 3) % 4])]) << 24;
        Store32(OutBuf.data() + 4 * Col, V ^ RK[Col]);
    }
}

void DecryptAES(const TAESBuffer &InBuf, const TAESExpandedKey128 &Key, TAESBuffer &OutBuf)
{
    uint32_t St[1][4];
    for (int C = 0; C < 4; ++C)
        St[0][C] = Load32(InBuf.data() + 4 * C);
    DecryptBlocks<1>(St, Key.Words);
    for (int C = 0; C < 4; ++C)
        Store32(OutBuf.data() + 4 * C, St[0][C]);
}

TAESBuffer XORBuffers(const TAESBuffer &A, const TAESBuffer &B)
{
    TAESBuffer R;
    for (size_t I = 0; I < R.size(); ++I)
        R[I] = A[I] ^ B[I];
    return R;
}

TAESBuffer ShiftLeftOneBit(const TAESBuffer &Block)
{
    TAESBuffer R;
    for (size_t I = 0; I < R.size(); ++I)
        R[I] = uint8_t(Block[I] << 1 | (I + 1 < R.size() ? Block[I + 1] >> 7 : 0));
    return R;
}

void GenerateCMACSubkeys(const TAESKey128 &Key, TAESBuffer &K1, TAESBuffer &K2)
{
    constexpr uint8_t Rb = 0x87;
    TAESExpandedKey128 EK;
    ExpandAESKeyForEncryption(Key, EK);
    const TAESBuffer L = EncryptBlock(TAESBuffer{}, EK);
    K1 = ShiftLeftOneBit(L);
    if (L[0] & 0x80)
        K1[15] ^= Rb;
    K2 = ShiftLeftOneBit(K1);
    if (K1[0] & 0x80)
        K2[15] ^= Rb;
}

TAESBuffer PadCMACBlock(const uint8_t *Bytes, size_t Count)
{
    TAESBuffer R{};
    Count = std::min<size_t>(Count, 15);
    if (Count)
        std::memcpy(R.data(), Bytes, Count);
    R[Count] = 0x80;
    return R;
}

namespace {

#ifdef LW_AES_INSTRUCTIONS
bool ProcessorHasAES()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse2");
}

// The processor's AESDEC runs one round of the equivalent inverse cipher, so
// it takes the decryption schedule as it is. Four independent blocks are in
// flight at a time: CBC decryption does not chain, and the instruction's
// latency is several times its throughput.
__attribute__((target("aes,sse2"))) void DecryptCBCWithInstructions(const uint8_t *Source, uint8_t *Dest,
                                                                     size_t Count, const uint32_t *RK,
                                                                     const uint8_t *IV)
{
    __m128i K[11];
    for (int R = 0; R < 11; ++R)
        K[R] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(RK + 4 * R));
    __m128i Prev = _mm_loadu_si128(reinterpret_cast<const __m128i *>(IV));
    size_t Pos = 0;
    for (; Pos + 64 <= Count; Pos += 64) {
        const __m128i C0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(Source + Pos));
        const __m128i C1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(Source + Pos + 16));
        const __m128i C2 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(Source + Pos + 32));
        const __m128i C3 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(Source + Pos + 48));
        __m128i B0 = _mm_xor_si128(C0, K[0]), B1 = _mm_xor_si128(C1, K[0]);
        __m128i B2 = _mm_xor_si128(C2, K[0]), B3 = _mm_xor_si128(C3, K[0]);
        for (int R = 1; R < 10; ++R) {
            B0 = _mm_aesdec_si128(B0, K[R]);
            B1 = _mm_aesdec_si128(B1, K[R]);
            B2 = _mm_aesdec_si128(B2, K[R]);
            B3 = _mm_aesdec_si128(B3, K[R]);
        }
        B0 = _mm_xor_si128(_mm_aesdeclast_si128(B0, K[10]), Prev);
        B1 = _mm_xor_si128(_mm_aesdeclast_si128(B1, K[10]), C0);
        B2 = _mm_xor_si128(_mm_aesdeclast_si128(B2, K[10]), C1);
        B3 = _mm_xor_si128(_mm_aesdeclast_si128(B3, K[10]), C2);
        // The ciphertext is in registers before the plaintext is written, so
        // Source and Dest may be the same buffer.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Dest + Pos), B0);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Dest + Pos + 16), B1);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Dest + Pos + 32), B2);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Dest + Pos + 48), B3);
        Prev = C3;
    }
    for (; Pos + 16 <= Count; Pos += 16) {
        const __m128i C = _mm_loadu_si128(reinterpret_cast<const __m128i *>(Source + Pos));
        __m128i B = _mm_xor_si128(C, K[0]);
        for (int R = 1; R < 10; ++R)
            B = _mm_aesdec_si128(B, K[R]);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Dest + Pos), _mm_xor_si128(_mm_aesdeclast_si128(B, K[10]), Prev));
        Prev = C;
    }
}
#else
bool ProcessorHasAES() { return false; }
#endif

std::atomic<bool> &InstructionsWanted()
{
    static std::atomic<bool> Wanted{true};
    return Wanted;
}

} // namespace

bool AESInstructionsAvailable()
{
    static const bool Has = ProcessorHasAES();
    return Has;
}

void UseAESInstructions(bool Use) { InstructionsWanted() = Use; }

void AES_CBC_Decrypt(const uint8_t *Source, uint8_t *Dest, size_t Count, const TAESKey128 &Key,
                     const TAESBuffer &IV)
{
    if (Count % 16)
        throw EAESError(QStringLiteral("Invalid buffer size for decryption"));
    TAESExpandedKey128 DK;
    ExpandAESKeyForDecryption(Key, DK);
#ifdef LW_AES_INSTRUCTIONS
    if (InstructionsWanted() && AESInstructionsAvailable()) {
        DecryptCBCWithInstructions(Source, Dest, Count, DK.Words, IV.data());
        return;
    }
#endif
    uint32_t Prev[4] = {Load32(IV.data()), Load32(IV.data() + 4), Load32(IV.data() + 8), Load32(IV.data() + 12)};
    // Two blocks at a time: more would no longer fit the registers.
    const size_t Pos = DecryptCBCGroups<2>(Source, Dest, 0, Count, DK.Words, Prev);
    DecryptCBCGroups<1>(Source, Dest, Pos, Count, DK.Words, Prev);
}

TAESBuffer AES_CMAC(const uint8_t *Bytes, size_t Count, const TAESKey128 &Key)
{
    TAESBuffer K1, K2;
    GenerateCMACSubkeys(Key, K1, K2);
    TAESExpandedKey128 EK;
    ExpandAESKeyForEncryption(Key, EK);
    const size_t N = Count == 0 ? 1 : (Count + 15) / 16;
    const bool Complete = Count != 0 && Count % 16 == 0;
    TAESBuffer Last;
    if (Complete) {
        std::memcpy(Last.data(), Bytes + 16 * (N - 1), 16);
        Last = XORBuffers(Last, K1);
    } else {
        Last = XORBuffers(PadCMACBlock(Bytes + 16 * (N - 1), Count - 16 * (N - 1)), K2);
    }
    TAESBuffer X{};
    for (size_t I = 0; I + 1 < N; ++I) {
        TAESBuffer Block;
        std::memcpy(Block.data(), Bytes + 16 * I, 16);
        X = EncryptBlock(XORBuffers(X, Block), EK);
    }
    return EncryptBlock(XORBuffers(X, Last), EK);
}

void AES_CBC_Decrypt_Stream(TStream *Source, int64_t Count, const TAESKey128 &Key, TStream *Dest,
                            const TAESBuffer &IV)
{
    if (Count == 0) {
        Source->SetPosition(0);
        Count = Source->Size();
    } else {
        Count = std::min(Count, Source->Size() - Source->Position());
    }
    if (Count <= 0)
        return;
    if (Count % 16)
        throw EAESError(QStringLiteral("Invalid buffer size for decryption"));
    std::vector<uint8_t> Bytes(static_cast<size_t>(Count));
    Source->ReadBuffer(Bytes.data(), int(Count));
    AES_CBC_Decrypt(Bytes.data(), Bytes.data(), Bytes.size(), Key, IV);
    Dest->WriteBuffer(Bytes.data(), int(Count));
}

void AES_CMAC_Stream(TStream *Stream, int64_t Count, const TAESKey128 &Key, TAESBuffer &Tag)
{
    std::vector<uint8_t> Bytes(static_cast<size_t>(std::max<int64_t>(Count, 0)));
    Stream->SetPosition(0);
    if (!Bytes.empty())
        Stream->ReadBuffer(Bytes.data(), int(Bytes.size()));
    Tag = AES_CMAC(Bytes.data(), Bytes.size(), Key);
}
