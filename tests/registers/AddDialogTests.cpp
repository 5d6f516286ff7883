/*
 * Drives the five add dialogs for banks, bills, passwords, addresses and documents through their
 * widgets and checks what reaches the database, the store folders and the message boxes. The table
 * kDialogs describes each dialog as data, so the first three tests run the same steps over all
 * five; the later tests take one or two dialogs and look at their stored columns and notes. A test
 * opens a dialog with show, fills it, presses its button through ok, takes the scripted message
 * box and then reads the tables with count or row. Alice is signed in unless a test switches to
 * bob.
 */
#include "RegisterFixture.h"

#include "calendar/DateBox.h"
#include "core/RegisterWindow.h"
#include "registers/frmAddBank.h"
#include "registers/frmAddBill.h"
#include "registers/frmAddDocument.h"
#include "registers/frmAddPassword.h"
#include "registers/frmAddAddress.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const int kExclamation = Msg::Exclamation;
const int kInformation = Msg::Information;
// Both prompts are compared character by character, so their spelling and the two dots belong to
// what the tests expect.
const QString kFill = QStringLiteral("kindly fill the fields..");
const QString kSaved = QStringLiteral("Updated Sucessfully");

// One add dialog as data. The box names are looked up among the dialog's children, so they must
// equal the widgets' object names. An empty title means that the message box is expected to have
// none.
struct DialogCase {
    const char* dialog;
    const char* registerName;
    const char* table;
    // Each name gets a pass of its own in the empty-box test, with the other boxes filled, so a
    // missing check on one box cannot hide behind another.
    QStringList required;  // object names of the required boxes
    QStringList fileBoxes; // upload boxes: filled with a real file
    const char* failure;
    const char* failureTitle;
    const char* successTitle;
};

// Small differences between the rows count: the bill failure ends in two dots and the document
// failure in one, and only the password and address dialogs title their success box. Text4 of the
// document dialog is in both lists, being required and filled with a file path.
const DialogCase kDialogs[] = {
    {"frmAddBank", "frmBank", "Bank", {"Text1", "Combo1", "Text3"}, {}, "Error in Adding Bank Details..Try Again", "", ""},
    {"frmAddBill", "frmBill", "Bill", {"Text1", "Text3", "Text4"}, {"Text6"}, "Error in uploading! Kindly check the fields..",
     "Add Bill", ""},
    {"frmAddPassword", "frmPassword", "Password", {"Text1", "Text2", "Text3"}, {}, "Error in adding the details..", "", "Saved"},
    {"frmAddAddress", "frmAddress", "Address", {"Text1"}, {}, "Error in adding the details..", "", "Saved"},
    {"frmAddDocument", "frmDocument", "DocHeader", {"Text1", "Text3", "Text4"}, {"Text4"},
     "Error in uploading! Kindly check the fields.", "Document Upload", ""},
};

class AddDialogTest : public RegisterFixture {
protected:
    // Fills every box of the dialog: texts, dates, the first entry of each list, files.
    void fillAll(QWidget* dialog, const DialogCase& c)
    {
        // A DateBox is found here too, being a QLineEdit, so it is tested for first and gets a
        // date instead of a text. The last branch passes over disabled and read-only boxes and
        // over the line edit inside cmbCur, which keeps the currency the dialog opened with.
        for (auto* box : dialog->findChildren<QLineEdit*>()) {
            if (auto* date = qobject_cast<DateBox*>(box))
                date->setDate(QDate(2026, 4, 30));
            else if (c.fileBoxes.contains(box->objectName()))
                box->setText(makeFile(QStringLiteral("pick/%1.pdf").arg(QLatin1String(c.dialog)), "content"));
            else if (box->isEnabled() && !box->isReadOnly() && box->parent()->objectName() != QLatin1String("cmbCur"))
                box->setText(QStringLiteral("x ") + box->objectName());
        }
        // A fixed list gets its first entry; without one, a required list such as Combo1 of the
        // bank dialog would count as empty. Editable lists keep their text.
        for (auto* list : dialog->findChildren<QComboBox*>())
            if (!list->isEditable())
                list->setCurrentIndex(0);
    }
    // Empties one box according to its type. DateBox is tried before QLineEdit because a DateBox
    // matches both casts. Index -1 leaves a list without a chosen entry.
    static void blank(QWidget* dialog, const QString& name)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
        // the box still filled.
        QWidget* w = dialog->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        if (auto* date = qobject_cast<DateBox*>(w))
            date->clearDate();
        else if (auto* box = qobject_cast<QLineEdit*>(w))
            box->clear();
        else if (auto* list = qobject_cast<QComboBox*>(w))
            list->setCurrentIndex(-1);
    }
    // click() emits the signal before it returns, so the tests read the message box and the tables
    // right after it.
    static void ok(QWidget* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }
    int notes(qint64 uid) { return count(QStringLiteral("Notes"), uid); }
    QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files); }
};

