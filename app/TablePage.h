#pragma once
// The page "Редактор ": the project description, the point table with its sort lamp, the
// choice of method and number of terms, the run button and the coefficients of the last run.
#include "core/Types.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class TStaticText;
class TStringGrid;
class TTableGrid;

class TablePage : public QWidget {
    Q_OBJECT
public:
    // The grid shows the points of that table, which must outlive the page.
    explicit TablePage(const TGraphArr* points, QWidget* parent = nullptr);

    QLineEdit* EdProjectDesc;
    TStaticText* STextNeedSort;
    TTableGrid* SGEditor1;
    QComboBox* CBoxAproxSelect;
    QLineEdit* EdAproxMaxInd;
    TStaticText* STxtCLamp1Aprox;
    QPushButton* BtnRunAprox;
    TStaticText* STxtTermSeries;
    TStaticText* STxtRelativError;
    TStringGrid* SG01AproxKoeff;

    // Item index of the method combo box as the user left it: -1 once text is typed into it.
    int MethodItemIndex() const { return m_methodItemIndex; }
    // Takes the combo box's current item as the user's choice (once its items are filled in).
    void TakeMethodItemIndex();

Q_SIGNALS:
    // The user picked an item or typed into the method box; MethodItemIndex() is up to date.
    void MethodEdited();

private:
    int m_methodItemIndex = 0;
};
