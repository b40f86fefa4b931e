#include "plot/PlotCanvas.h"
#include "plot/LabelGlyphs.h"
#include "widgets/StaticText.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <optional>

// The vector picture follows the bitmap: the same view, size, grid, items and the very labels
// the bitmap shows (so the overlap rules need not be run twice). A bitmap pixel (c, r) is the
// unit square whose centre is (c + 0.5, r + 0.5); lines join pixel centres.

namespace {

QColor Colour(BgrColor c) { return ColorToQColor(c); }

// Coordinates far beyond the picture are held at a distance that still draws the right slope
// inside it for any sensible zoom and that every SVG reader takes.
qreal Held(Extended v)
{
    if (std::isnan(v)) return 0;
    return qreal(std::clamp<Extended>(v, -PixelLimit, PixelLimit));
}

class SvgPainter {
public:
    SvgPainter(const PlotCanvas& g, QPainter& p) : m_g(g), m_p(p) {}

    bool At(Extended x, Extended y, QPointF& out) const
    {
        const Extended c = (x - m_g.ViewXMin) * m_g.ScaleX;
        const Extended r = Extended(m_g.Height()) - 1 - (y - m_g.ViewYMin) * m_g.ScaleY;
        if (!std::isfinite(c) || !std::isfinite(r)) return false;
        out = QPointF(Held(c) + 0.5, Held(r) + 0.5);
        return true;
    }

    void Line(QPointF a, QPointF b, BgrColor color)
    {
        Use(color, std::nullopt);
        m_p.drawLine(a, b);
    }

    // One path through every point, up to the first one without a position, as the bitmap.
    void Function(const PointTable& f, BgrColor color, const QList<double>& dashes = {})
    {
        QPainterPath path;
        QPointF q;
        for (qsizetype i = 0; i < f.size(); ++i) {
            if (!At(f[i].X, f[i].Y, q)) break;
            if (i == 0)
                path.moveTo(q);
            else
                path.lineTo(q);
        }
        Use(color, std::nullopt, dashes);
        m_p.drawPath(path);
    }

    // The legend as the bitmap has it: its box and line samples; its names are labels.
    void Legend(const QRect& box, const QList<PlotLegendEntry>& entries)
    {
        Use(m_g.GridColor, m_g.BackColor);
        m_p.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        const int pad = m_g.Dp(4), sample = m_g.Dp(36), rowHeight = m_g.TextHeight() + m_g.Dp(3);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const qreal mid = box.top() + pad + rowHeight * int(i) + rowHeight / 2 + 1;
            const qreal x0 = box.left() + pad + 0.5;
            Use(entries[i].Color, std::nullopt, entries[i].Dashes);
            m_p.drawLine(QPointF(x0, mid), QPointF(x0 + sample, mid));
        }
    }

    void Mark(Extended x, Extended y, int radius, BgrColor fill, BgrColor outline)
    {
        QPointF q;
        if (!At(x, y, q)) return;
        if (radius <= 0) {
            Use(fill, fill);
            m_p.drawRect(QRectF(q.x() - 0.5, q.y() - 0.5, 1, 1));
            return;
        }
        Use(outline, fill);
        m_p.drawEllipse(q, radius, radius);
    }

    void GridLineX(Extended x, BgrColor color, bool tick)
    {
        QPointF q;
        if (!At(x, m_g.AxisCrossY, q)) return;
        Line({q.x(), 0}, {q.x(), qreal(m_g.Height())}, color);
        if (tick) Line({q.x(), q.y() - m_g.Dp(3)}, {q.x(), q.y() + m_g.Dp(3)}, 0);
    }

    void GridLineY(Extended y, BgrColor color, bool tick)
    {
        QPointF q;
        if (!At(m_g.AxisCrossX, y, q)) return;
        Line({0, q.y()}, {qreal(m_g.Width()), q.y()}, color);
        if (tick) Line({q.x() - m_g.Dp(3), q.y()}, {q.x() + m_g.Dp(3), q.y()}, 0);
    }

private:
    // The generator starts a new group at every change of pen or brush; a long run of marks or
    // stems in one colour then shares one group.
    void Use(BgrColor pen, std::optional<BgrColor> brush, const QList<double>& dashes = {})
    {
        if (!m_pen || *m_pen != pen || m_dashes != dashes) {
            QPen p(Colour(pen), 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
            if (!dashes.isEmpty()) {
                // The bitmap's pattern unit: two logical pixels.
                QList<qreal> pattern;
                for (const double d : dashes) pattern.append(d * m_g.Dp(2));
                p.setDashPattern(pattern);
            }
            m_p.setPen(p);
            m_pen = pen;
            m_dashes = dashes;
        }
        if (m_brush != brush) {
            m_p.setBrush(brush ? QBrush(Colour(*brush)) : QBrush(Qt::NoBrush));
            m_brush = brush;
        }
    }
    const PlotCanvas& m_g;
    QPainter& m_p;
    std::optional<BgrColor> m_pen, m_brush;
    QList<double> m_dashes;
};

} // namespace

