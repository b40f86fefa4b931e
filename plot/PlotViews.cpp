/*
 * Draws the table, the fitted series, its spectrum and a rebuilt series on three global canvases,
 * and runs the colour, tick and picture-saving commands around them. InitGraphs makes the canvases
 * and InitGraphControls hands over the document and controls; the latter must run before any
 * command that reaches the document through Doc(). Colours live in the document: the pickers write
 * them there and tint the lamps, and the table, series and basis commands read them back when they
 * draw. A missing canvas, lamp or box is skipped.
 */
#include "plot/PlotViews.h"
#include "io/TextFile.h"
#include "widgets/Controls.h"
#include "core/Modal.h"
#include "core/NumberText.h"
#include "numerics/Series.h"
#include "plot/PlotCanvas.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QTreeWidget>
#include <cmath>
#include <iterator>

PlotCanvas* FunctionGraph = nullptr;
PlotCanvas* SpectrumGraph = nullptr;
PlotCanvas* BasisGraph = nullptr;

namespace {

// The window's document and controls, handed over once by InitGraphControls.
Document* g_document = nullptr;
TColorDialog* g_colorDialog = nullptr;
// A QPointer turns null when its widget is destroyed, so the null tests below stay valid while the
// window is torn down. The document and the colour dialog are plain pointers and must outlive
// their use here.
QPointer<TStaticText> g_lampAprox1;
QPointer<TStaticText> g_lampAprox2;
QPointer<TStaticText> g_lampTabFun;
QPointer<TStaticText> g_lampBasis;
QPointer<QComboBox> g_funcScript;
QPointer<QComboBox> g_spectrScript;
QPointer<QTreeWidget> g_basisList;

constexpr TColor GraphBackColor = MakeColor(200, 200, 200);
constexpr TColor PointLabelColor = MakeColor(0, 64, 0);

// Dereferences without a test, so InitGraphControls must have stored a non-null document first.
Document& Doc() { return *g_document; }

void SetLamp(TStaticText* lamp, TColor c)
{
    if (lamp) lamp->SetColor(c);
}

} // namespace

void InitGraphs(QWidget* panelFunction, QWidget* panelSpectr, QWidget* panelBasis)
{
    // A canvas that exists is kept even when another panel is passed; a null panel leaves its view
    // absent.
    if (!FunctionGraph && panelFunction) {
        FunctionGraph = new PlotCanvas(panelFunction);
        FunctionGraph->SetTitle(QStringLiteral("Графики табличной функции и ее аппроксимации"));
        FunctionGraph->SetBackColor(GraphBackColor);
    }
    if (!SpectrumGraph && panelSpectr) {
        SpectrumGraph = new PlotCanvas(panelSpectr);
        SpectrumGraph->SetCursorEnabled(false);
        SpectrumGraph->SetTitle(QStringLiteral("Графики коэффициентов аппроксимации (спектр)"));
        SpectrumGraph->SetBackColor(GraphBackColor);
        SpectrumGraph->SetFormatX(QString());   // stems are numbered at their feet instead
    }
    if (!BasisGraph && panelBasis) {
        BasisGraph = new PlotCanvas(panelBasis);
        BasisGraph->SetTitle(QStringLiteral("График аппроксимирующего ряда с выбранным коэффициентами."));
        BasisGraph->SetBackColor(GraphBackColor);
    }
}

void DoneGraphs()
{
    // Deleting null does nothing, so a view that was never created needs no test. Nulling the
    // pointer makes the plot commands skip the view and lets InitGraphs create it again.
    delete FunctionGraph;
    FunctionGraph = nullptr;
    delete SpectrumGraph;
    SpectrumGraph = nullptr;
    delete BasisGraph;
    BasisGraph = nullptr;
}

