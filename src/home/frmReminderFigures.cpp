// The home page's figures view: a year's earnings and expenditure by month in a table and a
// chart, or a chart over twelve years, in a chosen currency.
#include "frmReminder.h"

#include "HomeLayout.h"
#include "YearFigures.h"
#include "core/frmMain.h"
#include "core/modMain.h"
#include "platform/services/Clock.h"
#include "platform/services/FigureText.h"
#include "platform/widgets/Chart.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GroupFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace HomeLayout;

namespace {

// The caption of cmdChartType names the view that the next press builds, and cmdChartType_Click
// decides by comparing it, so these texts are state too.
const QString kYearlyFigures = QStringLiteral("Yearly Figures");
const QString kMonthlyFigures = QStringLiteral("Monthly Figures");
const QString kFiguresHelp = QStringLiteral(
    "Earnings = Salary + Amount Received(Expense tab); Expenditure = Amount Spent(Expense tab) + Market Share");

// Shared by the chart and the strip of buttons, which lies over the chart's top edge and has the
// same left side and width.
constexpr int kChartLeft = 5040;
constexpr int kChartTop = 1680;
constexpr int kChartDesignedWidth = 5295;

} // namespace

// ---- Building the view -----------------------------------------------------------------------

void frmReminder::buildFigures()
{
    frameExp = new GroupFrame(QStringLiteral("Expenditure"), this);
    frameExp->setGeometry(twips(0, 1560, 5055, 6135));
    frameExp->hide();
    auto* column = new QVBoxLayout(frameExp);

    auto* boxes = new QGridLayout;
    Label13 = new QLabel(QStringLiteral("Year"), frameExp);
    Label14 = new QLabel(QStringLiteral("Select Cur"), frameExp);
    auto combo = [this] {
        auto* box = new QComboBox(frameExp);
        box->setEditable(true);          // accepts typed text, taken by the next rebuild
        // Typed text stays in the edit field and does not become a list entry; with the completer
        // off it is not completed to an entry either.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        return box;
    };
    cmbYear = combo();
    cmbCur = combo();
    // Starting entries; fillCurrencyList replaces them at the first rebuild that does not come
    // from a currency pick.
    cmbCur->addItems({QStringLiteral("INR"), QStringLiteral("GBP"), QStringLiteral("EUR"), QStringLiteral("USD")});
    cmdBck = new QPushButton(QStringLiteral("<<"), frameExp);
    cmdFwd = new QPushButton(QStringLiteral(">>"), frameExp);
    boxes->addWidget(Label13, 0, 0);
    boxes->addWidget(cmbYear, 0, 1);
    boxes->addWidget(cmdBck, 0, 2);
    boxes->addWidget(cmdFwd, 0, 3);
    boxes->addWidget(Label14, 1, 0);
    boxes->addWidget(cmbCur, 1, 1);
    column->addLayout(boxes);

    // activated is sent for a choice by the user and not for changes made in code, so the rebuild
    // can refill the boxes and set their text without calling itself again.
    connect(cmbCur, &QComboBox::activated, this, &frmReminder::cmbCur_Click);
    connect(cmbYear, &QComboBox::activated, this, &frmReminder::cmbYear_Click);
    connect(cmdBck, &QPushButton::clicked, this, &frmReminder::cmdBck_Click);
    connect(cmdFwd, &QPushButton::clicked, this, &frmReminder::cmdFwd_Click);
}

void frmReminder::buildChart()
{
    FchartMain = new Chart(this);
    FchartMain->setGeometry(twips(kChartLeft, kChartTop, kChartDesignedWidth, 6015));
    FchartMain->hide();
    connect(FchartMain, &Chart::chartEvent, this, &frmReminder::FchartMain_ChartEvent);

    // Created after the chart, so it stacks above it.
    pichidecap = new QWidget(this);
    pichidecap->setGeometry(twips(kChartLeft, kChartTop, kChartDesignedWidth, 495));
    pichidecap->setAutoFillBackground(true);
    auto* strip = new QHBoxLayout(pichidecap);
    strip->setContentsMargins(4, 2, 4, 2);
    Label17 = new QLabel(QStringLiteral("Income Vs Expenditure Figure"), pichidecap);
    Label17->setFont(verdana(9.75, true));
    cmdApplyStyle = new QPushButton(QStringLiteral("Apply Diff Style"), pichidecap);
    cmdChartType = new QPushButton(kYearlyFigures, pichidecap);
    strip->addWidget(Label17, 1);
    strip->addWidget(cmdApplyStyle);
    strip->addWidget(cmdChartType);
    pichidecap->hide();
    connect(cmdApplyStyle, &QPushButton::clicked, this, &frmReminder::cmdApplyStyle_Click);
    connect(cmdChartType, &QPushButton::clicked, this, &frmReminder::cmdChartType_Click);
}

