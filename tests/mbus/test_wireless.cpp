#include "mbus_test_util.h"

#include "mbus/aes.h"

#include <QFile>
#include <QProcess>

#include <map>
#include <vector>
#include "support/python.h"

namespace {

const QString Fixture_File = QStringLiteral(LW_TEST_DATA_DIR "/mbus/wmbus_fixtures.txt");
const QString Generator = QStringLiteral(LW_TEST_DATA_DIR "/../mbus/make_wmbus_fixtures.py");
const TAESKey128 Right_Key = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const TAESKey128 Wrong_Key = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};

struct TNotice
{
    int32_t Index;
    TSlave_wMBus *Meter;
};
std::vector<TNotice> Notices;
void Record_Notice(int32_t Index, TSlave_wMBus *Meter) { Notices.push_back({Index, Meter}); }
void Failing_View(int32_t, TSlave_wMBus *) { throw std::runtime_error("view gone"); }

// The telegrams of the fixture file by name and radio module.
std::map<QString, QByteArray> Load_Fixtures()
{
    std::map<QString, QByteArray> Fixtures;
    QFile F(Fixture_File);
    EXPECT_TRUE(F.open(QIODevice::ReadOnly));
    for (const QByteArray &Line : F.readAll().split('\n')) {
        const QList<QByteArray> Parts = Line.split(' ');
        if (Line.startsWith('#') || Parts.size() != 3)
            continue;
        Fixtures[QString::fromLatin1(Parts[0] + ' ' + Parts[1])] = QByteArray::fromHex(Parts[2]);
    }
    return Fixtures;
}

class TWireless : public TMBusTest
{
protected:
    void SetUp() override
    {
        TMBusTest::SetUp();
        Notices.clear();
        Decoder.MBusType = mtWireless;
        Decoder.UpdateListWirelessSlave = Record_Notice;
        Fixtures = Load_Fixtures();
    }

    TSlave_wMBus *Receive(const QByteArray &Datagram, TRadioModule Module)
    {
        Set_Answer(Decoder, Datagram);
        Decoder.Decode_Wireless_Telegram(Module);
        return Notices.empty() ? nullptr : Notices.back().Meter;
    }
    TSlave_wMBus *Receive(const char *Name, TRadioModule Module)
    {
        const QString Key = QString::fromLatin1(Name) + QString::fromLatin1(Module == rmTelit ? " telit" : " radiocrafts");
        EXPECT_TRUE(Fixtures.count(Key)) << Key.toStdString();
        return Receive(Fixtures[Key], Module);
    }
    static void Enter_Key(TSlave_wMBus *Meter, const TAESKey128 &Key)
    {
        Meter->Key = Key;
        Meter->Enable_Key = true;
    }
    // Values of the real records, with "F" for each idle filler.
    static QStringList Values(const TSlave_wMBus *Meter)
    {
        QStringList L;
        for (int I = 0; I < Meter->List_Var.Count(); ++I) {
            const TVariable_MBus *V = Meter->List_Var[I];
            L << (V->Real_Wireless_Var ? V->ValueStr : QStringLiteral("F"));
        }
        return L;
    }

    std::map<QString, QByteArray> Fixtures;
};

const QStringList One_Block = {"F", "F", "10.005", "-2.5", "F", "F", "F", "F"};
const QStringList Plain_Area = {"10.005", "-2.5"};

TEST(WirelessFixtures, GeneratorRebuildsTheCommittedTelegrams)
{
    QProcess P;
    P.start(lwtest::Python3(), {Generator});
    ASSERT_TRUE(P.waitForFinished(60000));
    ASSERT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
    QFile F(Fixture_File);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(P.readAllStandardOutput(), F.readAll());
}

