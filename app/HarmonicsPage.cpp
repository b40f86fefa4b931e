/*
 * Builds the page that lists a run's coefficients with check marks beside a plot panel, and keeps
 * the list, its width and the copied numbers in step. SetBasisList is the entry point: it gives
 * the model its rows, stores the coefficients and hides the column a least-squares result doesn't
 * have. CopyText takes its numbers from the stored table, not from the displayed texts, so
 * m_coeffs has to belong to the rows in the model. Drawing is not done here: the buttons and the
 * colour lamp are tied to page requests.
 */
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

HarmonicsPage::HarmonicsPage(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("HarmonicsPage"));
    QLabel* listLabel =
        MakeLabel(this, "HarmonicsLabel", tr("Выбор коэффициентов аппроксимации (спектра) для прорисовки"));
    listLabel->setAlignment(Qt::AlignCenter);
    listLabel->setWordWrap(true);
    QStringList headers;
    for (int c = 0; c < kBasisListColumns; ++c) headers << BasisListHeader(c);
    m_items = new CheckListModel(headers, this);
    // The numbers go with the rows: a cleared list copies nothing of an older result.
    connect(m_items, &QAbstractItemModel::modelReset, this, [this] {
        // The model is handed out by BasisItems and can be emptied without SetBasisList, hence the
        // signal. A reset that leaves rows doesn't touch the table; SetBasisList assigns the new
        // one itself.
        if (m_items->rowCount() == 0) m_coeffs = CoefficientTable{};
    });
    m_harmonicsList = Named(new QTreeView(this), "HarmonicsList");
    m_harmonicsList->setModel(m_items);
    m_harmonicsList->setRootIsDecorated(false);
    m_harmonicsList->setItemsExpandable(false);
    // With equal heights the view needn't measure row after row, which would call for the texts of
    // a long list at once.
    m_harmonicsList->setUniformRowHeights(true);
    m_harmonicsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_harmonicsList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_harmonicsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    AddCopyCommand(m_harmonicsList, [this] { return CopyText(); });
    m_harmonicsList->header()->setSectionsClickable(false);
    m_harmonicsList->header()->setSectionsMovable(false);
    // A tree view stretches its last column by default, which would override the widths set below.
    // Fixed sections also keep the user from dragging a column, since FitListWidth is not run on a
    // drag.
    m_harmonicsList->header()->setStretchLastSection(false);
    m_harmonicsList->header()->setSectionResizeMode(QHeaderView::Fixed);
    // Column widths from the widest text each column can hold in the list's font: the check box
    // and a five-digit index, then two exponent-6 numbers; no number is ever cut.
    const QFontMetrics fm = m_harmonicsList->fontMetrics();
    QStyle* st = m_harmonicsList->style();
    // The delegate leaves the focus margin plus one pixel on both sides of a text; two more pixels
    // are spare. A focus margin of 2 gives 2 * 3 + 2 = 8.
    const int margin = 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_harmonicsList) + 1) + 2;
    const int check = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_harmonicsList)
                      + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, m_harmonicsList);
    // Measured with the decimal separator in use, as its width may differ between a point and a
    // comma.
    const int number = fm.horizontalAdvance(WidestExp6Text(DecimalSeparator())) + margin;
    // 50 and 80 pixels are lower limits for small fonts. With 19 pixels for the check box, 35 for
    // the digits and a margin of 8, the first column gets 62.
    m_harmonicsList->setColumnWidth(0, std::max(50, check + fm.horizontalAdvance(QStringLiteral("88888")) + margin));
    m_harmonicsList->setColumnWidth(1, std::max(80, number));
    m_harmonicsList->setColumnWidth(2, std::max(80, number));
    // Has to follow the setColumnWidth calls, whose widths it adds up.
    FitListWidth();
    Describe(listLabel, m_harmonicsList);

    QLabel* pointsLabel = MakeLabel(this, "PlotPointsLabel", tr("Прорисовать"));
    m_plotTablePointsButton = MakeButton(this, "PlotTablePointsButton", tr("Все точки"));
    QLabel* allLabel = MakeLabel(this, "PlotAllLabel", tr("Прорисовать"));
    m_harmonicsColourLamp = MakeLamp(this, "HarmonicsColourLamp", tr("Выбор цвета аппроксимирующего ряда "));
    m_plotAllHarmonicsButton = MakeButton(this, "PlotAllHarmonicsButton", tr("Все коэфф."));
    QLabel* tickedLabel = MakeLabel(this, "PlotTickedLabel", tr("Прорисовать"));
    m_plotTickedHarmonicsButton = MakeButton(this, "PlotTickedHarmonicsButton", tr("Выбр. коэфф."));
    QLabel* cleanLabel = MakeLabel(this, "ClearLabel", tr("Графики"));
    m_clearHarmonicsPlotButton = MakeButton(this, "ClearHarmonicsPlotButton", tr("Очистить"));
    QLabel* saveLabel = MakeLabel(this, "SaveLabel", tr("Сохранить на диск"));
    m_saveHarmonicsPlotButton = MakeButton(this, "SaveHarmonicsPlotButton", tr("Формат *. jpeg"));
    m_harmonicsPlotPanel = MakeGraphPanel(this, "HarmonicsPlotPanel");

    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    auto group = [](QHBoxLayout* bar, std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws) bar->addWidget(w);
        bar->addSpacing(12);
    };
    group(top, {pointsLabel, m_plotTablePointsButton});
    group(top, {allLabel, m_harmonicsColourLamp, m_plotAllHarmonicsButton});
    group(top, {tickedLabel, m_plotTickedHarmonicsButton});
    top->addStretch(1);
    m_fitHarmonicsViewButton = MakeFitButton(this, "FitHarmonicsViewButton");
    group(bottom, {cleanLabel, m_clearHarmonicsPlotButton});
    group(bottom, {m_fitHarmonicsViewButton});
    group(bottom, {saveLabel, m_saveHarmonicsPlotButton});
    bottom->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(m_harmonicsList, 1);
    auto* rightSide = new QVBoxLayout;
    rightSide->addLayout(top);
    rightSide->addLayout(bottom);
    rightSide->addWidget(m_harmonicsPlotPanel, 1);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(left);
    // The list's side keeps its fixed width and the plot's side takes the rest of the window.
    lay->addLayout(rightSide, 1);
    Ask(m_harmonicsColourLamp, PageRequest::ChooseHarmonicsColour);
    Ask(m_plotTablePointsButton, PageRequest::PlotTablePoints);
    Ask(m_plotAllHarmonicsButton, PageRequest::PlotAllHarmonics);
    Ask(m_plotTickedHarmonicsButton, PageRequest::PlotTickedHarmonics);
    Ask(m_clearHarmonicsPlotButton, PageRequest::ClearHarmonicsPlot);
    Ask(m_fitHarmonicsViewButton, PageRequest::ShowWholeHarmonicsPlot);
    Ask(m_saveHarmonicsPlotButton, PageRequest::SaveHarmonicsPlot);
}