QByteArray PlotCanvas::SvgPicture() const
{
    QByteArray out;
    if (!HasSurface() || Image->Bitmap.isNull()) return out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QSvgGenerator gen;
    gen.setOutputDevice(&buf);
    gen.setSize(QSize(Width(), Height()));
    gen.setViewBox(QRect(0, 0, Width(), Height()));
    gen.setTitle(Title);
    QPainter p(&gen);
    PaintVectors(p);
    p.end();
    return out;
}

void PlotCanvas::PaintVectors(QPainter& p) const
{
    if (!HasSurface() || Image->Bitmap.isNull()) return;
    p.setRenderHint(QPainter::Antialiasing, true);
    SvgPainter svg(*this, p);

    p.fillRect(QRect(0, 0, Width(), Height()), Colour(BackColor));
    if (HasScale()) {
        const GridLines gridX = GridOfX(), gridY = GridOfY();
        for (const Extended x : gridX.At) svg.GridLineX(x, GridColor, !gridX.Format.isEmpty());
        svg.GridLineX(AxisCrossX, AxisColor, false);
        for (const Extended y : gridY.At) svg.GridLineY(y, GridColor, !gridY.Format.isEmpty() || !gridY.Labels.empty());
        svg.GridLineY(AxisCrossY, AxisColor, false);

        // Curves drawn before marks too dense to show them go over those marks, as on the bitmap.
        qsizetype lastDense = -1;
        std::vector<int> radii(m_record.size(), 0);
        for (size_t i = 0; i < m_record.size(); ++i) {
            const PlotItem& item = m_record[i];
            if (item.Kind != PlotItemKind::Points) continue;
            qsizetype visible = 0;
            QPointF q;
            for (const TablePoint& pt : item.Pts)
                if (svg.At(pt.X, pt.Y, q) && q.x() >= 0 && q.x() < Width() && q.y() >= 0 && q.y() < Height()) ++visible;
            radii[i] = MarkRadius(item.Radius, visible);
            if (radii[i] < Dp(item.Radius)) lastDense = qsizetype(i);
        }
        auto paint = [&](size_t i) {
            const PlotItem& item = m_record[i];
            QPointF a, b;
            switch (item.Kind) {
            case PlotItemKind::Function: svg.Function(item.Pts, item.Color, item.Dashes); break;
            case PlotItemKind::Legend: svg.Legend(LegendBox(item.Legend), item.Legend); break;
            case PlotItemKind::Points:
                for (const TablePoint& pt : item.Pts) svg.Mark(pt.X, pt.Y, radii[i], item.Color, item.Outline);
                break;
            case PlotItemKind::Stems: {
                const int radius = StemDotRadius(item);
                for (qsizetype k = 0; k < item.Count; ++k) {
                    if (svg.At(Extended(k), 0, a) && svg.At(Extended(k), item.Values[k], b)) svg.Line(a, b, item.Color);
                    svg.Mark(Extended(k), item.Values[k], radius, item.Color, item.Color);
                }
                break;
            }
            case PlotItemKind::Mark: svg.Mark(item.X1, item.Y1, Dp(item.Radius), item.Color, item.Outline); break;
            case PlotItemKind::Segment:
                if (svg.At(item.X1, item.Y1, a) && svg.At(item.X2, item.Y2, b)) {
                    svg.Line(a, b, item.Color);
                    svg.Mark(item.X2, item.Y2, Dp(2), item.Color, item.Color);
                }
                break;
            case PlotItemKind::LineX: svg.GridLineX(item.X1, item.Color, !item.Text.isEmpty()); break;
            case PlotItemKind::LineY: svg.GridLineY(item.Y1, item.Color, !item.Text.isEmpty()); break;
            case PlotItemKind::Label:
            case PlotItemKind::Text: break; // with the other labels below
            }
        };
        for (size_t i = 0; i < m_record.size(); ++i) {
            if (m_record[i].Kind == PlotItemKind::Function && qsizetype(i) < lastDense) continue;
            paint(i);
            if (qsizetype(i) == lastDense)
                for (size_t k = 0; k < i; ++k)
                    if (m_record[k].Kind == PlotItemKind::Function) paint(k);
        }
    }

    // The labels last, so that no line crosses their text.
    QFont font = QGuiApplication::font();
    font.setPixelSize(LabelPixelSize());
    p.setFont(font);
    const int ascent = LabelGlyphCache::Get(LabelPixelSize()).Ascent;
    for (const DrawnLabel& l : m_drawnLabels) {
        p.setPen(Colour(l.Color));
        p.drawText(QPointF(l.Column, l.Row + ascent), l.Text);
    }
}

bool PlotCanvas::SavePicture(const QString& target, ImageType type)
{
    if (!HasSurface() || target.isEmpty()) return false;
    QByteArray bytes;
    QString error;
    switch (type) {
    case ImageType::Bmp: EncodeBmp(Surface(), bytes, error); break;
    case ImageType::Jpeg: EncodeJpeg(Surface(), bytes, error); break;
    case ImageType::Png: EncodePng(Surface(), bytes, error); break;
    case ImageType::Svg:
        bytes = SvgPicture();
        if (bytes.isEmpty()) error = QStringLiteral("SVG");
        break;
    }
    return SaveEncodedFile(bytes, target, error);
}
