#include "Database.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>

namespace {

bool bindValue(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble()) == SQLITE_OK;
    case QMetaType::QDate: {
        const QByteArray iso = v.toDate().toString(Qt::ISODate).toUtf8();
        return sqlite3_bind_text(stmt, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        const QByteArray text = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, col));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, col);
    case SQLITE_NULL:
        return {};
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return QString::fromUtf8(text, sqlite3_column_bytes(stmt, col));
    }
    }
}

// The aggregate collected(x): appends x to the list its connection collects into, if any.
void collectStep(sqlite3_context* context, int, sqlite3_value** values)
{
    if (QVector<qint64>* into = *static_cast<QVector<qint64>**>(sqlite3_user_data(context)))
        into->append(sqlite3_value_int64(values[0]));
}

void collectEnd(sqlite3_context* context)
{
    sqlite3_result_null(context);
}

QVariant valueOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_NULL:
        return {};
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return QString::fromUtf8(text, sqlite3_value_bytes(value));
    }
    }
}

} // namespace

void Database::accepted(sqlite3_context* context, int count, sqlite3_value** values)
{
    const auto* accept = *static_cast<const std::function<bool(const DbRow&)>**>(sqlite3_user_data(context));
    sqlite3_result_int(context, accept && (*accept)(DbRow(values, count)) ? 1 : 0);
}

Database::~Database()
{
    close();
}

bool Database::fail(const QString& what)
{
    m_lastError = what;
    if (m_db)
        m_lastError += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

namespace {

// What the page cache may hold, in KiB: the index of a user's 100,000 rows and the pages of a
// register of 20,000 rows beside another user's as many (a search reads them all), with room
// to spare; SQLite's default holds a fraction of either.
constexpr int kPageCacheKiB = 6 * 1024;

// SQLCipher takes a raw key as the text x'<64 hex digits>'; anything else is a passphrase.
QByteArray keyText(const QByteArray& raw)
{
    return raw.isEmpty() ? QByteArray() : QByteArrayLiteral("x'") + raw.toHex() + QByteArrayLiteral("'");
}

// Key material does not outlive its use.
void scrub(QByteArray& text)
{
    text.fill('\0');
    text.clear();
}

} // namespace

bool Database::connect(const QByteArray& file, const QByteArray& keyText)
{
    close();
    // One thread uses a connection, so SQLite's own locking of it would only cost time.
    ++m_opening;
    if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        fail(QStringLiteral("cannot open database"));
        close();
        return false;
    }
    sqlite3_key(m_db, keyText.constData(), int(keyText.size()));
    // A rollback puts rows back without counting them as changes.
    sqlite3_rollback_hook(m_db, [](void* count) { ++*static_cast<quint64*>(count); }, &m_rollbacks);
    sqlite3_create_function_v2(m_db, "collected", 1, SQLITE_UTF8, &m_collecting, nullptr, collectStep, collectEnd, nullptr);
    sqlite3_create_function_v2(m_db, "accepted", -1, SQLITE_UTF8, &m_accepting, accepted, nullptr, nullptr, nullptr);
    // Refuse to run on an SQLite without encryption: the key would be ignored.
    Recordset version;
    if (query(QStringLiteral("PRAGMA cipher_version"), {}, version) != DbStatus::Ok || version.RecordCount() == 0) {
        close();
        return fail(QStringLiteral("the database library does not encrypt"));
    }
    return true;
}

bool Database::readsSchema()
{
    // Reading the schema fails when the key is wrong or the file is not a database.
    Recordset probe;
    return query(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, probe) == DbStatus::Ok;
}

void Database::rekeyTo(const QByteArray& keyText)
{
    // What an earlier run left in the write-ahead log goes into the file first, so every page is
    // rewritten under the new key. A rekey that fails leaves the file as it was, still readable.
    execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), {});
    sqlite3_rekey(m_db, keyText.constData(), int(keyText.size()));
}

bool Database::open(const QString& path, const DatabaseKey& key)
{
    close();
    m_lastError.clear();
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("database file not found"));
    const QByteArray file = path.toUtf8();
    QByteArray raw = keyText(key.raw);
    QByteArray passphrase = key.passphrase.toUtf8();
    bool opened = !raw.isEmpty() && connect(file, raw) && readsSchema();
    if (!opened && !passphrase.isEmpty()) {
        // A file written by an earlier build: it opens with the passphrase and then takes the raw key.
        opened = connect(file, passphrase) && readsSchema();
        if (opened && !raw.isEmpty())
            rekeyTo(raw);
    }
    scrub(raw);
    scrub(passphrase);
    if (!opened) {
        const QString why = m_lastError;
        close();
        m_lastError = QStringLiteral("wrong key or not a database (") + why + QStringLiteral(")");
        return false;
    }
    execute(QStringLiteral("PRAGMA journal_mode=WAL"), {});
    execute(QStringLiteral("PRAGMA synchronous=FULL"), {});
    // The file's pages are small (1 KiB) and each is decrypted when read into the cache: a cache
    // that holds a large register's index and rows spares a second decryption when the register
    // is opened again, scrolled or searched. The pages are held only once read.
    execute(QStringLiteral("PRAGMA cache_size=-%1").arg(kPageCacheKiB), {});
    sqlite3_busy_timeout(m_db, 5000);
    return true;
}

