#include "DataGrid.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <algorithm>

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::SelectedClicked);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit DblClick(); });
}

bool DataGrid::bind(Database& db, const QString& table, qint64 uid, const QStringList& dateColumns,
                    const RowCondition& narrower)
{
    if (!m_model) {
        m_model = new DataGridModel(db, this);
        connect(m_model, &DataGridModel::BeforeColUpdate, this, &DataGrid::BeforeColUpdate);
        connect(m_model, &DataGridModel::BeforeDelete, this, &DataGrid::BeforeDelete);
        setModel(m_model);
    }
    const bool ok = m_model->open(table, uid, dateColumns, narrower);
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnHidden(c, false);
    fitColumns();
    return ok;
}

void DataGrid::fitColumns()
{
    // Wide enough for the header and the first rows; a long text does not stretch its column
    // beyond reason (it shows in full while edited).
    const QFontMetrics fm(font());
    const int rowsLooked = std::min(m_model->rowCount(), 50);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int w = horizontalHeader()->fontMetrics().horizontalAdvance(m_model->columns()[c]) + 24;
        for (int r = 0; r < rowsLooked; ++r)
            w = std::max(w, fm.horizontalAdvance(m_model->text(r, c)) + 16);
        setColumnWidth(c, std::min(w, 320));
    }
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

QList<int> DataGrid::selectedRowNumbers() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DataGrid::clearSelectedRows()
{
    if (selectionModel())
        selectionModel()->clearSelection();
}

void DataGrid::selectRows(const QList<int>& rowsToSelect)
{
    if (!m_model || !selectionModel() || m_model->columnCount() == 0)
        return;
    QList<int> rows = rowsToSelect;
    std::sort(rows.begin(), rows.end());
    // One range per run of neighbouring rows: selecting thousands of rows stays quick.
    QItemSelection selection;
    const int lastColumn = m_model->columnCount() - 1;
    for (int i = 0; i < rows.size();) {
        int j = i;
        while (j + 1 < rows.size() && rows[j + 1] <= rows[j] + 1)
            ++j;
        if (rows[i] >= 0 && rows[j] < m_model->rowCount())
            selection.select(m_model->index(rows[i], 0), m_model->index(rows[j], lastColumn));
        i = j + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::Select);
}

bool DataGrid::deleteSelectedRows()
{
    return m_model && m_model->deleteRows(selectedRowNumbers());
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState && !selectedRowNumbers().isEmpty()) {
        deleteSelectedRows();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
