/*
 * Runs the dialogs for choosing the base currency and for adding a currency against a database.
 * userWith writes a new user's Preference rows and then signs in, because signing in fills the
 * slots in gCurrencies that the dialogs list. The tests press the dialogs' own buttons and then
 * compare the stored rows, the globals and whether the dialog is still loaded. Rows written behind
 * the program's back after sign-in do not reach the slots, which one test uses to get an empty
 * list.
 */
#include "CoreWindowFixture.h"

#include "core/frmAddCurrency.h"
#include "core/frmSelectCurrency.h"
#include "core/modMain.h"
#include "platform/services/Clock.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class CurrencyTest : public CoreWindowTest {
protected:
    // A signed-in user with these codes, the one marked "X" first when `base` is set.
    qint64 userWith(std::initializer_list<const char*> codes, const char* base = nullptr)
    {
        // The counter gives each call its own name, cur1, cur2 and so on, so a loop can sign in a
        // new user per case.
        const auto uid = addUser(QStringLiteral("cur%1").arg(++m_users), QStringLiteral("pw"));
        // These rows must be in place before signIn reads them. The comparison with base is
        // case-sensitive, so a base that matches no code leaves the user without a marked row.
        for (const char* c : codes)
            exec(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, ?, ?)"),
                 {uid, QString::fromLatin1(c), base && qstrcmp(base, c) == 0 ? QStringLiteral("X") : QString()});
        signIn(QStringLiteral("cur%1").arg(m_users), QStringLiteral("pw"));
        return uid;
    }
    QStringList listed(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    QStringList baseRows(qint64 uid)
    {
        Recordset rs;
        // Reads all marked rows instead of the first, so a second base left behind by mistake
        // shows up as an extra entry.
        EXPECT_EQ(gConnection.query(QStringLiteral("SELECT Currency FROM Preference WHERE Uid = ? AND Base = 'X' ORDER BY rowid"), {uid}, rs),
                  DbStatus::Ok);
        QStringList out;
        for (; !rs.eof(); rs.MoveNext())
            out << rs(QStringLiteral("Currency")).text();
        return out;
    }
    int count(const QString& sql, const QVariantList& values = {}) { return scalar(sql, values).toInt(); }
    frmSelectCurrency* selectDialog() { return qobject_cast<frmSelectCurrency*>(windows().show(QStringLiteral("frmSelectCurrency"))); }
    frmAddCurrency* addDialog() { return qobject_cast<frmAddCurrency*>(windows().show(QStringLiteral("frmAddCurrency"))); }

private:
    int m_users = 0;
};

TEST_F(CurrencyTest, BaseCurrencyDialogListsTheSlotsWithTheBasePicked)
{
    userWith({"INR", "USD", "EUR"}, "USD");
    // USD came second and sits in slot 1. Clearing it takes the base itself out of the list, so
    // INR and EUR remain and nothing is picked.
    gCurrencies[1].clear(); // readers pass over empty slots
    frmSelectCurrency* d = selectDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Select Base Currency"));
    EXPECT_FALSE(d->cmbCur->isEditable());
    EXPECT_EQ(listed(d->cmbCur), QStringList({"INR", "EUR"}));
    EXPECT_EQ(d->cmbCur->currentIndex(), -1) << "the base is not in the list";
    // The dialog has to be gone before the next show, so that a new one builds its list from the
    // restored slot.
    d->close();
    processEvents();

    gCurrencies[1] = QStringLiteral("USD");
    d = selectDialog();
    EXPECT_EQ(d->cmbCur->currentText(), QStringLiteral("USD"));
}

