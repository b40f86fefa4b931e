#pragma once
// The three graph views: the table with its series, the spectrum of the coefficients, and a
// series built from all or from the ticked coefficients. Each command draws over what its
// view already shows, in that view's scale; only the clear commands empty a view.
#include "core/Document.h"
#include "plot/ImageFile.h"
#include <QChar>
#include <QString>
#include <cstdint>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class PlotCanvas;
class TStaticText;
struct TColorDialog;
struct TFileDialog;

// The views; null before InitGraphs and after DoneGraphs.
extern PlotCanvas* FunctionGraph;
extern PlotCanvas* SpectrumGraph;
extern PlotCanvas* BasisGraph;

// Creates the views that do not exist yet on the three host panels; each follows its panel's
// size from then on.
void InitGraphs(QWidget* panelFunction, QWidget* panelSpectr, QWidget* panelBasis);
void DoneGraphs();
// Keeps the document and the controls the views work with, sets the document's three plot colours
// and their lamps, and fills the point-label box.
void InitGraphControls(Document* document, TColorDialog* colorDialog, TStaticText* lampAprox1, TStaticText* lampAprox2,
                       TStaticText* lampTabFun, TStaticText* lampBasis, QComboBox* funcScript,
                       QComboBox* spectrScript, QTreeWidget* basisList);

// The colour dialog's choice; the button-face colour when cancelled.
TColor PickColor();
// Code 0: table colour; code 1: series colour.
void ChooseGraphColor(int32_t code);
void ChooseBasisColor();

void ClearFunctionGraph();
void ClearSpectrumGraph();
void ClearBasisGraph();
void ClearAllGraphs();

// Marks every point of f; mode 'N', 'X' or 'Y' (any case) adds its index, X or Y beside it.
void PlotPoints(PlotCanvas* graph, const TGraphArr& f, TColor color, QChar mode);
void PlotTable(const TGraphArr& f);
void PlotAllPoints(const TGraphArr& f);
void PlotAproxCurve(const TGraphArr& f);
// Stems for values[0 .. highIndex].
void PlotSpectrum(const QList<Extended>& values, qsizetype highIndex, TColor color);

// Mirrors the check mark of a row of the harmonics list into the document's ticks.
void BasisItemChanged(QTreeWidgetItem* item);
void PlotBasis(bool selectedOnly, uint16_t n, int32_t family, int32_t code);

// The three graph views, as the commands that save a picture name them.
enum class TGraphView { Function, Spectrum, Basis };
// Fits everything drawn on the view into it.
void ShowAllOfGraph(TGraphView view);
// The view written as a file of the type (JPEG unless said), its extension put in place of the name's.
void SaveGraphImage(TGraphView view, const QString& name, TImageType type = TImageType::Jpeg);
// Asks for the name and the type (JPEG, PNG or SVG) and before replacing an existing file,
// then saves the view.
void SaveGraphAsJpeg(TGraphView view, TFileDialog* dialog);
