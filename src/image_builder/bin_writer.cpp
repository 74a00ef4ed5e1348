#include "image_builder/bin_writer.h"

#include "image_builder/build_error.h"

#include <cstring>

EBuildError Build_Error(const QString &File, int Row, const QString &Reason)
{
    if (Row > 0)
        return EBuildError(QStringLiteral("%1, row %2: %3").arg(File).arg(Row).arg(Reason));
    return EBuildError(QStringLiteral("%1: %2").arg(File, Reason));
}

uint8_t *TBankBuffer::Bytes()
{
    if (Data.empty())
        Data.assign(size_t(Limit), 0);
    return Data.data();
}

void TBankBuffer::Release()
{
    std::vector<uint8_t>().swap(Data);
    Len = 0;
}

TBinWriter::TBinWriter(TBankBuffer &Buf, int32_t Pos, const QString &Area)
    : m_buf(Buf), m_pos(Pos), m_area(Area)
{
    if (Pos < 0 || Pos > Buf.Limit)
        throw EBuildError(QStringLiteral("%1: position %2 lies outside %3 (limit %4 bytes)")
                              .arg(Area).arg(Pos).arg(QString::fromLatin1(Buf.Name)).arg(Buf.Limit));
}

void TBinWriter::Reserve(int32_t Count) const
{
    if (Count >= 0 && int64_t(m_pos) + Count <= m_buf.Limit)
        return;
    if (!m_file.isEmpty())
        throw Build_Error(m_file, m_row, QStringLiteral("the %1 would exceed %2 (limit %3 bytes)")
                                             .arg(m_area, QString::fromLatin1(m_buf.Name))
                                             .arg(m_buf.Limit));
    throw EBuildError(QStringLiteral("%1: the image would exceed %2 (limit %3 bytes)")
                              .arg(m_area, QString::fromLatin1(m_buf.Name))
                              .arg(m_buf.Limit));
}

uint8_t *TBinWriter::Take(int32_t Count)
{
    Reserve(Count);
    uint8_t *p = m_buf.Bytes() + m_pos;
    m_pos += Count;
    return p;
}

void TBinWriter::U8(uint32_t V)
{
    *Take(1) = uint8_t(V);
}

void TBinWriter::U16(uint32_t V)
{
    uint8_t *p = Take(2);
    p[0] = uint8_t(V);
    p[1] = uint8_t(V >> 8);
}

void TBinWriter::U32(uint32_t V)
{
    uint8_t *p = Take(4);
    p[0] = uint8_t(V);
    p[1] = uint8_t(V >> 8);
    p[2] = uint8_t(V >> 16);
    p[3] = uint8_t(V >> 24);
}

void TBinWriter::Zeros(int32_t Count)
{
    if (Count <= 0)
        return;
    std::memset(Take(Count), 0, size_t(Count));
}

void TBinWriter::Bytes(const uint8_t *Src, int32_t Count)
{
    if (Count <= 0)
        return;
    std::memcpy(Take(Count), Src, size_t(Count));
}

void TBinWriter::Text_Field(const QString &S, int32_t Field)
{
    uint8_t *p = Take(Field);
    const int32_t n = int32_t(std::min<qsizetype>(S.size(), Field));
    for (int32_t i = 0; i < n; ++i)
        p[i] = uint8_t(S.at(i).unicode());
    std::memset(p + n, 0, size_t(Field - n));
}

void TBinWriter::Text_Z(const QString &S)
{
    const int32_t n = int32_t(S.size());
    uint8_t *p = Take(n + 1);
    for (int32_t i = 0; i < n; ++i)
        p[i] = uint8_t(S.at(i).unicode());
    p[n] = 0;
}

uint32_t Gen_Par_Checksum(const uint8_t *Block)
{
    uint32_t sum = 0;
    for (int i = 0; i < 2044; ++i)
        sum += Block[i];
    return sum;
}

int32_t Write_Gen_Par_Checksum(TBinWriter &W)
{
    const int32_t at = W.Pos();
    if (at < 2044)
        throw EBuildError(QStringLiteral("parameter block: no 2044 bytes before position %1").arg(at));
    const uint32_t sum = Gen_Par_Checksum(W.Buffer().Bytes() + at - 2044);
    W.U32(sum);
    return at;
}
