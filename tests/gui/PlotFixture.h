#pragma once
// A plot on a panel of its own, and the pixel values the plot tests compare with.
#include "model/Document.h"
#include "plot/PlotCanvas.h"

#include <QImage>
#include <QWidget>
#include <initializer_list>
#include <memory>

// A panel of 221 x 145 gives a 201 x 101 bitmap: 200 and 100 pixel steps make the mapping
// of round ranges exact, so expected columns and rows are plain numbers.
inline constexpr int PanelW = 221, PanelH = 145;
inline constexpr int W = 201, H = 101;

inline const QRgb Grey = qRgb(128, 128, 128);
inline const QRgb Black = qRgb(0, 0, 0);

inline QRgb Rgb(BgrColor c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

struct PlotUnderTest {
    explicit PlotUnderTest(int pw = PanelW, int ph = PanelH)
    {
        panel.resize(pw, ph);
        graph = std::make_unique<PlotCanvas>(&panel);
    }
    QWidget panel;
    std::unique_ptr<PlotCanvas> graph;
    QRgb Px(int x, int y) const { return graph->Picture().pixel(x, y); }
};

inline PointTable Line(std::initializer_list<TablePoint> pts) { return PointTable(pts); }
