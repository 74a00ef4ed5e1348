// Request tables through the form and on into the image: what OK takes
// builds with the typed values; what the image cannot hold is refused by OK.
#include "support/table_form.h"
#include "support/table_input.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "image_builder/build_error.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "tables/modbus_access_form.h"

#include <QDir>

namespace modbus_build_test {

using namespace lwtest;

constexpr int Requests_At = 67584; // after the object area, in both images
constexpr int Request_Size = 32;

class ModbusFormBuild : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(0, TProjectFileRole::ModbusM);
    }
    QString Build()
    {
        Reset_Build_File_Source();
        QDir(Dir.path()).mkpath(QStringLiteral("bin"));
        Build_Project_Dir = Dir.path();
        Build_Files = Project_Files;
        try {
            Build_Bin_Config(0);
            Save_Bin_Files(0);
        } catch (const EBuildError &E) {
            return E.Message;
        }
        return {};
    }
    QByteArray Request_Bytes(const char *Bank, int I) const
    {
        return Read_File(QDir(Dir.path()).filePath(QStringLiteral("bin/") + QLatin1String(Bank)))
            .mid(Requests_At + Request_Size * I, Request_Size);
    }
    static QString Read_Row(int I)
    {
        return Table_Row(TProjectFileRole::ModbusM, 0,
                         {"1", "Holding Register", QString::number(I), "1", "1000", "0", "0", "", "N", "Little",
                          "None", "N", "N", "m"});
    }
};

// Byte 28 holds the Operation and byte 29 the conversion flags (bit 0 little
// endian, bit 1 float conversion) of the first image; the second image holds
// them the other way round. The Operation reaches the image only with Float
// Conv: the form checks it there and refuses it elsewhere.
TEST_F(ModbusFormBuild, FloatConvEndianAndOperationTypedAreTheBytesBuilt)
{
    struct Case
    {
        bool Float;
        const char *Endian, *Operation;
        const char *Message; // or the bytes 28 and 29 of the first image
        int Op, Flags;
    } Cases[] = {
        {false, "Little", "None", nullptr, 0, 1},
        {false, "Big", "", nullptr, 0, 0},
        {false, "", "None", "Error row 1!! [Modbus Read] Endian must be Little or Big", 0, 0},
        {false, "Big", ": 10", "Error row 1!! [Modbus Read] Operation takes effect only with Float Conv: choose None or tick Float Conv", 0, 0},
        {true, "Little", ": 10", nullptr, 1, 3},
        {true, "Big", "x 0.02", nullptr, 16, 2},
        {true, "", "None", nullptr, 0, 2},
        {true, "Little", "", "Error row 1!! [Modbus Read] Operation must be selected", 0, 0},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Float ? "Y " : "N ") + C.Endian + " " + C.Operation);
        QFile::remove(Project_Files.File_ModbusM);
        TFSetAccess F(nullptr);
        QString Message;
        RunModal(&F, [&] {
            for (const bool Write : {false, true}) {
                ZAzoRadoroDero *G = Write ? F.ACG_Modbus_Write : F.ACG_Modbus_Read;
                F.PageControl1->SetActivePage(Write ? F.TS_Modbus_Write : F.TS_Modbus_Read);
                ProcessMessages();
                const int W = Write ? 1 : 0; // the write grid's On Change column
                TRowCells Cells = {{1, "7"}, {2, "Holding Register"}, {3, "100"}, {4, "2"}, {5, "500"},
                                   {6 + W, "3"}, {7 + W, "4"}, {14 + 2 * W, "m"}};
                if (C.Float)
                    Cells.push_back({9 + W, "Y"});
                if (*C.Endian)
                    Cells.push_back({10 + W, C.Endian});
                if (*C.Operation)
                    Cells.push_back({11 + W, C.Operation});
                Click_Cell(G, 1, 1);
                Enter_Row(G, 1, Cells);
            }
            const int Before = Boxes->Count();
            Click(F.Btn_OK);
            ProcessMessages();
            if (Boxes->Count() > Before)
                Message = Boxes->Last().Text;
            if (F.ModalResult() == mrNone)
                F.SetModalResult(mrCancel);
        });
        if (C.Message) {
            EXPECT_EQ(Message, QString::fromUtf8(C.Message));
            continue;
        }
        ASSERT_EQ(Message, "");
        ASSERT_EQ(Build(), "");
        for (int I : {0, 1}) {
            const QByteArray First = Request_Bytes("bank1.bin", I), Second = Request_Bytes("bank2_K64.bin", I);
            ASSERT_EQ(First.size(), Request_Size);
            EXPECT_EQ(int(uchar(First[28])), C.Op) << I;
            EXPECT_EQ(int(uchar(First[29])), C.Flags) << I;
            EXPECT_EQ(int(uchar(Second[28])), C.Flags) << I;
            EXPECT_EQ(int(uchar(Second[29])), C.Op) << I;
        }
    }
}

// The image holds 1024 requests of both tables together: OK refuses one more,
// as the object forms do, rather than "Update Device".
TEST_F(ModbusFormBuild, MoreThan1024RequestsAreRefusedByOk)
{
    QStringList Read, Write;
    for (int I = 0; I < 1000; ++I)
        Read << Read_Row(I);
    for (int I = 0; I < 25; ++I)
        Write << Table_Row(TProjectFileRole::ModbusM, 1,
                           {"1", "Holding Register", QString::number(I), "1", "0", "N", "0", "0", "", "N", "Little",
                            "None", "N", "N", "N", "w"});
    Write_File(Project_Files.File_ModbusM, lwtest::Table_File(TProjectFileRole::ModbusM, {Read, Write}, "1.801"));
    {
        TFSetAccess F(nullptr);
        EXPECT_EQ(Ok_Message(F), "Error!! Too many Requests. Max requests 1024");
    }
    Write.removeLast();
    Write_File(Project_Files.File_ModbusM, lwtest::Table_File(TProjectFileRole::ModbusM, {Read, Write}, "1.801"));
    {
        TFSetAccess F(nullptr);
        EXPECT_EQ(Ok_Message(F), "");
    }
    ASSERT_EQ(Build(), "");
    EXPECT_EQ(Request_Bytes("bank1.bin", 1023).mid(10, 2), QByteArray("\x17\0", 2)); // the last write Address, 23
}

} // namespace modbus_build_test
