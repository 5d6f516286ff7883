/*
 * Gives the register tests a common starting point and the short helpers with which they open
 * windows, prepare files and read results. SetUp runs before each test, so a test may change the
 * signed-in user, the currency globals or the store folders without affecting the next one. A
 * typical test calls show, works the widgets, takes the message with expectBox and then compares
 * count, row or contentOf.
 */
#pragma once
#include "core/frmMain.h"
#include "core/modMain.h"
#include "platform/widgets/WindowRegistry.h"
#include "registers/RegisterWindows.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>

// Two users, alice (signed in) and bob, with their store folders and currencies; the
// windows of the registers registered, and a main window to host the list windows.
class RegisterFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        registerRegisterWindows();
        auto& windows = WindowRegistry::instance();
        windows.registerWindow(QStringLiteral("frmMain"), WindowKind::TopLevel, [] { return new frmMain; });
        alice = addUser(QStringLiteral("alice"), QStringLiteral("pw"));
        bob = addUser(QStringLiteral("bob"), QStringLiteral("pw"));
        // Both users get the same folders and preferences, so a difference between them in a test
        // comes from who is signed in. The folders must exist, as a bill with a file is not saved
        // without its store folder.
        for (qint64 uid : {alice, bob}) {
            for (const QString& folder : {BillFolder(uid), DocumentFolder(uid), SalaryFolder(uid)})
                ASSERT_TRUE(QDir().mkpath(folder));
            exec(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, 'INR', 'X')"), {uid});
            exec(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, 'USD', '')"), {uid});
        }
        actAs(alice);
        gCurrencies = {QStringLiteral("INR"), QStringLiteral("USD")};
        gBaseCurrency = QStringLiteral("INR");
        ASSERT_TRUE(m_files.isValid());
    }

    // Opens a window and casts it to T. A wrong type or unknown name is recorded as a failure but
    // still returns nullptr, so a caller that wants to stop there needs its own ASSERT.
    template <class T> T* show(const QString& name)
    {
        auto* w = qobject_cast<T*>(WindowRegistry::instance().show(name));
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Looks up a window without opening it, so a test can tell whether the program itself brought
    // it up.
    template <class T> T* loaded(const QString& name) { return WindowRegistry::instance().findAs<T>(name); }

    // The table name is joined into the SQL because a name cannot be bound as a value; the user id
    // is bound.
    int count(const QString& table, qint64 uid)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE Uid = ?"), {uid}).toInt();
    }
    // One row of a query as texts, NULL as "<null>".
    QStringList row(const QString& sql, const QVariantList& values = {})
    {
        Recordset rs;
        EXPECT_EQ(gConnection.query(sql, values, rs), DbStatus::Ok) << sql.toStdString();
        QStringList out;
        // No row gives an empty list, so a comparison with expected texts fails instead of reading
        // a row that is not there.
        if (rs.eof())
            return out;
        for (const QVariant& v : rs.rows().front())
            out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        return out;
    }
    // A file outside the application folder, as a user would pick it.
    QString makeFile(const QString& relative, const QByteArray& content)
    {
        // The relative path may name folders, which are created when missing. Using the same path
        // again overwrites the earlier file.
        const QString path = m_files.path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    static QByteArray contentOf(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty, so a missing file is noticed only where
        // some content is expected.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Makes every insert into the table fail.
    void refuseInserts(const QString& table)
    {
        // The trigger stays for the rest of the test, so rows that must succeed have to be stored
        // before this call. The table is part of its name, which lets several tables refuse at
        // once.
        exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(table));
    }
    void expectBox(const QString& prompt, int style, const QString& title = {})
    {
        // Takes the box away as well, so each expected message needs one call, in the order of
        // appearance.
        const auto box = ui->takeBox();
        EXPECT_EQ(box.prompt, prompt);
        EXPECT_EQ(box.style, style) << prompt.toStdString();
        EXPECT_EQ(box.title, title) << prompt.toStdString();
    }

    qint64 alice = 0;
    qint64 bob = 0;

private:
    QTemporaryDir m_files;
};
