#include "app/SeriesPage.h"
#include "app/PageWidgets.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "plot/PlotCanvas.h"
#include "plot/GraphViews.h"
#include "widgets/StaticText.h"
#include "widgets/FlowRow.h"
#include "widgets/ResultViews.h"
#include "model/Journal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int32_t FindTableInterval(const Document& doc, Extended v)
{
    if (doc.ErrorCurve.size() < 2) return -1;
    const PointTable& t = doc.Table;
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        if (t[i].X <= v && v < t[i + 1].X) return int32_t(i);
    return -1;
}

SeriesPage::SeriesPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SeriesPage"));
    QLabel* tableLabel = MakeLabel(this, "PlotTableLabel", QStringLiteral("Прорисовать"));
    TableColourLamp = MakeLamp(this, "TableColourLamp", QStringLiteral("Выбор цвета табличной функции"));
    PlotTableButton = MakeButton(this, "PlotTableButton", QStringLiteral("Исходные точки"));
    QLabel* pointLabelsLabel = MakeLabel(this, "PointLabelsLabel", QStringLiteral("Подписи исходных точек"));
    PointLabelsChoice = Named(new QComboBox(this), "PointLabelsChoice");
    PointLabelsChoice->setInsertPolicy(QComboBox::NoInsert);
    PointLabelsChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Describe(pointLabelsLabel, PointLabelsChoice);
    QLabel* seriesLabel = MakeLabel(this, "PlotSeriesLabel", QStringLiteral("Прорисовать"));
    SeriesPlotColourLamp = MakeLamp(this, "SeriesPlotColourLamp", QStringLiteral("Выбор цвета аппроксимирующего ряда "));
    PlotSeriesButton = MakeButton(this, "PlotSeriesButton", QStringLiteral("Аппроксимацию"));
    QLabel* cleanLabel = MakeLabel(this, "ClearLabel", QStringLiteral("Прорисовки"));
    ClearSeriesPlotButton = MakeButton(this, "ClearSeriesPlotButton", QStringLiteral("Очистить"));
    QLabel* pointLabel = MakeLabel(this, "PointNumberLabel", QStringLiteral("№ точки"));
    PointNumberEdit = Named(new QLineEdit(this), "PointNumberEdit");
    PointNumberEdit->setMaximumWidth(70);
    Describe(pointLabel, PointNumberEdit);
    QLabel* errorLabel = MakeLabel(this, "PointErrorLabel", QStringLiteral("Абс. ошибка в точке"));
    PointErrorEdit = Named(new QLineEdit(this), "PointErrorEdit");
    PointErrorEdit->setMaximumWidth(170);
    Describe(errorLabel, PointErrorEdit);
    QLabel* saveLabel = MakeLabel(this, "SaveLabel", QStringLiteral("Сохранить на диск"));
    SaveSeriesPlotButton = MakeButton(this, "SaveSeriesPlotButton", QStringLiteral("Формат *. jpeg"));
    SeriesPlotPanel = MakeGraphPanel(this, "SeriesPlotPanel");

    // Two rows of tools: drawing commands above, the probe read-out and saving below. The
    // drawing commands go on in a second line in a narrow window (a 2x screen) rather than cut
    // the text of the point-label list.
    auto* top = new FlowRow(12);
    auto* bottom = new QHBoxLayout;
    auto group = [](QHBoxLayout* bar, std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws) bar->addWidget(w);
        bar->addSpacing(12);
    };
    auto topGroup = [this, top](std::initializer_list<QWidget*> ws) {
        auto* box = new QWidget(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : ws) row->addWidget(w);
        top->addWidget(box);
    };
    topGroup({tableLabel, TableColourLamp, PlotTableButton});
    topGroup({pointLabelsLabel, PointLabelsChoice});
    topGroup({seriesLabel, SeriesPlotColourLamp, PlotSeriesButton});
    FitSeriesViewButton = MakeFitButton(this, "FitSeriesViewButton");
    topGroup({cleanLabel, ClearSeriesPlotButton});
    group(bottom, {pointLabel, PointNumberEdit, errorLabel, PointErrorEdit});
    group(bottom, {saveLabel, SaveSeriesPlotButton});
    group(bottom, {FitSeriesViewButton});
    bottom->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(bottom);
    lay->addWidget(SeriesPlotPanel, 1);
}

void SeriesPage::FunctionGraphClick(const Document& doc, const PlotCanvas& graph, int x)
{
    if (doc.ResultStale && doc.Result.IsFitted()) {
        // The errors were those of an older table: reading them at today's points would mislead.
        PointNumberEdit->clear();
        PointErrorEdit->setText(StaleResultText);
        PointErrorEdit->setCursorPosition(0);
        PointErrorEdit->setToolTip(StaleResultText); // the field is narrower than the text
        JournalStatus(StaleResultText);
        return;
    }
    const qsizetype k = graph.PointIndexAtPixel(x, graph.LastFunction);
    int32_t i = -1;
    if (k >= 0 && k < graph.LastFunction.size()) i = FindTableInterval(doc, graph.LastFunction[k].X);
    PointErrorEdit->setToolTip(QString());
    PointNumberEdit->setText(IntToText(i));
    if (i >= 0 && i < doc.ErrorCurve.size())
        PointErrorEdit->setText(FloatToText(doc.ErrorCurve[i].Y));
    else
        PointErrorEdit->clear();
}
