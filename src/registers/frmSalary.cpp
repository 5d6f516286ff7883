/*
 * Lists the user's salary payments for a chosen year and currency and charts them. Combo1_Click is
 * the central step: it binds the grid, turns the listed rows into monthly figures and draws them,
 * and both loading and a change of currency go through it. cmdChartType_Click can draw yearly
 * totals instead, which it queries itself without touching the grid. Both paths leave their result
 * in arrFigures, from which drawFigures feeds the chart.
 */
#include "frmSalary.h"

#include "AttachmentStore.h"
#include "SalaryChart.h"
#include "core/frmMain.h"
#include "core/modMain.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Chart.h"
#include "platform/widgets/BoundedList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Sizes are given in twips and divided down to whole pixels: the grid is 6975 / 15 = 465 wide and
// 5535 / 15 = 369 high, the chart starts at 480, is 400 wide, and its strip is 33 high.
constexpr int kTwipsPerPixel = 15;
// Grid column read by the double click to find the slip; it depends on the column order of the
// Salary table.
constexpr int kSlipColumn = 7;
constexpr int kGridWidth = 6975 / kTwipsPerPixel;
constexpr int kGridHeight = 5535 / kTwipsPerPixel;
constexpr int kChartLeft = 7200 / kTwipsPerPixel;
constexpr int kChartDesignedWidth = 6000 / kTwipsPerPixel;
constexpr int kStripHeight = 495 / kTwipsPerPixel;
// These captions are also compared in cmdChartType_Click to decide what a click draws, so the
// button text must come from these constants.
const QString kYearlyFigures = QStringLiteral("Yearly Figures");
const QString kMonthlyFigures = QStringLiteral("Monthly Figures");

RegisterLook salaryLook()
{
    return {QStringLiteral("Salary Details"), QStringLiteral("Salary Details"), QStringLiteral("Salary"), {QStringLiteral("Month")},
            QStringLiteral("Maintain your monthly salary details here.. Kindly double click the record to view the attached "
                           "document.")};
}

// The row of the pattern's layout that holds the grid.
QHBoxLayout* gridRowOf(QWidget* window, QWidget* grid)
{
    // Looks only at the direct items of the window's layout. An item that is no layout gives a
    // null pointer, which qobject_cast passes through, so it is skipped.
    QLayout* column = window->layout();
    for (int i = 0; column && i < column->count(); ++i) {
        if (auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(i)->layout()); row && row->indexOf(grid) >= 0)
            return row;
    }
    return nullptr;
}

// The user's salary total of one year in one currency.
Money yearTotal(int year, const QString& currency)
{
    Money sum;
    const RowCondition where = SalaryChart::rowsCondition(SalaryChart::yearSpan(year), currency);
    // The user's id goes first because its ? stands before those of the appended condition; the
    // values are bound in that order.
    QVariantList values{qint64(gUserId)};
    values += where.values;
    // When the query does not return 1, the sum stays as constructed, so the year still has an
    // entry in the chart's figures.
    if (QueryRecordset(QStringLiteral("SELECT [Amount] FROM Salary WHERE Uid = ? AND ") + where.where, values) == 1) {
        for (; !gRecordset.eof(); gRecordset.MoveNext())
            sum += SalaryChart::storedAmount(gRecordset(QStringLiteral("Amount")).value());
    }
    return sum;
}

} // namespace

