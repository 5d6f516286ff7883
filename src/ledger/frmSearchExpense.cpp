/*
 * Shows what a ledger search found in three tables (spent, received, notes) and turns the ledger
 * to the day of a clicked row. Loading takes the search text from the loaded ledger, fills the
 * tables, hides the empty ones and shrinks the window around the rest; with no finds it unloads
 * itself. A click puts the row's date into the shared gLedgerDate, loads the ledger again and then
 * switches on the matching view if it was off. A helper object on each table keeps the columns
 * within the table's width.
 */
#include "frmSearchExpense.h"

#include "LedgerLayout.h"
#include "LedgerMonth.h"
#include "LedgerSearch.h"
#include "core/modMain.h"
#include "frmExpense.h"
#include "platform/services/DateText.h"
#include "platform/widgets/WindowRegistry.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <vector>

using LedgerLayout::place;
using LedgerLayout::px;

namespace {

// Builds an empty, read-only table in which a click selects the whole row. With wrapping off and
// eliding on the right, a text too long for its column ends in an ellipsis, which ColumnFit relies
// on.
QTableWidget* grid(QWidget* parent, const QStringList& headers)
{
    auto* g = new QTableWidget(0, int(headers.size()), parent);
    g->setHorizontalHeaderLabels(headers);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->setTextElideMode(Qt::ElideRight);
    g->setWordWrap(false);
    return g;
}

// Row header, then the texts; the Date cell keeps the date itself.
void addRow(QTableWidget* g, const QDate& date, const QStringList& texts)
{
    const int row = g->rowCount();
    g->insertRow(row);
    auto* header = new QTableWidgetItem;
    // Column 0 holds no text; the button colour makes it look like a row header.
    header->setBackground(g->palette().button());
    g->setItem(row, 0, header);
    auto* day = new QTableWidgetItem(DateText::toShort(date));
    // turnLedger reads this value back, so the day does not have to be parsed from the short text
    // shown.
    day->setData(Qt::UserRole, date);
    g->setItem(row, 1, day);
    // The texts start at column 2. For an amount row that gives item 2, amount 3 and currency 4,
    // the column turnLedger takes the currency from.
    for (int c = 0; c < texts.size(); ++c)
        g->setItem(row, c + 2, new QTableWidgetItem(texts[c]));
}

// Fifteen twips make one pixel: 10980 gives 732.
int twipsToPx(double twips)
{
    return int(std::lround(twips / 15.0));
}

// Sizes a table's columns to their texts within the table's width, each time that width
// changes (a scroll bar coming or going included). When they do not all fit, the text column
// (the item or the note) gives up the room missing and shows its texts cut short with an
// ellipsis; every text cut short, in any column, has the whole text as its tooltip.
class ColumnFit : public QObject {
public:
    // The table is the parent, so the helper is destroyed with it and nobody needs to keep a
    // pointer.
    ColumnFit(QTableWidget* grid, int textColumn) : QObject(grid), m_grid(grid), m_textColumn(textColumn)
    {
        QHeaderView* header = grid->horizontalHeader();
        // fit() sets the widths itself; in the stretching or fit-to-contents modes the header
        // would not accept them. A width the user drags lasts until the next fit.
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setStretchLastSection(false);
        // The row-header column holds no text of its own: its heading may take two lines.
        header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        const int margin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        header->setMinimumHeight(2 * header->fontMetrics().height() + 2 * margin);
        // The viewport is watched and not the table, because a vertical scroll bar changes only
        // the viewport's width.
        grid->viewport()->installEventFilter(this);
    }

