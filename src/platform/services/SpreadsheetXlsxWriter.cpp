// Writing .xlsx workbooks through libxlsxwriter.
#include "SpreadsheetFormats.h"

#include "DateText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

namespace Spreadsheet::detail {
namespace {

// The locale's short date form in the letters of spreadsheet number formats (m for month).
QByteArray dateFormatCode()
{
    QString code = DateText::shortFormat();
    code.replace(QLatin1Char('M'), QLatin1Char('m'));
    return code.toUtf8();
}

// Day number (and fraction of a day) of the 1900 date system.
double toSerial(const QDate& date, const QTime& time)
{
    double serial = 0;
    if (date.isValid()) {
        const QDate epoch = date < QDate(1900, 3, 1) ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
        serial = double(epoch.daysTo(date));
    }
    if (time.isValid())
        serial += QTime(0, 0).msecsTo(time) / 86400000.0;
    return serial;
}

class XlsxOut {
public:
    explicit XlsxOut(const QString& path) : m_book(workbook_new(QFile::encodeName(path).constData()))
    {
        if (!m_book)
            return;
        m_date = workbook_add_format(m_book);
        format_set_num_format(m_date, dateFormatCode().constData());
        m_dateTime = workbook_add_format(m_book);
        format_set_num_format(m_dateTime, (dateFormatCode() + " hh:mm:ss").constData());
        m_time = workbook_add_format(m_book);
        format_set_num_format(m_time, "hh:mm:ss");
    }
    ~XlsxOut()
    {
        if (m_book)
            workbook_close(m_book); // only after a failure: the file is removed by the caller
    }
    bool valid() const { return m_book != nullptr; }

    // An error text, or empty on success. `name` is the sheet's name, or for a sheet without
    // one a name of its own.
    QString addSheet(const Sheet& sheet, const QString& name)
    {
        lxw_worksheet* ws = workbook_add_worksheet(m_book, name.toUtf8().constData());
        if (!ws)
            return QStringLiteral("the sheet name \"%1\" cannot be used").arg(name);
        for (const auto& [at, value] : sheet.cells()) {
            const lxw_error e = writeCell(ws, lxw_row_t(at.first - 1), lxw_col_t(at.second - 1), value);
            if (e != LXW_NO_ERROR)
                return QStringLiteral("cell %1: %2").arg(CellRef::name(at.first, at.second), QString::fromUtf8(lxw_strerror(e)));
        }
        return {};
    }

    QString close()
    {
        const lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        return e == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(e));
    }

private:
    lxw_error writeCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t column, const CellValue& value)
    {
        switch (value.kind()) {
        case CellValue::Kind::Empty:
            return LXW_NO_ERROR;
        case CellValue::Kind::Text:
        case CellValue::Kind::Error:
            return worksheet_write_string(ws, row, column, value.text().toUtf8().constData(), nullptr);
        case CellValue::Kind::Number:
            return worksheet_write_number(ws, row, column, value.number(), nullptr);
        case CellValue::Kind::Boolean:
            return worksheet_write_boolean(ws, row, column, value.boolean() ? 1 : 0, nullptr);
        case CellValue::Kind::DateTime: {
            const bool hasTime = value.time().isValid() && value.time() != QTime(0, 0);
            lxw_format* format = !value.date().isValid() ? m_time : (hasTime ? m_dateTime : m_date);
            return worksheet_write_number(ws, row, column, toSerial(value.date(), value.time()), format);
        }
        }
        return LXW_NO_ERROR;
    }

    lxw_workbook* m_book = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_dateTime = nullptr;
    lxw_format* m_time = nullptr;
};

// The names the sheets are written under. A sheet without a name gets "SheetN" (N its place),
// made unlike every other name: left to libxlsxwriter it would get that name even when another
// sheet already has it, and the whole file could not be written.
QStringList sheetNames(const Workbook& workbook)
{
    QStringList names;
    for (int i = 0; i < workbook.sheetCount(); ++i)
        names << workbook.sheet(i).name();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty())
            names[i] = SheetName::unique(QStringLiteral("Sheet%1").arg(i + 1), names);
    }
    return names;
}

Result writeFailure(const QString& path, const QString& why)
{
    return {Status::WriteFailed, QStringLiteral("%1 cannot be written: %2.").arg(QDir::toNativeSeparators(path), why)};
}

} // namespace

Result writeXlsx(const Workbook& workbook, const QString& path)
{
    const QFileInfo target(path);
    if (!QFileInfo(target.absolutePath()).isDir())
        return writeFailure(path, QStringLiteral("its folder does not exist"));
    // Written beside the target first, so a failure never leaves half a file under its name.
    const QString partial = target.absoluteDir().filePath(QStringLiteral(".%1.part").arg(target.fileName()));
    QFile::remove(partial);
    QString why;
    {
        XlsxOut out(partial);
        if (!out.valid())
            return writeFailure(path, QStringLiteral("the file cannot be made"));
        const QStringList names = sheetNames(workbook);
        for (int i = 0; i < workbook.sheetCount() && why.isEmpty(); ++i)
            why = out.addSheet(workbook.sheet(i), names[i]);
        if (workbook.sheetCount() == 0)
            why = out.addSheet(Sheet(), QStringLiteral("Sheet1"));
        if (why.isEmpty())
            why = out.close();
    }
    if (why.isEmpty() && QFileInfo::exists(path) && !QFile::remove(path))
        why = QStringLiteral("the existing file cannot be replaced");
    if (why.isEmpty() && !QFile::rename(partial, path))
        why = QStringLiteral("the file cannot be moved into place");
    if (!why.isEmpty()) {
        QFile::remove(partial);
        return writeFailure(path, why);
    }
    return {};
}

} // namespace Spreadsheet::detail
