// The template editor and the template-based configurator driven as a user
// drives them: a template typed, checked and named, devices added from it,
// the device list written and built into bank files; the checks, the name
// dialog's refusals, the CSV import, devices whose template is missing or
// renamed in letter case, the model limits and the PROFINET byte count.
#include "support/layout_check.h"
#include "support/table_form.h"
#include "support/table_input.h"
#include "support/test_files.h"
#include "form_hand.h"

#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "exports/ede_export.h"
#include "exports/export_reader.h"
#include "exports/register_map.h"
#include "grid/columngrid.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "mbus/forms/conf_bac_mbus_form.h"
#include "mbus/forms/mbus_custom_form.h"
#include "mbus/forms/template_creation_form.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edits.h"
#include "platform/ui/labels.h"
#include "platform/ui/splitter.h"
#include "platform/ui/stdbuttons.h"
#include "shell/project_forms.h"

#include <QDir>
#include <QFile>
#include <memory>

using namespace lwtest;

namespace {

const QString Fixture_Templates = QStringLiteral(LW_TEST_DATA_DIR "/image_builder/template_sl/TEMPLATE");

class TemplateForms : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use(1001);
        QDir(Dir.path()).mkdir("TEMPLATE");
        Template_Dir = Dir.filePath("TEMPLATE");
    }
    void TearDown() override
    {
        Editor.reset();
        Conf.reset();
        delete FNew_Project;
        Row_Clipboard.clear();
        Template_Dir.clear();
        TableFormTest::TearDown();
    }
    void Use(int Type) { Use_Model(Type, TProjectFileRole::MBus_Custom_SL); }
    TFTemplate_Creation &Make_Editor()
    {
        Editor = std::make_unique<TFTemplate_Creation>(nullptr);
        Editor->Ask_Template_Name = Ask_New_Template_Name;
        return *Editor;
    }
    TFConf_BAC_MBus_Fenwicke &Make_Conf(int Type)
    {
        Use(Type);
        Conf = std::make_unique<TFConf_BAC_MBus_Fenwicke>(nullptr, Type);
        return *Conf;
    }
    void Copy_Template(const QString &Name, const QString &As = {})
    {
        ASSERT_TRUE(QFile::copy(Fixture_Templates + "/" + Name, Template_Dir + "/" + (As.isEmpty() ? Name : As)));
    }
    // Presses Create Template; Name, when given, is typed into the name
    // dialog followed by OK (and Cancel when it stays open).
    void Create(const QString &Name = {})
    {
        if (!FNew_Project)
            Application->CreateForm(FNew_Project);
        bool Asked = false;
        if (!Name.isNull())
            When_Shown(FNew_Project, [&] {
                Asked = true;
                TypeText(Name);
                Click(FNew_Project->Btn_OK);
                if (FNew_Project->ModalResult() == mrNone)
                    Click(FNew_Project->Btn_Cancel);
            });
        Press(Editor->Btn_Create_Template);
        EXPECT_EQ(Asked, !Name.isNull());
        EXPECT_EQ(FNew_Project->Type_Form, 0);
    }
    static QString Grid_Row(ZAzoRadoroDero *G, int Row)
    {
        QStringList Cells;
        for (int c = 0; c < G->AllColCount(); ++c)
            Cells << G->Cells(c, Row);
        return Cells.join('|');
    }
    std::unique_ptr<TFTemplate_Creation> Editor;
    std::unique_ptr<TFConf_BAC_MBus_Fenwicke> Conf;
};

