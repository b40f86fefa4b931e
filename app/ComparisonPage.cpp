#include "app/ComparisonPage.h"
#include "app/ComparisonTable.h"
#include "app/PageWidgets.h"
#include "core/AppLocale.h"
#include "plot/PlotCanvas.h"
#include "plot/PlotViews.h"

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

BgrColor SlotColor(int slot)
{
    const uint32_t rgb = KeptFitColor(slot);
    return MakeColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
}

} // namespace

QList<PlotLegendEntry> KeptFitsLegend(const KeptFits& fits)
{
    QList<PlotLegendEntry> legend;
    for (const KeptFit& f : fits.Fits()) legend.append({f.Label(), SlotColor(f.Slot), KeptFitDashes(f.Slot)});
    return legend;
}

void DrawKeptFits(PlotCanvas& fitsGraph, PlotCanvas& errorsGraph, const KeptFits& fits, const PointTable& table)
{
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
        if (std::isfinite(st.MinAbsError) && std::isfinite(st.MaxAbsError)) {
            errorBounds.AddY(st.MinAbsError);
            errorBounds.AddY(st.MaxAbsError);
        } else {
            for (const TablePoint& p : e) errorBounds.AddY(p.Y);
        }
    }
    errorBounds.AddY(0);
    const auto range = [](PlotCanvas& g, const PlotBounds& b) { return SetRangesAround(g, b); };
    if (range(fitsGraph, fitBounds)) {
        // The marks' outline is the pen's colour at the time.
        fitsGraph.PenColor = TablePointColor;
        if (!table.isEmpty()) fitsGraph.DrawPoints(table, TablePointColor, 2, TablePointColor, QLatin1Char(' '));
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

ComparisonPage::ComparisonPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetCompare"));
    BtnRemoveFit = MakeButton(this, "BtnRemoveFit", QStringLiteral("Убрать"));
    BtnRemoveFit->setToolTip(QStringLiteral("Убрать из сравнения ряд, выбранный в таблице"));
    BtnClearFits = MakeButton(this, "BtnClearFits", QStringLiteral("Очистить сравнение"));
    BtnFitCompare = MakeFitButton(this, "BtnFitCompare");
    QLabel* saveLabel = MakeLabel(this, "LabelSaveCompare", QStringLiteral("Сохранить на диск"));
    BtnSaveFits = MakeButton(this, "BtnSaveFits", QStringLiteral("Графики рядов"));
    BtnSaveErrors = MakeButton(this, "BtnSaveErrors", QStringLiteral("Графики ошибок"));
    for (QPushButton* b : {BtnSaveFits, BtnSaveErrors})
        b->setAccessibleName(saveLabel->text() + QStringLiteral(": ") + b->text());
    PanelFits = MakeGraphPanel(this, "PanelFits");
    PanelErrors = MakeGraphPanel(this, "PanelErrors");
    TableFits = Named(new QTableWidget(this), "TableFits");
    TableFits->setAccessibleName(QStringLiteral("Показатели рядов"));
    TableFits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableFits->setSelectionMode(QAbstractItemView::ContiguousSelection);
    TableFits->setWordWrap(false);
    auto* copy = new QAction(TableFits);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    TableFits->addAction(copy);
    connect(copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(CopyText()); });

    auto* bar = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(BtnRemoveFit), static_cast<QWidget*>(BtnClearFits),
                       static_cast<QWidget*>(BtnFitCompare)})
        bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(saveLabel);
    bar->addWidget(BtnSaveFits);
    bar->addWidget(BtnSaveErrors);
    bar->addStretch(1);
    auto* plots = new QSplitter(Qt::Vertical);
    plots->addWidget(PanelFits);
    plots->addWidget(PanelErrors);
    plots->setStretchFactor(0, 3);
    plots->setStretchFactor(1, 2);
    QSplitter* sides = PlotsBesideTable(plots, TableFits);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(sides, 1);
}

ComparisonPage::~ComparisonPage() = default;

void ComparisonPage::CreatePlots()
{
    if (m_fits) return;
    m_fits = std::make_unique<PlotCanvas>(PanelFits);
    m_fits->SetTitle(QStringLiteral("Сравнение рядов"));
    m_fits->SetBackColor(CompareBackColor);
    m_fits->RoundHomeGrid = true;
    m_errors = std::make_unique<PlotCanvas>(PanelErrors);
    m_errors->SetTitle(QStringLiteral("Ошибки Y - F(X) рядов сравнения"));
    m_errors->SetBackColor(CompareBackColor);
    m_errors->RoundHomeGrid = true;
}

void ComparisonPage::Show(const KeptFits& fits, const PointTable& table)
{
    QList<ComparisonColumn> columns;
    for (const KeptFit& f : fits.Fits()) columns.append({f.Label(), &f.Outcome, {}});
    const QList<ComparisonRow> rows = ComparisonRows(columns, ComparisonWords::Window, DecimalSeparator());
    m_copy = ComparisonText(columns, rows, ComparisonWords::Window);
    const int current = TableFits->currentColumn();
    TableFits->clear();
    TableFits->setColumnCount(int(columns.size()));
    TableFits->setRowCount(columns.isEmpty() ? 0 : int(rows.size()));
    QStringList header, titles;
    for (const ComparisonColumn& c : columns) header.append(c.Name);
    for (const ComparisonRow& r : rows) titles.append(r.Title);
    TableFits->setHorizontalHeaderLabels(header);
    TableFits->setVerticalHeaderLabels(titles);
    for (int c = 0; c < int(columns.size()); ++c) {
        if (QTableWidgetItem* h = TableFits->horizontalHeaderItem(c))
            h->setForeground(QColor(QRgb(KeptFitColor(fits.Fits()[c].Slot))));
        for (int r = 0; r < int(rows.size()); ++r)
            TableFits->setItem(r, c, new QTableWidgetItem(rows[r].Cells.value(c)));
    }
    TableFits->resizeColumnsToContents();
    if (!columns.isEmpty()) TableFits->setCurrentCell(0, std::clamp(current, 0, int(columns.size()) - 1));
    BtnRemoveFit->setEnabled(!fits.IsEmpty());
    BtnClearFits->setEnabled(!fits.IsEmpty());
    if (m_fits && m_errors) DrawKeptFits(*m_fits, *m_errors, fits, table);
}

int ComparisonPage::SelectedFit() const { return TableFits->columnCount() > 0 ? TableFits->currentColumn() : -1; }

QString ComparisonPage::CopyText() const { return m_copy; }
