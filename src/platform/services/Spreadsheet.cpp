/*
 * Entry points for workbook files, with the date and number-format helpers that go with them.
 * Reading checks existence and size first, then picks the .xlsx or .xls reader from the leading
 * bytes, so a wrong file extension does no harm. Showing a workbook means choosing a free name,
 * writing the file and handing its path to the desktop opener, in that order. Failures come back
 * as a Result with a status and a message for the user.
 */
#include "Spreadsheet.h"

#include "SpreadsheetFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace Spreadsheet {
namespace {

enum class FileKind { Unreadable, Zip, Compound, Other };

FileKind sniff(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return FileKind::Unreadable;
    // A file shorter than eight bytes gives a shorter array, which cannot equal the compound
    // signature and so ends as Other unless it starts like a zip.
    const QByteArray head = f.read(8);
    if (head.startsWith(QByteArrayLiteral("PK\x03\x04")))
        return FileKind::Zip;
    if (head == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return FileKind::Compound;
    return FileKind::Other;
}

} // namespace

Result read(const QString& path, Workbook& out, const ReadOptions& options)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return detail::failure(Status::NotFound, path, QStringLiteral("the file does not exist"));
    // Tested before the content is opened, so an oversized file costs no reading.
    if (info.size() > options.maxFileBytes)
        return detail::failure(Status::TooLarge, path, QStringLiteral("the file is too large"));
    switch (sniff(path)) {
    case FileKind::Unreadable:
        return detail::failure(Status::NotFound, path, QStringLiteral("the file cannot be read"));
    case FileKind::Zip:
        return detail::readXlsx(path, out, options);
    case FileKind::Compound:
        return detail::readXls(path, out, options);
    case FileKind::Other:
        break;
    }
    return detail::failure(Status::NotAWorkbook, path, QStringLiteral("the file is not a workbook"));
}

Result write(const Workbook& workbook, const QString& path)
{
    return detail::writeXlsx(workbook, path);
}

QString freeFileName(const QString& folder, const QString& baseName, const QString& suffix)
{
    const QDir dir(folder);
    QString candidate = dir.filePath(baseName + suffix);
    // Numbering starts at 2 because the plain name counts as the first: with "Report.xlsx" and
    // "Report (2).xlsx" present, the result is "Report (3).xlsx".
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(QStringLiteral("%1 (%2)%3").arg(baseName).arg(n).arg(suffix));
    return candidate;
}

Result showInApplication(const Workbook& workbook, const QString& folder, const QString& baseName,
                         const DesktopOpener& open, QString* writtenPath)
{
    const QString path = freeFileName(folder, baseName);
    if (Result res = write(workbook, path); !res.ok())
        return res;
    // Set before the opener runs, so the caller has the path even when opening fails and the file
    // stays on disk.
    if (writtenPath)
        *writtenPath = path;
    if (!open || !open(path))
        return {Status::OpenFailed,
                QStringLiteral("No spreadsheet application could open the workbook. It has been saved as:\n%1")
                    .arg(QDir::toNativeSeparators(path))};
    return {};
}

QDate serialToDate(double serial, bool date1904)
{
    // 2958465 is 31 December 9999 in the 1900 system, the last day accepted. Infinities and NaN
    // must go before the conversion to an integer, which is undefined for them.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return {};
    const qint64 days = qint64(std::floor(serial));
    if (date1904)
        return QDate(1904, 1, 1).addDays(days);
    // The 1900 system counts a 29 February 1900 that never was (day 60): days before it
    // are counted from 31 December 1899, the others from 30 December 1899.
    if (days == 0)
        return {};
    if (days < 60)
        return QDate(1899, 12, 31).addDays(days);
    // The invented day shares 28 February with day 59; day 61 is then 1 March 1900, in step with
    // the later base date.
    if (days == 60)
        return QDate(1900, 2, 28);
    return QDate(1899, 12, 30).addDays(days);
}

QTime serialToTime(double serial)
{
    if (!std::isfinite(serial) || serial < 0)
        return {};
    const double fraction = serial - std::floor(serial);
    // Rounds to whole seconds, as binary fractions rarely hit them exactly: 0.75 gives 64800,
    // which is 18:00. A fraction such as 0.999999 rounds to 86400 and reads as 00:00.
    const qint64 seconds = qint64(std::llround(fraction * 86400.0));
    if (seconds <= 0 || seconds >= 86400)
        return QTime(0, 0);
    return QTime(0, 0).addSecs(int(seconds));
}

namespace detail {

Result failure(Status status, const QString& path, const QString& what)
{
    return {status, QStringLiteral("%1 cannot be read: %2.").arg(QDir::toNativeSeparators(path), what)};
}

// Tells whether a cell's number is to be read as a date or time, first by the format's id and then
// by scanning its code for a date letter. "[Red]0.00" is no date, while "[$-409]d mmm" is one as
// soon as the scan meets the d.
bool isDateFormat(int numFmtId, const QString& code)
{
    // The built-in date and time formats, the East Asian ones included.
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36) || (numFmtId >= 45 && numFmtId <= 47)
        || (numFmtId >= 50 && numFmtId <= 58) || (numFmtId >= 71 && numFmtId <= 81))
        return true;
    if (code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return false;
    // Only the first section counts; quoted texts, escaped characters and [..] blocks other
    // than elapsed time ([h], [mm], [ss]) are no date parts.
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // These three take the next character as their argument, so it is skipped: the d in
            // "0\d" is literal text.
            ++i;
        } else if (c == QLatin1Char(';')) {
            return false;
        } else if (c == QLatin1Char('[')) {
            const int close = int(code.indexOf(QLatin1Char(']'), i));
            if (close < 0)
                return false;
            // Elapsed time is [h], [mm], [ss]: one letter repeated (not a colour such as [Magenta]).
            const QString inner = code.mid(i + 1, close - i - 1).toLower();
            if (!inner.isEmpty() && QStringLiteral("hms").contains(inner[0]) && inner.count(inner[0]) == inner.size())
                return true;
            // Moves to the closing bracket, and the loop's own step then passes it, so letters
            // inside a colour or locale block are not tested.
            i = close;
        } else {
            const QChar l = c.toLower();
            if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y') || l == QLatin1Char('h') || l == QLatin1Char('s'))
                return true;
        }
    }
    return false;
}

} // namespace detail
} // namespace Spreadsheet