void Database::close()
{
    finalizeStatements(true);
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

int DbRow::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : m_count;
}

QVariant DbRow::value(int column) const
{
    if (!m_stmt)
        return column >= 0 && column < m_count ? valueOf(m_values[column]) : QVariant();
    return columnValue(m_stmt, column);
}

qint64 DbRow::integer(int column) const
{
    if (!m_stmt)
        return column >= 0 && column < m_count ? sqlite3_value_int64(m_values[column]) : 0;
    return sqlite3_column_int64(m_stmt, column);
}

bool DbRow::isText(int column) const
{
    if (!m_stmt && (column < 0 || column >= m_count))
        return true; // reads as NULL
    const int type = m_stmt ? sqlite3_column_type(m_stmt, column) : sqlite3_value_type(m_values[column]);
    return type == SQLITE_TEXT || type == SQLITE_NULL;
}

QByteArrayView DbRow::utf8(int column) const
{
    if (!m_stmt) {
        if (column < 0 || column >= m_count)
            return {};
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(m_values[column]));
        return text ? QByteArrayView(text, sqlite3_value_bytes(m_values[column])) : QByteArrayView();
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_stmt, column)) : QByteArrayView();
}

DbStatus Database::query(const QString& sql, const QVariantList& values, Recordset& out)
{
    return run(sql, values, &out);
}

DbStatus Database::execute(const QString& sql, const QVariantList& values)
{
    return run(sql, values, nullptr);
}

DbStatus Database::collectIntegers(const QString& sql, const QVariantList& values, QVector<qint64>& out)
{
    QVector<qint64>* const outer = m_collecting;
    m_collecting = &out;
    const DbStatus status = run(sql, values, nullptr);
    m_collecting = outer;
    return status;
}

DbStatus Database::collectIntegers(const QString& sql, const QVariantList& values, QVector<qint64>& out,
                                   const std::function<bool(const DbRow&)>& accept)
{
    const std::function<bool(const DbRow&)>* const outer = m_accepting;
    m_accepting = &accept;
    const DbStatus status = collectIntegers(sql, values, out);
    m_accepting = outer;
    return status;
}

// Leaves a kept statement ready for its next run, or finalizes one made for this run only,
// whatever the run did.
class Database::StatementRun {
public:
    explicit StatementRun(const Prepared& prepared) : m_prepared(prepared) {}
    ~StatementRun()
    {
        if (!m_prepared.kept) {
            sqlite3_finalize(m_prepared.stmt);
            return;
        }
        sqlite3_reset(m_prepared.stmt);
        sqlite3_clear_bindings(m_prepared.stmt);
    }
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

private:
    Prepared m_prepared;
};

namespace {

// Enough for every statement text of the program's windows; past it the cache starts afresh.
constexpr int kKeptStatements = 128;

} // namespace

Database::Prepared Database::statementFor(const QByteArray& sql)
{
    // A statement being stepped (a query run from inside the rows of the same query) is not
    // taken over: this run gets one of its own.
    sqlite3_stmt* known = m_statements.value(sql);
    if (known && !sqlite3_stmt_busy(known))
        return {known, true};
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &stmt, &tail) != SQLITE_OK || !stmt) {
        fail(QStringLiteral("cannot prepare statement"));
        if (stmt)
            sqlite3_finalize(stmt);
        return {};
    }
    if (tail && *tail) {
        // One statement per call: a second one would be a sign of text spliced into SQL.
        const QByteArray rest = QByteArray(tail).trimmed();
        if (!rest.isEmpty() && rest != ";") {
            sqlite3_finalize(stmt);
            fail(QStringLiteral("more than one statement"));
            return {};
        }
    }
    if (known)
        return {stmt, false};
    if (m_statements.size() >= kKeptStatements)
        finalizeStatements(false);
    m_statements.insert(sql, stmt);
    return {stmt, true};
}

// Unless the connection closes, those being stepped stay until their run ends.
void Database::finalizeStatements(bool evenBusy)
{
    for (auto it = m_statements.begin(); it != m_statements.end();) {
        if (!evenBusy && sqlite3_stmt_busy(it.value())) {
            ++it;
            continue;
        }
        sqlite3_finalize(it.value());
        it = m_statements.erase(it);
    }
}

