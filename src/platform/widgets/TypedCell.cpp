/*
 * Turns the text typed into a grid cell into the value to store, decides whether that value
 * differs from the stored one, and formats a stored value for display. parse trims the text and
 * hands it to the reader for the column's kind. On success a reader fills only *stored, on refusal
 * only *why, so the caller looks at the result before using either. The two directions share the
 * 15-digit limit, so a decimal that was accepted shows back with the digits it was typed with.
 */
#include "TypedCell.h"

#include "platform/services/DateText.h"
#include "platform/services/Money.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace TypedCell {
namespace {

// A REAL keeps 15 significant decimal digits exactly: more would be stored as another number.
constexpr int kRealDigits = 15;

bool isWholeType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isNumberType(const QVariant& v)
{
    return isWholeType(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// A whole number and a double are the same only when the double is that very whole number.
bool sameWholeAndDouble(qint64 whole, double d)
{
    // 2^63 as a double: every double below it (and from -2^63 on) converts to qint64 exactly.
    constexpr double kLimit = 9223372036854775808.0;
    // The range test comes before the cast because converting a double outside 64 bits to qint64
    // is undefined. 5.5 fails here, since its truncated value is 5.
    if (!std::isfinite(d) || d != std::trunc(d) || d >= kLimit || d < -kLimit)
        return false;
    // Comparing as integers tells 9007199254740993 from the double 9007199254740992; turned into a
    // double, the whole number would round to that same value.
    return qint64(d) == whole;
}

int significantDigits(const Money& amount)
{
    std::int64_t units = amount.units();
    if (units == 0)
        return 1;
    // Trailing zeros do not count: 15005000 units shrink to 15005, which is 5 digits. Zero has
    // returned above, as this loop would never end for it.
    while (units % 10 == 0)
        units /= 10;
    int digits = 0;
    for (; units != 0; units /= 10)
        ++digits;
    return digits;
}

bool parseWhole(const QString& typed, const QString& t, QVariant* stored, QString* why)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(t).hasMatch()) {
        *why = QStringLiteral("\"%1\" is not a whole number. This column takes whole numbers only.").arg(typed);
        return false;
    }
    // The pattern has already passed, so a failure here can only mean a number outside 64 bits,
    // such as 9223372036854775808.
    bool ok = false;
    const qlonglong value = t.toLongLong(&ok);
    if (!ok) {
        *why = QStringLiteral("\"%1\" is too large. This column takes whole numbers from %2 to %3.")
                   .arg(typed)
                   .arg(std::numeric_limits<qint64>::min())
                   .arg(std::numeric_limits<qint64>::max());
        return false;
    }
    *stored = value;
    return true;
}

bool parseReal(const QString& typed, const QString& t, QVariant* stored, QString* why)
{
    // Used only to choose the message. It also matches a lone sign or separator, hence the
    // separate search for a digit.
    static const QRegularExpression plainNumber(QStringLiteral("^[+-]?[0-9]*[.,]?[0-9]*$"));
    const std::optional<Money> amount = Money::parse(t);
    if (!amount) {
        // A number in the right form that Money cannot hold is too large, not malformed.
        *why = plainNumber.match(t).hasMatch() && t.contains(QRegularExpression(QStringLiteral("[0-9]")))
                   ? QStringLiteral("\"%1\" is too large. This column keeps numbers of at most %2 digits exactly.")
                         .arg(typed)
                         .arg(kRealDigits)
                   : QStringLiteral("\"%1\" is not a number. This column takes numbers only, such as 1500.50.").arg(typed);
        return false;
    }
    if (significantDigits(*amount) > kRealDigits) {
        *why = QStringLiteral("\"%1\" has too many digits. This column keeps numbers of at most %2 digits exactly.")
                   .arg(typed)
                   .arg(kRealDigits);
        return false;
    }
    *stored = amount->toDouble();
    return true;
}

bool parseDate(const QString& typed, const QString& t, QVariant* stored, QString* why)
{
    // The short form is tried first, so a text that both forms could read is taken as the short
    // one.
    QDate d = DateText::fromShort(t);
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid()) {
        *why = QStringLiteral("\"%1\" is not a date. Type a date such as %2.").arg(typed, DateText::toShort(QDate(2026, 12, 31)));
        return false;
    }
    *stored = DateText::toIso(d);
    return true;
}

} // namespace

// INT is looked for first, as in SQLite's own affinity rules, so "FLOATING POINT" counts as
// Integer. Date is never returned.
ColumnKind kindOfDeclaredType(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return ColumnKind::Integer;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return ColumnKind::Real;
    return ColumnKind::Text;
}

bool parse(ColumnKind kind, const QString& typed, QVariant* stored, QString* why)
{
    // Text leaves before the trimming, so its spaces are kept and an empty text stays a text
    // instead of becoming NULL.
    if (kind == ColumnKind::Text) {
        *stored = typed;
        return true;
    }
    const QString t = typed.trimmed();
    if (t.isEmpty()) {
        *stored = QVariant();
        return true;
    }
    switch (kind) {
    case ColumnKind::Integer:
        return parseWhole(typed, t, stored, why);
    case ColumnKind::Real:
        return parseReal(typed, t, stored, why);
    case ColumnKind::Date:
        return parseDate(typed, t, stored, why);
    case ColumnKind::Text:
        break;
    }
    return false;
}

bool same(const QVariant& a, const QVariant& b)
{
    const bool aEmpty = a.isNull() || a.toString().isEmpty();
    const bool bEmpty = b.isNull() || b.toString().isEmpty();
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty;
    // When either side is not a number the texts decide, so the text "5" equals the whole number
    // 5.
    if (!isNumberType(a) || !isNumberType(b))
        return a.toString() == b.toString();
    if (isWholeType(a) && isWholeType(b))
        return a.toLongLong() == b.toLongLong();
    if (isWholeType(a))
        return sameWholeAndDouble(a.toLongLong(), b.toDouble());
    if (isWholeType(b))
        return sameWholeAndDouble(b.toLongLong(), a.toDouble());
    return a.toDouble() == b.toDouble();
}

QString shown(ColumnKind kind, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    // A stored text that is not an ISO date falls through and is shown as it stands.
    if (kind == ColumnKind::Date) {
        const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
        if (d.isValid())
            return DateText::toShort(d);
    }
    // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', kRealDigits);
    return v.toString();
}

} // namespace TypedCell
