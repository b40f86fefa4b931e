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
    setObjectName(QStringLiteral("TabSheetSpectr"));
    QLabel* labelsLabel = MakeLabel(this, "Label15", QStringLiteral("Подписи для линий спектра"));
    CBoxSpectrSScript = Named(new QComboBox(this), "CBoxSpectrSScript");
    CBoxSpectrSScript->setInsertPolicy(QComboBox::NoInsert);
    CBoxSpectrSScript->addItems(
        {QStringLiteral("Не подписывать амплитуды спектра"), QStringLiteral("Подписать значения амплитуд")});
    CBoxSpectrSScript->setCurrentIndex(0);
    Describe(labelsLabel, CBoxSpectrSScript);
    QLabel* plotLabel = MakeLabel(this, "Label16", QStringLiteral("Прорисовать"));
    BtnSpecrtRefresh = MakeButton(this, "BtnSpecrtRefresh", QStringLiteral("Спектр"));
    BtnSpecrtRefresh->setAccessibleName(QStringLiteral("Прорисовать спектр"));
    QLabel* cleanLabel = MakeLabel(this, "Label17", QStringLiteral("Очистить"));
    BtnSpectrClean = MakeButton(this, "BtnSpectrClean", QStringLiteral("Спектр"));
    BtnSpectrClean->setAccessibleName(QStringLiteral("Очистить спектр"));
    QLabel* saveLabel = MakeLabel(this, "Label18", QStringLiteral("Сохранить на диск"));
    BtnSaveSpectrAsJPEG = MakeButton(this, "BtnSaveSpectrAsJPEG", QStringLiteral("Формат  *. jpeg"));
    BitBtnExportSpectr = Named(new QToolButton(this), "BitBtnExportSpectr");
    BitBtnExportSpectr->setFixedSize(25, 25);
    BitBtnExportSpectr->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BitBtnExportSpectr->setToolTip(QStringLiteral("Экспорт спектра Фурье в текстовый файл ( для системы Sinora )"));
    BitBtnExportSpectr->setAccessibleName(
        QStringLiteral("Экспорт спектра Фурье в текстовый файл ( для системы Sinora )"));
    BitBtnExportSpectr->setFocusPolicy(Qt::StrongFocus);
    QLabel* exportLabel = MakeLabel(this, "Label19", QStringLiteral("Экспорт спектра Фурье в текстовый файл"));
    exportLabel->setBuddy(BitBtnExportSpectr);
    PanelSpectr = MakeGraphPanel(this, "PanelSpectr");

    auto* top = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(labelsLabel), static_cast<QWidget*>(CBoxSpectrSScript)}) top->addWidget(w);
    top->addSpacing(12);
    top->addWidget(plotLabel);
    top->addWidget(BtnSpecrtRefresh);
    top->addSpacing(12);
    top->addWidget(cleanLabel);
    top->addWidget(BtnSpectrClean);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(saveLabel);
    bottom->addWidget(BtnSaveSpectrAsJPEG);
    bottom->addSpacing(12);
    bottom->addWidget(BitBtnExportSpectr);
    bottom->addWidget(exportLabel);
    bottom->addSpacing(12);
    BtnFitSpectr = MakeFitButton(this, "BtnFitSpectr");
    bottom->addWidget(BtnFitSpectr);
    bottom->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(bottom);
    lay->addWidget(PanelSpectr, 1);
}