Database::Prepared Database::prepare(const QString& sql, const QVariantList& values)
{
    if (!m_db) {
        fail(QStringLiteral("database not open"));
        return {};
    }
    const Prepared prepared = statementFor(sql.toUtf8());
    if (!prepared.stmt)
        return {};
    const auto refused = [&](const QString& why) {
        const StatementRun unused(prepared);
        fail(why);
        return Prepared{};
    };
    if (sqlite3_bind_parameter_count(prepared.stmt) != values.size())
        return refused(QStringLiteral("wrong number of values"));
    for (int i = 0; i < values.size(); ++i)
        if (!bindValue(prepared.stmt, i + 1, values[i]))
            return refused(QStringLiteral("cannot bind value"));
    return prepared;
}

DbStatus Database::run(const QString& sql, const QVariantList& values, Recordset* out)
{
    const Prepared prepared = prepare(sql, values);
    if (!prepared.stmt)
        return DbStatus::Failed;
    const StatementRun running(prepared);
    sqlite3_stmt* stmt = prepared.stmt;
    QVector<QVariantList> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!out)
            continue;
        // Read at each step: a kept statement is prepared anew by its first step after a
        // change of the tables, and may then have more columns than before.
        const int count = sqlite3_column_count(stmt);
        QVariantList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c)
            row << columnValue(stmt, c);
        rows << std::move(row);
    }
    if (rc != SQLITE_DONE) {
        fail(QStringLiteral("statement failed"));
        return DbStatus::Failed;
    }
    if (out) {
        QStringList columns;
        const int count = sqlite3_column_count(stmt);
        for (int c = 0; c < count; ++c)
            columns << QString::fromUtf8(sqlite3_column_name(stmt, c));
        *out = Recordset(std::move(columns), std::move(rows));
    }
    m_lastError.clear();
    return DbStatus::Ok;
}

DbStatus Database::forEachRow(const QString& sql, const QVariantList& values, const std::function<bool(const DbRow&)>& visit)
{
    const Prepared prepared = prepare(sql, values);
    if (!prepared.stmt)
        return DbStatus::Failed;
    const StatementRun running(prepared);
    sqlite3_stmt* stmt = prepared.stmt;
    const DbRow row(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!visit(row)) {
            rc = SQLITE_DONE;
            break;
        }
    }
    if (rc != SQLITE_DONE) {
        fail(QStringLiteral("statement failed"));
        return DbStatus::Failed;
    }
    m_lastError.clear();
    return DbStatus::Ok;
}

DbStatus Database::executeScript(const QString& sql)
{
    if (!m_db)
        return DbStatus::Failed;
    char* err = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        m_lastError = QString::fromUtf8(err ? err : "script failed");
        sqlite3_free(err);
        return DbStatus::Failed;
    }
    return DbStatus::Ok;
}

qint64 Database::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

DbVersion Database::version()
{
    if (!m_db)
        return {};
    DbVersion v{m_opening, qint64(sqlite3_total_changes(m_db)), m_rollbacks, 0};
    bool read = false;
    // The pragma takes a read lock, so it sees every commit made until now.
    const auto visit = [&](const DbRow& row) {
        v.othersCommits = row.integer(0);
        read = true;
        return false;
    };
    if (forEachRow(QStringLiteral("PRAGMA data_version"), {}, visit) != DbStatus::Ok || !read)
        return {};
    return v;
}

bool Database::createEncrypted(const QString& path, const DatabaseKey& key, const QString& schemaSql, QString* error)
{
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    auto report = [&](const char* what) {
        if (error)
            *error = QString::fromUtf8(what) + QStringLiteral(": ") + QString::fromUtf8(db ? sqlite3_errmsg(db) : "");
        if (db)
            sqlite3_close_v2(db);
        return false;
    };
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("file exists already");
        return false;
    }
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return report("cannot create database");
    QByteArray k = key.raw.isEmpty() ? key.passphrase.toUtf8() : keyText(key.raw);
    const int keyed = sqlite3_key(db, k.constData(), int(k.size()));
    scrub(k);
    if (keyed != SQLITE_OK)
        return report("cannot set key");
    char* err = nullptr;
    const QByteArray script = schemaSql.toUtf8();
    if (sqlite3_exec(db, script.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(err ? err : "schema failed");
        sqlite3_free(err);
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_close_v2(db);
    return true;
}

DbTransaction::DbTransaction(Database& db) : m_db(db)
{
    m_active = m_db.execute(QStringLiteral("BEGIN IMMEDIATE"), {}) == DbStatus::Ok;
}

DbTransaction::~DbTransaction()
{
    if (m_active)
        m_db.execute(QStringLiteral("ROLLBACK"), {});
}

bool DbTransaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    if (m_db.execute(QStringLiteral("COMMIT"), {}) == DbStatus::Ok)
        return true;
    m_db.execute(QStringLiteral("ROLLBACK"), {});
    return false;
}
