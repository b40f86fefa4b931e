/*
 * Serves a table view from a grid whose row 0 and column 0 are headers, so view indexes are one
 * less than grid coordinates. Texts come either from a flat row-major vector or from a function
 * whose results are kept; reading goes through one cell lookup that hides the difference, and
 * writing first turns the second form into the first. Replacing the contents resets the model, and
 * the view answers by reapplying its column widths and hiding blank columns. The corner cell
 * belongs to neither header, so its text travels by a separate signal to a label.
 */
#include "widgets/StringGrid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QVBoxLayout>

// The header row is not counted: 5 grid rows give 4 view rows. The clamp keeps a model that has no
// size yet from reporting -1.
int StringGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : qMax(0, m_rows - 1); }

int StringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : qMax(0, m_cols - 1); }

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() + 1 >= m_rows || index.column() + 1 >= m_cols) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return Cell(index.column() + 1, index.row() + 1);
    return {};
}

QVariant StringGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return Cell(section + 1, 0);
    return Cell(0, section + 1);
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    Q_UNUSED(index);
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void StringGridModel::SetSize(int cols, int rows)
{
    cols = qMax(1, cols);
    rows = qMax(1, rows);
    // An on-demand grid goes on even when the size is unchanged, because setting the size also
    // stores its texts.
    if (cols == m_cols && rows == m_rows && !m_text) return;
    // Widening before the multiplication keeps large grids from overflowing int.
    QVector<QString> cells(qsizetype(cols) * rows);
    for (int r = 0; r < qMin(rows, m_rows); ++r)
        for (int c = 0; c < qMin(cols, m_cols); ++c)
            cells[qsizetype(r) * cols + c] = Cell(c, r);
    SetAll(cols, rows, std::move(cells));
}

void StringGridModel::SetAll(int cols, int rows, QVector<QString> cells)
{
    beginResetModel();
    m_cols = cols;
    m_rows = rows;
    m_cells = std::move(cells);
    // Pads a short vector with empty texts and cuts a long one, so that Cell() can index without
    // checking the vector's length.
    m_cells.resize(qsizetype(cols) * rows);
    m_text = nullptr;
    m_blank.clear();
    m_made.Reset(0, 0);
    endResetModel();
    Q_EMIT CornerChanged(Cell(0, 0));
}

void StringGridModel::SetLazy(QVector<QString> headerRow, int rows, CellText text, QList<bool> blank)
{
    beginResetModel();
    m_cols = qMax(1, int(headerRow.size()));
    m_rows = qMax(1, rows);
    m_cells = std::move(headerRow);
    m_cells.resize(m_cols);
    m_text = std::move(text);
    m_blank = std::move(blank);
    // Sized without the header row, which stays in m_cells; Cell() therefore looks up row - 1
    // here.
    m_made.Reset(m_rows - 1, m_cols);
    endResetModel();
    Q_EMIT CornerChanged(Cell(0, 0));
}

// Makes every text not yet made, which can be costly on a large grid. No signal is needed, since
// the visible texts stay the same.
void StringGridModel::StoreAll()
{
    if (!m_text) return;
    QVector<QString> cells(qsizetype(m_cols) * m_rows);
    // Cell() still needs m_text and the old header row here, so both are replaced only after the
    // loop.
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c) cells[qsizetype(r) * m_cols + c] = Cell(c, r);
    m_cells = std::move(cells);
    m_text = nullptr;
    m_blank.clear();
    m_made.Reset(0, 0);
}

QString StringGridModel::Cell(int col, int row) const
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows) return {};
    if (m_text && row > 0) return m_made.Get(row - 1, col, [&] { return m_text(col, row); });
    // With 4 columns, cell (1, 2) is at 2 * 4 + 1 = 9. While texts are made on demand only row 0
    // gets here.
    return m_cells[qsizetype(row) * m_cols + col];
}

bool StringGridModel::ColumnBlank(int col) const
{
    // A column beyond the end of the list counts as having values.
    if (m_text) return col < m_blank.size() && m_blank[col];
    for (int row = 1; row < m_rows; ++row)
        if (!Cell(col, row).trimmed().isEmpty()) return false;
    return true;
}

void StringGridModel::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows) return;
    // Must precede the write: until then m_cells may hold just the header row.
    StoreAll();
    m_cells[qsizetype(row) * m_cols + col] = text;
    if (row == 0 && col == 0) {
        Q_EMIT CornerChanged(text);
    } else if (row == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0) {
        Q_EMIT headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else {
        const QModelIndex i = index(row - 1, col - 1);
        Q_EMIT dataChanged(i, i);
    }
}

QLabel* AddCornerLabel(QTableView* view)
{
    auto* corner = view->findChild<QAbstractButton*>();
    if (!corner) return nullptr;
    auto* label = new QLabel(corner);
    auto* lay = new QVBoxLayout(corner);
    lay->setContentsMargins(3, 0, 0, 0);
    lay->addWidget(label);
    // Lets clicks reach the corner button underneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), m_model(new StringGridModel(this))
{
    setModel(m_model);
    m_model->SetSize(2, 2);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetDefaultRowHeight(16);
    m_corner = AddCornerLabel(this);
    connect(m_model, &StringGridModel::CornerChanged, this, [this](const QString& t) {
        if (m_corner) m_corner->setText(t);
    });
    // Connected after the initial SetSize(), so the first run comes with the next reset.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ApplyWidths();
        HideColumnsWithoutValues();
    });
}

void StringGrid::SetRowCount(int rows) { m_model->SetSize(m_model->ColCount(), rows); }
void StringGrid::SetColCount(int cols) { m_model->SetSize(cols, m_model->RowCount()); }

int StringGrid::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void StringGrid::SetColWidths(const QList<int>& widths)
{
    m_widths = widths;
    ApplyWidths();
}

void StringGrid::ApplyWidths()
{
    if (m_widths.isEmpty()) return;
    verticalHeader()->setFixedWidth(m_widths[0]);
    // Grid column c is view section c - 1. Surplus widths are ignored, and columns without one
    // keep their present width.
    for (int c = 1; c < m_widths.size() && c < ColCount(); ++c) setColumnWidth(c - 1, m_widths[c]);
}

int StringGrid::ColumnWidthFor(const QString& text) const
{
    // The cell's text margin on both sides, and the grid line.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    return fontMetrics().horizontalAdvance(text) + margin;
}

// SetCell() causes no reset, so a column's visibility stays as it was until this is called again.
void StringGrid::HideColumnsWithoutValues()
{
    const auto blank = [this](int col) { return m_model->ColumnBlank(col); };
    bool anyValues = false;
    for (int col = FixedCols(); col < ColCount(); ++col) anyValues = anyValues || !blank(col);
    // If only column 3 of 1 to 3 is blank, section 2 is hidden; if all are blank, anyValues is
    // false and all are shown.
    for (int col = FixedCols(); col < ColCount(); ++col) setColumnHidden(col - FixedCols(), anyValues && blank(col));
}

void StringGrid::SetDefaultRowHeight(int h)
{
    // The minimum goes first because a header doesn't allow sections below it.
    verticalHeader()->setMinimumSectionSize(h);
    verticalHeader()->setDefaultSectionSize(h);
}
