#include "CoreWindowFixture.h"

#include "BuildSettings.h"
#include "core/RegisterWindow.h"
#include "core/frmAddCurrency.h"
#include "core/modMain.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A ledger stand-in that offers the day menu the main window asks for.
class FakeLedger final : public ListWindow {
    Q_OBJECT
public:
    // Q_INVOKABLE puts the method into the meta-object, where it can be called by name without
    // knowing this class. Its name and its parameter type are therefore part of the contract.
    Q_INVOKABLE void popupAmountMenu(const QPoint& globalPos)
    {
        ++calls;
        at = globalPos;
    }
    int calls = 0;
    // Starts outside the usual screen corner, so a position that was never set does not pass for
    // the origin.
    QPoint at{-1, -1};
};

// Throws from Form_Load, after the object has been constructed, to show what happens to a window
// whose load fails halfway.
class FailingList final : public ListWindow {
    Q_OBJECT
public:
    void Form_Load() override { throw std::runtime_error("the table cannot be read"); }
};

// A list window that counts its unloads.
class CountedList final : public ListWindow {
    Q_OBJECT
public:
    // The counter belongs to the test and must outlive the window, which is deleted after its
    // unload has been counted.
    explicit CountedList(int* unloads) : m_unloads(unloads) {}
    void Form_Unload() override { ++*m_unloads; }
private:
    int* m_unloads;
};

// An empty dialog to register under the names of the add dialogs, where only its being opened
// matters.
class SomeDialog final : public FormDialog {
    Q_OBJECT
};

using MainWindowTest = CoreWindowTest;

// Fills the slots from the front and leaves the others as null strings, as the main window is
// expected to: {"AED", "SGD"} sets slots 0 and 1 and leaves 2 to 15 empty. The index is not
// checked, so at most 16 codes may be passed.
std::array<QString, 16> slotsOf(std::initializer_list<const char*> codes)
{
    std::array<QString, 16> out;
    std::size_t i = 0;
    for (const char* c : codes)
        out[i++] = QString::fromLatin1(c);
    return out;
}

TEST_F(MainWindowTest, CurrenciesAndBaseCurrencyFromThePreferenceRows)
{
    struct Row { QString code; QVariant base; };
    struct Case { const char* what; QList<Row> rows; std::array<QString, 16> expected; const char* base; };
    QList<Row> twenty;
    std::array<QString, 16> firstSixteen;
    for (int i = 0; i < 20; ++i) {
        // The number is padded to two digits, giving C00 to C19. The base flag sits on C17, past
        // the sixteen codes that are kept, so the rows must be read to the end even when the slots
        // are full.
        twenty << Row{QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), i == 17 ? QVariant(QStringLiteral("X")) : QVariant()};
        if (i < 16)
            firstSixteen[std::size_t(i)] = twenty.last().code;
    }
    // Only an upper-case X marks the base currency. An empty string, a null and "x" all leave the
    // default INR, and so does having no rows. With two flags the later row wins, so EUR replaces
    // USD.
    const Case cases[] = {
        {"twenty rows, the base flag on the eighteenth", twenty, firstSixteen, "C17"},
        {"no base flag", {{"USD", QString()}, {"EUR", QVariant()}}, slotsOf({"USD", "EUR"}), "INR"},
        {"lower-case x", {{"USD", QStringLiteral("x")}, {"EUR", QString()}}, slotsOf({"USD", "EUR"}), "INR"},
        {"no rows at all", {}, slotsOf({}), "INR"},
        {"a later flag wins", {{"USD", QStringLiteral("X")}, {"GBP", QString()}, {"EUR", QStringLiteral("X")}},
         slotsOf({"USD", "GBP", "EUR"}), "EUR"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own user, so the rows of earlier cases stay in the table and must be
        // kept out by the user id.
        const auto uid = addUser(QStringLiteral("user%1").arg(++n), QStringLiteral("pw"));
        for (const Row& r : c.rows)
            exec(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, ?, ?)"), {uid, r.code, r.base});
        // What the previous user left in the shared state must not survive.
        gCurrencies.fill(QStringLiteral("OLD"));
        gBaseCurrency = QStringLiteral("OLD");
        signIn(QStringLiteral("user%1").arg(n), QStringLiteral("pw"));
        EXPECT_EQ(gCurrencies, c.expected) << c.what;
        EXPECT_EQ(gBaseCurrency, QString::fromLatin1(c.base)) << c.what;
        logOff();
    }
}

