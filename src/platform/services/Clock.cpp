/*
 * Hands out the system's local time unless a valid fixed time, shared program-wide, is set.
 */
#include "Clock.h"

namespace {
QDateTime& fixedNow()
{
    static QDateTime fixed;
    return fixed;
}
}

QDateTime Clock::now()
{
    return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& when)
{
    fixedNow() = when;
}

void Clock::reset()
{
    fixedNow() = QDateTime();
}
