// A plot on a screen with two device pixels per logical pixel: the bitmap has one pixel per
// device pixel, and labels, marks and ticks grow with the ratio instead of shrinking.
#include "core/AppLocale.h"
#include "plot/LabelGlyphs.h"
#include "plot/PlotCanvas.h"
#include "support/ScriptedModal.h"
#include "PlotFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

class TestPlotHiDpi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        SetUserLocale(QLocale::c());
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    void bitmapHasDevicePixels();
    void labelsAndMarksScale();
    void resizeEqualsFreshDrawing();
    void exportsHaveDevicePixels();
};

void TestPlotHiDpi::bitmapHasDevicePixels()
{
    ScriptedModal modal;
    PlotUnderTest p;
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.panel));
    p.graph->DrawFunction(Line({{0, 0}, {200, 100}}), MakeColor(0, 0, 255));
    QCOMPARE(p.graph->Picture().size(), QSize(2 * W, 2 * H));
    QCOMPARE(p.graph->Ratio(), 2.0);
    // The whole range spans the device pixels: the far end lands on the last column.
    QCOMPARE(p.graph->XToPixel(200), 2 * W - 1);
    QCOMPARE(p.graph->YToPixel(100), 0);
    QVERIFY(modal.Done());
}

void TestPlotHiDpi::labelsAndMarksScale()
{
    ScriptedModal modal;
    PlotUnderTest p;
    PlotCanvas& g = *p.graph;
    g.SetRanges(0, 200, 0, 100);
    QCOMPARE(g.TextHeight(), LabelTextHeight(2 * LabelFontPixels));
    QVERIFY(g.TextHeight() >= 2 * LabelTextHeight() - 2);
    // Every grid label's box is a line of the large font.
    QVERIFY(!g.LabelBoxes().empty());
    for (const QRect& r : g.LabelBoxes()) QCOMPARE(r.height(), g.TextHeight());
    // A mark of radius 2 is 2 x 2 + 1 logical pixels across: 9 device pixels.
    const BgrColor red = MakeColor(255, 0, 0);
    g.PaintPointXY(red, 2, 110, 55); // off the grid lines
    const QImage img = g.Picture();
    const int cx = g.XToPixel(110), cy = g.YToPixel(55);
    const QRgb back = img.pixel(cx + 15, cy);
    int across = 0;
    for (int x = cx - 10; x <= cx + 10; ++x) across += img.pixel(x, cy) != back;
    QCOMPARE(across, 9);
    QCOMPARE(img.pixel(cx, cy), Rgb(red));
    QVERIFY(modal.Done());
}

void TestPlotHiDpi::resizeEqualsFreshDrawing()
{
    ScriptedModal modal;
    PlotUnderTest p;
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.panel));
    auto draw = [](PlotCanvas& g) {
        PointTable f, pts;
        for (int i = 0; i <= 40; ++i) f.append({Extended(i) / 4 - 3, std::sin(Extended(i) / 5) * 4});
        g.DrawFunction(f, MakeColor(0, 0, 255));
        for (int i = 0; i < 12; ++i) pts.append({Extended(i) * 0.8L - 3, Extended(i % 5) - 2});
        g.DrawPoints(pts, MakeColor(255, 255, 255), 2, MakeColor(0, 64, 0), PointLabels::Number);
    };
    draw(*p.graph);
    p.panel.resize(400, 300);
    QTRY_COMPARE(p.graph->Picture().size(), QSize(2 * 380, 2 * 256));
    PlotUnderTest fresh(400, 300);
    draw(*fresh.graph);
    QVERIFY(p.graph->Picture() == fresh.graph->Picture());
    QVERIFY(modal.Done());
}

void TestPlotHiDpi::exportsHaveDevicePixels()
{
    ScriptedModal modal;
    PlotUnderTest p;
    p.graph->DrawFunction(Line({{0, 0}, {1, 1}, {2, 0}}), MakeColor(0, 0, 255));
    QTemporaryDir dir;
    for (const char* name : {"plot.png", "plot.jpg"}) {
        const QString target = dir.filePath(QLatin1String(name));
        QVERIFY(p.graph->SavePicture(target, QByteArray(name).endsWith("png") ? ImageType::Png : ImageType::Jpeg));
        QCOMPARE(QImage(target).size(), QSize(2 * W, 2 * H));
    }
    const QByteArray svg = p.graph->SvgPicture();
    QVERIFY(svg.contains(QByteArray("viewBox=\"0 0 ") + QByteArray::number(2 * W) + ' ' + QByteArray::number(2 * H)));
    QVERIFY(modal.Done());
}

// Every screen reports two device pixels per pixel.
FITORA_GUI_TEST_AT_SCALE(TestPlotHiDpi, "2")

#include "tst_PlotHiDpi.moc"
