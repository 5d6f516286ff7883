/*
 * Lists share holdings and, on request, writes them into a workbook whose macro downloads their
 * price histories. Command2_Click checks the dates, the connection and the rows; fillAndRun then
 * opens the workbook and writes the cells, and runWithProgress runs the macro. The MacroHost is
 * static and shared by all windows of this class, and a release asked for during a run is put off
 * until the run has returned. Events are handled while the macro runs and may delete the window,
 * so the code after that point uses only locals, file-level state and static functions.
 */
#include "frmMarketShare.h"

#include "BuildSettings.h"
#include "ShareDownload.h"
#include "calendar/DateBox.h"
#include "core/frmMain.h"
#include "core/modMain.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TextLimit.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// The part before the exclamation mark names the workbook, so it has to agree with the file that
// fillAndRun opens.
const QString kMacro = QStringLiteral("MarketHistory.xlsx!Historical_Prices");

QString serviceName()
{
    return QString::fromUtf8(BuildSettings::MarketService);
}

RegisterLook shareLook()
{
    return {QStringLiteral("Market Share"), QStringLiteral("Market Share Details"), QStringLiteral("MarketShare"), {},
            QStringLiteral("Maintain your Market Share Portfolio details here.. Click on the 'Get Latest Data' to download data "
                           "from")
                + QLatin1Char(' ') + serviceName() + QLatin1Char(' ')
                + QStringLiteral("for each Market Symbol. Please ensure internet connectivity before clicking this..")};
}

// Converts by the type the QVariant holds, without coercion: 5.0 becomes a number cell, while an
// int 5 falls to the default and gives a default-constructed CellValue. A new kind of value in the
// cell plan needs its own case here.
CellValue cellValueOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return CellValue::fromDateTime(v.toDate());
    case QMetaType::Double:
        return CellValue::fromNumber(v.toDouble());
    case QMetaType::QString:
        return CellValue::fromText(v.toString());
    default:
        return CellValue();
    }
}

// The main window lets the spreadsheet application go when it closes, whichever register
// windows have come and gone meanwhile.
void watchMainWindow()
{
    // The QPointer turns null when the main window is destroyed, so a later main window is
    // connected afresh, while repeated calls for the same one add no second connection.
    static QPointer<frmMain> watched;
    frmMain* main = frmMain::loaded();
    if (!main || watched == main)
        return;
    watched = main;
    // The lambda captures no register window and calls a static function, so it stays valid after
    // the window that set it up has gone.
    QObject::connect(main, &frmMain::releasingSpreadsheet, main, [] { frmMarketShare::releaseSpreadsheet(); });
}

// While a download runs, the spreadsheet application is in use on the stack: a release
// asked for meanwhile (the register or the main window closing) stops the download and is
// carried out when it has ended.
bool downloadRunning = false;
bool releaseAsked = false;

} // namespace

// Returns the owning pointer itself by reference, so that callers can replace or reset it. It is
// empty until the first download and again after a release.
std::unique_ptr<MacroHost>& frmMarketShare::xlApp()
{
    static std::unique_ptr<MacroHost> app;
    return app;
}

void frmMarketShare::releaseSpreadsheet()
{
    if (downloadRunning) {
        releaseAsked = true;
        return;
    }
    // With nothing held, both steps do nothing, so this may be called repeatedly.
    if (xlApp())
        xlApp()->closeAll();
    xlApp().reset();
}

