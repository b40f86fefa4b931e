/*
 * Draws the report's plots off screen, then lays text, tables and plots out on A4 pages of a
 * printer or a PDF. DrawReportPlots comes first and leaves null the plots that have nothing to
 * show. PaintReport then runs the same layout twice: once without a painter to count the pages,
 * once with it to paint them under footers that name the total. PageWriter holds the position on
 * the page and decides the breaks; ReportPdf gives PaintReport a writer that fills a byte array.
 */
#include "app/ReportPages.h"
#include "app/ComparisonPage.h"
#include "model/Document.h"
#include "model/KeptFits.h"
#include "plot/PlotCanvas.h"
#include "plot/GraphViews.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The plots are laid out at this many logical pixels and scaled to the text's width: the labels
// then stand about as high as the text beside them.
constexpr QSize kReportPlotPixels(760, 420);
constexpr BgrColor kPaper = MakeColor(255, 255, 255);
constexpr BgrColor kPointColor = MakeColor(0, 0, 0);

// The caller owns the plot. Its background is the paper's white, whatever the window's graphs use.
std::unique_ptr<OffscreenPlot> NewReportPlot()
{
    auto plot = std::make_unique<OffscreenPlot>(kReportPlotPixels, 1.0);
    plot->Canvas().SetBackColor(kPaper);
    return plot;
}

// The table's points and the series over them, both wholly in view.
void DrawSeriesPlot(PlotCanvas& g, const PointTable& table, const PointTable& curve, BgrColor curveColor)
{
    // One set of bounds covers both tables, so neither the points nor a curve that swings beyond
    // them is cut off.
    PlotBounds b;
    for (const PointTable* t : {&table, &curve})
        for (const TablePoint& p : *t) {
            b.AddX(p.X);
            b.AddY(p.Y);
        }
    // Without usable ranges nothing is drawn and the plot stays blank.
    if (!SetRangesAround(g, b)) return;
    g.PenColor = kPointColor;
    g.DrawPoints(table, kPointColor, 2, kPointColor, PointLabels::None);
    // The curve is empty when there is no result to show; the points then stand alone.
    if (curve.size() >= 2) g.DrawPolyline(curve, curveColor);
}

// Where the painter stands on the page, and the page breaks: the same walk measures the pages
// (without a painter) and paints them.
class PageWriter {
public:
    // A null painter means measuring: positions and page numbers advance but nothing is drawn. The
    // page total is used by the footer alone, so the measuring pass can give 0.
    PageWriter(QPagedPaintDevice& device, QPainter* painter, int pages) : m_device(device), m_p(painter), m_pages(pages)
    {
        // Device pixels in a millimetre: at 300 dpi this is about 11.8. The sizes are read here
        // once, so the page layout and resolution must be set before the writer is made.
        m_mm = device.logicalDpiY() / 25.4;
        m_width = device.width();
        // The 8 mm are the footer's: it starts 2 mm below this edge and is 6 mm high.
        m_bottom = device.height() - 8 * m_mm; // the page number below
        m_body = QFont(QStringLiteral("DejaVu Sans"));
        m_body.setPointSizeF(9.5);
        m_heading = m_body;
        m_heading.setBold(true);
        m_heading.setPointSizeF(11.5);
        m_title = m_heading;
        m_title.setPointSizeF(15);
    }

    int Page() const { return m_page; }
    const QFont& Body() const { return m_body; }

    // NewPage writes the footer of the page it leaves; the last page is never left, so it needs
    // this call.
    void Finish() { Footer(); }

    // Does not break the page; a gap that runs past the bottom is settled by the next height
    // check.
    void Gap(qreal mm) { m_y += mm * m_mm; }

    void Title(const QString& text) { Paragraph(text, m_title, 3); }
    // A heading is never left alone at the foot of a page: what follows it (three lines of text,
    // or the height given) goes with it.
    void Heading(const QString& text, qreal keep = -1)
    {
        if (keep < 0) keep = 3 * LineHeight(m_body);
        // The 4 mm are the gaps of 2.5 before and 1.5 after the heading. A plot's heading passes
        // the plot's height as keep, so both land on one page.
        if (m_y + keep + LineHeight(m_heading) + 4 * m_mm > m_bottom) NewPage();
        Gap(2.5);
        Paragraph(text, m_heading, 1.5);
    }
    // Asks for room line by line, so a long paragraph may run on to the next page.
    void Paragraph(const QString& text, const QFont& font, qreal gapMm = 0.8)
    {
        const QFontMetricsF fm(font, &m_device);
        for (const QString& line : Wrapped(text, font)) {
            Room(fm.lineSpacing());
            if (m_p) {
                m_p->setFont(font);
                m_p->setPen(Qt::black);
                // drawText takes the baseline, while m_y is the top of the line; the ascent is the
                // difference.
                m_p->drawText(QPointF(0, m_y + fm.ascent()), line);
            }
            m_y += fm.lineSpacing();
        }
        Gap(gapMm);
    }
    void Lines(const QStringList& lines)
    {
        for (const QString& l : lines) Paragraph(l, m_body, 0.3);
        Gap(0.8);
    }

