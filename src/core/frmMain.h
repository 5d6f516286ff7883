#pragma once
#include "platform/widgets/Form.h"

#include <QMainWindow>

class QLabel;
class QGroupBox;
class QMdiArea;
class QPushButton;

// The main window: toolbar navigation between the list windows, the welcome strip,
// and the side panel with Add New, Instructions, the help text and the colour legend.
class frmMain : public QMainWindow, public Form {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // The loaded main window, or nullptr.
    static frmMain* loaded();

    void Form_Load() override { MDIForm_Load(); }
    void MDIForm_Load();

    // What the list windows use of the main window.
    QLabel* Label1 = nullptr;   // welcome text
    QLabel* Label2 = nullptr;   // help text of the list window shown
    QGroupBox* Frame2 = nullptr; // colour legend, shown only by the ledger
    QWidget* Picture2 = nullptr; // side panel on the right
    QPushButton* cmdAddNew = nullptr;
    QPushButton* Command1 = nullptr;
    QMdiArea* mdiArea = nullptr;

    // Width, in pixels, that the register grids may take: the main window's width less twice the panel's.
    int registerGridWidth() const;
    // Right edge, in pixels, for the charts: 20 twips before the side panel's left edge.
    int chartRightEdge() const;
};
