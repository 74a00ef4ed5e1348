#pragma once

// Shared by the grid file tests: a scratch folder, files as bytes, a grid's
// cells as a table, and Python run as an independent reader or writer.

#include "grid/stringgrid.h"
#include "grid_io/office_servers.h"
#include "platform/gui_test_controls.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "support/python.h"

namespace gridio_test {

// A test's text literal as UTF-8.
inline QString U(const char *s) { return QString::fromUtf8(s); }

inline QByteArray FileBytes(const QString &Path)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline void PutFile(const QString &Path, const QByteArray &Bytes)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(Bytes), Bytes.size());
}

// Every cell text of a grid by real column: rows of columns.
inline std::vector<QStringList> Table(TLoomStringGrid &G)
{
    std::vector<QStringList> t;
    for (int r = 0; r < G.RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < G.TotalColCount(); ++c)
            row << G.Cells(c, r);
        while (!row.isEmpty() && row.back().isEmpty())
            row.removeLast();
        t.push_back(row);
    }
    while (!t.empty() && t.back().isEmpty())
        t.pop_back();
    return t;
}

// A grid with the given rows (row 0 first), one fixed row and column.
inline void Fill(TLoomStringGrid &G, const std::vector<QStringList> &Rows)
{
    int cols = 2;
    for (const QStringList &r : Rows)
        cols = std::max(cols, int(r.size()));
    G.SetColCount(cols);
    G.SetRowCount(std::max(2, int(Rows.size())));
    for (int r = 0; r < int(Rows.size()); ++r)
        for (int c = 0; c < Rows[size_t(r)].size(); ++c)
            G.SetCells(c, r, Rows[size_t(r)][c]);
}

// Runs python3 with a script given as text; its standard output, or a
// failure with its error output.
inline QByteArray Python(const QString &Script, const QStringList &Args = {}, const QByteArray &Input = {})
{
    // The system's Python (the Debian one the test script installs) when
    // there is one: it starts fastest.
    const QString python =
        lwtest::Python3();
    QProcess p;
    p.start(python, QStringList{QStringLiteral("-c"), Script} + Args);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << "python3 did not start";
        return QByteArray();
    }
    p.write(Input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (p.exitCode() != 0)
        ADD_FAILURE() << "python3 failed: " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

class FilesTest : public ::testing::Test
{
protected:
    QString Path(const QString &Name) const { return Dir.filePath(Name); }
    QTemporaryDir Dir;
};

// The office exchange tests' fixture: a scratch folder, and the real
// office servers before and after each test.
class OfficeFixture : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        OfficeServers() = DefaultOfficeServers();
    }
    void TearDown() override
    {
        OfficeServers() = DefaultOfficeServers();
        GuiTest::TearDown();
    }
    QString File(const QString &Name) const { return FDir.filePath(Name); }
    QTemporaryDir FDir;
};

} // namespace gridio_test

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

inline std::ostream &operator<<(std::ostream &os, const QStringList &l)
{
    return os << "[" << l.join(QStringLiteral("|")).toStdString() << "]";
}
