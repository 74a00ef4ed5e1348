// The fixed header of an RSP_UD frame and the data-record loop shared by wired
// frames and wireless telegrams.

#include "mbus/decoder.h"

#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <cstring>

namespace {

// Offsets of the RSP_UD long frame.
constexpr int Off_A_Field = 5;
constexpr int Long_Off_CI = 6;
constexpr int Long_Off_Ident = 7;
constexpr int Long_Off_Manufacturer = 11;
constexpr int Long_Off_Version = 13;
constexpr int Off_Medium = 14;
constexpr int Off_Status = 16;
constexpr int Off_Data = 19;
constexpr int Frame_Overhead = 21; // header up to the records, checksum and stop byte

QString Hex_Byte(uint8_t B) { return QStringLiteral("$") + IntToHex(B, 2); }

struct TCoding_Text
{
    const char *Short;
    const char *Long;
    int NByte;
};

// Codings 0-15; 13 (variable length) takes its texts from the LVAR byte.
const TCoding_Text Coding_Texts[16] = {
    {"", "No data", 0},
    {"8 Bit Integer", "8 Bit Integer", 1},
    {"16 Bit Integer", "16 Bit Integer", 2},
    {"24 Bit Integer", "24 Bit Integer", 3},
    {"32 Bit Integer", "32 Bit Integer", 4},
    {"32 Bit Real", "32 Bit real", 4},
    {"48 Bit Integer", "48 Bit Integer", 6},
    {"64 Bit Integer", "64 Bit Integer", 8},
    {"", "Selection for Readout", 0},
    {"2 Digit BCD", "2 digit BCD", 1},
    {"4 Digit BCD", "4 digit BCD", 2},
    {"6 Digit BCD", "6 digit BCD", 3},
    {"8 Digit BCD", "8 digit BCD", 4},
    {"", "", 0},
    {"12 Digit BCD", "12 digit BCD", 6},
    {"Special Function", "", 0},
};

void Variable_Length_Texts(uint8_t LVAR, QString &Short, QString &Long, int &NByte)
{
    if (LVAR <= 0xBF) {
        NByte = LVAR;
        Short = QStringLiteral("Variable Length - ASCII String with %1characters").arg(LVAR);
        Long = QStringLiteral("Variable length: ASCII string with %1 characters").arg(LVAR);
    } else if (LVAR <= 0xCF) {
        NByte = LVAR - 0xC0;
        Short = QStringLiteral("Variable Length - Positive BCD Number with %1 digits").arg(2 * NByte);
        Long = QStringLiteral("Variable length: Positive BCD number with %1 *2 digits").arg(NByte);
    } else if (LVAR <= 0xDF) {
        NByte = LVAR - 0xD0;
        Short = QStringLiteral("Variable Length - Negative BCD Number with %1 digits").arg(2 * NByte);
        Long = QStringLiteral("Variable length: Negative BCD number with %1 *2 digits").arg(NByte);
    } else if (LVAR <= 0xEF) {
        NByte = LVAR - 0xE0;
        Short = QStringLiteral("Variable Length - Binary Number with %1 Bytes").arg(NByte);
        Long = QStringLiteral("Variable length: Binary number with %1 bytes").arg(NByte);
    } else if (LVAR <= 0xFA) {
        NByte = LVAR - 0xF0;
        Short = QStringLiteral("Variable Length - Floating Point Number with %1 Bytes").arg(NByte);
        Long = QStringLiteral("Variable length: Floating Point number with %1 bytes").arg(NByte);
    } else {
        NByte = 0;
        Short = QStringLiteral("Variable Length - Reserved");
        Long = QStringLiteral("Variable length: Reserved");
    }
}

const char *const Function_Texts[4] = {"Istantaneous value", "Maximum value", "Minimum value",
                                       "Value during error state"};

// A data record split from the area, before it becomes a TVariable_MBus.
struct TRecord_Bytes
{
    uint8_t DIF = 0;
    uint8_t DIFE[TMBusDecoder::Max_DIFE] = {};
    int NumDIFE = 0;
    uint8_t VIF = 0;
    uint8_t VIFE[TMBusDecoder::Max_VIFE] = {};
    int NumVIFE = 0;
    const uint8_t *Unit = nullptr; // plain-text unit, as received
    int Unit_Length = 0;
    uint8_t LVAR = 0;
    const uint8_t *Value = nullptr;
    int NByte = 0;
    QString Short_Text; // of the data-field coding
    QString Long_Text;
};

// Reads forward through [Pos, End] and refuses to go past End.
class TArea_Reader
{
public:
    TArea_Reader(const uint8_t *Bytes, int Pos, int End) : m_bytes(Bytes), m_pos(Pos), m_end(End) {}
    bool Has(int Count) const { return Count <= m_end - m_pos + 1; }
    uint8_t Next() { return m_bytes[m_pos++]; }
    const uint8_t *Take(int Count)
    {
        const uint8_t *P = m_bytes + m_pos;
        m_pos += Count;
        return P;
    }
    int Pos() const { return m_pos; }

private:
    const uint8_t *m_bytes;
    int m_pos;
    int m_end;
};

// Reads the rest of a record after its DIF: DIFE chain, VIF, plain-text unit,
// VIFE chain, LVAR and value. Returns why the record cannot be read, or an
// empty text.
QString Split_Record(TArea_Reader &In, TRecord_Bytes &R)
{
    const QString Cut_Off = QStringLiteral("runs past the end of the data");
    bool More = R.DIF & 0x80;
    while (More) {
        if (R.NumDIFE == TMBusDecoder::Max_DIFE)
            return QStringLiteral("has more than %1 DIFE bytes").arg(TMBusDecoder::Max_DIFE);
        if (!In.Has(1))
            return Cut_Off;
        R.DIFE[R.NumDIFE] = In.Next();
        More = R.DIFE[R.NumDIFE++] & 0x80;
    }
    if (!In.Has(1))
        return Cut_Off;
    R.VIF = In.Next();
    if ((R.VIF & 0x7F) == 0x7C) {
        if (!In.Has(1))
            return Cut_Off;
        R.Unit_Length = In.Next();
        if (R.Unit_Length > TMBusDecoder::Max_Unit_Length)
            return QStringLiteral("has a unit text longer than %1 characters").arg(TMBusDecoder::Max_Unit_Length);
        if (!In.Has(R.Unit_Length))
            return Cut_Off;
        R.Unit = In.Take(R.Unit_Length);
    }
    More = R.VIF & 0x80;
    while (More) {
        if (R.NumVIFE == TMBusDecoder::Max_VIFE)
            return QStringLiteral("has more than %1 VIFE bytes").arg(TMBusDecoder::Max_VIFE);
        if (!In.Has(1))
            return Cut_Off;
        R.VIFE[R.NumVIFE] = In.Next();
        More = R.VIFE[R.NumVIFE++] & 0x80;
    }
    const uint8_t Coding = R.DIF & 0x0F;
    R.NByte = Coding_Texts[Coding].NByte;
    R.Short_Text = QString::fromLatin1(Coding_Texts[Coding].Short);
    R.Long_Text = QString::fromLatin1(Coding_Texts[Coding].Long);
    if (Coding == 13) {
        if (!In.Has(1))
            return Cut_Off;
        R.LVAR = In.Next();
        Variable_Length_Texts(R.LVAR, R.Short_Text, R.Long_Text, R.NByte);
    }
    if (!In.Has(R.NByte))
        return Cut_Off;
    R.Value = In.Take(R.NByte);
    return QString();
}

} // namespace

