/*
 * Exercises an encrypted SQLite database wrapper on real files in temporary folders, along with an
 * in-memory recordset and the set-up of an application folder. The database fixtures first create
 * a file; the test bodies then open it with a key, run statements with bound values, and check the
 * status, the rows or the raw bytes on disk. One fixture starts from a file in the current key
 * form, the other from a file keyed by passphrase alone, which an opening with the full key
 * converts. The moment of closing matters, because SQLite moves the write-ahead log into the main
 * file when the last connection closes.
 */
#include "support/AppFixture.h"

#include "platform/services/AppFolder.h"
#include "platform/services/Database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Google Test builds a new fixture object for each test, so every test starts with its own folder
// and newly created database, and rows written by one are never seen by another. A Database
// declared in a test body is destroyed before dir removes the folder.
class DatabaseFile : public ::testing::Test {
protected:
    // The fatal ASSERT forms matter here: when one fails in SetUp, Google Test skips the test
    // body, so no test runs against a file that was not created.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("test.db"));
        ASSERT_TRUE(CreateTestDatabase(path));
    }
    QTemporaryDir dir;
    QString path;
    const DatabaseKey key = DatabaseKey::ofBuild();
};

// A file that cannot be opened and an empty file both give an empty array. A caller that checks
// for the absence of some text must first know that there was content, as absence holds trivially
// for an empty array.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(DatabaseFile, IsEncryptedOnDisk)
{
    Database db;
    ASSERT_TRUE(db.open(path, key)) << db.lastError().toStdString();
    ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO Notes (Uid, Date, Note, Type) VALUES (?, ?, ?, ?)"),
                         {1, QDate(2024, 2, 29), QStringLiteral("secret note"), QStringLiteral("Normal")}),
              DbStatus::Ok);
    // Closing comes before the file is read: in write-ahead mode the new row may still be only in
    // the log, and the search for its text in the main file would then prove nothing.
    db.close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // An unencrypted SQLite file begins with this header and stores its schema as the original SQL
    // text, so the header, a stored value and CREATE TABLE together cover the first page, the rows
    // and the schema.
    EXPECT_FALSE(content.startsWith("SQLite format 3"));
    EXPECT_FALSE(content.contains("secret note"));
    EXPECT_FALSE(content.contains("CREATE TABLE"));
}

TEST_F(DatabaseFile, RefusesWrongKeyMissingFileAndNonDatabase)
{
    Database db;
    // The three keys are a wrong raw key with a wrong passphrase, a wrong raw key alone, and the
    // right passphrase without a raw key. The last shows that the passphrase does not open a file
    // already keyed with the raw key. One Database object serves for all of them, so a failed open
    // must leave it closed, with an error text, and able to try again.
    for (const DatabaseKey& wrong : {DatabaseKey{QByteArray(32, '\x5a'), QStringLiteral("not the key")},
                                     DatabaseKey{QByteArray(32, '\x5a'), QString()},
                                     DatabaseKey{QByteArray(), key.passphrase}}) {
        EXPECT_FALSE(db.open(path, wrong));
        EXPECT_FALSE(db.isOpen());
        EXPECT_FALSE(db.lastError().isEmpty());
    }

    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    // SQLite's default open mode creates a file that is not there, so a false result alone is not
    // enough; the folder must also stay without the file.
    EXPECT_FALSE(db.open(missing, key));
    EXPECT_FALSE(QFile::exists(missing)) << "opening must never create the file";

    const QString junk = dir.filePath(QStringLiteral("junk.db"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file needs content, because SQLite takes a zero-length file for a new, empty database.
    // Closing it before the open flushes the 4096 bytes to disk.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_FALSE(db.open(junk, key));
}

TEST_F(DatabaseFile, WriteAheadLogHoldsNoReadableText)
{
    Database db;
    ASSERT_TRUE(db.open(path, key));
    ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO Notes (Uid, Date, Note, Type) VALUES (?, ?, ?, ?)"),
                         {1, QDate(2024, 2, 29), QStringLiteral("secret note"), QStringLiteral("Normal")}),
              DbStatus::Ok);
    // Read while the connection is open: the rows are still in the log, not yet in the file.
    const QByteArray wal = contentOf(path + QStringLiteral("-wal"));
    // Guards the searches below: contentOf returns an empty array for a log that does not exist,
    // and such an array contains no readable text either.
    ASSERT_FALSE(wal.isEmpty());
    for (const QByteArray& side : {wal, contentOf(path + QStringLiteral("-shm"))}) {
        EXPECT_FALSE(side.contains("secret note"));
        EXPECT_FALSE(side.contains("CREATE TABLE"));
    }
}

