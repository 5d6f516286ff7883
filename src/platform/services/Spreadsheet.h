#pragma once
#include "Workbook.h"

#include <QString>
#include <functional>

// Reading and writing workbook files, in place of driving a spreadsheet application.
// .xlsx is read with libzip and QXmlStreamReader; .xls with FreeXL, in a reader process of its
// own (carvelle-xls-reader, beside the program); .xlsx is written with libxlsxwriter. The kind
// of a file is told by its content, not by its name.
namespace Spreadsheet {

enum class Status {
    Ok,
    NotFound,      // no such file, or it cannot be read
    NotAWorkbook,  // the file is no workbook of a kind this layer reads
    Damaged,       // a workbook whose content is cut short or broken
    TooLarge,      // the file, one of its parts or its cells pass the limits below
    Unsupported,   // a workbook this layer cannot open (protected with a password, ...)
    WriteFailed,   // the file could not be written
    OpenFailed,    // written, but the desktop could not open it
};

struct Result {
    Status status = Status::Ok;
    QString message; // for the user: what went wrong, with the file's path
    bool ok() const { return status == Status::Ok; }
};

struct ReadOptions {
    bool firstSheetOnly = false;
    // Cells beyond these are skipped while reading (0: no bound of our own).
    int maxRows = 0;
    int maxColumns = 0;
    // Limits against files that would take the program's memory or time.
    qint64 maxFileBytes = qint64(64) << 20;
    // One part of an .xlsx, unpacked; and what the .xls reader may hand back.
    qint64 maxPartBytes = qint64(64) << 20;
    // A part that unpacks to more than this many times its packed size (and beyond
    // kRatioGraceBytes) is a zip bomb, not a workbook.
    int maxPackRatio = 100;
    // Cells kept; for .xls also the positions the reader walks, which it does filled or not.
    qint64 maxCells = 5'000'000;
    int maxSheets = 1024;
    // How long the .xls reader may take, from its start to its end.
    int maxMilliseconds = 5000;
};
// Parts that unpack to no more than this are never refused for their packing ratio.
inline constexpr qint64 kRatioGraceBytes = qint64(1) << 20;

Result read(const QString& path, Workbook& out, const ReadOptions& options = {});
// The .xls reader program: by default carvelle-xls-reader in the program's own folder
// (tests and benchmarks, which run from elsewhere, name the one the build made).
void setXlsReaderPath(const QString& path);
QString xlsReaderPath();
// Writes an .xlsx file; an existing file of that name is replaced only once the new one is complete.
Result write(const Workbook& workbook, const QString& path);

// `baseName` + suffix in `folder`, or "baseName (2)" + suffix, "(3)", ... when that is taken.
QString freeFileName(const QString& folder, const QString& baseName, const QString& suffix = QStringLiteral(".xlsx"));

// Opens a file with the desktop's application; true when it was handed over.
using DesktopOpener = std::function<bool(const QString& path)>;

// "Open in a visible spreadsheet application": writes the workbook to a new file in `folder`
// (named after `baseName`, never over an existing file) and opens that with the desktop's
// application. `writtenPath` receives the new file's path. When the desktop cannot open it,
// the result says where the file is, so the user can open it by hand.
Result showInApplication(const Workbook& workbook, const QString& folder, const QString& baseName,
                         const DesktopOpener& open, QString* writtenPath = nullptr);

// Day numbers of the two date systems of spreadsheet files.
QDate serialToDate(double serial, bool date1904);
QTime serialToTime(double serial);
}
