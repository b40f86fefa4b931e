#pragma once
// The point table as a grid model.
#include "model/Document.h"

#include <QAbstractTableModel>
#include <QBitArray>
#include <QVector>

// The cells of the point table: row k shows point k of the table, column 0 its number, column 1
// its X and column 2 its Y. The number column is the grid's row header, so Qt's model columns are
// X and Y alone; the header texts over the columns have accessors of their own. A cell shows its
// value in the general format unless it holds a text of its own (what the user typed, a value
// text as read from a file, an "ERR[" text); TableToGrid drops those texts. The values are never
// copied: the model reads them from the point array, so a refresh costs nothing per point.
class PointTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PointTableModel(const PointTable* points, QObject* parent = nullptr);
    // The most characters a cell shows (an ellipsis marks the rest); Text() keeps them all.
    static constexpr int MaxShownCellText = 256;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int PointCount() const { return m_count; }
    static constexpr int ColCount() { return 3; }
    // Points added or removed; every cell shows its value again.
    void SetPointCount(int points);
    // The text over a column: column 0 is the corner above the point numbers.
    QString Header(int col) const;
    void SetHeader(int col, const QString& text);
    // The own texts of the X and Y cells, two per point (X, Y), and which of them are set;
    // both empty when no cell has one. Shared, not copied: an undo step keeps them cheaply.
    struct OwnTexts {
        QVector<QString> Text;
        QBitArray Own;
    };
    OwnTexts Texts() const { return {m_text, m_own}; }
    // That many points, with those texts for the points they cover; points past them show their values.
    void SetOwnTexts(int points, OwnTexts texts);
    // The cell drops its own text and shows its value again.
    void ShowValue(int col, int point);
    // Every X and Y cell of that many points holds the given text; the number column keeps
    // showing the point numbers.
    void SetEveryText(int points, QVector<QString> xTexts, QVector<QString> yTexts);
    QString Text(int col, int point) const;
    // Gives an X or Y cell a text of its own; the number column takes none.
    void SetText(int col, int point, const QString& text);
    bool IsOwnText(int col, int point) const;
    // The coordinate a data cell stands for (0 outside the table).
    Extended PointValue(int col, int point) const;

Q_SIGNALS:
    void CornerChanged(const QString& text);

private:
    const PointTable* m_points;
    int m_count = 0;
    QString m_header[3];
    QVector<QString> m_text; // own texts, X and Y of each point
    QBitArray m_own;         // which of them are set (an own text may be empty)
    static int Slot(int col, int point) { return 2 * point + (col - 1); }
    static bool IsDataCol(int col) { return col == 1 || col == 2; }
};
