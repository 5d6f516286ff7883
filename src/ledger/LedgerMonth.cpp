#include "LedgerMonth.h"

#include "BuildSettings.h"
#include "core/modMain.h"

#include <QLocale>
#include <charconv>
#include <functional>
#include <type_traits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QVariant uid()
{
    return QVariant(qint64(gUserId));
}

// The amounts of `Amount` above 0 and those of 0 or below, over the rows of gRecordset.
void addAmounts(Money& spent, Money& received)
{
    for (; !gRecordset.eof(); gRecordset.MoveNext()) {
        const Money amount = Money::fromVariant(gRecordset(QStringLiteral("Amount")).value());
        if (amount > Money())
            spent += amount;
        else
            received += amount;
    }
}

// The month's queries read one snapshot of the database, under one read lock instead of one
// per query. Inside a transaction already begun nothing changes.
class ReadSnapshot {
public:
    ReadSnapshot() : m_active(EnsureConnection() && gConnection.execute(QStringLiteral("BEGIN"), {}) == DbStatus::Ok) {}
    ~ReadSnapshot()
    {
        if (m_active)
            gConnection.execute(QStringLiteral("COMMIT"), {});
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    bool m_active;
};

} // namespace

namespace {

// The locale's decimal separator, "." when it has none of one character.
QChar decimalPoint()
{
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 ? point.front() : QLatin1Char('.');
}

// Appends the number text of a valid amount: a month's hundreds of lines are built without
// a text of their own for each figure.
void appendNumberText(QString& out, Money amount, QChar point)
{
    const std::int64_t units = amount.units();
    const std::uint64_t magnitude = units < 0 ? std::uint64_t(-(units + 1)) + 1 : std::uint64_t(units);
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, magnitude / Money::Scale).ptr;
    if (units < 0)
        out += QLatin1Char('-');
    out += QLatin1StringView(digits, end - digits);
    std::uint64_t fraction = magnitude % Money::Scale;
    if (fraction == 0)
        return;
    char decimals[4];
    int kept = 4;
    for (int i = 3; i >= 0; --i, fraction /= 10)
        decimals[i] = char('0' + fraction % 10);
    while (decimals[kept - 1] == '0')
        --kept;
    out += point;
    out += QLatin1StringView(decimals, kept);
}

} // namespace

QString LedgerNumberText(Money amount)
{
    QString text;
    if (amount.isValid())
        appendNumberText(text, amount, decimalPoint());
    return text;
}

QString LedgerFigureText(Money figure)
{
    return figure.isValid() ? LedgerNumberText(figure) : QString::fromLatin1(kLedgerSumTooLarge);
}

QString LedgerCurrency(const QString& currency)
{
    return currency.isEmpty() ? QString::fromUtf8(BuildSettings::DefaultCurrency) : currency;
}

namespace {

// Appends stored UTF-8 text: most items and notes are plain ASCII, which goes in without a
// text of its own for each row.
void appendStored(QString& out, QByteArrayView utf8)
{
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) {
            out += QString::fromUtf8(utf8);
            return;
        }
    out += QLatin1StringView(utf8.data(), utf8.size());
}

// One stored amount on its day: money spent above 0, money received (shown positive) at 0 or below.
template <class Item> void addAmount(LedgerDay& d, Money amount, const Item& item, QChar point)
{
    d.hasAmounts = true;
    QString* text = nullptr;
    if (amount > Money()) {
        d.spent += amount;
        text = &d.spentText;
    } else {
        d.received -= amount;
        amount = -amount;
        text = &d.receivedText;
    }
    if (amount.isValid())
        appendNumberText(*text, amount, point);
    *text += text == &d.spentText ? QLatin1StringView(" spend for:") : QLatin1StringView(" received as:");
    if constexpr (std::is_same_v<Item, QByteArrayView>)
        appendStored(*text, item);
    else
        *text += item;
    *text += kCrLf;
}

// The day of a stored date ("YYYY-MM-DD") when it is one of days 1 to `days`, else 0.
int dayOfMonth(QByteArrayView iso, int days)
{
    const auto digit = [&iso](int i) { return iso[i] >= '0' && iso[i] <= '9' ? iso[i] - '0' : -100; };
    if (iso.size() != 10)
        return 0;
    const int d = digit(8) * 10 + digit(9);
    return d >= 1 && d <= days ? d : 0;
}

// Reads a query's rows one at a time into `fill`, which starts empty. A query that fails
// counts as one without rows, as with QueryRecordset: what it handed over is dropped.
template <class T> void readRows(T& fill, const QString& sql, const QVariantList& values, const std::function<void(const DbRow&)>& each)
{
    const auto visit = [&each](const DbRow& row) {
        each(row);
        return true;
    };
    if (!EnsureConnection() || gConnection.forEachRow(sql, values, visit) != DbStatus::Ok)
        fill = T();
}

} // namespace

