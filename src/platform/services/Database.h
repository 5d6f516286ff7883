#pragma once
#include "Recordset.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;
typedef struct Mem sqlite3_value; // as sqlite3.h declares it
struct sqlite3_context;

// Outcome of one statement, for callers that must tell a failed query from an empty one.
enum class DbStatus { Ok, Failed };

// How a file is keyed. The raw 256-bit key is used as it is, so opening costs no key stretching;
// the passphrase is what files written by earlier builds were keyed with. A file that opens only
// with the passphrase is rekeyed to the raw key, once, in place.
struct DatabaseKey {
    QByteArray raw;      // 32 bytes, or empty for none
    QString passphrase;  // empty for none
    // This build's key: the raw key derived from the database password when the program was built,
    // and the password itself for the files of earlier builds.
    static DatabaseKey ofBuild();
};

// The row that forEachRow stands on, or the values handed to accepted() (see collectIntegers),
// read in place: valid only inside the visit.
class DbRow {
public:
    int columnCount() const;
    // The value as query() gives it: integer, real, text or null.
    QVariant value(int column) const;
    qint64 integer(int column) const;
    // The value as UTF-8 text, without a copy (empty for NULL).
    QByteArrayView utf8(int column) const;
    // Whether the value is stored as text or NULL, so that utf8() is the text value() gives
    // (a number's text is SQLite's own, which may differ from the number's).
    bool isText(int column) const;

private:
    friend class Database;
    explicit DbRow(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    DbRow(sqlite3_value** values, int count) : m_values(values), m_count(count) {}
    sqlite3_stmt* m_stmt = nullptr;
    sqlite3_value** m_values = nullptr; // in place of a statement's row
    int m_count = 0;
};

// The state of the database as one connection sees it. Two equal versions of an open
// connection mean nothing has changed in between: no row changed through the connection
// (counted even inside a transaction rolled back later), no commit by another connection,
// no transaction rolled back, and no new opening of the file.
struct DbVersion {
    quint64 opening = 0;      // 0: the connection is closed or the state could not be read
    qint64 ownChanges = 0;    // rows changed through this connection since it was opened
    quint64 rollbacks = 0;    // transactions rolled back on this connection
    qint64 othersCommits = 0; // SQLite's data_version: changes with each commit of another connection
    bool isKnown() const { return opening != 0; }
    bool operator==(const DbVersion&) const = default;
};

// One encrypted SQLite (SQLCipher) database file. Values are always bound, never spliced
// into the statement text: QString -> text, integers -> integer, double -> real,
// QDate -> ISO text, null QVariant -> NULL.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file with the key; never creates a file. Fails (and stays closed)
    // when the file is missing, is not a database, or neither key opens it.
    bool open(const QString& path, const DatabaseKey& key);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Runs one statement and reads all of its rows. On failure `out` is left untouched.
    DbStatus query(const QString& sql, const QVariantList& values, Recordset& out);
    // Runs one statement and hands each row to `visit` as it is read, keeping none: for results
    // too large to hold, or folded into a few values. `visit` returns false to stop early (still
    // Ok). On failure some rows may have been handed over already.
    DbStatus forEachRow(const QString& sql, const QVariantList& values, const std::function<bool(const DbRow&)>& visit);
    // Runs a query that gathers whole numbers with the aggregate collected(), as in
    //     SELECT collected(rowid) FROM T WHERE Uid = ?
    // and appends them to `out` in the order the query meets them. SQLite hands them over as it
    // walks, without a row for each: far cheaper than forEachRow for long lists. On failure
    // some numbers may have been appended already.
    DbStatus collectIntegers(const QString& sql, const QVariantList& values, QVector<qint64>& out);
    // The same, for a query whose condition calls accepted(a, b, ...): true where `accept` holds
    // of those values (value i is argument i), as in
    //     SELECT collected(rowid) FROM T WHERE Uid = ? AND accepted(Name, Note)
    // The values are judged as SQLite meets them, without a row handed over for each.
    DbStatus collectIntegers(const QString& sql, const QVariantList& values, QVector<qint64>& out,
                             const std::function<bool(const DbRow&)>& accept);
    // Runs one statement, discarding any rows.
    DbStatus execute(const QString& sql, const QVariantList& values);
    // Runs several ';'-separated statements without values (schema scripts).
    DbStatus executeScript(const QString& sql);

    qint64 lastInsertRowId() const;
    int changes() const;
    // Taken before a read, the version tells later whether what was read still holds.
    DbVersion version();
    const QString& lastError() const { return m_lastError; }

    // Creates a new encrypted file (used only by the build step and test fixtures), keyed with the
    // raw key, or with the passphrase when the key has no raw part.
    static bool createEncrypted(const QString& path, const DatabaseKey& key, const QString& schemaSql, QString* error);

private:
    DbStatus run(const QString& sql, const QVariantList& values, Recordset* out);
    // The function accepted(...): what the predicate of the running collectIntegers says of its
    // arguments (false when none runs).
    static void accepted(sqlite3_context* context, int count, sqlite3_value** values);
    // Statements are kept for the connection: a text run again (the ledger's month, the
    // registers' queries) is not parsed again.
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        bool kept = false; // else made for one run, and finalized after it
    };
    class StatementRun;
    // The statement with its values bound, or none (lastError says why). Whoever steps it
    // ends the run with a StatementRun.
    Prepared prepare(const QString& sql, const QVariantList& values);
    Prepared statementFor(const QByteArray& sql);
    void finalizeStatements(bool evenBusy);
    bool fail(const QString& what);
    bool connect(const QByteArray& file, const QByteArray& keyText);
    bool readsSchema();
    void rekeyTo(const QByteArray& keyText);
    sqlite3* m_db = nullptr;
    quint64 m_opening = 0; // counts the connections made, so that a new one never looks like the last
    quint64 m_rollbacks = 0;
    QVector<qint64>* m_collecting = nullptr; // where collected() puts what it is given
    const std::function<bool(const DbRow&)>* m_accepting = nullptr; // what accepted() asks
    QHash<QByteArray, sqlite3_stmt*> m_statements;
    QString m_lastError;
};

// Runs a group of writes as one transaction; rolls back unless commit() succeeded.
class DbTransaction {
public:
    explicit DbTransaction(Database& db);
    ~DbTransaction();
    bool active() const { return m_active; }
    bool commit();
private:
    Database& m_db;
    bool m_active = false;
};
