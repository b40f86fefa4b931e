#include "app/HarmonicsPage.h"
#include <algorithm>
#include <QStyle>
#include <QScrollBar>
#include "core/NumberText.h"
#include "core/AppLocale.h"
#include "app/PageWidgets.h"
#include "widgets/CheckListModel.h"
#include "widgets/Controls.h"
#include "widgets/CopyCommand.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

HarmonicsPage::HarmonicsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetBasis"));
    QLabel* listLabel =
        MakeLabel(this, "Label5", QStringLiteral("Выбор коэффициентов аппроксимации (спектра) для прорисовки"));
    listLabel->setAlignment(Qt::AlignCenter);
    listLabel->setWordWrap(true);
    QStringList headers;
    for (int c = 0; c < kBasisListColumns; ++c) headers << BasisListHeader(c);
    m_items = new CheckListModel(headers, this);
    // The numbers go with the rows: a cleared list copies nothing of an older result.
    connect(m_items, &QAbstractItemModel::modelReset, this, [this] {
        if (m_items->rowCount() == 0) m_coeffs = CoefficientTable{};
    });
    LViewBasis = Named(new QTreeView(this), "LViewBasis");
    LViewBasis->setModel(m_items);
    LViewBasis->setRootIsDecorated(false);
    LViewBasis->setItemsExpandable(false);
    LViewBasis->setUniformRowHeights(true);
    LViewBasis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LViewBasis->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LViewBasis->setSelectionBehavior(QAbstractItemView::SelectRows);
    AddCopyCommand(LViewBasis, [this] { return CopyText(); });
    LViewBasis->header()->setSectionsClickable(false);
    LViewBasis->header()->setSectionsMovable(false);
    LViewBasis->header()->setStretchLastSection(false);
    LViewBasis->header()->setSectionResizeMode(QHeaderView::Fixed);
    // Column widths from the widest text each column can hold in the list's font: the check box
    // and a five-digit index, then two exponent-6 numbers; no number is ever cut.
    const QFontMetrics fm = LViewBasis->fontMetrics();
    QStyle* st = LViewBasis->style();
    const int margin = 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, LViewBasis) + 1) + 2;
    const int check = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, LViewBasis)
                      + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, LViewBasis);
    const int number = fm.horizontalAdvance(WidestExp6Text(DecimalSeparator())) + margin;
    LViewBasis->setColumnWidth(0, std::max(50, check + fm.horizontalAdvance(QStringLiteral("88888")) + margin));
    LViewBasis->setColumnWidth(1, std::max(80, number));
    LViewBasis->setColumnWidth(2, std::max(80, number));
    FitListWidth();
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

void HarmonicsPage::SetBasisList(const CoefficientTable& coeffs)
{
    const int rows = int(coeffs.Rows());
    m_items->SetRows(rows, [coeffs](int row, int col) { return BasisListText(coeffs, row, col); });
    m_coeffs = rows > 0 ? coeffs : CoefficientTable{};
    // A least-squares result has no Bn: its column goes while such a result is shown.
    LViewBasis->setColumnHidden(2, rows > 0 && coeffs.LeastSquares);
    FitListWidth();
}

QString HarmonicsPage::CopyText() const
{
    QList<int> cols;
    for (int c = 0; c < kBasisListColumns; ++c)
        if (!LViewBasis->isColumnHidden(c)) cols << c;
    return CoefficientsCopyText(m_coeffs, SelectedRowsOrAll(LViewBasis), cols, DecimalSeparator());
}

void HarmonicsPage::FitListWidth()
{
    int width = 2 * LViewBasis->frameWidth() + LViewBasis->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_items->columnCount(); ++c)
        if (!LViewBasis->isColumnHidden(c)) width += LViewBasis->columnWidth(c);
    LViewBasis->setFixedWidth(width);
}
