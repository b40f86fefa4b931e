/*
 * Feeds a table view with the X and Y texts of a point list that it reads but does not own. A cell
 * shows its own text, kept in m_text and marked in m_own, or else the point's current value,
 * formatted at each request. Both arrays may be empty, which means that no cell has its own text.
 * Methods that take col count the number column as 0, X as 1 and Y as 2, while the view's columns
 * start at X, hence the steps by one.
 */
#include "editor/PointTableModel.h"
#include "core/NumberText.h"

PointTableModel::PointTableModel(const PointTable* points, QObject* parent)
    : QAbstractTableModel(parent), m_points(points)
{
}

int PointTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_count; }
int PointTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant PointTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_count || index.column() > 1) return {};
    // Editing gets the whole text; the shortened one below would lose its end when written back.
    if (role == Qt::EditRole) return Text(index.column() + 1, index.row());
    if (role == Qt::DisplayRole) {
        // A cell is a hundred pixels wide, but a malformed file can put a megabyte into it:
        // laying such a text out takes seconds at every repaint. Show its start only.
        QString text = Text(index.column() + 1, index.row());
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
    return o == Qt::Horizontal ? Header(section + 1) : Text(0, section);
}

Qt::ItemFlags PointTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// All own texts are dropped, so the cells fall back to the points' values; rows beyond the end of
// the point list are blank.
void PointTableModel::SetPointCount(int points)
{
    beginResetModel();
    m_count = qMax(0, points);
    m_text.clear(); // allocated again only when a cell gets a text of its own
    m_own.clear();
    endResetModel();
}

QString PointTableModel::Header(int col) const { return col >= 0 && col < ColCount() ? m_header[col] : QString(); }

void PointTableModel::SetHeader(int col, const QString& text)
{
    if (col < 0 || col >= ColCount()) return;
    m_header[col] = text;
    // The number column is not a column of the model, so headerDataChanged cannot name it and the
    // corner has its own signal.
    if (col == 0)
        Q_EMIT CornerChanged(text);
    else
        Q_EMIT headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

// Lists shorter than points are padded with empty texts. These count as own texts too, so their
// cells stay blank instead of showing the value. X and Y alternate: point 3 has them at 6 and 7.
void PointTableModel::SetEveryText(int points, QVector<QString> xTexts, QVector<QString> yTexts)
{
    beginResetModel();
    m_count = qMax(0, points);
    xTexts.resize(m_count);
    yTexts.resize(m_count);
    m_text.resize(2 * qsizetype(m_count));
    for (int k = 0; k < m_count; ++k) {
        m_text[2 * k] = std::move(xTexts[k]);
        m_text[2 * k + 1] = std::move(yTexts[k]);
    }
    m_own = QBitArray(2 * qsizetype(m_count), true);
    endResetModel();
}

void PointTableModel::SetOwnTexts(int points, OwnTexts texts)
{
    beginResetModel();
    m_count = qMax(0, points);
    const qsizetype slots = 2 * qsizetype(m_count);
    // With no text marked the arrays are emptied, the state that IsOwnText and SetText test for.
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

void PointTableModel::ShowValue(int col, int point)
{
    if (!IsOwnText(col, point)) return;
    m_own.clearBit(Slot(col, point));
    m_text[Slot(col, point)].clear();
    const QModelIndex i = index(point, col - 1);
    Q_EMIT dataChanged(i, i);
}

bool PointTableModel::IsOwnText(int col, int point) const
{
    // m_own has no bits until a text is set, so the empty check has to come before testBit.
    if (!IsDataCol(col) || point < 0 || point >= m_count || m_own.isEmpty()) return false;
    return m_own.testBit(Slot(col, point));
}

QString PointTableModel::Text(int col, int point) const
{
    if (col < 0 || col >= ColCount() || point < 0 || point >= m_count) return {};
    if (col == 0) return IntToText(point);
    if (IsOwnText(col, point)) return m_text[Slot(col, point)];
    if (!m_points || point >= m_points->size()) return {};
    const TablePoint& p = (*m_points)[point];
    return FloatToText(col == 1 ? p.X : p.Y);
}

void PointTableModel::SetText(int col, int point, const QString& text)
{
    // The number column always shows the point's number.
    if (!IsDataCol(col) || point < 0 || point >= m_count) return;
    // The new bits start clear, so the other cells go on showing their values.
    if (m_own.isEmpty()) {
        m_text.resize(2 * qsizetype(m_count));
        m_own = QBitArray(2 * qsizetype(m_count));
    }
    m_text[Slot(col, point)] = text;
    m_own.setBit(Slot(col, point));
    const QModelIndex i = index(point, col - 1);
    Q_EMIT dataChanged(i, i);
}

// Gives the stored number even when the cell shows its own text. The 0 for a missing point cannot
// be told from a real 0.
Extended PointTableModel::PointValue(int col, int point) const
{
    if (!IsDataCol(col) || point < 0 || point >= m_count || !m_points || point >= m_points->size()) return 0;
    const TablePoint& p = (*m_points)[point];
    return col == 1 ? p.X : p.Y;
}