TEST_F(TWireless, NewMeterThenDecryptedWithItsKeyMode5)
{
    for (const TRadioModule Module : {rmTelit, rmRadioCrafts}) {
        SCOPED_TRACE(Module);
        Wireless_Slave_List.Clear();
        Notices.clear();
        const TDateTime Before = Now();
        TSlave_wMBus *M = Receive("mode5_ell", Module);
        ASSERT_NE(M, nullptr);
        ASSERT_EQ(Notices.size(), 1u);
        EXPECT_EQ(Notices[0].Index, 0);
        EXPECT_EQ(Wireless_Slave_List.Count(), 1);
        EXPECT_EQ(M->Message_Type, 0x44);
        EXPECT_EQ(M->LLA_Manufacturer, 0x0443);
        EXPECT_EQ(M->LLA_Manu_str, "ABC");
        EXPECT_EQ(M->LLA_Address, 0x12345678);
        EXPECT_EQ(M->LLA_Version, 1);
        EXPECT_EQ(M->LLA_DeviceType, 7);
        EXPECT_EQ(M->ALA_Manu_str, "ABC");
        EXPECT_EQ(M->ALA_Address, 0x12345678);
        EXPECT_EQ(M->RSSI, Module == rmTelit ? -82 : -47);
        EXPECT_EQ(M->RadioCrafts_Ind_Tab_Decript, -1);
        EXPECT_GE(M->DateTime, Before);
        // A new meter has no key: its telegram stays encrypted.
        EXPECT_TRUE(M->Cripted);
        EXPECT_EQ(M->List_Var.Count(), 0);

        Enter_Key(M, Right_Key);
        EXPECT_EQ(Receive("mode5_ell", Module), M);
        EXPECT_EQ(Wireless_Slave_List.Count(), 1);
        EXPECT_FALSE(M->Cripted);
        EXPECT_EQ(Values(M), One_Block);
        EXPECT_EQ(M->List_Var[2]->Desc_Type_Data, "Volume m3");

        Receive("mode5_ell_two_blocks", Module);
        EXPECT_FALSE(M->Cripted);
        EXPECT_EQ(Values(M), One_Block + QStringList({"12345678000", "F", "F", "F", "F", "F", "F", "F", "F", "F", "F"}));

        // A wrong key gives no plaintext: encrypted, no records.
        Enter_Key(M, Wrong_Key);
        Receive("mode5_ell", Module);
        EXPECT_TRUE(M->Cripted);
        EXPECT_EQ(M->List_Var.Count(), 0);
        EXPECT_EQ(Notices.size(), 4u);
    }
}

TEST_F(TWireless, Mode7WithTheDerivedKey)
{
    for (const char *Name : {"mode7_afl", "mode7_afl_extended_config"})
        for (const TRadioModule Module : {rmTelit, rmRadioCrafts}) {
            SCOPED_TRACE(std::string(Name) + (Module == rmTelit ? " telit" : " radiocrafts"));
            Wireless_Slave_List.Clear();
            Notices.clear();
            TSlave_wMBus *M = Receive(Name, Module);
            ASSERT_NE(M, nullptr);
            EXPECT_TRUE(M->Cripted);
            Enter_Key(M, Right_Key);
            Receive(Name, Module);
            EXPECT_FALSE(M->Cripted);
            EXPECT_EQ(Values(M), One_Block);

            // A wrong key: the telegram is rejected and the meter keeps what it
            // had; the view is told all the same.
            const TDateTime When = M->DateTime;
            M->RSSI = 5;
            Enter_Key(M, Wrong_Key);
            Receive(Name, Module);
            EXPECT_EQ(Notices.size(), 3u);
            EXPECT_FALSE(M->Cripted);
            EXPECT_EQ(Values(M), One_Block);
            EXPECT_EQ(M->DateTime, When);
            EXPECT_EQ(M->RSSI, 5);
        }
}

TEST_F(TWireless, UnencryptedForms)
{
    for (const TRadioModule Module : {rmTelit, rmRadioCrafts}) {
        SCOPED_TRACE(Module);
        for (const char *Name : {"plain_short_tpl", "plain_long_tpl", "plain_ell_78", "plain_ell_long_7a"}) {
            SCOPED_TRACE(Name);
            Wireless_Slave_List.Clear();
            TSlave_wMBus *M = Receive(Name, Module);
            ASSERT_NE(M, nullptr);
            EXPECT_FALSE(M->Cripted);
            // The last record ends before the radio module's trailing bytes.
            EXPECT_EQ(Values(M), Plain_Area);
            EXPECT_TRUE(Decoder.Decode_Error.isEmpty()) << Decoder.Decode_Error.toStdString();
        }
        // Behind a long transport header the application layer is another meter.
        Wireless_Slave_List.Clear();
        const TSlave_wMBus *M = Receive("plain_long_tpl", Module);
        EXPECT_EQ(M->LLA_Manu_str, "ABC");
        EXPECT_EQ(M->LLA_Address, 0x12345678);
        EXPECT_EQ(M->ALA_Manufacturer, 0x0444);
        EXPECT_EQ(M->ALA_Manu_str, "ABD");
        EXPECT_EQ(M->ALA_Address, int32_t(0x87654321));
        EXPECT_EQ(M->ALA_Version, 2);
        EXPECT_EQ(M->ALA_DeviceType, 4);
    }
    // Behind a long transport header, data that begin with two fillers are
    // readable whatever the mode says.
    Wireless_Slave_List.Clear();
    const TSlave_wMBus *M = Receive(Hex_Bytes("24 44 4304 78563412 01 07 72 21436587 4404 02 04 2A 00 10 07"
                                              " 2F2F 04 13 15270000 2F2F2F2F2F2F2F2F 00 50"),
                                    rmTelit);
    EXPECT_FALSE(M->Cripted);
    EXPECT_EQ(M->List_Var.Count(), 11);
}

