#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// One image buffer of the builder with its length counter. The bytes live in a
// vector that is allocated on first use; Limit is the number of bytes an image
// may take (the last byte of the 0x30001 and 0x20001 arrays is never part of
// an image).
struct TBankBuffer
{
    TBankBuffer(const char *AName, int32_t ALimit) : Name(AName), Limit(ALimit) {}
    TBankBuffer(const TBankBuffer &) = delete;
    TBankBuffer &operator=(const TBankBuffer &) = delete;

    const char *Name;
    int32_t Limit;
    int32_t Len = 0; // bytes in use; also where the next emitter writes
    // The image carries pass phrases: its bank file is for its owner's eyes only.
    bool Holds_Credentials = false;

    uint8_t *Bytes();                                   // allocates on first use
    const uint8_t *Bytes() const { return Data.data(); } // empty until allocated
    void Release();                                     // frees the bytes (tests)

private:
    std::vector<uint8_t> Data;
};

// The one writer through which every byte of every image goes: little-endian,
// packed byte by byte, each write checked against the buffer's limit. An
// overrun raises EBuildError naming the area being written and the limit.
class TBinWriter
{
public:
    TBinWriter(TBankBuffer &Buf, int32_t Pos, const QString &Area);

    int32_t Pos() const { return m_pos; }
    TBankBuffer &Buffer() const { return m_buf; }
    void SetArea(const QString &Area) { m_area = Area; }
    // The file and row whose bytes are being written: an overrun then raises
    // "<file>, row <n>: the <area> would exceed <buffer> (limit N bytes)".
    void SetRow(const QString &File, int Row)
    {
        m_file = File;
        m_row = Row;
    }

    void U8(uint32_t V);
    void U16(uint32_t V);
    void U32(uint32_t V);
    void Zeros(int32_t Count);
    void Bytes(const uint8_t *Src, int32_t Count);
    // Four bytes in the order of the dotted text (192.168.0.5 gives C0 A8 00 05).
    void IP_Dotted(const uint8_t B[4]) { Bytes(B, 4); }
    // A text in a fixed field: the low byte of each UTF-16 unit, cut at Field
    // bytes, the rest of the field zero.
    void Text_Field(const QString &S, int32_t Field);
    // A text followed by one 0 byte.
    void Text_Z(const QString &S);

    // Checks that Count more bytes fit, without writing them.
    void Reserve(int32_t Count) const;

private:
    uint8_t *Take(int32_t Count);

    TBankBuffer &m_buf;
    int32_t m_pos;
    QString m_area;
    QString m_file;
    int m_row = 0;
};

// Unsigned 32-bit sum of bytes 0 to 2043 of a 2048-byte parameter block.
uint32_t Gen_Par_Checksum(const uint8_t *Block);

// Writes the checksum of the 2044 bytes before W's position at that position;
// returns the position of the checksum (W then stands after it).
int32_t Write_Gen_Par_Checksum(TBinWriter &W);
