#pragma once
// A string grid: cells addressed (column, row) with fixed rows and columns drawn as headers.
// Row 0 is the header row; column 0 the fixed column. Cells live in one flat vector.
#include <QAbstractTableModel>
#include <QTableView>
#include <QVector>

class QLabel;

// A table view's corner cell has no text of its own in Qt: this label over the corner button
// shows one. Null when the view has no corner button.
QLabel* AddCornerLabel(QTableView* view);

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int RowCount() const { return m_rows; }
    int ColCount() const { return m_cols; }
    void SetSize(int cols, int rows);
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // Replaces every cell at once (row-major, cols * rows texts).
    void SetAll(int cols, int rows, QVector<QString> cells);

Q_SIGNALS:
    void CornerChanged(const QString& text);

private:
    int m_rows = 0, m_cols = 0;
    QVector<QString> m_cells;
};

class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);
    StringGridModel* Model() const { return m_model; }
    int RowCount() const { return m_model->RowCount(); }
    int ColCount() const { return m_model->ColCount(); }
    void SetRowCount(int rows);
    void SetColCount(int cols);
    int FixedRows() const { return 1; }
    int FixedCols() const { return 1; }
    QString Cell(int col, int row) const { return m_model->Cell(col, row); }
    void SetCell(int col, int row, const QString& text) { m_model->SetCell(col, row, text); }
    // Current row in grid numbering (1 = first data row); 0 when there is none.
    int Row() const;
    // Widths of all columns, the fixed one first.
    void SetColWidths(const QList<int>& widths);
    void SetDefaultRowHeight(int h);
    // The width a column needs to show text whole in the view's font, cell margins included.
    int ColumnWidthFor(const QString& text) const;
    // Data columns whose cells are all blank while another data column holds values are hidden
    // (a least-squares result has no Bn, Cn or Pn); a grid without values shows every column.
    void HideColumnsWithoutValues();

private:
    StringGridModel* m_model;
    QLabel* m_corner = nullptr;
    QList<int> m_widths;
    void ApplyWidths();
};
