#include "support/table_form.h"

#include "support/strict_xml.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/language.h"
#include "core/models.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "grid/loominplaceedit.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "tables/access_form.h"

#include <QDir>

namespace lwtest {

void TableFormTest::SetUp()
{
    ASSERT_TRUE(Dir.isValid());
    Fill_Default_Language();
    Fill_Default_Language_2();
    SW_Code = QStringLiteral("TK52307");
    for (const int Type : {0, 3, 19})
        Fill_Project_Files(Project_Files, Dir.path(), Type);
    m_role = TProjectFileRole::BACnet_1;
}

void TableFormTest::TearDown()
{
    Reset_Shared_State();
    SW_Code.clear();
}

void TableFormTest::Use_Model(int Type, TProjectFileRole Role)
{
    Fill_Project_Files(Project_Files, Dir.path(), Type);
    m_role = Role;
}

QString TableFormTest::Path_Of(TProjectFileRole Role) const { return Project_File(Project_Files, Role); }

void TableFormTest::Write_ParGen(const QString &Elements) const
{
    Write_File(Project_Files.File_ParGen, ("<Par_Gen>" + Elements + "</Par_Gen><!--SW_VERSION = 1.207-->").toUtf8());
}

QByteArray Table_File(TProjectFileRole Role, const std::vector<QStringList> &Lists, const QString &Version)
{
    const TFile_Schema &F = *File_Schema(Role);
    const QString Root = QString::fromLatin1(F.Root);
    QString Body;
    for (size_t l = 0; l < F.Lists.size() && l < Lists.size(); ++l) {
        const QString Rows = Lists[l].join(QString());
        if (!F.Lists[l].List) {
            Body += Rows;
            continue;
        }
        const QString N = QString::fromLatin1(F.Lists[l].List);
        Body += Rows.isEmpty() ? "<" + N + "/>" : "<" + N + ">" + Rows + "</" + N + ">";
    }
    const QString Doc = Body.isEmpty() ? "<" + Root + "/>" : "<" + Root + ">" + Body + "</" + Root + ">";
    if (F.Version == TVersion_Comment::None)
        return Doc.toUtf8();
    return (Doc + "<!--SW_VERSION = " + Version + "-->").toUtf8();
}

QByteArray Build_Project_Bank(const QString &Project_Dir, const TProject_Files &Files, int Type)
{
    QDir(Project_Dir).mkdir(QStringLiteral("bin"));
    Reset_Build_File_Source();
    Build_Project_Dir = Project_Dir;
    Build_Files = Files;
    Build_Bin_Config(Type);
    Save_Bin_Files(Type);
    Build_Files = TProject_Files();
    return Read_File(QDir(Project_Dir).filePath(QStringLiteral("bin/bank1.bin")));
}

QString Table_Row(TProjectFileRole Role, int List, const QStringList &Values)
{
    const TSchema_Rows &L = File_Schema(Role)->Lists[size_t(List)];
    TAttr_Values V;
    for (qsizetype i = 0; i < Values.size() && i < qsizetype(L.Attrs.size()); ++i)
        if (!Values[i].isNull())
            V.push_back({L.Attrs[size_t(i)], Values[i]});
    return Table_Row(V, L.Row);
}

QString Table_Row(const TAttr_Values &Values, const char *Element)
{
    QString S = QStringLiteral("<") + QLatin1String(Element);
    for (const auto &[A, Text] : Values)
        S += QStringLiteral(" %1=\"%2\"").arg(A->Key(), Text);
    return S + QStringLiteral("/>");
}

void TableFormTest::Click_Cell(ZAzoRadoroDero *G, int Real_Col, int Row)
{
    const int C = G->MapRealColToDisplay(Real_Col);
    const TRect R = G->CellRect(C, Row);
    Click(G, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

void TableFormTest::Type_Cell(ZAzoRadoroDero *G, int Real_Col, int Row, const QString &Text)
{
    Click_Cell(G, Real_Col, Row);
    PressKey(VK_F2);
    if (G->NormalEdit() && G->NormalEdit()->Visible())
        G->NormalEdit()->SelectAll();
    TypeText(Text);
    PressKey(VK_RETURN);
}

void TableFormTest::Pick_Cell(ZAzoRadoroDero *G, int Real_Col, int Row, int Index)
{
    Click_Cell(G, Real_Col, Row);
    PressKey(VK_F2);
    for (int i = 0; i <= Index; ++i)
        PressKey(VK_DOWN);
    PressKey(VK_RETURN);
}

void TableFormTest::Show_Page(TAccess_Form &F, int Index)
{
    TLoomTabSheet *Sheet = F.Tables[size_t(Index)].Page;
    const TRect R = F.PageControl1->PageTabRect(Sheet->PageIndex());
    Click(F.PageControl1, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    ASSERT_EQ(F.PageControl1->ActivePage(), Sheet);
}

QString TableFormTest::Row_Text(ZAzoRadoroDero *G, int Row)
{
    QStringList L;
    for (int c = 1; c < G->AllColCount(); ++c)
        L << G->Cells(c, Row);
    return L.join(u'|');
}

QString TableFormTest::Ok_Message(TAccess_Form &F) { return Ok_Message(F, F.Btn_OK); }

QString TableFormTest::Ok_Message(TForm &F, TControl *OK)
{
    const int Before = Boxes->Count();
    const int Result = RunModal(&F, [&] {
        Click(OK);
        ProcessMessages();
        if (F.ModalResult() == mrNone)
            F.SetModalResult(mrCancel);
    });
    if (Boxes->Count() == Before)
        return Result == mrOk ? QString() : QStringLiteral("(closed without a box)");
    return Boxes->Last().Text;
}

void TableFormTest::Expect_Golden(const QString &Written, const QString &Name)
{
    const QString Golden = QStringLiteral(LW_TEST_DATA_DIR "/golden/") + Name;
    const QByteArray Saved = Read_File(Written);
    if (qEnvironmentVariableIntValue("LW_UPDATE_GOLDEN"))
        Write_File(Golden, Saved);
    EXPECT_EQ(QString::fromUtf8(Saved), QString::fromUtf8(Read_File(Golden)))
        << Golden.toStdString() << " (run with LW_UPDATE_GOLDEN=1 to make or remake it)";
    EXPECT_TRUE(Strict_Xml(Saved, Written));
}

} // namespace lwtest
