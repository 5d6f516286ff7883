#include "frmSearchExpense.h"

#include "LedgerLayout.h"
#include "LedgerMonth.h"
#include "LedgerSearch.h"
#include "core/modMain.h"
#include "frmExpense.h"
#include "platform/services/DateText.h"
#include "platform/widgets/WindowRegistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

using LedgerLayout::place;
using LedgerLayout::px;

namespace {

QTableWidget* grid(QWidget* parent, const QStringList& headers)
{
    auto* g = new QTableWidget(0, int(headers.size()), parent);
    g->setHorizontalHeaderLabels(headers);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(22);
    QHeaderView* header = g->horizontalHeader();
    for (int c = 0; c < headers.size(); ++c)
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    return g;
}

// Row header, then the texts; the Date cell keeps the date itself.
void addRow(QTableWidget* g, const QDate& date, const QStringList& texts)
{
    const int row = g->rowCount();
    g->insertRow(row);
    auto* header = new QTableWidgetItem;
    header->setBackground(g->palette().button());
    g->setItem(row, 0, header);
    auto* day = new QTableWidgetItem(DateText::toShort(date));
    day->setData(Qt::UserRole, date);
    g->setItem(row, 1, day);
    for (int c = 0; c < texts.size(); ++c)
        g->setItem(row, c + 2, new QTableWidgetItem(texts[c]));
}

int twipsToPx(double twips)
{
    return int(std::lround(twips / 15.0));
}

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
    for (QGroupBox* f : {Frame1, Frame2, Frame3})
        f->hide();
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
    if (!notes) {
        buttonLeft = 6015 - (buttonW - buttonW / 5);
        windowW = 6015 + 6015 / 6.0;
    }
    if (!spent && received)
        Frame2->move(Frame2->x(), Frame3->y());
    if (notes && !spent && !received) {
        Frame3->move(Frame1->x(), Frame3->y());
        buttonLeft = 4095 - (buttonW - buttonW / 5);
        windowW = 4095 + 4095 / 6.0;
    }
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

void frmSearchExpense::turnLedger(QTableWidget* g, int row, bool viewOn, void (frmExpense::*switchOn)())
{
    if (row < 0 || row >= g->rowCount())
        return;
    g->setCurrentCell(row, 1);
    // The row's own date, wherever in the row the click fell.
    const QDate date = g->item(row, 1)->data(Qt::UserRole).toDate();
    if (date.isValid())
        gLedgerDate = QDateTime(date, QTime(0, 0));
    frmExpense* ledger = frmExpense::loaded();
    if (ledger)
        ledger->Form_Load();
    else
        ledger = frmExpense::reopen();
    if (!ledger || viewOn)
        return;
    if (g->columnCount() > 4) {
        g->setCurrentCell(row, 4);
        ledger->cmbCur->setEditText(g->item(row, 4)->text());
    }
    (ledger->*switchOn)();
}

void frmSearchExpense::gridMain_Click(int row)
{
    turnLedger(gridMain, row, gShowSpent, &frmExpense::cmdAmt_Click);
}

void frmSearchExpense::gridMain1_Click(int row)
{
    turnLedger(gridMain1, row, gShowReceived, &frmExpense::cmdAmtRcvd_Click);
}

void frmSearchExpense::gridMain2_Click(int row)
{
    turnLedger(gridMain2, row, gShowNotes, &frmExpense::cmdNote_Click);
}
