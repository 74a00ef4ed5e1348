// The database back-end: Access MDB files queried read-only through the SQL
// library of mdbtools. A query's rows are fetched when the record set opens,
// so its record count is known.
#include "grid_io/office_servers.h"

#include "platform/rtl/exceptions.h"

#include <QFileInfo>
#include <mdbsql.h>

namespace {

// The file named by "DBQ=" in a connection text.
QString DatabaseFile(const QString &ConnectionText)
{
    for (const QString &part : ConnectionText.split(u';')) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq > 0 && part.left(eq).trimmed().compare(QStringLiteral("DBQ"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return QString();
}

class TMdbConnection : public TDbConnection
{
public:
    ~TMdbConnection() override { Close(); }
    void Open(const QString &ConnectionText) override
    {
        Close();
        const QString file = DatabaseFile(ConnectionText);
        if (file.isEmpty())
            throw Exception(QStringLiteral("No database file named in the connection"));
        if (!QFileInfo(file).isFile())
            throw Exception(QStringLiteral("Could not find file '") + file + QStringLiteral("'."));
        FSql = mdb_sql_init();
        QByteArray path = QFile::encodeName(file);
        if (!FSql || !mdb_sql_open(FSql, path.data())) {
            const QString why = FSql && mdb_sql_has_error(FSql) ? QString::fromUtf8(mdb_sql_last_error(FSql))
                                                                 : QString();
            Close();
            throw Exception(QStringLiteral("Cannot open database ") + file +
                            (why.isEmpty() ? QStringLiteral(": no Access database") : QStringLiteral(": ") + why));
        }
    }
    void Close() override
    {
        if (FSql) {
            mdb_sql_exit(FSql);
            FSql = nullptr;
        }
    }
    MdbSQL *Sql() const { return FSql; }

private:
    MdbSQL *FSql = nullptr;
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
        if (!FConnection || !FConnection->Sql())
            throw Exception(QStringLiteral("Operation is not allowed when the object is closed."));
        MdbSQL *sql = FConnection->Sql();
        FNames.clear();
        FRows.clear();
        FRow = 0;
        const QByteArray q = SQL.toUtf8();
        mdb_sql_run_query(sql, q.constData());
        if (mdb_sql_has_error(sql)) {
            const QString why = QString::fromUtf8(mdb_sql_last_error(sql));
            mdb_sql_reset(sql);
            throw Exception(why);
        }
        if (!sql->cur_table) {
            mdb_sql_reset(sql);
            throw Exception(QStringLiteral("The query gives no records: ") + SQL);
        }
        for (unsigned j = 0; j < sql->num_columns; ++j) {
            auto *col = static_cast<MdbSQLColumn *>(g_ptr_array_index(sql->columns, j));
            FNames << QString::fromUtf8(col->name);
        }
        while (mdb_sql_fetch_row(sql, sql->cur_table)) {
            QStringList row;
            for (unsigned j = 0; j < sql->num_columns; ++j)
                row << QString::fromUtf8(static_cast<const char *>(g_ptr_array_index(sql->bound_values, j)));
            FRows.push_back(row);
        }
        mdb_sql_reset(sql);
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