TEST_F(MainWindowTest, AnotherUserAfterLogOffSeesOnlyTheirOwn)
{
    const auto a = addUser(QStringLiteral("anna"), QStringLiteral("a"), QStringLiteral("Anna A"));
    const auto b = addUser(QStringLiteral("bala"), QStringLiteral("b"), QStringLiteral("Bala B"));
    // Anna gets five codes and Bala two, so any of Anna's left in slots 2 to 4 would show up after
    // the second sign-in.
    for (const char* code : {"INR", "USD", "EUR", "GBP", "JPY"})
        exec(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, ?, ?)"),
             {a, QString::fromLatin1(code), QString::fromLatin1(code) == QLatin1String("GBP") ? QStringLiteral("X") : QString()});
    exec(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, 'AED', NULL), (?, 'SGD', 'X')"), {b, b});

    signIn(QStringLiteral("anna"), QStringLiteral("a"));
    EXPECT_EQ(mainWindow()->Label1->text(), QStringLiteral("Welcome : Anna A"));
    EXPECT_EQ(gBaseCurrency, QStringLiteral("GBP"));
    // Leaves a list window and a dialog open, so that logging off has both kinds to unload.
    mainWindow()->Toolbar1_ButtonClick(mainWindow()->toolbarButton(3));
    windows().show(QStringLiteral("frmAddCurrency"));

    logOff();
    EXPECT_FALSE(loaded("frmMain"));
    EXPECT_FALSE(loaded("frmSYSTRAYICON"));
    EXPECT_FALSE(loaded("frmAddCurrency")) << "a dialog left open would save under the next user";
    EXPECT_FALSE(loaded("frmBank"));
    ASSERT_TRUE(loaded("frmLogin"));
    EXPECT_TRUE(login()->isVisible());
    EXPECT_EQ(login()->txtUserName->text(), QStringLiteral("anna"));
    EXPECT_TRUE(login()->txtPassword->text().isEmpty());
    EXPECT_EQ(shownIcons(), 0);

    signIn(QStringLiteral("bala"), QStringLiteral("b"));
    EXPECT_EQ(gUserId, b);
    EXPECT_EQ(mainWindow()->Label1->text(), QStringLiteral("Welcome : Bala B"));
    EXPECT_EQ(gCurrencies, slotsOf({"AED", "SGD"}));
    EXPECT_EQ(gBaseCurrency, QStringLiteral("SGD"));
    // Anna left on the bank tab. An empty key is the home page, which shows frmReminder.
    EXPECT_EQ(gCurrentTab, QString());
    EXPECT_EQ(frontListWindow(), QStringLiteral("frmReminder"));
    EXPECT_EQ(shownIcons(), 1);
}

TEST_F(MainWindowTest, ToolbarShowsOneListWindowAtATimeAndLeavesDialogsOpen)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    EXPECT_TRUE(mainWindow()->isMaximized());
    EXPECT_TRUE(mainWindow()->windowTitle().startsWith(QStringLiteral("Carvelle"))) << mainWindow()->windowTitle().toStdString();
    windows().show(QStringLiteral("frmAddCurrency"));

    struct Case { int index; const char* key; const char* window; const char* caption; };
    // The home button comes last, so that it is reached from another tab and has a key to clear.
    // Two rows are easy to mix up: button 11 opens frmReminderSettings with the caption "Reminder
    // Details", while button 1 opens frmReminder with the caption "Reminder Settings".
    const Case cases[] = {
        {3, "bank", "frmBank", "Bank Details"},           {5, "salary", "frmSalary", "Salary Details"},
        {7, "expense", "frmExpense", "Expense Details"}, {9, "share", "frmMarketShare", "Market Share"},
        {11, "reminder", "frmReminderSettings", "Reminder Details"}, {13, "bill", "frmBill", "Bill Details"},
        {15, "password", "frmPassword", "Password Management"}, {17, "address", "frmAddress", "Address Details"},
        {19, "document", "frmDocument", "Documents"},    {1, "", "frmReminder", "Reminder Settings"},
    };
    // All ten list windows are checked after each click, so a window that failed to unload is
    // found on whichever tab it belongs to.
    const QStringList lists = {"frmReminder", "frmBank", "frmSalary", "frmExpense", "frmMarketShare",
                               "frmReminderSettings", "frmBill", "frmPassword", "frmAddress", "frmDocument"};
    for (const Case& c : cases) {
        QAction* button = mainWindow()->toolbarButton(c.index);
        ASSERT_NE(button, nullptr) << c.index;
        // Triggering the action also tests its connection to the handler, which other tests call
        // directly.
        button->trigger();
        processEvents();
        EXPECT_EQ(gCurrentTab, QString::fromLatin1(c.key));
        for (const QString& name : lists)
            EXPECT_EQ(windows().isLoaded(name), name == QLatin1String(c.window)) << name.toStdString() << " after " << c.index;
        ASSERT_EQ(frontListWindow(), QString::fromLatin1(c.window));
        EXPECT_EQ(mainWindow()->mdiArea->currentSubWindow()->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_TRUE(mainWindow()->mdiArea->currentSubWindow()->isMaximized());
        EXPECT_TRUE(loaded("frmAddCurrency")) << "a toolbar click leaves dialogs open";
    }
    // Separators take up an index of their own, which is why the buttons above have odd numbers.
    // Asking for a separator gives null.
    for (int separator : {2, 10, 18})
        EXPECT_EQ(mainWindow()->toolbarButton(separator), nullptr);
}

