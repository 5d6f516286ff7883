/*
 * Drives the dialog that adds a reminder and the register that lists reminders through their
 * widgets, then checks the tables behind them with SQL. A save goes from the dialog's boxes into a
 * Reminder row and a Notes row, shows a message and brings up the register. Both windows are
 * reached by name through WindowRegistry, so they are registered before a test asks for one.
 * Message boxes go to the scripted ui, from which a test takes what was shown. The acting user and
 * the currency globals are set afresh for each test.
 */
#include "calendar/DateBox.h"
#include "core/frmMain.h"
#include "core/modMain.h"
#include "home/ReminderWindows.h"
#include "home/frmAddReminder.h"
#include "home/frmReminderSettings.h"
#include "platform/widgets/WindowRegistry.h"
#include "support/AppFixture.h"
#include "support/BoxChecks.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ReminderRegisterTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        registerReminderWindows();
        alice = addUser(QStringLiteral("alice"), QStringLiteral("pw"));
        bob = addUser(QStringLiteral("bob"), QStringLiteral("pw"));
        // Rows saved through the dialog belong to the acting user, so the tests look for them
        // under alice; bob is there to show that his rows stay apart.
        actAs(alice);
        gCurrencies = {QStringLiteral("INR"), QStringLiteral("USD")};
        gBaseCurrency = QStringLiteral("INR");
    }
    frmAddReminder* dialog()
    {
        return qobject_cast<frmAddReminder*>(WindowRegistry::instance().show(QStringLiteral("frmAddReminder")));
    }
    frmReminderSettings* reminderRegister()
    {
        // Looks the register up without showing it, so a non-null result after a save means that
        // the save itself opened it.
        return WindowRegistry::instance().findAs<frmReminderSettings>(QStringLiteral("frmReminderSettings"));
    }
    QStringList stored(const QString& sql, const QVariantList& values)
    {
        // Flattens the first row of the result into texts, in the order of the SELECT. NULL
        // becomes "<null>" so that it can be told from an empty text, and a result without rows
        // gives an empty list.
        Recordset rs;
        EXPECT_EQ(gConnection.query(sql, values, rs), DbStatus::Ok);
        QStringList out;
        if (!rs.eof())
            for (const QVariant& v : rs.rows().front())
                out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        return out;
    }
    int reminders(qint64 uid) { return scalar(QStringLiteral("SELECT count(*) FROM Reminder WHERE Uid = ?"), {uid}).toInt(); }

    qint64 alice = 0;
    qint64 bob = 0;
};

TEST_F(ReminderRegisterTest, EveryBoxOfTheDialogKeepsAStatedMaximumAndAFullOneIsStoredWhole)
{
    auto* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ExpectEveryTextBoxLimited(d, *ui), 3) << "description, amount and currency";
    EXPECT_EQ(ExpectEveryListBounded(d), 2) << "alert type and currency";

    const QString description = LongText(255, QLatin1Char('d'));
    // Sends 258 key presses to a box that takes 255, so the last three must be dropped. The keys
    // go through the widget as a user's typing would.
    QTest::keyClicks(d->Text1, description + QStringLiteral("cut"));
    EXPECT_EQ(d->Text1->text(), description) << "typing stops at the maximum";
    d->Text2->setDate(QDate(2026, 8, 14));
    d->Combo1->setCurrentIndex(1);
    d->Command1->click();
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Updated Sucessfully"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Description FROM Reminder WHERE Uid = ?"), {alice}).toString(), description);
    // The note is the 15 characters of its prefix plus the 255 of the description, 270 in all, so
    // the Note column must hold more than the description box allows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Note FROM Notes WHERE Uid = ?"), {alice}).toString(),
              QStringLiteral("Reminder added:") + description);
}

