/*
 * Builds the main window in code and drives navigation between the list windows shown in its MDI
 * area. The constructor makes only the widgets; Form_Load then gives the MDI area to the window
 * registry and fills in what belongs to the signed-in user. A toolbar click unloads the list
 * windows, puts the tab's key into gCurrentTab and shows the new window, and Add New later reads
 * that key to choose its dialog. Other windows are reached by name through WindowRegistry, so the
 * names in the tables must match the registry's. On closing, the list windows go first and the MDI
 * area is detached after them.
 */
#include "frmMain.h"

#include "BuildSettings.h"
#include "CoreWindows.h"
#include "CurrencyList.h"
#include "frmLogin.h"
#include "modMain.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GroupFrame.h"
#include "platform/widgets/ToolBarBackground.h"
#include "platform/widgets/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kTwipsPerPixel = 15;
// Integer division drops the remainder: px(615) is 41, px(3000) is 200, and px(20) is 1.
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

// The toolbar's buttons: odd indices, with a separator at every even index between them.
struct ToolbarEntry {
    // Kept as the action's data and looked up again on a click. It must equal the button's 1-based
    // place in the toolbar with separators counted, because toolbarButton relies on that.
    int index;
    const char* caption;
    const char* key; // written into gCurrentTab
    const char* window;
    QStyle::StandardPixmap icon;
};
// A new row continues the numbering in steps of two. Home has an empty key, so no Add New dialog
// belongs to it.
constexpr ToolbarEntry kToolbar[] = {
    {1, "Home", "", "frmReminder", QStyle::SP_DirHomeIcon},
    {3, "Banks", "bank", "frmBank", QStyle::SP_DriveHDIcon},
    {5, "Income/Salary", "salary", "frmSalary", QStyle::SP_ArrowUp},
    {7, "Expense", "expense", "frmExpense", QStyle::SP_ArrowDown},
    {9, "Share Market", "share", "frmMarketShare", QStyle::SP_ComputerIcon},
    {11, "Reminders", "reminder", "frmReminderSettings", QStyle::SP_MessageBoxInformation},
    {13, "Invoices", "bill", "frmBill", QStyle::SP_FileIcon},
    {15, "Passwords", "password", "frmPassword", QStyle::SP_DialogApplyButton},
    {17, "Address Book", "address", "frmAddress", QStyle::SP_DirIcon},
    {19, "Documents", "document", "frmDocument", QStyle::SP_FileDialogDetailedView},
};

// The order in which a toolbar click closes the list windows.
constexpr const char* kListUnloadOrder[] = {"frmAddress",  "frmBank",  "frmBill",   "frmDocument", "frmExpense", "frmPassword",
                                            "frmReminderSettings", "frmSalary", "frmReminder", "frmMarketShare"};

// The add dialog that Add New opens on each tab; the ledger pops up its day menu instead.
struct AddNewEntry {
    // Must be spelled as in kToolbar, since both are compared through gCurrentTab.
    const char* key;
    const char* dialog;
};
// "expense" has no row because cmdAddNew_Click deals with it before searching here.
constexpr AddNewEntry kAddNew[] = {
    {"salary", "frmAddSalary"},   {"reminder", "frmAddReminder"}, {"bank", "frmAddBank"},
    {"password", "frmAddPassword"}, {"address", "frmAddAddress"},   {"bill", "frmAddBill"},
    {"document", "frmAddDocument"}, {"share", "frmAddNewMarketShare"},
};

// Returns a pointer into the constant table, valid for the whole run, or nullptr for a number that
// no button has, such as 2.
const ToolbarEntry* toolbarEntry(int index)
{
    for (const ToolbarEntry& e : kToolbar)
        if (e.index == index)
            return &e;
    return nullptr;
}

// The toolbar's images, read from the style once a run. Every sign-in builds the main window anew,
// and the style decodes its image files each time it is asked for an icon.
QIcon toolbarIcon(const QStyle* style, QStyle::StandardPixmap which)
{
    // Static, so the icons outlive the main window that first asked for them. The key is the
    // pixmap alone: the style passed on the first request decides the icon for the rest of the
    // run.
    static QHash<int, QIcon> decoded;
    auto it = decoded.constFind(which);
    if (it == decoded.constEnd())
        it = decoded.insert(which, style->standardIcon(which));
    return *it;
}

QFont welcomeFont()
{
    return QFont(QStringLiteral("Verdana"), 18, QFont::Bold);
}

QFont helpFont()
{
    QFont help(QStringLiteral("Verdana"));
    // The QFont constructor takes whole points only, so the fractional size is set separately.
    help.setPointSizeF(9.75);
    return help;
}