// The frames inside the main window, each with the list window it holds ("" for an empty one).
QStringList framesOf(frmMain* main)
{
    QStringList held;
    for (QMdiSubWindow* frame : main->mdiArea->subWindowList())
        held << (frame->widget() ? frame->widget()->objectName() : QString());
    return held;
}

TEST_F(MainWindowTest, EachSwitchShowsTheNewWindowMaximisedInTheOnlyFrame)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    int bankUnloads = 0;
    // Registered before the sign-in, so every bank window in this test is one that counts.
    windows().registerWindow(QStringLiteral("frmBank"), WindowKind::List, [&] { return new CountedList(&bankUnloads); });
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    processEvents();
    EXPECT_EQ(framesOf(mainWindow()), QStringList{"frmReminder"});

    // The bank tab is entered twice and left twice, once for button 13 and once for button 1. That
    // gives the two unloads expected after the loop.
    for (int index : {3, 13, 3, 1}) {
        mainWindow()->toolbarButton(index)->trigger();
        processEvents();
        const QString shown = frontListWindow();
        EXPECT_EQ(framesOf(mainWindow()), QStringList{shown}) << "after button " << index;
        QMdiSubWindow* frame = mainWindow()->mdiArea->currentSubWindow();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_TRUE(frame->widget()->isVisible());
        EXPECT_EQ(frame->windowTitle(), frame->widget()->windowTitle());
    }
    EXPECT_EQ(bankUnloads, 2) << "each visit's window was unloaded";

    // The close box of the frame unloads the window in it at that time, and the frame goes too.
    mainWindow()->toolbarButton(3)->trigger();
    processEvents();
    // Closing the frame must reach the list window inside it, which raises the count from 2 to 3.
    mainWindow()->mdiArea->currentSubWindow()->close();
    processEvents();
    EXPECT_FALSE(loaded("frmBank"));
    EXPECT_EQ(bankUnloads, 3);
    EXPECT_TRUE(framesOf(mainWindow()).isEmpty());

    // With no frame left to reuse, the next click has to make a new one and maximise it again.
    mainWindow()->toolbarButton(3)->trigger();
    processEvents();
    EXPECT_EQ(framesOf(mainWindow()), QStringList{"frmBank"});
    EXPECT_TRUE(mainWindow()->mdiArea->currentSubWindow()->isMaximized());
}

TEST_F(MainWindowTest, ASwitchLeavesNoEmptyFrameAndShowsNothingBeforeItsTime)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    processEvents();
    {
        // The guard's scope covers both the unload and the load, so that the two count as one
        // change of window. The frames are counted only after the scope has ended and events have
        // run.
        const WindowRegistry::Switch inPlace;
        windows().unload(QStringLiteral("frmReminder"));
        QWidget* bank = windows().load(QStringLiteral("frmBank"));
        ASSERT_NE(bank, nullptr);
        // Events are processed inside the scope on purpose: a window shown too early would become
        // visible here.
        processEvents();
        EXPECT_FALSE(bank->isVisible()) << "a window only loaded is not shown";
    }
    processEvents();
    EXPECT_EQ(framesOf(mainWindow()), QStringList{"frmBank"});
    {
        // This time nothing is loaded before the scope ends, so the frame has no window to take
        // over and must go.
        const WindowRegistry::Switch inPlace;
        windows().unload(QStringLiteral("frmBank"));
    }
    processEvents();
    EXPECT_TRUE(framesOf(mainWindow()).isEmpty()) << "the frame that no window took is gone";
}