    void fit()
    {
        QHeaderView* header = m_grid->horizontalHeader();
        const int columns = m_grid->columnCount();
        std::vector<int> widths(static_cast<std::size_t>(columns));
        // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, hence the
        // base pointer.
        const QAbstractItemView* view = m_grid;
        int total = 0;
        for (int c = 0; c < columns; ++c) {
            widths[std::size_t(c)] = c == 0 ? rowHeaderWidth() : std::max(header->sectionSizeHint(c), view->sizeHintForColumn(c));
            total += widths[std::size_t(c)];
        }
        // A reference into widths, so the assignment below changes the width that is applied.
        int& text = widths[std::size_t(m_textColumn)];
        const int smallest = m_grid->fontMetrics().horizontalAdvance(QStringLiteral("Ww\u2026")) + 2 * textMargin();
        // The text column takes whatever the others leave. With a text width of 200, a total of
        // 450 and a smallest of 40, a viewport of 400 gives 150, and one of 500 gives 250, filling
        // the table. At 200 the result would be -50, so the column stops at 40 and the table
        // scrolls sideways. A column narrower than the smallest width keeps its own width as the
        // floor.
        text = std::max(std::min(text, smallest), text + m_grid->viewport()->width() - total);
        for (int c = 0; c < columns; ++c)
            header->resizeSection(c, widths[std::size_t(c)]);
        // Must follow the resizing, as it compares the texts with the new column widths.
        markCutTexts();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Adding rows does not call fit() by itself; the widths are worked out when the viewport
        // is resized. Returning false lets the viewport handle the event as usual.
        if (event->type() == QEvent::Resize)
            fit();
        return false;
    }

private:
    // The heading of the row-header column, its longest word on a line.
    int rowHeaderWidth() const
    {
        QHeaderView* header = m_grid->horizontalHeader();
        const QString heading = m_grid->horizontalHeaderItem(0) ? m_grid->horizontalHeaderItem(0)->text() : QString();
        const QFontMetrics metrics = header->fontMetrics();
        int longest = 0;
        for (const QString& word : heading.split(QLatin1Char(' ')))
            longest = std::max(longest, metrics.horizontalAdvance(word));
        // The size hint covers the heading on one line, so the heading's width is exchanged for
        // that of its longest word, keeping the header's margins. With a hint of 90, a heading of
        // 70 and a longest word of 40, the result is 60.
        return header->sectionSizeHint(0) - metrics.horizontalAdvance(heading) + longest;
    }

    // The room a cell's text leaves on either side.
    int textMargin() const { return m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1; }

    void markCutTexts()
    {
        const QFontMetrics metrics(m_grid->font());
        for (int c = 1; c < m_grid->columnCount(); ++c) {
            const int room = m_grid->columnWidth(c) - 2 * textMargin();
            for (int r = 0; r < m_grid->rowCount(); ++r) {
                QTableWidgetItem* item = m_grid->item(r, c);
                if (!item)
                    continue;
                const QString text = item->text();
                // A text with a line break counts as cut even when it is narrow enough, since a
                // row shows a single line.
                const bool cut = text.contains(QLatin1Char('\n')) || metrics.horizontalAdvance(text) > room;
                // An empty tooltip removes the one set earlier, once the column has become wide
                // enough.
                item->setToolTip(cut ? text : QString());
            }
        }
    }

    QTableWidget* m_grid;
    int m_textColumn;
};

} // namespace

frmSearchExpense::frmSearchExpense(QWidget* parent) : FormDialog(parent)
{
    setWindowTitle(QStringLiteral("SearchExpense"));
    resize(px(10980), px(6270));
    Frame1 = new QGroupBox(QStringLiteral("Amount Spend History"), this);
    place(Frame1, 240, 240, 6015, 2415);
    gridMain = grid(Frame1, {QStringLiteral("More Details"), QStringLiteral("Date"), QStringLiteral("Item"), QStringLiteral("Amount"), QStringLiteral("Currency")});
    place(gridMain, 240, 240, 5415, 2055);
    Frame2 = new QGroupBox(QStringLiteral("Payment Received History"), this);
    place(Frame2, 240, 3120, 6015, 2415);
    gridMain1 = grid(Frame2, {QStringLiteral("Go to Month"), QStringLiteral("Date"), QStringLiteral("Item"), QStringLiteral("Amount"), QStringLiteral("Currency")});
    place(gridMain1, 240, 360, 5295, 1935);
    Frame3 = new QGroupBox(QStringLiteral("Note History"), this);
    place(Frame3, 6600, 240, 4095, 5295);
    gridMain2 = grid(Frame3, {QStringLiteral("More Details"), QStringLiteral("Date"), QStringLiteral("Note")});
    place(gridMain2, 360, 240, 3375, 4815);
    // The frames stay hidden until Form_Load knows which of them have rows.
    for (QGroupBox* f : {Frame1, Frame2, Frame3})
        f->hide();
    // Column 2 is the item in the amount tables and the note in the third, the text that may be
    // cut short.
    for (QTableWidget* g : {gridMain, gridMain1, gridMain2})
        new ColumnFit(g, 2);
    Command1 = new QPushButton(QStringLiteral("&Ok"), this);
    Command1->setDefault(true);
    place(Command1, 9600, 5760, 1095, 375);

    connect(Command1, &QPushButton::clicked, this, &frmSearchExpense::Command1_Click);
    connect(gridMain, &QTableWidget::cellClicked, this, [this](int row, int) { gridMain_Click(row); });
    connect(gridMain1, &QTableWidget::cellClicked, this, [this](int row, int) { gridMain1_Click(row); });
    connect(gridMain2, &QTableWidget::cellClicked, this, [this](int row, int) { gridMain2_Click(row); });
}

