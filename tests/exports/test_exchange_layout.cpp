// The exchange area of the template-based masters with PROFINET (1002) and
// Modbus TCP (1003): the register map the engineer reads (through Python's
// csv) names every item at the place the image builder puts it, and the
// byte counts of the configurator and of the general parameters end where
// the last item does.
#include "export_reader.h"
#include "image_builder/builder_test_util.h"
#include "support/test_files.h"

#include "core/shared_state.h"
#include "exports/register_map.h"
#include "image_builder/template_sl.h"
#include "mbus/template_devices.h"
#include "tables/pargen_file.h"

#include <QRegularExpression>

using namespace lwtest;

namespace {

// A template whose variables mix the object types: the two header values
// (the identification number a binary one), then 0, 2, 4, 13, 23, 4.
QByteArray Mixed_Template()
{
    struct
    {
        int Frame, Position, Type;
    } Vars[] = {{0, 0, 48}, {0, 1, 5}, {1, 2, 0}, {1, 6, 2}, {1, 10, 4}, {2, 3, 13}, {2, 7, 23}, {2, 11, 4}};
    QByteArray T = "<Template><List_Variables>";
    for (const auto &V : Vars)
        T += QStringLiteral("<Var><FrameNumber>%1</FrameNumber><PositionInFrame>%2</PositionInFrame>"
                            "<Dimension>4</Dimension><ObjectType>%3</ObjectType><Units>95</Units><Options>1</Options>"
                            "<ON_Split1>V%2_</ON_Split1><ON_Split2>_</ON_Split2><ON_Split3>_</ON_Split3>"
                            "<ON_Split4></ON_Split4><Description>Type %3</Description></Var>")
                 .arg(V.Frame)
                 .arg(V.Position)
                 .arg(V.Type)
                 .toUtf8();
    return T + "</List_Variables><List_Requests/><Device_Type><Type>0</Type></Device_Type></Template>";
}

// A device of that template with its two switches and its enable marks as
// written, one character a mark.
QByteArray Mixed_Device(const char *Id, const QByteArray &Node_State, const QByteArray &Ident,
                        const QByteArray &Marks = "111111")
{
    QByteArray Vars;
    for (const char M : Marks)
        Vars += QByteArray("<Var><Enable>") + M + "</Enable></Var>";
    return QByteArray("<Device><Template>Mixed.xml</Template><Description>d</Description><ID_Type>0</ID_Type><ID_MBus>") +
           Id + "</ID_MBus><Node_State>" + Node_State + "</Node_State><Identification_Number>" + Ident +
           "</Identification_Number><MSB>1</MSB><SST>2</SST><Third_Field>3</Third_Field><Num_Variables>" +
           QByteArray::number(Marks.size()) + "</Num_Variables><List_Vars>" + Vars + "</List_Vars></Device>";
}

const QByteArray List_Head = "<Configuration_MBus_BACnet><Type_Converter><Index>0</Index></Type_Converter><List_Devices>";
const QByteArray List_Tail = "</List_Devices></Configuration_MBus_BACnet>";

class ExchangeLayout : public ::testing::Test
{
protected:
    ExchangeLayout()
    {
        Build_Files.File_MBus_Custom_SL = P.Path(QStringLiteral("M_Bus_Custom_SL.xml"));
        QDir(P.Dir.path()).mkdir(QStringLiteral("TEMPLATE"));
        Template_Dir = P.Path(QStringLiteral("TEMPLATE"));
    }
    ~ExchangeLayout() override { Template_Dir.clear(); }

    // Builds Type's image, writes its map, and checks that they agree;
    // returns the end of the last item.
    uint32_t Check(int Type, const std::string &Project)
    {
        SCOPED_TRACE(Project + " " + std::to_string(Type));
        Update(Type);
        const QString Map = P.Path(QStringLiteral("map.csv"));
        Create_PROFINET_Map_File(Map, Type, Build_Files.File_MBus_Custom_SL, Template_Dir);
        const std::vector<QStringList> Rows = Csv_Rows(Map);
        // Every object the builder made after its reset object is an item
        // of the exchange area, in map order.
        EXPECT_EQ(Rows.size(), Obj_List_SL.size()) << "one line per item";
        uint32_t End = 0;
        for (size_t i = 1; i < Obj_List_SL.size() && i < Rows.size(); ++i) {
            const TVar_BACnet &O = Obj_List_SL[i];
            const QRegularExpressionMatch M = QRegularExpression("^(\\d+)-(\\d+)$").match(Rows[i].value(0));
            if (!M.hasMatch()) {
                ADD_FAILURE() << Rows[i].join(';').toStdString();
                continue;
            }
            const uint32_t R = M.captured(1).toUInt(), E = M.captured(2).toUInt();
            if (Type == 1003) {
                EXPECT_EQ(O.Pos_Array % 2, 0u) << "an item on an odd byte: " << O.ObjectName.toStdString();
                EXPECT_EQ(R * 2, O.Pos_Array) << O.ObjectName.toStdString();
                EXPECT_EQ(E, R + (O.Dimension == 4 ? 1u : 0u)) << O.ObjectName.toStdString();
                End = O.Pos_Array + (O.Dimension == 4 ? 4 : 2);
            } else {
                EXPECT_EQ(R, O.Pos_Array) << O.ObjectName.toStdString();
                EXPECT_EQ(E, O.Pos_Array + O.Dimension - 1) << O.ObjectName.toStdString();
                End = O.Pos_Array + O.Dimension;
            }
            EXPECT_GE(O.Pos_Array, i > 1 ? Obj_List_SL[i - 1].Pos_Array + 1 : 0u) << "items in order";
        }
        // The device records point at the same places.
        for (const TNodo_Bank &D : Dev_List_SL)
            for (const TVars_MBus &V : D.List_Vars_MBus)
                EXPECT_TRUE(std::any_of(Obj_List_SL.begin() + 1, Obj_List_SL.end(),
                                        [&](const TVar_BACnet &O) { return O.Pos_Array == V.Pos_Array; }));
        // The general parameters' automatic count ends where the last item does.
        EXPECT_EQ(Used_Bytes_Configuration(Build_Files.File_MBus_Custom_SL, Template_Dir, Type), int(End));
        return End;
    }

