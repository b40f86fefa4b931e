#pragma once
// The page "График ряда  ": the table and the series plotted together, the labels of the
// table points, and the probe that reads the error at a clicked point.
#include "model/Document.h"

#include <QWidget>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class PlotCanvas;
class StaticText;

// Index i of the table interval X(i) <= v < X(i + 1); -1 when none or when no run has been made.
int32_t FindTableInterval(const Document& doc, Extended v);

class SeriesPage : public QWidget {
    Q_OBJECT
public:
    explicit SeriesPage(QWidget* parent = nullptr);

    StaticText* TableColourLamp;
    QPushButton* PlotTableButton;
    QComboBox* PointLabelsChoice;
    StaticText* SeriesPlotColourLamp;
    QPushButton* PlotSeriesButton;
    QPushButton* ClearSeriesPlotButton;
    QPushButton* FitSeriesViewButton;
    QLineEdit* PointNumberEdit;
    QLineEdit* PointErrorEdit;
    QPushButton* SaveSeriesPlotButton;
    QWidget* SeriesPlotPanel;

    // A click on the function graph at pixel column x: shows the table interval under it and
    // the absolute error of the last run there (or that the run is older than the table).
    void FunctionGraphClick(const Document& doc, const PlotCanvas& graph, int x);
};