// A file keyed the way earlier builds did it: with the passphrase alone, stretched at every open.
class EarlierBuildFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("old.db"));
        ASSERT_TRUE(CreateTestDatabase(path, passphraseOnly));
        Database old;
        ASSERT_TRUE(old.open(path, passphraseOnly));
        // The row gives the later tests something to find after the key change. Its apostrophe
        // travels as a bound value and needs no escaping.
        ASSERT_EQ(old.execute(QStringLiteral("INSERT INTO Address (Uid, Name, City) VALUES (?, ?, ?)"),
                              {3, QStringLiteral("O'Hara"), QStringLiteral("Cork")}),
                  DbStatus::Ok);
    }
    // Counts just the rows named O'Hara, so the result stays 1 when a test adds an address under
    // another name. It uses EXPECT_EQ because the fatal ASSERT macros return without a value and
    // do not compile in a function that returns int.
    int addresses(Database& db)
    {
        Recordset rs;
        EXPECT_EQ(db.query(QStringLiteral("SELECT count(*) AS n FROM Address WHERE Name = ?"), {QStringLiteral("O'Hara")}, rs),
                  DbStatus::Ok)
            << db.lastError().toStdString();
        return rs(QStringLiteral("n")).toInt();
    }
    QTemporaryDir dir;
    QString path;
    // Must stay declared above the two keys below: members are initialised in declaration order,
    // and both copy a part out of this one. An empty array or an empty string marks the part that
    // a key lacks.
    const DatabaseKey build = DatabaseKey::ofBuild();
    const DatabaseKey passphraseOnly{QByteArray(), build.passphrase};
    const DatabaseKey rawOnly{build.raw, QString()};
};

// The steps depend on their order. The raw key fails first, then the full key opens the file
// through its passphrase and rekeys it, and after that the raw key works and the passphrase fails.
// Trying the raw key after the full one would no longer show the old state.
TEST_F(EarlierBuildFile, OpensKeepsItsRowsAndTakesTheRawKey)
{
    ASSERT_EQ(build.raw.size(), 32);
    Database db;
    EXPECT_FALSE(db.open(path, rawOnly)) << "the raw key alone does not open a file of an earlier build";
    ASSERT_TRUE(db.open(path, build)) << db.lastError().toStdString();
    EXPECT_EQ(addresses(db), 1);
    ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO Address (Uid, Name) VALUES (3, 'second')"), {}), DbStatus::Ok);
    db.close();

    // This key carries no passphrase, so success here can only come from the file having taken the
    // raw key during the previous open.
    ASSERT_TRUE(db.open(path, rawOnly)) << "rekeyed in place: " << db.lastError().toStdString();
    EXPECT_EQ(addresses(db), 1);
    Recordset rs;
    ASSERT_EQ(db.query(QStringLiteral("PRAGMA integrity_check"), {}, rs), DbStatus::Ok);
    // SQLite answers integrity_check with a single row holding "ok" when it finds no damage, which
    // shows that the pages are still consistent after being encrypted anew.
    EXPECT_EQ(rs.rows().front().front().toString(), QStringLiteral("ok"));
    ASSERT_EQ(db.query(QStringLiteral("SELECT count(*) AS n FROM Address"), {}, rs), DbStatus::Ok);
    // The unfiltered count is 2: the O'Hara row written under the old key and the 'second' row
    // written in the session that changed the key.
    EXPECT_EQ(rs(QStringLiteral("n")).toInt(), 2);
    db.close();
    EXPECT_FALSE(db.open(path, passphraseOnly)) << "the passphrase no longer opens it";
    EXPECT_FALSE(contentOf(path).contains("O'Hara"));
}

