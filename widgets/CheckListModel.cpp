/*
 * Serves a flat table to a Qt view, with SetRows as the one place where the row count, the text
 * function, the check bits and the text cache change together. A view reads through data, which
 * gets words from Text and marks from IsChecked. A click arrives at setData and joins calls from
 * code in SetChecked, which signals the changed mark.
 */
#include "widgets/CheckListModel.h"

CheckListModel::CheckListModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), m_headers(std::move(headers))
{
}

int CheckListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int CheckListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QString CheckListModel::Text(int row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_headers.size() || !m_text) return {};
    return m_made.Get(row, col, [&] { return m_text(row, col); });
}

QVariant CheckListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows) return {};
    if (role == Qt::DisplayRole) return Text(index.row(), index.column());
    if (role == Qt::CheckStateRole && index.column() == 0) return IsChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool CheckListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || index.row() >= m_rows) return false;
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

void CheckListModel::SetChecked(int row, bool on)
{
    // The range test stands first because testBit needs a valid position. A mark that already has
    // the wanted value sends no signal.
    if (row < 0 || row >= m_rows || m_checked.testBit(row) == on) return;
    m_checked.setBit(row, on);
    const QModelIndex i = index(row, 0);
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
}

QVariant CheckListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size()) return {};
    return m_headers[section];
}

Qt::ItemFlags CheckListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

void CheckListModel::SetRows(int rows, CellText text)
{
    beginResetModel();
    // Without a text function the list is empty whatever rows says, and a negative count becomes
    // 0. The bits and the cache below are sized from this value, so it is set before them.
    m_rows = text ? qMax(0, rows) : 0;
    m_text = std::move(text);
    m_checked = QBitArray(m_rows);
    m_made.Reset(m_rows, int(m_headers.size()));
    endResetModel();
}
