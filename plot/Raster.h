#pragma once
// Pixel-exact drawing on a 32-bit image, by the rules the plot canvas keeps, which differ
// from QPainter's own:
// - a line from A to B covers A but not B (move-to/line-to), so a polyline draws every
//   vertex once and a cursor line drawn twice leaves no trace;
// - data values map to pixels rounded half to even;
// - the not-xor operation turns each pixel into NOT(pixel XOR pen).
// Everything here works on a QImage in memory and needs no display.
#include "core/ExtendedReal.h"
#include <QImage>
#include <QPoint>
#include <cmath>
#include <cstdint>
#include <vector>

// How the pen combines with a pixel it covers.
enum class RasterOp : uint8_t { Copy, NotXor };

// Pixel coordinates are limited to this magnitude before any integer arithmetic,
// which keeps every product below 2^53 and far values harmlessly off the bitmap.
constexpr Extended PixelLimit = 1 << 24;
constexpr int32_t IntPixelLimit = 1 << 30;

// The rows of a 32-bit image (Format_RGB32), written in place.
struct RasterView {
    uchar* Bits = nullptr;
    qsizetype Stride = 0;
    int W = 0;
    int H = 0;
    QRgb* Line(int y) const { return reinterpret_cast<QRgb*>(Bits + y * Stride); }
};

inline RasterView RasterOf(QImage& img) { return {img.bits(), img.bytesPerLine(), img.width(), img.height()}; }

inline void PlotPixel(QRgb& px, QRgb c, RasterOp op)
{
    if (op == RasterOp::NotXor)
        px = (~(px ^ c) & 0x00FFFFFFu) | 0xFF000000u;
    else
        px = c;
}

// The column of x and the row of y (row 0 at the top of a bitmap `height` rows high) in a view
// starting at viewMin with `scale` pixels per unit; whole numbers, halves rounded to even.
// Not finite when the value or the product is not.
inline Extended ColumnOf(Extended x, Extended viewMin, Extended scale) { return std::rint((x - viewMin) * scale); }
inline Extended RowOf(Extended y, Extended viewMin, Extended scale, int height)
{
    return Extended(height) - std::rint((y - viewMin) * scale) - 1;
}

// A whole pixel coordinate as an integer, limited to +-IntPixelLimit; NAN gives the low limit.
inline int32_t ClampPixel(Extended v)
{
    if (std::isnan(v)) return -IntPixelLimit;
    if (v < -IntPixelLimit) return -IntPixelLimit;
    if (v > IntPixelLimit) return IntPixelLimit;
    return int32_t(v);
}

// Cuts the segment to the square |x|, |y| <= PixelLimit (Liang-Barsky) and rounds the cut ends
// to whole pixels; false when the segment misses the square.
bool ClipToLimit(Extended& x0, Extended& y0, Extended& x1, Extended& y1);

// A line from (x0, y0) up to, not including, (x1, y1); the ends are finite whole pixels.
// The minor coordinate of each step is rounded with halves up.
void RasterLine(const RasterView& r, Extended x0, Extended y0, Extended x1, Extended y1, QRgb c, RasterOp op);

// A filled circle of radius 0..255 as QPainter draws it without antialiasing: the outline
// pixels take the pen, the inner ones the brush. Offsets are relative to the centre pixel.
struct MarkTemplate {
    std::vector<QPoint> Outline;
    std::vector<QPoint> Fill;
};
const MarkTemplate& MarkOf(int radius);

// The mark of a radius centred on (column, row): the fill copied, the outline combined by op.
// False, with nothing touched, when the mark's square lies wholly off the bitmap.
bool PaintMark(const RasterView& r, int32_t column, int32_t row, int radius, QRgb fill, QRgb outline, RasterOp op);
