#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// An amount as a whole number of ten-thousandths, so that sums are exact.
class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t tenThousandths) { Money m; m.m_units = tenThousandths; return m; }
    static Money fromWhole(std::int64_t whole) { return fromUnits(whole * Scale); }
    // Nearest ten-thousandth of a stored number (half to even).
    static Money fromDouble(double value);
    // A stored value: number, or text that parses strictly; null gives zero.
    static Money fromVariant(const QVariant& value);

    // Strict reading of a typed amount: optional sign, digits, at most one decimal separator
    // ("." or the locale's), no grouping, no currency sign, no exponent, blanks around allowed.
    static std::optional<Money> parse(const QString& text);

    std::int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    // Rounded to a whole number, half to even.
    std::int64_t roundedWhole() const;
    bool fitsInt32Whole() const;
    // "1500.5", "-20", "0": no grouping, no trailing zeros.
    QString toString() const;

    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }
    Money operator-() const { return fromUnits(-m_units); }
    Money& operator+=(Money o) { m_units += o.m_units; return *this; }
    Money& operator-=(Money o) { m_units -= o.m_units; return *this; }
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    friend bool operator==(Money a, Money b) { return a.m_units == b.m_units; }
    friend auto operator<=>(Money a, Money b) { return a.m_units <=> b.m_units; }

private:
    std::int64_t m_units = 0;
};