TEST_F(EarlierBuildFile, RowsLeftInTheLogByAnEarlierRunSurviveTheRekey)
{
    // An earlier build that ended without closing leaves its last writes in the write-ahead log.
    Database old;
    ASSERT_TRUE(old.open(path, passphraseOnly));
    // With automatic checkpoints off, SQLite does not move the next insert into the main file on
    // its own, so that row exists only in the log when the copies are made.
    ASSERT_EQ(old.execute(QStringLiteral("PRAGMA wal_autocheckpoint=0"), {}), DbStatus::Ok);
    ASSERT_EQ(old.execute(QStringLiteral("INSERT INTO Address (Uid, Name) VALUES (3, 'in the log')"), {}), DbStatus::Ok);
    const QString copy = dir.filePath(QStringLiteral("crashed.db"));
    // Both files are copied while old is still open, since closing it would empty the log into the
    // original and remove it. The copied log has to be named after the copied database plus
    // "-wal", because SQLite finds it by that name. The "-shm" index can be left behind, as SQLite
    // rebuilds it from the log.
    ASSERT_TRUE(QFile::copy(path, copy));
    ASSERT_TRUE(QFile::copy(path + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
    old.close();

    Database db;
    ASSERT_TRUE(db.open(copy, build)) << db.lastError().toStdString();
    db.close();
    // The reopening with the raw key alone proves that the rekey took place, and the rows below
    // prove that the log was read under the old key rather than dropped.
    ASSERT_TRUE(db.open(copy, rawOnly)) << db.lastError().toStdString();
    Recordset rs;
    ASSERT_EQ(db.query(QStringLiteral("SELECT Name FROM Address ORDER BY rowid"), {}, rs), DbStatus::Ok);
    ASSERT_EQ(rs.RecordCount(), 2);
    // In rowid order the row from SetUp comes first and the one from the log second, so one step
    // forward reaches the row under test.
    rs.MoveNext();
    EXPECT_EQ(rs(QStringLiteral("Name")).text(), QStringLiteral("in the log"));
}

TEST_F(DatabaseFile, BindsValuesAndRefusesSplicedStatements)
{
    Database db;
    ASSERT_TRUE(db.open(path, key));
    // Pasted into the SQL text, this value would end the string literal and start a DROP TABLE. As
    // a bound value it has to come back character for character.
    const QString sly = QStringLiteral("O'Brien'); DROP TABLE Notes; --");
    ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO Address (Uid, Name) VALUES (?, ?)"), {7, sly}), DbStatus::Ok);
    Recordset rs;
    ASSERT_EQ(db.query(QStringLiteral("SELECT Name FROM Address WHERE Uid = ?"), {7}, rs), DbStatus::Ok);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs(QStringLiteral("Name")).text(), sly);

    // Two statements in one call are refused outright.
    EXPECT_EQ(db.execute(QStringLiteral("DELETE FROM Address; DELETE FROM Notes"), {}), DbStatus::Failed);
    // The count is still 1, so the refusal happens before the first DELETE runs, not after it.
    ASSERT_EQ(db.query(QStringLiteral("SELECT count(*) AS n FROM Address"), {}, rs), DbStatus::Ok);
    EXPECT_EQ(rs(QStringLiteral("n")).toInt(), 1);
    // A wrong number of values is an error, not a silent NULL.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO Address (Uid, Name) VALUES (?, ?)"), {7}), DbStatus::Failed);
}

TEST_F(DatabaseFile, ChecksRefuseBadDatesAndNumbers)
{
    Database db;
    ASSERT_TRUE(db.open(path, key));
    // ok holds the expected outcome: true only for a case whose values the table has to accept.
    struct Case { const char* sql; QVariantList values; bool ok; };
    // The first case shows that the ExpCalculator statement itself works, so the refusals after it
    // come from the values: a date with slashes, an amount of letters, and a date followed by a
    // time. The last case puts a word where the Notes table needs a numeric Uid.
    const Case cases[] = {
        {"INSERT INTO ExpCalculator (Uid, Date, Amount) VALUES (?, ?, ?)", {1, QDate(2024, 1, 5), 12.5}, true},
        {"INSERT INTO ExpCalculator (Uid, Date, Amount) VALUES (?, ?, ?)", {1, QStringLiteral("5/1/2024"), 12.5}, false},
        {"INSERT INTO ExpCalculator (Uid, Date, Amount) VALUES (?, ?, ?)", {1, QDate(2024, 1, 5), QStringLiteral("abc")}, false},
        {"INSERT INTO ExpCalculator (Uid, Date, Amount) VALUES (?, ?, ?)", {1, QStringLiteral("2024-01-05 10:00"), 1}, false},
        {"INSERT INTO Notes (Uid, Date) VALUES (?, ?)", {QStringLiteral("one"), QDate(2024, 1, 5)}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.execute(QString::fromUtf8(c.sql), c.values) == DbStatus::Ok, c.ok) << c.sql;
}

TEST_F(DatabaseFile, UserNamesAreUniqueIgnoringCase)
{
    Database db;
    ASSERT_TRUE(db.open(path, key));
    const QString insert = QStringLiteral("INSERT INTO UserMaster (Uname, Upass) VALUES (?, ?)");
    ASSERT_EQ(db.execute(insert, {QStringLiteral("Asha"), QStringLiteral("h")}), DbStatus::Ok);
    EXPECT_EQ(db.execute(insert, {QStringLiteral("ASHA"), QStringLiteral("h")}), DbStatus::Failed);
    Recordset rs;
    // The stored name is "Asha" and the search uses "asha", so letter case is ignored in
    // comparisons as well as in the uniqueness rule.
    ASSERT_EQ(db.query(QStringLiteral("SELECT Uid FROM UserMaster WHERE Uname = ?"), {QStringLiteral("asha")}, rs), DbStatus::Ok);
    EXPECT_EQ(rs.RecordCount(), 1);
}

// The braces set the lifetime of each DbTransaction. Leaving the first block without commit undoes
// the insert of 'a', and it must end before the second begins, as SQLite does not nest plain
// transactions. Only 'b' is left; a missing rollback would show up as two rows.
TEST_F(DatabaseFile, TransactionRollsBackUnlessCommitted)
{
    Database db;
    ASSERT_TRUE(db.open(path, key));
    {
        DbTransaction tx(db);
        ASSERT_TRUE(tx.active());
        db.execute(QStringLiteral("INSERT INTO Address (Uid, Name) VALUES (1, 'a')"), {});
    }
    {
        DbTransaction tx(db);
        db.execute(QStringLiteral("INSERT INTO Address (Uid, Name) VALUES (1, 'b')"), {});
        EXPECT_TRUE(tx.commit());
    }
    Recordset rs;
    ASSERT_EQ(db.query(QStringLiteral("SELECT Name FROM Address"), {}, rs), DbStatus::Ok);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs(QStringLiteral("Name")).text(), QStringLiteral("b"));
}

TEST_F(DatabaseFile, AStatementRunAgainStartsAfresh)
{
    Database db;
    ASSERT_TRUE(db.open(path, key));
    const QString insert = QStringLiteral("INSERT INTO ExpCalculator (Uid, Date, SpendOnItem, Amount) VALUES (?, ?, ?, ?)");
    // The asterisk is needed: a column added later in the test can only appear in the result if
    // the kept statement works out its column list again.
    const QString select = QStringLiteral("SELECT * FROM ExpCalculator WHERE Uid = ? ORDER BY rowid");
    Recordset rs;

    // A run that failed (a refused value, a wrong number of values) leaves the statement usable.
    EXPECT_EQ(db.execute(insert, {1, QStringLiteral("5/1/2024"), QStringLiteral("bad"), 1}), DbStatus::Failed);
    EXPECT_EQ(db.execute(insert, {1, QDate(2024, 1, 5)}), DbStatus::Failed);
    ASSERT_EQ(db.execute(insert, {1, QDate(2024, 1, 5), QStringLiteral("first"), 1.5}), DbStatus::Ok);
    ASSERT_EQ(db.execute(insert, {2, QDate(2024, 1, 6), QStringLiteral("other"), 2}), DbStatus::Ok);

    // Each run reads its own values, every row, from the start.
    for (int uid : {1, 2, 1}) {
        ASSERT_EQ(db.query(select, {uid}, rs), DbStatus::Ok);
        ASSERT_EQ(rs.RecordCount(), 1) << uid;
        EXPECT_EQ(rs(QStringLiteral("SpendOnItem")).text(), uid == 1 ? QStringLiteral("first") : QStringLiteral("other"));
    }

    // A change of the table is seen by a statement kept from before it.
    ASSERT_EQ(db.execute(QStringLiteral("ALTER TABLE ExpCalculator ADD COLUMN Extra TEXT"), {}), DbStatus::Ok);
    ASSERT_EQ(db.query(select, {1}, rs), DbStatus::Ok);
    EXPECT_TRUE(rs.hasColumn(QStringLiteral("Extra")));

    // More statement texts than are kept: the first ones still run.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(db.query(QStringLiteral("SELECT %1 AS n").arg(i), {}, rs), DbStatus::Ok);
    ASSERT_EQ(db.query(select, {2}, rs), DbStatus::Ok);
    EXPECT_EQ(rs.RecordCount(), 1);

    // Closing lets go of them: the file opens again and reads the same rows.
    db.close();
    // SQLite keeps a connection alive while prepared statements still belong to it, so the kept
    // ones have to be released at close. The same query text is then prepared anew on the new
    // connection.
    ASSERT_TRUE(db.open(path, key));
    ASSERT_EQ(db.query(select, {1}, rs), DbStatus::Ok);
    EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_F(DatabaseFile, QueriesRunFromInsideTheRowsOfAnotherLeaveItsRunAlone)
{
    Database db;
    ASSERT_TRUE(db.open(path, key));
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO Notes (Uid, Date, Note) VALUES (?, ?, ?)"), {i, QDate(2024, 1, i), QStringLiteral("n%1").arg(i)}),
                  DbStatus::Ok);
    const QString all = QStringLiteral("SELECT Uid, Note FROM Notes ORDER BY Uid");
    QStringList seen;
    int inner = 0;
    // The callback gets one row at a time and returns true to go on. Running the same text inside
    // it needs a statement separate from the one being read; sharing it would reset the outer
    // loop.
    const DbStatus status = db.forEachRow(all, {}, [&](const DbRow& row) {
        seen << QString::fromUtf8(row.utf8(1));
        // The same text again, and more texts than are kept, while this one is being read.
        Recordset rs;
        EXPECT_EQ(db.query(all, {}, rs), DbStatus::Ok);
        inner += rs.RecordCount();
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(db.execute(QStringLiteral("SELECT %1").arg(i), {}), DbStatus::Ok);
        // The row is read again after the inner queries. Uid runs 1, 2, 3 in step with the number
        // of notes seen, so a disturbed outer row or a restarted loop breaks the match.
        EXPECT_EQ(row.integer(0), seen.size());
        return true;
    });
    EXPECT_EQ(status, DbStatus::Ok);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3")}));
    // Three outer rows, each with an inner query that returns all three notes, make 9.
    EXPECT_EQ(inner, 9);

    // A visit that stops early leaves the statement ready for the next run.
    int visited = 0;
    // The callback returns false on its second call, so the visit ends at 2 of the 3 rows.
    // Stopping this way is not a failure, and the status stays Ok.
    EXPECT_EQ(db.forEachRow(all, {}, [&](const DbRow&) { return ++visited < 2; }), DbStatus::Ok);
    EXPECT_EQ(visited, 2);
    visited = 0;
    EXPECT_EQ(db.forEachRow(all, {}, [&](const DbRow&) { return ++visited > 0; }), DbStatus::Ok);
    EXPECT_EQ(visited, 3);
}

TEST_F(DatabaseFile, CollectedNumbersComeInTheQuerysOrderAndOnlyToTheirOwnRun)
{
    Database db;
    ASSERT_TRUE(db.open(path, key));
    // Dates run against the rowids: row 1 gets 5 January and row 5 gets 1 January, while i % 2
    // puts rows 1, 3 and 5 under Uid 1 and rows 2 and 4 under Uid 0. Sorting by date therefore
    // gives 5, 3, 1 and 4, 2, which insertion order could not produce by chance.
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO Notes (Uid, Date, Note) VALUES (?, ?, ?)"), {i % 2, QDate(2024, 1, 6 - i), QString()}),
                  DbStatus::Ok);
    // The inner SELECT does the sorting, and collected takes the rowids in the order in which that
    // SELECT delivers them.
    const QString rowids = QStringLiteral("SELECT collected(rowid) FROM (SELECT rowid FROM Notes WHERE Uid = ? ORDER BY Date)");
    QVector<qint64> odd;
    ASSERT_EQ(db.collectIntegers(rowids, {1}, odd), DbStatus::Ok);
    EXPECT_EQ(odd, (QVector<qint64>{5, 3, 1}));

    // From inside another query's rows, into a list of its own; a plain query collects nothing.
    QVector<qint64> even;
    Recordset plain;
    ASSERT_EQ(db.forEachRow(QStringLiteral("SELECT rowid FROM Notes WHERE Uid = 1"), {}, [&](const DbRow&) {
        // The outer query has three rows, so this run happens three times; clearing first leaves
        // {4, 2} as the yield of a single run.
        even.clear();
        EXPECT_EQ(db.collectIntegers(rowids, {0}, even), DbStatus::Ok);
        EXPECT_EQ(db.query(rowids, {1}, plain), DbStatus::Ok);
        return true;
    }), DbStatus::Ok);
    EXPECT_EQ(even, (QVector<qint64>{4, 2}));
    // The plain query inside the loop matched the same three odd rows, so a size still at 3 shows
    // that they did not leak into the list of the earlier run.
    EXPECT_EQ(odd.size(), 3);
    // collected is an aggregate: three input rows give one result row. Its own value is NULL,
    // since the numbers leave through the list and not through the result.
    ASSERT_EQ(plain.RecordCount(), 1);
    EXPECT_TRUE(plain(QStringLiteral("collected(rowid)")).isNull());

    QVector<qint64> none;
    EXPECT_EQ(db.collectIntegers(QStringLiteral("SELECT collected(rowid) FROM NoSuchTable"), {}, none), DbStatus::Failed);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(DatabaseFile, AcceptedJudgesTheValuesInPlaceWithinItsOwnRunOnly)
{
    Database db;
    ASSERT_TRUE(db.open(path, key));
    // The four rows pair n with a text, a NULL, an integer and a fraction. accepted passes its
    // arguments to the judge in the order written, so x is value 0 and n is value 1.
    const QString judged = QStringLiteral("WITH v(n, x) AS (VALUES (1, 'Ärger'), (2, NULL), (3, 12), (4, 1.5)) "
                                          "SELECT collected(n) FROM v WHERE n >= ? AND accepted(x, n)");

    // The values come as stored; a row is collected only where the judge says so.
    QStringList seen;
    QVector<qint64> ids;
    ASSERT_EQ(db.collectIntegers(judged, {1}, ids, [&](const DbRow& values) {
        EXPECT_EQ(values.columnCount(), 2);
        const bool text = values.isText(0);
        seen << QStringLiteral("%1:%2:%3").arg(values.integer(1)).arg(text ? QStringLiteral("text") : QStringLiteral("number"),
                                                                       text ? QString::fromUtf8(values.utf8(0)) : values.value(0).toString());
        EXPECT_TRUE(values.value(2).isNull()) << "a value beyond the arguments reads as NULL";
        return !text;
    }), DbStatus::Ok);
    // Four entries for four rows mean that the judge is asked once per row, in order. NULL is
    // reported as text with no characters, so the judge turns down rows 1 and 2 and accepts 3 and
    // 4.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1:text:Ärger"), QStringLiteral("2:text:"), QStringLiteral("3:number:12"),
                                 QStringLiteral("4:number:1.5")}));
    EXPECT_EQ(ids, (QVector<qint64>{3, 4}));

    // Without a judge nothing is accepted; a run inside a judged one has its own judge.
    QVector<qint64> unjudged{99};
    ASSERT_EQ(db.collectIntegers(judged, {1}, unjudged), DbStatus::Ok);
    EXPECT_EQ(unjudged, (QVector<qint64>{99}));
    QVector<qint64> outer, inner;
    // The inner run starts while the outer one is judging row 1. Its judge takes only n = 2, and
    // the outer judge must be back in force for rows 2 to 4 to end with only 4.
    ASSERT_EQ(db.collectIntegers(judged, {1}, outer, [&](const DbRow& values) {
        if (values.integer(1) == 1) {
            EXPECT_EQ(db.collectIntegers(judged, {1}, inner, [](const DbRow& v) { return v.integer(1) == 2; }), DbStatus::Ok);
        }
        return values.integer(1) == 4;
    }), DbStatus::Ok);
    EXPECT_EQ(outer, (QVector<qint64>{4}));
    EXPECT_EQ(inner, (QVector<qint64>{2}));
}

