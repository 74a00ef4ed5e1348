// The database back-end: Access MDB files queried read-only through the SQL
// library of mdbtools. The library loops or grows without bound on some
// damaged files, so it runs in a child process bounded in time and memory:
// the child opens the file, runs the query and sends the rows back through
// a pipe; a child that fails, runs too long or grows too large is ended, and
// that is the file's error. A query's rows are fetched when the record set
// opens, so its record count is known.
#include "grid_io/office_servers.h"

#include "grid_io/grid_limits_p.h"

#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <mdbsql.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The file named by "DBQ=" in a connection text. A value in braces is taken
// as it is, ";" and blanks included ("}}" is a brace of the name); a value
// without braces runs to the next ";", blanks around it dropped.
QString DatabaseFile(const QString &ConnectionText)
{
    qsizetype i = 0;
    const qsizetype n = ConnectionText.size();
    while (i < n) {
        const qsizetype eq = ConnectionText.indexOf(u'=', i);
        if (eq < 0)
            break;
        const QString key = ConnectionText.mid(i, eq - i).trimmed();
        qsizetype v = eq + 1;
        while (v < n && ConnectionText[v] == u' ')
            ++v;
        QString value;
        if (v < n && ConnectionText[v] == u'{') {
            qsizetype k = v + 1;
            for (; k < n; ++k) {
                if (ConnectionText[k] == u'}') {
                    if (k + 1 < n && ConnectionText[k + 1] == u'}') {
                        value += u'}';
                        ++k;
                        continue;
                    }
                    break;
                }
                value += ConnectionText[k];
            }
            const qsizetype semi = ConnectionText.indexOf(u';', k);
            i = semi < 0 ? n : semi + 1;
        } else {
            const qsizetype semi = ConnectionText.indexOf(u';', eq);
            value = ConnectionText.mid(eq + 1, semi < 0 ? -1 : semi - eq - 1).trimmed();
            i = semi < 0 ? n : semi + 1;
        }
        if (key.compare(QStringLiteral("DBQ"), Qt::CaseInsensitive) == 0)
            return value;
    }
    return QString();
}

// What a child sends back: "E" and the error's text, or "K", the number of
// fields, their names and then the values row by row; every text is its
// length in four bytes and its UTF-8 bytes.
class TPipeWriter
{
public:
    explicit TPipeWriter(int Fd) : m_fd(Fd) {}
    ~TPipeWriter() { Flush(); }
    void Byte(char C) { m_buf.push_back(C); }
    void Text(const char *S)
    {
        const uint32_t len = uint32_t(S ? std::strlen(S) : 0);
        m_buf.append(reinterpret_cast<const char *>(&len), 4);
        if (len)
            m_buf.append(S, len);
        if (m_buf.size() >= 65536)
            Flush();
    }
    void Count(uint32_t N) { m_buf.append(reinterpret_cast<const char *>(&N), 4); }
    void Flush()
    {
        const char *p = m_buf.data();
        size_t left = m_buf.size();
        while (left > 0) {
            const ssize_t w = ::write(m_fd, p, left);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                ::_exit(3);
            p += w;
            left -= size_t(w);
        }
        m_buf.clear();
    }

private:
    int m_fd;
    std::string m_buf;
};

// The child's work: open the file, run the query (none: only open it).
[[noreturn]] void ChildRun(int Fd, const QByteArray &Path, const QByteArray &Query)
{
    {
        TPipeWriter out(Fd);
        MdbSQL *sql = mdb_sql_init();
        QByteArray path = Path;
        if (!sql || !mdb_sql_open(sql, path.data())) {
            out.Byte('E');
            out.Text(sql && mdb_sql_has_error(sql) ? mdb_sql_last_error(sql) : "no Access database");
        } else if (Query.isEmpty()) {
            out.Byte('K');
            out.Count(0);
        } else {
            mdb_sql_run_query(sql, Query.constData());
            if (mdb_sql_has_error(sql)) {
                out.Byte('Q');
                out.Text(mdb_sql_last_error(sql));
            } else if (!sql->cur_table) {
                out.Byte('N');
            } else {
                out.Byte('K');
                out.Count(sql->num_columns);
                for (unsigned j = 0; j < sql->num_columns; ++j)
                    out.Text(static_cast<MdbSQLColumn *>(g_ptr_array_index(sql->columns, j))->name);
                while (mdb_sql_fetch_row(sql, sql->cur_table)) {
                    for (unsigned j = 0; j < sql->num_columns; ++j)
                        out.Text(static_cast<const char *>(g_ptr_array_index(sql->bound_values, j)));
                }
            }
        }
    }
    ::_exit(0);
}

