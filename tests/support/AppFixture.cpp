/*
 * Gives each test its own application folder, encrypted database and scripted dialogs, and takes
 * them down again. The path, the user, the connection and the clock are global, so shared state is
 * reset both before and after a test. The SQL helpers work on that one shared connection and make
 * sure it is there before they use it.
 */
#include "AppFixture.h"

#include "core/modMain.h"
#include "platform/services/AppFolder.h"
#include "platform/services/Clock.h"
#include "platform/services/PasswordHash.h"
#include "platform/widgets/WindowRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

bool CreateTestDatabase(const QString& path, const DatabaseKey& key)
{
    QFile schema(QStringLiteral(CARVELLE_SCHEMA_FILE));
    if (!schema.open(QIODevice::ReadOnly))
        return false;
    QString error;
    const bool ok = Database::createEncrypted(path, key, QString::fromUtf8(schema.readAll()), &error);
    if (!ok)
        ADD_FAILURE() << error.toStdString();
    return ok;
}

void AppFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    for (const char* sub : {"DB", "Bills", "Document", "Salary", "Charts", "MarketHistory"})
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + QLatin1Char('/') + QLatin1String(sub)));
    ASSERT_TRUE(CreateTestDatabase(AppFolder::databasePath(m_dir.path())));
    ResetSharedState();
    // Only tests that register the core's windows get the main window brought back for list windows.
    WindowRegistry::instance().setListHostLoader(nullptr);
    gAppPath = m_dir.path();
    Clock::reset();
    ui = &ScriptedDialogs::install();
}

void AppFixture::TearDown()
{
    if (ui) {
        // Boxes left over from the test are failures, so they are counted before the windows are
        // unloaded; boxes shown by that closing are dropped further down. The pointer is still
        // null if SetUp stopped early, as googletest runs TearDown even then.
        while (ui->pending() > 0)
            ADD_FAILURE() << "a box nobody expected: " << ui->takeBox().prompt.toStdString();
    }
    // Closing what the test left open may show boxes of its own (the main window's closing message).
    WindowRegistry::instance().unloadAll();
    processEvents();
    while (ui && ui->pending() > 0)
        ui->takeBox();
    ScriptedDialogs::uninstall();
    ui = nullptr;
    ResetSharedState();
    Clock::reset();
}

void AppFixture::processEvents()
{
    // Plain event processing does not run deletions deferred outside an event loop, so they are
    // sent explicitly, and once more for those requested by the handlers in between.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qint64 AppFixture::addUser(const QString& name, const QString& password, const QString& display,
                                 const QString& question, const QString& answer)
{
    exec(QStringLiteral("INSERT INTO UserMaster (Uname, Upass, Admin, Display_Name, Security_Qn, Answer) VALUES (?, ?, 0, ?, ?, ?)"),
         {name, PasswordHash::hash(PasswordHash::foldPassword(password)), display, question, PasswordHash::hash(answer)});
    return gConnection.lastInsertRowId();
}

void AppFixture::actAs(qint64 uid)
{
    // The shared user id is 16 bits wide, so a Uid has to stay at or below 32767.
    gUserId = std::int16_t(uid);
}

void AppFixture::exec(const QString& sql, const QVariantList& values)
{
    // A failed assertion leaves only this function; the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(EnsureConnection()) << LastDatabaseError().toStdString();
    ASSERT_EQ(gConnection.execute(sql, values), DbStatus::Ok) << sql.toStdString() << ": " << LastDatabaseError().toStdString();
}

QVariant AppFixture::scalar(const QString& sql, const QVariantList& values)
{
    EXPECT_TRUE(EnsureConnection());
    Recordset rs;
    if (gConnection.query(sql, values, rs) != DbStatus::Ok || rs.eof()) {
        ADD_FAILURE() << "no value from " << sql.toStdString() << ": " << LastDatabaseError().toStdString();
        return {};
    }
    return rs.rows().front().front();
}
