#pragma once
// The page "Сравнение": the kept fits over the table's points with a legend, their errors at the
// points each was fitted to on one scale below, and their figures side by side in a table.
#include "model/KeptFits.h"
#include "plot/PlotRecord.h"

#include <QWidget>
#include <memory>

class QPushButton;
class QTableWidget;
class PlotCanvas;
struct FileDialogState;

class ComparisonPage : public QWidget {
    Q_OBJECT
public:
    explicit ComparisonPage(QWidget* parent = nullptr);
    ~ComparisonPage() override;

    QPushButton* RemoveFitButton;
    QPushButton* ClearFitsButton;
    QPushButton* FitComparisonViewButton;
    QPushButton* SaveFitsPlotButton;
    QPushButton* SaveErrorsPlotButton;
    QWidget* FitsPlotPanel;
    QWidget* ErrorsPlotPanel;
    QTableWidget* FitsTable;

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
    std::unique_ptr<PlotCanvas> m_fits;
    std::unique_ptr<PlotCanvas> m_errors;
    QString m_copy;
};

// The legend of the kept fits: each one's name, colour and dash pattern.
QList<PlotLegendEntry> KeptFitsLegend(const KeptFits& fits);
// Draws the kept fits (their 300-point graphs) over the table's points, and their errors.
void DrawKeptFits(PlotCanvas& fitsGraph, PlotCanvas& errorsGraph, const KeptFits& fits, const PointTable& table);