// Every pass opens a dialog, fills it and blanks one required box, so the refusal can come from
// that box alone. The table gives 13 passes: three each for four dialogs and one for the address
// dialog.
TEST_F(AddDialogTest, AnEmptyRequiredBoxStopsTheSaveAndKeepsTheDialog)
{
    for (const DialogCase& c : kDialogs) {
        for (const QString& required : c.required) {
            SCOPED_TRACE(std::string(c.dialog) + " without " + required.toStdString());
            auto* dialog = show<QWidget>(QString::fromLatin1(c.dialog));
            fillAll(dialog, c);
            blank(dialog, required);
            ok(dialog);
            expectBox(kFill, kExclamation);
            // The check has to come before any writing: no row, no note and no copied file in
            // either store folder.
            EXPECT_EQ(count(QString::fromLatin1(c.table), alice), 0);
            EXPECT_EQ(notes(alice), 0);
            EXPECT_TRUE(filesIn(BillFolder(alice)).isEmpty());
            EXPECT_TRUE(filesIn(DocumentFolder(alice)).isEmpty());
            // Finding the same pointer shows that the dialog was neither closed nor replaced.
            EXPECT_EQ(WindowRegistry::instance().find(QString::fromLatin1(c.dialog)), dialog);
            // A refused save leaves the dialog loaded, so it is unloaded by hand to let the next
            // pass start with a new one.
            WindowRegistry::instance().unload(QString::fromLatin1(c.dialog));
        }
    }
}

TEST_F(AddDialogTest, ASaveStoresOneRowClosesTheDialogAndReloadsTheRegisterOverAnotherListWindow)
{
    // Set once and compared in every pass: showing the register after a save must leave the
    // current tab as it was.
    gCurrentTab = QStringLiteral("address");
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.dialog);
        // In the frmAddAddress pass this is the very register that the save has to reload.
        show<QWidget>(QStringLiteral("frmAddress")); // another list window is showing
        auto* dialog = show<QWidget>(QString::fromLatin1(c.dialog));
        fillAll(dialog, c);
        ok(dialog);
        expectBox(kSaved, kInformation, QString::fromLatin1(c.successTitle));
        EXPECT_EQ(count(QString::fromLatin1(c.table), alice), 1);
        // Pending events run first, so a close that is completed through the event queue is done
        // when isLoaded is asked. The dialog pointer is not used after this.
        processEvents();
        EXPECT_FALSE(WindowRegistry::instance().isLoaded(QString::fromLatin1(c.dialog)));
        auto* reg = loaded<RegisterWindow>(QString::fromLatin1(c.registerName));
        ASSERT_NE(reg, nullptr);
        EXPECT_TRUE(reg->isVisible());
        // The window must show the row that was just stored; the table was emptied after the
        // previous pass, so exactly one is right.
        EXPECT_EQ(reg->gridMain->rows()->rowCount(), 1);
        EXPECT_EQ(gCurrentTab, QStringLiteral("address"));
        // Clears the list windows and the table so that the next pass counts from zero. Notes are
        // left alone, as this test does not count them.
        WindowRegistry::instance().unloadKind(WindowKind::List);
        exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.table)));
    }
}

