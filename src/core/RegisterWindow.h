#pragma once
// The register pattern: a list window over the signed-in user's rows of one table.
//
// Every register (bank, bill, password, address, document, reminder, salary, share) is a
// RegisterWindow given its look: caption, title, table, date columns and help text. Its Load
//   1. opens gridMain on the user's rows (those with Uid = gUserId, read as they are shown),
//   2. hides Uid, then the columns that hideColumns() names,
//   3. sets the grid's width to the main window's width less twice its side panel's
//      (a negative width is not set: the grid keeps its designed width),
//   4. writes the help text into frmMain's Label2 and hides frmMain's legend Frame2;
// a step that fails is passed over. An edit in the grid asks "Are you sure you want to Edit
// the details?", a delete "Are you sure you want to delete?"; No keeps the table as it was.
//
// A register adds its own controls to toolRow() (above the grid): the search frame
// (addSearchFrame) or a show/hide toggle. Registers of other tables override Form_Load
// (the salary register reads its own query) and reuse the pieces below.
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Form.h"

#include <QStringList>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

struct RegisterLook {
    QString caption;          // the window's caption
    QString title;            // Label1, the title strip's text
    QString table;            // the table whose rows the grid shows
    QStringList dateColumns;  // the table's date columns (stored as ISO text)
    QString helpText;         // written into frmMain.Label2 by the Load
};

class RegisterWindow : public ListWindow {
    Q_OBJECT
public:
    explicit RegisterWindow(RegisterLook look, QWidget* parent = nullptr);

    void Form_Load() override;
    virtual void gridMain_BeforeColUpdate(int colIndex, const QVariant& oldValue, bool* cancel);
    virtual void gridMain_BeforeDelete(bool* cancel);

    const RegisterLook& look() const { return m_look; }

    QWidget* Picture1 = nullptr; // title strip
    QLabel* Label1 = nullptr;    // title
    DataGrid* gridMain = nullptr;

    // The grid's width when the main window gives none (designed width).
    static constexpr int DesignedGridWidth = 10000 / 15;

protected:
    // Reads the user's rows again, every column visible but Uid and those of hideColumns().
    // (What the original did by binding the grid to its data source again.)
    void bindGrid();
    // Columns to hide besides Uid, by index; asked on every bind.
    virtual QList<int> hideColumns() const { return {}; }
    // The row between the title strip and the grid, for a register's own controls.
    QHBoxLayout* toolRow() const { return m_toolRow; }
    // The search frame "Search Criteria" with its text box and "Search" button. Enter in the
    // text box runs the search (the button's clicked signal).
    QGroupBox* addSearchFrame(QLineEdit** text, QPushButton** button);

    void sizeGridToMainWindow();
    void writeHelpText();

private:
    RegisterLook m_look;
    QHBoxLayout* m_toolRow = nullptr;
};

// Unloads a register and loads it again, whichever list window is showing: it comes to the
// front of the main window with the rows read anew.
void ReloadRegister(const QString& registerName);