void HarmonicsPage::SetBasisList(const CoefficientTable& coeffs)
{
    const int rows = int(coeffs.Rows());
    // The lambda holds its own copy of the coefficients, because texts are made later, when the
    // caller's table may be gone.
    m_items->SetRows(rows, [coeffs](int row, int col) { return BasisListText(coeffs, row, col); });
    // Assigned after SetRows, so that a reset during that call can't empty the new table.
    m_coeffs = rows > 0 ? coeffs : CoefficientTable{};
    // A least-squares result has no Bn: its column goes while such a result is shown.
    m_harmonicsList->setColumnHidden(2, rows > 0 && coeffs.LeastSquares);
    // Comes after the column is hidden or shown again, because hidden columns don't count towards
    // the width.
    FitListWidth();
}

// Columns hidden in the list are left out of the copy too: for a least-squares result column 2 is
// skipped. The selected row numbers serve as positions in m_coeffs.
QString HarmonicsPage::CopyText() const
{
    QList<int> cols;
    for (int c = 0; c < kBasisListColumns; ++c)
        if (!m_harmonicsList->isColumnHidden(c)) cols << c;
    return CoefficientsCopyText(m_coeffs, SelectedRowsOrAll(m_harmonicsList), cols, DecimalSeparator());
}

// Room for the scroll bar is counted even while it is not shown, so its appearance never covers a
// column. With a frame of 1, a bar of 17 and columns of 62, 90 and 90 the width is 2 + 17 + 242 =
// 261; with the last one hidden it is 171.
void HarmonicsPage::FitListWidth()
{
    int width = 2 * m_harmonicsList->frameWidth() + m_harmonicsList->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_items->columnCount(); ++c)
        if (!m_harmonicsList->isColumnHidden(c)) width += m_harmonicsList->columnWidth(c);
    m_harmonicsList->setFixedWidth(width);
}
