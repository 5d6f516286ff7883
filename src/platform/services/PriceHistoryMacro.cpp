/*
 * Runs the price-history download on a workbook: parameters and symbols come from the first sheet,
 * PriceHistory::fetchAll does the network work, and the answers go back as new sheets plus a
 * status row. The parameters are checked before the first request, and nothing is written until
 * the downloads have ended without a cancel, so an early return leaves the workbook untouched.
 * Repeated symbols share one query, one outcome and one sheet, while the status row is filled
 * column by column. Outcomes are matched to queries by index and to columns by symbol text.
 */
#include "PriceHistoryMacro.h"

#include "DateText.h"

namespace PriceHistoryMacro {

namespace {

// Column B: column A holds the row labels, so the scan for symbols starts beside them.
constexpr int FirstColumn = 2;
constexpr int HistoryHeaderRow = 5;

// Accepts a real date cell or text, with ISO tried before the short form. Other kinds, a plain
// number included, give an invalid date, which Historical_Prices then refuses.
QDate dateOf(const CellValue& cell)
{
    switch (cell.kind()) {
    case CellValue::Kind::DateTime:
        return cell.date();
    case CellValue::Kind::Text: {
        const QDate iso = QDate::fromString(cell.text().trimmed(), Qt::ISODate);
        return iso.isValid() ? iso : DateText::fromShort(cell.text());
    }
    default:
        return {};
    }
}

CellValue text(const QString& value)
{
    return CellValue::fromText(value);
}

void writeHistorySheet(Sheet& sheet, const PriceHistory::Outcome& outcome, const PriceHistory::Query& query)
{
    sheet.setCell(1, 1, text(QStringLiteral("Market Symbol")));
    sheet.setCell(1, 2, text(outcome.symbol));
    sheet.setCell(2, 1, text(QStringLiteral("Data Type")));
    sheet.setCell(2, 2, text(query.dataType));
    sheet.setCell(3, 1, text(QStringLiteral("Frequency")));
    sheet.setCell(3, 2, text(query.frequency));
    // The failure text takes the place of the table header, so the sheet still shows which symbol,
    // data type and frequency were asked for.
    if (!outcome.ok) {
        sheet.setCell(HistoryHeaderRow, 1, text(QStringLiteral("Download failed")));
        sheet.setCell(HistoryHeaderRow, 2, text(outcome.error));
        return;
    }
    sheet.setCell(HistoryHeaderRow, 1, text(QStringLiteral("Date")));
    sheet.setCell(HistoryHeaderRow, 2, text(query.dataType));
    int row = HistoryHeaderRow + 1;
    for (const PriceHistory::Point& p : outcome.points) {
        sheet.setCell(row, 1, CellValue::fromDateTime(p.date));
        // A day without a value keeps its date and its row, with column 2 left unset. Writing 0
        // instead would look like a real price.
        if (p.value)
            sheet.setCell(row, 2, CellValue::fromNumber(*p.value));
        ++row;
    }
}

// The count is of days, those without a value included: 20 points of which 3 are empty read
// "Downloaded 20 rows".
QString statusText(const PriceHistory::Outcome& outcome)
{
    if (!outcome.ok)
        return QStringLiteral("Failed: ") + outcome.error;
    return QStringLiteral("Downloaded %1 rows").arg(outcome.points.size());
}

} // namespace

// Writes labels only, in columns A and D; Historical_Prices reads the values from the cells to
// their right, so moving a label means moving its read as well.
void writeLabels(Sheet& first)
{
    first.setCell(1, 1, text(QStringLiteral("Price History")));
    first.setCell(2, 1, text(QStringLiteral("Start Date")));
    first.setCell(3, 1, text(QStringLiteral("End Date")));
    first.setCell(2, 4, text(QStringLiteral("Frequency")));
    first.setCell(3, 4, text(QStringLiteral("Data Type")));
    first.setCell(5, 1, text(QStringLiteral("Frequency: Daily, Weekly or Monthly. Data Type: Open, High, Low, Close, "
                                            "Volume or Adj Close.")));
    first.setCell(PriceRow, 1, text(QStringLiteral("Unit Price")));
    first.setCell(SymbolRow, 1, text(QStringLiteral("Market Symbol")));
    first.setCell(StatusRow, 1, text(QStringLiteral("Status")));
}

QString sheetNameFor(const QString& symbol, const QStringList& taken)
{
    QString base = SheetName::usable(symbol, QStringLiteral("Symbol"));
    // Spreadsheet applications keep "History" for a sheet of their own.
    if (base.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        base = QStringLiteral("Symbol ") + base;
    // Uniqueness comes last because the prefix makes a new name that may itself be taken:
    // "history" becomes "Symbol history" and is then compared with the existing sheets.
    return SheetName::unique(base, taken);
}

Result Historical_Prices(Workbook& book, const Settings& settings)
{
    Result result;
    if (book.sheetCount() == 0) {
        result.error = QStringLiteral("the workbook has no sheet");
        return result;
    }
    Sheet& first = book.sheet(0);
    PriceHistory::Query base;
    base.start = dateOf(first.cell(2, 2));
    base.end = dateOf(first.cell(3, 2));
    base.frequency = first.cell(2, 5).text().trimmed();
    base.dataType = first.cell(3, 5).text().trimmed();
    // The first failing check sets the message, so the user sees one problem at a time. Validity
    // is tested before the two dates are compared.
    if (!base.start.isValid() || !base.end.isValid() || base.end < base.start)
        result.error = QStringLiteral("B2 and B3 must hold a start date and a later end date");
    else if (!PriceHistory::frequencies().contains(base.frequency))
        result.error = QStringLiteral("E2 must hold Daily, Weekly or Monthly");
    else if (!PriceHistory::dataTypes().contains(base.dataType))
        result.error = QStringLiteral("E3 must hold one of Open, High, Low, Close, Volume, Adj Close");
    if (!result.error.isEmpty())
        return result;

    // Each symbol is asked for once, however many columns hold it.
    QVector<int> columns;
    // Runs parallel to `columns`, one entry per filled column, while `queries` holds distinct
    // symbols. With AAA, BBB, AAA in B to D, `columns` is 2, 3, 4 and `symbols` has three entries,
    // but `queries` has two. The comparison is case-sensitive, so "aaa" and "AAA" are separate
    // queries.
    QStringList symbols;
    QVector<PriceHistory::Query> queries;
    for (int column = FirstColumn; column <= first.lastColumn(); ++column) {
        const CellValue cell = first.cell(SymbolRow, column);
        if (cell.isBlank())
            continue;
        const QString symbol = cell.text().trimmed();
        columns << column;
        symbols << symbol;
        if (std::none_of(queries.begin(), queries.end(), [&](const PriceHistory::Query& q) { return q.symbol == symbol; })) {
            PriceHistory::Query q = base;
            q.symbol = symbol;
            queries << q;
        }
    }

    const QVector<PriceHistory::Outcome> outcomes =
        PriceHistory::fetchAll(settings.urlTemplate, queries, settings.limits, settings.hooks);
    // One cancelled outcome discards the whole run, histories that had already arrived included.
    // This has to stay ahead of the first addSheet or setCell to keep the workbook unchanged.
    if (std::any_of(outcomes.begin(), outcomes.end(), [](const PriceHistory::Outcome& o) { return o.cancelled; })) {
        result.cancelled = true;
        return result;
    }

    // Starts from the sheets already present and grows with each new name, so a second run adds
    // further sheets beside the earlier ones, and symbols differing only in case do not collide.
    QStringList taken;
    for (int i = 0; i < book.sheetCount(); ++i)
        taken << book.sheet(i).name();
    for (int i = 0; i < outcomes.size(); ++i) {
        const QString name = sheetNameFor(outcomes[i].symbol, taken);
        taken << name;
        writeHistorySheet(book.addSheet(name), outcomes[i], queries[i]);
        (outcomes[i].ok ? result.downloaded : result.failed) << outcomes[i].symbol;
    }
    // `first` stays valid: the workbook keeps its sheets in place when more are added.
    for (int i = 0; i < columns.size(); ++i) {
        // The result is dereferenced without an end check: this relies on fetchAll returning an
        // outcome for each query with its symbol unchanged.
        const auto outcome = std::find_if(outcomes.begin(), outcomes.end(),
                                          [&](const PriceHistory::Outcome& o) { return o.symbol == symbols[i]; });
        first.setCell(StatusRow, columns[i], text(statusText(*outcome)));
    }
    first.setCell(StatusRow, 1, text(QStringLiteral("Status")));
    result.ok = true;
    return result;
}

} // namespace PriceHistoryMacro
