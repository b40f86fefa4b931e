#include "app/SpectrumPage.h"
#include "app/PageWidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

SpectrumPage::SpectrumPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SpectrumPage"));
    QLabel* labelsLabel = MakeLabel(this, "SpectrumLabelsLabel", QStringLiteral("Подписи для линий спектра"));
    SpectrumLabelsChoice = Named(new QComboBox(this), "SpectrumLabelsChoice");
    SpectrumLabelsChoice->setInsertPolicy(QComboBox::NoInsert);
    SpectrumLabelsChoice->addItems(
        {QStringLiteral("Не подписывать амплитуды спектра"), QStringLiteral("Подписать значения амплитуд")});
    SpectrumLabelsChoice->setCurrentIndex(0);
    Describe(labelsLabel, SpectrumLabelsChoice);
    QLabel* plotLabel = MakeLabel(this, "PlotLabel", QStringLiteral("Прорисовать"));
    PlotSpectrumButton = MakeButton(this, "PlotSpectrumButton", QStringLiteral("Спектр"));
    PlotSpectrumButton->setAccessibleName(QStringLiteral("Прорисовать спектр"));
    QLabel* cleanLabel = MakeLabel(this, "ClearLabel", QStringLiteral("Очистить"));
    ClearSpectrumButton = MakeButton(this, "ClearSpectrumButton", QStringLiteral("Спектр"));
    ClearSpectrumButton->setAccessibleName(QStringLiteral("Очистить спектр"));
    QLabel* saveLabel = MakeLabel(this, "SaveLabel", QStringLiteral("Сохранить на диск"));
    SaveSpectrumPlotButton = MakeButton(this, "SaveSpectrumPlotButton", QStringLiteral("Формат  *. jpeg"));
    ExportSpectrumButton = Named(new QToolButton(this), "ExportSpectrumButton");
    ExportSpectrumButton->setFixedSize(25, 25);
    ExportSpectrumButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ExportSpectrumButton->setToolTip(QStringLiteral("Экспорт спектра Фурье в текстовый файл ( для системы Sinora )"));
    ExportSpectrumButton->setAccessibleName(
        QStringLiteral("Экспорт спектра Фурье в текстовый файл ( для системы Sinora )"));
    ExportSpectrumButton->setFocusPolicy(Qt::StrongFocus);
    QLabel* exportLabel = MakeLabel(this, "ExportLabel", QStringLiteral("Экспорт спектра Фурье в текстовый файл"));
    exportLabel->setBuddy(ExportSpectrumButton);
    SpectrumPlotPanel = MakeGraphPanel(this, "SpectrumPlotPanel");

    auto* top = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(labelsLabel), static_cast<QWidget*>(SpectrumLabelsChoice)}) top->addWidget(w);
    top->addSpacing(12);
    top->addWidget(plotLabel);
    top->addWidget(PlotSpectrumButton);
    top->addSpacing(12);
    top->addWidget(cleanLabel);
    top->addWidget(ClearSpectrumButton);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(saveLabel);
    bottom->addWidget(SaveSpectrumPlotButton);
    bottom->addSpacing(12);
    bottom->addWidget(ExportSpectrumButton);
    bottom->addWidget(exportLabel);
    bottom->addSpacing(12);
    FitSpectrumViewButton = MakeFitButton(this, "FitSpectrumViewButton");
    bottom->addWidget(FitSpectrumViewButton);
    bottom->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(bottom);
    lay->addWidget(SpectrumPlotPanel, 1);
}
