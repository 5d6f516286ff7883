#pragma once
#include <QString>
#include <QStringList>

// Where the data lives: CARVELLE_HOME; else the program's folder when it holds the
// database; else the per-user data folder, seeded from the installed template folder.
namespace AppFolder {
QString resolve(const QString& executableDir, QString* error);
// Copies the template (database, workbooks, empty folders) into a new folder, private to the user.
bool seed(const QString& templateDir, const QString& target, QString* error);
QString databasePath(const QString& appFolder);
// The start-up rights check: the paths that cannot be read and written (empty when all is well).
QStringList unwritablePaths(const QString& appFolder);
}
