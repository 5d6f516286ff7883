#pragma once
#include "core/RegisterWindow.h"

#include <QStringList>
#include <QVector>
#include <cstdint>

class Chart;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The salary register: the user's payments of one year (or every year) in one currency,
// and beside them a chart of that year's months or of twelve years' totals.
class frmSalary final : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmSalary(QWidget* parent = nullptr);

    void Form_Load() override;
    void Combo1_Click(); // the month view of the year and currency chosen
    void cmbCur_Click();
    void cmdChartType_Click();
    void cmdApplyStyle_Click();
    void gridMain_DblClick();

    QGroupBox* Frame1 = nullptr; // "Filter Criteria"
    QComboBox* Combo1 = nullptr; // year
    QComboBox* cmbCur = nullptr;
    Chart* FchartMain = nullptr;
    QWidget* pichidecap = nullptr;
    QLabel* Label17 = nullptr;
    QPushButton* cmdChartType = nullptr;
    QPushButton* cmdApplyStyle = nullptr;

    QString strBaseCurrency;
    std::int16_t intChartStyle = 5;
    QVector<QStringList> arrFigures; // 12 rows of (label, value)

private:
    QWidget* buildChartPanel();
    void drawFigures();
    void fillCurrencyBox();
    QWidget* m_chartPanel = nullptr;
};
