#pragma once
// The point table as a grid model.
#include "model/Document.h"

#include <QAbstractTableModel>
#include <QBitArray>
#include <QVector>

// The cells of the point table: row 0 is the header, column 0 the point number, row r >= 1
// shows point r - 1 of the table (column 1 X, column 2 Y). A cell shows its value in the
// general format unless it holds a text of its own (what the user typed, a value text as read
// from a file, an "ERR[" text); TableToGrid drops those texts. The values are never copied:
// the model reads them from the point array, so a refresh costs nothing per point.
class PointTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PointTableModel(const PointTable* points, QObject* parent = nullptr);
    // The most characters a cell shows (an ellipsis marks the rest); Cell() keeps them all.
    static constexpr int MaxShownCellText = 256;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Grid numbering: RowCount counts the header row.
    int RowCount() const { return m_rows; }
    static constexpr int ColCount() { return 3; }
    // Rows added or removed; every cell shows its value again.
    void SetRowCount(int rows);
    // The own texts of the X and Y cells, two per data row (X, Y), and which of them are set;
    // both empty when no cell has one. Shared, not copied: an undo step keeps them cheaply.
    struct OwnTexts {
        QVector<QString> Text;
        QBitArray Own;
    };
    OwnTexts Texts() const { return {m_text, m_own}; }
    // Rows as given, with those texts for the rows they cover; rows past them show their values.
    void SetTexts(int rows, OwnTexts texts);
    // The cell shows its value again.
    void DropOwnText(int col, int row);
    // Every X and Y cell holds the given text (rows - 1 texts each); the number column keeps
    // showing the point numbers.
    void SetCellTexts(int rows, QVector<QString> xTexts, QVector<QString> yTexts);
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    bool HasOwnText(int col, int row) const;
    // The coordinate a data cell stands for (0 outside the table).
    Extended Value(int col, int row) const;

Q_SIGNALS:
    void CornerChanged(const QString& text);

private:
    const PointTable* m_points;
    int m_rows = 1;
    QString m_header[3];
    QVector<QString> m_text; // own texts, X and Y of each data row
    QBitArray m_own;         // which of them are set (an own text may be empty)
    int Slot(int col, int row) const { return 2 * (row - 1) + (col - 1); }
};
