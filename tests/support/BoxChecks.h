#pragma once
#include "ScriptedDialogs.h"

#include <QString>

class QComboBox;
class QWidget;

// Walks every text box of a window that a person can type into (list boxes' own included):
// each keeps a stated maximum, and a paste beyond it (Ctrl+V) is refused with the message that
// states that maximum while the box keeps its text. Returns how many boxes were checked.
int ExpectEveryTextBoxLimited(QWidget* window, ScriptedDialogs& ui);

// Every list box of a window, showing an entry of 5,000 characters, leaves the window within the
// screen's width. Each list gets its entry in turn and loses it again. Returns how many were checked.
int ExpectEveryListBounded(QWidget* window);

// The current entry of a list box as it must show: elided at the right to the box's text field.
QString ElidedEntryOf(const QComboBox& list);
// Whether the list box paints exactly what a box of its size holding `text` paints.
bool PaintsAs(QComboBox& list, const QString& text);

// A text of `length` characters, like one a person might paste or a record might hold.
QString LongText(int length, QChar fill = QLatin1Char('w'));
