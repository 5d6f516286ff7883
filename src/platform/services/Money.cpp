/*
 * Reads, rounds, adds and prints amounts held as int64 counts of ten-thousandths. Arithmetic that
 * overflows yields an invalid amount, which then passes through later sums. parse() and
 * parseEntry() share scanPlainNumber(), which collects digits and notes excess decimals without
 * rounding; parse() then rounds half to even, while parseEntry() refuses what it would have to
 * round.
 */
#include "Money.h"

#include <QLocale>
#include <cmath>
#include <limits>

Money Money::fromWhole(std::int64_t whole)
{
    std::int64_t units = 0;
    // Beyond 922337203685477 either side of zero the product no longer fits.
    if (__builtin_mul_overflow(whole, Scale, &units))
        return invalid();
    return fromUnits(units);
}

Money Money::operator-() const
{
    // The lowest int64 has no positive counterpart.
    if (!m_valid || m_units == std::numeric_limits<std::int64_t>::min())
        return invalid();
    return fromUnits(-m_units);
}

Money& Money::operator+=(Money o)
{
    // On overflow the built-in has already stored the wrapped sum in m_units; the next line
    // replaces the whole amount.
    if (!m_valid || !o.m_valid || __builtin_add_overflow(m_units, o.m_units, &m_units))
        *this = invalid();
    return *this;
}

Money& Money::operator-=(Money o)
{
    if (!m_valid || !o.m_valid || __builtin_sub_overflow(m_units, o.m_units, &m_units))
        *this = invalid();
    return *this;
}

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        return {};
    const double scaled = std::nearbyint(value * Scale); // default rounding: half to even
    // Kept a little inside the int64 range of about 9.223e18, since casting a double beyond it is
    // undefined.
    if (scaled >= 9.2e18 || scaled <= -9.2e18)
        return {};
    return fromUnits(std::int64_t(scaled));
}

Money Money::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromWhole(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        return parse(value.toString()).value_or(Money());
    }
}

namespace {

// The digits of a plain number: optional sign, digits, at most one decimal separator ("." or
// the locale's), blanks around allowed. Decimals after the fourth are kept only as far as
// rounding and refusing need them.
struct PlainNumber {
    bool negative = false;
    bool tooLarge = false;     // the whole part with its decimals is beyond the int64 range
    std::int64_t units = 0;    // the whole part and the first four decimals, unsigned
    int fifthDecimal = -1;     // -1 when there is none
    bool nonZeroAfterFifth = false;
    bool hasMoreDecimals() const { return fifthDecimal > 0 || nonZeroAfterFifth; }
};

std::optional<PlainNumber> scanPlainNumber(const QString& input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QChar localeDecimal = QLocale().decimalPoint().isEmpty() ? QLatin1Char('.') : QLocale().decimalPoint().at(0);
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    PlainNumber n;
    int i = 0;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        n.negative = text[0] == QLatin1Char('-');
        ++i;
    }
    std::int64_t whole = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    int wholeDigits = 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.') || c == localeDecimal) {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const int d = c.unicode() - '0';
        if (!seenPoint) {
            ++wholeDigits;
            // Tests before multiplying, so `whole` cannot overflow. The most is 922337203685477:
            // after 92233720368547 a 7 still fits and an 8 does not. Scanning goes on after that,
            // so a later stray character still makes the text no number.
            if (n.tooLarge || whole > (most / Money::Scale - d) / 10)
                n.tooLarge = true;
            else
                whole = whole * 10 + d;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (n.fifthDecimal < 0) {
            n.fifthDecimal = d;
        } else if (d != 0) {
            n.nonZeroAfterFifth = true;
        }
    }
    // ".5" and "5." are numbers; "-" and "." are not.
    if (wholeDigits == 0 && fracDigits == 0)
        return std::nullopt;
    // Pads to four places: "1.5" has frac 5, which becomes 5000.
    for (int k = fracDigits; k < 4; ++k)
        frac *= 10;
    // The whole part was checked digit by digit; with its decimals it must still fit.
    if (n.tooLarge || whole > (most - frac) / Money::Scale)
        n.tooLarge = true;
    else
        n.units = whole * Money::Scale + frac;
    return n;
}

} // namespace