void InitGraphControls(Document* document, TColorDialog* colorDialog, TStaticText* lampAprox1, TStaticText* lampAprox2,
                       TStaticText* lampTabFun, TStaticText* lampBasis, QComboBox* funcScript,
                       QComboBox* spectrScript, QTreeWidget* basisList)
{
    g_document = document;
    g_colorDialog = colorDialog;
    g_lampAprox1 = lampAprox1;
    g_lampAprox2 = lampAprox2;
    g_lampTabFun = lampTabFun;
    g_lampBasis = lampBasis;
    g_funcScript = funcScript;
    g_spectrScript = spectrScript;
    g_basisList = basisList;

    // Goes through Doc(), so it has to follow the assignment of g_document; the lamps then copy
    // the colours just set.
    Doc().TableColor = MakeColor(255, 255, 255);
    Doc().SeriesColor = MakeColor(0, 0, 255);
    Doc().BasisColor = MakeColor(0, 128, 0);
    SetLamp(g_lampAprox1, Doc().SeriesColor);
    SetLamp(g_lampAprox2, Doc().SeriesColor);
    SetLamp(g_lampTabFun, Doc().TableColor);
    SetLamp(g_lampBasis, Doc().BasisColor);

    // The order of the items is a contract with PlotTable, which turns index 1, 2 and 3 into the
    // modes N, X and Y. Clearing first keeps a repeated call from doubling the list.
    if (g_funcScript) {
        g_funcScript->clear();
        g_funcScript->addItem(QStringLiteral(" Точки без подписей"));
        g_funcScript->addItem(QStringLiteral(" Точки с нумерацией"));
        g_funcScript->addItem(QStringLiteral(" Точки с значением X"));
        g_funcScript->addItem(QStringLiteral(" Точки с значением Y"));
        g_funcScript->setCurrentIndex(0);
    }
}

TColor PickColor()
{
    // The dialog opens on the colour last confirmed in it.
    static TColorDialog fallback;
    TColorDialog& dlg = g_colorDialog ? *g_colorDialog : fallback;
    if (Modal().ChooseColor(dlg)) return dlg.Color;
    // Callers store this value just as they store a picked colour.
    return ClBtnFace;
}

void ChooseGraphColor(int32_t code)
{
    const TColor c = PickColor();
    if (code == 0) {
        Doc().TableColor = c;
        SetLamp(g_lampTabFun, c);
    } else if (code == 1) {
        Doc().SeriesColor = c;
        SetLamp(g_lampAprox1, c);
        SetLamp(g_lampAprox2, c);
    }
}

void ChooseBasisColor()
{
    Doc().BasisColor = PickColor();
    SetLamp(g_lampBasis, Doc().BasisColor);
}

void ClearFunctionGraph()
{
    if (FunctionGraph) FunctionGraph->ClearGraph();
}

void ClearSpectrumGraph()
{
    if (SpectrumGraph) SpectrumGraph->ClearGraph();
}

void ClearBasisGraph()
{
    if (BasisGraph) BasisGraph->ClearGraph();
}

void ClearAllGraphs()
{
    ClearFunctionGraph();
    ClearSpectrumGraph();
    ClearBasisGraph();
}

void PlotPoints(PlotCanvas* graph, const TGraphArr& f, TColor color, QChar mode)
{
    // At least three points are needed; shorter tables draw nothing.
    if (!graph || f.size() <= 2) return;
    // Only the first points drawn in an unscaled view fit the ranges; later sets go into the scale
    // already there, so the plots stay comparable.
    if (!graph->HasScale()) {
        graph->FitRanges(f);
        // FitRanges has said why it could not scale; a box per point would say nothing more.
        if (!graph->HasScale()) return;
    }
    graph->DrawPoints(f, color, 2, PointLabelColor, mode);
}

void PlotTable(const TGraphArr& f)
{
    if (f.size() <= 2) return;
    QChar mode = QLatin1Char(' ');
    // Without the box the index is -1 and falls to the default, the same unlabelled points as
    // index 0.
    switch (g_funcScript ? g_funcScript->currentIndex() : -1) {
    case 1: mode = QLatin1Char('N'); break;
    case 2: mode = QLatin1Char('X'); break;
    case 3: mode = QLatin1Char('Y'); break;
    default: break;
    }
    PlotPoints(FunctionGraph, f, Doc().TableColor, mode);
}

