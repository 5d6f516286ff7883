#pragma once
// Ledger months read before, each kept with the version of the database it was read from.
// A month is handed out again only while the database is still at that version, so it is
// always what a read at that moment gives; otherwise it is read anew.
#include "LedgerMonth.h"
#include "platform/services/Database.h"

#include <deque>

class LedgerMonthCache {
public:
    // What ComputeLedgerMonth is asked: the figures of `figures`' month, the day marks of the
    // calendar's month (`year`, `month`, `dayCount` days), in `currency`.
    struct Request {
        QDate figures;
        QString currency;
        int year = 0;
        int month = 0;
        int dayCount = 0;
    };
    // The month of a calendar step: its figures and marks are those of the month shown.
    static Request shownMonth(const QDate& anyDay, const QString& currency);

    // The month as ComputeLedgerMonth gives it now, for the signed-in user.
    LedgerMonth month(const Request& request);
    // Reads the month unless it is kept as it still is, so that asking for it later costs no
    // read. The month read, or nullptr when none was.
    const LedgerMonth* readAhead(const Request& request);
    void clear() { m_kept.clear(); }
    // How many months have been read from the database so far.
    int reads() const { return m_reads; }

private:
    struct Kept {
        qint64 user;
        Request request;
        DbVersion version;
        LedgerMonth month;
    };
    static constexpr std::size_t kKept = 4; // the month shown, the two beside it, one more
    const Kept* find(const Request& request, const DbVersion& now) const;
    const Kept& read(const Request& request, const DbVersion& now);
    std::deque<Kept> m_kept; // the latest read first
    int m_reads = 0;
};
