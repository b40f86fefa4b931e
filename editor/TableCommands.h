#pragma once
// The table commands: the document's point table shown in the editor's grid, adding, duplicating,
// deleting and sorting points, the sort lamp and the window caption.
#include "editor/TableGrid.h"

#include <QStringList>

class QLineEdit;
class QWidget;
class TStaticText;

// The header texts of row 0: "№ Точки", " X ", " Y ".
extern const QStringList GridHeaderTexts;

// The edits of the menu "Редактирование" that move points.
enum class TTableEdit {
    AddFirst,    // a zero point before the first
    AddLast,     // a zero point after the last
    Duplicate,   // a copy of the point at the index, right after it
    Delete,      // the point at the index
};

// Whether the points are known to be in ascending order of X (the sort lamp is out) or not.
enum class TSortState { Sorted, Unsorted };

// Editor routines. The references handed over stay for the program's lifetime.
void InitGridEditor(Document* document, QWidget* mainWindow, QLineEdit* projectDesc, TTableGrid* grid,
                    TStaticText* sortLamp);
void SetGridHeader(TTableGrid* grid, const QStringList& texts);
void TableToGrid();
void GridSetEditText(TTableGrid* grid, int col, int row, const QString& text);
void EditTable(TTableEdit edit, int index);
// AddFirst, AddLast or Duplicate; any other edit inserts nothing.
void InsertPoint(TTableEdit edit, int index);
void DeletePoint(int index);
void SortTable();
void CheckSortOrder();
void SetSortIndicator(TSortState state);
void ShowProjectTitle();
// Sets or clears the document's unsaved-changes flag; the caption shows it with an asterisk.
void SetModified(bool on);
// After every change of the points: the document is modified, and a result on screen no longer
// belongs to the table (the status says so).
void TableChanged();
// The editor's document, grid and project description line (null before InitGridEditor).
Document* EditorDocument();
TTableGrid* EditorGrid();
QLineEdit* ProjectDescEdit();