TEST_F(ReminderRegisterTest, TheRequiredThreeAloneStoreAnActiveReminderWithItsNote)
{
    auto* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Add new Reminder"));
    EXPECT_EQ(d->Combo1->currentIndex(), -1);
    // The apostrophe must reach both tables unchanged, which it would not if the text were pasted
    // into a quoted SQL literal.
    d->Text1->setText(QStringLiteral("Car insurance for Raj's car"));
    d->Text2->setDate(QDate(2026, 8, 14));
    d->Combo1->setCurrentText(QStringLiteral("Yearly"));
    d->Command1->click();
    const auto box = ui->takeBox();
    EXPECT_EQ(box.prompt, QStringLiteral("Updated Sucessfully"));
    EXPECT_EQ(box.style, int(Msg::Information));
    EXPECT_EQ(box.title, QString());
    // Boxes left alone still store something: the amount becomes an empty text rather than NULL,
    // the currency is the base currency, and Disable starts at 0, which means active. The note's
    // Type, by contrast, stays NULL.
    EXPECT_EQ(stored(QStringLiteral("SELECT Description, Date, Alert, Amount, Curr, Disable FROM Reminder WHERE Uid = ?"), {alice}),
              (QStringList{"Car insurance for Raj's car", "2026-08-14", "Yearly", "", "INR", "0"}));
    EXPECT_EQ(stored(QStringLiteral("SELECT Date, Note, Type FROM Notes WHERE Uid = ?"), {alice}),
              (QStringList{"2026-08-14", "Reminder added:Car insurance for Raj's car", "<null>"}));
    // Lets pending events run first, so that a close finished from the event loop has taken effect
    // before the dialog is looked for.
    processEvents();
    EXPECT_FALSE(WindowRegistry::instance().isLoaded(QStringLiteral("frmAddReminder")));
    ASSERT_NE(reminderRegister(), nullptr);
    EXPECT_EQ(reminderRegister()->gridMain->rows()->rowCount(), 1);
}

TEST_F(ReminderRegisterTest, AMissingDescriptionDateOrAlertTypeStoresNothing)
{
    // Each pass leaves out one required field: 0 the description, 1 the date, 2 the alert type.
    for (int missing = 0; missing < 3; ++missing) {
        SCOPED_TRACE(missing);
        auto* d = dialog();
        d->Text1->setText(missing == 0 ? QString() : QStringLiteral("Rent"));
        if (missing != 1)
            d->Text2->setDate(QDate(2026, 1, 1));
        d->Combo1->setCurrentIndex(missing == 2 ? -1 : 1);
        // The amount is filled in on each pass to show that an optional field does not make up for
        // a missing required one.
        d->Text4->setText(QStringLiteral("15000"));
        d->Command1->click();
        const auto box = ui->takeBox();
        EXPECT_EQ(box.prompt, QStringLiteral("kindly fill the fields.."));
        EXPECT_EQ(box.style, int(Msg::Exclamation));
        EXPECT_EQ(reminders(alice), 0);
        EXPECT_TRUE(WindowRegistry::instance().isLoaded(QStringLiteral("frmAddReminder")));
        // The next pass needs an empty dialog. Pass 1 merely skips setting the date, so a date
        // left over from pass 0 would complete the form and the save would go through.
        WindowRegistry::instance().unload(QStringLiteral("frmAddReminder"));
    }
}

TEST_F(ReminderRegisterTest, ARefusedInsertShowsItsMessageAndAddsNoNote)
{
    // The trigger makes SQLite abort inserts into Reminder while Notes still accepts rows. A count
    // of zero notes therefore shows that the note depends on the reminder having been stored.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Reminder BEGIN SELECT RAISE(ABORT, 'no'); END"));
    auto* d = dialog();
    d->Text1->setText(QStringLiteral("Rent"));
    d->Text2->setDate(QDate(2026, 1, 1));
    d->Combo1->setCurrentText(QStringLiteral("Day Alarm"));
    d->Command1->click();
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Error in Adding Reminder..Try Again"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Notes")).toInt(), 0);
    EXPECT_TRUE(WindowRegistry::instance().isLoaded(QStringLiteral("frmAddReminder")));
}

