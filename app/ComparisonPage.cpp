/*
 * Puts the kept fits side by side: their curves on one plot, their errors on another and their
 * figures in a table with one column per fit. Show does the filling: it builds the columns and
 * rows, stores them as text for the clipboard, rebuilds the table and passes the fits to
 * DrawKeptFits. The canvases come from CreatePlots, not from the constructor; until then Show
 * fills the table alone. CreatePlots draws no fits itself, so a Show has to follow it. Columns
 * stand in the order of the fits, which lets SelectedFit return a column number as the fit's
 * position.
 */
#include "app/ComparisonPage.h"
#include "model/ComparisonTable.h"
#include "app/PageWidgets.h"
#include "core/AppLocale.h"
#include "plot/PlotCanvas.h"
#include "plot/GraphViews.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A white ground: the yellow and sky blue of the palette fade on the grey of the other plots.
constexpr BgrColor CompareBackColor = MakeColor(255, 255, 255);
constexpr BgrColor TablePointColor = MakeColor(96, 96, 96);

// Splits a packed 0xRRGGBB value into the channels MakeColor takes, red first: 0x102030 gives 16,
// 32, 48. The table's header uses the same KeptFitColor, so a column's title matches its curve.
BgrColor SlotColor(int slot)
{
    const uint32_t rgb = KeptFitColor(slot);
    return MakeColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
}

} // namespace

// Colour and dashes come from the fit's Slot, not from its place in the list, just as in
// DrawKeptFits; if one of the two changes alone, the legend no longer matches the curves.
QList<PlotLegendEntry> KeptFitsLegend(const KeptFits& fits)
{
    QList<PlotLegendEntry> legend;
    for (const KeptFit& f : fits.Fits()) legend.append({f.Label(), SlotColor(f.Slot), KeptFitDashes(f.Slot)});
    return legend;
}

void DrawKeptFits(PlotCanvas& fitsGraph, PlotCanvas& errorsGraph, const KeptFits& fits, const PointTable& table)
{
    // Cleared before the check for an empty list, so that removing the last fit also wipes its
    // curves.
    fitsGraph.ClearGraph();
    errorsGraph.ClearGraph();
    if (fits.IsEmpty()) return;
    // Both plots take in everything they show from the start: the table's points and every fit.
    PlotBounds fitBounds, errorBounds;
    for (const TablePoint& p : table) {
        fitBounds.AddX(p.X);
        fitBounds.AddY(p.Y);
    }
    for (const KeptFit& f : fits.Fits()) {
        for (const TablePoint& p : f.Outcome.Graph) {
            fitBounds.AddX(p.X);
            fitBounds.AddY(p.Y);
        }
        // The errors' bounds are the fit's own figures, and a run's table is sorted by X: no
        // walk over 65,535 errors per fit.
        const PointTable& e = f.Outcome.ErrorCurve;
        const ErrorStatistics& st = f.Outcome.Statistics;
        if (e.isEmpty()) continue;
        errorBounds.AddX(e.front().X);
        errorBounds.AddX(e.back().X);
        // A NaN or infinite figure can't serve as a bound, so in that case the curve's points are
        // gone through one by one.
        if (std::isfinite(st.MinAbsError) && std::isfinite(st.MaxAbsError)) {
            errorBounds.AddY(st.MinAbsError);
            errorBounds.AddY(st.MaxAbsError);
        } else {
            for (const TablePoint& p : e) errorBounds.AddY(p.Y);
        }
    }
    // Zero stays in range even when the errors lie on one side of it: errors from 2 to 5 get an
    // axis that reaches down to 0.
    errorBounds.AddY(0);
    const auto range = [](PlotCanvas& g, const PlotBounds& b) { return SetRangesAround(g, b); };
    // The points go first, the curves over them and the legend last. When SetRangesAround returns
    // false the plot stays cleared.
    if (range(fitsGraph, fitBounds)) {
        // The marks' outline is the pen's colour at the time.
        fitsGraph.PenColor = TablePointColor;
        if (!table.isEmpty()) fitsGraph.DrawPoints(table, TablePointColor, 2, TablePointColor, PointLabels::None);
        for (const KeptFit& f : fits.Fits())
            if (f.Outcome.Graph.size() >= 2)
                fitsGraph.DrawPolyline(f.Outcome.Graph, SlotColor(f.Slot), KeptFitDashes(f.Slot));
        fitsGraph.DrawLegend(KeptFitsLegend(fits));
    }
    if (range(errorsGraph, errorBounds)) {
        for (const KeptFit& f : fits.Fits())
            if (f.Outcome.ErrorCurve.size() >= 2)
                errorsGraph.DrawPolyline(f.Outcome.ErrorCurve, SlotColor(f.Slot), KeptFitDashes(f.Slot));
        errorsGraph.DrawLegend(KeptFitsLegend(fits));
    }
}

