#pragma once
// The table editor: the document's point table in the grid SGEditor1, its editing commands, the
// sort lamp, the window caption, and the project file (.tf1) commands.
#include "core/Document.h"
#include "core/Modal.h"
#include "io/ProjectFile.h"

#include <QAbstractTableModel>
#include <QBitArray>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>

class QLabel;
class TStaticText;

// The cells of the point table: row 0 is the header, column 0 the point number, row r >= 1
// shows point r - 1 of the table (column 1 X, column 2 Y). A cell shows its value in the
// general format unless it holds a text of its own (what the user typed, a value text as read
// from a file, an "ERR[" text); TableToGrid drops those texts. The values are never copied:
// the model reads them from the point array, so a refresh costs nothing per point.
class TPointTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TPointTableModel(const TGraphArr* points, QObject* parent = nullptr);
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
    // Every X and Y cell holds the given text (rows - 1 texts each); the number column keeps
    // showing the point numbers.
    void SetCellTexts(int rows, QVector<QString> xTexts, QVector<QString> yTexts);
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    bool HasOwnText(int col, int row) const;

Q_SIGNALS:
    void CornerChanged(const QString& text);

private:
    const TGraphArr* m_points;
    int m_rows = 1;
    QString m_header[3];
    QVector<QString> m_text;     // own texts, X and Y of each data row
    QBitArray m_own;             // which of them are set (an own text may be empty)
    int Slot(int col, int row) const { return 2 * (row - 1) + (col - 1); }
};

class TTableGrid;

// The cell editor's go-between: every change the user makes goes to the grid at once, and the
// commit of the default delegate is held back while a handler is busy with a message box.
class TTableGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TTableGridDelegate(TTableGrid* grid);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(m_editor.data()); }
    QModelIndex EditorIndex() const { return m_editorIndex; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TTableGrid* m_grid;
    // Held as a plain widget: events still reach the filter while the editor is destroyed,
    // when it is no longer a line edit.
    mutable QPointer<QWidget> m_editor;
    mutable QPersistentModelIndex m_editorIndex;
};

// SGEditor1.
class TTableGrid : public QTableView {
    Q_OBJECT
public:
    // The grid shows the points of that table, which must outlive it.
    TTableGrid(QWidget* parent, const TGraphArr* points);
    TPointTableModel* Model() const { return m_model; }

    int RowCount() const { return m_model->RowCount(); }
    void SetRowCount(int rows) { m_model->SetRowCount(rows); }
    static constexpr int ColCount() { return 3; }
    QString Cell(int col, int row) const { return m_model->Cell(col, row); }
    void SetCell(int col, int row, const QString& text) { m_model->SetCell(col, row, text); }

    // The focused cell in grid numbering (row >= 1, col >= 1); 0 when there is none.
    int Row() const;
    int Col() const;
    void SetCurrentCell(int col, int row);

    // The open cell editor, if any, and its cell.
    QLineEdit* Editor() const;
    bool IsEditing(int col, int row) const;
    // Puts text into the open editor of that cell (without it counting as the user's change).
    void SetEditText(int col, int row, const QString& text);
    // Ends an open edit: with commit, the final text goes through the handler as at the end of
    // any edit; without, the editor just closes.
    void CloseEditor(bool commit);
    // True while the handler of an edit runs (it may be showing a message box).
    bool InEditHandler() const { return m_inHandler; }

    void SetColWidths(const QList<int>& widths);
    void SetDefaultRowHeight(int h);
    // Shortcuts that must reach the window's commands even while a cell is being edited
    // (the line editor binds some of them, e.g. Ctrl+D and Ctrl+E on X11).
    void SetCommandKeys(const QList<QKeySequence>& keys) { m_commandKeys = keys; }
    const QList<QKeySequence>& CommandKeys() const { return m_commandKeys; }

Q_SIGNALS:
    // The text of a data cell changed while the user edits it (every change, and once more
    // when an edit that changed something ends). Grid numbering.
    void EditTextChanged(int col, int row, const QString& text);
    // The focused cell moved (grid numbering); the status bar shows row - 1.
    void CurrentCellChanged(int col, int row);

private:
    friend class TTableGridDelegate;
    void EditorTextEdited(const QModelIndex& index, const QString& text);
    void EditorFinished(const QModelIndex& index, const QString& text);
    void RunHandler(int col, int row, const QString& text);

    TPointTableModel* m_model;
    TTableGridDelegate* m_delegate;
    QLabel* m_corner = nullptr;
    bool m_inHandler = false;
    int m_keepRow = 0, m_keepCol = 0;
    int m_lastRow = -1, m_lastCol = -1;
    QList<QKeySequence> m_commandKeys;
};

// The header texts of row 0: "№ Точки", " X ", " Y ".
extern const QStringList GridHeaderTexts;

// Editor routines. The references handed over stay for the program's lifetime.
void InitGridEditor(Document* document, QWidget* mainWindow, QLineEdit* projectDesc, TTableGrid* grid,
                    TStaticText* sortLamp);
void SetGridHeader(TTableGrid* grid, const QStringList& texts);
void NewTable(const QString& description);
void TableToGrid();
void GridSetEditText(TTableGrid* grid, int col, int row, const QString& text);
// action "I" insert / "D" delete; mode "U" start, "D" end, "C" the point at index.
void EditTable(const QString& action, const QString& mode, int index);
void InsertPoint(const QString& mode, int index);
void DeletePoint(int index);
void SortTable();
void CheckSortOrder();
void SetSortIndicator(const QString& letter);
void ShowProjectTitle();
void ZeroTable();
void ClearGridValues(TTableGrid* grid);
bool ReadPointX(int n, const QString& text);
bool ReadPointY(int n, const QString& text);
// The editor's grid and document (null before InitGridEditor).
TTableGrid* EditorGrid();
Document* EditorDocument();

// The project file commands.
extern QString ChosenProjectPath;
void OpenProject(TFileDialog& openDialog, TTableGrid* grid);
void ChooseProjectFile(TFileDialog& openDialog);
// Returns false only when the file could not be read (then nothing changed).
bool LoadProject(TTableGrid* grid);
void SaveProject();
void SaveProjectAs(TFileDialog& saveDialog);
void WriteProject(const QString& path);
// The name Save As writes to: trimmed, ".tf1" appended unless it ends in ".TF1" (any case).
QString ProjectSaveName(const QString& chosen);
