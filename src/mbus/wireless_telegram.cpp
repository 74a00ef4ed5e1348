// Wireless M-Bus telegrams as the converter forwards them: the meter's
// identity, its signal level, decryption (security mode 5 behind a short
// extended link layer, mode 7 behind an authentication and fragmentation
// layer), whether the data can be read, and its records.

#include "mbus/aes.h"
#include "mbus/decoder.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int Off_C_Field = 1;
constexpr int Off_Manufacturer = 2;
constexpr int Off_Ident = 4;
constexpr int Off_Version = 8;
constexpr int Off_Device_Type = 9;
constexpr int Off_CI = 10;
// Long transport header: the application-layer identity.
constexpr int Off_TPL_Ident = 11;
constexpr int Off_TPL_Manufacturer = 15;
constexpr int Off_TPL_Version = 17;
constexpr int Off_TPL_Device_Type = 18;
// Short extended link layer (CI 0x8C) with a short transport header behind it.
constexpr int Off_ELL_Inner_CI = 13;
constexpr int Off_ELL_Access = 14;
constexpr int Off_ELL_Config_Low = 16;
constexpr int Off_ELL_Config_High = 17;
constexpr int Off_ELL_Data = 18;
// Authentication and fragmentation layer behind 0x8C.
constexpr int Off_AFL_Length = 14;
constexpr int Off_AFL_FCL = 15;

constexpr uint8_t Idle_Filler = 0x2F;

// The telegram without the radio module's trailing bytes. A byte outside it
// reads as -1, which no test below accepts.
struct TTelegram
{
    const uint8_t *Bytes;
    int End; // number of telegram bytes

    int At(int Off) const { return Off >= 0 && Off < End ? Bytes[Off] : -1; }
    bool Fillers_At(int Off) const { return At(Off) == Idle_Filler && At(Off + 1) == Idle_Filler; }
    int32_t Ident(int Off) const
    {
        return int32_t(uint32_t(Bytes[Off]) | uint32_t(Bytes[Off + 1]) << 8 | uint32_t(Bytes[Off + 2]) << 16 |
                       uint32_t(Bytes[Off + 3]) << 24);
    }
    uint16_t Manufacturer(int Off) const { return uint16_t(Bytes[Off] | Bytes[Off + 1] << 8); }
};

int Trailer_Bytes(TRadioModule Module) { return Module == rmTelit ? 2 : 1; }

int8_t Signal_Level(TRadioModule Module, uint8_t X)
{
    if (Module == rmTelit)
        return int8_t(uint8_t(254 - X));
    return int8_t(int8_t(X) / 2 + 1);
}

// Where the encrypted (or plain) data behind an authentication and
// fragmentation layer begin: after the short transport header and the
// configuration-field extension, 4 bytes later when bit 5 of the
// configuration field's high byte is set. Base is the offset of the AFL's
// length byte; -1 when the telegram is too short to tell.
int AFL_Data_Start(const TTelegram &T, int Base)
{
    const int L = T.At(Base);
    if (L < 0)
        return -1;
    const int High = T.At(Base + 5 + L);
    if (High < 0)
        return -1;
    return Base + 7 + L + ((High & 0x20) ? 4 : 0);
}

int MAC_Length(int Authentication_Type)
{
    switch (Authentication_Type) {
    case 3: return 2;
    case 4: return 4;
    case 5: return 8;
    case 6: return 12;
    case 7: return 16;
    case 8: return 12;
    default: return 0;
    }
}

} // namespace

int32_t TMBusDecoder::Find_Wireless_Meter(uint16_t Manufacturer, int32_t Identification, uint8_t Version,
                                          uint8_t Device_Type) const
{
    std::lock_guard Guard(Wireless_Slave_List.Lock);
    for (int I = 0; I < Wireless_Slave_List.Count(); ++I) {
        const TSlave_wMBus *M = Wireless_Slave_List[I];
        if (M->ALA_Manufacturer == Manufacturer && M->ALA_Address == Identification && M->ALA_Version == Version &&
            M->ALA_DeviceType == Device_Type)
            return I;
    }
    return -1;
}

void TMBusDecoder::Notify_Wireless_Meter(int32_t Index, TSlave_wMBus *Meter)
{
    if (!UpdateListWirelessSlave)
        return;
    // A failing view must not stop the listener thread.
    try {
        UpdateListWirelessSlave(Index, From_DLL ? nullptr : Meter);
    } catch (...) {
    }
}

