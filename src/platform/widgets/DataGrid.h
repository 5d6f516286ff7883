#pragma once
#include "DataGridModel.h"

#include <QTableView>

class Database;

// The editable grid of a register: a table view over the signed-in user's rows of one table.
//
//   grid->bind(db, "Bill", uid, {"DueOn"});   // read the rows; every column visible again
//   grid->setColumnVisible(0, false);         // hide Uid
//   connect(grid, &DataGrid::BeforeColUpdate, ...);  // set *cancel to refuse an edit
//   connect(grid, &DataGrid::BeforeDelete, ...);     // set *cancel to keep the rows
//   connect(grid, &DataGrid::DblClick, ...);         // read currentValue(column)
//
// A cell is edited by typing into it, F2, or a click on the current cell; the edit goes to
// the table when the cell is left. The Delete key deletes the selected rows (select them by
// their row headers). A double click never starts an edit: it is the window's DblClick.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    // Reads the rows again (the selection is gone, every column visible). False on failure:
    // the grid is then empty. `narrower` limits the user's rows further.
    bool bind(Database& db, const QString& table, qint64 uid, const QStringList& dateColumns = {},
              const RowCondition& narrower = {});
    DataGridModel* rows() const { return m_model; }

    void setColumnVisible(int column, bool visible) { setColumnHidden(column, !visible); }
    bool isColumnVisible(int column) const { return !isColumnHidden(column); }

    // The current row (-1 when none) and one of its values as stored.
    int currentRowNumber() const;
    QVariant currentValue(int column) const;

    // The selected rows, in grid order, and the calls of the search routines.
    QList<int> selectedRowNumbers() const;
    void clearSelectedRows();
    void selectRows(const QList<int>& rows); // adds to the selection

    // What the Delete key does: BeforeDelete, then the selected rows go. False when nothing went.
    bool deleteSelectedRows();

signals:
    void BeforeColUpdate(int colIndex, const QVariant& oldValue, bool* cancel);
    void BeforeDelete(bool* cancel);
    void DblClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitColumns();
    DataGridModel* m_model = nullptr;
};
