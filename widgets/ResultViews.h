#pragma once
// The views of the data model: the controls that show the current result.
class Document;
class QComboBox;
class QLabel;
class QTreeWidget;
class QWidget;
class TStringGrid;

void InitResultViews(Document* document, QComboBox* methodBox, QWidget* tableGrid, TStringGrid* coeffGrid, QLabel* formulaText,
                  QTreeWidget* basisList);
// Empties the harmonics list and the document's ticks.
void ClearBasisList();
// Forgets the current result and blanks the views that show it.
void ResetResults();
