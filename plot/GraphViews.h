#pragma once
// The three graph views: the table with its series, the spectrum of the coefficients, and a
// series built from all or from the ticked coefficients. Each command draws over what its
// view already shows, in that view's scale; only the clear commands empty a view.
#include "model/Document.h"
#include "plot/ImageExport.h"
#include "plot/ImageFile.h"
#include <QChar>
#include <QPointer>
#include <QString>
#include <cstdint>

class QComboBox;
class QAbstractItemModel;
class QWidget;
class PlotCanvas;
class StaticText;
struct ColorDialogState;
struct FileDialogState;

// Marks every point of f, with its number, X or Y beside it as labels says.
void PlotPoints(PlotCanvas* graph, const PointTable& f, BgrColor color, PointLabels labels);

// Ranges that take in the bounds with a twentieth of Y to spare above and below (a band of ±1
// around a flat Y); false when they give no scale.
bool SetRangesAround(PlotCanvas& graph, const PlotBounds& bounds);

// Stems for values[0 .. highIndex] (with their values at their tops when amplitudes), the view
// widened where they would not fit.
void PlotStems(PlotCanvas* graph, const QList<Extended>& values, qsizetype highIndex, BgrColor color, bool amplitudes);

// A plot written as a file of the type (JPEG unless said), its extension put in place of the name's.
void SavePlotImage(PlotCanvas* graph, const QString& name, ImageType type = ImageType::Jpeg);
// Asks for the name and the type (JPEG, PNG or SVG), then the picture's size, background and
// additions (what extras offers), and before replacing an existing file; then saves the plot.
void SavePlotAs(PlotCanvas* graph, FileDialogState& dialog, const PlotExportExtras& extras = {});

// The three graph views, as the commands that save a picture name them.
enum class GraphView { Function, Spectrum, Basis };

// The window's controls the views work with; any of them may be missing.
enum class GraphColour { Table, Series };

struct GraphControls {
    StaticText* SeriesLamp = nullptr;  // the series colour, on the table page
    StaticText* SeriesPlotLamp = nullptr;  // the series colour, on the series page
    StaticText* TableLamp = nullptr;  // the table colour
    StaticText* HarmonicsLamp = nullptr;   // the colour of the series of ticked coefficients
    QComboBox* PointLabelsBox = nullptr;   // how table points are labelled
    QComboBox* StemLabelsBox = nullptr; // whether stems carry their values
};

class GraphViews {
    Q_DECLARE_TR_FUNCTIONS(GraphViews)
public:
    // Creates a view on each host panel given; each follows its panel's size from then on.
    // Sets the document's three plot colours and their lamps, and fills the point-label box.
    // The colour dialog keeps the colour last confirmed in it.
    GraphViews(Document& document, ColorDialogState& colorDialog, QWidget* panelFunction, QWidget* panelSpectr,
               QWidget* panelBasis, const GraphControls& controls);
    ~GraphViews();
    GraphViews(const GraphViews&) = delete;
    GraphViews& operator=(const GraphViews&) = delete;

    // The views; null where there was no panel.
    PlotCanvas* FunctionGraph() const { return m_function; }
    PlotCanvas* SpectrumGraph() const { return m_spectrum; }
    PlotCanvas* BasisGraph() const { return m_basis; }
    PlotCanvas* Graph(GraphView view) const;

    // The colour dialog's choice, opened on the colour it may replace; the button-face colour
    // when cancelled.
    BgrColor PickColor(BgrColor current);
    // The colour of the table's points or of the series, with their lamps.
    void ChooseGraphColor(GraphColour which);
    void ChooseBasisColor();

    void ClearFunctionGraph();
    void ClearSpectrumGraph();
    void ClearBasisGraph();
    void ClearAllGraphs();

    void PlotTable(const PointTable& f);
    void PlotAllPoints(const PointTable& f);
    void PlotAproxCurve(const PointTable& f);
    // Stems for values[0 .. highIndex].
    void PlotSpectrum(const QList<Extended>& values, qsizetype highIndex, BgrColor color);

    // Mirrors the check mark of a row of the harmonics list (its first column's check state) into
    // the document's ticks; a row beyond the coefficients is unticked again.
    void BasisItemChanged(QAbstractItemModel* list, int row);
    void PlotBasis(bool selectedOnly, uint16_t n, SeriesFamily family, Basis code);

    // Fits everything drawn on the view into it.
    void ShowAllOfGraph(GraphView view);
    // The view written as a file of the type (JPEG unless said), its extension put in place of the name's.
    void SaveGraphImage(GraphView view, const QString& name, ImageType type = ImageType::Jpeg);
    // Asks as SavePlotAs does, then saves the view.
    void SaveGraphAsJpeg(GraphView view, FileDialogState& dialog, const PlotExportExtras& extras = {});

private:
    Document& m_document;
    ColorDialogState& m_colorDialog;
    PlotCanvas* m_function = nullptr;
    PlotCanvas* m_spectrum = nullptr;
    PlotCanvas* m_basis = nullptr;
    QPointer<StaticText> m_seriesLamp;
    QPointer<StaticText> m_seriesPlotLamp;
    QPointer<StaticText> m_tableLamp;
    QPointer<StaticText> m_harmonicsLamp;
    QPointer<QComboBox> m_pointLabelsBox;
    QPointer<QComboBox> m_stemLabelsBox;
};