// ---- Figures view ------------------------------------------------------------------------------

void frmReminder::fillCurrencyList()
{
    // The home currency is left out of the loop and added last, so it appears once and is present
    // even if gCurrencies lacks it. With INR, GBP, USD and home GBP the box lists INR, USD, GBP
    // and selects the last.
    cmbCur->clear();
    for (const QString& code : gCurrencies)
        if (!code.isEmpty() && code != gHomeCurrency)
            cmbCur->addItem(code);
    cmbCur->addItem(gHomeCurrency);
    cmbCur->setCurrentIndex(cmbCur->count() - 1);
    cmbCur->setEditText(gHomeCurrency);
}

void frmReminder::setCell(int row, int column, const QString& text)
{
    // A cell's item is made and styled at its first use and then belongs to the table; later
    // rebuilds change just its text. ensureTable must have run before.
    QTableWidgetItem* item = MSFlexGrid1->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        if (row == 0 || column == 0) {
            // The fixed row and column, as a grid's headings.
            item->setBackground(MSFlexGrid1->palette().button());
            item->setForeground(MSFlexGrid1->palette().buttonText());
        } else {
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        MSFlexGrid1->setItem(row, column, item);
    }
    item->setText(text);
}

// The table is made by the first rebuild: a visit that never opens the figures does not pay for it.
void frmReminder::ensureTable()
{
    if (MSFlexGrid1)
        return;
    // Fourteen rows: the headings in row 0, the months in rows 1 to 12 and the totals in row 13.
    MSFlexGrid1 = new QTableWidget(14, 3, frameExp);
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The month names need little room; the figures take the rest, enough for the words of a
    // figure too large to add up.
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setFocusPolicy(Qt::NoFocus);
    // watchKeys ran in the constructor, before the table existed, so the table needs the key
    // filter installed here.
    MSFlexGrid1->installEventFilter(this);
    // Index 0 puts the table above the boxes, and the stretch of 1 gives it the spare height.
    static_cast<QVBoxLayout*>(frameExp->layout())->insertWidget(0, MSFlexGrid1, 1);
}

void frmReminder::writeTableTexts()
{
    ensureTable();
    setCell(0, 0, QStringLiteral("Month"));
    setCell(0, 1, QStringLiteral("Earnings"));
    setCell(0, 2, QStringLiteral("Expenditure"));
    const QStringList months = YearFigures::monthLabels();
    for (int m = 1; m <= 12; ++m)
        setCell(m, 0, months[m - 1]);
    setCell(13, 0, QStringLiteral("Total"));
}

void frmReminder::Command1_Click()
{
    // The default has to be in place before fillCurrencyList, which adds and selects
    // gHomeCurrency.
    if (gHomeCurrency.isEmpty())
        gHomeCurrency = gBaseCurrency;
    // After a currency pick the list stays as it is, with the picked entry in the box; other
    // rebuilds refill it, which drops a currency not stored in gHomeCurrency.
    if (!curchange)
        fillCurrencyList();
    cmdChartType->setText(kYearlyFigures);
    frameReminder->hide();
    frameExp->show();
    pichidecap->show();
    pichidecap->raise();
    writeTableTexts();

    // A year box holding no year keeps the figures of the last year shown.
    const std::optional<int> typed = YearFigures::readYear(cmbYear->currentText());
    // " 2023" is read as 2023 and becomes the new fallback. Text such as "abc" is replaced by the
    // last year shown, so box and figures agree.
    if (typed)
        m_lastYear = *typed;
    else
        cmbYear->setEditText(QString::number(m_lastYear));
    const YearFigures::Year figures = YearFigures::monthsOf(m_lastYear, cmbCur->currentText().trimmed());

    QStringList income, expense;
    for (int m = 1; m <= 12; ++m) {
        // Table rows count months from 1, the array from 0. With salary 1000 and received -200 the
        // earnings are 1000 - (-200) = 1200; spent 300 and shares 100 give an expenditure of 400.
        const YearFigures::Period& month = figures.months[m - 1];
        income << FigureText::of(month.earnings());
        expense << FigureText::of(month.expenditure());
        setCell(m, 1, income.last());
        setCell(m, 2, expense.last());
    }
    setCell(13, 1, FigureText::of(figures.totalEarnings()));
    setCell(13, 2, FigureText::of(figures.totalExpenditure()));

    // The chart gets the same texts as the table, but chartSeries cuts them after the point, so
    // the table alone shows the decimals.
    handOverChart(income, expense, YearFigures::monthLabels(), cmbCur->currentText());
    // Cleared once the rebuild has used it; left set, it would keep later rebuilds from refilling
    // the currency list.
    curchange = false;
    fitChartWidth();
    if (frmMain* main = frmMain::loaded())
        main->Label2->setText(kFiguresHelp);
}

