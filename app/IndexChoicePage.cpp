/*
 * Shows the result of a scan over series indices as a table and as a plot of two error curves, and
 * lets the user pick an index. Show stores the scan in m_scan, fills the table and calls Draw; the
 * selection, the pixel lookup, the copied text and the plot then read m_scan, so table rows and
 * m_scan.Rows must stay in the same order. A double click or Enter in the table emits IndexChosen.
 * The canvas is made by CreatePlots, which draws a scan that was shown before it.
 */
#include "app/IndexChoicePage.h"
#include "model/Approximation.h"
#include "app/PageWidgets.h"
#include "core/AppLocale.h"
#include "core/NumberText.h"
#include "plot/PlotCanvas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr BgrColor ScanBackColor = MakeColor(255, 255, 255);
constexpr BgrColor ErrorColor = MakeColor(0, 0, 200);
// The plot's title names these two colours in words, so they have to change together with it.
constexpr BgrColor ValidationColor = MakeColor(200, 0, 0);
constexpr BgrColor RecommendedColor = MakeColor(0, 150, 0);
constexpr BgrColor LowDigitsColor = MakeColor(200, 200, 200);

// NaN stands for a figure that doesn't exist, and its cell stays blank instead of showing a
// number.
QString Cell(Extended v) { return std::isnan(v) ? QString() : FloatToText(v); }

// The digits are shown for a least-squares scan only; for another family the column stays blank.
QString DigitsCell(const IndexScanRow& r, bool leastSquares)
{
    return leastSquares && !std::isnan(r.Digits) ? IntToText(TrustedDigits(r.Digits)) : QString();
}

// An unknown digit count (NaN) is not treated as low, so such a row is not shaded.
bool LowDigits(const IndexScanRow& r) { return !std::isnan(r.Digits) && TrustedDigits(r.Digits) < kTrustedDigitsFloor; }

} // namespace

IndexChoicePage::IndexChoicePage(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("IndexChoicePage"));
    m_scanButton = MakeButton(this, "ScanPageButton", tr("Подобрать индекс ряда"));
    m_fitScanViewButton = MakeFitButton(this, "FitScanViewButton");
    QLabel* saveLabel = MakeLabel(this, "LabelSaveScan", tr("Сохранить на диск"));
    m_saveScanPlotButton = MakeButton(this, "SaveScanPlotButton", tr("График ошибок"));
    m_saveScanPlotButton->setAccessibleName(saveLabel->text() + QStringLiteral(": ") + m_saveScanPlotButton->text());
    m_scanPlotPanel = MakeGraphPanel(this, "ScanPlotPanel");
    m_scanTable = Named(new QTableWidget(this), "ScanTable");
    m_scanTable->setAccessibleName(tr("Ошибки по индексам ряда"));
    m_scanTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_scanTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_scanTable->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_scanTable->setWordWrap(false);
    m_scanTable->setColumnCount(5);
    m_scanTable->setHorizontalHeaderLabels(ColumnTitles());
    m_scanTable->verticalHeader()->hide();
    // Lets eventFilter see Enter before the table handles it.
    m_scanTable->installEventFilter(this);
    auto* copy = new QAction(m_scanTable);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    m_scanTable->addAction(copy);
    connect(copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(CopyText()); });
    // The signal's row and column aren't needed, as a double click has already made its cell
    // current. An index of 0 means no row and is not sent on.
    connect(m_scanTable, &QTableWidget::cellDoubleClicked, this, [this] {
        if (const int n = SelectedIndex(); n > 0) Q_EMIT IndexChosen(n);
    });
    m_scanNote = MakeLabel(this, "ScanNote", IndexScanNote());
    m_scanNote->setWordWrap(true);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_scanButton);
    bar->addWidget(m_fitScanViewButton);
    bar->addSpacing(12);
    bar->addWidget(saveLabel);
    bar->addWidget(m_saveScanPlotButton);
    bar->addStretch(1);
    QSplitter* sides = PlotsBesideTable(m_scanPlotPanel, m_scanTable);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(sides, 1);
    lay->addWidget(m_scanNote);
    Ask(m_scanButton, PageRequest::ScanIndices);
    Ask(m_fitScanViewButton, PageRequest::ShowWholeScanPlot);
    Ask(m_saveScanPlotButton, PageRequest::SaveScanPlot);
}

