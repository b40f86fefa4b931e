#include "plot/GraphViews.h"
#include "io/TextFile.h"
#include "widgets/StaticText.h"
#include "model/Modal.h"
#include "core/NumberText.h"
#include "numerics/Series.h"
#include "plot/ImageExport.h"
#include "plot/PlotCanvas.h"
#include "model/FileReports.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QAbstractItemModel>
#include <cmath>
#include <iterator>

namespace {

constexpr BgrColor GraphBackColor = MakeColor(200, 200, 200);
constexpr BgrColor PointLabelColor = MakeColor(0, 64, 0);

void SetLamp(StaticText* lamp, BgrColor c)
{
    if (lamp) lamp->SetColor(c);
}

} // namespace

GraphViews::GraphViews(Document& document, ColorDialogState& colorDialog, QWidget* panelFunction, QWidget* panelSpectr,
                       QWidget* panelBasis, const GraphControls& controls)
    : m_document(document), m_colorDialog(colorDialog), m_seriesLamp(controls.SeriesLamp),
      m_seriesPlotLamp(controls.SeriesPlotLamp), m_tableLamp(controls.TableLamp), m_harmonicsLamp(controls.HarmonicsLamp),
      m_pointLabelsBox(controls.PointLabelsBox), m_stemLabelsBox(controls.StemLabelsBox)
{
    if (panelFunction) {
        m_function = new PlotCanvas(panelFunction);
        m_function->SetTitle(tr("Графики табличной функции и ее аппроксимации"));
        m_function->SetBackColor(GraphBackColor);
    }
    if (panelSpectr) {
        m_spectrum = new PlotCanvas(panelSpectr);
        m_spectrum->SetCursorEnabled(false);
        m_spectrum->SetTitle(tr("Графики коэффициентов аппроксимации (спектр)"));
        m_spectrum->SetBackColor(GraphBackColor);
        m_spectrum->SetFormatX(QString()); // stems are numbered at their feet instead
    }
    if (panelBasis) {
        m_basis = new PlotCanvas(panelBasis);
        m_basis->SetTitle(tr("График аппроксимирующего ряда с выбранным коэффициентами."));
        m_basis->SetBackColor(GraphBackColor);
    }

    m_document.TableColor = MakeColor(255, 255, 255);
    m_document.SeriesColor = MakeColor(0, 0, 255);
    m_document.BasisColor = MakeColor(0, 128, 0);
    SetLamp(m_seriesLamp, m_document.SeriesColor);
    SetLamp(m_seriesPlotLamp, m_document.SeriesColor);
    SetLamp(m_tableLamp, m_document.TableColor);
    SetLamp(m_harmonicsLamp, m_document.BasisColor);

    if (m_pointLabelsBox) {
        m_pointLabelsBox->clear();
        m_pointLabelsBox->addItem(tr(" Точки без подписей"));
        m_pointLabelsBox->addItem(tr(" Точки с нумерацией"));
        m_pointLabelsBox->addItem(tr(" Точки с значением X"));
        m_pointLabelsBox->addItem(tr(" Точки с значением Y"));
        m_pointLabelsBox->setCurrentIndex(0);
    }
}

GraphViews::~GraphViews()
{
    delete m_function;
    delete m_spectrum;
    delete m_basis;
}

BgrColor GraphViews::PickColor(BgrColor current)
{
    // The dialog opens on the colour the user is about to change, not on its last choice.
    m_colorDialog.Color = current;
    if (Modal().ChooseColor(m_colorDialog)) return m_colorDialog.Color;
    return ClBtnFace;
}

void GraphViews::ChooseGraphColor(GraphColour which)
{
    const BgrColor c = PickColor(which == GraphColour::Table ? m_document.TableColor : m_document.SeriesColor);
    if (which == GraphColour::Table) {
        m_document.TableColor = c;
        SetLamp(m_tableLamp, c);
    } else if (which == GraphColour::Series) {
        m_document.SeriesColor = c;
        SetLamp(m_seriesLamp, c);
        SetLamp(m_seriesPlotLamp, c);
    }
}

void GraphViews::ChooseBasisColor()
{
    m_document.BasisColor = PickColor(m_document.BasisColor);
    SetLamp(m_harmonicsLamp, m_document.BasisColor);
}

void GraphViews::ClearFunctionGraph()
{
    if (m_function) m_function->ClearGraph();
}

void GraphViews::ClearSpectrumGraph()
{
    if (m_spectrum) m_spectrum->ClearGraph();
}

void GraphViews::ClearBasisGraph()
{
    if (m_basis) m_basis->ClearGraph();
}

void GraphViews::ClearAllGraphs()
{
    ClearFunctionGraph();
    ClearSpectrumGraph();
    ClearBasisGraph();
}