// Mode 5 behind CI 0x8C with a short transport header: AES-CBC under the
// meter's key, the IV made of the link-layer address and eight copies of the
// access number. Returns whether the telegram has that form.
bool TMBusDecoder::Decrypt_Mode_5(const TSlave_wMBus &Meter, int Tel_End)
{
    const TTelegram T{Ans_Array, Tel_End};
    const int High = T.At(Off_ELL_Config_High);
    if (T.At(Off_CI) != 0x8C || T.At(Off_ELL_Inner_CI) != 0x7A || High < 0 || (High & 5) != 5 ||
        T.At(Off_ELL_Data) == Idle_Filler || T.At(Off_ELL_Data + 1) == Idle_Filler)
        return false;
    const int Count = 16 * (T.At(Off_ELL_Config_Low) >> 4);
    if (Meter.Enable_Key && Off_ELL_Data + Count <= Tel_End) {
        TAESBuffer IV;
        std::copy(Ans_Array + Off_Manufacturer, Ans_Array + Off_Manufacturer + 8, IV.begin());
        std::fill(IV.begin() + 8, IV.end(), Ans_Array[Off_ELL_Access]);
        AES_CBC_Decrypt(Ans_Array + Off_ELL_Data, Ans_Array + Off_ELL_Data, size_t(Count), Meter.Key, IV);
    }
    return true;
}

// Mode 7 behind an authentication and fragmentation layer: the key is derived
// from the meter's key and the message counter (AES-CMAC), the data are
// AES-CBC with a zero IV. Returns false when the telegram is to be rejected:
// the derived key did not give plaintext.
bool TMBusDecoder::Decrypt_Mode_7(const TSlave_wMBus &Meter, int Tel_End)
{
    const TTelegram T{Ans_Array, Tel_End};
    const int L = T.At(Off_AFL_Length);
    const int Data = AFL_Data_Start(T, Off_AFL_Length);
    const int TPL = Off_AFL_FCL + L; // the short transport header
    const int High = T.At(TPL + 4);
    if (T.At(Off_CI) != 0x8C || T.At(Off_ELL_Inner_CI) != 0x90 || Data < 0 || T.At(TPL) != 0x7A ||
        (High & 7) != 7 || T.At(Data) == Idle_Filler || T.At(Data + 1) == Idle_Filler || !Meter.Enable_Key)
        return true;

    // The layer's fields, each present when its FCL bit is set.
    const int FCL = T.At(Off_AFL_FCL) | T.At(Off_AFL_FCL + 1) << 8;
    int P = Off_AFL_FCL + 2;
    int Authentication_Type = 0;
    int MCR = -1;
    if (FCL & 0x2000)
        Authentication_Type = T.At(P++) & 0x0F;
    if (FCL & 0x0200)
        P += 2; // key information
    if (FCL & 0x0800) {
        MCR = P;
        P += 4;
    }
    if (FCL & 0x0400)
        P += MAC_Length(Authentication_Type);
    if (FCL & 0x1000)
        P += 2; // message length
    if (P > TPL || (High & 0x1F) != 7)
        return true;

    uint8_t Input[16] = {0x00};
    for (int I = 0; I < 4; ++I) {
        Input[1 + I] = MCR < 0 ? 0 : Ans_Array[MCR + I];
        Input[5 + I] = Ans_Array[Off_Ident + I];
    }
    std::fill(Input + 9, Input + 16, 0x07);
    const TAESBuffer Derived = AES_CMAC(Input, sizeof Input, Meter.Key);

    const int Count = 16 * (T.At(TPL + 3) >> 4);
    if (Data + Count > Tel_End)
        return true; // too short to decrypt: left as it is, and not readable
    uint8_t Plain[256];
    AES_CBC_Decrypt(Ans_Array + Data, Plain, size_t(Count), Derived, TAESBuffer{});
    if (Count < 2 || Plain[0] != Idle_Filler || Plain[1] != Idle_Filler)
        return false;
    std::copy(Plain, Plain + Count, Ans_Array + Data);
    return true;
}

// The table of readable telegram forms; Data_Start is where the records begin.
bool TMBusDecoder::Telegram_Readable(int Tel_End, int &Data_Start) const
{
    const TTelegram T{Ans_Array, Tel_End};
    // Unencrypted, or mode 5 already decrypted (it then starts with two fillers).
    auto Plain_Or_Open = [&](int Config_High, int Data) {
        const int Mode = T.At(Config_High) & 0x0F;
        Data_Start = Data;
        return T.At(Config_High) >= 0 && (Mode == 0 || (Mode == 5 && T.Fillers_At(Data)));
    };
    const int CI = T.At(Off_CI);
    if (CI == 0x7A)
        return Plain_Or_Open(14, 15);
    if (CI == 0x78) {
        // No transport header, so nothing is encrypted.
        Data_Start = 11;
        return true;
    }
    if (CI == 0x72) {
        // Unencrypted data are readable here too, as behind every other header.
        const bool Open = Plain_Or_Open(22, 23);
        return Open || T.Fillers_At(23);
    }
    if (CI != 0x8C && CI != 0x8D)
        return false;
    const int Shift = CI == 0x8C ? 0 : 6;
    switch (T.At(13 + Shift)) {
    case 0x78:
        Data_Start = 14 + Shift;
        return true;
    case 0x7A:
        return Plain_Or_Open(17 + Shift, 18 + Shift);
    case 0x72:
        return Plain_Or_Open(25 + Shift, 26 + Shift);
    case 0x90: {
        const int Data = AFL_Data_Start(T, Off_AFL_Length + Shift);
        // Behind a long extended link layer the data are not decoded.
        Data_Start = CI == 0x8C ? Data : Tel_End;
        return Data >= 0 && T.Fillers_At(Data);
    }
    default:
        return false;
    }
}

