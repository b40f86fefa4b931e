#include "app/SeriesPage.h"
#include "app/PageWidgets.h"
#include "core/Document.h"
#include "core/NumberText.h"
#include "plot/PlotCanvas.h"
#include "plot/PlotViews.h"
#include "widgets/Controls.h"
#include "widgets/FlowRow.h"
#include "widgets/ResultViews.h"
#include "app/Approximation.h"
#include "core/Journal.h"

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
    setObjectName(QStringLiteral("TabSheetSeries"));
    QLabel* tableLabel = MakeLabel(this, "Label11", QStringLiteral("Прорисовать"));
    STxtCLampTFunc = MakeLamp(this, "STxtCLampTFunc", QStringLiteral("Выбор цвета табличной функции"));
    BtnShowTFunc = MakeButton(this, "BtnShowTFunc", QStringLiteral("Исходные точки"));
    QLabel* pointLabelsLabel = MakeLabel(this, "Label12", QStringLiteral("Подписи исходных точек"));
    CBoxFuncSScript = Named(new QComboBox(this), "CBoxFuncSScript");
    CBoxFuncSScript->setInsertPolicy(QComboBox::NoInsert);
    CBoxFuncSScript->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Describe(pointLabelsLabel, CBoxFuncSScript);
    QLabel* seriesLabel = MakeLabel(this, "Label13", QStringLiteral("Прорисовать"));
    STxtCLamp2Aprox = MakeLamp(this, "STxtCLamp2Aprox", QStringLiteral("Выбор цвета аппроксимирующего ряда "));
    BtnShowAprox = MakeButton(this, "BtnShowAprox", QStringLiteral("Аппроксимацию"));
    QLabel* cleanLabel = MakeLabel(this, "Label10", QStringLiteral("Прорисовки"));
    BtnGraphClean = MakeButton(this, "BtnGraphClean", QStringLiteral("Очистить"));
    QLabel* pointLabel = MakeLabel(this, "Label8", QStringLiteral("№ точки"));
    EdIndSrcPoint = Named(new QLineEdit(this), "EdIndSrcPoint");
    EdIndSrcPoint->setMaximumWidth(70);
    Describe(pointLabel, EdIndSrcPoint);
    QLabel* errorLabel = MakeLabel(this, "Label9", QStringLiteral("Абс. ошибка в точке"));
    EdAbsError = Named(new QLineEdit(this), "EdAbsError");
    EdAbsError->setMaximumWidth(170);
    Describe(errorLabel, EdAbsError);
    QLabel* saveLabel = MakeLabel(this, "Label14", QStringLiteral("Сохранить на диск"));
    BtnSaveFuncAsJPEG = MakeButton(this, "BtnSaveFuncAsJPEG", QStringLiteral("Формат *. jpeg"));
    PanelFunction = MakeGraphPanel(this, "PanelFunction");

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
    topGroup({tableLabel, STxtCLampTFunc, BtnShowTFunc});
    topGroup({pointLabelsLabel, CBoxFuncSScript});
    topGroup({seriesLabel, STxtCLamp2Aprox, BtnShowAprox});
    BtnFitFunction = MakeFitButton(this, "BtnFitFunction");
    topGroup({cleanLabel, BtnGraphClean});
    group(bottom, {pointLabel, EdIndSrcPoint, errorLabel, EdAbsError});
    group(bottom, {saveLabel, BtnSaveFuncAsJPEG});
    group(bottom, {BtnFitFunction});
    bottom->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(bottom);
    lay->addWidget(PanelFunction, 1);
}

void SeriesPage::FunctionGraphClick(const Document& doc, const PlotCanvas& graph, int x)
{
    if (doc.ResultStale && doc.Result.IsFitted()) {
        // The errors were those of an older table: reading them at today's points would mislead.
        EdIndSrcPoint->clear();
        EdAbsError->setText(StaleResultText);
        EdAbsError->setCursorPosition(0);
        EdAbsError->setToolTip(StaleResultText); // the field is narrower than the text
        ReportStatus(StaleResultText);
        return;
    }
    const qsizetype k = graph.PointIndexAtPixel(x, graph.LastFunction);
    int32_t i = -1;
    if (k >= 0 && k < graph.LastFunction.size()) i = FindTableInterval(doc, graph.LastFunction[k].X);
    EdAbsError->setToolTip(QString());
    EdIndSrcPoint->setText(IntToText(i));
    if (i >= 0 && i < doc.ErrorCurve.size())
        EdAbsError->setText(FloatToText(doc.ErrorCurve[i].Y));
    else
        EdAbsError->clear();
}