TEST_F(AddDialogTest, ARefusedInsertShowsTheDialogsMessageStoresNothingAndLeavesNoCopy)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.dialog);
        // The trigger refuses the row in the database, after the dialog's own checks have passed,
        // so this reaches a failure that the empty-box test cannot. Each pass adds a trigger under
        // its own name, such as refuse_Bank and then refuse_Bill.
        refuseInserts(QString::fromLatin1(c.table));
        auto* dialog = show<QWidget>(QString::fromLatin1(c.dialog));
        fillAll(dialog, c);
        ok(dialog);
        expectBox(QString::fromLatin1(c.failure), kExclamation, QString::fromLatin1(c.failureTitle));
        EXPECT_EQ(count(QString::fromLatin1(c.table), alice), 0);
        // Only the dialog's own table refuses inserts; Notes would still take one. A count of 0
        // therefore shows that no note is left behind without its bill.
        EXPECT_EQ(notes(alice), 0);
        EXPECT_TRUE(filesIn(BillFolder(alice)).isEmpty());
        EXPECT_TRUE(filesIn(DocumentFolder(alice)).isEmpty());
        EXPECT_EQ(WindowRegistry::instance().find(QString::fromLatin1(c.dialog)), dialog);
        // The register is brought up by a successful save only.
        EXPECT_FALSE(WindowRegistry::instance().isLoaded(QString::fromLatin1(c.registerName)));
    }
}

TEST_F(AddDialogTest, BoxesAreStoredAsTypedQuotesAndSqlTextIncluded)
{
    // Pasted into the SQL text, the first quote would end the string early or the DELETE would
    // run; as a bound value it is plain text.
    const QString nasty = QStringLiteral("O'Neil \"&\" '); DELETE FROM Address; --");
    // The DELETE in the typed text has no WHERE, so if it ran, it would take bob's row too. This
    // row shows that it did not.
    exec(QStringLiteral("INSERT INTO Address (Uid, Name) VALUES (?, 'keep me')"), {bob});
    auto* dialog = show<frmAddAddress>(QStringLiteral("frmAddAddress"));
    dialog->Text1->setText(nasty);
    // Two blanks must come back as two blanks, which shows that the text is not trimmed on its way
    // to the table.
    dialog->Text2->setText(QStringLiteral("  "));
    ok(dialog);
    expectBox(kSaved, kInformation, QStringLiteral("Saved"));
    // Only the name was required; the other boxes are stored as empty texts, not NULL.
    EXPECT_EQ(row(QStringLiteral("SELECT Name, Address, City, PhNo FROM Address WHERE Uid = ?"), {alice}),
              (QStringList{nasty, QStringLiteral("  "), QString(), QString()}));
    EXPECT_EQ(count(QStringLiteral("Address"), bob), 1);
}

// The required check asks for an empty text without trimming it, so a single space passes in all
// three boxes and is stored as a space.
TEST_F(AddDialogTest, ARequiredBoxHoldingOnlyBlanksCountsAsFilled)
{
    auto* dialog = show<frmAddPassword>(QStringLiteral("frmAddPassword"));
    for (QLineEdit* box : {dialog->Text1, dialog->Text2, dialog->Text3})
        box->setText(QStringLiteral(" "));
    ok(dialog);
    expectBox(kSaved, kInformation, QStringLiteral("Saved"));
    EXPECT_EQ(row(QStringLiteral("SELECT Identity, Uname, Upass FROM Password WHERE Uid = ?"), {alice}), (QStringList{" ", " ", " "}));
}

TEST_F(AddDialogTest, ADialogLeftOpenStoresForTheUserSignedInAtTheSave)
{
    auto* dialog = show<frmAddPassword>(QStringLiteral("frmAddPassword"));
    dialog->Text1->setText(QStringLiteral("Bank"));
    dialog->Text2->setText(QStringLiteral("me"));
    dialog->Text3->setText(QStringLiteral("pw"));
    // The user changes between filling and saving. The row must go to bob, so the user id has to
    // be read at the save and not when the dialog opens.
    actAs(bob);
    ok(dialog);
    // The box is taken without a check, as only the owner of the row matters here.
    ui->takeBox();
    EXPECT_EQ(count(QStringLiteral("Password"), alice), 0);
    EXPECT_EQ(count(QStringLiteral("Password"), bob), 1);
}

