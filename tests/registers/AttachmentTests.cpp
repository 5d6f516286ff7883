/*
 * Checks how a file chosen in an add dialog is copied into the signed-in user's store folder, and
 * which stored paths a register will open again. Most tests go through the add-bill dialog:
 * billWith fills it and picks the file, Command1 saves, and billIds reads back the path that the
 * row keeps. Row, note and copy belong together, so failed saves are checked for all three by
 * expectNothingStored. The last two tests go the other way, from the path in a row to the file
 * that ui->openedWithDesktop records.
 */
#include "RegisterFixture.h"

#include "calendar/DateBox.h"
#include "registers/AttachmentStore.h"
#include "registers/frmAddBill.h"
#include "registers/frmAddDocument.h"
#include "registers/frmBill.h"
#include "registers/frmDocument.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// A more exact reason may follow this text after a blank line, as it does for a file of another
// user.
const QString kBillFailure = QStringLiteral("Error in uploading! Kindly check the fields..");

class AttachmentTest : public RegisterFixture {
protected:
    // Chooses `file` in a new add-bill dialog through its ".." button and fills the rest.
    frmAddBill* billWith(const QString& file)
    {
        auto* dialog = show<frmAddBill>(QStringLiteral("frmAddBill"));
        dialog->Text1->setText(QStringLiteral("Airtel"));
        dialog->Text3->setText(QStringLiteral("450"));
        dialog->Text4->setDate(QDate(2026, 3, 5));
        // The answer has to be queued before the click, because the click opens the picker and the
        // script answers it at once.
        ui->answerFile(file);
        dialog->Command2->click();
        // The picker leaves an entry among the boxes too. It is taken here so that the caller's
        // next takeBox gets the message of the save.
        EXPECT_EQ(ui->takeBox().kind, ScriptedDialogs::Box::FilePicker);
        return dialog;
    }
    // Stores one bill that must succeed, then closes the register that the save brought up, so
    // that several bills can be saved in a row.
    void saveBill(const QString& file)
    {
        billWith(file)->Command1->click();
        EXPECT_EQ(ui->takePrompt(), QStringLiteral("Updated Sucessfully"));
        WindowRegistry::instance().unloadKind(WindowKind::List);
    }
    QStringList billIds()
    {
        Recordset rs;
        // Ordering by rowid gives the paths in the order of the saves, so a test can compare them
        // with a plain list.
        gConnection.query(QStringLiteral("SELECT BillId FROM Bill WHERE Uid = ? ORDER BY rowid"), {alice}, rs);
        QStringList out;
        for (const auto& r : rs.rows())
            out << r.value(0).toString();
        return out;
    }
    // Checks the three traces a failed save could leave: the row, its due note and the copied
    // file. It counts everything alice has, so it fits only tests in which she has stored no bill
    // before.
    void expectNothingStored()
    {
        EXPECT_EQ(count(QStringLiteral("Bill"), alice), 0);
        EXPECT_EQ(count(QStringLiteral("Notes"), alice), 0);
        EXPECT_TRUE(QDir(BillFolder(alice)).entryList(QDir::Files).isEmpty());
    }
};

TEST_F(AttachmentTest, TheChosenFileIsCopiedIntoTheUsersFolderAndTheRowKeepsTheCopysPath)
{
    const QString source = makeFile(QStringLiteral("downloads/march bill.pdf"), "march");
    auto* dialog = billWith(source);
    EXPECT_EQ(dialog->Text6->text(), source);
    dialog->Command1->click();
    ui->takeBox();
    const QString copy = BillFolder(alice) + QStringLiteral("/march bill.pdf");
    EXPECT_EQ(billIds(), QStringList{copy});
    EXPECT_EQ(contentOf(copy), QByteArray("march"));
    EXPECT_TRUE(QFileInfo::exists(source)); // the original stays where it was
    // The copy goes to the signed-in user's folder alone.
    EXPECT_TRUE(QDir(BillFolder(bob)).entryList(QDir::Files).isEmpty());
}