    // A table: the columns as wide as their texts, the font smaller where they would not fit, and
    // the columns after the first split into parts where even the smallest font is too wide.
    void Table(const ReportTable& t)
    {
        if (t.Header.isEmpty()) return;
        QFont font = m_body;
        const qreal pad = 2 * m_mm;
        QList<qreal> widths;
        // Tries 9 down to 6 points in half steps and stops at the first size that fits. If none
        // does, the font and widths of 6 points remain and the table is split further down.
        for (qreal size = 9; size >= 6; size -= 0.5) {
            font.setPointSizeF(size);
            widths = ColumnWidths(t, font, pad);
            if (Sum(widths, 0, widths.size()) <= m_width) break;
        }
        // A narrow table (the points, the coefficients) runs in side-by-side blocks.
        qreal span = 0;
        const QFontMetricsF fm(font, &m_device);
        for (const QStringList& row : t.Rows)
            if (row.size() == 1 && t.Header.size() > 1) span = std::max(span, fm.horizontalAdvance(row[0]) + pad);
        // A row of one cell is printed across the table, so a long one may need more width than
        // the columns together.
        const qreal whole = std::max(Sum(widths, 0, widths.size()), span);
        const qreal gutter = 6 * m_mm;
        // The last block needs no gutter, hence the gutter added to the page width. With 177 mm of
        // width, a 40 mm table and a 6 mm gutter, 183 / 46 is 3.97, so three blocks fit.
        const int blocks = int(std::clamp<qreal>(std::floor((m_width + gutter) / (whole + gutter)), 1, 4));
        // Up to 12 rows stay in a single block even where more would fit.
        if (blocks > 1 && t.Rows.size() > 12) {
            FlowingTable(t, font, widths, whole + gutter, blocks, pad);
            Gap(1.5);
            return;
        }
        // Column 0 is repeated at the left of each part, so the split starts at column 1.
        qsizetype from = 1;
        while (from < widths.size()) {
            // At least one column goes into a part, however wide, so the loop always moves on. On
            // 177 mm, columns of 30, 60, 60 and 60 give a part with columns 0, 1, 2 (150 mm) and
            // one with 0 and 3.
            qsizetype to = from + 1;
            while (to < widths.size() && widths[0] + Sum(widths, from, to + 1) <= m_width) ++to;
            TablePart(t, font, widths, from, to, pad);
            from = to;
        }
        Gap(1.5);
    }

    // A plot as vectors over the text's width, its height in the plot's proportion.
    qreal PlotHeight(const PlotCanvas& g) const { return g.Width() > 0 ? m_width * g.Height() / g.Width() : 0; }
    void Plot(const PlotCanvas& g)
    {
        if (g.Width() <= 0 || g.Height() <= 0) return;
        const qreal w = m_width, h = PlotHeight(g);
        // Room may start a new page and reset m_y, so it must come before the position is used.
        Room(h);
        if (m_p) {
            m_p->save();
            m_p->translate(0, m_y);
            m_p->scale(w / g.Width(), h / g.Height());
            // The clip is set after scaling, in the plot's own pixels, and keeps its drawing off
            // the text around it.
            m_p->setClipRect(QRectF(0, 0, g.Width(), g.Height()));
            g.PaintVectors(*m_p);
            m_p->restore();
            m_p->save();
            // The frame is drawn after restore, in page coordinates and without the clip. Width 0
            // is Qt's cosmetic pen, one device pixel at any scale.
            m_p->setPen(QPen(Qt::black, 0));
            m_p->setBrush(Qt::NoBrush);
            m_p->drawRect(QRectF(0, m_y, w, h));
            m_p->restore();
        }
        m_y += h;
        Gap(2);
    }

private:
    // Adds the widths from `from` up to but not including `to`.
    static qreal Sum(const QList<qreal>& w, qsizetype from, qsizetype to)
    {
        qreal s = 0;
        for (qsizetype i = from; i < to; ++i) s += w[i];
        return s;
    }

