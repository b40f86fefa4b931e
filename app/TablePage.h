#pragma once
// The page "Редактор ": the project description, the point table with its sort lamp, the
// choice of method and number of terms, the run button and the coefficients of the last run.
#include "model/CoefficientTexts.h"
#include "core/Types.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class StaticText;
class StringGrid;
class TableGrid;

class TablePage : public QWidget {
    Q_OBJECT
public:
    // The grid shows the points of that table, which must outlive the page.
    explicit TablePage(const PointTable* points, QWidget* parent = nullptr);

    QLineEdit* DescriptionEdit;
    StaticText* NeedsSortMark;
    TableGrid* PointGrid;
    QComboBox* MethodChoice;
    QLineEdit* IndexEdit;
    StaticText* SeriesColourLamp;
    QPushButton* RunButton;
    QPushButton* ScanButton; // every index of the method, for the page "Выбор индекса"
    QPushButton* KeepFitButton;   // keeps the result for the page "Сравнение"
    StaticText* SeriesFormula;
    StaticText* RelativeErrorField;
    StringGrid* CoefficientGrid;

    // The coefficient grid of a result (the header and one empty row for none); a cell's text is
    // made when the cell is first shown.
    void SetCoeffGrid(const CoefficientTable& coeffs);
    // What Ctrl+C and "Копировать" on the grid put on the clipboard: the selected rows, or all of them.
    QString CoeffCopyText() const;

    // Item index of the method combo box as the user left it (-1 only before its items are filled in).
    int MethodItemIndex() const { return m_methodItemIndex; }
    // Takes the combo box's current item as the user's choice (once its items are filled in).
    void TakeMethodItemIndex();

Q_SIGNALS:
    // The user picked an item of the method box; MethodItemIndex() is up to date.
    void MethodEdited();

private:
    int m_methodItemIndex = 0;
    CoefficientTable m_coeffs; // the numbers the grid shows; none once its cells are set as texts
};
