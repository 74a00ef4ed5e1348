// The SNMP agent's object and trap tables: both tables filled by the user,
// the file, column N, the checks in their order and the MIB names a
// Description may not take.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/shared_state.h"
#include "fieldbus/snmp_trap_form.h"
#include "grid/columngrid.h"
#include "support/table_input.h"
#include "tables/row_routines.h"

#include <QtEndian>

using namespace lwtest;

namespace {

// A read row: the checked columns; the triggers but On Timer are "N".
QString Rd(const char *Comm, const char *Type, const char *Timer, const char *Time, const char *Pos, const char *Bit,
           const char *Bits, const char *Desc, const char *IP = "192.168.1.125", const char *Conv = "None",
           const char *Enable = "Y")
{
    return Table_Row(TProjectFileRole::SNMP_Trap, 0,
                     {Enable, Comm, Type, "N", "N", Timer, Time, Pos, Bit, Bits, Desc, IP, Conv, "m"});
}

QString Wr(const char *Comm, const char *Type, const char *Pos, const char *Bit, const char *Bits, const char *Desc,
           const char *Conv = "None", const char *Enable = "Y")
{
    return Table_Row(TProjectFileRole::SNMP_Trap, 1, {Enable, Comm, Type, Pos, Bit, Bits, Desc, Conv, "m"});
}

class SNMPTrap : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(17, TProjectFileRole::SNMP_Trap);
        SW_Code = QStringLiteral("TK52327");
    }
    void TearDown() override
    {
        Row_Clipboard.clear();
        TableFormTest::TearDown();
    }
    QByteArray Trap_File(const QStringList &Read, const QStringList &Write) const
    {
        return Table_File({Read, Write}, "1.303");
    }
    static void Show_Page(TFSNMP_Trap_Access &F, TLoomTabSheet *Sheet)
    {
        const TRect R = F.PageControl1->PageTabRect(Sheet->PageIndex());
        Click(F.PageControl1, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        ASSERT_EQ(F.PageControl1->ActivePage(), Sheet);
    }
    static QString Numbers(ZAzoRadoroDero *G, int Rows)
    {
        QStringList L;
        for (int r = 1; r <= Rows; ++r)
            L << G->Cells(0, r);
        return L.join(u',');
    }
};

} // namespace