    QList<qreal> ColumnWidths(const ReportTable& t, const QFont& font, qreal pad) const
    {
        QFont bold = font;
        bold.setBold(true);
        const QFontMetricsF fm(font, &m_device), fb(bold, &m_device);
        QList<qreal> w;
        // Headers are measured in bold because they are printed in bold.
        for (const QString& h : t.Header) w.append(fb.horizontalAdvance(h) + pad);
        for (const QStringList& row : t.Rows) {
            if (row.size() == 1 && t.Header.size() > 1) continue; // spans the table
            // Cells beyond the header's columns are not measured, and short rows are allowed.
            for (qsizetype c = 0; c < row.size() && c < w.size(); ++c)
                w[c] = std::max(w[c], fm.horizontalAdvance(row[c]) + pad);
        }
        return w;
    }

    void TablePart(const ReportTable& t, const QFont& font, const QList<qreal>& widths, qsizetype from, qsizetype to,
                   qreal pad)
    {
        QList<qsizetype> cols{0};
        for (qsizetype c = from; c < to; ++c) cols.append(c);
        QFont bold = font;
        bold.setBold(true);
        const QFontMetricsF fm(font, &m_device);
        // The extra 0.6 mm leaves space under the text for the header's rule, drawn 0.3 mm above
        // the row's end.
        const qreal h = fm.lineSpacing() + 0.6 * m_mm;
        const auto row = [&](const QStringList& cells, const QFont& f, bool rule) {
            Room(h);
            if (m_p) {
                m_p->setFont(f);
                m_p->setPen(Qt::black);
                // A one-cell row is written across the part regardless of column widths, and so
                // appears in each part of a split table.
                if (cells.size() == 1 && t.Header.size() > 1) {
                    m_p->drawText(QPointF(pad / 2, m_y + fm.ascent()), cells[0]);
                } else {
                    qreal x = 0;
                    for (const qsizetype c : cols) {
                        if (c < cells.size()) m_p->drawText(QPointF(x + pad / 2, m_y + fm.ascent()), cells[c]);
                        x += widths[c];
                    }
                }
                if (rule) {
                    m_p->setPen(QPen(Qt::black, 0));
                    qreal w = 0;
                    for (const qsizetype c : cols) w += widths[c];
                    m_p->drawLine(QPointF(0, m_y + h - 0.3 * m_mm), QPointF(w, m_y + h - 0.3 * m_mm));
                }
            }
            m_y += h;
        };
        // The header goes with at least one row, and again at the top of every page.
        if (m_y + 2 * h > m_bottom) NewPage();
        row(t.Header, bold, true);
        for (const QStringList& cells : t.Rows) {
            // Checked before the row is written: the Room call inside row would also break the
            // page, but without repeating the header.
            if (m_y + h > m_bottom) {
                NewPage();
                row(t.Header, bold, true);
            }
            row(cells, font, false);
        }
        Gap(1);
    }