void TMBusDecoder::Decode_Wireless_Telegram(TRadioModule Module)
{
    Decode_Error.clear();
    const int Len = std::min<int>(Ans_Len, Ans_Array_Size);
    const int Tel_End = Len - Trailer_Bytes(Module);
    const TTelegram T{Ans_Array, Tel_End};
    if (Tel_End <= Off_CI) {
        Decode_Error = QStringLiteral("The telegram of %1 bytes is too short for its link-layer header").arg(Len);
        return;
    }
    const int CI = T.At(Off_CI);
    // Only a long transport header names the meter apart from the link
    // layer. Without one (0x78, 0x79), behind a short one (0x7A), behind an
    // extended link layer (0x8C, 0x8D) and from a radio adapter (0x8E) the
    // link layer's address is the meter's: bytes 11-18 are data there and
    // would make every new value a new meter.
    const bool Same_Layers = CI == 0x78 || CI == 0x79 || CI == 0x7A || CI == 0x8C || CI == 0x8D || CI == 0x8E;
    if (!Same_Layers && Tel_End <= Off_TPL_Device_Type) {
        Decode_Error = QStringLiteral("The telegram of %1 bytes is too short for its transport header").arg(Len);
        return;
    }
    const TDateTime When = Now();
    const int8_t RSSI = Signal_Level(Module, Ans_Array[Len - 1]);
    const uint16_t LLA_Man = T.Manufacturer(Off_Manufacturer);
    const int32_t LLA_Ident = T.Ident(Off_Ident);
    const uint8_t LLA_Version = Ans_Array[Off_Version];
    const uint8_t LLA_Type = Ans_Array[Off_Device_Type];
    const uint16_t ALA_Man = Same_Layers ? LLA_Man : T.Manufacturer(Off_TPL_Manufacturer);
    const int32_t ALA_Ident = Same_Layers ? LLA_Ident : T.Ident(Off_TPL_Ident);
    const uint8_t ALA_Version = Same_Layers ? LLA_Version : Ans_Array[Off_TPL_Version];
    const uint8_t ALA_Type = Same_Layers ? LLA_Type : Ans_Array[Off_TPL_Device_Type];

    TSlave_wMBus *Meter = nullptr;
    int32_t Index;
    {
        std::lock_guard Guard(Wireless_Slave_List.Lock);
        Index = Find_Wireless_Meter(ALA_Man, ALA_Ident, ALA_Version, ALA_Type);
        bool Accepted = true;
        if (Index < 0) {
            // A new meter has no key yet: nothing is decrypted.
            Meter = new TSlave_wMBus;
            Meter->Message_Type = Ans_Array[Off_C_Field];
            Meter->LLA_Manufacturer = LLA_Man;
            Meter->LLA_Manu_str = Trova_Man(LLA_Man);
            Meter->LLA_Address = LLA_Ident;
            Meter->LLA_Version = LLA_Version;
            Meter->LLA_DeviceType = LLA_Type;
            Meter->ALA_Manufacturer = ALA_Man;
            Meter->ALA_Manu_str = Trova_Man(ALA_Man);
            Meter->ALA_Address = ALA_Ident;
            Meter->ALA_Version = ALA_Version;
            Meter->ALA_DeviceType = ALA_Type;
            Meter->RSSI = RSSI;
            Meter->RadioCrafts_Ind_Tab_Decript = -1;
            Index = Wireless_Slave_List.Add(Meter);
        } else {
            Meter = Wireless_Slave_List[Index];
            if (!Decrypt_Mode_5(*Meter, Tel_End))
                Accepted = Decrypt_Mode_7(*Meter, Tel_End);
        }
        if (Accepted) {
            Meter->Keep_Choices();
            Meter->Cancel_Var();
            Meter->DateTime = When;
            Meter->RSSI = RSSI;
            int Data = 0;
            Meter->Cripted = !Telegram_Readable(Tel_End, Data);
            if (!Meter->Cripted)
                Decode_Data_Records(Meter->List_Var, Tel_End - 1 - Data, Data);
            Meter->Apply_Choices();
        }
    }
    Notify_Wireless_Meter(Index, Meter);
}
