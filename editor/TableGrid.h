#pragma once
// The editable grid of the point table (PointGrid) and its cell editor.
#include "editor/PointTableModel.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <optional>

class QLabel;

class TableGrid;

// The cell editor's go-between: every change the user makes goes to the grid at once, and the
// commit of the default delegate is held back while a handler is busy with a message box.
class TableGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TableGridDelegate(TableGrid* grid);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(m_editor.data()); }
    QModelIndex EditorIndex() const { return m_editorIndex; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TableGrid* m_grid;
    // Held as a plain widget: events still reach the filter while the editor is destroyed,
    // when it is no longer a line edit.
    mutable QPointer<QWidget> m_editor;
    mutable QPersistentModelIndex m_editorIndex;
};

// PointGrid.
class TableGrid : public QTableView {
    Q_OBJECT
public:
    // The grid shows the points of that table, which must outlive it.
    TableGrid(QWidget* parent, const PointTable* points);
    using QTableView::edit;
    PointTableModel* Model() const { return m_model; }

    // Point k is row k; column 0 is the point number, 1 its X and 2 its Y.
    int PointCount() const { return m_model->PointCount(); }
    void SetPointCount(int points) { m_model->SetPointCount(points); }
    static constexpr int ColCount() { return 3; }
    QString Text(int col, int point) const { return m_model->Text(col, point); }
    void SetText(int col, int point, const QString& text) { m_model->SetText(col, point, text); }

    // The focused cell: its point and its column (1 or 2); both -1 when there is none.
    int CurrentPoint() const;
    int CurrentCol() const;
    // Focuses that cell of an existing point (the column kept to X or Y).
    void GoToCell(int col, int point);

    // The open cell editor, if any, and its cell.
    QLineEdit* Editor() const;
    bool IsEditingCell(int col, int point) const;
    // Puts text into the open editor of that cell (without it counting as the user's change).
    void SetEditorText(int col, int point, const QString& text);
    // Ends an open edit: with commit, the final text goes through the handler as at the end of
    // any edit; without, the editor just closes.
    void CloseEditor(bool commit);
    // True while the handler of an edit runs (it may be showing a message box).
    bool InEditHandler() const { return m_inHandler; }
    // True while the handler runs for the end of an edit (Enter, Tab, another cell or page, a
    // command): an unfinished text can no longer be completed then.
    bool EditEnding() const { return m_ending; }
    // The cell's text and value when the open edit began: what a refused edit puts back.
    QString EditStartText() const { return m_startText; }
    Extended EditStartValue() const { return m_startValue; }
    bool EditStartOwnText() const { return m_startOwn; }
    // Counts the cell edits opened so far: the keystrokes of one edit share its number.
    int EditNumber() const { return m_editNumber; }
    // The selected cells as one block (the current cell when nothing is selected); none when
    // there is neither.
    struct CellBlock {
        int FirstCol, FirstPoint, LastCol, LastPoint;
    };
    std::optional<CellBlock> SelectedCells() const;

    void SetColWidths(const QList<int>& widths);
    // Widens the X and Y columns (never below the widths set) to the texts of the rows in view
    // and, `withEnds`, of the first and last rows, so that no number is cut short with an ellipsis.
    void FitColumnsToTexts(bool withEnds = true);
    void SetDefaultRowHeight(int h);
    // Shortcuts that must reach the window's commands even while a cell is being edited
    // (the line editor binds some of them, e.g. Ctrl+D and Ctrl+E on X11).
    void SetCommandKeys(const QList<QKeySequence>& keys) { m_commandKeys = keys; }
    const QList<QKeySequence>& CommandKeys() const { return m_commandKeys; }

protected:
    // Typing on a cell replaces its text; F2 or a double-click edits it in place, the cursor
    // after the text.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

Q_SIGNALS:
    // The text of a data cell changed while the user edits it (every change, and once more
    // when an edit that changed something ends).
    void CellTextEdited(int col, int point, const QString& text);
    // The focus moved to another cell.
    void CurrentCellMoved(int col, int point);
    // The cell editor closed, however the edit ended (Escape included).
    void EditorClosed();
    // The paste key in an open cell editor with a block (TABs or lines) on the clipboard: the
    // block goes into the table at the current cell.
    void BlockPasteRequested();

private:
    friend class TableGridDelegate;
    void EditorTextEdited(const QModelIndex& index, const QString& text);
    void EditorFinished(const QModelIndex& index, const QString& text);
    void RunHandler(int col, int point, const QString& text);
    void EditorOpened(const QModelIndex& index);

    PointTableModel* m_model;
    TableGridDelegate* m_delegate;
    QLabel* m_corner = nullptr;
    bool m_inHandler = false;
    bool m_ending = false;
    QString m_startText;
    Extended m_startValue = 0;
    bool m_startOwn = false;
    int m_editNumber = 0;
    int m_keepPoint = -1, m_keepCol = -1;
    int m_lastPoint = -1, m_lastCol = -1;
    QList<QKeySequence> m_commandKeys;
    int m_setWidths[2] = {99, 111}; // the X and Y widths as set; texts may widen the columns
    int m_setMinimumWidth = 0;
    bool m_fitPending = false;
    bool m_fitEnds = false; // the texts changed since the last fit, not only the rows in view
    enum class FitCause { NewTable, NewTexts, Scroll };
    void ScheduleFit(FitCause cause);
    int m_fittedWidths[2] = {-1, -1}; // the widths the texts last asked for
};
