#include "mbus_test_util.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <map>
#include <vector>

namespace {

using TCapturedFrames = TMBusTest;

int Decode_Frame(TMBusDecoder &D, const QByteArray &Frame, bool &Complete)
{
    Set_Answer(D, Frame);
    D.MBusType = mtWired;
    return D.Read_RSP_UD_Header(-1, Complete);
}

// The RSP_UD example of the M-Bus documentation: three records with
// storage, tariff and subunit.
TEST_F(TCapturedFrames, DocumentationExample)
{
    bool Complete = false;
    const int Index = Decode_Frame(Decoder,
                                   Hex_Bytes("68 1F 1F 68 08 02 72 78 56 34 12 24 40 01 07 55 00 00 00 03 13 15 31 00"
                                             " DA 02 3B 13 01 8B 60 04 37 18 02 18 16"),
                                   Complete);
    EXPECT_TRUE(Complete);
    ASSERT_EQ(Index, 0);
    const TSlave_MBus *S = Wired_Slave_List[0];
    EXPECT_EQ(S->Primary_Addresss, 2);
    EXPECT_EQ(S->Secondary_Addresss, "12345678");
    EXPECT_EQ(S->Manufacture, 0x4024);
    EXPECT_EQ(S->descManufacture, "PAD");
    EXPECT_EQ(S->Version, 1);
    EXPECT_EQ(S->descmedium, "Water");
    EXPECT_EQ(S->Status, 0);
    ASSERT_EQ(S->List_Var.Count(), 3);

    struct Expect { const char *DIF, *DIFE; int Function; int64_t Storage; int Tariff, Subunit; const char *Data;
                    const char *Desc, *Value; bool BCD; };
    const Expect E[] = {
        {"$03", "", 0, 0, 0, 0, "24 Bit Integer", "Volume m3", "12.565", false},
        {"$DA", "$02 ", 1, 5, 0, 0, "4 Digit BCD", "Volume Flow m3/h", "0.113", true},
        {"$8B", "$60 ", 0, 0, 2, 1, "6 Digit BCD", "Energy Wh", "218370", true},
    };
    for (int I = 0; I < 3; ++I) {
        const TVariable_MBus *V = S->List_Var[I];
        EXPECT_EQ(V->DIF, E[I].DIF) << I;
        EXPECT_EQ(V->DIFE, E[I].DIFE) << I;
        EXPECT_EQ(V->function_fild, E[I].Function) << I;
        EXPECT_EQ(V->storage_number, E[I].Storage) << I;
        EXPECT_EQ(V->tarif, E[I].Tariff) << I;
        EXPECT_EQ(V->device, E[I].Subunit) << I;
        EXPECT_EQ(V->DataFieldStr, E[I].Data) << I;
        EXPECT_EQ(V->Desc_Type_Data, E[I].Desc) << I;
        EXPECT_EQ(V->ValueStr, E[I].Value) << I;
        EXPECT_EQ(V->Is_BCD, E[I].BCD) << I;
    }
    EXPECT_EQ(S->List_Var[1]->FunctionFieldStr, "Maximum value");
}

// A captured frame with plain-text units (VIF 0x7C, no VIFE) that ends in
// manufacturer-specific data.
TEST_F(TCapturedFrames, PlainTextUnits)
{
    bool Complete = false;
    Decode_Frame(Decoder,
                 Hex_Bytes("68 56 56 68 08 5F 72 91 91 01 19 77 04 14 16 A0 00 00 00 0C 78 91 91 01 19 0D 7C 08 44"
                           " 49 20 2E 74 73 75 63 0A 20 20 20 20 20 20 20 20 20 20 04 6D 00 0C 8A 26 02 7C 09 65 6D"
                           " 69 74 20 2E 74 61 62 4A 14 04 14 0D 7A 05 00 04 94 7F 00 00 00 00 44 14 57 B0 04 00 0F"
                           " 00 01 1F 22 16"),
                 Complete);
    EXPECT_TRUE(Complete);
    ASSERT_EQ(Wired_Slave_List.Count(), 1);
    const TVariableList &L = Wired_Slave_List[0]->List_Var;
    ASSERT_EQ(L.Count(), 7);
    EXPECT_EQ(L[0]->Desc_Type_Data, "Fabrication No");
    EXPECT_EQ(L[0]->ValueStr, "19019191");
    EXPECT_EQ(L[1]->casovif, 101);
    EXPECT_EQ(L[1]->VIF_ASCII, "cust. ID");
    EXPECT_EQ(L[1]->type_data, 21);
    EXPECT_EQ(L[1]->ValueStr, QString(10, u' '));
    EXPECT_EQ(L[2]->Desc_Type_Data, "Time Point Date and Time (Type F)");
    EXPECT_EQ(L[2]->ValueStr, "10/06/2020 12:00");
    EXPECT_EQ(L[3]->VIF_ASCII, "bat. time");
    EXPECT_EQ(L[3]->ValueStr, "5194"); // the number behind its plain-text unit
    EXPECT_EQ(L[4]->Desc_Type_Data, "Volume m3");
    EXPECT_EQ(L[4]->ValueStr, "3589.25");
    EXPECT_EQ(L[5]->VIFE, "$7F ");
    EXPECT_EQ(L[5]->Desc_Type_Data, "Volume m3 - Next VIFEs and Data of This Block Are Manufacturer Specific");
    EXPECT_EQ(L[6]->storage_number, 1);
    EXPECT_EQ(L[6]->ValueStr, "3072.87");
}

// ---------------------------------------------------------------------------
// Frames of real meters with the records libmbus decodes from them
// (tests/data/mbus/libmbus, see the README there).

struct TReference_Record
{
    QString Function;
    int64_t Storage = 0;
    int Tariff = 0;
    int Device = 0;
    QString Quantity;
    QString Value;
};

struct TReference
{
    QString Id, Manufacturer, Version, Status;
    std::vector<TReference_Record> Records;
};

TReference Read_Reference(const QString &Path)
{
    QFile F(Path);
    EXPECT_TRUE(F.open(QIODevice::ReadOnly)) << Path.toStdString();
    QXmlStreamReader X(&F);
    TReference R;
    TReference_Record *Rec = nullptr;
    while (!X.atEnd()) {
        if (X.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto Name = X.name();
        if (Name == u"DataRecord") {
            R.Records.emplace_back();
            Rec = &R.Records.back();
            continue;
        }
        if (Name == u"MBusData" || Name == u"SlaveInformation")
            continue;
        const QString Text = X.readElementText();
        if (!Rec) {
            if (Name == u"Id") R.Id = Text;
            else if (Name == u"Manufacturer") R.Manufacturer = Text;
            else if (Name == u"Version") R.Version = Text;
            else if (Name == u"Status") R.Status = Text;
        } else if (Name == u"Function") Rec->Function = Text;
        else if (Name == u"StorageNumber") Rec->Storage = Text.toLongLong();
        else if (Name == u"Tariff") Rec->Tariff = Text.toInt();
        else if (Name == u"Device") Rec->Device = Text.toInt();
        else if (Name == u"Quantity") Rec->Quantity = Text;
        else if (Name == u"Value") Rec->Value = Text;
    }
    EXPECT_FALSE(X.hasError()) << Path.toStdString();
    return R;
}

int Function_Code(const QString &Text)
{
    static const std::map<QString, int> Codes = {{"Instantaneous value", 0}, {"Maximum value", 1},
                                                 {"Minimum value", 2}, {"Value during error state", 3}};
    const auto It = Codes.find(Text);
    return It == Codes.end() ? -1 : It->second;
}

// Durations are shown in their own unit; libmbus gives seconds.
double Seconds_Per_Unit(const QString &Desc)
{
    if (Desc.endsWith(u"Minutes"))
        return 60;
    if (Desc.endsWith(u"Hours"))
        return 3600;
    if (Desc.endsWith(u"Days"))
        return 86400;
    return 1;
}

// libmbus writes dates as 2012-01-13T16:34:00Z or 2010-12-31; the records
// show the day, the month and the year, and the seconds only for the date
// and time type that has them.
QString Date_As_Shown(const QString &Iso, bool With_Seconds)
{
    static const QRegularExpression Re(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2}):(\d{2})Z)?$)"));
    const QRegularExpressionMatch M = Re.match(Iso);
    if (!M.hasMatch())
        return QString();
    QString Text = M.captured(3) + u'/' + M.captured(2) + u'/' + M.captured(1);
    if (!M.captured(4).isEmpty())
        Text += u' ' + M.captured(4) + u':' + M.captured(5) + (With_Seconds ? u':' + M.captured(6) : QString());
    return Text;
}

