#include "LedgerMonthCache.h"

#include "core/modMain.h"

#include <algorithm>

namespace {

bool sameRequest(const LedgerMonthCache::Request& a, const LedgerMonthCache::Request& b)
{
    // ComputeLedgerMonth takes only the month of the figures' date.
    return a.year == b.year && a.month == b.month && a.dayCount == b.dayCount && a.figures.year() == b.figures.year()
           && a.figures.month() == b.figures.month() && LedgerCurrency(a.currency) == LedgerCurrency(b.currency);
}

} // namespace

LedgerMonthCache::Request LedgerMonthCache::shownMonth(const QDate& anyDay, const QString& currency)
{
    return {QDate(anyDay.year(), anyDay.month(), 1), currency, anyDay.year(), anyDay.month(), anyDay.daysInMonth()};
}

const LedgerMonthCache::Kept* LedgerMonthCache::find(const Request& request, const DbVersion& now) const
{
    for (const Kept& k : m_kept)
        if (k.user == gUserId && k.version == now && sameRequest(k.request, request))
            return &k;
    return nullptr;
}

// The version is taken before the read: a change made while reading makes it older than
// what was read, never newer.
const LedgerMonthCache::Kept& LedgerMonthCache::read(const Request& request, const DbVersion& now)
{
    ++m_reads;
    LedgerMonth month = ComputeLedgerMonth(request.figures, request.currency, request.year, request.month, request.dayCount);
    // What was read from another version can never be handed out again.
    std::erase_if(m_kept, [&](const Kept& k) { return !(k.version == now) || sameRequest(k.request, request); });
    m_kept.push_front(Kept{gUserId, request, now, std::move(month)});
    if (m_kept.size() > kKept)
        m_kept.pop_back();
    return m_kept.front();
}

namespace {

DbVersion versionNow()
{
    return EnsureConnection() ? gConnection.version() : DbVersion();
}

} // namespace

LedgerMonth LedgerMonthCache::month(const Request& request)
{
    const DbVersion now = versionNow();
    if (!now.isKnown()) {
        // Nothing read now could be told apart from a later state: it is not kept.
        ++m_reads;
        return ComputeLedgerMonth(request.figures, request.currency, request.year, request.month, request.dayCount);
    }
    if (const Kept* kept = find(request, now))
        return kept->month;
    return read(request, now).month;
}

const LedgerMonth* LedgerMonthCache::readAhead(const Request& request)
{
    const DbVersion now = versionNow();
    if (!now.isKnown() || find(request, now))
        return nullptr;
    return &read(request, now).month;
}