TEST_F(AddDialogTest, TheCurrencyBoxListsTheSlotsAndShowsTheBaseCurrency)
{
    // The empty second slot gets no entry, so four slots give three entries in slot order. INR
    // comes last here, which shows that the box selects the base currency and not simply its first
    // entry.
    gCurrencies = {QStringLiteral("USD"), QString(), QStringLiteral("EUR"), QStringLiteral("INR")};
    gBaseCurrency = QStringLiteral("INR");
    auto* bank = show<frmAddBank>(QStringLiteral("frmAddBank"));
    QStringList listed;
    for (int i = 0; i < bank->cmbCur->count(); ++i)
        listed << bank->cmbCur->itemText(i);
    EXPECT_EQ(listed, (QStringList{"USD", "EUR", "INR"}));
    EXPECT_EQ(bank->cmbCur->currentText(), QStringLiteral("INR"));

    // With every slot empty the list has no entries, yet the base currency is still shown: JPY can
    // then only be the text of the editable box.
    gCurrencies.fill(QString());
    gBaseCurrency = QStringLiteral("JPY");
    auto* bill = show<frmAddBill>(QStringLiteral("frmAddBill"));
    EXPECT_EQ(bill->cmbCur->count(), 0);
    EXPECT_EQ(bill->cmbCur->currentText(), QStringLiteral("JPY"));
    EXPECT_TRUE(bill->Command1->isDefault());
    // Text4 takes no typing. fillAll can fill it all the same, because it looks for a DateBox
    // before it asks isReadOnly.
    EXPECT_TRUE(bill->Text4->isReadOnly());
}

// ---- The bank dialog's four inserts and its note ------------------------------------

TEST_F(AddDialogTest, BankInsertsLeaveTheColumnsOfEmptyOptionalBoxesEmpty)
{
    // The four cases cross an empty or given amount with an absent or given maturity date. The
    // amount decides Curr as well: without one both are NULL although the box shows INR, and with
    // one the currency is stored as it stands, be it empty or an unlisted XYZ.
    struct Case {
        const char* amount;
        bool maturity;
        const char* currency;
        QStringList stored; // Amount, Curr, Maturity, Branch_Name
        // nullptr means that no note is expected. The maturity date alone decides this, so an
        // empty amount still gives a note, which then ends in "Amount:".
        const char* note;
    } cases[] = {
        {"", false, "INR", {"<null>", "<null>", "<null>", ""}, nullptr},
        {"", true, "INR", {"<null>", "<null>", "2027-06-30", ""}, "Fixed Deposit Matured:SBI; Amount:"},
        {"50000", false, "", {"50000", "", "<null>", ""}, nullptr},
        {"50000", true, "XYZ", {"50000", "XYZ", "2027-06-30", ""}, "Fixed Deposit Matured:SBI; Amount:50000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + (c.maturity ? " with maturity" : ""));
        // row returns only the first row found, so both tables must be empty before each pass.
        exec(QStringLiteral("DELETE FROM Bank"));
        exec(QStringLiteral("DELETE FROM Notes"));
        auto* dialog = show<frmAddBank>(QStringLiteral("frmAddBank"));
        dialog->Text1->setText(QStringLiteral("SBI"));
        dialog->Combo1->setCurrentIndex(0); // a savings account: the note does not depend on the type
        dialog->Text3->setText(QStringLiteral("0042"));
        dialog->Text4->setText(QString::fromLatin1(c.amount));
        dialog->cmbCur->setCurrentText(QString::fromLatin1(c.currency));
        if (c.maturity)
            dialog->Text5->setDate(QDate(2027, 6, 30));
        ok(dialog);
        expectBox(kSaved, kInformation);
        EXPECT_EQ(row(QStringLiteral("SELECT Amount, Curr, Maturity, Branch_Name FROM Bank WHERE Uid = ?"), {alice}), c.stored);
        // The untouched website is stored as an empty text, like the branch name, and not as NULL
        // like an empty amount or maturity.
        EXPECT_EQ(row(QStringLiteral("SELECT TypeAcc, Website FROM Bank WHERE Uid = ?"), {alice}), (QStringList{"Savings", ""}));
        if (c.note) {
            // The note is dated on the maturity day, not on the day of the save.
            EXPECT_EQ(row(QStringLiteral("SELECT Date, Note, Type FROM Notes WHERE Uid = ?"), {alice}),
                      (QStringList{"2027-06-30", QString::fromLatin1(c.note), "<null>"}));
        } else {
            EXPECT_EQ(notes(alice), 0);
        }
        WindowRegistry::instance().unloadKind(WindowKind::List);
    }
}

// ---- The bill dialog's four inserts and its note ------------------------------------

TEST_F(AddDialogTest, BillInsertsLeavePaidAndBillIdEmptyWhenTheirBoxesAre)
{
    // Paid amount and file are independent of each other, hence four cases. All of them expect a
    // note, since the due date is a required box.
    struct Case {
        const char* paid;
        bool file;
        const char* storedPaid;
    } cases[] = {{"", false, "<null>"}, {"100", false, "100"}, {"", true, "<null>"}, {"100", true, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paid) + (c.file ? " with file" : ""));
        exec(QStringLiteral("DELETE FROM Bill"));
        exec(QStringLiteral("DELETE FROM Notes"));
        auto* dialog = show<frmAddBill>(QStringLiteral("frmAddBill"));
        dialog->Text1->setText(QStringLiteral("BSES"));
        // The amount is kept as text: the comma and the final zero must turn up unchanged in the
        // row and in the note.
        dialog->Text3->setText(QStringLiteral("1,234.50"));
        dialog->Text4->setDate(QDate(2026, 5, 15));
        dialog->Text5->setText(QString::fromLatin1(c.paid));
        if (c.file)
            dialog->Text6->setText(makeFile(QStringLiteral("power.pdf"), "bill"));
        ok(dialog);
        expectBox(kSaved, kInformation);
        const QStringList stored = row(QStringLiteral("SELECT Agent, BillNo, Amount, Curr, DueOn, Paid, BillId FROM Bill WHERE Uid = ?"), {alice});
        // The fields are picked by index below, and row gives an empty list when nothing was
        // stored, so the test has to stop here in that case.
        ASSERT_EQ(stored.size(), 7);
        EXPECT_EQ(stored.mid(0, 6), (QStringList{"BSES", "", "1,234.50", "INR", "2026-05-15", QString::fromLatin1(c.storedPaid)}));
        EXPECT_EQ(stored[6], c.file ? BillFolder(alice) + QStringLiteral("/power.pdf") : QStringLiteral("<null>"));
        EXPECT_EQ(row(QStringLiteral("SELECT Date, Note, Type FROM Notes WHERE Uid = ?"), {alice}),
                  (QStringList{"2026-05-15", "Bill due:BSES; Amount:1,234.50", "<null>"}));
        // Two cases store power.pdf. With the first copy still there, the second would become
        // "power (2).pdf" and miss the expected path. The folder is made again at once, because a
        // save fails without it.
        QDir(BillFolder(alice)).removeRecursively();
        QDir().mkpath(BillFolder(alice));
        WindowRegistry::instance().unloadKind(WindowKind::List);
    }
}