// Records whose value is shown differently here, on purpose (see the
// decoding decisions in docs/MBUS_DECODING.md).
const std::map<QString, const char *> Value_Differences = {
    // BCD digits A-E are an error of the record ("Error"); libmbus makes a number of them.
    {"abb_f95 2", "BCD digits A-F"},
    {"abb_f95 3", "BCD digits A-F"},
    // A combinable VIFE that marks a date turns the value into a date text.
    {"landis+gyr_ultraheat_t230 19", "VIFE 0x6F: date text"},
    {"landis+gyr_ultraheat_t230 20", "VIFE 0x6F: date text"},
    {"landis+gyr_ultraheat_t230 21", "VIFE 0x6F: date text"},
    {"landis+gyr_ultraheat_t230 22", "VIFE 0x6F: date text"},
    // A time point outside the ranges of its fields is "invalid": year 127
    // (libmbus: 2027), day and month 0 (libmbus: 2000-00-00).
    {"landis+gyr_ultraheat_t230 32", "year 127"},
    {"siemens_wfh21 3", "day and month 0"},
};

TEST_F(TCapturedFrames, ValuesAndStructureAgainstLibmbus)
{
    const QDir Dir(QStringLiteral(LW_TEST_DATA_DIR "/mbus/libmbus"));
    const QStringList Frames = Dir.entryList({QStringLiteral("*.hex")}, QDir::Files, QDir::Name);
    ASSERT_GE(Frames.size(), 18);
    int Compared = 0;
    for (const QString &File : Frames) {
        const QString Name = File.chopped(4);
        SCOPED_TRACE(Name.toStdString());
        QFile Hex(Dir.filePath(File));
        ASSERT_TRUE(Hex.open(QIODevice::ReadOnly));
        const TReference Ref = Read_Reference(Dir.filePath(Name + QStringLiteral(".norm.xml")));
        Wired_Slave_List.Clear();
        bool Complete = false;
        Decode_Frame(Decoder, Hex_Bytes(Hex.readAll().trimmed()), Complete);
        EXPECT_TRUE(Decoder.Decode_Error.isEmpty()) << Decoder.Decode_Error.toStdString();
        ASSERT_EQ(Wired_Slave_List.Count(), 1);
        const TSlave_MBus *S = Wired_Slave_List[0];
        EXPECT_EQ(S->Secondary_Addresss.toLongLong(), Ref.Id.toLongLong());
        EXPECT_EQ(S->descManufacture, Ref.Manufacturer);
        EXPECT_EQ(S->Version, Ref.Version.toInt());
        EXPECT_EQ(S->Status, Ref.Status.toInt(nullptr, 16));

        // libmbus lists the manufacturer-specific tail as a record of its own.
        std::vector<TReference_Record> Records = Ref.Records;
        bool More_Follow = false;
        if (!Records.empty() && (Records.back().Function == u"Manufacturer specific" ||
                                 Records.back().Function == u"More records follow")) {
            More_Follow = Records.back().Function == u"More records follow";
            Records.pop_back();
        }
        EXPECT_EQ(Complete, !More_Follow);
        ASSERT_EQ(S->List_Var.Count(), int(Records.size()));

        for (int I = 0; I < int(Records.size()); ++I) {
            const TReference_Record &R = Records[size_t(I)];
            const TVariable_MBus *V = S->List_Var[I];
            SCOPED_TRACE("record " + std::to_string(I) + " " + V->Desc_Type_Data.toStdString() + " = " +
                         V->ValueStr.toStdString());
            EXPECT_EQ(V->function_fild, Function_Code(R.Function));
            EXPECT_EQ(V->storage_number, R.Storage);
            EXPECT_EQ(V->tarif, R.Tariff);
            EXPECT_EQ(V->device, R.Device);
            if (V->casovif == 101) {
                EXPECT_EQ(V->VIF_ASCII, R.Quantity);
            }
            if (Value_Differences.count(Name + u' ' + QString::number(I)))
                continue;
            const QString Date = Date_As_Shown(R.Value, V->ValueStr.count(u':') == 2);
            bool Number = false;
            const double Theirs = R.Value.toDouble(&Number);
            if (!Date.isEmpty()) {
                EXPECT_EQ(V->ValueStr, Date);
            } else if (!Number) {
                // A string: the characters in reading order.
                EXPECT_EQ(V->ValueStr, R.Value);
            } else {
                double Ours = 0;
                ASSERT_TRUE(TryStrToFloat(V->ValueStr, Ours));
                Ours *= Seconds_Per_Unit(V->Desc_Type_Data);
                EXPECT_NEAR(Ours, Theirs, 1e-6 + std::abs(Theirs) * 1e-12) << R.Quantity.toStdString();
            }
            ++Compared;
        }
    }
    EXPECT_GE(Compared, 200);
}

