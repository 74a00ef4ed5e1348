#pragma once

// Helpers of the image tests of the converter types other than 19: a project
// folder whose every file role has its usual name, and hand-written XML texts.

#include "builder_test_util.h"

#include "image_builder/build_error.h"

#include <QProcess>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>
#include "support/python.h"

using TAttrs = std::initializer_list<std::pair<const char *, const char *>>;

class TType_Project : public TTest_Project
{
public:
    TType_Project()
    {
        TProject_Files &f = Build_Files;
        f.File_BACnet_1 = f.File_BACnet_2 = Path(QStringLiteral("Objects.xml"));
        f.File_ModbusM = Path(QStringLiteral("ModbusM_SetAccess.xml"));
        f.File_ModbusTCPM = Path(QStringLiteral("ModbusTCPM_SetAccess.xml"));
        f.File_CAN_Rec_Frames = Path(QStringLiteral("CAN_Rec_Frames.xml"));
        f.File_CAN_Send_Frames = Path(QStringLiteral("CAN_Send_Frames.xml"));
        f.File_CAN_Rec_Info = Path(QStringLiteral("CAN_Rec_Info.xml"));
        f.File_CAN_Send_Info = Path(QStringLiteral("CAN_Send_Info.xml"));
        f.File_SDO_Server = Path(QStringLiteral("SDO_Server_CANopen.xml"));
        f.File_SDO_Client = Path(QStringLiteral("SDO_Client_CANopen.xml"));
        f.File_PDO = Path(QStringLiteral("PDO_CANopen.xml"));
        f.File_J1939_Rec = Path(QStringLiteral("J1939_Rec_Frames.xml"));
        f.File_J1939_Send = Path(QStringLiteral("J1939_Send_Frames.xml"));
        f.File_KNX = Path(QStringLiteral("KNX_SetAccess.xml"));
        f.File_DMX = Path(QStringLiteral("DMX_Default_Values.xml"));
        f.File_SNMP_Trap = Path(QStringLiteral("SNMP_Trap.xml"));
    }

    // "ParGen.xml" holding the given elements.
    void Par_Gen(TAttrs Elements) const
    {
        QByteArray s = "<Par_Gen><!--SW_VERSION = 1.207-->";
        for (const auto &e : Elements)
            s += QByteArray("<") + e.first + ">" + e.second + "</" + e.first + ">";
        Put(QStringLiteral("ParGen.xml"), s + "</Par_Gen>");
    }
};

// One element with the attributes given.
inline QByteArray Row(TAttrs Attrs, const char *Name = "row")
{
    QByteArray s = QByteArray("<") + Name;
    for (const auto &a : Attrs)
        s += QByteArray(" ") + a.first + "=\"" + a.second + "\"";
    return s + "/>";
}

using TRow_Attrs = std::vector<std::pair<QByteArray, QByteArray>>;

// A "row" of the attributes A; each of Over replaces the attribute of its
// name (written last then), or removes it when its value starts with '-'.
inline QByteArray Row_Over(TRow_Attrs A, TAttrs Over)
{
    for (const auto &o : Over) {
        std::erase_if(A, [&](const auto &x) { return x.first == o.first; });
        if (*o.second != '-')
            A.emplace_back(o.first, o.second);
    }
    QByteArray s = "<row";
    for (const auto &x : A)
        s += " " + x.first + "=\"" + x.second + "\"";
    return s + "/>";
}

inline QByteArray List(const char *Name, const QByteArray &Rows)
{
    return QByteArray("<") + Name + ">" + Rows + "</" + Name + ">";
}

inline QByteArray Root(const QByteArray &Inner, const char *Name = "Root")
{
    return QByteArray("<") + Name + "><!--SW_VERSION = 1.207-->" + Inner + "</" + Name + ">";
}

// An object table with the given read and write rows (Data_Type, Mnemonic).
inline QByteArray Objects(std::initializer_list<const char *> Read, std::initializer_list<const char *> Write = {})
{
    auto rows = [](std::initializer_list<const char *> Types) {
        QByteArray s;
        int pos = 0;
        for (const char *t : Types)
            s += Row({{"Data_Type", t}, {"Eng_Unit", "95"}, {"Position", QByteArray::number(pos++).constData()},
                      {"Bit", "0"}, {"Length", "1"}, {"Mnemonic", "m"}});
        return s;
    };
    return "<BACnet_to_Modbus>" + List("BACnet_in_Read", rows(Read)) + List("BACnet_in_Write", rows(Write)) +
           "</BACnet_to_Modbus>";
}

inline QString Error_Of(int Type)
{
    try {
        Build_Bin_Config(Type);
    } catch (const EBuildError &e) {
        return e.Message;
    }
    return QString();
}

inline QByteArray Part(const QByteArray &B, qsizetype At, qsizetype Len)
{
    return B.mid(At, Len);
}

inline bool All_Zero(const QByteArray &B, qsizetype From, qsizetype Len)
{
    for (qsizetype i = From; i < From + Len; ++i)
        if (B.at(i) != 0)
            return false;
    return true;
}

inline uint32_t Block_Sum(const QByteArray &B, qsizetype At)
{
    uint32_t s = 0;
    for (qsizetype i = At; i < At + 2044; ++i)
        s += uint8_t(B.at(i));
    return s;
}

// Runs the independent reader tests/image_builder/check_bank.py on the bank
// files of a type: sizes, block checksums and counts.
inline void Python_Check_Bank(int Type, const TType_Project &P)
{
    QProcess py;
    py.start(lwtest::Python3(), {QStringLiteral(LW_TEST_DATA_DIR "/../image_builder/check_bank.py"),
                                         QString::number(Type), P.Path(QStringLiteral("bin"))});
    ASSERT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardOutput().toStdString() << py.readAllStandardError().toStdString();
}