TEST_F(SNMPTrap, BothTablesFilledByTheUserWriteTheGoldenFileAndAReloadSavesItUnchanged)
{
    TFSNMP_Trap_Access F(nullptr);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           EXPECT_EQ(F.ClientWidth(), 1256);
                           EXPECT_EQ(F.ACG_SNMP_Read->RowCount(), 257);
                           EXPECT_EQ(F.ACG_SNMP_Write->ColCount(), 10);
                           EXPECT_EQ(Row_Text(F.ACG_SNMP_Read, 256), "Y|||||||||||||");
                           EXPECT_EQ(F.ACG_SNMP_Read->Cells(0, 256), "256");
                           EXPECT_EQ(F.TS_SNMP_Write->Caption(), "SNMP Write");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Read_File(Path()), "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.303-->");

    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ZAzoRadoroDero *G = F.ACG_SNMP_Read;
                           using C = TFSNMP_Trap_Access;
                           struct
                           {
                               const char *Comm, *Desc, *Bits, *IP;
                               int Type, Pos, Bit;
                           } Rows[] = {{"Tulpen", "temp1", "16", "192.168.1.125", 0, 10, 3},
                                       {"site2", "label", "8", "10.0.0.1", 1, 20, 0},
                                       {"c3", "alarm", "1", "10.0.0.2", 0, 30, 0}};
                           for (int i = 0; i < 3; ++i) {
                               const int r = i + 1;
                               Type_Cell(G, C::Col_Community, r, Rows[i].Comm);
                               Pick_Cell(G, C::Col_Type, r, Rows[i].Type);
                               Pick_Cell(G, C::Col_Position, r, Rows[i].Pos);
                               Pick_Cell(G, C::Col_Bit, r, Rows[i].Bit);
                               Type_Cell(G, C::Col_NumBits, r, Rows[i].Bits);
                               Type_Cell(G, C::Col_Description, r, Rows[i].Desc);
                               Type_Cell(G, C::Col_IP, r, Rows[i].IP);
                               Pick_Cell(G, C::Col_Conversion, r, 0);
                           }
                           Click_Cell(G, C::Col_On_Change, 1);
                           Click_Cell(G, C::Col_On_Timer, 1);
                           Type_Cell(G, C::Col_Time, 1, "5000");
                           Type_Cell(G, C::Col_Mnemonic, 1, "Boiler temperature");
                           // The editor of Description stops at 15 characters.
                           Type_Cell(G, C::Col_Description, 3, "alarmabcdefghijklmn");
                           EXPECT_EQ(G->Cells(C::Col_Description, 3), "alarmabcdefghij");
                           EXPECT_EQ(Numbers(G, 4), "1,2,3,4");
                           Click_Cell(G, C::Col_Enable, 2);
                           EXPECT_EQ(G->Cells(C::Col_Enable, 2), "N");
                           EXPECT_EQ(Numbers(G, 4), "1,,2,3");

                           Show_Page(F, F.TS_SNMP_Write);
                           ZAzoRadoroDero *W = F.ACG_SNMP_Write;
                           Type_Cell(W, C::Col_Community, 1, "Vendrak");
                           Pick_Cell(W, C::Col_Type, 1, 0);
                           Pick_Cell(W, C::WCol_Position, 1, 0);
                           Pick_Cell(W, C::WCol_Bit, 1, 0);
                           Type_Cell(W, C::WCol_NumBits, 1, "32");
                           Type_Cell(W, C::WCol_Description, 1, "setpoint");
                           Pick_Cell(W, C::WCol_Conversion, 1, 1);
                           Type_Cell(W, C::WCol_Mnemonic, 1, "Set point");
                           Click(F.Btn_OK);
                           if (F.ModalResult() == mrNone) // refused: the box says why
                               F.SetModalResult(mrCancel);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Boxes.front().Text : QString());
    Expect_Golden(Path(), "SNMP_Trap.xml");
    const QByteArray Saved = Read_File(Path());

    RunModal(&F, [&] {
        // The write page stays the page shown; column N follows the file.
        EXPECT_EQ(F.PageControl1->ActivePage(), F.TS_SNMP_Write);
        EXPECT_EQ(Numbers(F.ACG_SNMP_Read, 4), "1,,2,3");
        EXPECT_EQ(Row_Text(F.ACG_SNMP_Write, 1), "Y|Vendrak|Int|0|0|32|setpoint|Float|Set point");
        Click(F.Btn_OK);
    });
    EXPECT_EQ(Read_File(Path()), Saved);
}

TEST_F(SNMPTrap, MissingAttributesLoadAsTheirDefaultsAndACopiedRowStaysInItsTable)
{
    Write_File(Path(), Trap_File({"<row Community_Name=\"a\" Type=\"Int\"/>", Rd("b", "Int", "N", "", "0", "0", "8", "x", "1.2.3.4", "None", "N")},
                                 {Wr("w", "String", "4", "0", "2", "y")}));
    TFSNMP_Trap_Access F(nullptr);
    RunModal(&F, [&] {
        EXPECT_EQ(Row_Text(F.ACG_SNMP_Read, 1), "Y|a|Int|N|N|N|||||||None|");
        EXPECT_EQ(Numbers(F.ACG_SNMP_Read, 3), "1,,2");
        Click_Cell(F.ACG_SNMP_Read, 2, 2);
        Click(F.Btn_CopyRow);
        Show_Page(F, F.TS_SNMP_Write);
        Click_Cell(F.ACG_SNMP_Write, 2, 3);
        Click(F.Btn_PasteRow);
        EXPECT_EQ(Row_Text(F.ACG_SNMP_Write, 3), "Y||||||||");
        EXPECT_EQ(Boxes->Count(), 1);
        Click_Cell(F.ACG_SNMP_Write, 2, 1);
        Click(F.Btn_CopyRow);
        Click_Cell(F.ACG_SNMP_Write, 2, 3);
        Click(F.Btn_PasteRow);
        EXPECT_EQ(Row_Text(F.ACG_SNMP_Write, 3), Row_Text(F.ACG_SNMP_Write, 1));
        Boxes->Answer(mrYes);
        Click(F.Btn_Cancel);
    });
}