frmMarketShare::frmMarketShare(QWidget* parent) : RegisterWindow(shareLook(), parent)
{
    // These two are defaults; the setters in the header can replace them up to the moment a
    // download reads them.
    m_internet = [] { return IsInternetAvailable(); };
    m_priceHistory.urlTemplate = QString::fromUtf8(BuildSettings::PriceHistoryUrl);

    // The window's own menu, above its title strip.
    menuBar = new QMenuBar(this);
    mnuMarketSymbol = menuBar->addAction(QStringLiteral("Market &Symbol Look up"));
    mnuMarketSymbol->setObjectName(QStringLiteral("mnuMarketSymbol"));
    layout()->setMenuBar(menuBar);
    connect(mnuMarketSymbol, &QAction::triggered, this, &frmMarketShare::mnuMarketSymbol_Click);

    // buildSettingsFrame creates Command1 and Command3, so it has to run before the connects
    // below.
    toolRow()->addWidget(buildSettingsFrame());
    Command2 = new QPushButton(QStringLiteral("Get the Latest Data!"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    toolRow()->addWidget(Command2, 0, Qt::AlignBottom);
    toolRow()->addStretch();
    connect(Command1, &QPushButton::clicked, this, &frmMarketShare::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMarketShare::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmMarketShare::Command3_Click);
    watchMainWindow();
}

QGroupBox* frmMarketShare::buildSettingsFrame()
{
    Frame2 = new QGroupBox(QStringLiteral("Select Share Details"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* grid = new QGridLayout(Frame2);
    // Takes the members by address, so one helper can create both rows and set the box and button
    // pointers. Each row fills columns 0 to 2 with label, box and button.
    auto dateRow = [&](int row, const QString& label, const QString& boxName, const QString& buttonName, DateBox** box,
                       QPushButton** button) {
        *box = new DateBox(Frame2);
        (*box)->setObjectName(boxName);
        (*box)->setReadOnly(false); // these two may be typed into; the picker overwrites them
        LimitText(*box, TextMax::Date);
        *button = new QPushButton(QStringLiteral(".."), Frame2);
        (*button)->setObjectName(buttonName);
        (*button)->setFixedWidth(32);
        grid->addWidget(new QLabel(label, Frame2), row, 0);
        grid->addWidget(*box, row, 1);
        grid->addWidget(*button, row, 2);
    };
    dateRow(0, QStringLiteral("Start Date"), QStringLiteral("txtStartDate"), QStringLiteral("Command3"), &txtStartDate, &Command3);
    dateRow(1, QStringLiteral("End Date"), QStringLiteral("txtEndDate"), QStringLiteral("Command1"), &txtEndDate, &Command1);
    // Puts the label in row 0 and the list in row 1, to the right of the date rows, which occupy
    // columns 0 to 2.
    auto listBox = [&](int column, const QString& label, const QString& name, const QStringList& items) {
        auto* box = new QComboBox(Frame2);
        box->setObjectName(name);
        box->addItems(items);
        grid->addWidget(new QLabel(label, Frame2), 0, column);
        grid->addWidget(box, 1, column);
        return box;
    };
    cmbFrequency = listBox(3, QStringLiteral("Frequency"), QStringLiteral("cmbFrequency"), PriceHistory::frequencies());
    cmbDataType = listBox(4, QStringLiteral("Data Type"), QStringLiteral("cmbDataType"), PriceHistory::dataTypes());
    return Frame2;
}

void frmMarketShare::Form_Load()
{
    RegisterWindow::Form_Load();
    const QDate today = Clock::today();
    // A span of 365 days is not quite a calendar year across a leap day: from 10 March 2024 it
    // reaches back to 11 March 2023.
    txtStartDate->setDate(today.addDays(-365));
    txtEndDate->setDate(today);
    // On a list that cannot be edited, setCurrentText selects the matching item and changes
    // nothing if there is none, so these texts have to match the entries PriceHistory supplies.
    cmbFrequency->setCurrentText(QStringLiteral("Monthly"));
    cmbDataType->setCurrentText(QStringLiteral("Adj Close"));
}

void frmMarketShare::Form_Unload()
{
    // During a download this only records the request; the running Command2_Click carries it out.
    releaseSpreadsheet();
}

void frmMarketShare::Command3_Click()
{
    // The flag is global and shared by both date buttons, so it is set before pick() runs: true
    // here, false for the end date.
    gPickStartDate = true;
    txtStartDate->pick();
}

void frmMarketShare::Command1_Click()
{
    gPickStartDate = false;
    txtEndDate->pick();
}

bool frmMarketShare::isOpen(const QString& wbName) const
{
    // Without a spreadsheet application the test stops at the null pointer and the answer is
    // false.
    return xlApp() && xlApp()->hasWorkbook(wbName);
}

void frmMarketShare::Command2_Click()
{
    const QString title = QString::fromLatin1(ShareDownload::MessageTitle);
    // The boxes accept typing, so the text is passed along with the date the box holds.
    const QDate start = ShareDownload::dateInBox(txtStartDate->text(), txtStartDate->date());
    const QDate end = ShareDownload::dateInBox(txtEndDate->text(), txtEndDate->date());
    // A box that holds no date cannot be measured: say which one.
    if (!start.isValid() || !end.isValid()) {
        // If both dates are invalid, the start date is the one named, since "End" is chosen only
        // when the start is valid.
        MsgBox(QStringLiteral("The %1 Date is not a valid date. Kindly change the selection.")
                   .arg(start.isValid() ? QStringLiteral("End") : QStringLiteral("Start")),
               Msg::Exclamation, title);
        return;
    }
    // An empty message means that the span is long enough for the chosen frequency.
    const QString tooShort = ShareDownload::spanMessage(start, end, cmbFrequency->currentText());
    if (!tooShort.isEmpty()) {
        MsgBox(tooShort, Msg::Exclamation, title);
        return;
    }
    if (!m_internet()) {
        MsgBox(QStringLiteral("No internet Connection!!"), Msg::Exclamation, QStringLiteral("Internet"));
        return;
    }
    // With no holdings listed there is nothing to download, and the handler ends without a
    // message.
    if (!gridMain->rows() || gridMain->rows()->rowCount() == 0)
        return;
    // The window may be unloaded while the download runs: nothing of it is touched after.
    downloadRunning = true;
    // A request left from before must not cancel the new run, because the progress hooks read this
    // flag.
    releaseAsked = false;
    const bool ran = fillAndRun(start, end);
    // Has to be false before releaseSpreadsheet is called below, which would otherwise only note
    // the request and keep the application.
    downloadRunning = false;
    // A run stopped by a closing window also comes back here, and then no error is shown.
    if (!ran && !releaseAsked)
        MsgBox(QStringLiteral("Unable to Read Excel!"), Msg::Information, {});
    releaseAsked = false;
    releaseSpreadsheet();
}

bool frmMarketShare::fillAndRun(const QDate& start, const QDate& end)
{
    // The call in the constructor does nothing when no main window is loaded at that time; this
    // one makes up for it before an application exists to be released.
    watchMainWindow();
    MacroHost::Environment environment{m_priceHistory, [](const QString& path) { return Dialogs::service().openWithDesktop(path); },
                                       {}};
    // The assignment destroys a host that is still held, so each download starts with a new one.
    xlApp() = std::make_unique<MacroHost>(environment);
    if (!xlApp()->openReadOnly(gAppPath + QStringLiteral("/MarketHistory/MarketHistory.xlsx")).ok())
        return false;
    Workbook* book = xlApp()->activeWorkbook();
    if (!book || book->sheetCount() == 0)
        return false;
    Sheet& xlSheet = book->sheet(0);

    // All that the grid and the boxes supply is read here, before the message box and the event
    // handling below give the window a chance to be unloaded.
    QVector<ShareDownload::Holding> holdings;
    const DataGridModel* rows = gridMain->rows();
    for (int r = 0; r < rows->rowCount(); ++r)
        holdings.append({rows->value(r, QStringLiteral("MarketSymbol")).toString(), rows->value(r, QStringLiteral("UnitPrice"))});
    const QVector<ShareDownload::CellWrite> plan = ShareDownload::cellPlan(
        holdings, start, end, cmbFrequency->currentText(), cmbDataType->currentText(), Clock::today());
    for (const ShareDownload::CellWrite& w : plan)
        xlSheet.setCell(w.row, w.column, cellValueOf(w.value));

    MsgBox(QStringLiteral("Please wait while the data is getting downloaded from") + QLatin1Char(' ') + serviceName()
               + QStringLiteral("! Please ensure Excel Application is installed and this will load a new window in some time.."),
           Msg::Information, {});
    QCoreApplication::processEvents();
    xlApp()->setVisible(true);
    const MacroHost::RunResult result = runWithProgress();
    QCoreApplication::processEvents();
    // The return value tells the caller whether to report a failure. A cancelled run counts as
    // handled, so the user gets no error for their own choice.
    switch (result.status) {
    case MacroHost::RunResult::Status::Ran:
    case MacroHost::RunResult::Status::Cancelled:
        return true;
    // If the workbook is not on disk either, this is an ordinary failure.
    case MacroHost::RunResult::Status::ShowFailed:
        // Written but not opened: the user is told where the workbook is.
        if (QFileInfo::exists(result.shownPath)) {
            MsgBox(result.message, Msg::Information, {});
            return true;
        }
        return false;
    case MacroHost::RunResult::Status::NoSuchMacro:
    case MacroHost::RunResult::Status::Failed:
        break;
    }
    return false;
}

// Uses no member of the window, only the static application and file-level state, so it can finish
// after the window has been deleted.
MacroHost::RunResult frmMarketShare::runWithProgress()
{
    // A modal progress dialog keeps the other windows from the user's input while the
    // window goes on painting; its Cancel stops the download.
    // Not a child of this window, which may be unloaded (and deleted) while the download runs.
    QProgressDialog progress(QStringLiteral("Downloading the price history.."), QStringLiteral("Cancel"), 0, 1);
    progress.setWindowTitle(QStringLiteral("Market Share"));
    progress.setWindowModality(Qt::ApplicationModal);
    // Zero makes the dialog appear with the first progress value instead of after the default
    // delay.
    progress.setMinimumDuration(0);
    // By default the dialog resets and hides once the value reaches the maximum, for example 5 of
    // 5, although the macro may still have work to do. Both settings keep it up until the run
    // returns.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    PriceHistory::Hooks hooks;
    hooks.progress = [&progress](int done, int total, const QString& symbol) {
        // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least
        // 1.
        progress.setMaximum(qMax(total, 1));
        // For a modal dialog setValue also processes events. That is how a click on Cancel, or the
        // closing of a window, gets through during the run.
        progress.setValue(done);
        if (!symbol.isEmpty())
            progress.setLabelText(QStringLiteral("Downloading the price history of %1..").arg(symbol));
    };
    // A postponed release counts as a cancel, so closing the window ends the download early.
    hooks.cancelled = [&progress] { return progress.wasCanceled() || releaseAsked; };
    xlApp()->setHooks(hooks);
    MacroHost::RunResult result = xlApp()->run(kMacro);
    // The hooks hold references to the local dialog, so they are removed before it goes out of
    // scope.
    xlApp()->setHooks({});
    return result;
}

void frmMarketShare::mnuMarketSymbol_Click()
{
    const QString page = QString::fromUtf8(BuildSettings::SymbolLookupUrl);
    // If the browser does not start, the message shows the address so that the user can open it by
    // hand.
    if (!Dialogs::service().openWithDesktop(page))
        MsgBox(QStringLiteral("The browser could not be started. The symbol look-up page is:\n") + page, Msg::Exclamation,
               QString::fromLatin1(ShareDownload::MessageTitle));
}
