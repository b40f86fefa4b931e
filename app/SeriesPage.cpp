/*
 * Builds the page with the shared plot of the table and the series, and answers a click on that
 * plot with the fit's error. The constructor creates the controls, lays them out and pairs the
 * buttons and lamps with page requests; it draws no curves itself. A click goes from a pixel
 * column to a point of the plotted function, from that point's X to a table interval through
 * FindTableInterval, and from the interval's index to the error curve. Document and canvas come in
 * with each click and are not kept.
 */
#include "app/SeriesPage.h"
#include "app/PageWidgets.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "plot/PlotCanvas.h"
#include "plot/GraphViews.h"
#include "widgets/StaticText.h"
#include "widgets/FlowRow.h"
#include "widgets/ResultViews.h"
#include "model/Approximation.h"
#include "model/Journal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Scans the table from the start and returns the first interval that holds v, so X is expected to
// ascend. The left end belongs to the interval and the right end does not: with X = 0, 1, 2 the
// value 1 gives 1, while 2, the last X, gives -1.
int32_t FindTableInterval(const Document& doc, Extended v)
{
    if (doc.ErrorCurve.size() < 2) return -1;
    const PointTable& t = doc.Table;
    // The bound i + 1 keeps t[i + 1] inside the table; an empty or one-point table makes no pass
    // and ends in -1.
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        if (t[i].X <= v && v < t[i + 1].X) return int32_t(i);
    return -1;
}

SeriesPage::SeriesPage(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("SeriesPage"));
    QLabel* tableLabel = MakeLabel(this, "PlotTableLabel", QStringLiteral("Прорисовать"));
    m_tableColourLamp = MakeLamp(this, "TableColourLamp", QStringLiteral("Выбор цвета табличной функции"));
    m_plotTableButton = MakeButton(this, "PlotTableButton", QStringLiteral("Исходные точки"));
    QLabel* pointLabelsLabel = MakeLabel(this, "PointLabelsLabel", QStringLiteral("Подписи исходных точек"));
    m_pointLabelsChoice = Named(new QComboBox(this), "PointLabelsChoice");
    m_pointLabelsChoice->setInsertPolicy(QComboBox::NoInsert);
    // No entries are added here: PointLabelsBox() hands the list on, and its width follows what it
    // is filled with.
    m_pointLabelsChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Describe(pointLabelsLabel, m_pointLabelsChoice);
    QLabel* seriesLabel = MakeLabel(this, "PlotSeriesLabel", QStringLiteral("Прорисовать"));
    m_seriesPlotColourLamp = MakeLamp(this, "SeriesPlotColourLamp", QStringLiteral("Выбор цвета аппроксимирующего ряда "));
    m_plotSeriesButton = MakeButton(this, "PlotSeriesButton", QStringLiteral("Аппроксимацию"));
    QLabel* cleanLabel = MakeLabel(this, "ClearLabel", QStringLiteral("Прорисовки"));
    m_clearSeriesPlotButton = MakeButton(this, "ClearSeriesPlotButton", QStringLiteral("Очистить"));
    QLabel* pointLabel = MakeLabel(this, "PointNumberLabel", QStringLiteral("№ точки"));
    m_pointNumberEdit = Named(new QLineEdit(this), "PointNumberEdit");
    m_pointNumberEdit->setMaximumWidth(70);
    Describe(pointLabel, m_pointNumberEdit);
    QLabel* errorLabel = MakeLabel(this, "PointErrorLabel", QStringLiteral("Абс. ошибка в точке"));
    m_pointErrorEdit = Named(new QLineEdit(this), "PointErrorEdit");
    m_pointErrorEdit->setMaximumWidth(170);
    Describe(errorLabel, m_pointErrorEdit);
    QLabel* saveLabel = MakeLabel(this, "SaveLabel", QStringLiteral("Сохранить на диск"));
    m_saveSeriesPlotButton = MakeButton(this, "SaveSeriesPlotButton", QStringLiteral("Формат *. jpeg"));
    m_seriesPlotPanel = MakeGraphPanel(this, "SeriesPlotPanel");

    // Two rows of tools: drawing commands above, the probe read-out and saving below. The
    // drawing commands go on in a second line in a narrow window (a 2x screen) rather than cut
    // the text of the point-label list.
    auto* top = new FlowRow(12);
    auto* bottom = new QHBoxLayout;
    auto group = [](QHBoxLayout* bar, std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws) bar->addWidget(w);
        bar->addSpacing(12);
    };
    // Wraps a label and its controls in one box, so that the flow row moves them to the next line
    // together. Adding a widget to the box's layout also makes it a child of the box instead of
    // the page.
    auto topGroup = [this, top](std::initializer_list<QWidget*> ws) {
        auto* box = new QWidget(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : ws) row->addWidget(w);
        top->addWidget(box);
    };
    topGroup({tableLabel, m_tableColourLamp, m_plotTableButton});
    topGroup({pointLabelsLabel, m_pointLabelsChoice});
    topGroup({seriesLabel, m_seriesPlotColourLamp, m_plotSeriesButton});
    m_fitSeriesViewButton = MakeFitButton(this, "FitSeriesViewButton");
    topGroup({cleanLabel, m_clearSeriesPlotButton});
    group(bottom, {pointLabel, m_pointNumberEdit, errorLabel, m_pointErrorEdit});
    group(bottom, {saveLabel, m_saveSeriesPlotButton});
    group(bottom, {m_fitSeriesViewButton});
    bottom->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(bottom);
    // The only stretch in this column, so spare height goes to the plot and not to the rows of
    // tools.
    lay->addWidget(m_seriesPlotPanel, 1);
    Ask(m_tableColourLamp, PageRequest::ChooseTableColour);
    Ask(m_seriesPlotColourLamp, PageRequest::ChooseSeriesColour);
    Ask(m_plotTableButton, PageRequest::PlotTable);
    Ask(m_plotSeriesButton, PageRequest::PlotSeries);
    Ask(m_clearSeriesPlotButton, PageRequest::ClearSeriesPlot);
    Ask(m_fitSeriesViewButton, PageRequest::ShowWholeSeriesPlot);
    Ask(m_saveSeriesPlotButton, PageRequest::SaveSeriesPlot);
}