TEST_F(SNMPTrap, ChecksRunInTheirOrderAndNameTheRow)
{
    const char *Comm_R = "Error row 1!! [SNMP Read] Community Name is not correct (allowed characters are \"a\"..\"z\", "
                         "\"A\"..\"Z\" and \"0\"..\"9\")";
    const char *Desc_R = "Error row 1!! [SNMP Read] Description is not correct (allowed characters are \"a\"..\"z\", "
                         "\"A\"..\"Z\" and \"0\"..\"9\"). First character must be a letter and must be lowercase";
    const char *Desc_W = "Error row 2!! [SNMP Write] Descrtiption is not correct (allowed characters are \"a\"..\"z\", "
                         "\"A\"..\"Z\" and \"0\"..\"9\"). First character must be a letter and must be lowercase";
    const char *Unique = "Error!! The Descriptions must be all differents";
    const QString W1 = Wr("w", "Int", "0", "0", "8", "wone");
    const struct
    {
        QStringList Read, Write;
        const char *Expected;
    } Cases[] = {
        {{Rd("pub lic", "Int", "N", "", "0", "0", "8", "a")}, {}, Comm_R},
        {{Rd("pub_lic", "Int", "N", "", "0", "0", "8", "a")}, {}, Comm_R},
        {{}, {W1, Wr("a-b", "Int", "0", "0", "8", "b")},
         "Error row 2!! [SNMP Write] Community Name is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" "
         "and \"0\"..\"9\")"},
        {{Rd("c", " ", "N", "", "0", "0", "8", "a")}, {}, "Error row 1!! [SNMP Read] Type must be selected"},
        {{Rd("c", "Int", "Y", "0", "0", "0", "8", "a")}, {}, "Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
        {{Rd("c", "Int", "N", "0", "0", "0", "8", "a")}, {}, ""},
        {{Rd("c", "Int", "y", "1000000000", "0", "0", "8", "a")}, {}, ""},
        {{Rd("c", "Int", "N", "", "", "0", "8", "a")}, {}, "Error row 1!! [SNMP Read] Position must be selected"},
        {{Rd("c", "Int", "N", "", "0", "", "8", "a")}, {}, "Error row 1!! [SNMP Read] Start Bit must be selected"},
        {{Rd("c", "String", "N", "", "0", "3", "8", "a")}, {}, "Error row 1!! [SNMP Read] Start Bit must be 0 if Type is String"},
        {{Rd("c", "int", "N", "", "0", "3", "32", "a")}, {}, ""},
        {{Rd("c", "Int", "N", "", "0", "0", "33", "a")}, {}, "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 32 bits"},
        {{Rd("c", "Int", "N", "", "0", "0", "17", "a")}, {}, ""},
        {{Rd("c", "String", "N", "", "0", "0", "17", "a")}, {}, "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 16 bytes"},
        {{}, {W1, Wr("c", "String", "0", "0", "17", "a")}, "Error row 2!! [SNMP Write] Num Bits/Bytes must be between 1 and 16 bytes"},
        {{}, {W1, Wr("c", "Int", "0", "0", "0", "a")}, "Error row 2!! [SNMP Write] Num Bits/Bytes must be between 1 and 32 bits"},
        // The object ends within the 1024-byte exchange area.
        {{Rd("c", "Int", "N", "", "1020", "0", "32", "a")}, {}, ""},
        {{Rd("c", "Int", "N", "", "1021", "0", "32", "a")}, {},
         "Error row 1!! [SNMP Read] Position plus Num Bits/Bytes must be minor or equal to 1024"},
        {{Rd("c", "Int", "N", "", "1023", "7", "2", "a")}, {},
         "Error row 1!! [SNMP Read] Position plus Num Bits/Bytes must be minor or equal to 1024"},
        {{}, {W1, Wr("c", "String", "1008", "0", "16", "a")}, ""},
        {{}, {W1, Wr("c", "String", "1009", "0", "16", "a")},
         "Error row 2!! [SNMP Write] Position plus Num Bits/Bytes must be minor or equal to 1024"},
        {{Rd("c", "Int", "N", "", "x", "0", "8", "a")}, {},
         "Error row 1!! [SNMP Read] Position plus Num Bits/Bytes must be minor or equal to 1024"},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "Temp")}, {}, Desc_R},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "1abc")}, {}, Desc_R},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "a-b")}, {}, Desc_R},
        {{}, {W1, Wr("c", "Int", "0", "0", "8", "Temp")}, Desc_W},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "")}, {}, ""},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "tEMP9")}, {}, ""},
        // A name the MIB module defines already.
        {{Rd("c", "Int", "N", "", "0", "0", "8", "data")}, {},
         "Error row 1!! [SNMP Read] Description is a name the MIB file already uses: data"},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "trapval3")}, {},
         "Error row 1!! [SNMP Read] Description is a name the MIB file already uses: trapval3"},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "bufferinblk8")}, {},
         "Error row 1!! [SNMP Read] Description is a name the MIB file already uses: bufferinblk8"},
        {{}, {W1, Wr("c", "Int", "0", "0", "8", "bufferoutval1")},
         "Error row 2!! [SNMP Write] Description is a name the MIB file already uses: bufferoutval1"},
        {{}, {W1, Wr("c", "Int", "0", "0", "8", "enterprises")},
         "Error row 2!! [SNMP Write] Description is a name the MIB file already uses: enterprises"},
        // The SMI words Net-SNMP reserves.
        {{Rd("c", "Int", "N", "", "0", "0", "8", "current")}, {},
         "Error row 1!! [SNMP Read] Description is a name the MIB file already uses: current"},
        {{}, {W1, Wr("c", "Int", "0", "0", "8", "optional")},
         "Error row 2!! [SNMP Write] Description is a name the MIB file already uses: optional"},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "currentA")}, {}, ""},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "Data")}, {}, Desc_R},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "datum")}, {}, ""},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "a", "192.168.1")}, {},
         "Error row 1!! [SNMP Read] IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "a", "1.2.3.4", " ")}, {}, "Error row 1!! [SNMP Read] Conversion must be selected"},
        {{}, {W1, Wr("c", "Int", "0", "0", "8", "b", "")}, "Error row 2!! [SNMP Write] Conversion must be selected"},
        // One namespace over both tables, exact and with case; two empty Descriptions are equal.
        {{Rd("c", "Int", "N", "", "0", "0", "8", "temp1")}, {Wr("c", "Int", "0", "0", "8", "temp1")}, Unique},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "tempA")}, {Wr("c", "Int", "0", "0", "8", "tempa")}, ""},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "")}, {Wr("c", "Int", "0", "0", "8", "")}, Unique},
        {{Rd("c", "Int", "N", "", "0", "0", "8", "a"), Rd("d", "Int", "N", "", "0", "0", "8", "a", "1.1.1.1", "None", "N")}, {}, ""},
        // A row whose Enable was never set (a row made by Insert Row) would be saved and left out of the image.
        {{Rd("c", "Int", "N", "", "0", "0", "8", "a", "1.2.3.4", "None", "")}, {},
         "Error row 1!! The row holds data but its Enable box was never set, so the row would be left out of the "
         "image: tick Enable, or untick it to leave the row out"},
        // Disabled rows are saved as typed, unchecked.
        {{Rd("c d", "", "Y", "0", "", "", "99", "Bad", "x", "", "N")}, {}, ""},
        // The table ends at an empty Community Name: a row ending it with other cells filled is refused.
        {{Rd("c", "Int", "N", "", "0", "0", "8", "a"), Rd("", "Int", "N", "", "0", "0", "8", "b"),
          Rd("e", "Int", "N", "", "0", "0", "8", "c")},
         {},
         "Error row 2!! The row has no Community Name: fill it in or clear the row"},
    };
    TFSNMP_Trap_Access F(nullptr);
    for (const auto &C : Cases) {
        Write_File(Path(), Trap_File(C.Read, C.Write));
        const QString What = C.Read.join(' ') + " / " + C.Write.join(' ');
        EXPECT_EQ(Ok_Message(F), QString::fromUtf8(C.Expected)) << qPrintable(What);
        if (!*C.Expected)
            EXPECT_EQ(Read_File(Path()), Trap_File(C.Read, C.Write)) << qPrintable(What);
    }
}