void PlotPoints(PlotCanvas* graph, const PointTable& f, BgrColor color, PointLabels labels)
{
    if (!graph || f.size() <= 2) return;
    if (!graph->HasScale()) {
        graph->FitRanges(f);
        // FitRanges has said why it could not scale; a box per point would say nothing more.
        if (!graph->HasScale()) return;
    }
    graph->DrawPoints(f, color, 2, PointLabelColor, labels);
}

void GraphViews::PlotTable(const PointTable& f)
{
    if (f.size() <= 2) return;
    // The box's items in order: none, the numbers, X, Y.
    PointLabels labels = PointLabels::None;
    switch (m_pointLabelsBox ? m_pointLabelsBox->currentIndex() : -1) {
    case 1: labels = PointLabels::Number; break;
    case 2: labels = PointLabels::X; break;
    case 3: labels = PointLabels::Y; break;
    default: break;
    }
    PlotPoints(m_function, f, m_document.TableColor, labels);
}

void GraphViews::PlotAllPoints(const PointTable& f)
{
    if (f.size() <= 2) return;
    PlotPoints(m_basis, f, m_document.TableColor, PointLabels::None);
}

void GraphViews::PlotAproxCurve(const PointTable& f)
{
    if (f.size() <= 2 || !m_function) return;
    m_function->DrawFunction(f, m_document.SeriesColor);
}

void GraphViews::PlotSpectrum(const QList<Extended>& values, qsizetype highIndex, BgrColor color)
{
    const bool amplitudes = m_stemLabelsBox && m_stemLabelsBox->currentIndex() == 1;
    PlotStems(m_spectrum, values, highIndex, color, amplitudes);
}

bool SetRangesAround(PlotCanvas& g, const PlotBounds& b)
{
    if (!b.HasX || !b.HasY || !(b.XMax > b.XMin)) return false;
    Extended yMin = b.YMin, yMax = b.YMax;
    // Errors all zero (an interpolation) still get a band around the axis.
    if (!(yMax > yMin)) {
        yMin -= 1;
        yMax += 1;
    }
    const Extended dy = (yMax - yMin) / 20;
    g.SetRanges(b.XMin, b.XMax, yMin - dy, yMax + dy);
    return g.HasScale();
}

void PlotStems(PlotCanvas* graph, const QList<Extended>& values, qsizetype highIndex, BgrColor color, bool amplitudes)
{
    const qsizetype n = std::min(highIndex + 1, values.size());
    if (!graph || n < 1) return;
    Extended top = 0, bottom = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (values[i] > top) top = values[i];
        if (values[i] < bottom) bottom = values[i];
    }
    if (top <= bottom) return; // all zeros: nothing to show
    // Room above and below the tallest stems, and zero always in view.
    if (top == 0) top = 0.1L * std::fabs(bottom);
    if (bottom == 0) bottom = -0.1L * std::fabs(top);
    if (top > 0 && bottom < 0) {
        const Extended d = 0.1L * (top - bottom);
        top += d;
        bottom -= d;
    }
    if (!graph->HasScale()) {
        graph->SetRanges(-1, Extended(n), bottom, top);
        // A range that cannot be scaled (an infinite value) would give a box per stem.
        if (!graph->HasScale()) return;
    } else {
        // A longer or taller spectrum than the one shown widens the view, so that it is never
        // cut off; the ones already there are drawn again in the wider view.
        graph->ExtendRanges(-1, Extended(n), bottom, top);
    }
    graph->DrawStems(values, n, color, amplitudes);
}

void GraphViews::BasisItemChanged(QAbstractItemModel* list, int row)
{
    if (m_document.Ticked.isEmpty() || !list) return;
    const QModelIndex index = list->index(row, 0);
    if (!index.isValid()) return;
    const int state = index.data(Qt::CheckStateRole).toInt();
    if (row > m_document.Ticked.size() - 1) {
        if (state != Qt::Unchecked) list->setData(index, Qt::Unchecked, Qt::CheckStateRole);
        return;
    }
    m_document.SetTicked(row, state == Qt::Checked);
}

void GraphViews::PlotBasis(bool selectedOnly, uint16_t n, SeriesFamily family, Basis code)
{
    if (!m_document.Result.IsFitted() || m_document.Table.isEmpty()) return;
    // First and last in table order; the divisor n leaves the last sample one step short.
    const Extended x0 = m_document.Table.first().X;
    const Extended span = m_document.Table.last().X - x0;
    // All samples in one batch: a long Fourier series is summed by its transform.
    QList<Extended> xs(n), ys(n);
    for (qsizetype i = 0; i < n; ++i) xs[i] = span / n * Extended(i) + x0;
    FittedSeries series = m_document.Result;
    series.Family = family;
    series.Code = code;
    const bool known = (series.Family == SeriesFamily::LeastSquares)
                       || (series.Family == SeriesFamily::Fourier && series.Code == Basis::Fourier);
    if (known)
        SeriesValues(series, xs.constData(), ys.data(), n, m_document.Workspace,
                     selectedOnly ? m_document.Ticked : QList<bool>());
    PointTable f(n);
    for (qsizetype i = 0; i < n; ++i) f[i] = {xs[i], ys[i]};
    if (m_basis) m_basis->DrawFunction(f, m_document.BasisColor);
}

