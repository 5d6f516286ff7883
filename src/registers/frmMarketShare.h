#pragma once
#include "core/RegisterWindow.h"
#include "platform/services/MacroHost.h"

#include <functional>
#include <memory>

class DateBox;
class QAction;
class QComboBox;
class QGroupBox;
class QMenuBar;
class QPushButton;

// The share register: the user's MarketShare rows, and the download of their price
// histories. The download fills the parameter cells of the shipped price-history workbook
// (symbols, unit prices, dates, frequency, data type) and runs its Historical_Prices macro,
// which fetches each symbol's history and shows the filled workbook.
class frmMarketShare final : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmMarketShare(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload() override;
    void Command1_Click(); // ".." beside the end date
    void Command2_Click(); // "Get the Latest Data!"
    void Command3_Click(); // ".." beside the start date
    void mnuMarketSymbol_Click();

    // Whether the spreadsheet application holds an open workbook of that name.
    bool isOpen(const QString& wbName) const;

    // The spreadsheet application of a download. A download lets it go when it ends; it
    // outlives this window, and the main window lets it go when it closes.
    static std::unique_ptr<MacroHost>& xlApp();
    static void releaseSpreadsheet();

    // What the download asks of the network; the build settings unless a test says otherwise.
    void setConnectivityCheck(std::function<bool()> check) { m_internet = std::move(check); }
    void setPriceHistorySettings(const PriceHistoryMacro::Settings& settings) { m_priceHistory = settings; }

    QGroupBox* Frame2 = nullptr; // "Select Share Details"
    DateBox* txtStartDate = nullptr;
    QPushButton* Command3 = nullptr;
    DateBox* txtEndDate = nullptr;
    QPushButton* Command1 = nullptr;
    QComboBox* cmbFrequency = nullptr;
    QComboBox* cmbDataType = nullptr;
    QPushButton* Command2 = nullptr;
    QMenuBar* menuBar = nullptr;
    QAction* mnuMarketSymbol = nullptr;

private:
    QGroupBox* buildSettingsFrame();
    // Steps 4 to 12 of the download; false on a failure ("Unable to Read Excel!").
    bool fillAndRun(const QDate& start, const QDate& end);
    MacroHost::RunResult runWithProgress();
    std::function<bool()> m_internet;
    PriceHistoryMacro::Settings m_priceHistory;
};