QString Trova_Man(int32_t M)
{
    auto Ceil_Div = [](int64_t A, int64_t B) { return A <= 0 ? int64_t(0) : (A + B - 1) / B; };
    const int64_t L1 = 64 + Ceil_Div(M, 1024) - 1;
    const int64_t R = M - (L1 - 64) * 1024;
    const int64_t L2 = 64 + Ceil_Div(R, 32) - 1;
    const int64_t L3 = R - (L2 - 64) * 32 + 64;
    QString Text;
    for (const int64_t L : {L1, L2, L3})
        Text += (L >= 'A' && L <= 'Z') ? QChar(char16_t(L)) : QChar(u'?');
    return Text;
}

QString Medium_Name(int32_t Code)
{
    static const char *const Names[] = {"Other",
                                        "Oil",
                                        "Electricity",
                                        "Gas",
                                        "Heat (outlet)",
                                        "Steam",
                                        "Hot Water",
                                        "Water",
                                        "Heat Cost Allocator.",
                                        "Compressed Air",
                                        "Cooling load meter (outlet)",
                                        "Cooling load meter (inlet)",
                                        "Heat (inlet) ",
                                        "Heat/Cooling load meter",
                                        "Bus/System",
                                        "Unknown Medium"};
    if (Code >= 0 && Code <= 15)
        return QString::fromLatin1(Names[Code]);
    switch (Code) {
    case 22: return QStringLiteral("Cold Water");
    case 23: return QStringLiteral("Dual Water");
    case 24: return QStringLiteral("Pressure");
    case 25: return QStringLiteral("A/D Converter");
    default: return QStringLiteral("Other");
    }
}