// Decoding decisions against real meters' frames, one behaviour each.
TEST_F(TCapturedFrames, DecodingDecisions)
{
    auto Record = [&](const QString &Frame, int I) -> const TVariable_MBus * {
        Wired_Slave_List.Clear();
        QFile F(QStringLiteral(LW_TEST_DATA_DIR "/mbus/libmbus/") + Frame + QStringLiteral(".hex"));
        EXPECT_TRUE(F.open(QIODevice::ReadOnly));
        bool Complete = false;
        Decode_Frame(Decoder, Hex_Bytes(F.readAll().trimmed()), Complete);
        EXPECT_EQ(Wired_Slave_List.Count(), 1);
        return Wired_Slave_List.Count() == 1 && I < Wired_Slave_List[0]->List_Var.Count()
                   ? Wired_Slave_List[0]->List_Var[I]
                   : nullptr;
    };
    struct Case { const char *Frame; int Record; const char *Value; };
    const Case Cases[] = {
        // A plain-text unit ("%RH") on a 16-bit number with a 10^-2 VIFE.
        {"elv_temp_humid", 1, "45.64"},
        // ASCII strings in reading order.
        {"itron_cyble_m-bus_v1.4_water", 1, "TEST CYBLE"},
        {"LGB_G350", 2, "G0017591208205814"},
        // BCD with digits A-F: an error of the record, not a number.
        {"abb_f95", 2, "Error"},
        // Time points with no date in them.
        {"siemens_wfh21", 3, "invalid"},
        {"landis+gyr_ultraheat_t230", 32, "invalid"},
    };
    for (const Case &C : Cases) {
        const TVariable_MBus *V = Record(QString::fromLatin1(C.Frame), C.Record);
        ASSERT_TRUE(V) << C.Frame;
        EXPECT_EQ(V->ValueStr, C.Value) << C.Frame;
    }
    EXPECT_EQ(Record(QStringLiteral("elv_temp_humid"), 1)->VIF_ASCII, "%RH");
    const TVariable_MBus *V = Record(QStringLiteral("abb_f95"), 2);
    EXPECT_TRUE(V->errata);
    EXPECT_EQ(V->sterror, "Not a BCD number: DDEBB4DD");
}

