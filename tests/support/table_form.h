#pragma once

// The shared fixture of the table-form tests: a project folder that holds
// every file of the models, the languages' texts, files made from the
// project-file schema, the user's hand on the grids (clicks and keys, as
// support/table_input.h), OK with the message it shows, and the comparison
// of a written file with its golden file under tests/data/golden.
//
//     class KNXAccess : public lwtest::TableFormTest
//     {
//         void SetUp() override { TableFormTest::SetUp(); Use_Model(16, TProjectFileRole::KNX); }
//     };
//     TEST_F(KNXAccess, ...) { Write_File(Path(), Table_File({{Row(...)}, {}})); ... }

#include "support/gui_kit.h"
#include "support/test_files.h"

#include "core/project_schema.h"

#include <QStringList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

class TAccess_Form;
class TControl;
class TForm;
class ZAzoRadoroDero;

namespace lwtest {

using TAttr_Values = std::vector<std::pair<const TSchema_Attr *, QString>>;

// A table file as a form writes it: the root of Role's schema, then per list
// the rows given (an empty list as an empty element), and the comment
// "SW_VERSION = " + Version after the root when the file carries one.
QByteArray Table_File(TProjectFileRole Role, const std::vector<QStringList> &Lists, const QString &Version = "1.207");
// One row element of list List (0 the first) of Role's file with Values in
// the list's order; a null text leaves the attribute out.
QString Table_Row(TProjectFileRole Role, int List, const QStringList &Values);
// A row element with the named attributes only, in the order given. The
// texts are taken as markup: a test writes the escapes of odd values itself.
QString Table_Row(const TAttr_Values &Values, const char *Element = "row");

// Builds model Type's image of the project Files name (in Project_Dir) and
// returns its "bin/bank1.bin"; the builder's paths are reset afterwards.
QByteArray Build_Project_Bank(const QString &Project_Dir, const TProject_Files &Files, int Type);

class TableFormTest : public ::testing::Test
{
protected:
    // The texts of the default language, the software code of type 19 and
    // the files of models 19, 0 and 3 in Dir; the file under test is the
    // BACnet object file until Use_Model names another.
    void SetUp() override;
    void TearDown() override;

    // The project paths of model Type (the roles it uses) in Dir, and Role
    // the file under test.
    void Use_Model(int Type, TProjectFileRole Role);
    QString Path() const { return Path_Of(m_role); }
    QString Path_Of(TProjectFileRole Role) const;
    const TFile_Schema &File() const { return *File_Schema(m_role); }

    // "ParGen.xml" holding Elements.
    void Write_ParGen(const QString &Elements) const;
    // Table_File and Table_Row of the file under test.
    QByteArray Table_File(const std::vector<QStringList> &Lists, const QString &Version = "1.207") const
    {
        return lwtest::Table_File(m_role, Lists, Version);
    }
    QString Row(int List, const QStringList &Values) const { return Table_Row(m_role, List, Values); }

    // The grid as the user reaches it: a click on the cell (real column),
    // a text typed over it (F2, the text, Enter), item Index of a list cell.
    static void Click_Cell(ZAzoRadoroDero *G, int Real_Col, int Row);
    static void Type_Cell(ZAzoRadoroDero *G, int Real_Col, int Row, const QString &Text);
    static void Pick_Cell(ZAzoRadoroDero *G, int Real_Col, int Row, int Index);
    // A click on the tab of the page of table Index of a two-page form.
    static void Show_Page(TAccess_Form &F, int Index);
    // The data cells of a row, every real column, joined by "|".
    static QString Row_Text(ZAzoRadoroDero *G, int Row);
    // Opens the form, presses OK, and returns the last box's text (empty
    // when none showed and the form closed).
    QString Ok_Message(TAccess_Form &F);
    // The same for a form of the tables' kin whose OK button is OK.
    QString Ok_Message(TForm &F, TControl *OK);
    // The file at Written against tests/data/golden/<Name>, and read by a
    // strict XML parser; with LW_UPDATE_GOLDEN=1 in the environment the
    // golden file is written.
    static void Expect_Golden(const QString &Written, const QString &Name);

    QTemporaryDir Dir;
    ScopedMessageBoxes Boxes;

private:
    TProjectFileRole m_role = TProjectFileRole::BACnet_1;
};

} // namespace lwtest
