/*
 * Measures and draws label text from character masks that are rendered once per font size and then
 * reused. LabelTextWidth and DrawLabelText walk the text by code point, take each template from
 * the LabelGlyphCache of that size and add up the same advances, so the measured width is where
 * drawing ends. Templates hold coverage without colour, so one serves labels of every colour.
 */
#include "plot/LabelGlyphs.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace {

// Rendering and metrics both take their font from here, so the advances and the ascent match the
// glyphs drawn.
QFont LabelFont(int pixelSize)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(pixelSize);
    return f;
}

template <typename F>
void ForEachCodePoint(QStringView s, F f)
{
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = s[i].unicode();
        // A surrogate pair counts as one character: D835 DEFC becomes U+1D6FC and the second unit
        // is skipped. An unpaired surrogate is passed on as it is.
        if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), s[i + 1].unicode());
            ++i;
        }
        f(c);
    }
}

// Mixes s over d by coverage a; adding 127 rounds to nearest: 100 over 0 at a = 129 gives 13027 /
// 255 = 51, where plain division would give 50. The result is opaque.
inline QRgb BlendPixel(QRgb d, QRgb s, uint a)
{
    if (a == 255) return s | 0xFF000000u;
    const uint b = 255 - a;
    const uint r = (qRed(s) * a + qRed(d) * b + 127) / 255;
    const uint g = (qGreen(s) * a + qGreen(d) * b + 127) / 255;
    const uint bl = (qBlue(s) * a + qBlue(d) * b + 127) / 255;
    return qRgb(int(r), int(g), int(bl));
}

void BlendGlyph(const RasterView& r, int x0, int y0, const GlyphTemplate& g, QRgb c)
{
    for (int gy = 0; gy < g.H; ++gy) {
        const int y = y0 + g.Top + gy;
        // Pixels are written straight into the bitmap's memory, so rows here and columns below are
        // checked against its edges.
        if (y < 0 || y >= r.H) continue;
        QRgb* line = r.Line(y);
        const uint8_t* cov = g.Cover.data() + size_t(gy) * g.W;
        for (int gx = 0; gx < g.W; ++gx) {
            const uint a = cov[gx];
            if (!a) continue;
            const int x = x0 + g.Left + gx;
            if (x < 0 || x >= r.W) continue;
            line[x] = BlendPixel(line[x], c, a);
        }
    }
}

} // namespace

LabelGlyphCache& LabelGlyphCache::Get(int pixelSize)
{
    // A cache: one set of templates per font size for every plot, used on the user-interface
    // thread only. A screen has one or two pixel ratios, so the map stays tiny.
    static std::unordered_map<int, std::unique_ptr<LabelGlyphCache>> caches;
    std::unique_ptr<LabelGlyphCache>& c = caches[pixelSize];
    if (!c) c = std::make_unique<LabelGlyphCache>(pixelSize);
    return *c;
}

LabelGlyphCache::LabelGlyphCache(int pixelSize) : m_pixelSize(pixelSize)
{
    const QFontMetrics fm(LabelFont(pixelSize));
    Height = fm.height();
    Ascent = fm.ascent();
}

// References to an unordered_map's elements survive later insertions, so a returned template stays
// valid as the cache grows.
const GlyphTemplate& LabelGlyphCache::Other(char32_t c)
{
    auto it = m_other.find(c);
    if (it == m_other.end()) it = m_other.emplace(c, Render(c)).first;
    return it->second;
}

GlyphTemplate LabelGlyphCache::Render(char32_t c) const
{
    GlyphTemplate g;
    const QString s = QString::fromUcs4(&c, 1);
    const QFont font = LabelFont(m_pixelSize);
    g.Advance = QFontMetrics(font).horizontalAdvance(s);
    const int pad = Height; // room for ink outside the advance box
    QImage cell(g.Advance + 2 * pad, Height + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the cell's pixels are read.
        QPainter p(&cell);
        p.setFont(font);
        // White on a transparent cell leaves each pixel's coverage in its alpha.
        p.setPen(Qt::white);
        p.drawText(pad, pad + Ascent, s);
    }
    // The box starts inside out, so the first inked pixel sets all four sides; x1 still at -1
    // means no ink.
    int x0 = cell.width(), y0 = cell.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < cell.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
        for (int x = 0; x < cell.width(); ++x)
            if (qAlpha(line[x])) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return g; // a blank
    // Back to the text cell's own coordinates, negative for ink outside it: with pad 14, ink in
    // columns 13 to 18 gives Left -1 and W 6.
    g.Left = x0 - pad;
    g.Top = y0 - pad;
    g.W = x1 - x0 + 1;
    g.H = y1 - y0 + 1;
    g.Cover.resize(size_t(g.W) * size_t(g.H));
    for (int y = 0; y < g.H; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(cell.constScanLine(y0 + y));
        for (int x = 0; x < g.W; ++x) g.Cover[size_t(y) * g.W + x] = uint8_t(qAlpha(line[x0 + x]));
    }
    return g;
}

int LabelTextWidth(QStringView text, int pixelSize)
{
    LabelGlyphCache& font = LabelGlyphCache::Get(pixelSize);
    int w = 0;
    ForEachCodePoint(text, [&](char32_t c) { w += font.Glyph(c).Advance; });
    return w;
}

int LabelTextHeight(int pixelSize) { return LabelGlyphCache::Get(pixelSize).Height; }

void DrawLabelText(const RasterView& r, int column, int row, QStringView text, QRgb c, int pixelSize)
{
    LabelGlyphCache& font = LabelGlyphCache::Get(pixelSize);
    int x = column;
    ForEachCodePoint(text, [&](char32_t ch) {
        const GlyphTemplate& g = font.Glyph(ch);
        BlendGlyph(r, x, row, g, c);
        // A glyph cut away at an edge still advances x, so the rest of the label keeps its place.
        x += g.Advance;
    });
}