// NULL counts as text and reads as empty, so a caller can treat it like an empty string. The blob
// x'41' does not count as text, although its byte is the letter A in UTF-8.
TEST_F(DatabaseFile, ARowTellsTextFromNumbers)
{
    Database db;
    ASSERT_TRUE(db.open(path, key));
    ASSERT_EQ(db.forEachRow(QStringLiteral("SELECT 'Ärger', NULL, 12, 1.5, x'41'"), {}, [&](const DbRow& row) {
        EXPECT_TRUE(row.isText(0));
        EXPECT_EQ(QString::fromUtf8(row.utf8(0)), QStringLiteral("Ärger"));
        EXPECT_TRUE(row.isText(1));
        EXPECT_TRUE(row.utf8(1).isEmpty());
        EXPECT_FALSE(row.isText(2));
        EXPECT_FALSE(row.isText(3));
        EXPECT_FALSE(row.isText(4));
        return true;
    }), DbStatus::Ok);
}

TEST(RecordsetTest, CursorAndClosedReads)
{
    // A recordset without rows is at its beginning and its end at once, and reading a column gives
    // a null value instead of failing.
    Recordset closed;
    EXPECT_TRUE(closed.eof());
    EXPECT_TRUE(closed.bof());
    EXPECT_TRUE(closed(QStringLiteral("Uid")).isNull());

    Recordset rs({QStringLiteral("Uid"), QStringLiteral("Amount")}, {{qint64(1), 2.5}, {qint64(2), 1500.0}});
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs(QStringLiteral("uid")).toInt(), 1) << "column names ignore letter case";
    rs.MoveNext();
    // The stored double 1500.0 becomes text without a decimal part.
    EXPECT_EQ(rs(QStringLiteral("Amount")).text(), QStringLiteral("1500"));
    rs.MoveNext();
    EXPECT_TRUE(rs.eof());
    // After release the recordset reads as a closed one does, so a column it used to have gives
    // null.
    rs.release();
    EXPECT_TRUE(rs(QStringLiteral("Uid")).isNull());
}

