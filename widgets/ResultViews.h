#pragma once
// The views of the data model: the controls that show the current result.
#include <QString>
#include <functional>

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
// Forgets the current result and blanks the views that show it, the status text included.
void ResetResults();
// The window's own views of a result (the relative error, the probe), blanked by ResetResults.
void SetResultResetHook(std::function<void()> hook);

// What the status and the probe say while the result on screen was computed from an older table.
extern const QString StaleResultText;
