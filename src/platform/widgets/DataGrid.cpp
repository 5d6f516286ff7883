#include "DataGrid.h"

#include "GridCellDelegate.h"
#include "RecordSelector.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    m_selector = new RecordSelector(this);
    setVerticalHeader(m_selector);
    m_selector->setRowState([this](int row) { return m_selected.contains(row); }, [this] { return currentRowNumber(); });
    connect(m_selector, &RecordSelector::rowPressed, this, &DataGrid::pressRecordSelector);
    connect(m_selector, &RecordSelector::rowDragged, this, &DataGrid::dragRecordSelector);
    m_cells = new GridCellDelegate(m_selected, this);
    setItemDelegate(m_cells);

    // Whole rows are selected through the record selectors; of the cells only the current one.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::SelectedClicked);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    // A click on a column's heading selects nothing, so Delete never acts on a row by surprise.
    horizontalHeader()->setSectionsClickable(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit DblClick(); });
}

void DataGrid::attachModel(Database& db)
{
    m_model = new DataGridModel(db, this);
    connect(m_model, &DataGridModel::BeforeColUpdate, this, &DataGrid::BeforeColUpdate);
    connect(m_model, &DataGridModel::BeforeDelete, this, &DataGrid::BeforeDelete);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_selected.reset(m_model->rowCount());
        m_anchor = -1;
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        m_selected.removeRows(first, last - first + 1);
        m_anchor = -1;
    });
    setModel(m_model);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) { cellSelectionChanged(selected); });
}

bool DataGrid::bind(Database& db, const QString& table, qint64 uid, const QStringList& dateColumns,
                    const RowCondition& narrower)
{
    if (!m_model)
        attachModel(db);
    const bool ok = m_model->open(table, uid, dateColumns, narrower);
    changeColumns([this] {
        for (int c = 0; c < m_model->columnCount(); ++c)
            setColumnHidden(c, false);
    });
    fitColumns();
    return ok;
}

int DataGrid::rowsWithRoom() const
{
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    // The grid's window is a top-level one, or a sub-window of an MDI area that it fills when
    // maximised: the room the grid can have is no more than that.
    const QWidget* room = window();
    for (const QWidget* w = parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(w) && w->parentWidget()) {
            room = w->parentWidget();
            break;
        }
    return room->height() / rowHeight + 1;
}

void DataGrid::fitColumns()
{
    // Wide enough for the header and the rows that can show at first; a long text does not
    // stretch its column beyond reason (it shows in full while edited). The texts measured are
    // those the first paint shows: laid out once for both.
    const int rowsLooked = std::min(m_model->rowCount(), rowsWithRoom());
    changeColumns([&] {
        for (int c = 0; c < m_model->columnCount(); ++c) {
            int w = horizontalHeader()->fontMetrics().horizontalAdvance(m_model->columns()[c]) + 24;
            for (int r = 0; r < rowsLooked; ++r)
                w = std::max(w, int(std::ceil(m_cells->textWidth(m_model->text(r, c), font()))) + 16);
            setColumnWidth(c, std::min(w, 320));
        }
    });
}

void DataGrid::changeColumns(const std::function<void()>& change)
{
    {
        // Told of each column apart, the view would lay itself out and paint all over again once
        // the event loop runs (after the window has shown and painted): it is laid out here, once.
        const QSignalBlocker quiet(horizontalHeader());
        change();
    }
    updateGeometries();
    viewport()->update();
}

void DataGrid::setColumnVisible(int column, bool visible)
{
    changeColumns([&] { setColumnHidden(column, !visible); });
}

int DataGrid::currentRowNumber() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

QVariant DataGrid::currentValue(int column) const
{
    return m_model ? m_model->value(currentRowNumber(), column) : QVariant();
}

void DataGrid::rowSelectionChanged()
{
    if (selectionModel() && !m_selected.isEmpty())
        selectionModel()->clearSelection();
    viewport()->update();
    m_selector->viewport()->update();
}

void DataGrid::cellSelectionChanged(const QItemSelection& selected)
{
    // A cell chosen by a click or a key takes the place of the rows selected before.
    if (!selected.isEmpty() && !m_selected.isEmpty())
        clearSelectedRows();
}

void DataGrid::clearSelectedRows()
{
    m_selected.clear();
    m_anchor = -1;
    rowSelectionChanged();
}

void DataGrid::selectRows(const QList<int>& rows)
{
    for (int r : rows)
        m_selected.select(r);
    rowSelectionChanged();
}

void DataGrid::selectAll()
{
    if (!m_model)
        return;
    m_selected.selectRange(0, m_model->rowCount() - 1);
    rowSelectionChanged();
}

void DataGrid::makeRowCurrent(int row)
{
    // The current cell moves to the row and keeps its column, without selecting the cell.
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    for (int c = 0; column < 0 && c < m_model->columnCount(); ++c)
        if (!isColumnHidden(c))
            column = c;
    if (column >= 0)
        selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
}

void DataGrid::pressRecordSelector(int row, Qt::KeyboardModifiers modifiers)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    setFocus(Qt::MouseFocusReason);
    m_dragAdds = modifiers & Qt::ControlModifier;
    if ((modifiers & Qt::ShiftModifier) && m_anchor >= 0) {
        if (!m_dragAdds)
            m_selected.clear();
        m_selected.selectRange(m_anchor, row);
    } else {
        if (m_dragAdds) {
            m_selected.toggle(row);
        } else {
            m_selected.clear();
            m_selected.select(row);
        }
        m_anchor = row;
    }
    makeRowCurrent(row);
    rowSelectionChanged();
}

void DataGrid::dragRecordSelector(int row)
{
    if (!m_model || m_anchor < 0 || row < 0 || row >= m_model->rowCount())
        return;
    if (!m_dragAdds)
        m_selected.clear();
    m_selected.selectRange(m_anchor, row);
    makeRowCurrent(row);
    rowSelectionChanged();
}

bool DataGrid::deleteSelectedRows()
{
    if (!m_model)
        return false;
    QList<int> doomed = m_selected.rows();
    if (doomed.isEmpty() && currentIndex().isValid())
        doomed = {currentIndex().row()};
    if (doomed.isEmpty())
        return false;
    const int scrolled = verticalScrollBar()->value();
    const int column = currentIndex().isValid() ? currentIndex().column() : -1;
    if (!m_model->deleteRows(doomed))
        return false;
    // Many rows at once rebuild the grid's rows: the grid stays where it was.
    if (!currentIndex().isValid() && column >= 0 && m_model->rowCount() > 0)
        selectionModel()->setCurrentIndex(m_model->index(std::min(doomed.first(), m_model->rowCount() - 1), column),
                                          QItemSelectionModel::NoUpdate);
    verticalScrollBar()->setValue(scrolled);
    return true;
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState
        && (!m_selected.isEmpty() || currentIndex().isValid())) {
        deleteSelectedRows();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    m_selector->viewport()->update(); // the current row's marker moves
}
