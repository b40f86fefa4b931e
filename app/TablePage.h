#pragma once
// The page "Редактор ": the project description, the point table with its sort lamp, the
// choice of method and number of terms, the run button and the coefficients of the last run.
#include "app/Page.h"
#include "model/CoefficientTexts.h"
#include "core/Types.h"


class QComboBox;
class QLineEdit;
class QPushButton;
class StaticText;
class StringGrid;
class TableGrid;

class TablePage : public Page {
    Q_OBJECT
public:
    // The grid shows the points of that table, which must outlive the page.
    explicit TablePage(const PointTable* points, QWidget* parent = nullptr);


    // The controls the window hands on to what drives them: the grid and the description to the
    // table editor (and the busy state), the method box, the grids and the formula to the result
    // views, the lamp to the graphs.
    TableGrid* Grid() const { return m_pointGrid; }
    QLineEdit* DescriptionField() const { return m_descriptionEdit; }
    StaticText* NeedsSortLamp() const { return m_needsSortMark; }
    QComboBox* MethodBox() const { return m_methodChoice; }
    StringGrid* Coefficients() const { return m_coefficientGrid; }
    StaticText* Formula() const { return m_seriesFormula; }
    StaticText* SeriesLamp() const { return m_seriesColourLamp; }

    QString IndexText() const;
    void SetIndexText(const QString& text);
    void SetRelativeError(const QString& text);
    void SetFormula(const QString& text);
    void SetKeepFitEnabled(bool on);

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
    // The user typed in the description.
    void DescriptionEdited();

private:
    QLineEdit* m_descriptionEdit;
    StaticText* m_needsSortMark;
    TableGrid* m_pointGrid;
    QComboBox* m_methodChoice;
    QLineEdit* m_indexEdit;
    StaticText* m_seriesColourLamp;
    QPushButton* m_runButton;
    QPushButton* m_scanButton; // every index of the method, for the page "Выбор индекса"
    QPushButton* m_keepFitButton;   // keeps the result for the page "Сравнение"
    StaticText* m_seriesFormula;
    StaticText* m_relativeErrorField;
    StringGrid* m_coefficientGrid;
    int m_methodItemIndex = 0;
    CoefficientTable m_coeffs; // the numbers the grid shows; none once its cells are set as texts
};
