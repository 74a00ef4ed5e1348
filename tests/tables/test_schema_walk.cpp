// The contract between the table forms and the image builder, walked over the
// project-file schema: a project made from the schema builds for every model,
// the builder reads every attribute the schema marks as built and no other,
// and every attribute a form writes is one of its file's list, in the list's
// order, that the builder reads with the same integer reading.

#include "support/gui_kit.h"

#include "core/models.h"
#include "core/project_schema.h"
#include "image_builder/build_error.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "platform/os/xmldoc.h"
#include "shell/window_table.h"
#include "tables/access_form.h"
#include "tables/pargen_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

namespace O = Schema::BACnet_Objects;
namespace M = Schema::Modbus;
namespace S = Schema::SNMP_Manager;
namespace T = Schema::SNMP_Trap;
namespace K = Schema::KNX;
namespace C = Schema::CAN_Frames;
namespace JR = Schema::J1939_Rec;
namespace JS = Schema::J1939_Send;
namespace CO = Schema::CANopen;
namespace MN = Schema::MBus_Node;
namespace MV = Schema::MBus_Var;

// Values that take the builder down each branch that reads an attribute;
// row i of a list takes value i of its attribute's list, cycling. Any other
// attribute takes "1", "Y" or "t" by its kind.
const std::map<const TSchema_Attr *, QStringList> &Samples()
{
    static const std::map<const TSchema_Attr *, QStringList> V = {
        {&O::Data_Type, {"Analog Input", "Binary Input"}},
        {&O::Position, {"0", "4"}},
        {&O::Bit, {"0"}},
        {&O::Length, {"4", "1"}},
        {&M::IP_Address, {"192.168.1.2"}},
        {&M::Type, {"Holding Register"}},
        {&M::Endian, {"Little"}},
        {&M::Operation, {"x 10"}},
        {&S::Version, {"3", "1"}},
        {&S::OID, {"1.3.6.1.2"}},
        {&S::Type, {"Int"}},
        {&S::Mode, {"Get"}},
        {&S::Security_Level, {"Auth Priv"}},
        {&S::Auth_Mode, {"SHA"}},
        {&S::Priv_Mode, {"AES"}},
        {&T::Type, {"Int"}},
        {&T::IP_Address, {"10.0.0.1"}},
        {&K::Source_Address, {"1.1.1"}},
        {&K::Destination_Address, {"1/1/1"}},
        {&K::APCI, {"Write"}},
        {&K::Bit_Mode, {"NO", "3"}},
        {&C::Cob_Id, {"0x7FF"}},
        {&C::Type, {"2.0A (11 bits)"}},
        {&C::Dimension, {"8"}},
        {&JR::PGN, {"61444"}},
        {&JS::PGN, {"65262"}},
        {&JS::T_Type, {"On Timer", "On Data Change"}},
        {&CO::Index, {"0x2000"}},
        {&CO::NByte, {"4"}},
        {&CO::Dimension, {"8"}},
        {&MN::Node_ID_Type, {"0", "1", "0"}},
        {&MN::MBus_Type, {"1", "1", "0"}},
        {&MN::Node_State, {"1"}},
        {&MN::Cut_After, {"3"}},
        {&MV::Enable, {"1"}},
        {&MV::Type, {"21", "1"}},
        {&MV::Dim, {"7", "0"}},
        {&MV::Fun_Field, {"0"}},
    };
    return V;
}

QString Sample(const TSchema_Attr &A, int Row)
{
    const auto It = Samples().find(&A);
    if (It != Samples().end())
        return It->second[Row % It->second.size()];
    switch (A.Kind) {
    case TAttr_Kind::Number: return QStringLiteral("1");
    case TAttr_Kind::Flag: return QStringLiteral("Y");
    case TAttr_Kind::Text: break;
    }
    return QStringLiteral("t");
}

// Rows of L under Parent, every attribute with its sample, nested rows too.
void Add_Rows(IXMLNode Parent, const TSchema_Rows &L, int Count)
{
    IXMLNode Into = L.List ? Parent.AddChild(QString::fromLatin1(L.List)) : Parent;
    for (int r = 0; r < Count; ++r) {
        IXMLNode Row = Into.AddChild(QString::fromLatin1(L.Row));
        for (const TSchema_Attr *A : L.Attrs)
            Row.SetAttribute(A->Key(), Sample(*A, r));
        for (const TSchema_Rows &Child : L.Children)
            Add_Rows(Row, Child, 2);
    }
}

void Write_Schema_File(const QString &Path, const TFile_Schema &F, int Type)
{
    TXMLDocument Doc;
    IXMLNode Root = Doc.AddChild(QString::fromLatin1(F.Root));
    const QString Version = Schema_Version(F, Type);
    if (!Version.isEmpty())
        Doc.ChildNodes().Add(Doc.CreateNode(QStringLiteral("SW_VERSION = ") + Version, ntComment));
    for (const TSchema_Rows &L : F.Lists)
        Add_Rows(Root, L, 3);
    Doc.SaveToFile(Path);
}

// The default general parameters of the model, with the broadcast
// distribution table switched on so that the builder reads it.
void Write_ParGen(const QString &Path, int Type)
{
    TParGen_Values V;
    Default_ParGen(Type, V);
    V.Set_Checked(QStringLiteral("CB_BACnet_IP_EN_BBMD"), true);
    TXMLDocument Doc;
    Write_ParGen(Doc, Type, V);
    Doc.SaveToFile(Path);
}

