#pragma once
#include "DataGridModel.h"
#include "RowSelection.h"

#include <QTableView>
#include <functional>

class Database;
class GridCellDelegate;
class RecordSelector;

// The editable grid of a register: a table view over the signed-in user's rows of one table.
//
//   grid->bind(db, "Bill", uid, {"DueOn"});   // read the rows; every column visible again
//   grid->setColumnVisible(0, false);         // hide Uid
//   connect(grid, &DataGrid::BeforeColUpdate, ...);  // set *cancel to refuse an edit
//   connect(grid, &DataGrid::BeforeDelete, ...);     // set *cancel to keep the rows
//   connect(grid, &DataGrid::DblClick, ...);         // read currentValue(column)
//
// A cell is edited by typing into it, F2, or a click on the current cell; the edit goes to
// the table when the cell is left. Whole rows are selected with the record selectors at the
// left (a click takes one row, Ctrl+click adds or removes one, Shift+click or a drag takes
// the rows in between; the corner button or Ctrl+A takes all), or by a search. The Delete
// key deletes the selected rows, or the current cell's row when no row is selected. Cells
// and rows are never selected together, so what shows selected is what Delete deletes. A
// double click never starts an edit: it is the window's DblClick.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    // Reads the rows again (the selection is gone, every column visible). False on failure:
    // the grid is then empty. `narrower` limits the user's rows further.
    bool bind(Database& db, const QString& table, qint64 uid, const QStringList& dateColumns = {},
              const RowCondition& narrower = {});
    DataGridModel* rows() const { return m_model; }
    RecordSelector* recordSelector() const { return m_selector; }

    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const { return !isColumnHidden(column); }

    // The current row (-1 when none) and one of its values as stored.
    int currentRowNumber() const;
    QVariant currentValue(int column) const;

    // The selected rows, in grid order, and the calls of the search routines.
    QList<int> selectedRowNumbers() const { return m_selected.rows(); }
    bool isRowSelected(int row) const { return m_selected.contains(row); }
    int selectedRowCount() const { return m_selected.count(); }
    void clearSelectedRows();
    void selectRows(const QList<int>& rows); // adds to the selection
    void selectAll() override;               // every row

    // What the Delete key does: BeforeDelete, then the selected rows go (the current row when
    // none is selected). False when nothing went.
    bool deleteSelectedRows();

signals:
    void BeforeColUpdate(int colIndex, const QVariant& oldValue, bool* cancel);
    void BeforeDelete(bool* cancel);
    void DblClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void attachModel(Database& db);
    void fitColumns();
    // Runs a change of the columns' widths or visibility, then lays the view out once.
    void changeColumns(const std::function<void()>& change);
    // The most rows that can show at once: as many as the window has room for.
    int rowsWithRoom() const;
    void pressRecordSelector(int row, Qt::KeyboardModifiers modifiers);
    void dragRecordSelector(int row);
    void makeRowCurrent(int row);
    // After the rows' selection changed: cells are no longer selected, and it shows.
    void rowSelectionChanged();
    void cellSelectionChanged(const QItemSelection& selected);

    DataGridModel* m_model = nullptr;
    RecordSelector* m_selector = nullptr;
    GridCellDelegate* m_cells = nullptr;
    RowSelection m_selected;
    int m_anchor = -1;        // the row a Shift+click or a drag takes the rows from
    bool m_dragAdds = false;  // the drag began with Ctrl: it adds to the rows selected before
};