QWidget* legendSquare(const QColor& colour, QWidget* parent)
{
    auto* square = new QWidget(parent);
    square->setFixedSize(px(135), px(135));
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // square would show the frame behind it.
    square->setAutoFillBackground(true);
    QPalette pal = square->palette();
    pal.setColor(QPalette::Window, colour);
    square->setPalette(pal);
    return square;
}

} // namespace

// The tray check is stored as a function and called at closing time, so the answer is current and
// setTrayCheck can replace it. Nothing here reads the signed-in user: Label1 stays empty until
// MDIForm_Load.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent), m_trayAvailable(&QSystemTrayIcon::isSystemTrayAvailable)
{
    setWindowTitle(QStringLiteral("Carvelle"));
    setWindowIcon(carvelleIcon());
    // Sized to the screen as well, for desktops whose window manager does not maximise.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    buildToolbar();
    buildMenus();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* picture1 = new QWidget(central);
    picture1->setFixedHeight(px(615));
    auto* strip = new QHBoxLayout(picture1);
    strip->setContentsMargins(8, 0, 8, 0);
    Label1 = new QLabel(picture1);
    Label1->setFont(welcomeFont());
    strip->addWidget(Label1);
    column->addWidget(picture1);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    mdiArea = new QMdiArea(central);
    // The stretch of 1 gives the MDI area all the width left beside the fixed 200-pixel side
    // panel.
    row->addWidget(mdiArea, 1);
    row->addWidget(buildSidePanel(central));
    column->addLayout(row, 1);
    setCentralWidget(central);
}

void frmMain::buildToolbar()
{
    Toolbar1 = new ToolBarBackground(QStringLiteral("Toolbar1"), this);
    addToolBar(Toolbar1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolbarEntry& e : kToolbar) {
        // A separator goes before each button but the first, so Home is item 1, a separator item 2
        // and Banks item 3. This keeps the table's indices equal to toolbar positions.
        if (e.index > 1)
            Toolbar1->addSeparator();
        QAction* button = Toolbar1->addAction(toolbarIcon(style(), e.icon), QString::fromUtf8(e.caption));
        button->setData(e.index);
    }
    // One connection serves all buttons; the index in the action's data tells them apart.
    connect(Toolbar1, &QToolBar::actionTriggered, this, &frmMain::Toolbar1_ButtonClick);
}

void frmMain::buildMenus()
{
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuCreateUser = mnuFile->addAction(QStringLiteral("Create New User"), this, &frmMain::mnuCreateUser_Click);
    mnuLogoff = mnuFile->addAction(QStringLiteral("&LogOff"), this, &frmMain::mnuLogoff_Click);
    mnuFile->addSeparator();
    mnuTestuser = mnuFile->addAction(QStringLiteral("Simulate Test User"), this, &frmMain::mnuTestuser_Click);
    mnudeleteuser = mnuFile->addAction(QStringLiteral("Delete Test User"), this, &frmMain::mnudeleteuser_Click);
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("&Exit"), this, &frmMain::mnuExit_Click);

    QMenu* mnuprefer = menuBar()->addMenu(QStringLiteral("&Preference"));
    mnuCurr = mnuprefer->addAction(QStringLiteral("Set Base Currency"), this, &frmMain::mnuCurr_Click);
    mnunewCurr = mnuprefer->addAction(QStringLiteral("Add new Currency"), this, &frmMain::mnunewCurr_Click);

    QMenu* mnuContact = menuBar()->addMenu(QStringLiteral("&Contact"));
    mnuEmail = mnuContact->addAction(QStringLiteral("Email Me"), this, &frmMain::mnuEmail_Click);
}

