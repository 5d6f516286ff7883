#pragma once
// The home page: the reminder schedule with its alarms, the banner of today's important
// notes, and the figures view (a year's earnings and expenditure by month, in a table and
// a chart, or a chart over twelve years).
#include "platform/widgets/Form.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>

class Chart;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
class ScheduleLabel;
namespace ReminderSchedule {
struct Placement;
}

class frmReminder : public ListWindow {
    Q_OBJECT
public:
    explicit frmReminder(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload() override;

    // Schedule view.
    void cmdReminder_Click();
    void Timer1_Timer(); // clears the banner
    void Timer2_Timer(); // writes the banner

    // Figures view.
    void Command1_Click(); // builds and shows the figures of the year and currency in the boxes
    void cmdChartType_Click();
    void cmdApplyStyle_Click();
    void cmbCur_Click();
    void cmbYear_Click();
    void cmdBck_Click();
    void cmdFwd_Click();
    void Form_KeyDown(int keyCode, int shift);
    void FchartMain_ChartEvent(const QString& text, int value);

    // True only while a rebuild started by a currency pick runs.
    bool curchange = false;

    // Title, view buttons and banner.
    QLabel* Label1 = nullptr;
    QPushButton* cmdReminder = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label15 = nullptr;

    // The schedule view: alarm lists (red) and schedule lists, two in each place.
    QGroupBox* frameReminder = nullptr;
    ScheduleLabel* Label3 = nullptr;  // "Yearly Alarm is ON"
    ScheduleLabel* Label8 = nullptr;  // "Yearly Alarm"
    ScheduleLabel* Label7 = nullptr;  // "Half-Yearly Alarm is ON"
    ScheduleLabel* Label9 = nullptr;  // "Half-Yearly Alarm"
    ScheduleLabel* Label4 = nullptr;  // "Quaterly Alarm is ON"
    ScheduleLabel* Label11 = nullptr; // "Quaterly Alarm"
    ScheduleLabel* Label5 = nullptr;  // "Day Alarm is ON" (monthly reminders and day alarms due today)
    ScheduleLabel* Label16 = nullptr; // "Monthly Alarm"
    ScheduleLabel* Label6 = nullptr;  // "Bank Alarm is ON"
    ScheduleLabel* Label10 = nullptr; // "Bank Alarm"
    ScheduleLabel* Label12 = nullptr; // "Bill Alarm is ON"
    ScheduleLabel* Label2 = nullptr;  // "Bill Alarm"
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QFrame* Shape3 = nullptr;

    // The figures view.
    QGroupBox* frameExp = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr; // made by the first rebuild of the figures view
    QLabel* Label13 = nullptr;
    QComboBox* cmbYear = nullptr;
    QLabel* Label14 = nullptr;
    QComboBox* cmbCur = nullptr;
    QPushButton* cmdBck = nullptr;
    QPushButton* cmdFwd = nullptr;
    Chart* FchartMain = nullptr;
    QWidget* pichidecap = nullptr;
    QLabel* Label17 = nullptr;
    QPushButton* cmdApplyStyle = nullptr;
    QPushButton* cmdChartType = nullptr;

    // The banner blinks with one 700 ms timer that writes the text and clears it in turn.
    QTimer* bannerTimer = nullptr;
    QString strNoteText;            // lines joined by carriage return and line feed
    std::int16_t intChartStyle = 10;

    // The year of the figures shown; a year box holding no year falls back to it.
    int figuresYear() const { return m_lastYear; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitle();
    void buildSchedule();
    void buildFigures();
    void buildChart();
    void watchKeys();

    void loadReminders(const QDate& today);
    void loadDeposits(const QDate& today);
    void loadBills(const QDate& today);
    void loadDue(const QString& table, const QString& dateColumn, const QString& shownColumns, ScheduleLabel* alarms, ScheduleLabel* schedule,
                 const QDate& today, const std::function<QString(const QDate&)>& entryOf);
    void loadBanner(const QDate& today);
    void fillYearList(int year);
    void markEmptyLists();
    ScheduleLabel* reminderList(const ReminderSchedule::Placement& placement) const;
    static void shrinkFonts(std::initializer_list<ScheduleLabel*> labels);
    void showAlarmLists(bool alarms);

    void fillCurrencyList();
    void ensureTable();
    void writeTableTexts();
    void handOverChart(const QStringList& income, const QStringList& expense, const QStringList& labels,
                       const QString& currencyText);
    void fitChartWidth();
    void stepYear(int delta);
    void setCell(int row, int column, const QString& text);

    bool m_bannerShowsText = false;
    int m_lastYear = 0;
};
