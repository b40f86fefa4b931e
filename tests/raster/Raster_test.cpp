// The pixel routines of the plot on images in memory: no display, no widgets.
#include "plot/Raster.h"
#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

const QRgb Back = qRgb(10, 20, 30);
const QRgb Pen = qRgb(255, 0, 0);

QImage Blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Back);
    return img;
}

// The pixels of an image that differ from the background, in row order.
std::vector<QPoint> Drawn(const QImage& img)
{
    std::vector<QPoint> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != Back) out.push_back(QPoint(x, y));
    return out;
}

std::string Text(const std::vector<QPoint>& pts)
{
    std::string s;
    for (const QPoint& p : pts) {
        s += '(';
        s += std::to_string(p.x());
        s += ',';
        s += std::to_string(p.y());
        s += ')';
    }
    return s;
}

struct LineCase {
    const char* Name;
    Extended X0, Y0, X1, Y1;
    const char* Pixels; // in row order
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.Name; }

class RasterLineCase : public ::testing::TestWithParam<LineCase> {};

// The start pixel is drawn, the end pixel never; a minor step that falls on a half goes up.
TEST_P(RasterLineCase, CoversStartNotEnd)
{
    const LineCase& c = GetParam();
    QImage img = Blank(8, 6);
    RasterLine(RasterOf(img), c.X0, c.Y0, c.X1, c.Y1, Pen, RasterOp::Copy);
    EXPECT_EQ(Text(Drawn(img)), std::string(c.Pixels));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterLineCase,
    ::testing::Values(LineCase{"Right", 1, 2, 4, 2, "(1,2)(2,2)(3,2)"}, LineCase{"Left", 4, 2, 1, 2, "(2,2)(3,2)(4,2)"},
                      LineCase{"Down", 3, 0, 3, 3, "(3,0)(3,1)(3,2)"}, LineCase{"Up", 3, 3, 3, 0, "(3,1)(3,2)(3,3)"},
                      LineCase{"HalfStepsGoUp", 0, 0, 4, 2, "(0,0)(1,1)(2,1)(3,2)"},
                      LineCase{"Steep", 0, 0, 1, 4, "(0,0)(0,1)(1,2)(1,3)"},
                      LineCase{"OnePixelLong", 5, 5, 6, 5, "(5,5)"}, LineCase{"NoLength", 5, 5, 5, 5, ""},
                      LineCase{"StartsOffTheBitmap", -3, 1, 2, 1, "(0,1)(1,1)"},
                      LineCase{"EndsOffTheBitmap", 6, 4, 12, 4, "(6,4)(7,4)"},
                      LineCase{"MissesTheBitmap", -5, -1, 20, -1, ""},
                      // Ends beyond the pixel limit are cut first; the visible part is the same.
                      LineCase{"FarEnds", -1e9L, 3, 1e9L, 3, "(0,3)(1,3)(2,3)(3,3)(4,3)(5,3)(6,3)(7,3)"},
                      LineCase{"OneFarEnd", 2, 1, 2, 1e30L, "(2,1)(2,2)(2,3)(2,4)(2,5)"},
                      LineCase{"FarEndMissesTheLimitSquare", -1e30L, -1e30L, -1e30L, 1e30L, ""},
                      // Both ends far beyond the limit on opposite sides: the cut ends come from the crossing.
                      LineCase{"BothEndsFarOpposite", -1e30L, 3, 1e30L, 3, "(0,3)(1,3)(2,3)(3,3)(4,3)(5,3)(6,3)(7,3)"},
                      LineCase{"BothEndsFarOppositeUp", 4, 1e30L, 4, -1e30L, "(4,0)(4,1)(4,2)(4,3)(4,4)(4,5)"}),
    [](const auto& row) { return std::string(row.param.Name); });

