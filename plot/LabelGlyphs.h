#pragma once
// The text of plot labels: the application's font family at a fixed pixel size per device
// pixel ratio (11 pixels at 1x, 22 at 2x), so a picture depends on the screen's ratio only. Each character is rendered by QPainter once
// into a coverage template and then blended into the bitmap, which keeps a 65,535-point
// table with labels fast. Needs a QGuiApplication (fonts).
#include "plot/Raster.h"
#include <QStringView>
#include <array>
#include <memory>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct GlyphTemplate {
    int Advance = 0;
    int Left = 0, Top = 0, W = 0, H = 0; // ink box relative to the text cell's top-left
    std::vector<uint8_t> Cover;          // W x H coverage, 0..255
};

// The label font's size in pixels at a device pixel ratio of 1.
constexpr int LabelFontPixels = 11;

class LabelGlyphCache {
public:
    static LabelGlyphCache& Get(int pixelSize = LabelFontPixels);
    explicit LabelGlyphCache(int pixelSize);
    int Height = 0;
    int Ascent = 0;

    const GlyphTemplate& Glyph(char32_t c)
    {
        if (c < 128) {
            if (!m_haveAscii[c]) {
                m_ascii[c] = Render(c);
                m_haveAscii[c] = true;
            }
            return m_ascii[c];
        }
        return Other(c);
    }

private:
    GlyphTemplate Render(char32_t c) const;
    const GlyphTemplate& Other(char32_t c);

    std::array<GlyphTemplate, 128> m_ascii;
    std::array<bool, 128> m_haveAscii{};
    std::unordered_map<char32_t, GlyphTemplate> m_other;
    int m_pixelSize;
};

// Width in pixels of a label's text, and the height of its line.
int LabelTextWidth(QStringView text, int pixelSize = LabelFontPixels);
int LabelTextHeight(int pixelSize = LabelFontPixels);
// Blends the text in colour c with the top-left of its first cell at (column, row); the
// glyphs are cut at the bitmap's edges.
void DrawLabelText(const RasterView& r, int column, int row, QStringView text, QRgb c, int pixelSize = LabelFontPixels);
