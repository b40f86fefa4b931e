#pragma once
// The point table and the clipboard: the selected cells copied as a block, and a block from a
// spreadsheet pasted at the current cell.
#include <QString>

class TableEditor;

// The selected cells (the current one when nothing is selected) as the grid shows them: TAB
// between the cells of a row, a line per row.
QString SelectedCellsText(const TableEditor& editor);
void CopyCells(const TableEditor& editor);

// Writes the block over the cells from the current one to the right and down, adding points at
// the end as needed; cells right of Y are left out. A cell that is not a number gives 0, shows
// "ERR[...]" and has its journal line, as in a load. One undo step; false when the block is
// empty and nothing changed.
bool PasteBlock(TableEditor& editor, const QString& text);
void PasteCells(TableEditor& editor);
