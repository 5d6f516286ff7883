#pragma once
#include "ScriptedDialogs.h"
#include "platform/services/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdint>

// A temporary application folder with a fresh encrypted database made from db/schema.sql,
// the scripted dialog service installed, and a clean shared state.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a user row (password and answer hashed like the user dialog does) and returns its Uid.
    qint64 addUser(const QString& name, const QString& password, const QString& display = QStringLiteral("Someone"),
                         const QString& question = QStringLiteral("My first School?"), const QString& answer = QStringLiteral("Oak"));
    // Signs the user in through the shared state only (no windows).
    void actAs(qint64 uid);
    // Runs one statement on the fixture's database; fails the test when it fails.
    void exec(const QString& sql, const QVariantList& values = {});
    // One value of a query, for checks.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // Lets deferred deletions and posted events run.
    static void processEvents();

    QString appPath() const { return m_dir.path(); }
    ScriptedDialogs* ui = nullptr;

private:
    QTemporaryDir m_dir;
};

// Makes a database file from the schema at `path` with the build's key (or another one, such as
// an earlier build's passphrase alone).
bool CreateTestDatabase(const QString& path, const DatabaseKey& key = DatabaseKey::ofBuild());
