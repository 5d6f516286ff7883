#include "frmExpense.h"

#include "LedgerLayout.h"
#include "LedgerMonth.h"
#include "platform/widgets/DeferredPaintButton.h"
#include "calendar/stCalendar.h"
#include "core/frmMain.h"
#include "core/modMain.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/widgets/WindowRegistry.h"
#include "platform/widgets/TextLimit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

using LedgerLayout::place;
using LedgerLayout::px;
using LedgerLayout::verdana;

namespace {

const QString kSearchPrompt = QStringLiteral("<Search String>");
const QString kNormalView = QStringLiteral("Normal View");
const QString kSpentOff = QStringLiteral("&Spend amount details");
const QString kReceivedOff = QStringLiteral("&Received amount details");
const QString kNotesOff = QStringLiteral("&Note Details");
const QString kHelp = QStringLiteral("Record your daily Expenditure here. Use specific buttons to display the Amount/Note details. "
                                     "You can also add Reminder notes to a specific date.");
constexpr int kLine3Left = 10560; // twips: the separator after the figures

// Colours of the figures, given as 0xBBGGRR.
QColor fromBgr(unsigned bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QLabel* label(QWidget* parent, const QString& text, const QFont& font, int l, int t, int w, int h)
{
    auto* lbl = new QLabel(text, parent);
    lbl->setFont(font);
    place(lbl, l, t, w, h);
    return lbl;
}

void setCaption(QPushButton* button, const QString& caption, bool bold)
{
    button->setText(caption);
    QFont f = button->font();
    f.setBold(bold);
    button->setFont(f);
}

// The calendar keeps day amounts as signed 32-bit whole numbers. A day total beyond them is
// marked with the largest amount the calendar holds, so that its text and square stay, and its
// box shows the total itself, or a question mark for a sum too large to be added up.
void markDayAmount(stCalendar* calendar, int day, int markType, Money total, const QString& text)
{
    if (LedgerMarkFits(total)) {
        calendar->DayMarking(day, markType, true, total.toString(), text);
        return;
    }
    calendar->DayMarking(day, markType, true, QString::number(std::numeric_limits<std::int32_t>::max()), text);
    calendar->SetAmountShown(day, markType, total.isValid() ? QString::number(total.roundedWhole()) : QStringLiteral("?"));
}

} // namespace

frmExpense::frmExpense(QWidget* parent) : ListWindow(parent)
{
    setWindowTitle(QStringLiteral("Expense Details"));
    setMinimumSize(px(3090), px(3090));
    buildControls();
    buildMenu();
    // The window sees the arrow keys and Enter before the control that has the focus.
    qApp->installEventFilter(this);
}

frmExpense::~frmExpense() = default;

frmExpense* frmExpense::loaded()
{
    return WindowRegistry::instance().findAs<frmExpense>(QStringLiteral("frmExpense"));
}

frmExpense* frmExpense::open()
{
    if (frmExpense* ledger = loaded())
        return ledger;
    return reopen();
}

frmExpense* frmExpense::reopen()
{
    auto& windows = WindowRegistry::instance();
    // As the Expense toolbar button does it, when the main window is there to do it.
    if (frmMain* main = frmMain::loaded()) {
        for (int index = 1; index <= 19; index += 2) {
            QAction* button = main->toolbarButton(index);
            if (button && button->text() == QLatin1String("Expense")) {
                main->Toolbar1_ButtonClick(button);
                return loaded();
            }
        }
    }
    windows.unloadKind(WindowKind::List);
    gCurrentTab = QStringLiteral("expense");
    return qobject_cast<frmExpense*>(windows.show(QStringLiteral("frmExpense")));
}

void frmExpense::buildControls()
{
    const QFont small = verdana(8.25);
    const QFont figure = verdana(9.75, true);

    cmdBck = new DeferredPaintButton(QStringLiteral("<<"), this);
    place(cmdBck, 240, 120, 375, 255);
    cmbMonth = new QComboBox(this);
    place(cmbMonth, 600, 120, 855, 315);
    cmbYear = new QComboBox(this);
    place(cmbYear, 1560, 120, 960, 315);
    cmdFwd = new DeferredPaintButton(QStringLiteral(">>"), this);
    place(cmdFwd, 2520, 120, 375, 255);
    Label1 = label(this, QStringLiteral("[dd/mm/yyyy]"), small, 3000, 0, 1455, 255);
    lblDate = label(this, QStringLiteral("lblDate"), figure, 3000, 240, 1305, 195);
    lblSalary = label(this, QStringLiteral("Income=0"), figure, 4680, 120, 1935, 255);
    lblSpend = label(this, QStringLiteral("Expenditure=0"), figure, 6600, 120, 2295, 375);
    lblNet = label(this, QStringLiteral("Saved=0"), figure, 8880, 120, 1695, 375);
    const std::pair<QLabel*, unsigned> colours[] = {{lblSalary, 0x80FF}, {lblSpend, 0xFF}, {lblNet, 0x8000}};
    for (const auto& [lbl, bgr] : colours) {
        QPalette p = lbl->palette();
        p.setColor(QPalette::WindowText, fromBgr(bgr));
        lbl->setPalette(p);
        lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The date and the figures change with every month shown; at fixed sizes a new text asks
    // the window for no new layout (the window has none: each control keeps its place).
    for (QLabel* changing : {lblDate, lblSalary, lblSpend, lblNet})
        changing->setFixedSize(changing->size());

    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    place(Shape1, 240, 480, 10335, 615);
    Shape1->lower();
    const auto separator = [this](int x, int bottom) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setGeometry(px(x) - 1, 0, 3, px(bottom));
        return line;
    };
    Line2 = separator(4560, 1080);
    Line3 = separator(kLine3Left, 480);

    Label5 = label(this, QStringLiteral("Select Cur"), small, 360, 720, 1335, 255);
    cmbCur = new QComboBox(this);
    cmbCur->setEditable(true);
    cmbCur->setInsertPolicy(QComboBox::NoInsert);
    cmbCur->addItems({QStringLiteral("INR"), QStringLiteral("GBP"), QStringLiteral("EUR"), QStringLiteral("USD")});
    LimitText(cmbCur, TextMax::CurrencyCode);
    place(cmbCur, 1320, 720, 735, 315);
    lblSearch = label(this, QStringLiteral("Search"), small, 2160, 720, 615, 255);
    txtSearch = new QLineEdit(kSearchPrompt, this);
    txtSearch->setFont(small);
    txtSearch->setCursorPosition(0);
    LimitText(txtSearch, TextMax::Search);
    // Wide enough for its prompt in full: the box starts where its label ends and its button
    // sits against the separator.
    place(txtSearch, 2775, 720, 1485, 285);
    cmdSearch = new QPushButton(QStringLiteral(">"), this);
    place(cmdSearch, 4260, 720, 255, 255);
    cmdAmt = new QPushButton(QStringLiteral("&Spend amount Details"), this);
    cmdAmt->setFont(small);
    place(cmdAmt, 4680, 600, 2055, 375);
    cmdAmtRcvd = new QPushButton(QStringLiteral("&Received amount Details"), this);
    cmdAmtRcvd->setFont(small);
    place(cmdAmtRcvd, 6840, 600, 2295, 375);
    cmdNote = new QPushButton(QStringLiteral("&Note Details"), this);
    cmdNote->setFont(small);
    place(cmdNote, 9240, 600, 1215, 375);

    stCalendar1 = new stCalendar(this);
    QFont calendarFont;
    calendarFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    calendarFont.setPointSizeF(8.25);
    stCalendar1->setFont(calendarFont);
    place(stCalendar1, 240, 1200, 6135, 4575);

    for (QWidget* w : std::initializer_list<QWidget*>{cmdBck, cmbMonth, cmbYear, cmdFwd, cmbCur, cmdAmt, cmdAmtRcvd, cmdNote, stCalendar1,
                                                      txtSearch, cmdSearch})
        w->setFocusPolicy(w == stCalendar1 ? Qt::ClickFocus : Qt::StrongFocus);
    QWidget::setTabOrder(cmdBck, cmbMonth);
    QWidget::setTabOrder(cmbMonth, cmbYear);
    QWidget::setTabOrder(cmbYear, cmdFwd);
    QWidget::setTabOrder(cmdFwd, cmbCur);
    QWidget::setTabOrder(cmbCur, cmdAmt);
    QWidget::setTabOrder(cmdAmt, cmdAmtRcvd);
    QWidget::setTabOrder(cmdAmtRcvd, cmdNote);
    QWidget::setTabOrder(cmdNote, stCalendar1);
    QWidget::setTabOrder(stCalendar1, txtSearch);
    QWidget::setTabOrder(txtSearch, cmdSearch);

    // Long enough after a step for its paint to be done, short against a user's next click.
    m_readAhead.setSingleShot(true);
    m_readAhead.setInterval(40);
    connect(&m_readAhead, &QTimer::timeout, this, &frmExpense::readAheadBesideShown);
    connect(cmdBck, &QPushButton::clicked, this, &frmExpense::cmdBck_Click);
    connect(cmdFwd, &QPushButton::clicked, this, &frmExpense::cmdFwd_Click);
    connect(cmbMonth, &QComboBox::activated, this, &frmExpense::cmbMonth_Click);
    connect(cmbYear, &QComboBox::activated, this, &frmExpense::cmbYear_Click);
    connect(cmbCur, &QComboBox::activated, this, &frmExpense::cmbCur_Click);
    connect(cmdAmt, &QPushButton::clicked, this, &frmExpense::cmdAmt_Click);
    connect(cmdAmtRcvd, &QPushButton::clicked, this, &frmExpense::cmdAmtRcvd_Click);
    connect(cmdNote, &QPushButton::clicked, this, &frmExpense::cmdNote_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmExpense::cmdSearch_Click);
    connect(stCalendar1, &stCalendar::DayClicked, this, &frmExpense::stCalendar1_DayClicked, Qt::DirectConnection);
    connect(stCalendar1, &stCalendar::SelChanged, this, &frmExpense::stCalendar1_SelChanged);
}

// ---- Load -------------------------------------------------------------------------------

void frmExpense::Form_Load()
{
    if (!gLedgerDate.isValid())
        gLedgerDate = Clock::now();
    const QDate day = gLedgerDate.date();

    fillYears(day.year());

    cmbCur->clear();
    if (!gBaseCurrency.isEmpty())
        cmbCur->addItem(gBaseCurrency);
    for (const QString& code : gCurrencies)
        if (!code.isEmpty() && code != gBaseCurrency)
            cmbCur->addItem(code);
    cmbCur->setEditText(gBaseCurrency);

    cmbMonth->clear();
    for (int m = 1; m <= 12; ++m)
        cmbMonth->addItem(GetMonthName(m));
    cmbMonth->setCurrentIndex(day.month() - 1);

    // Year, month, then day: the month turns a day above 28 into 1, and the day set last
    // leaves the ledger date's own day selected.
    stCalendar1->setCYear(day.year());
    stCalendar1->setCMonth(day.month());
    stCalendar1->setCDay(day.day());

    showDate();
    showViewButtons();
    MonthRefresh();

    gHelpText = kHelp;
    if (frmMain* main = frmMain::loaded()) {
        main->Label2->setText(kHelp);
        main->Frame2->setVisible(true);
    }
}

void frmExpense::fillYears(int year)
{
    cmbYear->clear();
    for (int y = year - 10; y <= year + 5; ++y)
        cmbYear->addItem(QLatin1Char(' ') + QString::number(y));
    cmbYear->setCurrentIndex(10);
}

void frmExpense::showDate()
{
    lblDate->setText(DateText::toDayFirst(selectedDay()));
}

// The flags outlive the window: a view still on shows as such when the window opens again.
void frmExpense::showViewButtons()
{
    const std::pair<QPushButton*, bool> views[] = {{cmdAmt, gShowSpent}, {cmdAmtRcvd, gShowReceived}, {cmdNote, gShowNotes}};
    for (const auto& [button, on] : views)
        if (on)
            setCaption(button, kNormalView, true);
}

QDate frmExpense::selectedDay() const
{
    return QDate(stCalendar1->cYear(), stCalendar1->cMonth(), stCalendar1->cDay());
}

// ---- The month refresh -------------------------------------------------------------------

// getExpense ends by redrawing the calendar, after its last mark: a second redraw here would
// paint the same picture again.
void frmExpense::MonthRefresh()
{
    stCalendar1->ClearAll();
    QDate dt = selectedDay();
    if (!dt.isValid())
        dt = QDate(stCalendar1->cYear(), stCalendar1->cMonth(), 1);
    getExpense(dt, cmbCur->currentText());
}

void frmExpense::getExpense(const QDate& dt, const QString& cr)
{
    const LedgerMonth month = m_months.month({dt, cr, stCalendar1->cYear(), stCalendar1->cMonth(), stCalendar1->DayCount()});
    for (int d = 1; d <= int(month.days.size()); ++d) {
        const LedgerDay& day = month.days[std::size_t(d - 1)];
        // A total too large to be added up is no amount at all, but the day has money all the same.
        if (day.spent > Money() || !day.spent.isValid())
            markDayAmount(stCalendar1, d, 1, day.spent, day.spentText);
        if (day.received > Money() || !day.received.isValid())
            markDayAmount(stCalendar1, d, 2, day.received, day.receivedText);
    }
    lblSpend->setText(QStringLiteral("Expenditure=") + LedgerFigureText(month.expenditure));
    for (int d = 1; d <= int(month.days.size()); ++d) {
        const LedgerDay& day = month.days[std::size_t(d - 1)];
        if (day.hasNotes)
            stCalendar1->DayMarking(d, 4, true, QStringLiteral("0"), day.noteText);
    }
    stCalendar1->CalendarRedraw();
    lblSalary->setText(QStringLiteral("Income=") + LedgerFigureText(month.income()));
    lblNet->setText(QStringLiteral("Net=") + LedgerFigureText(month.net()));
    layoutFigures();
    m_readAhead.start();
}

void frmExpense::readAheadBesideShown()
{
    const QDate shown(stCalendar1->cYear(), stCalendar1->cMonth(), 1);
    if (!isVisible() || !shown.isValid())
        return;
    for (int step : {-1, +1})
        if (const LedgerMonth* month = m_months.readAhead(LedgerMonthCache::shownMonth(shown.addMonths(step), cmbCur->currentText())))
            prepareAmountBoxes(*month);
}

// The amount boxes of a month read ahead are drawn ahead too, as getExpense marks its days.
void frmExpense::prepareAmountBoxes(const LedgerMonth& month)
{
    if (gShowSpent || gShowReceived || gShowNotes)
        return; // the views show the days' texts instead
    QStringList spent, received;
    for (const LedgerDay& day : month.days) {
        if (day.spent > Money() && LedgerMarkFits(day.spent))
            spent.append(day.spent.toString());
        if (day.received > Money() && LedgerMarkFits(day.received))
            received.append(day.received.toString());
    }
    stCalendar1->PrepareAmountBoxes(1, spent);
    stCalendar1->PrepareAmountBoxes(2, received);
}

void frmExpense::hideEvent(QHideEvent* event)
{
    ListWindow::hideEvent(event);
    m_readAhead.stop();
    m_months.clear();
}

// The figures keep their places unless the one before has grown into them. The separator
// after them keeps clear of the last one, however long, and the frame of the row below
// reaches as far as the separator, as it does at their design places.
void frmExpense::layoutFigures()
{
    int left = 0;
    struct Figure {
        QLabel* label;
        int left, width; // twips, as designed
    };
    for (const Figure& f : {Figure{lblSalary, 4680, 1935}, Figure{lblSpend, 6600, 2295}, Figure{lblNet, 8880, 1695}}) {
        const int x = std::max(px(f.left), left);
        const int text = f.label->sizeHint().width();
        f.label->setFixedWidth(std::max(text, px(f.width)));
        f.label->move(x, f.label->y());
        left = x + text + px(120);
    }
    const int line = std::max(px(kLine3Left), left);
    Line3->move(line - 1, Line3->y());
    Shape1->resize(line + px(15) - Shape1->x(), Shape1->height());
}

void frmExpense::markSelectedDay(int markType, bool on)
{
    stCalendar1->DayMarking(stCalendar1->cDay(), markType, on, QStringLiteral("0"));
}

// ---- Boxes and month steps ----------------------------------------------------------------

void frmExpense::cmbMonth_Click()
{
    stCalendar1->setCMonth(cmbMonth->currentIndex() + 1);
    showDate();
    MonthRefresh();
}

void frmExpense::cmbYear_Click()
{
    stCalendar1->setCYear(cmbYear->currentText().trimmed().toInt());
    showDate();
    MonthRefresh();
}

void frmExpense::cmbCur_Click()
{
    MonthRefresh();
}

void frmExpense::cmdBck_Click()
{
    stepMonth(-1);
}

void frmExpense::cmdFwd_Click()
{
    stepMonth(+1);
}

void frmExpense::stepMonth(int delta)
{
    const int month = cmbMonth->currentIndex();
    const bool wraps = (delta < 0 && month == 0) || (delta > 0 && month == 11);
    if (wraps) {
        const int year = cmbYear->currentText().trimmed().toInt() + delta;
        const int index = cmbYear->currentIndex() + delta;
        // Past the first or last listed year the list moves along, so the steps never stop.
        if (index < 0 || index >= cmbYear->count())
            fillYears(year);
        else
            cmbYear->setCurrentIndex(index);
        cmbMonth->setCurrentIndex(delta < 0 ? 11 : 0);
        stCalendar1->setCYear(year);
    } else {
        cmbMonth->setCurrentIndex(month + delta);
    }
    stCalendar1->setCMonth(cmbMonth->currentIndex() + 1);
    showDate();
    MonthRefresh();
}

void frmExpense::Form_KeyDown(int keyCode)
{
    if (keyCode == Qt::Key_Left)
        cmdBck_Click();
    else if (keyCode == Qt::Key_Right)
        cmdFwd_Click();
}

// ---- Views ----------------------------------------------------------------------------

namespace {

struct ViewButton {
    QPushButton* button;
    bool* flag;
    QString offCaption;
};

void toggleView(const ViewButton& chosen, std::initializer_list<ViewButton> others, QPushButton* green)
{
    if (!*chosen.flag) {
        gShowSpent = gShowReceived = gShowNotes = false;
        *chosen.flag = true;
        setCaption(chosen.button, kNormalView, true);
        for (const ViewButton& o : others)
            setCaption(o.button, o.offCaption, false);
        if (chosen.button == green) {
            QPalette p = green->palette();
            p.setColor(QPalette::Button, fromBgr(0xFF00));
            green->setPalette(p);
        }
    } else {
        *chosen.flag = false;
        setCaption(chosen.button, chosen.offCaption, false);
    }
}

} // namespace

void frmExpense::cmdAmt_Click()
{
    toggleView({cmdAmt, &gShowSpent, kSpentOff}, {{cmdAmtRcvd, &gShowReceived, kReceivedOff}, {cmdNote, &gShowNotes, kNotesOff}}, cmdAmt);
    MonthRefresh();
}

void frmExpense::cmdAmtRcvd_Click()
{
    toggleView({cmdAmtRcvd, &gShowReceived, kReceivedOff}, {{cmdAmt, &gShowSpent, kSpentOff}, {cmdNote, &gShowNotes, kNotesOff}}, cmdAmt);
    MonthRefresh();
}

void frmExpense::cmdNote_Click()
{
    toggleView({cmdNote, &gShowNotes, kNotesOff}, {{cmdAmt, &gShowSpent, kSpentOff}, {cmdAmtRcvd, &gShowReceived, kReceivedOff}}, cmdAmt);
    MonthRefresh();
}

// ---- Resize, keys, search --------------------------------------------------------------

void frmExpense::resizeEvent(QResizeEvent* event)
{
    ListWindow::resizeEvent(event);
    Form_Resize();
}

void frmExpense::Form_Resize()
{
    if (window()->isMinimized() || (parentWidget() && parentWidget()->isMinimized()))
        return;
    const int w = width() - stCalendar1->x() - px(120);
    const int h = height() - stCalendar1->y() - px(120);
    stCalendar1->resize(w >= 0 ? w : stCalendar1->width(), h >= 0 ? h : stCalendar1->height());
}

QPushButton* frmExpense::defaultButton() const
{
    return m_searchIsDefault ? cmdSearch : cmdFwd;
}

bool frmExpense::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == txtSearch && (type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::MouseButtonPress)) {
        searchBoxVisit(event);
        return false;
    }
    if (type != QEvent::KeyPress)
        return ListWindow::eventFilter(watched, event);
    // A key reaches the focus widget first and may then travel up to its parents: handle it once.
    auto* target = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    if (!target || (focus ? target != focus : target != this) || !(target == this || isAncestorOf(target)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        Form_KeyDown(key->key());
        // The search box still moves its cursor; the boxes would step once more, so they don't see it.
        return target != txtSearch;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(target))
            button->click();
        else
            defaultButton()->click();
        return true;
    default:
        if (target == txtSearch && !key->text().isEmpty() && key->text().at(0).isPrint())
            txtSearch_KeyPress();
        return false;
    }
}

