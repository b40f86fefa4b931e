#pragma once
// The controls that show the current result: the method box, the coefficient grid, the series
// formula and the harmonics list.
#include <QPointer>
#include <QString>

class CheckListModel;
class Document;
class QComboBox;
class QLabel;
class QWidget;
class StringGrid;

class ResultViews {
public:
    // Fills the method box with the methods and picks the first; the controls are the window's.
    ResultViews(Document& document, QComboBox* methodBox, QWidget* tableGrid, StringGrid* coeffGrid,
                QLabel* formulaText, CheckListModel* basisList);

    // Empties the harmonics list.
    void ClearBasisList();
    // Blanks the views of a result the document no longer has, the status text included.
    void Reset();

private:
    Document& m_document;
    QPointer<QComboBox> m_methodBox;
    QPointer<QWidget> m_tableGrid;
    QPointer<StringGrid> m_coeffGrid;
    QPointer<QLabel> m_formula;
    QPointer<CheckListModel> m_basisList;
};