TEST_F(AddDialogTest, DocumentAndPasswordSavesAddNoNote)
{
    auto* doc = show<frmAddDocument>(QStringLiteral("frmAddDocument"));
    doc->Text1->setText(QStringLiteral("Passport"));
    doc->Text3->setDate(QDate(2020, 1, 2));
    doc->Text4->setText(makeFile(QStringLiteral("passport.png"), "img"));
    ok(doc);
    expectBox(kSaved, kInformation);
    EXPECT_EQ(row(QStringLiteral("SELECT Doc_Name, Description, Date, DocId FROM DocHeader WHERE Uid = ?"), {alice}),
              (QStringList{"Passport", "", "2020-01-02", DocumentFolder(alice) + QStringLiteral("/passport.png")}));

    auto* pw = show<frmAddPassword>(QStringLiteral("frmAddPassword"));
    // The echo mode hides the password on the screen only; the row below must hold it as typed,
    // quote included.
    EXPECT_EQ(pw->Text3->echoMode(), QLineEdit::Password);
    pw->Text1->setText(QStringLiteral("Mail"));
    pw->Text2->setText(QStringLiteral("me"));
    pw->Text3->setText(QStringLiteral("s3cr'et"));
    QTest::keyClick(pw->Text3, Qt::Key_Return); // "Ok" is the default button
    expectBox(kSaved, kInformation, QStringLiteral("Saved"));
    EXPECT_EQ(row(QStringLiteral("SELECT Identity, Uname, Upass FROM Password WHERE Uid = ?"), {alice}),
              (QStringList{"Mail", "me", "s3cr'et"}));
    // Counted after both saves, so it speaks for the document and the password alike.
    EXPECT_EQ(notes(alice), 0);
}

} // namespace