// Rows typed at the limits of each column build field by field into the two
// trap tables of the image; one step beyond a limit is refused at OK.
TEST_F(SNMPTrap, TypedAtTheLimitsBuildsFieldByField)
{
    using T = TFSNMP_Trap_Access;
    TFSNMP_Trap_Access F(nullptr);
    QStringList Refusals;
    auto Ok = [&] {
        Boxes->Boxes.clear();
        Click(F.Btn_OK);
        Refusals << (Boxes->Count() ? Boxes->Boxes.back().Text : QString());
    };
    RunModal(&F, [&] {
        ZAzoRadoroDero *R = F.ACG_SNMP_Read, *W = F.ACG_SNMP_Write;
        Click_Cell(R, T::Col_Community, 1);
        Enter_Row(R, 1, {{T::Col_Community, "Tulpen"}, {T::Col_Type, "Int"}, {T::Col_On_Timer, "Y"},
                         {T::Col_Time, "1000000001"}, {T::Col_Position, "1019"}, {T::Col_Bit, "7"},
                         {T::Col_NumBits, "33"}, {T::Col_Description, "tempmaxlimit15c"},
                         {T::Col_IP, "255.255.255.255"}, {T::Col_Conversion, "Float / 100"}, {T::Col_Mnemonic, "r"}});
        Ok();
        Type_Cell(R, T::Col_Time, 1, "1000000000");
        Ok();
        Type_Cell(R, T::Col_NumBits, 1, "32");
        Show_Page(F, F.TS_SNMP_Write);
        Click_Cell(W, T::Col_Community, 1);
        Enter_Row(W, 1, {{T::Col_Community, "Vendrak"}, {T::Col_Type, "String"}, {T::WCol_Position, "1008"},
                         {T::WCol_Bit, "0"}, {T::WCol_NumBits, "17"}, {T::WCol_Description, "setpoint"},
                         {T::WCol_Conversion, "Float"}, {T::WCol_Mnemonic, "w"}});
        Ok();
        Type_Cell(W, T::WCol_NumBits, 1, "16");
        Ok();
        if (F.ModalResult() == mrNone)
            F.SetModalResult(mrCancel);
    });
    ASSERT_EQ(Refusals.size(), 4);
    EXPECT_EQ(Refusals[0], "Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms");
    EXPECT_EQ(Refusals[1], "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 32 bits");
    EXPECT_EQ(Refusals[2], "Error row 1!! [SNMP Write] Num Bits/Bytes must be between 1 and 16 bytes");
    EXPECT_EQ(Refusals[3], "");

    const QByteArray Bank = Build_Project_Bank(Dir.path(), Project_Files, 17);
    ASSERT_EQ(Bank.size(), 94208);
    auto U16 = [](const QByteArray &B, int At) { return qFromLittleEndian<uint16_t>(B.constData() + At); };
    auto U32 = [](const QByteArray &B, int At) { return qFromLittleEndian<uint32_t>(B.constData() + At); };
    // Position, start bit, size in bits, conversion, flags, period,
    // community, description, destination.
    const QByteArray R1 = Bank.mid(69632, 48), W1 = Bank.mid(81920, 48);
    EXPECT_EQ(U16(R1, 0), 1019u);
    EXPECT_EQ(U16(R1, 2), 7u);
    EXPECT_EQ(U16(R1, 4), 32u);
    EXPECT_EQ(uint8_t(R1[6]), 5u);
    EXPECT_EQ(uint8_t(R1[7]), 0x0Cu);
    EXPECT_EQ(U32(R1, 8), 1000000000u);
    EXPECT_EQ(R1.mid(12, 16), QByteArray("Tulpen").leftJustified(16, '\0'));
    EXPECT_EQ(R1.mid(28, 16), QByteArray("tempmaxlimit15c").leftJustified(16, '\0'));
    EXPECT_EQ(U32(R1, 44), 0xFFFFFFFFu);
    EXPECT_EQ(U16(W1, 0), 1008u);
    EXPECT_EQ(U16(W1, 2), 0u);
    EXPECT_EQ(U16(W1, 4), 128u); // 16 bytes
    EXPECT_EQ(uint8_t(W1[6]), 1u);
    EXPECT_EQ(uint8_t(W1[7]), 0u);
    EXPECT_EQ(U32(W1, 8), 0u);
    EXPECT_EQ(W1.mid(12, 16), QByteArray("Vendrak").leftJustified(16, '\0'));
    EXPECT_EQ(W1.mid(28, 16), QByteArray("setpoint").leftJustified(16, '\0'));
    EXPECT_EQ(Bank.mid(69632 + 48, 48), QByteArray(48, '\0'));
    EXPECT_EQ(Bank.mid(81920 + 48, 48), QByteArray(48, '\0'));
}
