#pragma once

// A project folder for the BACnet object forms, the file texts they read, and
// the user's hand on their grids.

#include "support/gui_kit.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "grid/loominplaceedit.h"
#include "tables/bacnet_access_form.h"

#include <QFile>
#include <QTemporaryDir>

// Readable failures: texts and file bytes as text.
inline void PrintTo(const QByteArray &B, std::ostream *Os) { *Os << '"' << B.toStdString() << '"'; }
inline void PrintTo(const QString &S, std::ostream *Os) { *Os << '"' << S.toStdString() << '"'; }

namespace bacnet_test {

// One "row" element of an object file; Swap is left out when null.
inline QString Obj(const char *Type, const char *Unit, const char *Pos, const char *Bit, const char *Len,
                   const char *Swap, const char *Mnemonic)
{
    QString S = QStringLiteral("<row Data_Type=\"%1\" Eng_Unit=\"%2\" Position=\"%3\" Bit=\"%4\" Length=\"%5\"")
                    .arg(Type, Unit, Pos, Bit, Len);
    if (Swap)
        S += QStringLiteral(" Swap=\"%1\"").arg(QLatin1String(Swap));
    return S + QStringLiteral(" Mnemonic=\"%1\"/>").arg(QLatin1String(Mnemonic));
}

inline QByteArray Objects_File(const QStringList &Read, const QStringList &Write, const char *Version = "1.207")
{
    // An empty list is written as an empty element.
    auto List = [](const char *Name, const QStringList &Rows) {
        const QString N = QLatin1String(Name);
        return Rows.isEmpty() ? "<" + N + "/>" : "<" + N + ">" + Rows.join(QString()) + "</" + N + ">";
    };
    return ("<BACnet_to_Modbus>" + List("BACnet_in_Read", Read) + List("BACnet_in_Write", Write) +
            "</BACnet_to_Modbus><!--SW_VERSION = " + Version + "-->")
        .toUtf8();
}

// The data cells of a row, every real column, joined by "|".
inline QString Row_Text(ZAzoRadoroDero *G, int Row)
{
    QStringList L;
    for (int c = 1; c < G->AllColCount(); ++c)
        L << G->Cells(c, Row);
    return L.join(u'|');
}

inline QByteArray Read_File(const QString &Path)
{
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

inline void Write_File(const QString &Path, const QByteArray &Data)
{
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
    F.write(Data);
}

class BACnetAccess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Fill_Default_Language();
        Fill_Default_Language_2();
        SW_Code = QStringLiteral("TK52307");
        Project_Files.File_ParGen = Dir.path() + "/ParGen.xml";
        Set_Objects_File("SNMP_BACnet_SetAccess.xml");
    }
    void TearDown() override
    {
        Reset_Shared_State();
        SW_Code.clear();
    }
    void Set_Objects_File(const char *Name)
    {
        Project_Files.File_BACnet_1 = Dir.path() + "/" + Name;
        Project_Files.File_BACnet_2 = Project_Files.File_BACnet_1;
    }
    QString Objects_Path() const { return Project_Files.File_BACnet_1; }
    void Write_ParGen(const QString &Elements)
    {
        Write_File(Project_Files.File_ParGen, ("<Par_Gen>" + Elements + "</Par_Gen><!--SW_VERSION = 1.207-->").toUtf8());
    }

    // Clicks the cell (real column) into view and current.
    static void Click_Cell(ZAzoRadoroDero *G, int Real_Col, int Row)
    {
        const int C = G->MapRealColToDisplay(Real_Col);
        const TRect R = G->CellRect(C, Row);
        lwtest::Click(G, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
    // Types Text over the cell as a user does: click, type, Enter.
    static void Type_Cell(ZAzoRadoroDero *G, int Real_Col, int Row, const QString &Text)
    {
        Click_Cell(G, Real_Col, Row);
        lwtest::PressKey(VK_F2);
        if (G->NormalEdit() && G->NormalEdit()->Visible())
            G->NormalEdit()->SelectAll();
        lwtest::TypeText(Text);
        lwtest::PressKey(VK_RETURN);
    }
    // Picks item Index of a list cell: opens its list and steps down to it.
    static void Pick_Cell(ZAzoRadoroDero *G, int Real_Col, int Row, int Index)
    {
        Click_Cell(G, Real_Col, Row);
        lwtest::PressKey(VK_F2);
        for (int i = 0; i <= Index; ++i)
            lwtest::PressKey(VK_DOWN);
        lwtest::PressKey(VK_RETURN);
    }
    // Opens the form, presses OK, and returns the last box's text (empty
    // when none showed and the form closed).
    QString Ok_Message(TAccess_Form &F)
    {
        const int Before = Boxes->Count();
        const int Result = lwtest::RunModal(&F, [&] {
            lwtest::Click(F.Btn_OK);
            lwtest::ProcessMessages();
            if (F.ModalResult() == mrNone)
                F.SetModalResult(mrCancel);
        });
        if (Boxes->Count() == Before)
            return Result == mrOk ? QString() : QStringLiteral("(closed without a box)");
        return Boxes->Last().Text;
    }

    QTemporaryDir Dir;
    lwtest::ScopedMessageBoxes Boxes;
};

} // namespace bacnet_test