void frmExpense::txtSearch_GotFocus()
{
    txtSearch->clear();
    m_searchBoxVisited = true;
}

// Each visit to the search box starts a new search in an empty box. A visit begins with the
// focus coming to the box, or, when the focus comes back with the window (from the search
// window, a dialog, a message box), with the first press in it; the box's own pop-up menu
// and the presses that follow within a visit only edit the text.
void frmExpense::searchBoxVisit(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtSearch_GotFocus();
        break;
    }
    case QEvent::FocusOut:
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            m_searchBoxVisited = false;
        break;
    case QEvent::MouseButtonPress:
        if (!m_searchBoxVisited)
            txtSearch_GotFocus();
        break;
    default:
        break;
    }
}

void frmExpense::txtSearch_KeyPress()
{
    m_searchIsDefault = true;
}

void frmExpense::cmdSearch_Click()
{
    const QString text = txtSearch->text();
    if (text == kSearchPrompt || text.isEmpty())
        return;
    // A search that finds nothing shows nothing: the next click into the box starts anew all the same.
    m_searchBoxVisited = false;
    WindowRegistry::instance().show(QStringLiteral("frmSearchExpense"));
}

// ---- Calendar events -----------------------------------------------------------------

void frmExpense::stCalendar1_DayClicked(int Button, int /*Shift*/, int /*iDay*/, bool& Cancel)
{
    if (Button != stCalendar::RightButton)
        return;
    // The menu acts on the day selected before the press, which the press must not move.
    Cancel = true;
    popupAmountMenu(QCursor::pos());
}

void frmExpense::stCalendar1_SelChanged()
{
    showDate();
}