ComparisonPage::ComparisonPage(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("ComparisonPage"));
    m_removeFitButton = MakeButton(this, "RemoveFitButton", tr("Убрать"));
    m_removeFitButton->setToolTip(tr("Убрать из сравнения ряд, выбранный в таблице"));
    m_clearFitsButton = MakeButton(this, "ClearFitsButton", tr("Очистить сравнение"));
    m_fitComparisonViewButton = MakeFitButton(this, "FitComparisonViewButton");
    QLabel* saveLabel = MakeLabel(this, "LabelSaveCompare", tr("Сохранить на диск"));
    m_saveFitsPlotButton = MakeButton(this, "SaveFitsPlotButton", tr("Графики рядов"));
    m_saveErrorsPlotButton = MakeButton(this, "SaveErrorsPlotButton", tr("Графики ошибок"));
    // The buttons' own texts don't say that they save, so a screen reader gets the label in front:
    // "Сохранить на диск: Графики рядов".
    for (QPushButton* b : {m_saveFitsPlotButton, m_saveErrorsPlotButton})
        b->setAccessibleName(saveLabel->text() + QStringLiteral(": ") + b->text());
    m_fitsPlotPanel = MakeGraphPanel(this, "FitsPlotPanel");
    m_errorsPlotPanel = MakeGraphPanel(this, "ErrorsPlotPanel");
    m_fitsTable = Named(new QTableWidget(this), "FitsTable");
    m_fitsTable->setAccessibleName(tr("Показатели рядов"));
    m_fitsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fitsTable->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_fitsTable->setWordWrap(false);
    auto* copy = new QAction(m_fitsTable);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the table has the focus. The action copies the whole table
    // whatever is selected, since CopyText returns the text stored by Show.
    copy->setShortcutContext(Qt::WidgetShortcut);
    m_fitsTable->addAction(copy);
    connect(copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(CopyText()); });

    auto* bar = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(m_removeFitButton), static_cast<QWidget*>(m_clearFitsButton),
                       static_cast<QWidget*>(m_fitComparisonViewButton)})
        bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(saveLabel);
    bar->addWidget(m_saveFitsPlotButton);
    bar->addWidget(m_saveErrorsPlotButton);
    bar->addStretch(1);
    auto* plots = new QSplitter(Qt::Vertical);
    plots->addWidget(m_fitsPlotPanel);
    plots->addWidget(m_errorsPlotPanel);
    // Added height is shared 3 to 2: of 50 more pixels the fits get 30 and the errors 20.
    plots->setStretchFactor(0, 3);
    plots->setStretchFactor(1, 2);
    QSplitter* sides = PlotsBesideTable(plots, m_fitsTable);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(sides, 1);
    Ask(m_removeFitButton, PageRequest::RemoveFit);
    Ask(m_clearFitsButton, PageRequest::ClearFits);
    Ask(m_fitComparisonViewButton, PageRequest::ShowWholeComparison);
    Ask(m_saveFitsPlotButton, PageRequest::SaveFitsPlot);
    Ask(m_saveErrorsPlotButton, PageRequest::SaveErrorsPlot);
}

// Defined here because the header only declares PlotCanvas, and unique_ptr needs the complete type
// to delete it.
ComparisonPage::~ComparisonPage() = default;

void ComparisonPage::CreatePlots()
{
    // A second call changes nothing, so pointers handed out by FitsGraph and ErrorsGraph stay
    // valid.
    if (m_fits) return;
    m_fits = std::make_unique<PlotCanvas>(m_fitsPlotPanel);
    m_fits->SetTitle(tr("Сравнение рядов"));
    m_fits->SetBackColor(CompareBackColor);
    m_fits->RoundHomeGrid = true;
    m_errors = std::make_unique<PlotCanvas>(m_errorsPlotPanel);
    m_errors->SetTitle(tr("Ошибки Y - F(X) рядов сравнения"));
    m_errors->SetBackColor(CompareBackColor);
    m_errors->RoundHomeGrid = true;
}

void ComparisonPage::Show(const KeptFits& fits, const PointTable& table)
{
    QList<ComparisonColumn> columns;
    // The column holds a pointer to the fit's outcome, not a copy, so it must not be kept beyond
    // this call; what outlasts it is the text in m_copy.
    for (const KeptFit& f : fits.Fits()) columns.append({f.Label(), &f.Outcome, {}});
    const QList<ComparisonRow> rows = ComparisonRows(columns, ComparisonWords::Window, DecimalSeparator());
    m_copy = ComparisonText(columns, rows, ComparisonWords::Window);
    // Read before clear(), which drops the current cell; it is put back below, once the new
    // columns exist.
    const int current = m_fitsTable->currentColumn();
    m_fitsTable->clear();
    m_fitsTable->setColumnCount(int(columns.size()));
    m_fitsTable->setRowCount(columns.isEmpty() ? 0 : int(rows.size()));
    QStringList header, titles;
    for (const ComparisonColumn& c : columns) header.append(c.Name);
    for (const ComparisonRow& r : rows) titles.append(r.Title);
    m_fitsTable->setHorizontalHeaderLabels(header);
    m_fitsTable->setVerticalHeaderLabels(titles);
    for (int c = 0; c < int(columns.size()); ++c) {
        if (QTableWidgetItem* h = m_fitsTable->horizontalHeaderItem(c))
            h->setForeground(QColor(QRgb(KeptFitColor(fits.Fits()[c].Slot))));
        for (int r = 0; r < int(rows.size()); ++r)
            m_fitsTable->setItem(r, c, new QTableWidgetItem(rows[r].Cells.value(c)));
    }
    m_fitsTable->resizeColumnsToContents();
    // The old column is kept as far as it still exists: with column 2 current and two fits left,
    // clamp gives 1. No current cell (-1) gives 0. The check for empty is needed because clamp
    // requires its upper limit not to be below the lower one.
    if (!columns.isEmpty()) m_fitsTable->setCurrentCell(0, std::clamp(current, 0, int(columns.size()) - 1));
    m_removeFitButton->setEnabled(!fits.IsEmpty());
    m_clearFitsButton->setEnabled(!fits.IsEmpty());
    if (m_fits && m_errors) DrawKeptFits(*m_fits, *m_errors, fits, table);
}

// Goes by the current cell, not by the selection, which may span several columns.
int ComparisonPage::SelectedFit() const { return m_fitsTable->columnCount() > 0 ? m_fitsTable->currentColumn() : -1; }

QString ComparisonPage::CopyText() const { return m_copy; }
