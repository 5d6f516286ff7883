#pragma once

// Reads the signed-in user's Preference rows, in the order they were stored, into the currency
// slots: the n-th row goes into slot n while n is below 16, later rows into no slot. A row whose
// Base is exactly "X" makes its code the base currency (rows past the sixteenth too; a later one
// wins). Slots past the last row keep what they held, and the base stays as it was when no row
// carries the flag. False when the query failed; nothing is changed then.
bool ReadCurrencySlots();

class QComboBox;
// Empties the box and lists every non-empty currency slot, in slot order, with nothing selected.
void ListCurrencySlots(QComboBox* box);