// Every attribute the builder reads over the projects of every model made
// from the schema; a build error is a test failure.
const std::set<const TSchema_Attr *> &Builder_Reads()
{
    static std::set<const TSchema_Attr *> Read;
    static bool Walked = false;
    if (Walked)
        return Read;
    Walked = true;
    Set_Attr_Read_Observer([](const TSchema_Attr &A) { Read.insert(&A); });
    for (const TModelInfo &Model : Model_Table()) {
        SCOPED_TRACE(Model.Type);
        QTemporaryDir Dir;
        QDir(Dir.path()).mkdir(QStringLiteral("bin"));
        Reset_Build_File_Source();
        Build_Project_Dir = Dir.path();
        Build_Files = TProject_Files();
        Fill_Project_Files(Build_Files, Dir.path(), Model.Type);
        Write_ParGen(Build_Files.File_ParGen, Model.Type);
        for (const TProjectFileName &N : Project_File_Names(Model.Type))
            if (const TFile_Schema *F = File_Schema(N.Role); F && N.Role != TProjectFileRole::BACnet_2)
                Write_Schema_File(Project_File(Build_Files, N.Role), *F, Model.Type);
        try {
            Build_Bin_Config(Model.Type);
        } catch (const EBuildError &E) {
            ADD_FAILURE() << "type " << Model.Type << ": " << E.Message.toStdString();
        }
    }
    Set_Attr_Read_Observer({});
    Build_Files = TProject_Files();
    return Read;
}

void For_Each_Attr(const TFile_Schema &F, const TSchema_Rows &L,
                   const std::function<void(const TFile_Schema &, const TSchema_Attr &)> &Do)
{
    for (const TSchema_Attr *A : L.Attrs)
        Do(F, *A);
    for (const TSchema_Rows &Child : L.Children)
        For_Each_Attr(F, Child, Do);
}

// The table forms of a model, as its steps open them: every window of the
// window table that a step of the model opens and that is a table form.
std::vector<std::unique_ptr<TAccess_Form>> Table_Forms(int Type)
{
    std::vector<std::unique_ptr<TAccess_Form>> Forms;
    std::set<std::string> Made;
    for (const TWizardRow &R : Wizard_Rows(Type))
        for (const TStepButton &B : {R.Left, R.Right}) {
            if (!B.Present() || !B.Opens || !Made.insert(B.Opens).second)
                continue;
            if (const TWindow_Row *W = Find_Window_Row(B.Opens); W && W->Make_Table)
                Forms.emplace_back(W->Make_Table(nullptr, Type));
        }
    return Forms;
}

} // namespace

TEST(SchemaWalk, TheBuilderReadsExactlyTheAttributesTheSchemaMarksAsBuilt)
{
    const std::set<const TSchema_Attr *> &Read = Builder_Reads();
    int Built = 0;
    for (const TFile_Schema &F : Project_Schema())
        for (const TSchema_Rows &L : F.Lists)
            For_Each_Attr(F, L, [&](const TFile_Schema &File, const TSchema_Attr &A) {
                Built += A.Built;
                EXPECT_EQ(Read.count(&A) == 1, A.Built)
                    << File.File << ": \"" << A.Name << "\" is " << (A.Built ? "not " : "") << "read by the builder";
            });
    EXPECT_GT(Built, 150);
}

TEST(SchemaWalk, EveryAttributeAFormWritesIsOneTheBuilderReadsWithTheSameReading)
{
    const std::set<const TSchema_Attr *> &Read = Builder_Reads();
    lwtest::ScopedMessageBoxes Boxes;
    int Forms = 0;
    std::set<std::string> Walked;
    for (const TModelInfo &Model : Model_Table()) {
        for (const std::unique_ptr<TAccess_Form> &F : Table_Forms(Model.Type)) {
            ++Forms;
            Walked.insert(F->ClassName().toStdString());
            SCOPED_TRACE(QStringLiteral("%1 of type %2").arg(F->ClassName()).arg(Model.Type).toStdString());
            const TFile_Schema &File = F->Table_File();
            EXPECT_EQ(&File, File_Schema(F->Role));
            for (const TAccess_Table &Table : F->Tables) {
                ASSERT_NE(Table.Rows, nullptr);
                EXPECT_TRUE(Table.Rows >= File.Lists.data() && Table.Rows < File.Lists.data() + File.Lists.size())
                    << "the table's list is one of its file's";
                // Column 0 numbers the rows; every other column is an
                // attribute of the list, in the list's order.
                EXPECT_EQ(Table.Columns.front().Attr, nullptr);
                size_t Next = 0;
                for (size_t c = 1; c < Table.Columns.size(); ++c) {
                    const TAccess_Column &Col = Table.Columns[c];
                    ASSERT_NE(Col.Attr, nullptr) << "column " << c;
                    const auto &A = Table.Rows->Attrs;
                    const auto At = std::find(A.begin() + long(Next), A.end(), Col.Attr);
                    ASSERT_NE(At, A.end()) << Col.Attr->Name << " is not in its list, or out of the list's order";
                    Next = size_t(At - A.begin()) + 1;
                    EXPECT_EQ(Col.Reading(), Col.Attr->Reading) << Col.Attr->Name;
                    if (Col.Attr->Built)
                        EXPECT_EQ(Read.count(Col.Attr), 1u) << Col.Attr->Name << " is written but never built";
                }
            }
        }
    }
    EXPECT_GE(Forms, 20);
    // Every table form of the window table is opened by some model's step.
    for (const TWindow_Row &W : Window_Table())
        if (W.Make_Table)
            EXPECT_EQ(Walked.count(W.Name), 1u) << W.Name << " is a table form no model's step opens";
}