void SeriesPage::FunctionGraphClick(const Document& doc, const PlotCanvas& graph, int x)
{
    if (doc.ResultStale && doc.Result.IsFitted()) {
        // The errors were those of an older table: reading them at today's points would mislead.
        m_pointNumberEdit->clear();
        m_pointErrorEdit->setText(StaleResultText());
        // setText leaves the cursor at the end, which would scroll a narrow field to the tail of
        // the message; position 0 brings its beginning into view.
        m_pointErrorEdit->setCursorPosition(0);
        m_pointErrorEdit->setToolTip(StaleResultText()); // the field is narrower than the text
        JournalStatus(StaleResultText());
        return;
    }
    // The result is an index into LastFunction, not into the table, so it is checked against the
    // curve's size and turned into an X before the table is searched. With table X = 0, 1, 2 a
    // curve point at X = 1.4 gives i = 1.
    const qsizetype k = graph.PointIndexAtPixel(x, graph.LastFunction);
    int32_t i = -1;
    if (k >= 0 && k < graph.LastFunction.size()) i = FindTableInterval(doc, graph.LastFunction[k].X);
    // Removes the message that an earlier click on a stale result may have left as the tooltip.
    m_pointErrorEdit->setToolTip(QString());
    m_pointNumberEdit->setText(IntToText(i));
    // The index comes from the table, so it is checked against the error curve too. The error
    // shown is the one stored for the interval's left point; where no interval was found, i is -1
    // and the error field goes blank.
    if (i >= 0 && i < doc.ErrorCurve.size())
        m_pointErrorEdit->setText(FloatToText(doc.ErrorCurve[i].Y));
    else
        m_pointErrorEdit->clear();
}

void SeriesPage::ClearProbe()
{
    m_pointNumberEdit->clear();
    m_pointErrorEdit->clear();
}
