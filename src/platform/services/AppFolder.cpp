/*
 * Picks the folder that holds the database and, when needed, fills a new one from a template.
 * resolve tries the candidates in order, and the database file under DB is what marks a folder as
 * usable. seed runs only when the per-user folder has no database but a template does.
 * unwritablePaths is a separate check on a folder already chosen and changes nothing on disk.
 */
#include "AppFolder.h"

#include "BuildSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QStringList kFolders = {QStringLiteral("DB"), QStringLiteral("Bills"), QStringLiteral("Document"),
                              QStringLiteral("Salary"), QStringLiteral("Charts"), QStringLiteral("MarketHistory")};

// mkpath also succeeds on an existing folder, whose rights are then reset to owner only; parents
// created on the way keep default rights.
bool makePrivateDir(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString dataHome()
{
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    const QString base = xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : QString::fromLocal8Bit(xdg);
    return base + QStringLiteral("/carvelle");
}
}

QString AppFolder::databasePath(const QString& appFolder)
{
    return appFolder + QStringLiteral("/DB/") + QString::fromUtf8(BuildSettings::DbFileName);
}

bool AppFolder::seed(const QString& templateDir, const QString& target, QString* error)
{
    // Checked before any folder is made, so an unusable template leaves nothing behind.
    if (!QFileInfo::exists(databasePath(templateDir))) {
        if (error)
            *error = QStringLiteral("the installed template folder has no database: ") + templateDir;
        return false;
    }
    if (!makePrivateDir(target)) {
        if (error)
            *error = target;
        return false;
    }
    for (const QString& sub : kFolders) {
        if (!makePrivateDir(target + QLatin1Char('/') + sub)) {
            if (error)
                *error = target + QLatin1Char('/') + sub;
            return false;
        }
    }
    // The other folders are only created. A subfolder the template lacks lists no files and is no
    // failure.
    for (const QString& sub : {QStringLiteral("DB"), QStringLiteral("MarketHistory"), QStringLiteral("Charts")}) {
        QDir from(templateDir + QLatin1Char('/') + sub);
        for (const QFileInfo& file : from.entryInfoList(QDir::Files)) {
            const QString to = target + QLatin1Char('/') + sub + QLatin1Char('/') + file.fileName();
            // A file already in place is kept, so seeding again does not overwrite the user's
            // data.
            if (QFileInfo::exists(to))
                continue;
            if (!QFile::copy(file.filePath(), to)) {
                if (error)
                    *error = to;
                return false;
            }
            // QFile::copy carries the source's rights over, so a read-only template would
            // otherwise give a database that cannot be written.
            QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    return true;
}

QString AppFolder::resolve(const QString& executableDir, QString* error)
{
    // This choice wins without a look for a database in it.
    const QByteArray home = qgetenv("CARVELLE_HOME");
    if (!home.isEmpty())
        return QDir(QString::fromLocal8Bit(home)).absolutePath();
    if (QFileInfo::exists(databasePath(executableDir)))
        return QDir(executableDir).absolutePath();
    const QString target = dataHome();
    if (QFileInfo::exists(databasePath(target)))
        return target;
    // A program in /opt/app/bin looks under /opt/app/share before the system folders.
    const QStringList templates = {executableDir + QStringLiteral("/../share/carvelle"),
                                   QStringLiteral("/usr/share/carvelle"), QStringLiteral("/usr/local/share/carvelle")};
    for (const QString& t : templates) {
        if (QFileInfo::exists(databasePath(t))) {
            if (!seed(t, target, error))
                return {};
            return target;
        }
    }
    if (error)
        *error = databasePath(target);
    return {};
}

QStringList AppFolder::unwritablePaths(const QString& appFolder)
{
    QStringList bad;
    const QString db = databasePath(appFolder);
    QFileInfo dbInfo(db);
    if (!dbInfo.isFile() || !dbInfo.isReadable() || !dbInfo.isWritable())
        bad << db;
    // DB itself must be writable too: the journal lives beside the database file.
    for (const QString& sub : {QStringLiteral("DB"), QStringLiteral("Bills"), QStringLiteral("Document"), QStringLiteral("Salary")}) {
        const QString path = appFolder + QLatin1Char('/') + sub;
        // A folder needs the execute right too, or the files in it cannot be reached.
        QFileInfo info(path);
        if (!info.isDir() || !info.isReadable() || !info.isWritable() || !info.isExecutable())
            bad << path;
    }
    return bad;
}