TEST_F(TWireless, OneEntryPerApplicationLayerIdentity)
{
    const QByteArray Telegram = Fixtures["plain_short_tpl telit"];
    TSlave_wMBus *First = Receive(Telegram, rmTelit);
    // A later telegram replaces the records; the first telegram's C field stays.
    QByteArray Second = Telegram;
    Second[1] = char(0x46);
    Second[17] = char(0x16);
    EXPECT_EQ(Receive(Second, rmTelit), First);
    EXPECT_EQ(Wireless_Slave_List.Count(), 1);
    EXPECT_EQ(First->Message_Type, 0x44);
    EXPECT_EQ(Values(First), (QStringList{"10.006", "-2.5"}));
    // Another version is another meter.
    QByteArray Other = Telegram;
    Other[8] = char(0x02);
    TSlave_wMBus *Second_Meter = Receive(Other, rmTelit);
    EXPECT_NE(Second_Meter, First);
    EXPECT_EQ(Wireless_Slave_List.Count(), 2);
    EXPECT_EQ(Notices.back().Index, 1);
    EXPECT_EQ(Decoder.Find_Wireless_Meter(0x0443, 0x12345678, 2, 7), 1);
    EXPECT_EQ(Decoder.Find_Wireless_Meter(0x0443, 0x12345678, 3, 7), -1);
}

// Without a long transport header the link layer names the meter: no
// transport header (0x78), a compact frame (0x79) and a radio adapter's
// extended link layer (0x8E). A later telegram with other values (or
// another access number) is the same meter, not a new one.
TEST_F(TWireless, MeterIdentityFromTheLinkLayer)
{
    struct Case { const char *Name; int Changed; bool Readable; };
    for (const Case &C : {Case{"plain_78", 13, true}, Case{"compact_79", 15, false}, Case{"adapter_8e", 12, false}}) {
        SCOPED_TRACE(C.Name);
        Wireless_Slave_List.Clear();
        const QByteArray First = Fixtures[QStringLiteral("%1 telit").arg(QLatin1String(C.Name))];
        TSlave_wMBus *M = Receive(First, rmTelit);
        ASSERT_NE(M, nullptr);
        EXPECT_EQ(M->ALA_Manufacturer, 0x0443);
        EXPECT_EQ(M->ALA_Address, 0x12345678);
        EXPECT_EQ(M->ALA_Version, 1);
        EXPECT_EQ(M->ALA_DeviceType, 7);
        EXPECT_EQ(M->Cripted, !C.Readable);
        QByteArray Next = First;
        Next[C.Changed] = char(uint8_t(Next[C.Changed]) + 1);
        EXPECT_EQ(Receive(Next, rmTelit), M);
        EXPECT_EQ(Wireless_Slave_List.Count(), 1);
        if (C.Readable)
            EXPECT_EQ(Values(M), (QStringList{"10.006", "-2.5"}));
    }
}

// A short transport header in mode 5 is never decrypted here: readable only
// when the module already decrypted it.
TEST_F(TWireless, ShortHeaderMode5IsReadOnlyWhenAlreadyPlain)
{
    const QByteArray Cipher = Hex_Bytes("1E 44 4304 78563412 01 07 7A 2A 00 10 05"
                                        " 0C7D323F18B5CF07BAC6508C5EDCAC03 00 50");
    TSlave_wMBus *M = Receive(Cipher, rmTelit);
    Enter_Key(M, Right_Key);
    Receive(Cipher, rmTelit);
    EXPECT_TRUE(M->Cripted);
    EXPECT_EQ(M->List_Var.Count(), 0);
    Receive(Hex_Bytes("1E 44 4304 78563412 01 07 7A 2A 00 10 05 2F2F 04 13 15270000 2F2F2F2F2F2F2F2F 00 50"), rmTelit);
    EXPECT_FALSE(M->Cripted);
    EXPECT_EQ(Values(M), (QStringList{"F", "F", "10.005", "F", "F", "F", "F", "F", "F", "F", "F"}));
}

