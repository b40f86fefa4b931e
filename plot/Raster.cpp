#include "plot/Raster.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <memory>

bool ClipToLimit(Extended& x0, Extended& y0, Extended& x1, Extended& y1)
{
    const Extended dx = x1 - x0, dy = y1 - y0;
    Extended t0 = 0, t1 = 1;
    int side0 = -1, side1 = -1; // the boundary each end was cut at
    const Extended p[4] = {-dx, dx, -dy, dy};
    const Extended q[4] = {x0 + PixelLimit, PixelLimit - x0, y0 + PixelLimit, PixelLimit - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const Extended r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1) return false;
            if (r > t0) {
                t0 = r;
                side0 = i;
            }
        } else {
            if (r < t0) return false;
            if (r < t1) {
                t1 = r;
                side1 = i;
            }
        }
    }
    // An end far beyond the limit makes x0 + t * dx the difference of two huge numbers, all
    // digits lost; the cut coordinate is the boundary itself, and the other one is kept in
    // the square.
    const Extended bound[4] = {-PixelLimit, PixelLimit, -PixelLimit, PixelLimit};
    auto cut = [&](int side, Extended t, Extended& nx, Extended& ny) {
        nx = side == 0 || side == 1 ? bound[side] : x0 + t * dx;
        ny = side == 2 || side == 3 ? bound[side] : y0 + t * dy;
        nx = std::clamp(nx, -PixelLimit, PixelLimit);
        ny = std::clamp(ny, -PixelLimit, PixelLimit);
    };
    Extended nx0 = x0, ny0 = y0, nx1 = x1, ny1 = y1;
    if (t0 > 0) cut(side0, t0, nx0, ny0);
    if (t1 < 1) cut(side1, t1, nx1, ny1);
    x0 = std::rint(nx0);
    y0 = std::rint(ny0);
    x1 = std::rint(nx1);
    y1 = std::rint(ny1);
    return true;
}

// Only the steps that can fall on the bitmap are walked, so far ends cost nothing.
void RasterLine(const RasterView& r, Extended fx0, Extended fy0, Extended fx1, Extended fy1, QRgb c, RasterOp op)
{
    if (std::fabs(fx0) > PixelLimit || std::fabs(fy0) > PixelLimit || std::fabs(fx1) > PixelLimit
        || std::fabs(fy1) > PixelLimit) {
        // A cut end lies far off the bitmap, so whether it is left out changes nothing visible.
        if (!ClipToLimit(fx0, fy0, fx1, fy1)) return;
    }
    // The ends are whole numbers within PixelLimit, exact as doubles; converting through double
    // spares the x87 control-word switches of a direct long double to integer conversion.
    const int64_t x0 = int64_t(double(fx0)), y0 = int64_t(double(fy0)), x1 = int64_t(double(fx1)),
                  y1 = int64_t(double(fy1));
    const int64_t adx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int64_t ady = y1 > y0 ? y1 - y0 : y0 - y1;
    const int64_t sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const bool xMajor = adx >= ady;
    const int64_t n = xMajor ? adx : ady; // pixels drawn: the end one is left out
    if (n == 0) return;
    const int64_t major0 = xMajor ? x0 : y0;
    const int64_t smaj = xMajor ? sx : sy;
    const int64_t limit = xMajor ? r.W : r.H;
    // Steps i in [lo, hi] keep the major coordinate on the bitmap.
    int64_t lo, hi;
    if (smaj > 0) {
        lo = std::max<int64_t>(0, -major0);
        hi = std::min<int64_t>(n - 1, limit - 1 - major0);
    } else {
        lo = std::max<int64_t>(0, major0 - (limit - 1));
        hi = std::min<int64_t>(n - 1, major0);
    }
    const int64_t dmaj = xMajor ? adx : ady, dmin = xMajor ? ady : adx;
    for (int64_t i = lo; i <= hi; ++i) {
        // The minor coordinate: i * dmin / dmaj rounded, halves up.
        const int64_t m = (2 * i * dmin + dmaj) / (2 * dmaj);
        const int64_t x = xMajor ? x0 + sx * i : x0 + sx * m;
        const int64_t y = xMajor ? y0 + sy * m : y0 + sy * i;
        if (x < 0 || x >= r.W || y < 0 || y >= r.H) continue;
        PlotPixel(r.Line(int(y))[x], c, op);
    }
}

const MarkTemplate& MarkOf(int radius)
{
    // A cache: each radius is rendered by QPainter once, on the user-interface thread.
    static std::array<std::unique_ptr<MarkTemplate>, 256> marks;
    std::unique_ptr<MarkTemplate>& m = marks[size_t(radius)];
    if (m) return *m;
    m = std::make_unique<MarkTemplate>();
    const int side = 2 * radius + 3, c = radius + 1;
    QImage t(side, side, QImage::Format_ARGB32_Premultiplied);
    t.fill(Qt::transparent);
    {
        QPainter p(&t);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(255, 0, 0), 1));
        p.setBrush(QColor(0, 0, 255));
        p.drawEllipse(QPoint(c, c), radius, radius);
    }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb px = t.pixel(x, y);
            if (!qAlpha(px)) continue;
            (qRed(px) > qBlue(px) ? m->Outline : m->Fill).push_back(QPoint(x - c, y - c));
        }
    return *m;
}

bool PaintMark(const RasterView& r, int32_t column, int32_t row, int radius, QRgb fill, QRgb outline, RasterOp op)
{
    if (column + radius < 0 || row + radius < 0 || column - radius >= r.W || row - radius >= r.H) return false;
    const MarkTemplate& m = MarkOf(radius);
    for (const QPoint& d : m.Fill) {
        const int64_t cx = int64_t(column) + d.x(), cy = int64_t(row) + d.y();
        if (cx >= 0 && cx < r.W && cy >= 0 && cy < r.H) r.Line(int(cy))[cx] = fill;
    }
    for (const QPoint& d : m.Outline) {
        const int64_t cx = int64_t(column) + d.x(), cy = int64_t(row) + d.y();
        if (cx >= 0 && cx < r.W && cy >= 0 && cy < r.H) PlotPixel(r.Line(int(cy))[cx], outline, op);
    }
    return true;
}