void frmReminder::handOverChart(const QStringList& income, const QStringList& expense, const QStringList& labels,
                                const QString& currencyText)
{
    // Style, series and parameters are handed over before draw(), so that the drawing uses the new
    // values.
    FchartMain->setChartStyle(intChartStyle);
    FchartMain->setSeriesArray(YearFigures::chartSeries(income, expense), labels);
    FchartMain->setParameters(YearFigures::chartParameters(currencyText));
    FchartMain->draw();
    FchartMain->show();
    // Keeps the button strip on top of the chart, which covers the same area.
    pichidecap->raise();
}

void frmReminder::fitChartWidth()
{
    const frmMain* main = frmMain::loaded();
    if (!main)
        return;
    // Stretches chart and strip to the edge given by the main window: an edge at 900 with the
    // chart at 340 gives 560. Without a main window, or with no room left, the present width
    // stays.
    const int width = main->chartRightEdge() - FchartMain->x();
    if (width <= 0)
        return;
    FchartMain->resize(width, FchartMain->height());
    pichidecap->resize(width, pichidecap->height());
}

void frmReminder::cmdChartType_Click()
{
    if (cmdChartType->text() == kMonthlyFigures) {
        // Command1_Click reads the year box, which the twelve-year view set to the current year,
        // so the way back leads to that year's months.
        Command1_Click();
        cmdChartType->setText(kYearlyFigures);
        return;
    }
    const int current = Clock::today().year();
    cmbYear->setEditText(QString::number(current));
    const QString currency = cmbCur->currentText();
    // For 2024 the chart starts at 2018 and its twelfth year is 2029.
    const int first = YearFigures::firstChartYear(current);
    const std::array<YearFigures::Period, 12> years = YearFigures::yearsFrom(first, currency);
    QStringList income, expense, labels;
    for (int k = 0; k < 12; ++k) {
        income << FigureText::of(years[k].earnings());
        // yearsFrom leaves share purchases out, so the expense here is the spent sum alone, unlike
        // in the month figures.
        expense << FigureText::of(years[k].spent);
        labels << QString::number(first + k);
    }
    handOverChart(income, expense, labels, currency);
    cmdChartType->setText(kMonthlyFigures);
}

void frmReminder::cmdApplyStyle_Click()
{
    ++intChartStyle;
    FchartMain->setChartStyle(intChartStyle);
    FchartMain->draw();
    // Style 18 has been drawn by now; storing 9 makes the next press draw 10, so repeated presses
    // run from 10 to 18 and round again.
    if (intChartStyle == 18)
        intChartStyle = 9;
}

void frmReminder::cmbCur_Click()
{
    gHomeCurrency = cmbCur->currentText();
    cmbYear->setFocus();
    // Must be set before the rebuild, which would otherwise clear and refill the box that the pick
    // came from.
    curchange = true;
    Command1_Click();
}

void frmReminder::cmbYear_Click()
{
    // The rebuild refills the currency box from gHomeCurrency, so the box's text is stored first;
    // a typed currency would be lost otherwise.
    gHomeCurrency = cmbCur->currentText();
    Command1_Click();
}

void frmReminder::stepYear(int delta)
{
    bool ok = false;
    const int year = cmbYear->currentText().trimmed().toInt(&ok);
    // The range is left to the rebuild: stepping back from "1" writes "0", which readYear refuses,
    // and the last year shown returns. Text that is no number stays unchanged here and is replaced
    // in the same way.
    if (ok)
        cmbYear->setEditText(QString::number(year + delta));
    gHomeCurrency = cmbCur->currentText();
    // Builds the month figures, so a step taken from the twelve-year chart leads back to the month
    // view.
    Command1_Click();
}

void frmReminder::cmdBck_Click()
{
    stepYear(-1);
}

void frmReminder::cmdFwd_Click()
{
    stepYear(+1);
}

void frmReminder::Form_KeyDown(int keyCode, int /*shift*/)
{
    // Guards direct calls too; eventFilter makes the same test before it sends 37 for left or 39
    // for right.
    if (frameExp->isHidden())
        return;
    if (keyCode == 37)
        cmdBck_Click();
    else if (keyCode == 39)
        cmdFwd_Click();
}

void frmReminder::FchartMain_ChartEvent(const QString& text, int /*value*/)
{
    // Shows the chart's own text in a message box; the value that comes with it is not used.
    MsgBox(text, Msg::OKOnly);
}