void PlotAllPoints(const TGraphArr& f)
{
    if (f.size() <= 2) return;
    // The blank mode leaves these points unlabelled whatever the point-label box says.
    PlotPoints(BasisGraph, f, Doc().TableColor, QLatin1Char(' '));
}

void PlotAproxCurve(const TGraphArr& f)
{
    if (f.size() <= 2 || !FunctionGraph) return;
    FunctionGraph->DrawFunction(f, Doc().SeriesColor);
}

void PlotSpectrum(const QList<Extended>& values, qsizetype highIndex, TColor color)
{
    // Limits the count to the values present: highIndex 9 with 6 values gives 6, and highIndex -1
    // gives 0, which draws nothing.
    const qsizetype n = std::min(highIndex + 1, values.size());
    if (!SpectrumGraph || n < 1) return;
    // Starting both ends at 0 rather than at the first value keeps zero in the range: values 2 and
    // 5 give bottom 0 and top 5.
    Extended top = 0, bottom = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (values[i] > top) top = values[i];
        if (values[i] < bottom) bottom = values[i];
    }
    if (top <= bottom) return;   // all zeros: nothing to show
    // Room above and below the tallest stems, and zero always in view.
    if (top == 0) top = 0.1L * std::fabs(bottom);
    if (bottom == 0) bottom = -0.1L * std::fabs(top);
    if (top > 0 && bottom < 0) {
        // For values 2 and 5, bottom has become -0.5, so d is 0.55 and the range ends as -1.05 to
        // 5.55.
        const Extended d = 0.1L * (top - bottom);
        top += d;
        bottom -= d;
    }
    if (!SpectrumGraph->HasScale()) {
        // Running from -1 to n leaves a free unit on both sides of the indices 0 to n - 1.
        SpectrumGraph->SetRanges(-1, Extended(n), bottom, top);
        // A range that cannot be scaled (an infinite value) would give a box per stem.
        if (!SpectrumGraph->HasScale()) return;
    } else {
        // A longer or taller spectrum than the one shown widens the view, so that it is never
        // cut off; the ones already there are drawn again in the wider view.
        SpectrumGraph->ExtendRanges(-1, Extended(n), bottom, top);
    }
    const bool amplitudes = g_spectrScript && g_spectrScript->currentIndex() == 1;
    SpectrumGraph->DrawStems(values, n, color, amplitudes);
}

void BasisItemChanged(QTreeWidgetItem* item)
{
    if (Doc().Ticked.isEmpty() || !item) return;
    QTreeWidget* list = item->treeWidget();
    const qsizetype i = list ? list->indexOfTopLevelItem(item) : -1;
    // A row with no matching tick, or a nested one (index -1), cannot stay checked. Testing the
    // state before resetting it matters: setCheckState makes the tree report another change, and
    // the test ends that round if the report leads back here.
    if (i < 0 || i > Doc().Ticked.size() - 1) {
        if (item->checkState(0) != Qt::Unchecked) item->setCheckState(0, Qt::Unchecked);
        return;
    }
    // A partially checked row counts as not ticked.
    Doc().Ticked[i] = item->checkState(0) == Qt::Checked;
}