IndexChoicePage::~IndexChoicePage() = default;

QStringList IndexChoicePage::ColumnTitles()
{
    return {tr("n"), tr("E, %"), tr("V, %"), tr("M"), tr("Цифры")};
}

// Handles both the main Return key and the keypad's Enter. The key is consumed even when no row is
// current; other events go on to the base class.
bool IndexChoicePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scanTable && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (const int n = SelectedIndex(); n > 0) Q_EMIT IndexChosen(n);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IndexChoicePage::CreatePlots()
{
    if (m_graph) return;
    m_graph = std::make_unique<PlotCanvas>(m_scanPlotPanel);
    m_graph->SetTitle(tr("E (синий) и V (красный) от индекса n"));
    m_graph->SetBackColor(ScanBackColor);
    m_graph->RoundHomeGrid = true;
    // The canvas expects logarithms with this switch on, and Draw passes it log10 values, so the
    // two must change together.
    m_graph->LogY = true;
    // Show may have come before the canvas existed; without this call its scan would stay undrawn
    // until the next one.
    Draw();
}

// The scan is copied first, because making a cell current and drawing below rely on m_scan already
// matching the new rows.
void IndexChoicePage::Show(const IndexScanResult& scan)
{
    m_scan = scan;
    const bool leastSquares = scan.Family == SeriesFamily::LeastSquares;
    m_scanTable->setRowCount(int(scan.Rows.size()));
    for (int i = 0; i < int(scan.Rows.size()); ++i) {
        const IndexScanRow& r = scan.Rows[i];
        const QString cells[] = {IntToText(r.N), Cell(r.RelativeError), Cell(r.ValidationError), Cell(r.MaxAbsError),
                                 DigitsCell(r, leastSquares)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The same green as RecommendedColor, so the row and the line on the plot are
            // recognised as one.
            if (r.N == scan.Recommended) item->setForeground(QColor(0, 150, 0));
            if (LowDigits(r)) item->setBackground(QColor(220, 220, 220));
            m_scanTable->setItem(i, c, item);
        }
    }
    m_scanTable->resizeColumnsToContents();
    // Index n is expected in row n - 1, so the scan's rows must run 1, 2, 3 without gaps. Without
    // a recommendation the current cell is left as it is.
    if (scan.Recommended > 0) m_scanTable->setCurrentCell(scan.Recommended - 1, 0);
    Draw();
}

// Returns 0 for no current row, which the callers here test with n > 0.
int IndexChoicePage::SelectedIndex() const
{
    const int row = m_scanTable->currentRow();
    if (row < 0 || row >= int(m_scan.Rows.size())) return 0;
    return m_scan.Rows[row].N;
}

// Finds the index whose line is nearest to the pixel, however far away it is; 0 means no scale or
// no rows. With indices 1, 2, 3 at pixels 100, 140, 180, x = 125 gives 2. At x = 120 the distances
// are equal and the earlier row, 1, wins.
int IndexChoicePage::IndexAtPixel(int x) const
{
    if (!m_graph || !m_graph->HasScale()) return 0;
    int best = 0;
    int distance = 0;
    for (const IndexScanRow& r : m_scan.Rows) {
        const int d = std::abs(int(m_graph->XToPixel(Extended(r.N))) - x);
        if (best == 0 || d < distance) {
            best = r.N;
            distance = d;
        }
    }
    return best;
}

// Copies the whole scan, not the selection. A blank figure still gets its tab, so the columns stay
// aligned when pasted.
QString IndexChoicePage::CopyText() const
{
    const bool leastSquares = m_scan.Family == SeriesFamily::LeastSquares;
    QString text = ColumnTitles().join(u'\t') + QStringLiteral("\r\n");
    for (const IndexScanRow& r : m_scan.Rows)
        text += IntToText(r.N) + u'\t' + Cell(r.RelativeError) + u'\t' + Cell(r.ValidationError) + u'\t'
                + Cell(r.MaxAbsError) + u'\t' + DigitsCell(r, leastSquares) + QStringLiteral("\r\n");
    return text;
}

