// A database answer larger than a grid: more fields than a grid has columns
// is refused while the answer is read, and more records than the grid can
// take below its fixed rows is refused before the grid changes. A database
// library that hangs holds the program only until the user presses Escape.

#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "grid_io/gridoffice.h"
#include "grid_io/office_servers.h"
#include "grid_io_test.h"
#include "platform/rtl/exceptions.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

using namespace gridio_test;

namespace {

QByteArray Count(uint32_t N)
{
    QByteArray b(4, '\0');
    std::memcpy(b.data(), &N, 4);
    return b;
}

// A record set that reports Records rows of Fields fields, each "v".
class TBigRecordSet : public TDbRecordSet
{
public:
    TBigRecordSet(int Fields, int Records) : m_fields(Fields), m_records(Records) {}
    void SetActiveConnection(TDbConnection *) override {}
    void Open(const QString &) override {}
    int FieldsCount() override { return m_fields; }
    QString FieldName(int Index) override { return QStringLiteral("f%1").arg(Index); }
    int FieldActualSize(int) override { return 1; }
    QString FieldValue(int) override { return QStringLiteral("v"); }
    int RecordCount() override { return m_records; }
    bool Eof() override { return m_row >= m_records; }
    void MoveNext() override { ++m_row; }
    void Close() override {}

private:
    int m_fields, m_records, m_row = 0;
};

class TNoConnection : public TDbConnection
{
public:
    void Open(const QString &) override {}
    void Close() override {}
};

class GridDatabase : public FilesTest
{
protected:
    void TearDown() override { OfficeServers() = DefaultOfficeServers(); }
};

TEST_F(GridDatabase, AnAnswerWithMoreFieldsThanColumnsIsRefusedWhileRead)
{
    // The field count comes first: the refusal needs none of the names.
    const QByteArray answer = "K" + Count(65537) + Count(1) + "a";
    try {
        (void)ParseMdbAnswer(QStringLiteral("big.mdb"), answer);
        ADD_FAILURE() << "read";
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message, "Cannot read database big.mdb: the query gives 65537 fields, more than the 65536 "
                             "columns of a grid");
    }
    const TMdbAnswer two = ParseMdbAnswer(QStringLiteral("two.mdb"), "K" + Count(1) + Count(1) + "n" + Count(1) +
                                                                          "x" + Count(0));
    ASSERT_EQ(two.Rows.size(), 2u);
    EXPECT_EQ(two.Rows[0], QStringList{"x"});
    EXPECT_EQ(two.Rows[1], QStringList{""});
}

// Records past the rows a grid takes below its fixed rows, or fields past its
// columns beside the fixed ones, leave the grid as it was.
TEST_F(GridDatabase, RecordsOrFieldsPastTheGridAreRefusedBeforeItGrows)
{
    // The grid has a fixed row and a fixed column.
    for (const auto &[fields, records] : {std::pair{2, 10000000}, std::pair{65536, 1}}) {
        SCOPED_TRACE(testing::Message() << fields << " fields, " << records << " records");
        OfficeServers().NewConnection = [] { return std::make_unique<TNoConnection>(); };
        OfficeServers().NewRecordSet = [f = fields, r = records] { return std::make_unique<TBigRecordSet>(f, r); };
        TLoomStringGrid g;
        g.SetColCount(3);
        g.SetRowCount(3);
        g.SetCells(1, 1, QStringLiteral("kept"));
        try {
            LoadFromMDBSQL(&g, Path(QStringLiteral("big.mdb")), QStringLiteral("SELECT * FROM T"));
            ADD_FAILURE() << "loaded";
        } catch (const Exception &E) {
            EXPECT_TRUE(E.Message.contains(QStringLiteral("do not fit a grid of 65536 columns and 10000000 rows")))
                << E.Message.toStdString();
        }
        EXPECT_EQ(g.ColCount(), 3);
        EXPECT_EQ(g.RowCount(), 3);
        EXPECT_EQ(g.Cells(1, 1), "kept");
    }
}

class GridDatabaseWait : public StringGridOnForm
{
protected:
    void TearDown() override
    {
        MdbReaderLimits() = TMdbReaderLimits();
        StringGridOnForm::TearDown();
    }
    QTemporaryDir Dir;
};

TEST_F(GridDatabaseWait, AHungLibraryIsLeftWhenTheUserPressesEscape)
{
    // The stand-in library writes the child's process id, then hangs.
    const QString Pid_File = Dir.filePath(QStringLiteral("child.pid"));
    const QByteArray Pid_Path = QFile::encodeName(Pid_File);
    MdbReaderLimits().Child_Start = [Pid_Path] {
        if (FILE *F = std::fopen(Pid_Path.constData(), "w")) {
            std::fprintf(F, "%d", int(::getpid()));
            std::fclose(F);
        }
        for (;;)
            ::pause();
    };
    const QString Mdb = QStringLiteral(LW_TEST_DATA_DIR "/grid_io/fruit.mdb");
    TLoomStringGrid *G = NewGrid(3, 3);
    G->SetCells(1, 1, QStringLiteral("kept"));
    G->SetFocus();
    lwtest::ProcessMessages();
    // The user presses Escape a moment after the load began.
    QTimer::singleShot(400, [] { lwtest::PressKey(VK_ESCAPE); });
    QElapsedTimer Waited;
    Waited.start();
    try {
        LoadFromMDBTable(G, Mdb, QStringLiteral("Fruit"));
        ADD_FAILURE() << "loaded";
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message, "Cannot read database " + Mdb + ": cancelled by the user");
    }
    EXPECT_LT(Waited.elapsed(), 10000) << "the wait ended with the user's cancel, not at the time limit";
    EXPECT_EQ(G->Cells(1, 1), "kept");
    EXPECT_EQ(G->RowCount(), 3);
    // The child is gone, not left hanging.
    const int Child = FileBytes(Pid_File).toInt();
    ASSERT_GT(Child, 0);
    EXPECT_EQ(::kill(Child, 0), -1);
    EXPECT_EQ(errno, ESRCH);

    // Without a cancel the same file reads.
    MdbReaderLimits() = TMdbReaderLimits();
    LoadFromMDBTable(G, Mdb, QStringLiteral("Fruit"));
    EXPECT_GT(G->RowCount(), 3);
}

} // namespace
