#pragma once
// The page "Сравнение": the kept fits over the table's points with a legend, their errors at the
// points each was fitted to on one scale below, and their figures side by side in a table.
#include "app/Page.h"
#include "model/KeptFits.h"
#include "plot/PlotRecord.h"

#include <memory>

class QPushButton;
class QTableWidget;
class PlotCanvas;
struct FileDialogState;

class ComparisonPage : public Page {
    Q_OBJECT
public:
    explicit ComparisonPage(QWidget* parent = nullptr);
    ~ComparisonPage() override;


    // The plots on their panels, once the panels have their size.
    void CreatePlots();
    PlotCanvas* FitsGraph() const { return m_fits.get(); }
    PlotCanvas* ErrorsGraph() const { return m_errors.get(); }

    // Draws the fits over the table's points and their errors, and fills the table.
    void Show(const KeptFits& fits, const PointTable& table);
    // The fit whose column holds the current cell; -1 for none.
    int SelectedFit() const;
    // The table as TAB text, its header row the fits' names.
    QString CopyText() const;

private:
    QPushButton* m_removeFitButton;
    QPushButton* m_clearFitsButton;
    QPushButton* m_fitComparisonViewButton;
    QPushButton* m_saveFitsPlotButton;
    QPushButton* m_saveErrorsPlotButton;
    QWidget* m_fitsPlotPanel;
    QWidget* m_errorsPlotPanel;
    QTableWidget* m_fitsTable;
    std::unique_ptr<PlotCanvas> m_fits;
    std::unique_ptr<PlotCanvas> m_errors;
    QString m_copy;
};

// The legend of the kept fits: each one's name, colour and dash pattern.
QList<PlotLegendEntry> KeptFitsLegend(const KeptFits& fits);
// Draws the kept fits (their 300-point graphs) over the table's points, and their errors.
void DrawKeptFits(PlotCanvas& fitsGraph, PlotCanvas& errorsGraph, const KeptFits& fits, const PointTable& table);
