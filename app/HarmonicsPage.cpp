#include "app/HarmonicsPage.h"
#include "app/PageWidgets.h"
#include "widgets/Controls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

HarmonicsPage::HarmonicsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetBasis"));
    QLabel* listLabel = MakeLabel(this, "Label5", QStringLiteral("Выбор коэффициентов аппроксимации (спектра) для прорисовки"));
    listLabel->setAlignment(Qt::AlignCenter);
    listLabel->setWordWrap(true);
    LViewBasis = Named(new QTreeWidget(this), "LViewBasis");
    LViewBasis->setRootIsDecorated(false);
    LViewBasis->setUniformRowHeights(true);
    LViewBasis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LViewBasis->setColumnCount(3);
    LViewBasis->setHeaderLabels({QStringLiteral(" n"), QStringLiteral("An"), QStringLiteral("Bn")});
    LViewBasis->header()->setSectionsClickable(false);
    LViewBasis->header()->setSectionsMovable(false);
    LViewBasis->header()->setStretchLastSection(false);
    LViewBasis->header()->setSectionResizeMode(QHeaderView::Fixed);
    LViewBasis->setColumnWidth(0, 50);
    LViewBasis->setColumnWidth(1, 80);
    LViewBasis->setColumnWidth(2, 80);
    LViewBasis->setFixedWidth(50 + 80 + 80 + 24);
    Describe(listLabel, LViewBasis);

    QLabel* pointsLabel = MakeLabel(this, "Label20", QStringLiteral("Прорисовать"));
    BtnShowAllPoint = MakeButton(this, "BtnShowAllPoint", QStringLiteral("Все точки"));
    QLabel* allLabel = MakeLabel(this, "Label21", QStringLiteral("Прорисовать"));
    STxtLampBasis = MakeLamp(this, "STxtLampBasis", QStringLiteral("Выбор цвета аппроксимирующего ряда "));
    BtnShowAllBasis = MakeButton(this, "BtnShowAllBasis", QStringLiteral("Все коэфф."));
    QLabel* tickedLabel = MakeLabel(this, "Label22", QStringLiteral("Прорисовать"));
    BtnShowBasis = MakeButton(this, "BtnShowBasis", QStringLiteral("Выбр. коэфф."));
    QLabel* cleanLabel = MakeLabel(this, "Label23", QStringLiteral("Графики"));
    BtnBasisClean = MakeButton(this, "BtnBasisClean", QStringLiteral("Очистить"));
    QLabel* saveLabel = MakeLabel(this, "Label24", QStringLiteral("Сохранить на диск"));
    BtnSaveBasisAsJPEG = MakeButton(this, "BtnSaveBasisAsJPEG", QStringLiteral("Формат *. jpeg"));
    PanelBasis = MakeGraphPanel(this, "PanelBasis");

    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    auto group = [](QHBoxLayout* bar, std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws) bar->addWidget(w);
        bar->addSpacing(12);
    };
    group(top, {pointsLabel, BtnShowAllPoint});
    group(top, {allLabel, STxtLampBasis, BtnShowAllBasis});
    group(top, {tickedLabel, BtnShowBasis});
    top->addStretch(1);
    BtnFitBasis = MakeFitButton(this, "BtnFitBasis");
    group(bottom, {cleanLabel, BtnBasisClean});
    group(bottom, {BtnFitBasis});
    group(bottom, {saveLabel, BtnSaveBasisAsJPEG});
    bottom->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(LViewBasis, 1);
    auto* rightSide = new QVBoxLayout;
    rightSide->addLayout(top);
    rightSide->addLayout(bottom);
    rightSide->addWidget(PanelBasis, 1);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(left);
    lay->addLayout(rightSide, 1);
}

void HarmonicsPage::SetBasisList(const QList<QStringList>& items)
{
    QTreeWidget* list = LViewBasis;
    const QSignalBlocker block(list);
    list->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(items.size());
    for (const QStringList& texts : items) {
        auto* it = new QTreeWidgetItem(texts);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Unchecked);
        rows.append(it);
    }
    list->addTopLevelItems(rows);
}
