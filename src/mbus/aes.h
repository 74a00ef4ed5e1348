#pragma once

// The AES unit of the wireless M-Bus decoder: AES-128 (FIPS-197), CBC
// decryption (NIST SP 800-38A) and AES-CMAC (RFC 4493). Only 128-bit keys.
// Nothing is kept between calls: every call expands the key it is given.

#include "platform/rtl/exceptions.h"

#include <array>
#include <cstddef>
#include <cstdint>

class TStream;

LW_EXCEPTION_CLASS(EAESError, Exception);

using TAESBuffer = std::array<uint8_t, 16>; // one block, an IV or a tag
using TAESKey128 = std::array<uint8_t, 16>;

// 11 round keys of four words; a word holds the bytes of one column, the
// first byte in the low bits.
struct TAESExpandedKey128
{
    uint32_t Words[44];
};

void ExpandAESKeyForEncryption(const TAESKey128 &Key, TAESExpandedKey128 &ExpandedKey);
// The schedule of the equivalent inverse cipher: the encryption round keys in
// reverse order, InvMixColumns applied to rounds 1 to 9.
void ExpandAESKeyForDecryption(const TAESKey128 &Key, TAESExpandedKey128 &ExpandedKey);
void EncryptAES(const TAESBuffer &InBuf, const TAESExpandedKey128 &Key, TAESBuffer &OutBuf);
void DecryptAES(const TAESBuffer &InBuf, const TAESExpandedKey128 &Key, TAESBuffer &OutBuf);

// CMAC helpers of RFC 4493.
TAESBuffer XORBuffers(const TAESBuffer &A, const TAESBuffer &B);
// The block as a big-endian 128-bit number, shifted left by one bit.
TAESBuffer ShiftLeftOneBit(const TAESBuffer &Block);
void GenerateCMACSubkeys(const TAESKey128 &Key, TAESBuffer &K1, TAESBuffer &K2);
// The Count (< 16) bytes, then 0x80, then zeros.
TAESBuffer PadCMACBlock(const uint8_t *Bytes, size_t Count);

// CBC decryption uses the processor's AES instructions where it has them and
// the portable tables otherwise; tests and the benchmark switch the
// instructions off to check and measure the portable code.
bool AESInstructionsAvailable();
void UseAESInstructions(bool Use);

// CBC decryption of Count bytes; Source and Dest may be the same buffer.
// Count must be a multiple of 16, else EAESError "Invalid buffer size for
// decryption" and nothing is written.
void AES_CBC_Decrypt(const uint8_t *Source, uint8_t *Dest, size_t Count, const TAESKey128 &Key,
                     const TAESBuffer &IV);
TAESBuffer AES_CMAC(const uint8_t *Bytes, size_t Count, const TAESKey128 &Key);

// The stream forms. Decryption: Count 0 decrypts the whole source from
// position 0, otherwise min(Count, bytes after the position) from the
// position; the plaintext is written at the destination's position. A short
// read or write raises the stream's own error ("Stream read error",
// "Stream write error").
void AES_CBC_Decrypt_Stream(TStream *Source, int64_t Count, const TAESKey128 &Key, TStream *Dest,
                            const TAESBuffer &IV);
// The tag of the first Count bytes of the stream, read from position 0.
void AES_CMAC_Stream(TStream *Stream, int64_t Count, const TAESKey128 &Key, TAESBuffer &Tag);
