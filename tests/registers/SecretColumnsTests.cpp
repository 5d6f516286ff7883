/*
 * Checks that the password and bank registers open with their secret columns hidden, and that the
 * toggle button shows and hides them. The tests click real buttons and read column visibility,
 * caption and selection from the grid. Searching must leave the columns hidden, and a save that
 * reloads the register must hide them again.
 */
#include "RegisterFixture.h"

#include "registers/frmAddPassword.h"
#include "registers/frmBank.h"
#include "registers/frmPassword.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class SecretColumnsTest : public RegisterFixture {
protected:
    // The insertion order matters: the searches below expect Mail in row 0 and Bank in row 1.
    void SetUp() override
    {
        RegisterFixture::SetUp();
        exec(QStringLiteral("INSERT INTO Password (Uid, Identity, Uname, Upass) VALUES (?, 'Mail', 'anna', 'hunter2')"), {alice});
        exec(QStringLiteral("INSERT INTO Password (Uid, Identity, Uname, Upass) VALUES (?, 'Bank', 'ak', 'letmein')"), {alice});
    }
    // Position of Upass in the grid, where the hidden Uid is column 0.
    static constexpr int kUpass = 3;
};

TEST_F(SecretColumnsTest, ThePasswordToggleShowsAndHidesThePasswordColumnInFull)
{
    auto* w = show<frmPassword>(QStringLiteral("frmPassword"));
    EXPECT_EQ(w->Command3->text(), QStringLiteral("Show Passwords"));
    EXPECT_FALSE(w->gridMain->isColumnVisible(kUpass));

    w->Command3->click();
    EXPECT_EQ(w->Command3->text(), QStringLiteral("Hide Passwords"));
    EXPECT_TRUE(w->gridMain->isColumnVisible(kUpass));
    // Showing the passwords must not bring back the Uid column as well.
    EXPECT_FALSE(w->gridMain->isColumnVisible(0));
    EXPECT_EQ(w->gridMain->rows()->data(w->gridMain->rows()->index(0, kUpass), Qt::DisplayRole).toString(), QStringLiteral("hunter2"));

    w->Command3->click();
    EXPECT_EQ(w->Command3->text(), QStringLiteral("Show Passwords"));
    EXPECT_FALSE(w->gridMain->isColumnVisible(kUpass));
}

// The search ignores case, as "mail" finds "Mail". The click on the toggle then leaves no row
// selected.
TEST_F(SecretColumnsTest, TheToggleLosesTheSearchSelection)
{
    auto* w = show<frmPassword>(QStringLiteral("frmPassword"));
    w->Text1->setText(QStringLiteral("mail"));
    w->Command1->click();
    ASSERT_EQ(w->gridMain->selectedRowNumbers(), QList<int>{0});
    w->Command3->click();
    EXPECT_TRUE(w->gridMain->selectedRowNumbers().isEmpty());
}

// Return must reach the search and not the toggle; the unchanged caption and the hidden column
// show that the toggle did not run.
TEST_F(SecretColumnsTest, EnterInTheSearchBoxSearchesAndNeverShowsThePasswords)
{
    auto* w = show<frmPassword>(QStringLiteral("frmPassword"));
    w->Text1->setText(QStringLiteral("bank"));
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(w->gridMain->selectedRowNumbers(), QList<int>{1});
    EXPECT_EQ(w->Command3->text(), QStringLiteral("Show Passwords"));
    EXPECT_FALSE(w->gridMain->isColumnVisible(kUpass));
}

TEST_F(SecretColumnsTest, ASaveReloadsThePasswordRegisterWithThePasswordsHidden)
{
    auto* w = show<frmPassword>(QStringLiteral("frmPassword"));
    // Passwords are made visible first, since otherwise a reload that kept the old state would
    // pass too.
    w->Command3->click();
    ASSERT_TRUE(w->gridMain->isColumnVisible(kUpass));

    auto* dialog = show<frmAddPassword>(QStringLiteral("frmAddPassword"));
    dialog->Text1->setText(QStringLiteral("Wifi"));
    dialog->Text2->setText(QStringLiteral("home"));
    dialog->Text3->setText(QStringLiteral("abc"));
    dialog->Command1->click();
    ui->takeBox();
    processEvents();
    // The save reloads the register, so the pointer is fetched again. Three rows are the two from
    // SetUp and the new one.
    w = loaded<frmPassword>(QStringLiteral("frmPassword"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->gridMain->rows()->rowCount(), 3);
    EXPECT_EQ(w->Command3->text(), QStringLiteral("Show Passwords"));
    EXPECT_FALSE(w->gridMain->isColumnVisible(kUpass));
}

TEST_F(SecretColumnsTest, TheBankRegisterHidesPinsAndPasswordsUntilAsked)
{
    exec(QStringLiteral("INSERT INTO Bank (Uid, Bank_Name, TypeAcc, AccNo, ATM_Pin, IPIN_Id, IPIN_Pass, TPIN_Id) "
                        "VALUES (?, 'SBI', 'Savings', '1', '1234', 'anna.k', 'pass', '9999')"),
         {alice});
    auto* w = show<frmBank>(QStringLiteral("frmBank"));
    const QStringList secrets{"ATM_Pin", "IPIN_Pass", "TPIN_Id"};
    // Looks columns up by name, so the checks do not depend on their order.
    const auto visible = [w](const QString& c) { return w->gridMain->isColumnVisible(w->gridMain->rows()->columnIndex(c)); };
    for (const QString& c : secrets)
        EXPECT_FALSE(visible(c)) << c.toStdString();
    // IPIN_Id counts as a plain name and stays visible, while TPIN_Id is hidden with the secrets.
    EXPECT_TRUE(visible(QStringLiteral("IPIN_Id")));
    EXPECT_TRUE(visible(QStringLiteral("Bank_Name")));

    w->Command3->click();
    EXPECT_EQ(w->Command3->text(), QStringLiteral("Hide PIN/Passwords"));
    for (const QString& c : secrets)
        EXPECT_TRUE(visible(c)) << c.toStdString();
    EXPECT_FALSE(w->gridMain->isColumnVisible(0));
}

} // namespace
