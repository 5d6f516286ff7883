/*
 * Checks that long texts stay within bounds in the registers and their add dialogs: text boxes
 * have a maximum length, and a long list entry does not push a window beyond the screen. The first
 * two tests open windows by name and hand each to a shared check that returns a count to compare.
 * The third follows one very long bank name from its table through the salary dialog into the
 * stored payment.
 */
#include "RegisterFixture.h"

#include "calendar/DateBox.h"
#include "registers/frmAddSalary.h"
#include "registers/frmSalary.h"
#include "support/BoxChecks.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>

namespace {

class RegisterBoxTest : public RegisterFixture {};

TEST_F(RegisterBoxTest, EveryBoxOfTheRegistersAndTheirDialogsKeepsAStatedMaximum)
{
    // The counts are exact, so a text box added to one of these windows fails the test until its
    // number is changed here.
    const struct { const char* window; int boxes; } cases[] = {
        {"frmAddBank", 11},          {"frmAddBill", 6},   {"frmAddPassword", 3}, {"frmAddAddress", 4},
        {"frmAddDocument", 3},       {"frmAddSalary", 4}, {"frmAddNewMarketShare", 5},
        {"frmBill", 1},              {"frmPassword", 1},  {"frmAddress", 1},     {"frmDocument", 1}, // the search boxes
        {"frmMarketShare", 2},       // the two date boxes, which take typing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        auto* w = show<QWidget>(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ExpectEveryTextBoxLimited(w, *ui), c.boxes);
    }
}

TEST_F(RegisterBoxTest, ALongEntryInAnyListBoxKeepsTheDialogsWithinTheScreen)
{
    // A zero is checked too: it states that the window has no list at all.
    const struct { const char* window; int lists; } cases[] = {
        {"frmAddBank", 2}, {"frmAddBill", 1}, {"frmAddSalary", 4}, {"frmAddPassword", 0}, {"frmAddNewMarketShare", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        auto* w = show<QWidget>(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ExpectEveryListBounded(w), c.lists);
    }
}

TEST_F(RegisterBoxTest, AVeryLongStoredBankNameIsElidedAndTheSalaryDialogStillFitsTheScreen)
{
    // The name has its own ending, so a text cut off at the end cannot pass for the whole name.
    const QString bank = QStringLiteral("Bank of ") + LongText(5000) + QStringLiteral(" Ltd");
    exec(QStringLiteral("INSERT INTO Bank (Uid, Bank_Name, AccNo) VALUES (?, ?, '7001')"), {alice, bank});
    exec(QStringLiteral("INSERT INTO Bank (Uid, Bank_Name, AccNo) VALUES (?, 'HDFC', '333')"), {alice});
    auto* d = show<frmAddSalary>(QStringLiteral("frmAddSalary"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    d->Combo1->setCurrentIndex(0);
    // Qt emits activated only when the user chooses an entry, not for setCurrentIndex, so the
    // signal is sent by hand.
    emit d->Combo1->activated(0);
    processEvents();

    // The dialog and its Ok lie within the screen.
    const QRect screen = d->screen()->availableGeometry();
    EXPECT_LE(d->frameGeometry().width(), screen.width());
    // Command2 is the Ok button here. Its corner is mapped to the dialog's coordinates, as it may
    // sit in a nested widget.
    const QRect ok(d->Command2->mapTo(d, QPoint(0, 0)), d->Command2->size());
    EXPECT_TRUE(d->rect().contains(ok)) << "Ok is within the dialog";
    EXPECT_FALSE(d->Command2->visibleRegion().isEmpty());

    // The box shows the name elided, with the whole name as its tooltip.
    EXPECT_TRUE(ElidedEntryOf(*d->Combo1).endsWith(QChar(0x2026)));
    EXPECT_TRUE(PaintsAs(*d->Combo1, ElidedEntryOf(*d->Combo1)));
    // Sending the event directly asks for the tooltip without waiting for the mouse to rest on the
    // box.
    QHelpEvent ask(QEvent::ToolTip, QPoint(5, 5), d->Combo1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(d->Combo1, &ask);
    EXPECT_EQ(QToolTip::text(), bank);
    QToolTip::hideText();

    // And the whole name is what the payment is stored with.
    d->Text1->setDate(QDate(2026, 3, 31));
    d->Combo2->setCurrentIndex(0);
    QTest::keyClicks(d->Text3, QStringLiteral("100"));
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    expectBox(QStringLiteral("Updated Sucessfully"), Msg::Information);
    EXPECT_EQ(row(QStringLiteral("SELECT Bank, AccNo FROM Salary WHERE Uid = ?"), {alice}), (QStringList{bank, "7001"}));

    // The register's currency filter is bounded the same way.
    gCurrencies[2] = LongText(5000, QLatin1Char('C'));
    processEvents();
    auto* reg = show<frmSalary>(QStringLiteral("frmSalary"));
    ASSERT_NE(reg, nullptr);
    EXPECT_LE(reg->cmbCur->sizeHint().width(), screen.width() / 2);
}

} // namespace
