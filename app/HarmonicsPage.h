#pragma once
// The page "Анализ гармоник": the list of the last run's coefficients with a check mark
// each, and the series plotted from all of them or from the ticked ones.
#include "app/Page.h"
#include "model/CoefficientTexts.h"

class CheckListModel;
class QPushButton;
class QTreeView;
class StaticText;

class HarmonicsPage : public Page {
    Q_OBJECT
public:
    explicit HarmonicsPage(QWidget* parent = nullptr);


    // Handed on: the lamp and the plot's panel to the graphs, the list to the busy state.
    StaticText* ColourLamp() const { return m_harmonicsColourLamp; }
    QWidget* PlotPanel() const { return m_harmonicsPlotPanel; }
    QTreeView* List() const { return m_harmonicsList; }

    // The list's rows: their texts, and a check mark each that drives the plot of ticked terms.
    CheckListModel* BasisItems() const { return m_items; }
    // One unticked row per coefficient; a text is made when its row is first shown.
    void SetBasisList(const CoefficientTable& coeffs);
    // What Ctrl+C and "Копировать" put on the clipboard: the selected rows, or all of them.
    QString CopyText() const;

private:
    QTreeView* m_harmonicsList;
    QPushButton* m_plotTablePointsButton;
    StaticText* m_harmonicsColourLamp;
    QPushButton* m_plotAllHarmonicsButton;
    QPushButton* m_plotTickedHarmonicsButton;
    QPushButton* m_clearHarmonicsPlotButton;
    QPushButton* m_fitHarmonicsViewButton;
    QPushButton* m_saveHarmonicsPlotButton;
    QWidget* m_harmonicsPlotPanel;
    CheckListModel* m_items;
    CoefficientTable m_coeffs; // the numbers the rows show; none once the list is cleared

    // The list just wide enough for its shown columns and the scroll bar.
    void FitListWidth();
};