frmSalary::frmSalary(QWidget* parent) : RegisterWindow(salaryLook(), parent)
{
    Frame1 = new QGroupBox(QStringLiteral("Filter Criteria"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* filters = new QGridLayout(Frame1);
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    cmbCur = new QComboBox(Frame1);
    cmbCur->setObjectName(QStringLiteral("cmbCur"));
    cmbCur->setMinimumContentsLength(5);
    BoundList(cmbCur, 5);
    filters->addWidget(new QLabel(QStringLiteral("Filter for Year"), Frame1), 0, 0);
    filters->addWidget(Combo1, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Select Cur"), Frame1), 0, 2);
    filters->addWidget(cmbCur, 0, 3);
    toolRow()->addWidget(Frame1);
    toolRow()->addStretch();

    // The grid keeps its designed size; the chart stands to its right.
    gridMain->setFixedSize(kGridWidth, kGridHeight);
    // buildChartPanel also creates the two chart buttons, so it has to run before they are
    // connected below.
    if (QHBoxLayout* row = gridRowOf(this, gridMain))
        row->insertWidget(row->indexOf(gridMain) + 1, buildChartPanel(), 0, Qt::AlignTop);
    // The space below the grid and chart stays empty; the title strip keeps its height.
    if (auto* column = qobject_cast<QBoxLayout*>(layout()))
        column->addStretch(1);

    connect(Combo1, &QComboBox::activated, this, &frmSalary::Combo1_Click);
    connect(cmbCur, &QComboBox::activated, this, &frmSalary::cmbCur_Click);
    connect(cmdChartType, &QPushButton::clicked, this, &frmSalary::cmdChartType_Click);
    connect(cmdApplyStyle, &QPushButton::clicked, this, &frmSalary::cmdApplyStyle_Click);
    connect(gridMain, &DataGrid::DblClick, this, &frmSalary::gridMain_DblClick);
}

QWidget* frmSalary::buildChartPanel()
{
    // Chart and strip overlap, so they are placed by hand and not by a layout. A new width
    // therefore has to be applied to the panel, the chart and the strip separately, as Form_Load
    // does. The strip is created after the chart because Qt stacks later siblings on top.
    m_chartPanel = new QWidget(this);
    m_chartPanel->setFixedSize(kChartDesignedWidth, kGridHeight);
    FchartMain = new Chart(m_chartPanel);
    FchartMain->setObjectName(QStringLiteral("FchartMain"));
    FchartMain->setGeometry(0, 0, kChartDesignedWidth, kGridHeight);

    // The strip lies over the chart's top edge.
    pichidecap = new QWidget(m_chartPanel);
    pichidecap->setObjectName(QStringLiteral("pichidecap"));
    pichidecap->setGeometry(0, 0, kChartDesignedWidth, kStripHeight);
    // Without a filled background the chart would show through the strip.
    pichidecap->setAutoFillBackground(true);
    auto* strip = new QHBoxLayout(pichidecap);
    strip->setContentsMargins(4, 2, 4, 2);
    Label17 = new QLabel(QStringLiteral("Income Vs Expenditure Figure"), pichidecap);
    QFont bold(QStringLiteral("Verdana"));
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    Label17->setFont(bold);
    cmdApplyStyle = new QPushButton(QStringLiteral("Apply Diff Style"), pichidecap);
    cmdApplyStyle->setObjectName(QStringLiteral("cmdApplyStyle"));
    cmdChartType = new QPushButton(kYearlyFigures, pichidecap);
    cmdChartType->setObjectName(QStringLiteral("cmdChartType"));
    strip->addWidget(Label17, 1);
    strip->addWidget(cmdApplyStyle);
    strip->addWidget(cmdChartType);
    return m_chartPanel;
}

void frmSalary::Form_Load()
{
    FchartMain->setChartFilesFolder(gAppPath + QStringLiteral("/Charts"));
    // fillCurrencyBox reads this member, so it is set first.
    strBaseCurrency = gBaseCurrency;
    EnsureConnection();

    const int year = Clock::today().year();
    Combo1->clear();
    Combo1->addItems(SalaryChart::yearItems(year));
    Combo1->setCurrentText(QString::number(year));
    writeHelpText();
    fillCurrencyBox();
    intChartStyle = SalaryChart::FirstStyle;

    // The chart ends 20 twips before the main window's side panel.
    if (frmMain* main = frmMain::loaded()) {
        // A main window whose right edge is at 1000 gives the chart 1000 - 480 = 520 pixels. An
        // edge at 480 or less leaves no room, and the designed width stays.
        const int width = main->chartRightEdge() - kChartLeft;
        if (width > 0) {
            m_chartPanel->setFixedWidth(width);
            FchartMain->resize(width, FchartMain->height());
            pichidecap->resize(width, pichidecap->height());
        }
    }
    // Setting the boxes from code sends no activated signal, so the first fill is started here. It
    // comes last because it needs the connection, the year, the currency and the chart style.
    Combo1_Click();
}

void frmSalary::fillCurrencyBox()
{
    // The base currency comes last.
    cmbCur->clear();
    // Empty codes are left out, and the base currency is skipped here so that it appears once, at
    // the end, where it is then selected. With base INR, the codes USD, INR, EUR give USD, EUR,
    // INR.
    for (const QString& code : gCurrencies) {
        if (!code.isEmpty() && code != strBaseCurrency)
            cmbCur->addItem(code);
    }
    cmbCur->addItem(strBaseCurrency);
    cmbCur->setCurrentIndex(cmbCur->count() - 1);
}

void frmSalary::Combo1_Click()
{
    const int thisYear = Clock::today().year();
    // Text that spanOf cannot turn into a span falls back to the current year.
    const SalaryChart::Span span =
        SalaryChart::spanOf(Combo1->currentText(), thisYear).value_or(SalaryChart::yearSpan(thisYear));
    gridMain->bind(gConnection, look().table, gUserId, look().dateColumns,
                   SalaryChart::rowsCondition(span, cmbCur->currentText()));
    gridMain->setColumnVisible(0, false);

    // The chart shows the rows the grid lists; a grid that could not read them shows none.
    QVector<SalaryChart::Payment> payments;
    const DataGridModel* rows = gridMain->rows();
    for (int r = 0; r < rows->rowCount(); ++r) {
        // Month is read as ISO text such as 2024-03-31. Text in another form gives an invalid
        // QDate, and the payment is still passed on to monthFigures.
        payments.append({QDate::fromString(rows->value(r, QStringLiteral("Month")).toString(), Qt::ISODate),
                         rows->value(r, QStringLiteral("Amount"))});
    }
    arrFigures = SalaryChart::monthFigures(payments);
    drawFigures();
}

void frmSalary::drawFigures()
{
    // Style, figures and parameters are handed over before draw(); callers have to set arrFigures
    // first.
    FchartMain->setChartStyle(intChartStyle);
    FchartMain->setTableArray(arrFigures);
    FchartMain->setParameters(SalaryChart::parameterString(cmbCur->currentText()));
    FchartMain->draw();
}

void frmSalary::cmbCur_Click()
{
    // The currency is part of the row condition, so the grid has to be bound again, not just the
    // chart redrawn.
    Combo1_Click();
}

void frmSalary::cmdChartType_Click()
{
    // The caption names what the click will draw, not what is on show, and is changed once the
    // figures are drawn.
    if (cmdChartType->text() == kMonthlyFigures) {
        Combo1_Click();
        cmdChartType->setText(kYearlyFigures);
        return;
    }
    // Under "All" the twelve years run around the current year.
    bool isYear = false;
    // "2024" gives 2024 and sets isYear; a text that is no number leaves it false.
    int base = Combo1->currentText().trimmed().toInt(&isYear);
    if (!isYear)
        base = Clock::today().year();
    const QVector<int> years = SalaryChart::chartYears(base);
    // Filled in step with years, so that the sum at a position belongs to the year at the same
    // position. Each year costs one query.
    QVector<Money> sums;
    for (int y : years)
        sums << yearTotal(y, cmbCur->currentText());
    arrFigures = SalaryChart::yearFigures(years, sums);
    drawFigures();
    FchartMain->show();
    cmdChartType->setText(kMonthlyFigures);
}

void frmSalary::cmdApplyStyle_Click()
{
    // The style is worked out on a local int and then stored back, so that the next click and
    // drawFigures go on from it. The chart keeps its figures; only the style is set before it is
    // drawn again.
    int held = intChartStyle;
    FchartMain->setChartStyle(SalaryChart::nextStyle(held));
    intChartStyle = std::int16_t(held);
    FchartMain->draw();
}

void frmSalary::gridMain_DblClick()
{
    OpenAttachment(AttachmentKind::SalarySlip, gUserId, gridMain->currentValue(kSlipColumn).toString());
}
