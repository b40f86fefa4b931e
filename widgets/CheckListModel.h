#pragma once
// A list of rows with a check box each in the first column, for a tree view without branches.
// The texts are made by a function when a row is first shown, each once; the check marks are a
// bit per row. A list of 32,768 rows is set up without making one text.
#include "widgets/LazyTexts.h"
#include <QAbstractTableModel>
#include <QBitArray>
#include <QStringList>
#include <functional>

class CheckListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CheckListModel(QStringList headers, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text of a cell.
    using CellText = std::function<QString(int row, int col)>;
    // Replaces every row; each row's check box starts cleared.
    void SetRows(int rows, CellText text);
    void Clear() { SetRows(0, nullptr); }
    bool IsChecked(int row) const { return row >= 0 && row < m_checked.size() && m_checked.testBit(row); }
    // Sets a row's check mark as a click would: dataChanged with the check-state role when it changes.
    void SetChecked(int row, bool on);
    // The text a row shows in a column.
    QString Text(int row, int col) const;

private:
    QStringList m_headers;
    int m_rows = 0;
    CellText m_text;
    QBitArray m_checked;
    mutable LazyTexts m_made;
};