void frmSearchExpense::Form_Load()
{
    // Uses loaded() and not open(), so a search does not bring up a ledger. Without one the result
    // is empty and the window unloads below.
    frmExpense* ledger = frmExpense::loaded();
    const LedgerSearchResult found = ledger ? SearchLedger(ledger->txtSearch->text()) : LedgerSearchResult();
    for (const FoundAmount& a : found.spent)
        addRow(gridMain, a.date, {a.item, LedgerNumberText(a.amount), a.currency});
    for (const FoundAmount& a : found.received)
        addRow(gridMain1, a.date, {a.item, LedgerNumberText(a.amount), a.currency});
    for (const FoundNote& n : found.notes)
        addRow(gridMain2, n.date, {n.note});
    if (found.empty()) {
        // Nothing found: the window closes at once and is never shown.
        WindowRegistry::instance().unload(objectName());
        return;
    }
    Frame1->setVisible(!found.spent.isEmpty());
    Frame2->setVisible(!found.received.isEmpty());
    Frame3->setVisible(!found.notes.isEmpty());
    relayout(!found.spent.isEmpty(), !found.received.isEmpty(), !found.notes.isEmpty());
}

// The tables that found nothing give up their room; the sizes are worked out in twips.
void frmSearchExpense::relayout(bool spent, bool received, bool notes)
{
    const double buttonW = 1095;
    double windowW = 10980;
    double windowH = 6270;
    double buttonLeft = 9600;
    double buttonTop = 5760;
    // Without notes the right-hand side goes: the button moves to 6015 - 876 = 5139 and the width
    // becomes 7017.5 twips, 468 pixels.
    if (!notes) {
        buttonLeft = 6015 - (buttonW - buttonW / 5);
        windowW = 6015 + 6015 / 6.0;
    }
    // The received table takes the empty place of the spent one; Frame3 starts at the same height
    // as Frame1.
    if (!spent && received)
        Frame2->move(Frame2->x(), Frame3->y());
    // Notes alone move to the left edge and the window narrows to 4777.5 twips, 319 pixels. This
    // overrides nothing from the branch above, as that one needs notes to be absent.
    if (notes && !spent && !received) {
        Frame3->move(Frame1->x(), Frame3->y());
        buttonLeft = 4095 - (buttonW - buttonW / 5);
        windowW = 4095 + 4095 / 6.0;
    }
    // A single amount table needs only the upper row: the button goes to 2716.875 twips and the
    // height to 4025, 268 pixels. Form_Load does not call this with all three empty.
    if (!notes && (!spent || !received)) {
        buttonTop = 2415 + 2415 / 8.0;
        windowH = 2415 + 2415 / 1.5;
    }
    Command1->move(twipsToPx(buttonLeft), twipsToPx(buttonTop));
    resize(twipsToPx(windowW), twipsToPx(windowH));
}

void frmSearchExpense::Command1_Click()
{
    close();
}

// viewOn is the view's flag as it stood at the click, copied before the ledger is loaded again.
// When it is true, the currency box and the view's button are left alone.
void frmSearchExpense::turnLedger(QTableWidget* g, int row, bool viewOn, void (frmExpense::*switchOn)())
{
    if (row < 0 || row >= g->rowCount())
        return;
    g->setCurrentCell(row, 1);
    // The row's own date, wherever in the row the click fell.
    const QDate date = g->item(row, 1)->data(Qt::UserRole).toDate();
    // Must be set before the ledger loads, because Form_Load and reopen take no date. An invalid
    // date leaves the previous one in place.
    if (date.isValid())
        gLedgerDate = QDateTime(date, QTime(0, 0));
    frmExpense* ledger = frmExpense::loaded();
    if (ledger)
        ledger->Form_Load();
    else
        ledger = frmExpense::reopen();
    if (!ledger || viewOn)
        return;
    // Only the amount tables have a fifth column. The row's currency goes into the box before the
    // view is switched on, so the handler finds it there.
    if (g->columnCount() > 4) {
        g->setCurrentCell(row, 4);
        ledger->cmbCur->setEditText(g->item(row, 4)->text());
    }
    (ledger->*switchOn)();
}

void frmSearchExpense::gridMain_Click(int row)
{
    // Table, flag and button handler belong together: a flag from another view would make
    // turnLedger skip the switch or run it on a view already on.
    turnLedger(gridMain, row, gShowSpent, &frmExpense::cmdAmt_Click);
}

void frmSearchExpense::gridMain1_Click(int row)
{
    turnLedger(gridMain1, row, gShowReceived, &frmExpense::cmdAmtRcvd_Click);
}

void frmSearchExpense::gridMain2_Click(int row)
{
    // The notes table has three columns, so the ledger's currency box keeps its text here.
    turnLedger(gridMain2, row, gShowNotes, &frmExpense::cmdNote_Click);
}
