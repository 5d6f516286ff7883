// Build step: lays out the shipped application folder (encrypted database made from
// the schema, the import template among the workbooks, and the empty attachment folders).
#include "platform/services/AppFolder.h"
#include "platform/services/Database.h"
#include "platform/services/PriceHistoryMacro.h"
#include "platform/services/Spreadsheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

// The ledger's import template: the headers of the three columns the import reads.
bool writeExpenseTemplate(const QString& path)
{
    if (QFile::exists(path))
        return true;
    Workbook book;
    Sheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
    const char* const headers[] = {"Date", "Description", "Amount"};
    for (int column = 1; column <= 3; ++column)
        sheet.setCell(1, column, CellValue::fromText(QString::fromLatin1(headers[column - 1])));
    const Spreadsheet::Result res = Spreadsheet::write(book, path);
    if (!res.ok())
        std::fprintf(stderr, "%s\n", qPrintable(res.message));
    return res.ok();
}

// The price-history workbook: the labels of the parameter cells that the share register
// fills and its macro reads.
bool writeMarketHistoryWorkbook(const QString& path)
{
    if (QFile::exists(path))
        return true;
    Workbook book;
    PriceHistoryMacro::writeLabels(book.addSheet(QStringLiteral("Market History")));
    const Spreadsheet::Result res = Spreadsheet::write(book, path);
    if (!res.ok())
        std::fprintf(stderr, "%s\n", qPrintable(res.message));
    return res.ok();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_appfolder SCHEMA.sql TARGET_DIR\n");
        return 2;
    }
    const QString schemaPath = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    for (const char* sub : {"DB", "Bills", "Document", "Salary", "Charts", "MarketHistory"})
        QDir().mkpath(target + QLatin1Char('/') + QLatin1String(sub));
    if (!writeExpenseTemplate(target + QStringLiteral("/MarketHistory/Expense.xlsx")))
        return 1;
    if (!writeMarketHistoryWorkbook(target + QStringLiteral("/MarketHistory/MarketHistory.xlsx")))
        return 1;
    const QString db = AppFolder::databasePath(target);
    // The folder may already hold a user's data: an existing database is never replaced.
    if (QFile::exists(db))
        return 0;
    QString error;
    if (!Database::createEncrypted(db, DatabaseKey::ofBuild(), QString::fromUtf8(schema.readAll()), &error)) {
        std::fprintf(stderr, "cannot create %s: %s\n", qPrintable(db), qPrintable(error));
        return 1;
    }
    return 0;
}
