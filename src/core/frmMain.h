#pragma once
#include "platform/widgets/Form.h"

#include <QMainWindow>
#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QGroupBox;
class QMdiArea;
class QMenu;
class QPushButton;
class QToolBar;

// The main window: toolbar navigation between the list windows, the welcome strip,
// and the side panel with Add New, Instructions, the help text and the colour legend.
class frmMain : public QMainWindow, public Form {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // The loaded main window, or nullptr.
    static frmMain* loaded();
    // Reads what every main window needs and the first one of a run would wait for (the toolbar's
    // images, the fonts of the welcome strip and the help text); cheap once done.
    static void prepare();

    void Form_Load() override;
    void Form_Unload() override;

    // Welcome text, home page and the user's currencies; run again by the base-currency dialog.
    void MDIForm_Load();
    // Closes the list windows and shows the one of the button; nullptr (or any failure) lands on the home page.
    void Toolbar1_ButtonClick(QAction* Button);
    void cmdAddNew_Click();
    void Command1_Click();
    void MDIForm_QueryUnload();
    void MDIForm_Unload() {}

    void mnuCreateUser_Click();
    void mnuLogoff_Click();
    void mnuTestuser_Click();
    void mnudeleteuser_Click();
    void mnuExit_Click();
    void mnuCurr_Click();
    void mnunewCurr_Click();
    void mnuEmail_Click();

    // The toolbar button at a toolbar index (1, 3, ..., 19), or nullptr.
    QAction* toolbarButton(int index) const;

    // What the list windows use of the main window.
    QLabel* Label1 = nullptr;   // welcome text
    QLabel* Label2 = nullptr;   // help text of the list window shown
    QGroupBox* Frame2 = nullptr; // colour legend, shown only by the ledger
    QLabel* Label3 = nullptr;   // legend: "Spend Amt Recorded"
    QLabel* Label4 = nullptr;   // legend: "Received Amt Recorded"
    QLabel* Label5 = nullptr;   // legend: "Notes Available"
    QWidget* Picture2 = nullptr; // side panel on the right
    QPushButton* cmdAddNew = nullptr;
    QPushButton* Command1 = nullptr;
    QMdiArea* mdiArea = nullptr;
    QToolBar* Toolbar1 = nullptr;

    QAction* mnuCreateUser = nullptr;
    QAction* mnuLogoff = nullptr;
    QAction* mnuTestuser = nullptr;
    QAction* mnudeleteuser = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuCurr = nullptr;
    QAction* mnunewCurr = nullptr;
    QAction* mnuEmail = nullptr;

    // Width, in pixels, that the register grids may take: the main window's width less twice the panel's.
    int registerGridWidth() const;
    // Right edge, in pixels, for the charts: 20 twips before the side panel's left edge.
    int chartRightEdge() const;

    // Whether a notification area is there to keep the program reachable after the close box;
    // replaceable so that both cases can be exercised.
    void setTrayCheck(std::function<bool()> check) { m_trayAvailable = std::move(check); }

signals:
    // The main window is closing: whoever holds a spreadsheet application lets it go now.
    void releasingSpreadsheet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar();
    void buildMenus();
    QWidget* buildSidePanel(QWidget* parent);
    void showHomePage();

    std::int16_t mInteractive = 0; // 0 while the demonstration user is removed silently
    std::function<bool()> m_trayAvailable;
};