    // The rows dealt into `blocks` blocks side by side, each with its header, page by page.
    void FlowingTable(const ReportTable& t, const QFont& font, const QList<qreal>& widths, qreal step, int blocks,
                      qreal pad)
    {
        QFont bold = font;
        bold.setBold(true);
        const QFontMetricsF fm(font, &m_device);
        const qreal h = fm.lineSpacing() + 0.6 * m_mm;
        // The 6 mm must equal the gutter in Table, which is part of step; the header's rule then
        // ends where the block does.
        const qreal tableWidth = step - 6 * m_mm;
        // Draws at the given place and leaves m_y alone, because the blocks side by side share one
        // top.
        const auto row = [&](const QStringList& cells, const QFont& f, qreal left, qreal top, bool rule) {
            if (!m_p) return;
            m_p->setFont(f);
            m_p->setPen(Qt::black);
            qreal x = left;
            for (qsizetype c = 0; c < cells.size() && c < widths.size(); ++c) {
                m_p->drawText(QPointF(x + pad / 2, top + fm.ascent()), cells[c]);
                x += widths[c];
            }
            if (rule) {
                m_p->setPen(QPen(Qt::black, 0));
                m_p->drawLine(QPointF(left, top + h - 0.3 * m_mm), QPointF(left + tableWidth, top + h - 0.3 * m_mm));
            }
        };
        qsizetype next = 0;
        while (next < t.Rows.size()) {
            // Rows that fit below m_y, less one for the header.
            const int fit = int(std::floor((m_bottom - m_y) / h)) - 1;
            if (fit < 2) {
                NewPage();
                continue;
            }
            const qsizetype left = t.Rows.size() - next;
            // The division rounds up: 50 rows in 3 blocks give 17, 17 and 16. If just 10 fit, this
            // page takes 30 and the next deals the remaining 20 as 7, 7 and 6.
            const qsizetype perBlock = std::min<qsizetype>(fit, (left + blocks - 1) / blocks);
            for (int b = 0; b < blocks && next < t.Rows.size(); ++b) {
                const qreal x = b * step;
                row(t.Header, bold, x, m_y, true);
                for (qsizetype k = 0; k < perBlock && next < t.Rows.size(); ++k, ++next)
                    row(t.Rows[next], font, x, m_y + h * (k + 1), false);
            }
            // Moves past the first block, which is the tallest, with its header row.
            m_y += h * (perBlock + 1);
            if (next < t.Rows.size()) NewPage();
        }
    }

    QStringList Wrapped(const QString& text, const QFont& font) const
    {
        // An empty text still counts as one line, so blank lines in the report keep their height.
        if (text.isEmpty()) return {QString()};
        QStringList out;
        QTextLayout layout(text, font, &m_device);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            // The width must be set before the line's length is read, since it decides where the
            // line breaks.
            line.setLineWidth(m_width);
            out.append(text.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        return out;
    }

    qreal LineHeight(const QFont& f) const { return QFontMetricsF(f, &m_device).lineSpacing(); }

    void Room(qreal h)
    {
        // At the top of a page nothing is gained by another break, so a block taller than the page
        // is placed there and no empty page is left.
        if (m_y + h > m_bottom && m_y > 0) NewPage();
    }

    void NewPage()
    {
        // The footer must be painted before newPage, as the painter cannot return to a finished
        // page. When measuring, only the counter and the position change.
        Footer();
        if (m_p) m_device.newPage();
        ++m_page;
        m_y = 0;
    }

    void Footer()
    {
        // The footer does not move m_y, so skipping it while measuring leaves the page breaks the
        // same.
        if (!m_p) return;
        QFont f = m_body;
        f.setPointSizeF(8.5);
        m_p->setFont(f);
        m_p->setPen(Qt::black);
        //: The report's page footer: %1 is the page's number, %2 the number of pages.
        const QString text = QCoreApplication::translate("ReportPages", "Страница %1 из %2")
                                 .arg(QString::number(m_page), QString::number(m_pages));
        m_p->drawText(QRectF(0, m_bottom + 2 * m_mm, m_width, 6 * m_mm), Qt::AlignHCenter | Qt::AlignTop, text);
    }

    QPagedPaintDevice& m_device;
    QPainter* m_p;
    int m_pages;
    int m_page = 1;
    // All in device pixels; m_y is the top of the next item, measured from the top of the
    // printable area.
    qreal m_mm = 1, m_width = 0, m_bottom = 0, m_y = 0;
    QFont m_body, m_heading, m_title;
};

// Sets the order of the sections and returns the number of the last page. It runs once to measure
// and once to paint, so what it lays out must not depend on whether there is a painter; otherwise
// the total in the footers would be wrong.
int Lay(PageWriter& w, const ReportContent& c, const ReportPlots& plots)
{
    w.Title(c.Title);
    w.Lines(c.Heading);
    w.Heading(QCoreApplication::translate("ReportPages", "Таблица точек"));
    w.Table(c.Points);
    w.Heading(QCoreApplication::translate("ReportPages", "Результат"));
    // A note takes the place of the method, coefficients and statistics.
    if (!c.ResultNote.isEmpty()) {
        w.Paragraph(c.ResultNote, w.Body());
    } else {
        w.Lines(c.Method);
        w.Table(c.Coefficients);
        if (!c.DigitsLine.isEmpty()) w.Paragraph(c.DigitsLine, w.Body());
        w.Lines(c.Statistics);
    }
    if (plots.Series) w.Plot(plots.Series->Canvas());
    if (plots.Spectrum) {
        // Passing the plot's height keeps the heading from being parted from its plot.
        w.Heading(QCoreApplication::translate("ReportPages", "Спектр"), w.PlotHeight(plots.Spectrum->Canvas()));
        w.Plot(plots.Spectrum->Canvas());
    }
    if (!c.Comparison.Rows.isEmpty()) {
        w.Heading(QCoreApplication::translate("ReportPages", "Сравнение"));
        w.Table(c.Comparison);
        if (plots.Comparison) w.Plot(plots.Comparison->Canvas());
    }
    if (plots.Scan) {
        w.Heading(QCoreApplication::translate("ReportPages", "Выбор индекса"), w.PlotHeight(plots.Scan->Canvas()));
        w.Plot(plots.Scan->Canvas());
    }
    w.Heading(QCoreApplication::translate("ReportPages", "Выводы"));
    // With no conclusions a dash is printed, so the section is not left empty.
    w.Lines(c.Conclusions.isEmpty() ? QStringList{QStringLiteral("—")} : c.Conclusions);
    w.Finish();
    return w.Page();
}

} // namespace