QWidget* frmMain::buildSidePanel(QWidget* parent)
{
    Picture2 = new QWidget(parent);
    Picture2->setFixedWidth(px(3000));
    // 200 - 16 = 184 pixels, which with the left offset of 8 leaves a margin of 8 on both sides.
    const int inner = px(3000) - 16;

    cmdAddNew = new QPushButton(QStringLiteral("Add New"), Picture2);
    cmdAddNew->setGeometry(8, px(240), inner, 25);
    Command1 = new QPushButton(QStringLiteral("Instructions"), Picture2);
    Command1->setGeometry(8, px(720), inner, 25);
    connect(cmdAddNew, &QPushButton::clicked, this, &frmMain::cmdAddNew_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);

    auto* frame1 = new GroupFrame(QStringLiteral("Instructions"), Picture2);
    frame1->setGeometry(4, px(1320), px(3000) - 8, px(4935));
    auto* frameLayout = new QVBoxLayout(frame1);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    Label2 = new QLabel(frame1);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Label2->setFont(helpFont());
    // The help text takes the spare height, so it also gets the legend's space while Frame2 is
    // hidden.
    frameLayout->addWidget(Label2, 1);

    Frame2 = new GroupFrame(QStringLiteral("Color coding"), frame1);
    auto* legend = new QGridLayout(Frame2);
    // The panel is narrow: tight margins keep the legend's texts whole.
    legend->setContentsMargins(4, 4, 4, 4);
    legend->setHorizontalSpacing(4);
    const struct { QColor colour; const char* text; } keys[] = {
        {QColor(255, 0, 0), "Spend Amt Recorded"}, {QColor(0, 255, 0), "Received Amt Recorded"}, {QColor(255, 0, 255), "Notes Available"}};
    // Pointers to the members let the loop fill Label3 to Label5; their order must match that of
    // the keys above.
    QLabel** labels[] = {&Label3, &Label4, &Label5};
    for (int i = 0; i < 3; ++i) {
        legend->addWidget(legendSquare(keys[i].colour, Frame2), i, 0);
        *labels[i] = new QLabel(QString::fromUtf8(keys[i].text), Frame2);
        legend->addWidget(*labels[i], i, 1);
    }
    legend->setColumnStretch(1, 1);
    frameLayout->addWidget(Frame2);
    Frame2->hide();
    return Picture2;
}

// Runs without a main window, hence the application's style. It fills the same icon cache that
// buildToolbar reads, and asking for a font's height forces the font to be resolved, which
// constructing a QFont does not. A QApplication must exist.
void frmMain::prepare()
{
    const QStyle* style = QApplication::style();
    for (const ToolbarEntry& e : kToolbar)
        toolbarIcon(style, e.icon);
    // Finding and opening a font's files happens on its first use.
    for (const QFont& font : {welcomeFont(), helpFont()})
        QFontMetrics(font).height();
}

frmMain* frmMain::loaded()
{
    return WindowRegistry::instance().findAs<frmMain>(QStringLiteral("frmMain"));
}

void frmMain::Form_Load()
{
    // Must come before MDIForm_Load, which already asks the registry to show the home page.
    WindowRegistry::instance().setMdiArea(mdiArea);
    // Installed after the registry's close watcher, so this filter sees the close box first.
    installEventFilter(this);
    MDIForm_Load();
}

void frmMain::MDIForm_Load()
{
    // Non-zero lets mnudeleteuser_Click report its result and log off; mnuTestuser_Click sets 0
    // around its silent removal.
    mInteractive = 1;
    Label1->setText(QStringLiteral("Welcome : ") + gDisplayName);
    showHomePage();
    // Cleared first so that nothing of an earlier user remains. If the base currency is still
    // empty after the slots are read, the built-in default is used.
    gCurrencies.fill(QString());
    gBaseCurrency.clear();
    ReadCurrencySlots();
    if (gBaseCurrency.isEmpty())
        gBaseCurrency = QString::fromUtf8(BuildSettings::DefaultCurrency);
}

void frmMain::showHomePage()
{
    // An empty key matches no tab, so Add New answers with its information message on the home
    // page.
    gCurrentTab.clear();
    try {
        WindowRegistry::instance().show(QStringLiteral("frmReminder"));
    } catch (...) {
        // The home page's own failure does not stop the main window's Load.
    }
    // Reached even when the home page threw, so the main window still appears. On a rerun it is
    // already visible and is left alone.
    if (!isVisible())
        show();
}

// Index 3 gives items[2], the Banks button; index 2 falls on a separator and gives nullptr, as
// does a number outside the toolbar.
QAction* frmMain::toolbarButton(int index) const
{
    const QList<QAction*> items = Toolbar1->actions();
    if (index < 1 || index > items.size())
        return nullptr;
    QAction* item = items[index - 1];
    return item->isSeparator() ? nullptr : item;
}

void frmMain::Toolbar1_ButtonClick(QAction* Button)
{
    auto& windows = WindowRegistry::instance();
    // Lives until the function returns, so it spans the unloads, the new window and a fallback to
    // the home page.
    const WindowRegistry::Switch inPlace;
    const ToolbarEntry* entry = Button ? toolbarEntry(Button->data().toInt()) : nullptr;
    // A null Button counts as not landed: the list windows are still unloaded, then the home page
    // is shown. mnuTestuser_Click returns there this way.
    bool landed = Button != nullptr;
    try {
        for (const char* name : kListUnloadOrder)
            windows.unload(QString::fromUtf8(name));
        if (entry) {
            // Set after the old windows are unloaded and before the new one is shown, so each runs
            // under its own tab's key. A null result from show is treated like an exception.
            gCurrentTab = QString::fromUtf8(entry->key);
            landed = windows.show(QString::fromUtf8(entry->window)) != nullptr;
        }
    } catch (...) {
        landed = false;
    }
    if (landed)
        return;
    // A window whose Load failed half-way is not left behind the home page.
    if (entry)
        windows.unload(QString::fromUtf8(entry->window));
    showHomePage();
}