PlotCanvas* GraphViews::Graph(GraphView view) const
{
    switch (view) {
    case GraphView::Function: return m_function;
    case GraphView::Spectrum: return m_spectrum;
    case GraphView::Basis: return m_basis;
    }
    return nullptr;
}

void GraphViews::ShowAllOfGraph(GraphView view)
{
    if (PlotCanvas* graph = Graph(view)) graph->ShowAll();
}

void GraphViews::SaveGraphImage(GraphView view, const QString& name, ImageType type)
{
    SavePlotImage(Graph(view), name, type);
}

void SavePlotImage(PlotCanvas* graph, const QString& name, ImageType type)
{
    if (!graph) return;
    if (type == ImageType::Jpeg)
        graph->SaveImage(name, ImageType::Jpeg);
    else
        graph->SavePicture(ImageTarget(name, type), type);
}

namespace {
// The types of the save dialog, in the order of its filters.
constexpr ImageType SaveTypes[] = {ImageType::Jpeg, ImageType::Png, ImageType::Svg};
} // namespace

void GraphViews::SaveGraphAsJpeg(GraphView view, FileDialogState& dlg, const PlotExportExtras& extras)
{
    SavePlotAs(Graph(view), dlg, extras);
}

void SavePlotAs(PlotCanvas* graph, FileDialogState& dlg, const PlotExportExtras& extras)
{
    if (!graph) return;
    dlg.Title = QCoreApplication::translate("GraphViews", "СОХРАНИТЬ КАК ...");
    // In the order of SaveTypes; only the descriptions are translated, the patterns are the dialog's.
    dlg.Filter =
        QStringList{QCoreApplication::translate("GraphViews", "Graphics files (*.jpg)") + QStringLiteral("|*.jpg"),
                    QCoreApplication::translate("GraphViews", "PNG files (*.png)") + QStringLiteral("|*.png"),
                    QCoreApplication::translate("GraphViews", "SVG files (*.svg)") + QStringLiteral("|*.svg")}
            .join(QLatin1Char('|'));
    QString chosen;
    if (!Modal().SaveFile(dlg, chosen)) return;
    int filter = dlg.FilterIndex >= 0 && dlg.FilterIndex < int(std::size(SaveTypes)) ? dlg.FilterIndex : 0;
    // A typed extension of an offered type wins over the filter left shown: "plot1.png" is
    // meant as a PNG, not as "plot1.png.jpg".
    const QString suffix = QFileInfo(TrimControl(chosen)).suffix().toLower();
    for (int i = 0; i < int(std::size(SaveTypes)); ++i)
        if (QLatin1Char('.') + suffix == ImageTypeExtension(SaveTypes[i])) filter = i;
    dlg.FilterIndex = filter;
    const ImageType type = SaveTypes[filter];
    const QString name = NameWithExtension(chosen, ImageTypeExtension(type));
    const QString target = ImageTarget(name, type);
    if (target.isEmpty()) {
        // ".jpg" alone names no file: say so instead of writing nothing in silence.
        Modal().Message(
            MessageKind::Warning,
            QCoreApplication::translate("GraphViews", "ФАЙЛ: %1\r\nИМЯ ФАЙЛА НЕ ЗАДАНО\r\nГРАФИК НЕ СОХРАНЕН")
                .arg(ShownFileName(QFileInfo(name).fileName())),
            MessageButtons::Ok);
        return;
    }
    // A plot without a surface (its panel too small) has no picture to choose for.
    if (graph->Width() <= 0) {
        if (ConfirmOverwrite(target, QFileInfo(name).fileName())) SavePlotImage(graph, name, type);
        return;
    }
    ImageExportDialog optionsDialog(*graph, extras, graph->Panel ? graph->Panel->window() : nullptr);
    if (Modal().ExecWindow(&optionsDialog) != QDialog::Accepted) return;
    const ImageExportOptions options = optionsDialog.Options();
    const QSize pixels = options.Pixels(QSize(graph->Width(), graph->Height()));
    if (!options.IsAsShown() && (pixels.width() > kMaxExportSide || pixels.height() > kMaxExportSide)) {
        Modal().Message(MessageKind::Warning, ExportTooLargeText(pixels), MessageButtons::Ok);
        return;
    }
    if (!ConfirmOverwrite(target, QFileInfo(name).fileName())) return;
    // The choices as they start write the picture shown, by the very path the export always took.
    if (options.IsAsShown()) {
        SavePlotImage(graph, name, type);
        return;
    }
    const std::unique_ptr<OffscreenPlot> picture = ExportedPlot(*graph, options, extras);
    SavePlotImage(&picture->Canvas(), name, type);
}