// These members are defined here, where OffscreenPlot is a complete type, as deleting one through
// a unique_ptr requires.
ReportPlots::ReportPlots() = default;
ReportPlots::~ReportPlots() = default;
ReportPlots::ReportPlots(ReportPlots&&) noexcept = default;

// Draws only what the content and the document can fill; Lay checks each pointer before using it.
ReportPlots DrawReportPlots(const ReportContent& content, const Document& doc, const KeptFits& kept,
                            const PlotCanvas* scanGraph)
{
    ReportPlots plots;
    // An empty note means that there is a result, the same test that Lay uses.
    const bool result = content.ResultNote.isEmpty();
    if (doc.Table.size() >= 2) {
        plots.Series = NewReportPlot();
        DrawSeriesPlot(plots.Series->Canvas(), doc.Table, result ? doc.Outcome().Graph : PointTable(), doc.SeriesColor);
    }
    // The emptiness check also keeps size() - 1 below from becoming negative.
    if (result && content.Fourier && !doc.Spectrum.isEmpty()) {
        plots.Spectrum = NewReportPlot();
        plots.Spectrum->Canvas().SetFormatX(QString()); // stems are numbered at their feet
        PlotStems(&plots.Spectrum->Canvas(), doc.Spectrum, doc.Spectrum.size() - 1, doc.SeriesColor, false);
    }
    if (!kept.IsEmpty()) {
        plots.Comparison = NewReportPlot();
        plots.ComparisonErrors = NewReportPlot();
        DrawKeptFits(plots.Comparison->Canvas(), plots.ComparisonErrors->Canvas(), kept, doc.Table);
    }
    // A missing scan graph, or one with nothing recorded, leaves the scan section out of the
    // report.
    if (scanGraph && !scanGraph->Record().empty()) {
        plots.Scan = std::make_unique<OffscreenPlot>(kReportPlotPixels, 1.0);
        PlotCanvas& g = plots.Scan->Canvas();
        g.CopyPicture(*scanGraph);
        // The paper's colour is given to the copy; the window's own graph is const here and keeps
        // its background.
        g.BackColor = kPaper;
        g.Repaint();
    }
    return plots;
}

// Returns the number of pages, or 0 when the painter cannot start on the device.
int PaintReport(QPagedPaintDevice& device, const ReportContent& content, const ReportPlots& plots)
{
    // Must precede both writers, which read the page size when made. The margins leave 177 by 270
    // mm for the report.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 15, 12),
                                     QPageLayout::Millimeter));
    PageWriter measure(device, nullptr, 0);
    const int pages = Lay(measure, content, plots);
    QPainter p;
    if (!p.begin(&device)) return 0;
    // A new writer starts again at page 1 and the top, now knowing the total.
    PageWriter paint(device, &p, pages);
    Lay(paint, content, plots);
    p.end();
    return pages;
}

// Returns the whole PDF in memory, or an empty array when painting could not start.
QByteArray ReportPdf(const ReportContent& content, const ReportPlots& plots)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // Set before painting, because the writer's millimetres, font metrics and widths all follow
    // from the resolution.
    pdf.setResolution(300);
    pdf.setTitle(content.Title);
    pdf.setCreator(QStringLiteral("Fitora"));
    if (PaintReport(pdf, content, plots) <= 0) return {};
    // PaintReport has ended its painter by now, which completes the PDF in the buffer.
    buffer.close();
    return bytes;
}
