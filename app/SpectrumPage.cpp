/*
 * Builds the page that shows the spectrum plot, with controls to draw, clear, label, fit and save
 * it. The constructor does all the work: it creates the controls, lays them out in two rows above
 * the plot panel and pairs each button with a page request. The plotting and saving themselves are
 * not done here. The label list and the panel are handed on through the accessors in the header.
 */
#include "app/SpectrumPage.h"
#include "app/PageWidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

SpectrumPage::SpectrumPage(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("SpectrumPage"));
    QLabel* labelsLabel = MakeLabel(this, "SpectrumLabelsLabel", tr("Подписи для линий спектра"));
    m_spectrumLabelsChoice = Named(new QComboBox(this), "SpectrumLabelsChoice");
    m_spectrumLabelsChoice->setInsertPolicy(QComboBox::NoInsert);
    // The order of the entries matters to code that reads the choice by index: 0 leaves the stems
    // without labels, 1 writes the amplitudes.
    m_spectrumLabelsChoice->addItems(
        {tr("Не подписывать амплитуды спектра"), tr("Подписать значения амплитуд")});
    m_spectrumLabelsChoice->setCurrentIndex(0);
    Describe(labelsLabel, m_spectrumLabelsChoice);
    QLabel* plotLabel = MakeLabel(this, "PlotLabel", tr("Прорисовать"));
    m_plotSpectrumButton = MakeButton(this, "PlotSpectrumButton", tr("Спектр"));
    // This button and the clearing one carry the same caption and differ only by the label beside
    // them, so each gets an accessible name that says what it does.
    m_plotSpectrumButton->setAccessibleName(tr("Прорисовать спектр"));
    QLabel* cleanLabel = MakeLabel(this, "ClearLabel", tr("Очистить"));
    m_clearSpectrumButton = MakeButton(this, "ClearSpectrumButton", tr("Спектр"));
    m_clearSpectrumButton->setAccessibleName(tr("Очистить спектр"));
    QLabel* saveLabel = MakeLabel(this, "SaveLabel", tr("Сохранить на диск"));
    m_saveSpectrumPlotButton = MakeButton(this, "SaveSpectrumPlotButton", tr("Формат  *. jpeg"));
    m_exportSpectrumButton = Named(new QToolButton(this), "ExportSpectrumButton");
    m_exportSpectrumButton->setFixedSize(25, 25);
    m_exportSpectrumButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // The button shows an icon and no caption, so the tooltip and the accessible name have to
    // carry its meaning.
    m_exportSpectrumButton->setToolTip(tr("Экспорт спектра Фурье в текстовый файл ( для системы Sinora )"));
    m_exportSpectrumButton->setAccessibleName(
        tr("Экспорт спектра Фурье в текстовый файл ( для системы Sinora )"));
    // A QToolButton takes focus only by Tab by default; StrongFocus lets a click give it focus as
    // well, as with the push buttons.
    m_exportSpectrumButton->setFocusPolicy(Qt::StrongFocus);
    QLabel* exportLabel = MakeLabel(this, "ExportLabel", tr("Экспорт спектра Фурье в текстовый файл"));
    exportLabel->setBuddy(m_exportSpectrumButton);
    m_spectrumPlotPanel = MakeGraphPanel(this, "SpectrumPlotPanel");

    auto* top = new QHBoxLayout;
    // The casts give the braced list one element type; a QLabel pointer next to a QComboBox
    // pointer would not let the compiler deduce it.
    for (QWidget* w : {static_cast<QWidget*>(labelsLabel), static_cast<QWidget*>(m_spectrumLabelsChoice)}) top->addWidget(w);
    top->addSpacing(12);
    top->addWidget(plotLabel);
    top->addWidget(m_plotSpectrumButton);
    top->addSpacing(12);
    top->addWidget(cleanLabel);
    top->addWidget(m_clearSpectrumButton);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(saveLabel);
    bottom->addWidget(m_saveSpectrumPlotButton);
    bottom->addSpacing(12);
    bottom->addWidget(m_exportSpectrumButton);
    bottom->addWidget(exportLabel);
    bottom->addSpacing(12);
    m_fitSpectrumViewButton = MakeFitButton(this, "FitSpectrumViewButton");
    bottom->addWidget(m_fitSpectrumViewButton);
    bottom->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(bottom);
    // The stretch of 1 gives spare height to the plot, while the two rows of tools keep their own.
    lay->addWidget(m_spectrumPlotPanel, 1);
    Ask(m_plotSpectrumButton, PageRequest::PlotSpectrum);
    Ask(m_clearSpectrumButton, PageRequest::ClearSpectrum);
    Ask(m_fitSpectrumViewButton, PageRequest::ShowWholeSpectrum);
    Ask(m_saveSpectrumPlotButton, PageRequest::SaveSpectrumPlot);
    Ask(m_exportSpectrumButton, PageRequest::ExportSpectrum);
}
