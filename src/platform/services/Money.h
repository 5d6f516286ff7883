#pragma once
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

struct MoneyEntry;

// An amount as a whole number of ten-thousandths, so that sums are exact.
//
// Arithmetic is checked: a sum, difference or negation that does not fit gives an amount that
// is not valid, and every later step keeps it so. A figure built from such an amount is never
// shown as a number (a wrapped sum would be a plausible wrong figure); callers ask isValid().
class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t tenThousandths) { Money m; m.m_units = tenThousandths; return m; }
    // Not valid when `whole` has no room for its decimals.
    static Money fromWhole(std::int64_t whole);
    static constexpr Money invalid() { Money m; m.m_valid = false; return m; }
    // Nearest ten-thousandth of a stored number (half to even).
    static Money fromDouble(double value);
    // A stored value: number, or text that parses strictly; null gives zero.
    static Money fromVariant(const QVariant& value);

    // Strict reading of a plain number: optional sign, digits, at most one decimal separator
    // ("." or the locale's), no grouping, no currency sign, no exponent, blanks around allowed;
    // a fifth decimal rounds half to even. Stored values are read so.
    static std::optional<Money> parse(const QString& text);

    // The largest amount a person may enter, 999999999.9999: a hundred thousand rows of such
    // amounts still sum far within range, and one of them alone fits a day's 32-bit total.
    static constexpr std::int64_t MaxEntryUnits = 9'999'999'999'999;
    enum class ZeroEntry { Refused, Allowed };
    // Strict reading of an amount a person enters to be summed: the plain number of parse(),
    // never rounded (a non-zero digit after the fourth decimal is refused), at most
    // MaxEntryUnits either side of zero, and not zero unless allowed. Stored values keep parse().
    static MoneyEntry parseEntry(const QString& text, ZeroEntry zero = ZeroEntry::Refused);

    std::int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    // Rounded to a whole number, half to even.
    std::int64_t roundedWhole() const;
    bool fitsInt32Whole() const; // false for an amount that is not valid
    // "1500.5", "-20", "0": no grouping, no trailing zeros; empty for an amount that is not valid.
    QString toString() const;

    bool isValid() const { return m_valid; }
    bool isZero() const { return m_valid && m_units == 0; }
    bool isNegative() const { return m_valid && m_units < 0; }
    Money operator-() const;
    Money& operator+=(Money o);
    Money& operator-=(Money o);
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    // Two invalid amounts are equal; an invalid amount orders below every valid one.
    friend bool operator==(Money a, Money b) { return a.m_valid == b.m_valid && (!a.m_valid || a.m_units == b.m_units); }
    friend std::strong_ordering operator<=>(Money a, Money b)
    {
        if (a.m_valid != b.m_valid)
            return a.m_valid ? std::strong_ordering::greater : std::strong_ordering::less;
        return a.m_valid ? a.m_units <=> b.m_units : std::strong_ordering::equal;
    }

private:
    std::int64_t m_units = 0;
    bool m_valid = true;
};

// An entered amount, or why it is refused.
struct MoneyEntry {
    enum class Fault { None, NotANumber, TooManyDecimals, Zero, TooLarge };
    Money amount;
    Fault fault = Fault::None;

    bool ok() const { return fault == Fault::None; }
    // What is wrong with it, worded to follow "The amount ...": "is not a number", "has more
    // than four decimals", "is zero", or the digits rule with the largest amount; empty when ok.
    QString reason() const;
};
