/*
 * Checks how the text and list boxes of the core dialogs cope with long texts. Two tests show each
 * dialog by name and hand it to a shared helper that inspects its boxes and returns how many it
 * found. The last one stores overlong texts directly, opens the account in edit mode and saves it,
 * to show that a limit on typing does not shorten what is already stored.
 */
#include "CoreWindowFixture.h"

#include "core/frmNewUser.h"
#include "core/modMain.h"
#include "support/BoxChecks.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class CoreTextBoxTest : public CoreWindowTest {};

TEST_F(CoreTextBoxTest, EveryBoxOfTheSignInUserAndCurrencyDialogsKeepsAStatedMaximum)
{
    actAs(addUser(QStringLiteral("anna"), QStringLiteral("pw")));
    gCurrencies[0] = QStringLiteral("INR");
    gBaseCurrency = QStringLiteral("INR");
    // The expected number of boxes guards the check itself: a box that the helper misses, or a new
    // one added to the dialog, changes the count and fails the test.
    const struct { const char* window; int boxes; } cases[] = {
        {"frmLogin", 2},
        {"frmNewUser", 6}, // the question's list box takes typing too
        {"frmAddCurrency", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* w = windows().show(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ExpectEveryTextBoxLimited(w, *ui), c.boxes);
    }
}

TEST_F(CoreTextBoxTest, ALongEntryInAnyListBoxKeepsTheDialogsWithinTheScreen)
{
    actAs(addUser(QStringLiteral("anna"), QStringLiteral("pw")));
    gCurrencies[0] = QStringLiteral("INR");
    const struct { const char* window; int lists; } cases[] = {{"frmNewUser", 1}, {"frmAddCurrency", 1}, {"frmSelectCurrency", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* w = windows().show(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ExpectEveryListBounded(w), c.lists);
    }
}

TEST_F(CoreTextBoxTest, AStoredAccountIsShownWholeInEditMode)
{
    // Texts stored before the boxes had their maxima.
    const QString display = LongText(300, QLatin1Char('d'));
    // With its question mark this comes to 401 characters, and it is in no list, so the combo box
    // must show it as free text.
    const QString question = LongText(400, QLatin1Char('q')) + QLatin1Char('?');
    const auto uid = addUser(QStringLiteral("Ravi"), QStringLiteral("pw"), display, question);
    gEditUserMode = 1;
    gEditUserUid = uid;
    auto* d = qobject_cast<frmNewUser*>(windows().show(QStringLiteral("frmNewUser")));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text3->text(), display);
    EXPECT_EQ(d->Combo1->currentText(), question);
    d->Text2->setText(QStringLiteral("new"));
    d->Text6->setText(QStringLiteral("answer"));
    d->Command1->click();
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Updated Sucessfully"));
    // Saving without touching these two fields must write them back in full; a box that cut its
    // text on loading would lose the rest here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Display_Name FROM UserMaster WHERE Uid = ?"), {uid}).toString(), display);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Security_Qn FROM UserMaster WHERE Uid = ?"), {uid}).toString(), question);
}

} // namespace
