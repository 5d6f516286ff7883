#pragma once
#include <QIcon>
#include <QString>

// Registers the windows of the application core with the window registry, and placeholders
// for the list windows and add dialogs that other parts of the program register later.
void registerCoreWindows();

// Unloads every loaded window, each running its own unload, `last` after all the others.
// With no window left the program ends.
void unloadEveryWindow(const QString& last);

class QLineEdit;
// Makes the box show "*" for every character typed.
void makePasswordBox(QLineEdit* box);

// The program's icon: the main window's and the notification area's.
QIcon carvelleIcon();