TEST_F(MainWindowTest, ToolbarFailuresLandOnTheHomePage)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    // Replaces the bank window after the sign-in. The new factory is used the next time the name
    // is loaded.
    windows().registerWindow(QStringLiteral("frmBank"), WindowKind::List, [] { return new FailingList; });

    // Starts from the salary tab, so the failing switch has a previous window to clean up as well.
    // Afterwards neither it nor the half-loaded bank window may remain, and the tab key must be
    // that of the home page.
    mainWindow()->Toolbar1_ButtonClick(mainWindow()->toolbarButton(5));
    mainWindow()->Toolbar1_ButtonClick(mainWindow()->toolbarButton(3));
    EXPECT_EQ(gCurrentTab, QString());
    EXPECT_EQ(frontListWindow(), QStringLiteral("frmReminder"));
    EXPECT_FALSE(loaded("frmBank")) << "the window whose Load failed is not left behind";
    EXPECT_FALSE(loaded("frmSalary"));

    mainWindow()->Toolbar1_ButtonClick(mainWindow()->toolbarButton(5));
    // A null button, which is what toolbarButton returns for a separator, takes the same way back
    // to the home page.
    mainWindow()->Toolbar1_ButtonClick(nullptr);
    EXPECT_EQ(gCurrentTab, QString());
    EXPECT_EQ(frontListWindow(), QStringLiteral("frmReminder"));
    EXPECT_FALSE(loaded("frmSalary"));
}

TEST_F(MainWindowTest, AddNewOpensTheDialogOfTheTab)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    frmMain* m = mainWindow();

    // The sign-in ends on the home page, which has nothing to add, so the user gets a message
    // instead of a dialog.
    m->cmdAddNew_Click();
    auto box = ui->takeBox();
    EXPECT_EQ(box.prompt, QStringLiteral("This option will work only in other tabs!"));
    EXPECT_EQ(box.title, QStringLiteral("Info"));
    EXPECT_EQ(box.style, Msg::Information);

    // Dialogs that have not landed yet: nothing happens.
    struct Case { int index; const char* dialog; };
    // Button 7 is left out because the expense tab does not open an add dialog of its own. It asks
    // its list window for a menu and is tested separately below.
    const Case pending[] = {{3, "frmAddBank"}, {5, "frmAddSalary"}, {9, "frmAddNewMarketShare"}, {11, "frmAddReminder"},
                            {13, "frmAddBill"}, {15, "frmAddPassword"}, {17, "frmAddAddress"}, {19, "frmAddDocument"}};
    for (const Case& c : pending) {
        m->Toolbar1_ButtonClick(m->toolbarButton(c.index));
        m->cmdAddNew_Click();
        EXPECT_FALSE(loaded(c.dialog)) << c.dialog;
    }
    m->Toolbar1_ButtonClick(m->toolbarButton(7));
    m->cmdAddNew_Click(); // the ledger has not landed either

    // Once registered, each tab opens its own dialog, modeless.
    for (const Case& c : pending) {
        // The same clicks that did nothing in the first loop must now open a dialog, so the
        // registry is asked at the time of the click.
        windows().registerWindow(QString::fromLatin1(c.dialog), WindowKind::Dialog, [] { return new SomeDialog; });
        m->Toolbar1_ButtonClick(m->toolbarButton(c.index));
        m->cmdAddNew_Click();
        QWidget* dialog = windows().find(QString::fromLatin1(c.dialog));
        ASSERT_NE(dialog, nullptr) << c.dialog;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isModal());
    }

    windows().registerWindow(QStringLiteral("frmExpense"), WindowKind::List, [] { return new FakeLedger; });
    m->Toolbar1_ButtonClick(m->toolbarButton(7));
    m->cmdAddNew_Click();
    auto* ledger = windows().findAs<FakeLedger>(QStringLiteral("frmExpense"));
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->calls, 1);
    // The menu is asked for at the mouse position in screen coordinates. The comparison holds as
    // long as the pointer does not move between the click and this line.
    EXPECT_EQ(ledger->at, QCursor::pos());
}

TEST_F(MainWindowTest, InstructionsShowTheHelpTextOfTheWindowShown)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    // The label is set by hand, so the test does not depend on the text of any one window. The
    // click must read it at that moment and also copy it to gHelpText.
    mainWindow()->Label2->setText(QStringLiteral("Record your daily Expenditure here."));
    mainWindow()->Command1->click();
    const auto box = ui->takeBox();
    EXPECT_EQ(box.prompt, QStringLiteral("Record your daily Expenditure here."));
    EXPECT_EQ(box.title, QStringLiteral("Info"));
    EXPECT_EQ(gHelpText, box.prompt);
}