void frmMain::cmdAddNew_Click()
{
    auto& windows = WindowRegistry::instance();
    // The menu is invoked by name, so this file needs no ledger header; popupAmountMenu must stay
    // a slot or invokable method taking a QPoint.
    if (gCurrentTab == QLatin1String("expense")) {
        // The ledger's day menu, at the mouse; nothing when the ledger cannot show it.
        if (QWidget* ledger = windows.find(QStringLiteral("frmExpense")))
            QMetaObject::invokeMethod(ledger, "popupAmountMenu", Q_ARG(QPoint, QCursor::pos()));
        return;
    }
    for (const AddNewEntry& e : kAddNew) {
        if (gCurrentTab != QLatin1String(e.key))
            continue;
        const QString dialog = QString::fromUtf8(e.dialog);
        // A placeholder is not opened, and the message below is skipped too, because the tab did
        // match.
        if (!windows.isPlaceholder(dialog))
            windows.show(dialog);
        return;
    }
    MsgBox(QStringLiteral("This option will work only in other tabs!"), Msg::Information, QStringLiteral("Info"));
}

void frmMain::Command1_Click()
{
    gHelpText = Label2->text();
    MsgBox(gHelpText, Msg::Information, QStringLiteral("Info"));
}

// The registry's unload arrives here and runs the query step first, while the list windows and the
// MDI area still exist.
void frmMain::Form_Unload()
{
    MDIForm_QueryUnload();
    MDIForm_Unload();
}

void frmMain::MDIForm_QueryUnload()
{
    // Sent before the message box and the unloading, so directly connected receivers have let go
    // before either begins.
    emit releasingSpreadsheet();
    MsgBox(QStringLiteral("The Application will be minimized in the Tray"), Msg::Information, QStringLiteral("Carvelle"));
    // The list window inside closes with the main window, running its own unload.
    auto& windows = WindowRegistry::instance();
    windows.unloadKind(WindowKind::List);
    // Detached only if the registry still holds this window's area; one set by another main window
    // must stay.
    if (windows.mdiArea() == mdiArea)
        windows.setMdiArea(nullptr);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // With no notification area nothing could bring the window back: the close box ends the program.
    if (watched == this && event->type() == QEvent::Close && !m_trayAvailable()) {
        event->ignore();
        mnuExit_Click();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::mnuCreateUser_Click()
{
    WindowRegistry::instance().show(QStringLiteral("frmNewUser"));
}

void frmMain::mnuLogoff_Click()
{
    auto& windows = WindowRegistry::instance();
    // The tray icon goes first, then the main window with its list windows. The code after that
    // uses the registry and none of this window's members; keep it so, since the window is
    // unloaded by then.
    windows.unload(QStringLiteral("frmSYSTRAYICON"));
    windows.unload(QStringLiteral("frmMain"));
    // A dialog left open must not save under, or show to, the next user.
    windows.unloadKind(WindowKind::Dialog);
    // The sign-in form may still be loaded from before, so its password is emptied; the user name
    // is left in its box.
    if (auto* login = windows.findAs<frmLogin>(QStringLiteral("frmLogin")))
        login->txtPassword->clear();
    windows.show(QStringLiteral("frmLogin"));
}

void frmMain::mnuExit_Click()
{
    WindowRegistry::instance().unloadAll();
}

void frmMain::mnuCurr_Click()
{
    WindowRegistry::instance().show(QStringLiteral("frmSelectCurrency"));
}

void frmMain::mnunewCurr_Click()
{
    WindowRegistry::instance().show(QStringLiteral("frmAddCurrency"));
}

void frmMain::mnuEmail_Click()
{
    MsgBox(QStringLiteral("Kindly email your suggestions/comments to ") + QString::fromUtf8(BuildSettings::ContactEmails),
           Msg::Information, Dialogs::applicationTitle());
}

// With a window 1920 pixels wide and the panel at 200, the result is 1920 - 400 = 1520.
int frmMain::registerGridWidth() const
{
    return width() - 2 * Picture2->width();
}

// The value is in the central widget's coordinates, the panel's parent. A panel at x = 1720 gives
// 1719, as px(20) is 1.
int frmMain::chartRightEdge() const
{
    return Picture2->x() - px(20);
}