LedgerDay ReadLedgerDayAmounts(const QDate& day, const QString& currency)
{
    LedgerDay d;
    // Dates are stored without a time of day, so "from the day to the same day" is the day
    // itself; on the equality the index hands the rows over in the order they were stored.
    if (QueryRecordset(QStringLiteral("SELECT SpendOnItem, Amount FROM ExpCalculator WHERE Uid = ? AND [Date] = ? AND Curr = ? ORDER BY rowid"),
                       {uid(), day, currency}) != 1)
        return d;
    const QChar point = decimalPoint();
    for (; !gRecordset.eof(); gRecordset.MoveNext())
        addAmount(d, Money::fromVariant(gRecordset(QStringLiteral("Amount")).value()), gRecordset(QStringLiteral("SpendOnItem")).text(), point);
    return d;
}

// The month is read with one query for each table, its rows grouped by day here: in date
// order and, within a day, in the order they were stored, as a query for each day gives them.
LedgerMonth ComputeLedgerMonth(const QDate& dt, const QString& currency, int shownYear, int shownMonth, int dayCount)
{
    const ReadSnapshot snapshot;
    LedgerMonth m;
    m.currency = LedgerCurrency(currency);
    m.firstDay = QDate(dt.year(), dt.month(), 1);
    m.lastDay = QDate(dt.year(), dt.month(), dt.daysInMonth());
    const int days = std::max(dayCount, 0);
    m.days.resize(std::size_t(days));
    const QDate shownFirst(shownYear, shownMonth, 1);
    const QDate shownLast(shownYear, shownMonth, std::max(days, 1));
    const bool figuresOfShownMonth = m.firstDay == shownFirst && m.lastDay == shownLast;
    const QChar point = decimalPoint();

    // The rows are read as they come, into the days they fall on.
    struct Amounts {
        std::vector<LedgerDay> days;
        Money spent, received;
    } amounts{std::vector<LedgerDay>(std::size_t(days)), {}, {}};
    if (days > 0)
        readRows(amounts,
                 QStringLiteral("SELECT [Date], SpendOnItem, Amount FROM ExpCalculator WHERE Uid = ? AND [Date] BETWEEN ? AND ? AND Curr = ? "
                                "ORDER BY [Date], rowid"),
                 {uid(), shownFirst, shownLast, m.currency}, [&](const DbRow& row) {
                     const Money amount = Money::fromVariant(row.value(2));
                     if (const int d = dayOfMonth(row.utf8(0), days))
                         addAmount(amounts.days[std::size_t(d - 1)], amount, row.utf8(1), point);
                     (amount > Money() ? amounts.spent : amounts.received) += amount;
                 });
    amounts.days.resize(std::size_t(days));
    m.days = std::move(amounts.days);
    if (figuresOfShownMonth) {
        m.expenditure = amounts.spent;
        m.monthReceived = amounts.received;
    } else if (QueryRecordset(QStringLiteral("SELECT Amount FROM ExpCalculator WHERE Uid = ? AND [Date] BETWEEN ? AND ? AND Curr = ?"),
                              {uid(), m.firstDay, m.lastDay, m.currency}) == 1) {
        addAmounts(m.expenditure, m.monthReceived);
    }

    // The notes of a day, each on a line of its own after "Note Says:".
    std::vector<QString> notes(static_cast<std::size_t>(days));
    if (days > 0)
        readRows(notes, QStringLiteral("SELECT [Date], Note FROM Notes WHERE Uid = ? AND [Date] BETWEEN ? AND ? ORDER BY [Date], rowid"),
                 {uid(), shownFirst, shownLast}, [&](const DbRow& row) {
                     if (const int d = dayOfMonth(row.utf8(0), days)) {
                         QString& text = notes[std::size_t(d - 1)];
                         if (text.isNull())
                             text = QStringLiteral("Note Says:");
                         text += kCrLf;
                         appendStored(text, row.utf8(1));
                     }
                 });
    for (std::size_t d = 0; d < notes.size(); ++d) {
        m.days[d].hasNotes = !notes[d].isNull();
        m.days[d].noteText = std::move(notes[d]);
    }

    readRows(m.salary, QStringLiteral("SELECT Amount FROM Salary WHERE Uid = ? AND [Month] BETWEEN ? AND ? AND Curr = ?"),
             {uid(), m.firstDay, m.lastDay, m.currency}, [&](const DbRow& row) { m.salary += Money::fromVariant(row.value(0)); });
    return m;
}

bool LedgerMarkFits(Money dayTotal)
{
    return dayTotal.fitsInt32Whole();
}

bool LedgerDayTotalFits(const QDate& day, const QString& currency, Money amount)
{
    const LedgerDay d = ReadLedgerDayAmounts(day, currency);
    const Money total = amount > Money() ? d.spent + amount : d.received - amount;
    return LedgerMarkFits(total);
}