// A click on a cell the grid shows, as the user puts the focus there.
void Click_Grid(ZAzoRadoroDero *G, int Col, int Row)
{
    Reach(G);
    const TRect R = G->CellRect(G->MapRealColToDisplay(Col), Row);
    Click(G, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

// The object and request rows of the builder's worked example, as typed.
void Type_Meter_A(TFTemplate_Creation &F)
{
    const TRowCells Objects[] = {
        {{1, "0"}, {2, "0"}, {3, "4"}, {4, "0"}, {5, "48"}, {6, "0"}, {7, "0"}, {9, "95"}, {10, "0"}, {11, "NS_xx'yy'zzz'"}, {12, "Node state"}},
        {{1, "0"}, {2, "0"}, {3, "4"}, {4, "0"}, {5, "48"}, {6, "0"}, {7, "0"}, {10, "0"}, {11, "IN_xx'yy'zzz'"}, {12, "Ident"}},
        {{1, "1"}, {2, "10"}, {3, "4"}, {4, "0"}, {5, "0"}, {6, "1"}, {7, "0"}, {9, "18"}, {10, "0"}, {11, "Meter_xx'yy'zzz'"}, {12, "Energy"}},
        {{1, "1"}, {2, "14"}, {3, "4"}, {4, "0"}, {5, "0"}, {6, "0"}, {7, "0"}, {9, "80"}, {10, "0"}, {11, "Vol_xx'yy'zzz'"}, {12, "Volume"}},
        {{1, "2"}, {2, "3"}, {3, "6"}, {4, "0"}, {5, "44"}, {6, "0"}, {7, "0"}, {9, "95"}, {10, "0"}, {11, "Date_xx'yy'zzz'"}, {12, "Date"}},
    };
    Click_Grid(F.ACG_BACnet, 1, 1);
    for (int r = 0; r < 5; ++r)
        Enter_Row(F.ACG_BACnet, r + 1, Objects[r]);
    Click_Grid(F.ACG_MBus, 1, 1);
    Enter_Row(F.ACG_MBus, 1, {{1, "1"}, {2, "5"}, {3, "105BFE5916"}, {4, "2"}, {5, "229"}, {6, "2"}, {7, "2"}});
    Enter_Row(F.ACG_MBus, 2, {{1, "2"}, {2, "5"}, {3, "107bfe7916"}, {4, "2"}, {5, "229"}, {6, "0"}, {7, "1"}});
}

void Add_Device(TFConf_BAC_MBus_Fenwicke &C, int ID_Type, const char *ID, bool NS, bool IN, const char *MSB,
                const char *SST, const char *Third, const char *Desc)
{
    Retype(C.E_Desc, Desc);
    Pick(C.CB_ID_Type, ID_Type);
    Retype(C.E_MBus_ID, ID);
    if (C.CB_NodeState->Checked() != NS)
        Press(C.CB_NodeState);
    if (C.CB_IdeNumber->Checked() != IN)
        Press(C.CB_IdeNumber);
    Retype(C.E_MSB, MSB);
    Retype(C.E_SST, SST);
    Retype(C.E_ThirdField, Third);
    Press(C.Btn_Add);
}

QByteArray Build_Bank(const QString &Project, const QString &Templates, const char *Bank)
{
    QDir(Project).mkdir("bin");
    Build_Project_Dir = Project;
    Build_Files = TProject_Files();
    Fill_Project_Files(Build_Files, Project, 1001);
    const QString Saved_Dir = Template_Dir;
    Template_Dir = Templates;
    Reset_Build_File_Source();
    Build_Bin_Config(1001);
    Save_Bin_Files(1001);
    Template_Dir = Saved_Dir;
    return Read_File(Project + "/bin/" + Bank);
}

} // namespace

TEST_F(TemplateForms, TypedTemplateAndTwoDevicesBuildAsTheBuildersExample)
{
    TFTemplate_Creation &F = Make_Editor();
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           EXPECT_EQ(WindowCaption(&F), "Template Creation");
                           EXPECT_EQ(F.ClientWidth(), 1083);
                           Type_Meter_A(F);
                           Create("Meter_A");
                           EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : "");
                           // The tables stay as they were, and a template is never replaced.
                           EXPECT_EQ(F.ACG_BACnet->Cells(12, 5), "Date");
                           Create("METER_A.XML");
                           Click(F.Btn_Cancel);
                       }),
              mrCancel);
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Text, "Error! Template already exists, change name");
    const QString Path = Template_Dir + "/Meter_A.xml";
    Expect_Golden(Path, "Template_Meter_A.xml");
    EXPECT_EQ(QDir(Template_Dir).entryList(QDir::Files), QStringList{"Meter_A.xml"});

    // Two devices of the new template in the configurator.
    Write_ParGen("");
    TFConf_BAC_MBus_Fenwicke &C = Make_Conf(1001);
    EXPECT_EQ(RunModal(&C,
                       [&] {
                           EXPECT_EQ(WindowCaption(&C), "BACnet / M-Bus Configuration (SL)");
                           EXPECT_FALSE(C.L_MBus_NumByte->Visible());
                           ASSERT_EQ(C.CB_Sel_Template->Items()->Count(), 1);
                           EXPECT_EQ(C.CB_Sel_Template->Text(), "Meter_A.xml");
                           EXPECT_EQ(Grid_Row(C.ACG1, 1), "|||N|N||||");
                           Add_Device(C, 0, "17", true, true, "7", "12", "5", "Flat 1");
                           Add_Device(C, 1, "12345678", false, false, "10", "1", "20", "Flat 2");
                           EXPECT_EQ(Grid_Row(C.ACG1, 1), "Meter_A.xml|Primary|17|Y|Y|7|12|5|Flat 1");
                           EXPECT_EQ(Grid_Row(C.ACG1, 2), "Meter_A.xml|Secondary|12345678|N|N|10|1|20|Flat 2");
                           Click_Cell(C.ACG1, 2, 1);
                           EXPECT_EQ(C.E_Desc->Text(), "Flat 1");
                           EXPECT_EQ(C.ACG2->RowCount(), 4);
                           EXPECT_EQ(Grid_Row(C.ACG2, 1), "1|Y|1|10|0|1||18|Meter_07'12'005'|Energy");
                           EXPECT_EQ(Grid_Row(C.ACG2, 3), "3|Y|2|3|44|0||95|Date_07'12'005'|Date");
                           Press(C.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 1);
    const QByteArray List = Read_File(Project_Files.File_MBus_Custom_SL);
    EXPECT_TRUE(List.startsWith("<Configuration_MBus_BACnet><Type_Converter><Index>0</Index></Type_Converter><List_Devices><Device>"
                                "<Template>Meter_A.xml</Template><Description>Flat 1</Description><ID_Type>0</ID_Type>"
                                "<ID_MBus>17</ID_MBus><Node_State>1</Node_State><Identification_Number>1</Identification_Number>"
                                "<MSB>7</MSB><SST>12</SST><Third_Field>5</Third_Field><Num_Variables>3</Num_Variables>"))
        << List.toStdString();
    EXPECT_TRUE(List.endsWith("</Configuration_MBus_BACnet><!--SW_VERSION = 2.001-->"));

    // Built with the typed template and with the builder's own fixture, the
    // device image is the same; the names carry the typed apostrophes.
    const QByteArray Bank3 = Build_Bank(Dir.path(), Template_Dir, "bank3.bin");
    QTemporaryDir Ref;
    QDir(Ref.path()).mkdir("TEMPLATE");
    // The editor writes device type 0 where the fixture has 3.
    Write_File(Ref.filePath("TEMPLATE/Meter_A.xml"),
               Read_File(Fixture_Templates + "/Meter_A.xml").replace("<Type>3</Type>", "<Type>0</Type>"));
    ASSERT_TRUE(QFile::copy(Project_Files.File_MBus_Custom_SL, Ref.filePath("M_Bus_Custom_SL.xml")));
    ASSERT_TRUE(QFile::copy(Project_Files.File_ParGen, Ref.filePath("ParGen.xml")));
    const QByteArray Ref3 = Build_Bank(Ref.path(), Ref.filePath("TEMPLATE"), "bank3.bin");
    ASSERT_FALSE(Bank3.isEmpty());
    EXPECT_EQ(Bank3.toHex(), Ref3.toHex());
    // The worked example's variable records: frame, position, size, exchange position.
    EXPECT_EQ(Bank3.mid(2048 + 68, 30).toHex(),
              QByteArray::fromHex("010A0400080000000001" "010E04000C0000000000" "02030600100000002C00").toHex());
    const QByteArray Bank4 = Read_File(Dir.filePath("bin/bank4.bin"));
    EXPECT_EQ(Bank4.mid(3 * 128, 64), QByteArray("Meter_07'12'005'").leftJustified(64, '\0'));
    EXPECT_EQ(Bank4.mid(3 * 128 + 64, 64), QByteArray("Energy").leftJustified(64, '\0'));

    // The exports of the two devices: the EDE file of 1001 and the register
    // maps of 1002 and 1003, each read back by Python's csv.
    TEDE_Project EDE;
    EDE.Type = 1001;
    EDE.Files = Project_Files;
    EDE.Name = QStringLiteral("Flats");
    EDE.Template_Dir = Template_Dir;
    EDE.Stamp = DateTimeFromQt(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
    const QString Out = Dir.filePath("export.csv");
    Create_BACnet_EDE_File(Out, EDE);
    Expect_Golden_Bytes(Read_File(Out), QStringLiteral("EDE_Template_1001.csv"));
    EXPECT_EQ(Csv_Rows(Out).size(), 7u + 1u + 5u + 3u);
    for (const int Type : {1002, 1003}) {
        Create_PROFINET_Map_File(Out, Type, Project_Files.File_MBus_Custom_SL, Template_Dir);
        Expect_Golden_Bytes(Read_File(Out), QStringLiteral("Register_Map_%1.csv").arg(Type));
        const std::vector<QStringList> Rows = Csv_Rows(Out);
        // Both meters' items: the first's two switches and three values, the
        // second's three values.
        ASSERT_EQ(Rows.size(), 1u + 5u + 3u) << Type;
        EXPECT_EQ(Rows[1].size(), 6) << Type;
    }
}

TEST_F(TemplateForms, EditorChecksNamesRowsAndCsv)
{
    TFTemplate_Creation &F = Make_Editor();
    ScopedFileDialogs Files;
    const QString Csv = Dir.filePath("objects.csv");
    RunModal(&F, [&] {
        // Two empty tables make an empty template.
        Create("Empty");
        EXPECT_EQ(Read_File(Template_Dir + "/Empty.xml"),
                  "<Template><List_Variables/><List_Requests/><Device_Type><Type>0</Type></Device_Type></Template>");
        // The name dialog refuses other extensions and empty names, and
        // writes nothing on Cancel.
        Create("Boiler.txt");
        EXPECT_EQ(Boxes->Last().Text, "Error! File Extension not Valie (It must be .xml)");
        Create("   ");
        EXPECT_EQ(Boxes->Last().Text, "Error! Template Name is not valid");
        Create("../up");
        EXPECT_EQ(Boxes->Last().Text, "Error! Template Name is not valid");
        EXPECT_EQ(QDir(Template_Dir).entryList(QDir::Files), QStringList{"Empty.xml"});

        // The first refusal, with the grid's prefix, and no name asked for.
        const int Before = Boxes->Count();
        Click_Grid(F.ACG_BACnet, 1, 1);
        Enter_Row(F.ACG_BACnet, 1, {{1, "1"}});
        Create();
        ASSERT_EQ(Boxes->Count(), Before + 1);
        EXPECT_EQ(Boxes->Last().Text,
                  "[BACnet Objects] Error row 1!! Frame must be 0 for the first and second row (Node State and Identification Number)");
        Type_Cell(F.ACG_BACnet, 1, 1, "0");
        Enter_Row(F.ACG_BACnet, 1, {{2, "0"}, {3, "4"}, {4, "0"}, {5, "300"}, {6, "0"}, {7, "0"}, {10, "0"}, {11, "xx'yy'zzz'"}});
        Create();
        EXPECT_EQ(Boxes->Last().Text, "[BACnet Objects] Error row 1!! Object Type must be between 0 and 255 (the converter holds one byte)");
        Type_Cell(F.ACG_BACnet, 5, 1, "48");
        // Object names are fields of the ";"-separated exports.
        Type_Cell(F.ACG_BACnet, 11, 1, "NS;xx'yy'zzz'");
        Create();
        EXPECT_EQ(Boxes->Last().Text, "[BACnet Objects] Error row 1!! A \";\" or a double quote is not allowed in the "
                                      "Object Name or the Description: the exported files use \";\" to separate their columns");
        Type_Cell(F.ACG_BACnet, 11, 1, "\"NS\"xx'yy'zzz'");
        Create();
        EXPECT_EQ(Boxes->Last().Text.left(44), "[BACnet Objects] Error row 1!! A \";\" or a do");
        Type_Cell(F.ACG_BACnet, 11, 1, "\u0394xx'yy'zzz'");
        Create();
        EXPECT_EQ(Boxes->Last().Text, "[BACnet Objects] Error row 1!! The device cannot store a character of the "
                                      "Object Name or the Description (it takes Windows-1252 only)");
        Type_Cell(F.ACG_BACnet, 11, 1, "xx'yy'zzz'");
        Type_Cell(F.ACG_BACnet, 1, 3, "1"); // row 3 below the empty row 2
        Create();
        EXPECT_EQ(Boxes->Last().Text.left(28), "[BACnet Objects] Error row 3");
        Boxes->Answer(mrNo); // row 3 is the current row
        Press(F.Btn_DelRow);
        EXPECT_EQ(Boxes->Last().Text, "Are you sure to delete the Row number 3");
        EXPECT_EQ(F.ACG_BACnet->Cells(1, 3), "1");
        Boxes->Answer(mrYes);
        Press(F.Btn_DelRow);
        EXPECT_EQ(F.ACG_BACnet->Cells(1, 3), "");
        Click_Grid(F.ACG_MBus, 1, 1);
        Enter_Row(F.ACG_MBus, 1, {{1, "1"}, {2, "5"}, {3, "105BFE5916"}, {4, "2"}, {5, "230"}, {6, "0"}, {7, "1"}});
        Create();
        EXPECT_EQ(Boxes->Last().Text, "[MBus Request] Error row 1!! Reply must be 229 or 255");
        EXPECT_EQ(F.PageControl1->ActivePage(), F.TS_MBus_Requests);

        // A row copied in one grid is not pasted into the other.
        Click_Grid(F.ACG_BACnet, 1, 1);
        Press(F.Btn_CopyRow);
        Click_Grid(F.ACG_MBus, 1, 2);
        Press(F.Btn_PasteRow);
        EXPECT_EQ(Boxes->Last().Text, "Error!!! Copy a valid row before Paste it");
        EXPECT_EQ(F.ACG_MBus->Cells(1, 2), "");

        // CSV: a header alone changes nothing; "1;2;3" fills columns 1-3 of
        // row 1 and keeps the rest; lines beyond the 2000 rows are named.
        Reach(F.ACG_BACnet);
        const QString Row1 = Grid_Row(F.ACG_BACnet, 1);
        Write_File(Csv, "Frame;Position;Dimension\r\n");
        Files->Answers.push_back({true, {Csv}, 1});
        Boxes->Answer(mrYes);
        Press(F.Btn_Import);
        EXPECT_EQ(Boxes->Last().Text, "Do you want to overwrite the table?");
        EXPECT_EQ(Grid_Row(F.ACG_BACnet, 1), Row1);
        Write_File(Csv, "h\r\n1;2;3\r\n");
        Files->Answers.push_back({true, {Csv}, 1});
        Boxes->Answer(mrYes);
        Press(F.Btn_Import);
        EXPECT_EQ(Grid_Row(F.ACG_BACnet, 1), "1|1|2|3|0|48|0|0|||0|xx'yy'zzz'|");
        QByteArray Long = "h\n";
        for (int i = 1; i <= 2003; ++i)
            Long += QByteArray::number(i % 7) + ";4\n";
        Write_File(Csv, Long);
        Files->Answers.push_back({true, {Csv}, 1});
        Boxes->Answer(mrYes);
        Press(F.Btn_Import);
        EXPECT_EQ(Boxes->Last().Text, "The file holds more rows than the table; rows left out: 3");
        EXPECT_EQ(F.ACG_BACnet->Cells(1, 2000), "5");
        Files->Answers.push_back({true, {Dir.filePath("none.csv")}, 1});
        Press(F.Btn_Import);
        EXPECT_EQ(Boxes->Last().Text, "File not exists");
        Boxes->Answer(mrYes);
        Press(F.Btn_Erase);
        EXPECT_EQ(Boxes->Last().Text, "Are you sure to erase this table?");
        EXPECT_EQ(Grid_Row(F.ACG_BACnet, 2000), "2000||||||||||||");
        Click(F.Btn_Cancel);
    });
    // Every showing starts empty on the objects page.
    RunModal(&F, [&] {
        EXPECT_EQ(F.PageControl1->ActivePage(), F.TS_BACnet_Objects);
        EXPECT_EQ(Grid_Row(F.ACG_MBus, 1), "1|||||||");
        Click(F.Btn_Cancel);
    });
}

TEST_F(TemplateForms, ConfiguratorChecksAndEmptyFolder)
{
    TFConf_BAC_MBus_Fenwicke &C = Make_Conf(1001);
    EXPECT_EQ(RunModal(&C,
                       [&] {
                           EXPECT_FALSE(C.CB_Sel_Template->Enabled());
                           EXPECT_EQ(Grid_Row(C.ACG1, 1), "|||N|N||||");
                           EXPECT_EQ(Grid_Row(C.ACG2, 1), "1|N||||||||");
                           Press(C.Btn_Add);
                           EXPECT_EQ(Boxes->Last().Text, "Error!! Select a Template");
                           Click(C.Btn_Cancel);
                       }),
              mrCancel);
    EXPECT_FALSE(QFile::exists(Project_Files.File_MBus_Custom_SL));

    Copy_Template("Meter_A.xml");
    Copy_Template("Valve_B.xml");
    RunModal(&C, [&] {
        EXPECT_EQ(C.CB_Sel_Template->Items()->Count(), 2);
        const struct
        {
            int ID_Type;
            const char *ID, *MSB, *SST, *Third, *Message;
        } Cases[] = {
            {0, "256", "1", "1", "1", "Error!! Primary ID Node M-Bus must be between 0 and 255"},
            {1, "100000000", "1", "1", "1", "Error!! Secondary ID Node M-Bus must be between 0 and 99999999"},
            {0, "x", "1", "1", "1", "Error!! Primary ID Node M-Bus must be between 0 and 255"},
            {0, "1", "100", "1", "1", "Error!! MSB must be between 0 and 99"},
            {0, "1", "1", "-1", "1", "Error!! SST must be between 0 and 99"},
            {0, "1", "1", "1", "1000", "Error!! Third Field must be between 0 and 999"},
        };
        for (const auto &K : Cases) {
            Add_Device(C, K.ID_Type, K.ID, false, false, K.MSB, K.SST, K.Third, "x");
            EXPECT_EQ(Boxes->Last().Text, K.Message) << K.ID;
        }
        EXPECT_TRUE(C.Devices_List.empty());
        // Nothing selected: Modify and Delete change nothing.
        Press(C.Btn_Modify);
        Press(C.Btn_Delete);
        EXPECT_TRUE(C.Devices_List.empty());
        // Eleven devices are too many for the first model.
        const int Boxes_Before = Boxes->Count();
        for (int i = 0; i < 11; ++i)
            Add_Device(C, 0, qPrintable(QString::number(i)), false, false, "1", "1", qPrintable(QString::number(i)), "m");
        EXPECT_EQ(Boxes->Count(), Boxes_Before);
        Press(C.Btn_OK);
        EXPECT_EQ(Boxes->Last().Text, "Error!! Too many Devices");
        // Delete needs no confirmation.
        Click_Cell(C.ACG1, 0, 1);
        for (int i = 1; i < 11; ++i)
            PressKey(VK_DOWN);
        ASSERT_EQ(C.ACG1->Row(), 11);
        const int Before_Delete = Boxes->Count();
        Press(C.Btn_Delete);
        EXPECT_EQ(Boxes->Count(), Before_Delete);
        EXPECT_EQ(C.Devices_List.size(), 10u);
        // A device named as another (the same MSB, SST and third field) is
        // refused, added or modified; a device keeps its own names.
        Add_Device(C, 0, "50", false, false, "1", "01", "3", "again");
        EXPECT_EQ(Boxes->Last().Text, Lang(1357));
        EXPECT_EQ(C.Devices_List.size(), 10u);
        const int Row = C.ACG1->Row();
        ASSERT_GE(Row, 1);
        Click_Cell(C.ACG1, 2, Row);
        const QString Own = C.E_ThirdField->Text();
        EXPECT_NE(Own, "3");
        const int Before_Modify = Boxes->Count();
        Retype(C.E_Desc, "first");
        Press(C.Btn_Modify);
        EXPECT_EQ(Boxes->Count(), Before_Modify) << qPrintable(Boxes->Last().Text);
        EXPECT_EQ(C.Devices_List[size_t(Row - 1)].Description, "first");
        Retype(C.E_ThirdField, "3");
        Press(C.Btn_Modify);
        EXPECT_EQ(Boxes->Last().Text, Lang(1357));
        EXPECT_EQ(C.Devices_List[size_t(Row - 1)].Third_Field, Own);
        Pick(C.CB_Select_Conv, 1);
        Press(C.Btn_OK);
    });
    EXPECT_EQ(Load_Device_List(Project_Files.File_MBus_Custom_SL, Template_Dir).Index, 1);
    EXPECT_EQ(Load_Device_List(Project_Files.File_MBus_Custom_SL, Template_Dir).Devices.size(), 10u);
}

// A template saved in the template editor opened from the configurator is
// offered as soon as the editor closes; the template chosen stays chosen.
TEST_F(TemplateForms, ConfiguratorOffersTheTemplateJustSaved)
{
    Copy_Template("Valve_B.xml");
    TFConf_BAC_MBus_Fenwicke &C = Make_Conf(1001);
    int Opened = 0;
    C.Open_Template_Editor = [&] {
        Opened += 1;
        Copy_Template("Meter_A.xml");
    };
    RunModal(&C, [&] {
        ASSERT_EQ(C.CB_Sel_Template->Items()->Count(), 1);
        Press(C.LbButton1);
        EXPECT_EQ(Opened, 1);
        ASSERT_EQ(C.CB_Sel_Template->Items()->Count(), 2);
        EXPECT_EQ(C.CB_Sel_Template->Text(), "Valve_B.xml");
        EXPECT_EQ(C.CB_Sel_Template->Items()->IndexOf("Meter_A.xml") >= 0, true);
        Click(C.Btn_Cancel);
    });
}

TEST_F(TemplateForms, DevicesWithoutTheirTemplateAreKeptAndCaseRenamedTemplatesFound)
{
    // Written where file names ignore letter case: "meter_a.xml" is "Meter_A.XML" here.
    Copy_Template("Meter_A.xml", "Meter_A.XML");
    const QByteArray Gone = "<Device><Template>Gone.xml</Template><Description>Kept</Description><ID_Type>0</ID_Type>"
                            "<ID_MBus>3</ID_MBus><Node_State>1</Node_State><Identification_Number>1</Identification_Number>"
                            "<MSB>1</MSB><SST>1</SST><Third_Field>1</Third_Field><Num_Variables>1</Num_Variables>"
                            "<List_Vars><Var><Enable>0</Enable></Var></List_Vars></Device>";
    Write_File(Project_Files.File_MBus_Custom_SL,
               "<Configuration_MBus_BACnet><Type_Converter><Index>0</Index></Type_Converter><List_Devices>"
               "<Device><Template>meter_a.xml</Template><Description>Flat</Description><ID_Type>0</ID_Type>"
               "<ID_MBus>17</ID_MBus><Node_State>0</Node_State><Identification_Number>0</Identification_Number>"
               "<MSB>7</MSB><SST>12</SST><Third_Field>5</Third_Field><Num_Variables>3</Num_Variables></Device>" +
                   Gone + "</List_Devices></Configuration_MBus_BACnet><!--SW_VERSION = 2.001-->");
    TFConf_BAC_MBus_Fenwicke &C = Make_Conf(1001);
    EXPECT_EQ(RunModal(&C,
                       [&] {
                           EXPECT_EQ(C.ACG1->RowCount(), 3);
                           EXPECT_EQ(C.ACG1->Cells(0, 1), "meter_a.xml");
                           EXPECT_EQ(C.ACG1->Cells(0, 2), "Gone.xml (template missing)");
                           Click_Cell(C.ACG1, 0, 1);
                           EXPECT_EQ(C.ACG2->RowCount(), 4);
                           EXPECT_EQ(C.ACG2->Cells(8, 1), "Meter_07_12_005");
                           Click_Cell(C.ACG1, 0, 2);
                           EXPECT_EQ(Grid_Row(C.ACG2, 1), "1|N||||||||");
                           Press(C.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : "");
    EXPECT_TRUE(Read_File(Project_Files.File_MBus_Custom_SL).contains(Gone));
    // The builder finds the template the same way and leaves the other device out.
    const QByteArray Bank3 = Build_Bank(Dir.path(), Template_Dir, "bank3.bin");
    EXPECT_EQ(Bank3.mid(264, 4), QByteArray::fromHex("01000000"));
}

TEST_F(TemplateForms, ProfinetCaptionByteCountAndLimit)
{
    Copy_Template("Meter_A.xml");
    Write_ParGen("<PROFINET_NB_OUT>17</PROFINET_NB_OUT><PROFINET_NAME_STA>gw</PROFINET_NAME_STA>");
    TFConf_BAC_MBus_Fenwicke &C = Make_Conf(1002);
    RunModal(&C, [&] {
        EXPECT_EQ(WindowCaption(&C), "PROFINET / M-Bus Configuration ");
        EXPECT_EQ(C.L_SW_Desc->Caption(), "PROFINET / M-Bus Configuration");
        EXPECT_TRUE(C.L_MBus_NumByte->Visible());
        EXPECT_EQ(C.CB_Select_Conv->Text(), "QR52330-IP-B2-1-10");
        Add_Device(C, 0, "1", true, true, "1", "1", "1", "a");
        // Every item the image places: the two switches' objects and the
        // template's three variables, four bytes each.
        EXPECT_EQ(C.L_MBus_NumByte->Caption(), "Bytes Used : 20");
        Press(C.Btn_OK);
        EXPECT_EQ(Boxes->Last().Text, "Error!! Too many Bytes used. The Number bytes must be between 0 and 17");
        Click_Cell(C.ACG1, 0, 1);
        Press(C.CB_IdeNumber);
        Press(C.Btn_Modify);
        EXPECT_EQ(C.L_MBus_NumByte->Caption(), "Bytes Used : 16");
        Press(C.Btn_OK);
    });
    // The automatic count writes the bytes used into "ParGen.xml", nothing else.
    Write_ParGen("<PROFINET_AUTO_CALC_BYTE_USED>1</PROFINET_AUTO_CALC_BYTE_USED><PROFINET_NB_OUT>200</PROFINET_NB_OUT>"
                 "<PROFINET_NAME_STA>gw</PROFINET_NAME_STA>");
    RunModal(&C, [&] {
        EXPECT_EQ(C.L_MBus_NumByte->Caption(), "Bytes Used : 16");
        Click_Cell(C.ACG1, 0, 1);
        Press(C.CB_IdeNumber);
        Press(C.Btn_Modify);
        Press(C.Btn_OK);
    });
    EXPECT_EQ(Read_File(Project_Files.File_ParGen),
              "<Par_Gen><PROFINET_AUTO_CALC_BYTE_USED>1</PROFINET_AUTO_CALC_BYTE_USED><PROFINET_NB_OUT>20</PROFINET_NB_OUT>"
              "<PROFINET_NAME_STA>gw</PROFINET_NAME_STA></Par_Gen><!--SW_VERSION = 1.207-->");

    // The hints of the variables grid follow the visible columns.
    QString Hint;
    C.ACG2->OnGridHint(C.ACG2, 0, 1, Hint);
    EXPECT_EQ(Hint, "M-Bus Frame where is present the Variable (read only)");
    C.ACG2->OnGridHint(C.ACG2, 0, 0, Hint);
    EXPECT_EQ(Hint, "");
    C.ACG1->OnGridHint(C.ACG1, 0, 8, Hint);
    EXPECT_EQ(Hint, "Description of MBus Device");
}

// A list edited by hand is counted as the image builder reads it: a node
// state written "01" is on, variables marked "0" are off, and OK keeps them.
TEST_F(TemplateForms, AHandEditedListIsCountedAsTheImageReadsIt)
{
    Copy_Template("Meter_A.xml");
    Write_ParGen("<PROFINET_AUTO_CALC_BYTE_USED>1</PROFINET_AUTO_CALC_BYTE_USED><PROFINET_NB_OUT>200</PROFINET_NB_OUT>");
    const QByteArray Marks = "<List_Vars><Var><Enable>1</Enable></Var><Var><Enable>0</Enable></Var>"
                             "<Var><Enable>0</Enable></Var></List_Vars>";
    Write_File(Project_Files.File_MBus_Custom_SL,
               "<Configuration_MBus_BACnet><Type_Converter><Index>0</Index></Type_Converter><List_Devices>"
               "<Device><Template>Meter_A.xml</Template><Description>Flat</Description><ID_Type>0</ID_Type>"
               "<ID_MBus>17</ID_MBus><Node_State>01</Node_State><Identification_Number>0</Identification_Number>"
               "<MSB>7</MSB><SST>12</SST><Third_Field>5</Third_Field><Num_Variables>3</Num_Variables>" +
                   Marks + "</Device></List_Devices></Configuration_MBus_BACnet>");
    TFConf_BAC_MBus_Fenwicke &C = Make_Conf(1002);
    RunModal(&C, [&] {
        // The node state and the one variable marked on, four bytes each.
        EXPECT_EQ(C.L_MBus_NumByte->Caption(), "Bytes Used : 8");
        Press(C.Btn_OK);
    });
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : "");
    EXPECT_TRUE(Read_File(Project_Files.File_ParGen).contains("<PROFINET_NB_OUT>8</PROFINET_NB_OUT>"));
    const QByteArray Saved = Read_File(Project_Files.File_MBus_Custom_SL);
    EXPECT_TRUE(Saved.contains("<Node_State>1</Node_State>")) << Saved.toStdString();
    EXPECT_TRUE(Saved.contains(Marks)) << Saved.toStdString();
}

TEST_F(TemplateForms, ImportWindowIsMadeAndReadsTheListAsText)
{
    TFMBus_Custom F(nullptr);
    EXPECT_EQ(F.ClientWidth(), 1351);
    EXPECT_FALSE(F.L_MBus_NumByte->Visible());
    Write_File(Project_Files.File_MBus_Custom_SL, "NOME TEMPLATE = A\r\nx1;2;4\r\n;;;\r\n");
    F.Import_Devices_Template();
    ASSERT_EQ(F.AvailableDevices.size(), 1u);
    EXPECT_EQ(F.AvailableDevices[0].MBusVars[0].Position, 2);
}

// The window as a user on a desktop meets it: a device added by clicks at the
// controls' screen points and typed keys alone, the splitters dragged to
// their ends within the panels' minimums, and OK pressed the same way.
TEST_F(TemplateForms, DeviceAddedByScreenClicksAndPanelsDraggedWithinTheirMinimums)
{
    Copy_Template("Meter_A.xml");
    Write_ParGen("");
    TFConf_BAC_MBus_Fenwicke &C = Make_Conf(1001);
    QStringList Added_Vars;
    auto Type_Into = [](TEdit *E, const QString &Text) {
        ClickOnScreen(E);
        PressKey(VK_END);
        for (int I = 0; I < 8; ++I)
            PressKey(VK_BACK);
        TypeText(Text);
    };
    EXPECT_EQ(RunModal(&C,
                       [&] {
                           EXPECT_EQ(LayoutFaults(&C, "shown").join(u'\n'), "");
                           Type_Into(C.E_Desc, "Flat 1");
                           Type_Into(C.E_MBus_ID, "17");
                           ClickOnScreen(C.CB_NodeState);
                           Type_Into(C.E_ThirdField, "5");
                           ClickOnScreen(C.Btn_Add);
                           EXPECT_EQ(Grid_Row(C.ACG1, 1), "Meter_A.xml|Primary|17|Y|N|1|1|5|Flat 1");
                           // The new device is the selected one: its variables
                           // show at once, Unit included, as a reopening shows them.
                           EXPECT_EQ(C.ACG1->Row(), 1);
                           EXPECT_EQ(C.ACG2->RowCount(), 4);
                           for (int R = 1; R <= 3; ++R)
                               Added_Vars << Grid_Row(C.ACG2, R);
                           EXPECT_EQ(C.ACG2->Cells(7, 1), "18") << "Unit of the first variable";
                           EXPECT_EQ(C.ACG2->Cells(7, 3), "95") << "Unit of the third variable";

                           // Left panel: at least 290 wide, and 290 left for the grids.
                           const int Body = C.PAddModifyNode->Height();
                           EXPECT_GE(Body, 386);
                           const int Mid = C.Splitter1->Height() / 2;
                           DragOnScreen(C.Splitter1, {1, Mid}, {1 - 200, Mid});
                           EXPECT_EQ(C.PAddModifyNode->Width(), 290);
                           DragOnScreen(C.Splitter1, {1, Mid}, {1 + 150, Mid});
                           EXPECT_EQ(C.PAddModifyNode->Width(), 440);
                           DragOnScreen(C.Splitter1, {1, Mid}, {1 + 900, Mid});
                           EXPECT_EQ(C.PAddModifyNode->Width(), C.ClientWidth() - 3 - 290);
                           EXPECT_EQ(C.P_Right->Left(), C.PAddModifyNode->Width() + 3);
                           EXPECT_EQ(C.P_Right->Width(), 290);
                           // Devices over variables: each at least 120 high.
                           const int Centre = C.Splitter2->Width() / 2;
                           DragOnScreen(C.Splitter2, {Centre, 1}, {Centre, 1 - 100});
                           EXPECT_EQ(C.Panel2->Height(), 120);
                           DragOnScreen(C.Splitter2, {Centre, 1}, {Centre, 1 + 500});
                           EXPECT_EQ(C.Panel4->Height(), 120);
                           EXPECT_EQ(C.Panel2->Height(), Body - 3 - 120);
                           EXPECT_EQ(LayoutFaults(&C, "dragged").join(u'\n'), "");
                           ClickOnScreen(C.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : "");
    EXPECT_TRUE(Read_File(Project_Files.File_MBus_Custom_SL).contains("<Description>Flat 1</Description>"));
    RunModal(&C, [&] {
        QStringList Reopened_Vars;
        for (int R = 1; R < C.ACG2->RowCount(); ++R)
            Reopened_Vars << Grid_Row(C.ACG2, R);
        EXPECT_EQ(Reopened_Vars, Added_Vars);
        ClickOnScreen(C.Btn_Cancel);
    });
}
