#include "app/HarmonicsPage.h"
#include <algorithm>
#include <QStyle>
#include <QScrollBar>
#include "core/NumberText.h"
#include "core/AppLocale.h"
#include "app/PageWidgets.h"
#include "widgets/CheckListModel.h"
#include "widgets/StaticText.h"
#include "widgets/CopyCommand.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

HarmonicsPage::HarmonicsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HarmonicsPage"));
    QLabel* listLabel =
        MakeLabel(this, "HarmonicsLabel", QStringLiteral("Выбор коэффициентов аппроксимации (спектра) для прорисовки"));
    listLabel->setAlignment(Qt::AlignCenter);
    listLabel->setWordWrap(true);
    QStringList headers;
    for (int c = 0; c < kBasisListColumns; ++c) headers << BasisListHeader(c);
    m_items = new CheckListModel(headers, this);
    // The numbers go with the rows: a cleared list copies nothing of an older result.
    connect(m_items, &QAbstractItemModel::modelReset, this, [this] {
        if (m_items->rowCount() == 0) m_coeffs = CoefficientTable{};
    });
    HarmonicsList = Named(new QTreeView(this), "HarmonicsList");
    HarmonicsList->setModel(m_items);
    HarmonicsList->setRootIsDecorated(false);
    HarmonicsList->setItemsExpandable(false);
    HarmonicsList->setUniformRowHeights(true);
    HarmonicsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    HarmonicsList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    HarmonicsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    AddCopyCommand(HarmonicsList, [this] { return CopyText(); });
    HarmonicsList->header()->setSectionsClickable(false);
    HarmonicsList->header()->setSectionsMovable(false);
    HarmonicsList->header()->setStretchLastSection(false);
    HarmonicsList->header()->setSectionResizeMode(QHeaderView::Fixed);
    // Column widths from the widest text each column can hold in the list's font: the check box
    // and a five-digit index, then two exponent-6 numbers; no number is ever cut.
    const QFontMetrics fm = HarmonicsList->fontMetrics();
    QStyle* st = HarmonicsList->style();
    const int margin = 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, HarmonicsList) + 1) + 2;
    const int check = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, HarmonicsList)
                      + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, HarmonicsList);
    const int number = fm.horizontalAdvance(WidestExp6Text(DecimalSeparator())) + margin;
    HarmonicsList->setColumnWidth(0, std::max(50, check + fm.horizontalAdvance(QStringLiteral("88888")) + margin));
    HarmonicsList->setColumnWidth(1, std::max(80, number));
    HarmonicsList->setColumnWidth(2, std::max(80, number));
    FitListWidth();
    Describe(listLabel, HarmonicsList);

    QLabel* pointsLabel = MakeLabel(this, "PlotPointsLabel", QStringLiteral("Прорисовать"));
    PlotTablePointsButton = MakeButton(this, "PlotTablePointsButton", QStringLiteral("Все точки"));
    QLabel* allLabel = MakeLabel(this, "PlotAllLabel", QStringLiteral("Прорисовать"));
    HarmonicsColourLamp = MakeLamp(this, "HarmonicsColourLamp", QStringLiteral("Выбор цвета аппроксимирующего ряда "));
    PlotAllHarmonicsButton = MakeButton(this, "PlotAllHarmonicsButton", QStringLiteral("Все коэфф."));
    QLabel* tickedLabel = MakeLabel(this, "PlotTickedLabel", QStringLiteral("Прорисовать"));
    PlotTickedHarmonicsButton = MakeButton(this, "PlotTickedHarmonicsButton", QStringLiteral("Выбр. коэфф."));
    QLabel* cleanLabel = MakeLabel(this, "ClearLabel", QStringLiteral("Графики"));
    ClearHarmonicsPlotButton = MakeButton(this, "ClearHarmonicsPlotButton", QStringLiteral("Очистить"));
    QLabel* saveLabel = MakeLabel(this, "SaveLabel", QStringLiteral("Сохранить на диск"));
    SaveHarmonicsPlotButton = MakeButton(this, "SaveHarmonicsPlotButton", QStringLiteral("Формат *. jpeg"));
    HarmonicsPlotPanel = MakeGraphPanel(this, "HarmonicsPlotPanel");

    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    auto group = [](QHBoxLayout* bar, std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws) bar->addWidget(w);
        bar->addSpacing(12);
    };
    group(top, {pointsLabel, PlotTablePointsButton});
    group(top, {allLabel, HarmonicsColourLamp, PlotAllHarmonicsButton});
    group(top, {tickedLabel, PlotTickedHarmonicsButton});
    top->addStretch(1);
    FitHarmonicsViewButton = MakeFitButton(this, "FitHarmonicsViewButton");
    group(bottom, {cleanLabel, ClearHarmonicsPlotButton});
    group(bottom, {FitHarmonicsViewButton});
    group(bottom, {saveLabel, SaveHarmonicsPlotButton});
    bottom->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(HarmonicsList, 1);
    auto* rightSide = new QVBoxLayout;
    rightSide->addLayout(top);
    rightSide->addLayout(bottom);
    rightSide->addWidget(HarmonicsPlotPanel, 1);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(left);
    lay->addLayout(rightSide, 1);
}

void HarmonicsPage::SetBasisList(const CoefficientTable& coeffs)
{
    const int rows = int(coeffs.Rows());
    m_items->SetRows(rows, [coeffs](int row, int col) { return BasisListText(coeffs, row, col); });
    m_coeffs = rows > 0 ? coeffs : CoefficientTable{};
    // A least-squares result has no Bn: its column goes while such a result is shown.
    HarmonicsList->setColumnHidden(2, rows > 0 && coeffs.LeastSquares);
    FitListWidth();
}

QString HarmonicsPage::CopyText() const
{
    QList<int> cols;
    for (int c = 0; c < kBasisListColumns; ++c)
        if (!HarmonicsList->isColumnHidden(c)) cols << c;
    return CoefficientsCopyText(m_coeffs, SelectedRowsOrAll(HarmonicsList), cols, DecimalSeparator());
}

void HarmonicsPage::FitListWidth()
{
    int width = 2 * HarmonicsList->frameWidth() + HarmonicsList->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_items->columnCount(); ++c)
        if (!HarmonicsList->isColumnHidden(c)) width += HarmonicsList->columnWidth(c);
    HarmonicsList->setFixedWidth(width);
}
