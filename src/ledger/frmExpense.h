#pragma once
#include "LedgerMonthCache.h"
#include "platform/widgets/Form.h"

#include <QDate>
#include <QPoint>
#include <QTimer>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class stCalendar;

// "Expense Details": the daily ledger on the month calendar, in one currency at a time.
// Each day is marked with the money spent, the money received and the notes recorded on it;
// three labels show the month's expenditure, income and net figures.
class frmExpense : public ListWindow {
    Q_OBJECT
public:
    explicit frmExpense(QWidget* parent = nullptr);
    ~frmExpense() override;

    // The loaded ledger, or nullptr.
    static frmExpense* loaded();
    // The loaded ledger; when it is not loaded, the ledger is shown in the main window in
    // place of the list window shown there (as the Expense toolbar button does).
    static frmExpense* open();
    // Closes the ledger and shows it again (its Load runs anew).
    static frmExpense* reopen();

    // ---- Public members other windows use -----------------------------------------
    void cmdAmt_Click();
    void cmdAmtRcvd_Click();
    void cmdNote_Click();
    void Form_Load() override;
    // Marks the calendar's month and writes the month's figures for `dt`'s month in `cr`.
    void getExpense(const QDate& dt, const QString& cr);
    // The main window's Add New on the ledger's tab.
    Q_INVOKABLE void popupAmountMenu(const QPoint& globalPos);

    // Clears the calendar's marks, computes the month for the selected day in the
    // currency box's text, and redraws the calendar (getExpense does the drawing).
    void MonthRefresh();
    // The calendar's cYear, cMonth and cDay (invalid when no day is selected).
    QDate selectedDay() const;
    // Switches a day mark of the selected day on or off, as the day menu and the dialogs do.
    void markSelectedDay(int markType, bool on);

    // How pop-up menus are run: by default QMenu::exec. Tests choose an entry instead; the
    // runner triggers the chosen action itself.
    using MenuRunner = std::function<void(QMenu& menu, const QPoint& globalPos)>;
    static void setMenuRunner(MenuRunner runner);

    // Controls.
    QPushButton* cmdBck = nullptr;
    QComboBox* cmbMonth = nullptr;
    QComboBox* cmbYear = nullptr;
    QPushButton* cmdFwd = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblSalary = nullptr;
    QLabel* lblSpend = nullptr;
    QLabel* lblNet = nullptr;
    QFrame* Line2 = nullptr;  // separators of the figures
    QFrame* Line3 = nullptr;
    QFrame* Shape1 = nullptr; // frames the second row
    QLabel* Label5 = nullptr;
    QComboBox* cmbCur = nullptr;
    QLabel* lblSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdAmt = nullptr;
    QPushButton* cmdAmtRcvd = nullptr;
    QPushButton* cmdNote = nullptr;
    stCalendar* stCalendar1 = nullptr;
    QMenu* mnuAmount = nullptr;
    QAction* mnuDebit = nullptr;
    QAction* mnuCredit = nullptr;
    QAction* mnuRemNoteAdd = nullptr;
    QAction* mnuNoteAdd = nullptr;
    QAction* mnuUploadExcel = nullptr;
    QAction* mnuDet = nullptr;
    QAction* mnuNoteView = nullptr;
    QAction* mnuDeleteAmt = nullptr;
    QAction* mnuDelNote = nullptr;

    // The button Enter presses: cmdFwd until a character is typed into the search box.
    QPushButton* defaultButton() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void Form_Resize();
    void Form_KeyDown(int keyCode);
    void cmbMonth_Click();
    void cmbYear_Click();
    void cmbCur_Click();
    void cmdBck_Click();
    void cmdFwd_Click();
    void cmdSearch_Click();
    void txtSearch_GotFocus();
    void searchBoxVisit(QEvent* event);
    void txtSearch_KeyPress();
    void stCalendar1_DayClicked(int Button, int Shift, int iDay, bool& Cancel);
    void stCalendar1_SelChanged();

    void mnuDebit_Click();
    void mnuCredit_Click();
    void mnuRemNoteAdd_Click();
    void mnuNoteAdd_Click();
    void mnuUploadExcel_Click();
    void mnuDet_Click();
    void mnuNoteView_Click();
    void mnuDeleteAmt_Click();
    void mnuDelNote_Click();

    void fillYears(int year);
    void stepMonth(int delta);
    void showDate();
    void showViewButtons();
    void layoutFigures();
    void readAheadBesideShown();
    void prepareAmountBoxes(const LedgerMonth& month);
    void openAmountDialog(const QString& debitFlag);
    // The currency the day menu works in: the box's text, or the default currency when empty.
    QString menuCurrency() const;

    // The months beside the one shown are read while the user looks, so that a step to one of
    // them costs no read (unless the database has changed since).
    LedgerMonthCache m_months;
    QTimer m_readAhead;
    bool m_searchIsDefault = false;
    bool m_searchBoxVisited = false; // emptied on this visit: presses in it now only edit
};
