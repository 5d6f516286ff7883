// Reading .xls workbooks (the older binary format) through FreeXL.
#include "SpreadsheetFormats.h"

#include <QDateTime>
#include <QFile>
#include <freexl.h>

namespace Spreadsheet::detail {
namespace {

class XlsHandle {
public:
    ~XlsHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    int open(const QString& path) { return freexl_open(QFile::encodeName(path).constData(), &m_handle); }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

// FreeXL hands dates over as "YYYY-MM-DD", times as "HH:MM:SS", both as "YYYY-MM-DD HH:MM:SS".
CellValue dateValue(unsigned char type, const char* text)
{
    const QString t = QString::fromUtf8(text ? text : "");
    switch (type) {
    case FREEXL_CELL_DATE:
        return CellValue::fromDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")));
    case FREEXL_CELL_TIME:
        return CellValue::fromDateTime(QDate(), QTime::fromString(t, QStringLiteral("HH:mm:ss")));
    default: {
        const QDateTime when = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return CellValue::fromDateTime(when.date(), when.time());
    }
    }
}

CellValue cellValue(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return CellValue::fromNumber(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return CellValue::fromNumber(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return CellValue::fromText(QString::fromUtf8(cell.value.text_value ? cell.value.text_value : ""));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
        CellValue v = dateValue(cell.type, cell.value.text_value);
        return v.isEmpty() ? CellValue::fromText(QString::fromUtf8(cell.value.text_value)) : v;
    }
    default:
        return {};
    }
}

} // namespace

Result readXls(const QString& path, Workbook& out, const ReadOptions& options)
{
    XlsHandle xls;
    const int opened = xls.open(path);
    if (opened == FREEXL_INVALID_CFBF_HEADER || opened == FREEXL_BIFF_WORKBOOK_NOT_FOUND)
        return failure(Status::NotAWorkbook, path, QStringLiteral("the file is not a workbook"));
    if (opened == FREEXL_INSUFFICIENT_MEMORY)
        return failure(Status::TooLarge, path, QStringLiteral("the file is too large"));
    if (opened != FREEXL_OK)
        return failure(Status::Damaged, path, QStringLiteral("the file is damaged or incomplete"));

    unsigned int info = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return failure(Status::Unsupported, path, QStringLiteral("the workbook is protected with a password"));
    Workbook book;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_DATEMODE, &info) == FREEXL_OK)
        book.setDate1904(info == FREEXL_BIFF_DATEMODE_1904);
    unsigned int sheets = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return failure(Status::NotAWorkbook, path, QStringLiteral("the workbook has no sheet"));

    qint64 budget = options.maxCells;
    for (unsigned short index = 0; index < sheets; ++index) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.get(), index, &name) != FREEXL_OK || freexl_select_active_worksheet(xls.get(), index) != FREEXL_OK)
            return failure(Status::Damaged, path, QStringLiteral("a sheet cannot be read"));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK)
            return failure(Status::Damaged, path, QStringLiteral("a sheet cannot be read"));
        if (options.maxRows > 0)
            rows = std::min(rows, unsigned(options.maxRows));
        if (options.maxColumns > 0)
            columns = std::min<unsigned short>(columns, std::min(options.maxColumns, 65535));
        Sheet& sheet = book.addSheet(QString::fromUtf8(name ? name : ""));
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(xls.get(), r, c, &cell) != FREEXL_OK)
                    return failure(Status::Damaged, path, QStringLiteral("a cell cannot be read"));
                const CellValue value = cellValue(cell);
                if (value.isEmpty())
                    continue;
                if (--budget < 0)
                    return failure(Status::TooLarge, path, QStringLiteral("it holds too many cells"));
                sheet.setCell(int(r) + 1, int(c) + 1, value);
            }
        }
        if (options.firstSheetOnly)
            break;
    }
    out = std::move(book);
    return {};
}

} // namespace Spreadsheet::detail