TEST_F(CurrencyTest, ChangingTheBaseCurrencyBringsBackTheHomePage)
{
    const auto uid = userWith({"INR", "USD", "EUR"}, "INR");
    const auto other = addUser(QStringLiteral("someone"), QStringLiteral("x"));
    // This user has a base flag too, so clearing flags without regard to the Uid would strip this
    // row.
    exec(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, 'USD', 'X')"), {other});
    // Puts a list other than the home page in front, which the change of base then has to undo.
    // The EUR set next is there to be seen emptied.
    mainWindow()->Toolbar1_ButtonClick(mainWindow()->toolbarButton(3));
    gHomeCurrency = QStringLiteral("EUR");

    frmSelectCurrency* d = selectDialog();
    d->cmbCur->setCurrentIndex(d->cmbCur->findText(QStringLiteral("USD")));
    d->cmdOk->click();
    processEvents();
    const auto box = ui->takeBox();
    EXPECT_EQ(box.prompt, QStringLiteral("Base Currency changed!"));
    EXPECT_EQ(box.title, QStringLiteral("Carvelle"));
    EXPECT_EQ(box.style, Msg::Information);
    EXPECT_FALSE(loaded("frmSelectCurrency"));
    EXPECT_EQ(baseRows(uid), QStringList({"USD"}));
    EXPECT_EQ(baseRows(other), QStringList({"USD"})) << "another user's rows are not touched";
    EXPECT_EQ(gBaseCurrency, QStringLiteral("USD"));
    EXPECT_TRUE(gHomeCurrency.isEmpty());

    // The main window's Load ran again: home page in front, the register left open behind it.
    EXPECT_EQ(gCurrentTab, QString());
    EXPECT_EQ(frontListWindow(), QStringLiteral("frmReminder"));
    EXPECT_TRUE(loaded("frmBank"));
    mainWindow()->cmdAddNew_Click();
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("This option will work only in other tabs!"));
}

TEST_F(CurrencyTest, BaseCurrencyOkWithNothingPickedChangesNothing)
{
    const auto uid = userWith({}, nullptr);
    exec(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, 'INR', 'X')"), {uid});
    // With no codes at sign-in the list is empty, so OK is pressed with no current entry. The INR
    // row is there to show that its flag survives.
    frmSelectCurrency* d = selectDialog(); // the slots were read before the row came
    ASSERT_EQ(d->cmbCur->count(), 0);
    d->cmdOk->click();
    EXPECT_TRUE(loaded("frmSelectCurrency"));
    EXPECT_EQ(baseRows(uid), QStringList({"INR"}));
    EXPECT_EQ(gBaseCurrency, QStringLiteral("INR"));
}