// CI 0x76 sends every multi-byte field most significant byte first. The
// documentation's frame turned that way round reads as the original.
TEST_F(TCapturedFrames, MostSignificantByteFirst)
{
    // 72 -> 76; identification 12345678, manufacturer 0x4024 and the values
    // 12565 (24-bit), 113 and 218370 (BCD) most significant byte first; the
    // checksum made anew.
    QByteArray Frame = Hex_Bytes("68 1F 1F 68 08 02 76 12 34 56 78 40 24 01 07 55 00 00 00 03 13 00 31 15"
                                 " DA 02 3B 01 13 8B 60 04 02 18 37 00 16");
    uint8_t Sum = 0;
    for (int I = 4; I < Frame.size() - 2; ++I)
        Sum = uint8_t(Sum + uint8_t(Frame[I]));
    Frame[Frame.size() - 2] = char(Sum);
    bool Complete = false;
    ASSERT_EQ(Decode_Frame(Decoder, Frame, Complete), 0);
    const TSlave_MBus *S = Wired_Slave_List[0];
    EXPECT_EQ(S->Secondary_Addresss, "12345678");
    EXPECT_EQ(S->descManufacture, "PAD");
    ASSERT_EQ(S->List_Var.Count(), 3);
    EXPECT_EQ(S->List_Var[0]->ValueStr, "12.565");
    EXPECT_EQ(S->List_Var[1]->ValueStr, "0.113");
    EXPECT_EQ(S->List_Var[2]->ValueStr, "218370");
    EXPECT_EQ(S->List_Var[0]->dato_A, 12565);
    // The next frame, with CI 0x72, is read least significant byte first again.
    Wired_Slave_List.Clear();
    Decode_Frame(Decoder,
                 Hex_Bytes("68 1F 1F 68 08 02 72 78 56 34 12 24 40 01 07 55 00 00 00 03 13 15 31 00"
                           " DA 02 3B 13 01 8B 60 04 37 18 02 18 16"),
                 Complete);
    EXPECT_EQ(Wired_Slave_List[0]->List_Var[0]->ValueStr, "12.565");
}

} // namespace
