#pragma once
// The ledger search, apart from its window: the amounts and notes of the signed-in user whose
// text contains the search text, over all dates and currencies.
#include "platform/services/Money.h"

#include <QDate>
#include <QString>
#include <QVector>

struct FoundAmount {
    QDate date;
    QString item;
    Money amount;      // as shown: a received amount positive
    QString currency;
};

struct FoundNote {
    QDate date;
    QString note;
};

struct LedgerSearchResult {
    QVector<FoundAmount> spent;    // amounts above 0
    QVector<FoundAmount> received; // amounts of 0 or below
    QVector<FoundNote> notes;
    bool empty() const { return spent.isEmpty() && received.isEmpty() && notes.isEmpty(); }
};

// The descriptions and notes that contain the text, its "%" and "_" taken as they are, letters
// compared ignoring their case; in the order the rows were stored. A failed query finds nothing.
LedgerSearchResult SearchLedger(const QString& text);
