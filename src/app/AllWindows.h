#pragma once
// Every window of the program, registered by name with the window registry.
#include "calendar/CalendarWindows.h"
#include "core/CoreWindows.h"
#include "home/HomeWindows.h"
#include "home/ReminderWindows.h"
#include "ledger/LedgerWindows.h"
#include "registers/RegisterWindows.h"

inline void registerProgramWindows()
{
    registerCoreWindows();
    registerCalendarWindows();
    registerHomeWindows();
    registerReminderWindows();
    registerLedgerWindows();
    registerRegisterWindows();
}