TEST_F(ReminderRegisterTest, TheAlertTypesAndTheCurrencyBoxAsTheDialogOffersThem)
{
    // Blanks the entries but keeps their number, so the empty currency list below shows that blank
    // entries are skipped. The box still displays the base currency as its text, although no item
    // matches it.
    gCurrencies.fill(QString());
    gBaseCurrency = QStringLiteral("EUR");
    auto* d = dialog();
    QStringList alerts;
    for (int i = 0; i < d->Combo1->count(); ++i)
        alerts << d->Combo1->itemText(i);
    EXPECT_EQ(alerts, (QStringList{"Day Alarm", "Monthly", "Quaterly", "Half-Yearly", "Yearly"}));
    EXPECT_FALSE(d->Combo1->isEditable());
    EXPECT_EQ(d->cmbCur->count(), 0);
    EXPECT_EQ(d->cmbCur->currentText(), QStringLiteral("EUR"));

    // Whatever the currency box shows at the save is stored.
    d->cmbCur->setCurrentText(QStringLiteral("gbp"));
    d->Text1->setText(QStringLiteral("Fees"));
    d->Text2->setDate(QDate(2026, 2, 2));
    d->Combo1->setCurrentText(QStringLiteral("Quaterly"));
    // The amount is kept as typed, so the comma must still be there in the stored text.
    d->Text4->setText(QStringLiteral("1,200"));
    d->Command1->click();
    ui->takeBox();
    EXPECT_EQ(stored(QStringLiteral("SELECT Alert, Amount, Curr FROM Reminder WHERE Uid = ?"), {alice}),
              (QStringList{"Quaterly", "1,200", "gbp"}));
}

TEST_F(ReminderRegisterTest, TheRegisterListsTheUsersRemindersAndDisableIsEditedAfterTheQuestion)
{
    // The main window has to be up before the register is shown, because the register's help text
    // is read from its Label2.
    WindowRegistry::instance().registerWindow(QStringLiteral("frmMain"), WindowKind::TopLevel, [] { return new frmMain; });
    auto* main = qobject_cast<frmMain*>(WindowRegistry::instance().show(QStringLiteral("frmMain")));
    // The two rows differ in Uid alone, so a list or an update that ignored the user would show up
    // as a second row or as a change to bob's.
    for (qint64 uid : {alice, bob})
        exec(QStringLiteral("INSERT INTO Reminder (Uid, Description, Date, Alert, Amount, Curr, Disable) "
                            "VALUES (?, 'Rent', '2026-01-05', 'Monthly', '', 'INR', '0')"),
             {uid});
    auto* w = qobject_cast<frmReminderSettings*>(WindowRegistry::instance().show(QStringLiteral("frmReminderSettings")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reminder Details"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Reminder Settings"));
    EXPECT_EQ(main->Label2->text(),
              QStringLiteral("Maintain all Reminders here.. This includes Yearly/Quarterly/Monthly reminders. You can change "
                             "the Disable field to '1' to make the reminder inactive.."));
    DataGridModel* m = w->gridMain->rows();
    EXPECT_EQ(m->columns(), (QStringList{"Uid", "Description", "Date", "Alert", "Amount", "Curr", "Disable"}));
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_FALSE(w->gridMain->isColumnVisible(0));

    const QModelIndex disable = m->index(0, m->columnIndex(QStringLiteral("Disable")));
    // The answer is set before the edit because the question is asked inside setData. On No the
    // call returns false and the stored value stays 0.
    ui->answerMessage(Msg::No);
    EXPECT_FALSE(m->setData(disable, QStringLiteral("1"), Qt::EditRole));
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Are you sure you want to Edit the details?"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Disable FROM Reminder WHERE Uid = ?"), {alice}).toString(), QStringLiteral("0"));

    ui->answerMessage(Msg::Yes);
    EXPECT_TRUE(m->setData(disable, QStringLiteral("1"), Qt::EditRole));
    // Takes the question just answered out of the way, so that the prompt read after the date edit
    // belongs to that edit.
    ui->takeBox();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Disable FROM Reminder WHERE Uid = ?"), {alice}).toString(), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Disable FROM Reminder WHERE Uid = ?"), {bob}).toString(), QStringLiteral("0"));

    // A date typed into the grid must be a date.
    EXPECT_FALSE(m->setData(m->index(0, 2), QStringLiteral("31/31/2026"), Qt::EditRole));
    EXPECT_TRUE(ui->takePrompt().contains(QStringLiteral("is not a date")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Date FROM Reminder WHERE Uid = ?"), {alice}).toString(), QStringLiteral("2026-01-05"));
}

} // namespace
