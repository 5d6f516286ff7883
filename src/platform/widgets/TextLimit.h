#pragma once
// How many characters each kind of text box keeps, and the guard that holds a box to it.
//
// The columns behind the boxes are TEXT, which keeps any length, so each maximum is what an
// entry of that kind sensibly needs. Without one, Qt's own 32767 cuts a long paste silently.
#include <QString>

class QComboBox;
class QLineEdit;

namespace TextMax {
inline constexpr int UserName = 254;    // sign-in names, the password register's names: an e-mail address fits
inline constexpr int Password = 256;    // passwords of every kind
inline constexpr int Name = 100;        // people, display names, banks, branches, agents, companies, documents, identities, cities
inline constexpr int Description = 255; // descriptions, security questions and answers
inline constexpr int Note = 1000;       // the ledger's notes
inline constexpr int Address = 500;
inline constexpr int Phone = 30;
inline constexpr int Identifier = 50;   // account and bill numbers, PINs, banking ids
inline constexpr int Website = 2048;
inline constexpr int CurrencyCode = 10;
inline constexpr int MarketSymbol = 20;
inline constexpr int Amount = 40;       // amounts, paid amounts, prices, numbers of shares, exchange rates
inline constexpr int Date = 30;         // a date typed as text
inline constexpr int FilePath = 4096;
inline constexpr int Search = 255;      // search texts
}

// Holds a box to `maxLength` characters. Typing simply stops there, as in any program. A paste
// that would pass it (Ctrl+V, Shift+Insert, the context menu's Paste, a middle click, a drop)
// is refused with a message that states the maximum; the box keeps the text it had.
void LimitText(QLineEdit* box, int maxLength);
// The same for the text of an editable list box (it must be editable already). Its entries,
// listed now or later, are stored texts: the maximum grows to hold the longest of them.
void LimitText(QComboBox* editableList, int maxLength);
// A stored text shown in a limited box is never cut: the box's maximum grows to hold it.
void AdmitStoredText(QLineEdit* box, const QString& stored);