void PlotBasis(bool selectedOnly, uint16_t n, int32_t family, int32_t code)
{
    if (!Doc().Result.IsFitted() || Doc().Table.isEmpty()) return;
    // First and last in table order; the divisor n leaves the last sample one step short.
    const Extended x0 = Doc().Table.first().X;
    const Extended span = Doc().Table.last().X - x0;
    // All samples in one batch: a long Fourier series is summed by its transform.
    QList<Extended> xs(n), ys(n);
    // A table from 0 to 10 with n = 5 gives 0, 2, 4, 6, 8. With n = 0 the body never runs, so
    // nothing is divided by zero.
    for (qsizetype i = 0; i < n; ++i) xs[i] = span / n * Extended(i) + x0;
    // Works on a copy, so the family and code asked for here do not alter the document's fit.
    FittedSeries series = Doc().Result;
    series.Family = SeriesFamily(family);
    series.Code = Basis(code);
    // Other combinations skip the summation; ys keeps its initial zeros and the curve is drawn
    // flat at 0.
    const bool known = (series.Family == SeriesFamily::LeastSquares)
                       || (series.Family == SeriesFamily::Fourier && series.Code == Basis::Fourier);
    if (known) SeriesValues(series, xs.constData(), ys.data(), n, Doc().Workspace, selectedOnly ? Doc().Ticked : QList<bool>());
    TGraphArr f(n);
    for (qsizetype i = 0; i < n; ++i) f[i] = {xs[i], ys[i]};
    if (BasisGraph) BasisGraph->DrawFunction(f, Doc().BasisColor);
}

namespace {
PlotCanvas* GraphOf(TGraphView view)
{
    switch (view) {
    case TGraphView::Function: return FunctionGraph;
    case TGraphView::Spectrum: return SpectrumGraph;
    case TGraphView::Basis: return BasisGraph;
    }
    return nullptr;
}
} // namespace

void ShowAllOfGraph(TGraphView view)
{
    if (PlotCanvas* graph = GraphOf(view)) graph->ShowAll();
}

void SaveGraphImage(TGraphView view, const QString& name, TImageType type)
{
    PlotCanvas* graph = GraphOf(view);
    if (!graph) return;
    // JPEG is handed the name as it is, while the other types share SavePicture, which takes the
    // path worked out by ImageTarget.
    if (type == TImageType::Jpeg) graph->SaveImage(name, QLatin1Char('J'));
    else graph->SavePicture(ImageTarget(name, type), type);
}

namespace {
// The types of the save dialog, in the order of its filters.
constexpr TImageType SaveTypes[] = {TImageType::Jpeg, TImageType::Png, TImageType::Svg};
} // namespace

void SaveGraphAsJpeg(TGraphView view, TFileDialog* dialog)
{
    static TFileDialog fallback;   // for a caller without the window's dialog; keeps its state like it
    TFileDialog& dlg = dialog ? *dialog : fallback;
    dlg.Title = QStringLiteral("СОХРАНИТЬ КАК ...");
    // The filters must stay in the order of SaveTypes, because the chosen filter's index selects
    // the type.
    dlg.Filter = QStringLiteral("Graphics files (*.jpg)|*.jpg|PNG files (*.png)|*.png|SVG files (*.svg)|*.svg");
    QString chosen;
    if (!Modal().SaveFile(dlg, chosen)) return;
    // An index outside the table falls back to 0, JPEG, which keeps the lookup below in bounds.
    const int filter = dlg.FilterIndex >= 0 && dlg.FilterIndex < int(std::size(SaveTypes)) ? dlg.FilterIndex : 0;
    const TImageType type = SaveTypes[filter];
    const QString name = NameWithExtension(chosen, ImageTypeExtension(type));
    const QString target = ImageTarget(name, type);
    if (target.isEmpty()) {
        // ".jpg" alone names no file: say so instead of writing nothing in silence.
        Modal().Message(TMsgKind::Warning,
                        QStringLiteral("ФАЙЛ: ") + ShownFileName(QFileInfo(name).fileName()) + QStringLiteral("\r\n")
                            + QStringLiteral("ИМЯ ФАЙЛА НЕ ЗАДАНО") + QStringLiteral("\r\n")
                            + QStringLiteral("ГРАФИК НЕ СОХРАНЕН"),
                        TMsgButtons::Ok);
        return;
    }
    // Asked only once the target is known to be non-empty; a refusal leaves without writing. The
    // question concerns the target, but the name is passed on, since SaveGraphImage derives the
    // target itself where it needs one.
    if (!ConfirmOverwrite(target, QFileInfo(name).fileName())) return;
    SaveGraphImage(view, name, type);
}