// Short, lying and garbage telegrams: a clear result and nothing read beyond
// the datagram.
TEST_F(TWireless, MalformedTelegrams)
{
    // Too short to name the meter: no meter, no notice.
    Receive(Hex_Bytes("08 44 4304 78563412 00 50"), rmTelit);
    EXPECT_EQ(Decoder.Decode_Error, "The telegram of 10 bytes is too short for its link-layer header");
    Receive(Hex_Bytes("0E 44 4304 78563412 01 07 72 21436587 00 50"), rmTelit);
    EXPECT_EQ(Decoder.Decode_Error, "The telegram of 17 bytes is too short for its transport header");
    Receive(QByteArray(), rmRadioCrafts);
    EXPECT_EQ(Wireless_Slave_List.Count(), 0);
    EXPECT_TRUE(Notices.empty());

    // Mode 5 announcing two blocks with one present: left encrypted.
    QByteArray Short_Mode5 = Fixtures["mode5_ell telit"];
    TSlave_wMBus *M = Receive(Short_Mode5, rmTelit);
    Enter_Key(M, Right_Key);
    Short_Mode5[16] = char(0x20);
    Receive(Short_Mode5, rmTelit);
    EXPECT_TRUE(M->Cripted);

    // An AFL whose length points past the telegram, or whose fields do not fit it.
    QByteArray Lying_AFL = Fixtures["mode7_afl telit"];
    Lying_AFL[14] = char(0xF0);
    Receive(Lying_AFL, rmTelit);
    EXPECT_TRUE(M->Cripted);
    QByteArray Crowded_AFL = Fixtures["mode7_afl telit"];
    Crowded_AFL[17] = char(0x07); // a 16-byte MAC does not fit the 15 bytes of the layer
    Receive(Crowded_AFL, rmTelit);
    EXPECT_TRUE(M->Cripted);

    // A record that runs into the trailing bytes is cut off there.
    Wireless_Slave_List.Clear();
    M = Receive(Hex_Bytes("18 44 4304 78563412 01 07 7A 2A 00 00 00 04 13 15270000 04 13 1527 00 50"), rmTelit);
    EXPECT_FALSE(M->Cripted);
    EXPECT_EQ(Values(M), QStringList{"10.005"});
    EXPECT_EQ(Decoder.Decode_Error, "The data record at byte 21 runs past the end of the data");
}

TEST_F(TWireless, NotificationsOfAFailingView)
{
    Decoder.UpdateListWirelessSlave = Failing_View;
    Receive(Fixtures["plain_short_tpl telit"], rmTelit);
    EXPECT_EQ(Wireless_Slave_List.Count(), 1);

    Decoder.UpdateListWirelessSlave = Record_Notice;
    Decoder.From_DLL = true;
    Receive(Fixtures["plain_short_tpl telit"], rmTelit);
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].Index, 0);
    EXPECT_EQ(Notices[0].Meter, nullptr);
}

} // namespace

// A meter's record choices across its telegrams: two records of one telegram
// alike in DIF, DIFE, VIF, VIFE, storage, tariff and subunit keep choices of
// their own, by their place among the records alike.
TEST(WirelessChoices, RecordsAlikeKeepSeparateChoices)
{
    auto Fill = [](TSlave_wMBus &M) {
        M.Cancel_Var();
        for (const char *DIF : {"$04", "$04", "$02"}) {
            auto *V = new TVariable_MBus;
            V->DIF = QString::fromLatin1(DIF);
            V->VIF = 0x13;
            M.List_Var.Add(V);
        }
    };
    TSlave_wMBus M;
    Fill(M);
    M.List_Var[1]->Enable = false;
    for (int Telegram = 0; Telegram < 2; ++Telegram) {
        M.Keep_Choices();
        Fill(M);
        M.Apply_Choices();
        EXPECT_TRUE(M.List_Var[0]->Enable);
        EXPECT_FALSE(M.List_Var[1]->Enable);
        EXPECT_TRUE(M.List_Var[2]->Enable);
    }
    M.Cancel_Var();
}