TEST_F(MainWindowTest, EmailMeNamesTheContactAddresses)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    mainWindow()->mnuEmail->trigger();
    const auto box = ui->takeBox();
    EXPECT_EQ(box.prompt, QStringLiteral("Kindly email your suggestions/comments to ") + QString::fromUtf8(BuildSettings::ContactEmails));
    EXPECT_EQ(box.title, QStringLiteral("Carvelle"));
    EXPECT_EQ(box.style, Msg::Information);
}

TEST_F(MainWindowTest, CloseBoxWithATrayKeepsTheProgramRunning)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("You"));
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    // Replaces the question whether there is a tray, so the result does not depend on the desktop
    // the test runs on.
    mainWindow()->setTrayCheck([] { return true; });
    mainWindow()->Toolbar1_ButtonClick(mainWindow()->toolbarButton(3));
    windows().show(QStringLiteral("frmAddCurrency"));

    bool releasedBeforeTheMessage = false;
    // Samples the number of waiting boxes at the moment of the signal. Zero means that the closing
    // message had not been raised yet, which fixes the order of the two steps.
    QObject::connect(mainWindow(), &frmMain::releasingSpreadsheet, [&] { releasedBeforeTheMessage = ui->pending() == 0; });
    mainWindow()->close();
    processEvents();
    EXPECT_TRUE(releasedBeforeTheMessage);
    EXPECT_EQ(ui->takePrompt(), kTrayMessage);
    EXPECT_FALSE(loaded("frmMain"));
    EXPECT_FALSE(loaded("frmBank")) << "the list window closes with the main window";
    EXPECT_TRUE(loaded("frmSYSTRAYICON"));
    EXPECT_TRUE(loaded("frmLogin"));
    EXPECT_TRUE(loaded("frmAddCurrency")) << "dialogs are separate windows";
    EXPECT_EQ(shownIcons(), 1);

    // The icon's menu brings the main window back on the home page.
    tray()->mnuCarvelle->trigger();
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(mainWindow()->Label1->text(), QStringLiteral("Welcome : You"));
    EXPECT_EQ(frontListWindow(), QStringLiteral("frmReminder"));
    // The bank tab was open before the close. This message proves that the tab key went back to
    // the home page along with the window shown.
    mainWindow()->cmdAddNew_Click();
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("This option will work only in other tabs!"));
}

TEST_F(MainWindowTest, ARegisterReloadedAfterTheCloseBoxOpensInsideTheMainWindow)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("You"));
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    mainWindow()->setTrayCheck([] { return true; });
    mainWindow()->Toolbar1_ButtonClick(mainWindow()->toolbarButton(3));
    mainWindow()->close();
    processEvents();
    EXPECT_EQ(ui->takePrompt(), kTrayMessage);
    // The reload below has to start without a main window, otherwise it would not show that one is
    // brought back.
    ASSERT_FALSE(loaded("frmMain"));

    // An add dialog left open saves and reloads its register.
    ReloadRegister(QStringLiteral("frmBank"));
    ASSERT_NE(mainWindow(), nullptr) << "the register would float on its own";
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(mainWindow()->Label1->text(), QStringLiteral("Welcome : You"));
    EXPECT_EQ(frontListWindow(), QStringLiteral("frmBank"));
    EXPECT_EQ(gCurrentTab, QStringLiteral("bank")) << "Add New still serves the register shown";
}

TEST_F(MainWindowTest, WithoutATrayTheCloseBoxAndExitEndTheProgram)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    // Both ways out must end alike. The second round starts with no window loaded, as the end of
    // the first has checked, so it also shows that a sign-in works from there.
    for (bool viaCloseBox : {true, false}) {
        signIn(QStringLiteral("u"), QStringLiteral("p"));
        mainWindow()->setTrayCheck([] { return false; });
        windows().show(QStringLiteral("frmAddCurrency"));
        // Two dialogs are open, which would stay loaded if there were a tray. Here they must go
        // with the rest.
        windows().show(QStringLiteral("frmNewUser"));
        if (viaCloseBox)
            mainWindow()->close();
        else
            mainWindow()->mnuExit->trigger();
        processEvents();
        EXPECT_EQ(ui->takePrompt(), kTrayMessage) << viaCloseBox;
        EXPECT_EQ(ui->pending(), 0u) << "the closing message is shown once";
        EXPECT_TRUE(windows().loadedNames().isEmpty()) << viaCloseBox;
        EXPECT_EQ(shownIcons(), 0);
    }
}

} // namespace

#include "MainWindowTests.moc"
