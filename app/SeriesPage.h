#pragma once
// The page "График ряда  ": the table and the series plotted together, the labels of the
// table points, and the probe that reads the error at a clicked point.
#include "app/Page.h"
#include "model/Document.h"

#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class PlotCanvas;
class StaticText;

// Index i of the table interval X(i) <= v < X(i + 1); -1 when none or when no run has been made.
int32_t FindTableInterval(const Document& doc, Extended v);

class SeriesPage : public Page {
    Q_OBJECT
public:
    explicit SeriesPage(QWidget* parent = nullptr);


    // Handed on to the graphs: the colour lamps, the point-label box and the plot's panel.
    StaticText* TableLamp() const { return m_tableColourLamp; }
    StaticText* SeriesLamp() const { return m_seriesPlotColourLamp; }
    QComboBox* PointLabelsBox() const { return m_pointLabelsChoice; }
    QWidget* PlotPanel() const { return m_seriesPlotPanel; }
    // The probe's fields go blank with the result they read.
    void ClearProbe();

    // A click on the function graph at pixel column x: shows the table interval under it and
    // the absolute error of the last run there (or that the run is older than the table).
    void FunctionGraphClick(const Document& doc, const PlotCanvas& graph, int x);

private:
    StaticText* m_tableColourLamp;
    QPushButton* m_plotTableButton;
    QComboBox* m_pointLabelsChoice;
    StaticText* m_seriesPlotColourLamp;
    QPushButton* m_plotSeriesButton;
    QPushButton* m_clearSeriesPlotButton;
    QPushButton* m_fitSeriesViewButton;
    QLineEdit* m_pointNumberEdit;
    QLineEdit* m_pointErrorEdit;
    QPushButton* m_saveSeriesPlotButton;
    QWidget* m_seriesPlotPanel;
};