// The errors span many decades: they are drawn on a logarithmic axis (the canvas holds their
// common logarithms and labels its grid with the errors themselves), and an error of 0 (an
// interpolation) sits at the bottom edge, labelled 0, instead of vanishing.
void IndexChoicePage::Draw()
{
    if (!m_graph) return;
    PlotCanvas& g = *m_graph;
    g.ClearGraph();
    if (m_scan.Rows.isEmpty()) return;
    Extended low = INFINITY, high = -INFINITY;
    for (const IndexScanRow& r : m_scan.Rows)
        for (const Extended v : {r.RelativeError, r.ValidationError})
            if (v > 0 && std::isfinite(v)) {
                // Only positive finite errors set the range, as zero has no logarithm: 0.01 counts
                // as -2 and 100 as 2.
                low = std::min(low, std::log10(v));
                high = std::max(high, std::log10(v));
            }
    // No positive error at all, as when they are all 0: a range from -1 to 1 is assumed so that
    // the zero line can still be drawn.
    if (!std::isfinite(low)) {
        low = -1;
        high = 1;
    }
    // A single distinct value would give a range of no height. An error of 10 has the logarithm 1
    // and gets the range 0 to 2.
    if (!(high > low)) {
        low -= 1;
        high += 1;
    }
    // For logarithms from -2 to 2 the pad is 0.2, so the axis runs from -2.2 to 2.2 and zero
    // errors lie at -2.2, apart from the smallest real one.
    const Extended pad = (high - low) / 20;
    // The zero line is the bottom edge, below every error, and the X axis runs along it.
    const Extended bottom = low - pad;
    // Half a step is left on both sides, so that the first and last index don't fall on the frame:
    // five rows give 0.5 to 5.5.
    const Extended last = Extended(m_scan.Rows.size());
    g.SetRanges(0.5L, std::max<Extended>(last + 0.5L, 1.5L), bottom, high + pad);
    if (!g.HasScale()) return;
    g.DrawLineAtY(g.GridColor, QStringLiteral("0"), bottom);
    // The indices whose coefficients keep fewer than 6 correct digits, shaded.
    for (const IndexScanRow& r : m_scan.Rows)
        if (LowDigits(r)) g.DrawLineAtX(LowDigitsColor, {}, Extended(r.N));
    // Drawn after the shading, which would otherwise cover this line when the recommended index
    // has few digits too.
    if (m_scan.Recommended > 0)
        g.DrawLineAtX(RecommendedColor, tr("рекомендуемый индекс"), Extended(m_scan.Recommended));
    // Missing values are skipped, so the line joins the neighbours: without a value at 3 it goes
    // from 2 straight to 4. A zero is placed on the bottom line.
    const auto curve = [&](Extended IndexScanRow::*value) {
        PointTable pts;
        for (const IndexScanRow& r : m_scan.Rows) {
            const Extended v = r.*value;
            if (std::isnan(v)) continue;
            pts.append({Extended(r.N), v > 0 ? std::log10(v) : bottom});
        }
        return pts;
    };
    const PointTable e = curve(&IndexScanRow::RelativeError);
    const PointTable v = curve(&IndexScanRow::ValidationError);
    // A line needs two points, so a scan with one index shows no curve.
    if (e.size() >= 2) g.DrawPolyline(e, ErrorColor);
    if (v.size() >= 2) g.DrawPolyline(v, ValidationColor);
    QList<PlotLegendEntry> legend{{QStringLiteral("E(n)"), ErrorColor, {}},
                                  {QStringLiteral("V(n)"), ValidationColor, {}}};
    if (m_scan.Recommended > 0)
        legend.append(
            //: The scan plot's legend: %1 is the index with the smallest validation error.
            {tr("рекомендуемый индекс: n = %1").arg(IntToText(m_scan.Recommended)), RecommendedColor, {}});
    g.DrawLegend(legend);
}

// With the focus in the table, the arrow keys, Enter and the copy shortcut work without a click.
void IndexChoicePage::FocusTable() { m_scanTable->setFocus(); }