TEST_F(CurrencyTest, FailedBaseChangeKeepsTheOldBase)
{
    const auto uid = userWith({"INR", "USD"}, "INR");
    // Refuses only the update that marks USD, so clearing INR's flag goes through first. ABORT
    // undoes just the failing statement, which means INR keeps its mark only if the whole
    // transaction is rolled back. Being TEMP, the trigger lives no longer than the connection.
    exec(QStringLiteral("CREATE TEMP TRIGGER refuse_usd BEFORE UPDATE ON Preference WHEN NEW.Base = 'X' AND NEW.Currency = 'USD' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    frmSelectCurrency* d = selectDialog();
    d->cmbCur->setCurrentIndex(d->cmbCur->findText(QStringLiteral("USD")));
    d->cmdOk->click();
    EXPECT_TRUE(loaded("frmSelectCurrency")) << "nothing is shown and the dialog stays open";
    EXPECT_EQ(baseRows(uid), QStringList({"INR"})) << "the cleared flag is rolled back";
    EXPECT_EQ(gBaseCurrency, QStringLiteral("INR"));
}

TEST_F(CurrencyTest, AddingACurrencyWithAndWithoutARate)
{
    Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    struct Case {
        const char* code;
        const char* existing; // picked in the list, or nullptr
        const char* rate;
        const char* message;
        int style;
        bool stored;
        bool rateStored;
    };
    // The code is compared without regard to case, so "inr" counts as a duplicate of INR. A rate
    // without a picked currency is dropped while the code is still saved, and a picked currency
    // without a rate stores no rate either. A malformed or negative rate refuses everything, the
    // code included.
    const Case cases[] = {
        {"", nullptr, "", "kindly fill the fields..", Msg::Exclamation, false, false},
        {"inr", nullptr, "", "Currency already exists!", Msg::OKOnly, false, false},
        {"usd", nullptr, "83.2", "Updated Sucessfully", Msg::Information, true, false},
        {"usd", "INR", "", "Updated Sucessfully", Msg::Information, true, false},
        {"usd", "INR", "83.25", "Updated Sucessfully", Msg::Information, true, true},
        {"usd", "INR", "83,2,5", "Kindly enter the exchange rate as a number greater than zero.", Msg::Exclamation, false, false},
        {"usd", "INR", "-2", "Kindly enter the exchange rate as a number greater than zero.", Msg::Exclamation, false, false},
    };
    for (const Case& c : cases) {
        // Each case begins with two Preference rows for its own user: a save makes three, a
        // refusal leaves two.
        const auto uid = userWith({"INR", "EUR"}, "INR");
        frmAddCurrency* d = addDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(listed(d->cmbCur), QStringList({"INR", "EUR"}));
        EXPECT_EQ(d->cmbCur->currentIndex(), -1);
        d->Text1->setText(QString::fromLatin1(c.code));
        if (c.existing)
            d->cmbCur->setCurrentIndex(d->cmbCur->findText(QString::fromLatin1(c.existing)));
        d->Text4->setText(QString::fromLatin1(c.rate));
        d->Command1->click();
        processEvents();
        const auto box = ui->takeBox();
        EXPECT_EQ(box.prompt, QString::fromLatin1(c.message)) << c.code << "/" << c.rate;
        EXPECT_EQ(box.style, c.style) << c.message;
        EXPECT_TRUE(box.title.isEmpty());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Preference WHERE Uid = ?"), {uid}), c.stored ? 3 : 2) << c.message;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ExchangeRate WHERE Uid = ?"), {uid}), c.rateStored ? 1 : 0);
        EXPECT_EQ(loaded("frmAddCurrency"), !c.stored) << "closes after a save, stays open otherwise";
        if (c.stored) {
            // INR and EUR hold slots 0 and 1, so the new code lands in slot 2, in the lower case
            // it was typed in.
            EXPECT_EQ(gCurrencies[2], QStringLiteral("usd"));
            EXPECT_EQ(gBaseCurrency, QStringLiteral("INR"));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Preference WHERE Uid = ? AND Currency = 'usd' AND Base IS NULL"), {uid}), 1);
        }
        if (c.rateStored) {
            // Joining the columns checks the direction of the rate as well: the new code comes
            // first and the picked one second. 83.25 is exact in binary, so its text form has no
            // rounding tail.
            EXPECT_EQ(scalar(QStringLiteral("SELECT Date || '|' || Currency1 || '|' || Currency2 || '|' || Rate FROM ExchangeRate WHERE Uid = ?"), {uid})
                          .toString(),
                      QStringLiteral("2026-03-14|usd|INR|83.25"));
        }
        // Ends this user's session before the next pass signs in another, and takes the tray
        // message so that it is not mistaken for the next case's answer.
        logOff();
    }
}

TEST_F(CurrencyTest, SeventeenthCodeIsStoredButListedNowhere)
{
    // Sixteen codes fill the slots, so the seventeenth reaches the table, giving 17 rows, while
    // gCurrencies stays as it was.
    const auto uid = userWith({"C01", "C02", "C03", "C04", "C05", "C06", "C07", "C08", "C09", "C10", "C11", "C12", "C13", "C14", "C15", "C16"},
                              "C03");
    const auto before = gCurrencies;
    frmAddCurrency* d = addDialog();
    d->Text1->setText(QStringLiteral("C17"));
    d->Command1->click();
    processEvents();
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Updated Sucessfully"));
    EXPECT_FALSE(loaded("frmAddCurrency"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Preference WHERE Uid = ?"), {uid}), 17);
    EXPECT_EQ(gCurrencies, before);
    EXPECT_EQ(gBaseCurrency, QStringLiteral("C03"));
}

} // namespace
