#pragma once
// A string grid: cells addressed (column, row) with fixed rows and columns drawn as headers.
// Row 0 is the header row; column 0 the fixed column. Cells live in one flat vector, or are made
// by a function when first shown and kept.
#include "widgets/LazyTexts.h"
#include <QAbstractTableModel>
#include <QList>
#include <QTableView>
#include <QVector>
#include <functional>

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
    // The text of the cell (col, row) below the header row, row >= 1.
    using CellText = std::function<QString(int col, int row)>;
    // Replaces every cell at once: the header row as given, the cells below it made by text() when
    // first asked for, each once. blank[col] says which columns hold nothing but blanks, so that
    // no text is made to find out. Setting the size or a cell afterwards stores every text again.
    void SetLazy(QVector<QString> headerRow, int rows, CellText text, QList<bool> blank);
    bool IsLazy() const { return bool(m_text); }
    // Whether every cell of the column below the header row is blank.
    bool ColumnBlank(int col) const;

Q_SIGNALS:
    void CornerChanged(const QString& text);

private:
    int m_rows = 0, m_cols = 0;
    QVector<QString> m_cells; // every cell; only the header row while the texts are made on demand
    CellText m_text;          // set while the texts below the header are made on demand
    QList<bool> m_blank;
    mutable LazyTexts m_made;
    void StoreAll();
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