    TTest_Project P;
};

} // namespace

TEST_F(ExchangeLayout, TheGoldenTemplatesMapWhereTheImagePutsThem)
{
    P.Copy_Fixture(QStringLiteral("template_sl"));
    for (const QString &F : QDir(QStringLiteral(LW_TEST_DATA_DIR "/image_builder/template_sl/TEMPLATE")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QStringLiteral(LW_TEST_DATA_DIR "/image_builder/template_sl/TEMPLATE/") + F,
                                P.Path(QStringLiteral("TEMPLATE/") + F)));
    // The valve's binary output takes byte 32 of PROFINET's area; Modbus
    // gives it a register of its own, so the values after it move on a byte.
    EXPECT_EQ(Check(1002, "golden"), 41u);
    EXPECT_EQ(Check(1003, "golden"), 42u);
}

TEST_F(ExchangeLayout, MixedTypesOfTwoMetersOfOneTemplate)
{
    P.Put(QStringLiteral("TEMPLATE/Mixed.xml"), Mixed_Template());
    P.Put(QStringLiteral("M_Bus_Custom_SL.xml"),
          List_Head + Mixed_Device("5", "1", "1") + Mixed_Device("18", "1", "0") + List_Tail);
    for (const int Type : {1002, 1003}) {
        const uint32_t End = Check(Type, "mixed");
        // The configurator's count, written to "PROFINET_NB_OUT" when it is
        // automatic, is the same.
        const TDevice_List L = Load_Device_List(Build_Files.File_MBus_Custom_SL, Template_Dir);
        ASSERT_EQ(L.Devices.size(), 2u);
        EXPECT_EQ(Used_Bytes(L.Devices, Type), int(End)) << Type;
        // Meter 18's node state follows meter 5's last item: 4 + 1 + 4 * 4 + 1
        // + 1 bytes on PROFINET, one register more per one-byte item on Modbus.
        EXPECT_EQ(Dev_List_SL[1].Add_NS, Type == 1002 ? 23u : 26u) << Type;
    }
}

// A list edited by hand: switches written as other spellings of a number,
// variables whose marks are cleared. The configurator counts the bytes the
// image uses; a device listing fewer marks than its template is refused by
// the build and the map alike, and the configurator's save writes it whole,
// counted as it then builds.
TEST_F(ExchangeLayout, AHandEditedListCountsAsTheImageBuildsIt)
{
    P.Put(QStringLiteral("TEMPLATE/Mixed.xml"), Mixed_Template());
    P.Put(QStringLiteral("M_Bus_Custom_SL.xml"), List_Head + Mixed_Device("5", "01", "+1", "101101") +
                                                     Mixed_Device("18", "1", " 1", "000110") +
                                                     Mixed_Device("40", "2", "1", "010010") + List_Tail);
    for (const int Type : {1002, 1003}) {
        const uint32_t End = Check(Type, "hand-edited");
        const TDevice_List L = Load_Device_List(Build_Files.File_MBus_Custom_SL, Template_Dir);
        ASSERT_EQ(L.Devices.size(), 3u);
        EXPECT_EQ(Used_Bytes(L.Devices, Type), int(End)) << Type;
        // Saved again, the list builds the same image.
        Save_Device_List(Build_Files.File_MBus_Custom_SL, L.Index, L.Devices);
        EXPECT_EQ(Check(Type, "hand-edited, saved"), End);
    }

    P.Put(QStringLiteral("M_Bus_Custom_SL.xml"), List_Head + Mixed_Device("5", "1", "1", "10") + List_Tail);
    for (const int Type : {1002, 1003}) {
        EXPECT_TRUE(Build_Error_Of(Type).contains(QStringLiteral("fewer variables"))) << Type;
        EXPECT_THROW(Create_PROFINET_Map_File(P.Path(QStringLiteral("map.csv")), Type, Build_Files.File_MBus_Custom_SL,
                                              Template_Dir),
                     EBuildError);
    }
    TDevice_List L = Load_Device_List(Build_Files.File_MBus_Custom_SL, Template_Dir);
    ASSERT_EQ(L.Devices.size(), 1u);
    Save_Device_List(Build_Files.File_MBus_Custom_SL, L.Index, L.Devices);
    EXPECT_TRUE(Read_File(Build_Files.File_MBus_Custom_SL).contains("<Num_Variables>6</Num_Variables>"));
    for (const int Type : {1002, 1003})
        EXPECT_EQ(Used_Bytes(L.Devices, Type), int(Check(Type, "short, saved"))) << Type;
}
