#pragma once

#include "mbus/decoder.h"

#include "platform/rtl/sysutils.h"

#include <QByteArray>

#include <gtest/gtest.h>

// Bytes from hexadecimal text; blanks are ignored.
inline QByteArray Hex_Bytes(const QByteArray &Text)
{
    return QByteArray::fromHex(QByteArray(Text).replace(' ', "").replace('\n', ""));
}

// An RSP_UD long frame around a data area: C 0x08, A 1, CI 0x72, identification
// 12345678, manufacturer "ABC", version 1, medium 7, access number 0x55, status 0.
inline QByteArray RSP_UD_Frame(const QByteArray &Area)
{
    const QByteArray Body = Hex_Bytes("08 01 72 78563412 4304 01 07 55 00 0000") + Area;
    uint8_t Sum = 0;
    for (char C : Body)
        Sum = uint8_t(Sum + uint8_t(C));
    QByteArray Frame;
    Frame += char(0x68);
    Frame += char(Body.size());
    Frame += char(Body.size());
    Frame += char(0x68);
    return Frame + Body + char(Sum) + char(0x16);
}

inline void Set_Answer(TMBusDecoder &D, const QByteArray &Bytes)
{
    D.Set_Answer(reinterpret_cast<const uint8_t *>(Bytes.constData()), size_t(Bytes.size()));
}

// Every test starts and ends with empty slave lists and the US number format.
class TMBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUSFormatSettings();
        Wired_Slave_List.Clear();
        Wireless_Slave_List.Clear();
    }
    void TearDown() override
    {
        Wired_Slave_List.Clear();
        Wireless_Slave_List.Clear();
        ResetFormatSettings();
    }

    // Runs the record loop over an area alone into List; returns complete.
    bool Decode_Area(const QByteArray &Hex, TVariableList &List, TMBusType Type = mtWired)
    {
        const QByteArray Area = Hex_Bytes(Hex);
        Set_Answer(Decoder, Area);
        Decoder.MBusType = Type;
        return Decoder.Decode_Data_Records(List, int32_t(Area.size()) - 1, 0);
    }

    TMBusDecoder Decoder;
};