// The resident memory of a process in bytes, -1 when it cannot be read.
qint64 ResidentBytes(pid_t Pid)
{
    QFile f(QStringLiteral("/proc/%1/statm").arg(Pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parts = f.readAll().split(' ');
    if (parts.size() < 2)
        return -1;
    return parts[1].toLongLong() * qint64(::sysconf(_SC_PAGESIZE));
}

} // namespace

TMdbAnswer ParseMdbAnswer(const QString &FileName, const QByteArray &Data)
{
    TMdbAnswer res;
    qsizetype at = 1;
    bool ok = !Data.isEmpty();
    const auto count = [&]() -> uint32_t {
        uint32_t v = 0;
        if (at + 4 > Data.size()) {
            ok = false;
            return 0;
        }
        std::memcpy(&v, Data.constData() + at, 4);
        at += 4;
        return v;
    };
    const auto text = [&]() {
        const uint32_t len = count();
        if (!ok || qsizetype(len) > Data.size() - at) {
            ok = false;
            return QString();
        }
        const QString s = QString::fromUtf8(Data.constData() + at, qsizetype(len));
        at += qsizetype(len);
        return s;
    };
    if (ok) {
        res.Kind = Data[0];
        if (res.Kind == 'E' || res.Kind == 'Q') {
            res.Error = text();
        } else if (res.Kind == 'K') {
            const uint32_t n = count();
            // Counted before they are stored: an answer within the byte
            // bound can still hold more fields or rows than a grid.
            if (ok && n > uint32_t(lwgridio::MaxFileCols))
                throw Exception(QStringLiteral("Cannot read database %1: the query gives %2 fields, more than the "
                                               "%3 columns of a grid")
                                    .arg(FileName)
                                    .arg(n)
                                    .arg(lwgridio::MaxFileCols));
            for (uint32_t j = 0; ok && j < n; ++j)
                res.Names << text();
            while (ok && n > 0 && at < Data.size()) {
                if (res.Rows.size() >= size_t(lwgridio::MaxFileRows))
                    throw Exception(QStringLiteral("Cannot read database %1: the query gives more than %2 records, "
                                                   "the rows of a grid")
                                        .arg(FileName)
                                        .arg(lwgridio::MaxFileRows));
                QStringList row;
                row.reserve(n);
                for (uint32_t j = 0; ok && j < n; ++j)
                    row << text();
                if (ok)
                    res.Rows.push_back(row);
            }
        } else if (res.Kind != 'N') {
            ok = false;
        }
    }
    if (!ok)
        throw Exception(QStringLiteral("Cannot read database ") + FileName + QStringLiteral(": the reader's answer is broken"));
    return res;
}

namespace {

TMdbAnswer RunInChild(const QString &File, const QString &Query)
{
    const TMdbReaderLimits limits = MdbReaderLimits();
    const QByteArray path = QFile::encodeName(File), query = Query.toUtf8();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw Exception(QStringLiteral("Cannot read database ") + File + QStringLiteral(": ") +
                        QString::fromLocal8Bit(std::strerror(errno)));
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw Exception(QStringLiteral("Cannot read database ") + File + QStringLiteral(": ") +
                        QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (pid == 0) {
        ::close(fds[0]);
        // The library prints diagnostics and hex dumps of damaged pages on
        // standard output: they are not the program's output.
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0)
            ::dup2(null, STDOUT_FILENO);
        if (limits.Child_Start)
            limits.Child_Start();
        ChildRun(fds[1], path, query);
    }
    ::close(fds[1]);
    QByteArray data;
    QString failure;
    QElapsedTimer timer, asked;
    timer.start();
    asked.start();
    // The child starts as a copy of this process: its growth is what counts.
    const qint64 base = std::max<qint64>(0, ResidentBytes(pid));
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int r = ::poll(&p, 1, 50);
        if (r < 0 && errno != EINTR)
            break;
        if (r > 0) {
            char buf[65536];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n == 0)
                break;
            if (n > 0) {
                data.append(buf, n);
                if (data.size() > limits.MaxRecordBytes) {
                    failure = QStringLiteral("the records take more than %1 MB").arg(limits.MaxRecordBytes >> 20);
                    break;
                }
            }
        }
        if (asked.elapsed() >= 50) {
            asked.restart();
            if (limits.Cancelled ? limits.Cancelled() : Application && Application->ProcessMessagesUntilEscape()) {
                failure = QStringLiteral("cancelled by the user");
                break;
            }
        }
        if (timer.elapsed() > limits.Milliseconds) {
            failure = QStringLiteral("the database library took longer than %1 s").arg(limits.Milliseconds / 1000.0);
            break;
        }
        const qint64 rss = ResidentBytes(pid);
        if (rss > base + limits.MemoryBytes) {
            failure = QStringLiteral("the database library took more than %1 MB").arg(limits.MemoryBytes >> 20);
            break;
        }
    }
    ::close(fds[0]);
    if (!failure.isEmpty())
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (failure.isEmpty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        failure = WIFSIGNALED(status) ? QStringLiteral("the database library failed (signal %1)").arg(WTERMSIG(status))
                                      : QStringLiteral("the database library failed");
    if (!failure.isEmpty())
        throw Exception(QStringLiteral("Cannot read database ") + File + QStringLiteral(": ") + failure);

    return ParseMdbAnswer(File, data);
}

class TMdbConnection : public TDbConnection
{
public:
    void Open(const QString &ConnectionText) override
    {
        Close();
        const QString file = DatabaseFile(ConnectionText);
        if (file.isEmpty())
            throw Exception(QStringLiteral("No database file named in the connection"));
        if (!QFileInfo(file).isFile())
            throw Exception(QStringLiteral("Could not find file '") + file + QStringLiteral("'."));
        const TMdbAnswer r = RunInChild(file, QString());
        if (r.Kind == 'E')
            throw Exception(QStringLiteral("Cannot open database ") + file +
                            (r.Error.isEmpty() ? QStringLiteral(": no Access database") : QStringLiteral(": ") + r.Error));
        FFile = file;
    }
    void Close() override { FFile.clear(); }
    const QString &File() const { return FFile; }

private:
    QString FFile;
};

class TMdbRecordSet : public TDbRecordSet
{
public:
    void SetActiveConnection(TDbConnection *Connection) override
    {
        FConnection = dynamic_cast<TMdbConnection *>(Connection);
    }
    void Open(const QString &SQL) override
    {
        if (!FConnection || FConnection->File().isEmpty())
            throw Exception(QStringLiteral("Operation is not allowed when the object is closed."));
        FNames.clear();
        FRows.clear();
        FRow = 0;
        TMdbAnswer r = RunInChild(FConnection->File(), SQL);
        switch (r.Kind) {
        case 'E':
            throw Exception(QStringLiteral("Cannot open database ") + FConnection->File() + QStringLiteral(": ") + r.Error);
        case 'Q': throw Exception(r.Error);
        case 'N': throw Exception(QStringLiteral("The query gives no records: ") + SQL);
        default: break;
        }
        FNames = r.Names;
        FRows = std::move(r.Rows);
    }
    int FieldsCount() override { return int(FNames.size()); }
    QString FieldName(int Index) override { return FNames.value(Index); }
    int FieldActualSize(int Index) override { return int(Current().value(Index).toUtf8().size()); }
    QString FieldValue(int Index) override { return Current().value(Index); }
    int RecordCount() override { return int(FRows.size()); }
    bool Eof() override { return FRow >= FRows.size(); }
    void MoveNext() override
    {
        if (FRow < FRows.size())
            ++FRow;
    }
    void Close() override
    {
        FRows.clear();
        FNames.clear();
        FRow = 0;
    }

private:
    const QStringList &Current() const
    {
        static const QStringList none;
        return FRow < FRows.size() ? FRows[FRow] : none;
    }
    TMdbConnection *FConnection = nullptr;
    QStringList FNames;
    std::vector<QStringList> FRows;
    size_t FRow = 0;
};

} // namespace

std::unique_ptr<TDbConnection> NewMdbConnection() { return std::make_unique<TMdbConnection>(); }
std::unique_ptr<TDbRecordSet> NewMdbRecordSet() { return std::make_unique<TMdbRecordSet>(); }

TMdbReaderLimits &MdbReaderLimits()
{
    static TMdbReaderLimits limits;
    return limits;
}

TOfficeServers DefaultOfficeServers()
{
    TOfficeServers s;
    s.NewSpreadsheet = [] { return NewXlsxApplication(); };
    s.RunningSpreadsheet = [] { return static_cast<TSpreadsheetApplication *>(nullptr); };
    s.NewWordProcessor = [] { return NewDocxApplication(); };
    s.RunningWordProcessor = [] { return static_cast<TWordApplication *>(nullptr); };
    s.NewConnection = [] { return NewMdbConnection(); };
    s.NewRecordSet = [] { return NewMdbRecordSet(); };
    return s;
}

TOfficeServers &OfficeServers()
{
    static TOfficeServers servers = DefaultOfficeServers();
    return servers;
}