TEST(AppFolderTest, RightsCheckNamesWhatIsMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is still empty, so paths that do not exist are reported too, not just existing
    // ones without write permission.
    QStringList bad = AppFolder::unwritablePaths(dir.path());
    EXPECT_TRUE(bad.contains(AppFolder::databasePath(dir.path())));
    EXPECT_TRUE(bad.contains(dir.path() + QStringLiteral("/Bills")));
    for (const char* sub : {"DB", "Bills", "Document", "Salary"})
        QDir().mkpath(dir.path() + QLatin1Char('/') + QLatin1String(sub));
    // The folders are made first, because creating a file does not create the directories above
    // it. With the four folders and the database in place the list is empty, so no other path is
    // demanded.
    ASSERT_TRUE(CreateTestDatabase(AppFolder::databasePath(dir.path())));
    EXPECT_TRUE(AppFolder::unwritablePaths(dir.path()).isEmpty());
}

TEST(AppFolderTest, SeedsAPrivateCopyOfTheTemplate)
{
    QTemporaryDir templ, home;
    for (const char* sub : {"DB", "MarketHistory"})
        QDir().mkpath(templ.path() + QLatin1Char('/') + QLatin1String(sub));
    ASSERT_TRUE(CreateTestDatabase(AppFolder::databasePath(templ.path())));
    // The target does not exist yet, so seed has to create the folder itself.
    const QString target = home.path() + QStringLiteral("/carvelle");
    QString error;
    ASSERT_TRUE(AppFolder::seed(templ.path(), target, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(AppFolder::databasePath(target)));
    // The template has no Salary folder, so seed adds required folders besides copying what it
    // finds.
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/Salary")).isDir());
    // The mask keeps just the read bits for group and others, and comparing with an empty set
    // requires both to be off. The folder and the database file are checked separately, as each
    // has permissions of its own.
    EXPECT_EQ(QFile::permissions(target) & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(AppFolder::databasePath(target)) & (QFile::ReadGroup | QFile::ReadOther),
              QFileDevice::Permissions());
}

} // namespace
