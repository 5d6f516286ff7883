#pragma once
// Registers the reminder register and the add-reminder dialog with the window registry.
void registerReminderWindows();
