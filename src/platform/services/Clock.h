#pragma once
#include <QDate>
#include <QDateTime>
#include <functional>

// The one source of "now" for every date rule; tests fix the day with Clock::setFixed.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void setFixed(const QDateTime& when);
    static void reset();
};