void TMBusDecoder::Set_Answer(const uint8_t *Bytes, size_t Count)
{
    Ans_Len = int32_t(std::min<size_t>(Count, Ans_Array_Size));
    if (Ans_Len)
        std::memcpy(Ans_Array, Bytes, size_t(Ans_Len));
}

int32_t TMBusDecoder::Read_RSP_UD_Header(int32_t Index, bool &Complete)
{
    Complete = true;
    const int Len = std::min<int>(Ans_Len, Ans_Array_Size);
    std::lock_guard Guard(Wired_Slave_List.Lock);
    if (Len < Frame_Overhead) {
        Decode_Error = QStringLiteral("The frame of %1 bytes is too short for an RSP_UD header").arg(Len);
        return Index;
    }
    if (Index >= Wired_Slave_List.Count()) {
        Decode_Error = QStringLiteral("No slave %1 to add the records to").arg(Index);
        return Index;
    }
    // CI 0x76 sends every multi-byte field most significant byte first.
    MSB_First = Ans_Array[Long_Off_CI] == 0x76;
    if (Index < 0) {
        auto *Slave = new TSlave_MBus;
        auto Byte = [&](int Off, int I, int Size) { return uint32_t(Ans_Array[Off + (MSB_First ? Size - 1 - I : I)]); };
        const uint32_t Ident = Byte(Long_Off_Ident, 0, 4) | Byte(Long_Off_Ident, 1, 4) << 8 | Byte(Long_Off_Ident, 2, 4) << 16 |
                               Byte(Long_Off_Ident, 3, 4) << 24;
        Slave->Primary_Addresss = Ans_Array[Off_A_Field];
        Slave->Secondary_Addresss = IntToHex(Ident, 2);
        Slave->Manufacture = int32_t(Byte(Long_Off_Manufacturer, 0, 2) + 256 * Byte(Long_Off_Manufacturer, 1, 2));
        Slave->Version = Ans_Array[Long_Off_Version];
        Slave->Medium = Ans_Array[Off_Medium];
        Slave->Status = Ans_Array[Off_Status];
        Slave->descmedium = Medium_Name(Slave->Medium);
        Slave->descManufacture = Trova_Man(Slave->Manufacture);
        Index = Wired_Slave_List.Add(Slave);
    }
    Complete = Decode_Data_Records(Wired_Slave_List[Index]->List_Var, Len - 22, Off_Data);
    MSB_First = false;
    return Index;
}

