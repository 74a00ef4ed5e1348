#pragma once

// The independent readers of the export files: Python's csv module and
// xmllint, started as the tests' own processes.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include "support/python.h"

namespace lwtest {

struct TReader_Run
{
    int Exit = -1;
    QByteArray Out, Err;
};

inline TReader_Run Run_Reader(const QString &Program, const QStringList &Args)
{
    QProcess P;
    P.start(Program, Args);
    TReader_Run R;
    if (!P.waitForFinished(60000))
        return R;
    R.Exit = P.exitCode();
    R.Out = P.readAllStandardOutput();
    R.Err = P.readAllStandardError();
    return R;
}

// A short Python program given File as its argument.
inline TReader_Run Run_Python(const char *Script, const QString &File)
{
    return Run_Reader(lwtest::Python3(), {QStringLiteral("-c"), QString::fromUtf8(Script), File});
}

inline TReader_Run Read_Export(const char *Kind, const QString &File)
{
    return Run_Reader(lwtest::Python3(),
                      {QStringLiteral(LW_TEST_DATA_DIR "/../exports/read_export.py"), QLatin1String(Kind), File});
}

// The rows Python's csv module reads from the file (";" separated, Windows-1252).
inline std::vector<QStringList> Csv_Rows(const QString &File)
{
    const TReader_Run R = Read_Export("csv", File);
    EXPECT_EQ(R.Exit, 0) << R.Err.toStdString();
    std::vector<QStringList> Rows;
    for (const QJsonValue &Row : QJsonDocument::fromJson(R.Out).array()) {
        QStringList Fields;
        for (const QJsonValue &F : Row.toArray())
            Fields << F.toString();
        Rows.push_back(Fields);
    }
    return Rows;
}

// xmllint's verdict on the file: empty when it is well-formed XML.
inline QByteArray Xmllint_Errors(const QString &File)
{
    const TReader_Run R = Run_Reader(QStringLiteral("xmllint"), {QStringLiteral("--noout"), File});
    return R.Exit == 0 ? QByteArray() : R.Err + "(exit " + QByteArray::number(R.Exit) + ")";
}

} // namespace lwtest
