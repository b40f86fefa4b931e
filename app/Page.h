#pragma once
// A page of the main window. Its controls are its own: the window hears what the user asks for
// through Requested and tells the page what to show through the page's functions.
#include <QWidget>

class QAbstractButton;
class StaticText;

// What a page's button or colour lamp asks the window to do.
enum class PageRequest {
    Run,
    ScanIndices,
    KeepFit,
    ChooseSeriesColour,
    ChooseTableColour,
    PlotTable,
    PlotSeries,
    ClearSeriesPlot,
    ShowWholeSeriesPlot,
    SaveSeriesPlot,
    PlotSpectrum,
    ClearSpectrum,
    ShowWholeSpectrum,
    SaveSpectrumPlot,
    ExportSpectrum,
    ChooseHarmonicsColour,
    PlotTablePoints,
    PlotAllHarmonics,
    PlotTickedHarmonics,
    ClearHarmonicsPlot,
    ShowWholeHarmonicsPlot,
    SaveHarmonicsPlot,
    ClearJournal,
    SaveJournal,
    RemoveFit,
    ClearFits,
    ShowWholeComparison,
    SaveFitsPlot,
    SaveErrorsPlot,
    ShowWholeScanPlot,
    SaveScanPlot,
};

class Page : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The test interface: a control of the page by its object name; null when there is none.
    template <class W>
    W* Control(const char* objectName) const
    {
        return findChild<W*>(QLatin1String(objectName));
    }

Q_SIGNALS:
    void Requested(PageRequest request);

protected:
    // A click on the button, or on the lamp, asks for request.
    void Ask(QAbstractButton* button, PageRequest request);
    void Ask(StaticText* lamp, PageRequest request);
};
