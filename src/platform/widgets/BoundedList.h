#pragma once
// List boxes of bounded width. An entry of any length (a stored bank name of thousands of
// characters) is elided in the box and in its open list, with its full text as a tooltip,
// so it never makes a dialog wider than the screen or its buttons unreachable.
#include <QString>

class QComboBox;

// The box asks for room for `minimumCharacters` and grows to about forty at most; its open
// list is no wider than that either.
void BoundList(QComboBox* list, int minimumCharacters = 12);
// The text the box shows for its current entry: elided to the box's width when it is longer.
QString ShownListText(const QComboBox* list);
