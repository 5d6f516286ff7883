#pragma once
#include "core/RegisterWindow.h"

// The reminder register. A reminder's Disable set to "1" keeps it off the home page.
class frmReminderSettings final : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmReminderSettings(QWidget* parent = nullptr);
};