TEST_F(AttachmentTest, ASecondFileOfTheSameNameIsStoredBesideTheFirstNotOverIt)
{
    // The three sources lie in different folders, since makeFile would otherwise write the same
    // file again.
    saveBill(makeFile(QStringLiteral("jan/bill.pdf"), "january"));
    saveBill(makeFile(QStringLiteral("feb/bill.pdf"), "february"));
    saveBill(makeFile(QStringLiteral("mar/bill.pdf"), "march"));
    const QString folder = BillFolder(alice);
    // The number starts at 2 and stands before the extension. The third save finds both bill.pdf
    // and "bill (2).pdf" taken and goes on to 3.
    EXPECT_EQ(billIds(), (QStringList{folder + "/bill.pdf", folder + "/bill (2).pdf", folder + "/bill (3).pdf"}));
    EXPECT_EQ(contentOf(folder + "/bill.pdf"), QByteArray("january"));
    EXPECT_EQ(contentOf(folder + "/bill (3).pdf"), QByteArray("march"));
}

// The first pick has already filled Text6, so a cancel that cleared the box or wrote its empty
// answer there would be noticed.
TEST_F(AttachmentTest, ACancelledPickerChangesNothing)
{
    const QString source = makeFile(QStringLiteral("bill.pdf"), "x");
    auto* dialog = billWith(source);
    ui->answerFile(QString()); // cancelled
    dialog->Command2->click();
    ui->takeBox();
    EXPECT_EQ(dialog->Text6->text(), source);
}