std::optional<Money> Money::parse(const QString& input)
{
    const std::optional<PlainNumber> n = scanPlainNumber(input);
    if (!n || n->tooLarge)
        return std::nullopt;
    std::int64_t units = n->units;
    // Half to even on the magnitude, the sign being applied last: "1.00005" stays 10000 units,
    // "1.00015" goes from 10001 to 10002, and "1.000051" lies above the half and goes up to 10001.
    if (n->fifthDecimal > 5 || (n->fifthDecimal == 5 && (n->nonZeroAfterFifth || (units % 2) != 0))) {
        if (units == std::numeric_limits<std::int64_t>::max())
            return std::nullopt;
        ++units;
    }
    return fromUnits(n->negative ? -units : units);
}

MoneyEntry Money::parseEntry(const QString& text, ZeroEntry zero)
{
    using Fault = MoneyEntry::Fault;
    const std::optional<PlainNumber> n = scanPlainNumber(text);
    if (!n)
        return {Money(), Fault::NotANumber};
    if (n->tooLarge || n->units > MaxEntryUnits)
        return {Money(), Fault::TooLarge};
    // The order of the tests decides the reason given: "0.00001" is refused for its decimals, not
    // as zero. "1.50000" passes, since zeros past the fourth decimal do not count.
    if (n->hasMoreDecimals())
        return {Money(), Fault::TooManyDecimals};
    if (n->units == 0 && zero == ZeroEntry::Refused)
        return {Money(), Fault::Zero};
    return {fromUnits(n->negative ? -n->units : n->units), Fault::None};
}

QString MoneyEntry::reason() const
{
    switch (fault) {
    case Fault::None: return {};
    case Fault::NotANumber: return QStringLiteral("is not a number");
    case Fault::TooManyDecimals: return QStringLiteral("has more than four decimals");
    case Fault::Zero: return QStringLiteral("is zero");
    case Fault::TooLarge:
        return QStringLiteral("has more than nine digits before the decimal point (the largest amount is %1)")
            .arg(Money::fromUnits(Money::MaxEntryUnits).toString());
    }
    return {};
}

std::int64_t Money::roundedWhole() const
{
    // Division truncates towards zero, so a negative remainder is shifted to make q the floor and
    // r at least 0. For -2.5, q = -2 and r = -5000 become -3 and 5000; a half with odd q goes up,
    // giving -2.
    std::int64_t q = m_units / Scale;
    std::int64_t r = m_units % Scale;
    if (r < 0) {
        r += Scale;
        --q;
    }
    if (r > Scale / 2 || (r == Scale / 2 && (q % 2) != 0))
        ++q;
    return q;
}

bool Money::fitsInt32Whole() const
{
    if (!m_valid)
        return false;
    // Compared after rounding, so 2147483647.5 does not fit: it rounds to 2147483648.
    const std::int64_t w = roundedWhole();
    return w >= std::numeric_limits<std::int32_t>::min() && w <= std::numeric_limits<std::int32_t>::max();
}

QString Money::toString() const
{
    if (!m_valid)
        return {};
    const bool negative = m_units < 0;
    // Negating the lowest int64 would overflow, so 1 is added first and given back after the
    // change to unsigned.
    const std::uint64_t abs = negative ? std::uint64_t(-(m_units + 1)) + 1 : std::uint64_t(m_units);
    QString s = QString::number(abs / Scale);
    std::uint64_t frac = abs % Scale;
    if (frac != 0) {
        // 50 units of fraction are padded to "0050" and then cut to "005", so 10050 prints as
        // "1.005".
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + s : s;
}
