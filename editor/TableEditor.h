#pragma once
// The table commands: the document's point table shown in the editor's grid, adding, duplicating,
// deleting and sorting points, the sort lamp and the window caption.
#include "editor/TableGrid.h"
#include "editor/TableUndo.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <memory>

class QLineEdit;
class QWidget;
class BackgroundWork;
class StaticText;
class QUndoStack;

// The grid's header texts, the corner first: "№ Точки", " X ", " Y " (the source texts; shown
// translated).
extern const QStringList GridHeaderTexts;

// The edits of the menu "Редактирование" that move points.
enum class TableEdit {
    AddFirst,  // a zero point before the first
    AddLast,   // a zero point after the last
    Duplicate, // a copy of the point at the index, right after it
    Delete,    // the point at the index
};

// Whether the points are known to be in ascending order of X (the sort lamp is out) or not.
enum class SortState { Sorted, Unsorted };

void SetGridHeader(TableGrid* grid, const QStringList& texts);

// The editor of the document's point table: the grid that shows it, the sort lamp, the
// project description line and the window caption. The controls are the window's; any of
// them may be missing (a bare editor in a test), and then the editor leaves it out.
class TableEditor {
    Q_DECLARE_TR_FUNCTIONS(TableEditor)
public:
    // Starts with a new table of three zero points. Loads and saves run on work, where there is
    // one (the window's), and right in the command otherwise.
    TableEditor(Document& document, QWidget* mainWindow, QLineEdit* projectDesc, TableGrid* grid, StaticText* sortLamp,
                BackgroundWork* work = nullptr);
    ~TableEditor();
    TableEditor(const TableEditor&) = delete;
    TableEditor& operator=(const TableEditor&) = delete;

    Document& Doc() const { return m_document; }
    TableGrid* Grid() const { return m_grid; }
    QLineEdit* ProjectDesc() const { return m_projectDesc; }
    BackgroundWork* Work() const { return m_work; }

    void TableToGrid();
    // The grid's edit of a cell, per keystroke and once more when the edit ends.
    void EditCell(int col, int point, const QString& text);
    void EditTable(TableEdit edit, int index);
    // AddFirst, AddLast or Duplicate; any other edit inserts nothing.
    void InsertPoint(TableEdit edit, int index);
    void DeletePoint(int index);
    void SortTable();
    void CheckSortOrder();
    void SetSortIndicator(SortState state);
    void ShowProjectTitle();
    // Sets or clears the document's unsaved-changes flag; the caption shows it with an asterisk.
    void SetModified(bool on);
    // After every change of the points: the document is modified, and a result on screen no longer
    // belongs to the table (the status says so).
    void TableChanged();

    // The undo history of the table and its description; its clean state is the saved one.
    QUndoStack* History() const { return m_history.get(); }
    // Ends an open cell edit and a typed description, each as a step of its own, so that an undo
    // takes back the latest change.
    void FinishEdits();
    void Undo();
    void Redo();
    // A load, import or New: the history starts afresh. saved: the table is as its file holds it;
    // otherwise it counts as modified until it is saved.
    void ResetHistory(bool saved);
    // The table was written to its file: this is the state an undo can come back to unmodified.
    void MarkSaved();
    // A description that differs from the last committed one becomes a step.
    void CommitDescription();
    // Adds a step whose change is already made.
    void PushStep(QUndoCommand* step);

    // What the steps take and put back.
    TableExtras Extras() const;
    void SetExtras(const TableExtras& extras);
    CellState CellAt(int col, int point) const;
    void SetCellAt(int col, int point, const CellState& state);
    void SetDescription(const QString& text);

private:
    // keepOpen: the edit goes on (a save in the middle of it), and its next step starts here.
    void CommitPendingEdit(bool keepOpen = false);

    Document& m_document;
    QPointer<QWidget> m_mainWindow;
    QPointer<QLineEdit> m_projectDesc;
    QPointer<TableGrid> m_grid;
    QPointer<StaticText> m_sortLamp;
    BackgroundWork* m_work;
    QMetaObject::Connection m_editConnection;
    QMetaObject::Connection m_closedConnection;
    QMetaObject::Connection m_descConnection;
    std::unique_ptr<QUndoStack> m_history;
    // The cell edit in progress: its keystrokes already changed the table, the step comes at its end.
    struct PendingEdit {
        bool Active = false;
        int Number = 0;
        int Col = 0, Point = 0;
        CellState Before;
    } m_pending;
    QString m_committedDesc;
    // The warning box of a bad edit runs an event loop; nothing it lets through may come back in.
    bool m_inEdit = false;
};