TEST_F(AttachmentTest, AFileThatCannotBeCopiedStoresNothing)
{
    struct Case {
        const char* what;
        // Runs after the dialog has taken the path and before the save, so the failure arises
        // while copying. The last case puts a folder of the same name in the place of the file.
        std::function<void(const QString& source)> breakIt;
    } cases[] = {
        {"file removed before the save", [](const QString& source) { QFile::remove(source); }},
        {"store folder missing", [this](const QString&) { QDir(BillFolder(alice)).removeRecursively(); }},
        {"a folder chosen", [](const QString& source) { QFile::remove(source); QDir().mkpath(source); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the folder that the second case removes; without it the third case would fail
        // for the missing folder and not for the chosen one.
        QDir().mkpath(BillFolder(alice));
        const QString source = makeFile(QStringLiteral("gone/%1.pdf").arg(QLatin1String(c.what)), "x");
        auto* dialog = billWith(source);
        c.breakIt(source);
        dialog->Command1->click();
        expectBox(kBillFailure, Msg::Exclamation, QStringLiteral("Add Bill"));
        expectNothingStored();
        EXPECT_TRUE(WindowRegistry::instance().isLoaded(QStringLiteral("frmAddBill")));
        WindowRegistry::instance().unload(QStringLiteral("frmAddBill"));
    }
}

// Another user's stored files are theirs: reached directly, through a link or a linked
// folder, they are not copied into the signed-in user's store. The user's own stored files,
// of any kind, may be.
TEST_F(AttachmentTest, AFileKeptInAnotherUsersFolderIsNotStored)
{
    QDir().mkpath(DocumentFolder(alice));
    QDir().mkpath(DocumentFolder(bob));
    // Writes straight into a store folder, with no dialog and no row, because only the place of
    // the file decides here. It uses EXPECT, as an ASSERT cannot leave a function that returns a
    // value.
    const auto stored = [this](const QString& folder, const char* name) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stored");
        return path;
    };
    const QString bobsBill = stored(BillFolder(bob), "bobs bill.pdf");
    const QString bobsSlip = stored(SalaryFolder(bob), "bobs slip.pdf");
    const QString bobsDocument = stored(DocumentFolder(bob), "passport.pdf");
    // makeFile serves to create the folder. The link takes the placeholder's path plus a suffix, a
    // name still unused, since QFile::link does not replace an existing file.
    const QString linkToBill = makeFile(QStringLiteral("links/placeholder"), "") + QStringLiteral("-bill.pdf");
    ASSERT_TRUE(QFile::link(bobsBill, linkToBill));
    const QString linkedFolder = makeFile(QStringLiteral("links/placeholder2"), "") + QStringLiteral("-docs");
    ASSERT_TRUE(QFile::link(DocumentFolder(bob), linkedFolder));
    const QString ownDocument = stored(DocumentFolder(alice), "own.pdf");

    struct Case {
        const char* what;
        QString source;
        bool stored;
    };
    // The user's own document comes last because it is the one case that stores a row, and the
    // cases before it expect an empty table. The path with dots begins with alice's folder but
    // leads into bob's, so comparing the start of the text would not be enough.
    const Case cases[] = {
        {"another user's bill", bobsBill, false},
        {"another user's salary slip", bobsSlip, false},
        {"a link to another user's bill", linkToBill, false},
        {"a file in a link to another user's folder", linkedFolder + QStringLiteral("/passport.pdf"), false},
        {"the same, named through dots", BillFolder(alice) + QStringLiteral("/../Bill%1/bobs bill.pdf").arg(bob), false},
        {"the user's own document", ownDocument, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dialog = billWith(c.source);
        dialog->Command1->click();
        const auto box = ui->takeBox();
        if (c.stored) {
            EXPECT_EQ(box.prompt, QStringLiteral("Updated Sucessfully"));
            // A file from the document folder is copied like any other: the row names the new copy
            // in the bill folder, not the original.
            EXPECT_EQ(billIds(), QStringList{BillFolder(alice) + QStringLiteral("/own.pdf")});
        } else {
            EXPECT_EQ(box.prompt, kBillFailure + QStringLiteral("\n\nThe chosen file is kept in another user's folder; only your own files can be stored."));
            expectNothingStored();
        }
        // A save leaves the register open and a refusal leaves the dialog open, so both are
        // unloaded without asking which it was.
        WindowRegistry::instance().unloadKind(WindowKind::List);
        WindowRegistry::instance().unload(QStringLiteral("frmAddBill"));
    }
    // The refused attempts must not have moved or changed bob's file either.
    EXPECT_EQ(contentOf(bobsDocument), QByteArray("stored"));
}

TEST_F(AttachmentTest, ARefusedInsertRemovesTheCopyItMadeAndLeavesOlderFiles)
{
    saveBill(makeFile(QStringLiteral("a/bill.pdf"), "first"));
    // The trigger comes after the first save, which it would otherwise refuse as well.
    refuseInserts(QStringLiteral("Bill"));
    auto* dialog = billWith(makeFile(QStringLiteral("b/bill.pdf"), "second"));
    dialog->Command1->click();
    expectBox(kBillFailure, Msg::Exclamation, QStringLiteral("Add Bill"));
    // The refused copy would have been named "bill (2).pdf". Only that one may go; the older
    // bill.pdf must remain with its old content.
    EXPECT_EQ(QDir(BillFolder(alice)).entryList(QDir::Files), QStringList{"bill.pdf"});
    EXPECT_EQ(contentOf(BillFolder(alice) + "/bill.pdf"), QByteArray("first"));
}

// The save reads the path from Text6, whatever put it there, so typing over the picked path
// replaces the choice.
TEST_F(AttachmentTest, AHandTypedPathIsTheFileThatIsCopied)
{
    auto* dialog = billWith(makeFile(QStringLiteral("chosen.pdf"), "chosen"));
    const QString typed = makeFile(QStringLiteral("typed.pdf"), "typed");
    dialog->Text6->setText(typed);
    dialog->Command1->click();
    ui->takeBox();
    EXPECT_EQ(billIds(), QStringList{BillFolder(alice) + "/typed.pdf"});
}

TEST_F(AttachmentTest, ADoubleClickOpensOnlyAFileStoredInTheUsersFolder)
{
    const QString inside = BillFolder(alice) + QStringLiteral("/ok.pdf");
    // The files are put into the folders directly and the rows written by hand, because the dialog
    // would not store most of these paths.
    QFile(makeFile(QStringLiteral("ok.pdf"), "ok")).copy(inside);
    const QString bobs = BillFolder(bob) + QStringLiteral("/bobs.pdf");
    QFile(makeFile(QStringLiteral("bobs.pdf"), "bob")).copy(bobs);
    const QString outside = makeFile(QStringLiteral("elsewhere.pdf"), "x");
    // The link itself lies in alice's folder but its target does not, so the target has to decide.
    const QString link = BillFolder(alice) + QStringLiteral("/link.pdf");
    ASSERT_TRUE(QFile::link(outside, link));

    // opens means that the file goes to the desktop, told that a message box appears. No case has
    // both, and the bill without a file has neither.
    struct Case {
        QString path;
        bool opens;
        bool told;
    } cases[] = {
        {inside, true, false},
        {QString(), false, false},                            // a bill without a file: nothing at all
        {BillFolder(alice) + QStringLiteral("/gone.pdf"), false, true},
        {outside, false, true},
        {bobs, false, true},                                  // another user's file
        {BillFolder(alice) + QStringLiteral("/../Bill") + QString::number(bob) + QStringLiteral("/bobs.pdf"), false, true},
        {link, false, true},                                  // a link out of the folder
        {BillFolder(alice), false, true},                     // the folder itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        exec(QStringLiteral("DELETE FROM Bill"));
        exec(QStringLiteral("INSERT INTO Bill (Uid, Agent, BillId) VALUES (?, 'x', ?)"), {alice, c.path});
        auto* w = show<frmBill>(QStringLiteral("frmBill"));
        // The double click acts on the current row, so the row is chosen before the signal is
        // sent.
        w->gridMain->setCurrentIndex(w->gridMain->rows()->index(0, 1));
        ui->openedWithDesktop.clear();
        emit w->gridMain->DblClick();
        EXPECT_EQ(ui->openedWithDesktop.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            // The canonical path is expected, with links resolved, so a temporary folder that is
            // itself reached through a link makes no difference.
            EXPECT_EQ(ui->openedWithDesktop.front(), QFileInfo(inside).canonicalFilePath());
        }
        // Counted before the box is taken, so the silent cases are shown to have raised no
        // message.
        EXPECT_EQ(ui->pending(), c.told ? 1u : 0u);
        if (c.told)
            ui->takeBox();
        WindowRegistry::instance().unload(QStringLiteral("frmBill"));
    }
}

TEST_F(AttachmentTest, TheDocumentRegisterOpensTheRowsDocument)
{
    auto* dialog = show<frmAddDocument>(QStringLiteral("frmAddDocument"));
    dialog->Text1->setText(QStringLiteral("Lease"));
    dialog->Text3->setDate(QDate(2024, 7, 1));
    ui->answerFile(makeFile(QStringLiteral("lease.pdf"), "lease"));
    dialog->Command2->click();
    // This takes the entry of the picker; the next takeBox takes the message of the save.
    ui->takeBox();
    dialog->Command1->click();
    ui->takeBox();
    // The register is looked up and not opened, because the save must have brought it up.
    auto* w = loaded<frmDocument>(QStringLiteral("frmDocument"));
    ASSERT_NE(w, nullptr);
    w->gridMain->setCurrentIndex(w->gridMain->rows()->index(0, 1));
    emit w->gridMain->DblClick();
    // An ASSERT, because front() must not be called on an empty list.
    ASSERT_EQ(ui->openedWithDesktop.size(), 1u);
    EXPECT_EQ(contentOf(ui->openedWithDesktop.front()), QByteArray("lease"));
}

} // namespace