bool TMBusDecoder::Decode_Data_Records(TVariableList &List, int32_t Last, int32_t Data)
{
    Decode_Error.clear();
    bool Complete = true;
    if (Data < 0)
        return Complete;
    // The area never reaches past the bytes received.
    const int Received_End = std::min<int>(Ans_Len, Ans_Array_Size) - 1;
    const int End = int(std::min<int64_t>(int64_t(Data) + Last, Received_End));
    const TDateTime Now_Time = Now();
    const QString Date_Text = DateToStr(Now_Time);
    const QString Time_Text = TimeToStr(Now_Time);

    int Pos = Data;
    while (Pos <= End) {
        TArea_Reader In(Ans_Array, Pos, End);
        TRecord_Bytes R;
        R.DIF = In.Next();

        // Ends of the area and idle fillers: no DIFE, no VIF.
        if (R.DIF == 0x0F || R.DIF == 0x1F) {
            if (R.DIF == 0x1F)
                Complete = false;
            break; // manufacturer-specific data follow
        }
        if (R.DIF == 0x2F) {
            if (MBusType == mtWireless) {
                auto *Filler = new TVariable_MBus;
                Filler->DataFieldStr = QString::fromLatin1(Coding_Texts[15].Short);
                Filler->datagiorno = Date_Text;
                Filler->tempo = Time_Text;
                Filler->DIF = Hex_Byte(R.DIF);
                List.Add(Filler);
            }
            Pos = In.Pos();
            continue;
        }
        if ((R.DIF & 0x8F) == 0x0F)
            break; // 0x3F .. 0x7F: no use can be made of the rest

        const QString Why = Split_Record(In, R);
        if (!Why.isEmpty()) {
            Decode_Error = QStringLiteral("The data record at byte %1 %2").arg(Pos).arg(Why);
            break;
        }

        const uint8_t Coding = R.DIF & 0x0F;
        if (Coding == 8)
            break; // selection for readout: not a record of data
        if (Coding == 15) {
            Pos = In.Pos(); // 0x8F .. 0xFF: not stored, the loop goes on after it
            continue;
        }
        if (R.VIF == 0x7E || R.VIF == 0xFE)
            break; // any VIF: a readout selection, not a value

        auto *V = new TVariable_MBus;
        V->Is_BCD = (Coding >= 9 && Coding <= 12) || Coding == 14;
        V->DataFieldStr = R.Short_Text;
        V->datagiorno = Date_Text;
        V->tempo = Time_Text;
        V->Real_Wireless_Var = true;
        V->DIF = Hex_Byte(R.DIF);
        V->dimension = Coding;
        V->descdim = R.Long_Text;
        V->nbyte = R.NByte;
        if (Coding == 13 && R.LVAR >= 0xFB) {
            V->errata = true;
            V->sterror = QStringLiteral("Non analizabile");
        }
        V->function_fild = (R.DIF >> 4) & 3;
        // The first DIFE gives the least significant bits.
        int64_t Storage = 0;
        uint16_t Tariff = 0, Subunit = 0;
        for (int I = R.NumDIFE - 1; I >= 0; --I) {
            Subunit = uint16_t(Subunit * 2 + ((R.DIFE[I] >> 6) & 1));
            Tariff = uint16_t(Tariff * 4 + ((R.DIFE[I] >> 4) & 3));
            Storage = Storage * 16 + (R.DIFE[I] & 0x0F);
            V->DIFE += Hex_Byte(R.DIFE[R.NumDIFE - 1 - I]) + u' ';
        }
        V->storage_number = Storage * 2 + ((R.DIF >> 6) & 1);
        V->tarif = Tariff;
        V->device = Subunit;
        V->numdife = R.NumDIFE;

        V->VIF = R.VIF;
        if ((R.VIF & 0x7F) == 0x7C) {
            V->casovif = 101;
            for (int I = R.Unit_Length - 1; I >= 0; --I)
                V->VIF_ASCII += QChar(char16_t(R.Unit[I]));
        } else if (R.VIF < 0x7B || (R.VIF >= 0x80 && R.VIF <= 0xFA)) {
            V->vifvalue = R.VIF;
        } else if (R.VIF == 0xFB || R.VIF == 0xFD) {
            V->casovif = R.VIF == 0xFD ? 1 : 2;
            V->vifvalue = R.VIFE[0];
        } else if (R.VIF == 0x7F || R.VIF == 0xFF) {
            V->casovif = 100;
        }
        for (int I = 0; I < R.NumVIFE; ++I)
            V->VIFE += Hex_Byte(R.VIFE[I]) + u' ';
        V->PrinVIFE = R.VIFE[0];

        // The value least significant byte first, as it is decoded.
        std::memset(App_Data_Val, 0, sizeof App_Data_Val);
        std::memset(App_Vife_Val, 0, sizeof App_Vife_Val);
        for (int I = 0; I < R.NByte; ++I)
            App_Data_Val[I] = MSB_First ? R.Value[R.NByte - 1 - I] : R.Value[I];
        uint32_t A = 0, B = 0;
        for (int I = 0; I < R.NByte; ++I) {
            V->totdati += IntToHex(R.Value[I], 2);
            if (I < 4)
                A |= uint32_t(App_Data_Val[I]) << (8 * I);
            else if (I < 8)
                B |= uint32_t(App_Data_Val[I]) << (8 * (I - 4));
        }
        V->dato_A = int32_t(A);
        V->dato_B = int32_t(B);
        List.Add(V);

        std::memcpy(App_Vife_Val, R.VIFE, size_t(R.NumVIFE));
        Decode_Record_Value(R.VIF, R.VIFE[0], V, R.NByte, R.LVAR, Coding);
        V->FunctionFieldStr = QString::fromLatin1(Function_Texts[V->function_fild]);
        Pos = In.Pos();
    }
    return Complete;
}