// A polyline drawn segment by segment covers each vertex once, so not-xor leaves no double
// hits; drawn twice with not-xor it restores every pixel.
TEST(RasterLine, NotXorTwiceRestores)
{
    QImage img(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 0xFF));
    const QImage before = img;
    const QPoint poly[] = {{-5, 3}, {10, 10}, {10, 25}, {39, 0}, {20, 29}, {60, 40}};
    const QRgb cursor = qRgb(255, 127, 0);
    auto drawAll = [&] {
        for (size_t i = 1; i < std::size(poly); ++i)
            RasterLine(RasterOf(img), poly[i - 1].x(), poly[i - 1].y(), poly[i].x(), poly[i].y(), cursor,
                       RasterOp::NotXor);
    };
    drawAll();
    EXPECT_EQ(img.pixel(10, 10), qRgb(~(10 * 6 ^ 255) & 0xFF, ~(10 * 8 ^ 127) & 0xFF, ~(100 ^ 0) & 0xFF));
    EXPECT_NE(img, before);
    drawAll();
    EXPECT_EQ(img, before);
}

struct RoundCase {
    const char* Name;
    Extended Value;
    Extended Column;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.Name; }

class PixelRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(PixelRounding, HalvesToEven)
{
    const RoundCase& c = GetParam();
    // One pixel per two units from 0: odd values fall on halves.
    EXPECT_EQ(double(ColumnOf(c.Value, 0, 0.5L)), double(c.Column));
    // Rows count down from the bottom row of a 101-row bitmap.
    EXPECT_EQ(double(RowOf(c.Value, 0, 0.5L, 101)), double(100 - c.Column));
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelRounding,
                         ::testing::Values(RoundCase{"Zero", 0, 0}, RoundCase{"HalfDown", 1, 0},
                                           RoundCase{"OneAndHalfUp", 3, 2}, RoundCase{"TwoAndHalfDown", 5, 2},
                                           RoundCase{"Whole", 8, 4}, RoundCase{"NegativeHalf", -1, 0},
                                           RoundCase{"NegativeOneAndHalf", -3, -2}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(ClampPixel, LimitsAndNan)
{
    EXPECT_EQ(ClampPixel(17), 17);
    EXPECT_EQ(ClampPixel(-17), -17);
    EXPECT_EQ(ClampPixel(1e300L), IntPixelLimit);
    EXPECT_EQ(ClampPixel(-std::numeric_limits<Extended>::infinity()), -IntPixelLimit);
    EXPECT_EQ(ClampPixel(std::numeric_limits<Extended>::quiet_NaN()), -IntPixelLimit);
}

// A mark is the circle QPainter draws without antialiasing, also where the bitmap's edges
// cut it.
TEST(PaintMark, EqualsQPainterCircle)
{
    const QRgb fill = qRgb(0, 0, 255);
    for (int radius : {0, 1, 2, 3, 5, 9})
        for (QPoint at : {QPoint(12, 10), QPoint(0, 0), QPoint(23, 19), QPoint(-2, 7), QPoint(12, 21)}) {
            QImage got = Blank(24, 20);
            PaintMark(RasterOf(got), at.x(), at.y(), radius, fill, Pen, RasterOp::Copy);
            QImage want = Blank(24, 20);
            {
                QPainter p(&want);
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setPen(QPen(QColor(Pen), 1));
                p.setBrush(QColor(fill));
                p.drawEllipse(at, radius, radius);
            }
            EXPECT_EQ(got, want) << "radius " << radius << " at " << at.x() << "," << at.y();
        }
}

TEST(PaintMark, WhollyOffTheBitmapTouchesNothing)
{
    QImage img = Blank(10, 10);
    EXPECT_FALSE(PaintMark(RasterOf(img), -3, 5, 2, Pen, Pen, RasterOp::Copy));
    EXPECT_FALSE(PaintMark(RasterOf(img), 5, 12, 2, Pen, Pen, RasterOp::Copy));
    EXPECT_TRUE(Drawn(img).empty());
    EXPECT_TRUE(PaintMark(RasterOf(img), -2, 5, 2, Pen, Pen, RasterOp::Copy));
    EXPECT_FALSE(Drawn(img).empty());
}

} // namespace
