#pragma once
// The page "Анализ гармоник": the list of the last run's coefficients with a check mark
// each, and the series plotted from all of them or from the ticked ones.
#include "model/CoefficientTexts.h"
#include <QWidget>

class CheckListModel;
class QPushButton;
class QTreeView;
class StaticText;

class HarmonicsPage : public QWidget {
    Q_OBJECT
public:
    explicit HarmonicsPage(QWidget* parent = nullptr);

    QTreeView* HarmonicsList;
    QPushButton* PlotTablePointsButton;
    StaticText* HarmonicsColourLamp;
    QPushButton* PlotAllHarmonicsButton;
    QPushButton* PlotTickedHarmonicsButton;
    QPushButton* ClearHarmonicsPlotButton;
    QPushButton* FitHarmonicsViewButton;
    QPushButton* SaveHarmonicsPlotButton;
    QWidget* HarmonicsPlotPanel;

    // The list's rows: their texts, and a check mark each that drives the plot of ticked terms.
    CheckListModel* BasisItems() const { return m_items; }
    // One unticked row per coefficient; a text is made when its row is first shown.
    void SetBasisList(const CoefficientTable& coeffs);
    // What Ctrl+C and "Копировать" put on the clipboard: the selected rows, or all of them.
    QString CopyText() const;

private:
    CheckListModel* m_items;
    CoefficientTable m_coeffs; // the numbers the rows show; none once the list is cleared

    // The list just wide enough for its shown columns and the scroll bar.
    void FitListWidth();
};
