// Object tables through the form and on into the image: a table the form
// takes builds, and every record holds what was typed; a value one step beyond
// its range is refused by OK with its row number, before "Update Device".
#include "bacnet_rows.h"

#include "image_builder/build_error.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

#include <QDir>
#include <QtEndian>

namespace bacnet_build_test {

using namespace lwtest;
using namespace bacnet_test;

struct TTyped_Row
{
    const char *Type, *Unit, *Pos, *Bit, *Len;
};

struct TObj_Bytes
{
    uint32_t Position;
    uint16_t Unit;
    uint8_t Length, Bit;
};

class BACnetFormBuild : public TableFormTest
{
protected:
    // "Update Device" of the project in Dir; the build error's text, or empty.
    QString Build(int Type)
    {
        Reset_Build_File_Source();
        QDir(Dir.path()).mkpath(QStringLiteral("bin"));
        Build_Project_Dir = Dir.path();
        Build_Files = Project_Files;
        try {
            Build_Bin_Config(Type);
            Save_Bin_Files(Type);
        } catch (const EBuildError &E) {
            return E.Message;
        }
        return {};
    }
    // The record of object Instance (read rows first, then write rows, from 1)
    // in the object area at the start of a bank file.
    std::optional<TObj_Bytes> Record(int Instance, const char *Bank = "bank1.bin") const
    {
        const QByteArray B = Read_File(QDir(Dir.path()).filePath(QStringLiteral("bin/") + QLatin1String(Bank)));
        const auto *U = reinterpret_cast<const uchar *>(B.constData());
        for (int o = 0; o + 16 <= std::min<qsizetype>(B.size(), 2047 * 16); o += 16)
            if (qFromLittleEndian<uint16_t>(U + o + 12) == Instance)
                return TObj_Bytes{qFromLittleEndian<uint32_t>(U + o), qFromLittleEndian<uint16_t>(U + o + 4),
                                  U[o + 6], U[o + 14]};
        return std::nullopt;
    }
    void Expect_Built(int Type, const std::vector<TTyped_Row> &Read, const std::vector<TTyped_Row> &Write)
    {
        const int Rows = int(Read.size());
        for (int i = 0; i < int(Read.size() + Write.size()); ++i) {
            const TTyped_Row &R = i < Rows ? Read[size_t(i)] : Write[size_t(i - Rows)];
            SCOPED_TRACE(std::string(R.Type) + (i < Rows ? " read" : " write"));
            const std::optional<TObj_Bytes> B = Record(i + 1);
            ASSERT_TRUE(B) << Type;
            EXPECT_EQ(B->Position, QByteArray(R.Pos).toUInt());
            EXPECT_EQ(B->Unit, QByteArray(R.Unit).toUInt());
            // A Bit String Value's Length stays in bits, as typed.
            EXPECT_EQ(B->Length, QByteArray(R.Len).toUInt());
            EXPECT_EQ(B->Bit, QByteArray(R.Bit).toUInt());
        }
    }
    // Each row a name of its own: object names are unique in a device.
    QStringList Rows_Of(const std::vector<TTyped_Row> &Rows, bool Swap, const char *Prefix = "m")
    {
        QStringList L;
        for (const TTyped_Row &R : Rows) {
            const QByteArray Name = Prefix + QByteArray::number(L.size());
            L << Obj(R.Type, R.Unit, R.Pos, R.Bit, R.Len, Swap ? "N" : nullptr, Name.constData());
        }
        return L;
    }
};

// Every object type of both grids at the top of its Length and the last
// Position it fits in, the largest unit and bit; a binary object's Length at
// both ends of its byte.
TEST_F(BACnetFormBuild, EveryObjectTypeAtItsBoundsBuildsWithTheTypedValues)
{
    const std::vector<TTyped_Row> Slave_Read = {
        {"Analog Input", "65535", "1436", "7", "4"},     {"Analog Value", "0", "1436", "0", "4"},
        {"Binary Input", "65535", "1439", "7", "255"},   {"Binary Value", "1", "0", "0", "0"},
        {"Positive Integer Value", "1", "1436", "", "4"}, {"Large Analog Value", "1", "1432", "", "8"},
        {"Integer Value", "1", "1439", "", "1"},         {"Multi State Input", "1", "1436", "", "4"},
        {"Multi State Value", "1", "1436", "", "4"},     {"Life Safety Point", "1", "1438", "", "2"},
        {"Life Safety Zone", "1", "1438", "", "2"},      {"Access Door", "1", "1439", "", "1"},
        {"Accumulator", "1", "1436", "", "4"},           {"Octet String", "1", "1390", "", "50"},
        {"Bit String Value", "1", "1425", "", "120"},
    };
    const std::vector<TTyped_Row> Slave_Write = {
        {"Analog Out", "65535", "1436", "7", "4"},       {"Analog Value", "1", "1436", "", "1"},
        {"Binary Out", "1", "1439", "7", "255"},         {"Binary Value", "1", "0", "0", "0"},
        {"Positive Integer Value", "1", "1436", "", "4"}, {"Large Analog Value", "1", "1432", "", "8"},
        {"Integer Value", "1", "1436", "", "4"},         {"Multi State Output", "1", "1436", "", "4"},
        {"Multi State Value", "1", "1436", "", "4"},     {"Access Door", "1", "1439", "", "1"},
        {"Octet String", "1", "1390", "", "50"},         {"Bit String Value", "1", "1425", "", "120"},
    };
    Use_Model(19, TProjectFileRole::BACnet_1);
    Write_File(Path(), Objects_File(Rows_Of(Slave_Read, true, "r"), Rows_Of(Slave_Write, true, "w")));
    {
        TFBACnetSetAccess_ModSlave F(nullptr, 19);
        ASSERT_EQ(Ok_Message(F), "");
    }
    ASSERT_EQ(Build(19), "");
    Expect_Built(19, Slave_Read, Slave_Write);

    // The Modbus masters: 1439-byte areas, write Lengths fixed by the type.
    const std::vector<TTyped_Row> Master_Read = {
        {"Analog Input", "65535", "1435", "7", "4"},     {"Binary Input", "65535", "1438", "7", "255"},
        {"Binary Value", "1", "0", "0", "0"},            {"Large Analog Value", "1", "1431", "", "8"},
        {"Life Safety Zone", "1", "1437", "", "2"},      {"Octet String", "1", "1389", "", "50"},
        {"Bit String Value", "1", "1424", "", "120"},
    };
    const std::vector<TTyped_Row> Master_Write = {
        {"Analog Out", "65535", "1435", "7", "4"}, {"Binary Out", "1", "1438", "7", "1"},
        {"Octet String", "1", "1389", "", "50"},   {"Large Analog Value", "1", "1431", "", "8"},
    };
    Use_Model(0, TProjectFileRole::BACnet_1);
    Write_File(Path(), Objects_File(Rows_Of(Master_Read, false, "r"), Rows_Of(Master_Write, false, "w"), "1.801"));
    {
        TFBACnetSetAccess F(nullptr, 0);
        ASSERT_EQ(Ok_Message(F), "");
    }
    ASSERT_EQ(Build(0), "");
    Expect_Built(0, Master_Read, Master_Write);
    // The second image leaves the Bit String Value (read row 7) out.
    EXPECT_FALSE(Record(7, "bank2_K64.bin"));
    for (int I : {1, 6, 8, 11})
        EXPECT_TRUE(Record(I, "bank2_K64.bin")) << I;
}

// One step beyond: OK refuses the row and names it, so nothing reaches the build.
TEST_F(BACnetFormBuild, OneStepBeyondIsRefusedWithItsRowNumber)
{
    struct Case
    {
        int Type;
        bool Write;
        TTyped_Row Row;
        const char *Message;
    } Cases[] = {
        {19, false, {"Binary Input", "1", "0", "0", ""}, "Error row 2!! [BACnet in Read] Length of a binary object must be a number between 0 and 255"},
        {19, false, {"Binary Value", "1", "0", "0", "x"}, "Error row 2!! [BACnet in Read] Length of a binary object must be a number between 0 and 255"},
        {19, false, {"Binary Input", "1", "0", "0", "256"}, "Error row 2!! [BACnet in Read] Length of a binary object must be a number between 0 and 255"},
        {19, false, {"Binary Input", "1", "0", "0", "-1"}, "Error row 2!! [BACnet in Read] Length of a binary object must be a number between 0 and 255"},
        {19, true, {"Binary Out", "1", "0", "0", ""}, "Error row 2!! [BACnet in Write] Length of a binary object must be a number between 0 and 255"},
        {19, true, {"Binary Value", "1", "0", "0", "256"}, "Error row 2!! [BACnet in Write] Length of a binary object must be a number between 0 and 255"},
        {19, false, {"Analog Input", "65536", "0", "0", "4"}, "Error row 2!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
        {19, false, {"Analog Input", "1", "1437", "0", "4"}, "Error row 2!! [BACnet in Read] Too many bytes to save starting from the Position indicate"},
        {19, false, {"Bit String Value", "1", "0", "", "121"}, "Error row 2!! [BACnet in Read] Length with variable \"Bit String Value\" must be between 1 and 120"},
        // A row without its Data Type would be dropped by saving.
        {19, false, {"", "1", "0", "0", "4"}, "Error row 2!! The row has no Data Type: fill it in or clear the row"},
        {0, true, {"", "", "", "", "1"}, "Error row 2!! The row has no Data Type: fill it in or clear the row"},
        {0, false, {"Binary Input", "1", "0", "0", ""}, "Error row 2!! [BACnet in Read] Length of a binary object must be a number between 0 and 255"},
        {0, false, {"Binary Value", "1", "0", "0", "256"}, "Error row 2!! [BACnet in Read] Length of a binary object must be a number between 0 and 255"},
        {0, true, {"Binary Out", "1", "0", "0", ""}, "Error row 2!! [BACnet in Write] Length value not valid for this BACnet object. It Must be equal to 1"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Row.Type) + " " + C.Row.Len);
        Use_Model(C.Type, TProjectFileRole::BACnet_1);
        const bool Swap = C.Type == 19;
        // A good first row, so the message must name the second.
        const QStringList Rows =
            Rows_Of({{C.Write ? "Analog Out" : "Analog Input", "1", "100", "0", "4"}, C.Row}, Swap);
        Write_File(Path(), Objects_File(C.Write ? QStringList() : Rows, C.Write ? Rows : QStringList(),
                                        C.Type == 19 ? "1.207" : "1.801"));
        std::unique_ptr<TBACnet_Access_Base> F;
        if (C.Type == 19)
            F = std::make_unique<TFBACnetSetAccess_ModSlave>(nullptr, 19);
        else
            F = std::make_unique<TFBACnetSetAccess>(nullptr, 0);
        EXPECT_EQ(Ok_Message(*F), QString::fromUtf8(C.Message));
    }
}

// Picking a binary type by keys over an empty Length writes "1" there, on both
// grids, so the row the user leaves as it is builds.
TEST_F(BACnetFormBuild, APickedBinaryTypeFillsAnEmptyLengthAndBuilds)
{
    Use_Model(19, TProjectFileRole::BACnet_1);
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    RunModal(&F, [&] {
        for (ZAzoRadoroDero *G : {F.ACG_BACnet_in_Read, F.ACG_BACnet_in_Write}) {
            F.PageControl1->SetActivePage(G == F.ACG_BACnet_in_Read ? F.TS_BACnet_in_Read : F.TS_BACnet_in_Write);
            ProcessMessages();
            Pick_Cell(G, 1, 1, 2); // Binary Input / Binary Out
            Pick_Cell(G, 1, 2, 3); // Binary Value
            for (int Row : {1, 2}) {
                EXPECT_EQ(G->Cells(5, Row), "1");
                Type_Cell(G, 2, Row, "95");
                Pick_Cell(G, 3, Row, Row);
                Pick_Cell(G, 4, Row, 3);
                Type_Cell(G, 7, Row, G == F.ACG_BACnet_in_Read ? QStringLiteral("Door r%1").arg(Row) : QStringLiteral("Door w%1").arg(Row));
            }
        }
        // A Length the user typed first stays.
        ZAzoRadoroDero *R = F.ACG_BACnet_in_Read;
        F.PageControl1->SetActivePage(F.TS_BACnet_in_Read);
        ProcessMessages();
        Type_Cell(R, 5, 3, "9");
        Pick_Cell(R, 1, 3, 2);
        EXPECT_EQ(R->Cells(5, 3), "9");
        Type_Cell(R, 2, 3, "95");
        Pick_Cell(R, 3, 3, 3);
        Pick_Cell(R, 4, 3, 3);
        Type_Cell(R, 7, 3, "Door r3");
        Click(F.Btn_OK);
    });
    ASSERT_EQ(Build(19), "");
    const std::optional<TObj_Bytes> B = Record(3);
    ASSERT_TRUE(B);
    EXPECT_EQ(B->Length, 9);
    EXPECT_EQ(B->Bit, 3);
    EXPECT_EQ(B->Position, 3u);
    for (int I : {1, 2, 4, 5}) {
        const std::optional<TObj_Bytes> R = Record(I);
        ASSERT_TRUE(R) << I;
        EXPECT_EQ(R->Length, 1) << I;
        EXPECT_EQ(R->Unit, 95) << I;
    }
}

} // namespace bacnet_build_test
