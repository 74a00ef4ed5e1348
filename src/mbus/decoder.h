#pragma once

// The decoding half of the scanner: wired RSP_UD frames and wireless M-Bus
// telegrams (EN 13757-3/-4/-7) into the scan result records. The scanner
// thread owns one decoder; its UDP read handler copies each datagram in with
// Set_Answer and calls Read_RSP_UD_Header (wired) or Decode_Wireless_Telegram
// (wireless, on the listener thread).
//
// Every read stays inside the received bytes: a data area whose records run
// past its end, a chain of more than 10 DIFE or VIFE bytes, a plain-text unit
// longer than 192 characters or a telegram shorter than its headers ends the
// decoding there. The records before stay, and Decode_Error says why.

#include "mbus/scan_records.h"

#include <QString>

#include <cstddef>
#include <cstdint>

enum TMBusType { mtWired = 0, mtWireless = 1 };
// The radio module inside the converter, as the converter reports it.
enum TRadioModule { rmTelit = 0, rmRadioCrafts = 1 };

// Called for every wireless telegram of a known or new meter, on the thread
// that decodes it, after the list lock was released.
using TUpdateListWirelessSlave = void (*)(int32_t Index, TSlave_wMBus *Meter);

class TMBusDecoder
{
public:
    static constexpr int Ans_Array_Size = 2051;
    static constexpr int Max_DIFE = 10;
    static constexpr int Max_VIFE = 10;
    static constexpr int Max_Unit_Length = 192;

    uint8_t Ans_Array[Ans_Array_Size] = {};
    int32_t Ans_Len = 0;
    TMBusType MBusType = mtWired;   // wireless keeps idle fillers as records
    bool MSB_First = false;         // the frame being decoded came with CI 0x76
    uint8_t App_Data_Val[256] = {}; // value bytes of the record being decoded
    uint8_t App_Vife_Val[12] = {};  // its VIFE bytes
    bool From_DLL = false;          // the callback then gets the index alone
    TUpdateListWirelessSlave UpdateListWirelessSlave = nullptr;
    // Why the last frame or telegram was not decoded whole; empty when it was.
    QString Decode_Error;

    // Copies a received datagram; a longer one than Ans_Array holds is cut.
    void Set_Answer(const uint8_t *Bytes, size_t Count);

    // A checked RSP_UD long frame in Ans_Array: a new slave at the end of
    // Wired_Slave_List when Index < 0, else more records for the slave at
    // Index. Returns the slave's index; Complete is false when the slave
    // announced more records in a further frame (DIF 0x1F).
    int32_t Read_RSP_UD_Header(int32_t Index, bool &Complete);
    // Decodes the records from Ans_Array[Data] to Ans_Array[Data + Last] into
    // List. Returns false when DIF 0x1F (more records follow) ended the area.
    bool Decode_Data_Records(TVariableList &List, int32_t Last, int32_t Data);
    // Fills type_data, Type_Data_Vife, Desc_Type_Data and ValueStr of a record
    // from App_Data_Val and App_Vife_Val.
    void Decode_Record_Value(uint8_t VIF, uint8_t First_VIFE, TVariable_MBus *Record, int32_t NByte, uint8_t LVAR,
                             uint8_t Coding);
    // The value of the first N bytes of App_Data_Val as BCD; a high nibble F
    // in the last byte makes it negative.
    int64_t BCD_To_Int64(int N) const;

    // One forwarded telegram in Ans_Array (trailing bytes of the radio module
    // included): finds or adds its meter in Wireless_Slave_List, decrypts it
    // when the meter has a key, decodes its records and notifies the form.
    void Decode_Wireless_Telegram(TRadioModule Module);
    // The first meter with this application-layer identity, or -1.
    int32_t Find_Wireless_Meter(uint16_t Manufacturer, int32_t Identification, uint8_t Version, uint8_t Device_Type) const;
    void Notify_Wireless_Meter(int32_t Index, TSlave_wMBus *Meter);

private:
    bool Telegram_Readable(int Tel_End, int &Data_Start) const;
    bool Decrypt_Mode_5(const TSlave_wMBus &Meter, int Tel_End);
    bool Decrypt_Mode_7(const TSlave_wMBus &Meter, int Tel_End);
};

// The three letters of a 16-bit manufacturer field ("?" for a group outside A-Z).
QString Trova_Man(int32_t M);
// The name of an EN 13757-3 medium (device type) code.
QString Medium_Name(int32_t Code);
int64_t Power_Of_Ten(int K);
// Decimal, with a leading "0" below 10.
QString Two_Digit_Text(int X);
