#include "editor/PointTableModel.h"
#include "core/NumberText.h"

PointTableModel::PointTableModel(const PointTable* points, QObject* parent)
    : QAbstractTableModel(parent), m_points(points)
{
}

int PointTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows - 1; }
int PointTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant PointTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() + 1 >= m_rows || index.column() > 1) return {};
    if (role == Qt::EditRole) return Cell(index.column() + 1, index.row() + 1);
    if (role == Qt::DisplayRole) {
        // A cell is a hundred pixels wide, but a malformed file can put a megabyte into it:
        // laying such a text out takes seconds at every repaint. Show its start only.
        QString text = Cell(index.column() + 1, index.row() + 1);
        if (text.size() > MaxShownCellText) {
            text.truncate(MaxShownCellText);
            text += QChar(0x2026);
        }
        return text;
    }
    return {};
}

QVariant PointTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return {};
    return o == Qt::Horizontal ? Cell(section + 1, 0) : Cell(0, section + 1);
}

Qt::ItemFlags PointTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void PointTableModel::SetRowCount(int rows)
{
    beginResetModel();
    m_rows = qMax(1, rows);
    m_text.clear(); // allocated again only when a cell gets a text of its own
    m_own.clear();
    endResetModel();
}

void PointTableModel::SetCellTexts(int rows, QVector<QString> xTexts, QVector<QString> yTexts)
{
    beginResetModel();
    m_rows = qMax(1, rows);
    const int n = m_rows - 1;
    xTexts.resize(n);
    yTexts.resize(n);
    m_text.resize(2 * qsizetype(n));
    for (int k = 0; k < n; ++k) {
        m_text[2 * k] = std::move(xTexts[k]);
        m_text[2 * k + 1] = std::move(yTexts[k]);
    }
    m_own = QBitArray(2 * qsizetype(n), true);
    endResetModel();
}

void PointTableModel::SetTexts(int rows, OwnTexts texts)
{
    beginResetModel();
    m_rows = qMax(1, rows);
    const qsizetype slots = 2 * qsizetype(m_rows - 1);
    if (texts.Own.count(true) == 0) {
        m_text.clear();
        m_own.clear();
    } else {
        texts.Text.resize(slots);
        texts.Own.resize(slots);
        m_text = std::move(texts.Text);
        m_own = std::move(texts.Own);
    }
    endResetModel();
}

void PointTableModel::DropOwnText(int col, int row)
{
    if (!HasOwnText(col, row)) return;
    m_own.clearBit(Slot(col, row));
    m_text[Slot(col, row)].clear();
    const QModelIndex i = index(row - 1, col - 1);
    Q_EMIT dataChanged(i, i);
}

bool PointTableModel::HasOwnText(int col, int row) const
{
    if (col < 1 || col > 2 || row < 1 || row >= m_rows || m_own.isEmpty()) return false;
    return m_own.testBit(Slot(col, row));
}

QString PointTableModel::Cell(int col, int row) const
{
    if (col < 0 || col > 2 || row < 0 || row >= m_rows) return {};
    if (row == 0) return m_header[col];
    if (col == 0) return IntToText(row - 1);
    if (HasOwnText(col, row)) return m_text[Slot(col, row)];
    const int k = row - 1;
    if (!m_points || k >= m_points->size()) return {};
    const TablePoint& p = (*m_points)[k];
    return FloatToText(col == 1 ? p.X : p.Y);
}

void PointTableModel::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || col > 2 || row < 0 || row >= m_rows) return;
    if (row == 0) {
        m_header[col] = text;
        if (col == 0)
            Q_EMIT CornerChanged(text);
        else
            Q_EMIT headerDataChanged(Qt::Horizontal, col - 1, col - 1);
        return;
    }
    if (col == 0) return; // the number column always shows the point's number
    if (m_own.isEmpty()) {
        m_text.resize(2 * qsizetype(m_rows - 1));
        m_own = QBitArray(2 * qsizetype(m_rows - 1));
    }
    m_text[Slot(col, row)] = text;
    m_own.setBit(Slot(col, row));
    const QModelIndex i = index(row - 1, col - 1);
    Q_EMIT dataChanged(i, i);
}

Extended PointTableModel::Value(int col, int row) const
{
    const int k = row - 1;
    if (col < 1 || col > 2 || k < 0 || row >= m_rows || !m_points || k >= m_points->size()) return 0;
    const TablePoint& p = (*m_points)[k];
    return col == 1 ? p.X : p.Y;
}
