// The read-out cursor of the plot canvas: drawn by not-xor, moved by the mouse, the value
// under it in the title.
#include "core/AppLocale.h"
#include "core/NumberText.h"
#include "widgets/StaticText.h"
#include "plot/PlotCanvas.h"
#include "support/ScriptedModal.h"
#include "PlotFixture.h"

#include <QLabel>
#include <QtTest>

// Checks the plot canvas's vertical read-out line both through direct calls and through simulated
// mouse events. Each test builds its own panel and canvas, and those that look at pixels keep a
// copy of a picture and compare later pictures with it. Showing the line also writes the point's
// values into a label on the panel, so several tests check picture and label together. A
// ScriptedModal is created before the canvas is used, and its Done() is the last check of each
// test.
class TestPlotCursor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected texts are written with a decimal point, as in 187.5, so the locale must be
    // fixed before a number is formatted.
    void initTestCase() { SetUserLocale(QLocale::c()); }

    void cursorDrawnTwiceRestores();
    void cursorFollowsMouse();
    void readout_data();
    void readout();
    void eventsDisabled();
    void clearRemovesCursor();
};

// Drawing the line a second time with the same colour must undo the first drawing exactly. For the
// green part of the background, 200 becomes 72, and NOT(72 XOR 127) is 200 again.
void TestPlotCursor::cursorDrawnTwiceRestores()
{
    ScriptedModal modal;
    PlotUnderTest p;
    PlotCanvas& g = *p.graph;
    g.SetTitle(QStringLiteral("T"));
    g.SetBackColor(MakeColor(200, 200, 200));
    g.DrawFunction(Line({{-3, -3}, {0, 5}, {7, 7}}), MakeColor(0, 0, 255));
    g.SubscriptPointXY(MakeColor(0, 64, 0), u"12345", 0, 0);
    const QImage before = g.Picture();
    const BgrColor pen = g.PenColor;
    // The first and last columns are included because the moves by one below then go to -1 and W,
    // just outside the bitmap.
    for (int column : {0, 60, 77, W - 1}) {
        g.ShowCursor(column);
        QVERIFY(g.CursorShown);
        // Each pixel becomes NOT(pixel XOR cursor colour): on the background that is
        // (200, 72, 55) for the orange cursor.
        for (int y = 0; y < H; ++y)
            QCOMPARE(p.Px(column, y), qRgb(~(qRed(before.pixel(column, y)) ^ 255) & 0xFF,
                                           ~(qGreen(before.pixel(column, y)) ^ 127) & 0xFF,
                                           ~(qBlue(before.pixel(column, y)) ^ 0) & 0xFF));
        // Both moves have to erase the old line before drawing the new one. A line left behind at
        // a neighbouring column would show up in the comparison after HideCursor.
        g.MoveCursor(column + 1);
        g.MoveCursor(column - 1);
        g.HideCursor();
        QVERIFY(g.Picture() == before);
        // The cursor borrows the canvas's pen, so colour and mode must be back to normal, or the
        // next curve would be combined with the picture instead of painted over it.
        QCOMPARE(g.PenColor, pen);
        QCOMPARE(g.PenMode, RasterOp::Copy);
        QVERIFY(!g.XorPenActive);
    }
    QCOMPARE(p.panel.findChild<QLabel*>(QStringLiteral("LabelWImgXY"))->text(), QStringLiteral("T"));
    QVERIFY(modal.Done());
}

void TestPlotCursor::cursorFollowsMouse()
{
    ScriptedModal modal;
    PlotUnderTest p(420, PanelH); // a 400-pixel wide bitmap
    PlotCanvas& g = *p.graph;
    g.SetTitle(QStringLiteral("F"));
    PointTable f;
    // X is a quarter of the index and Y its remainder by 7, so the label shows which point was
    // read: point 750 gives X = 187.5 and Y = 750 - 749 = 1.
    for (int i = 0; i < 1000; ++i) f.append({Extended(i) / 4, Extended(i % 7)});
    g.DrawFunction(f, MakeColor(0, 0, 255));
    QList<int> ups;
    // The handler receives the image widget as sender, not the canvas, and the column of the
    // release in image coordinates.
    g.OnMouseUp = [&](QObject* sender, Qt::MouseButton, KeysAndButtons, int x, int) {
        QCOMPARE(sender, static_cast<QObject*>(g.Image.data()));
        ups << x;
    };
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.panel));
    const QImage clean = g.Picture();
    auto* image = g.Image.data();
    auto* label = p.panel.findChild<QLabel*>(QStringLiteral("LabelWImgXY"));
    // One pixel is enough to detect the line. The blue part of the cursor colour is 0, so NOT(blue
    // XOR 0) inverts the blue of whatever lies beneath and always differs from the clean picture.
    auto lineAt = [&](int column) { return g.Picture().pixel(column, 3) != clean.pixel(column, 3); };

    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 20));
    QVERIFY(lineAt(100));
    QTest::mouseMove(image, QPoint(200, 20));
    QTest::mouseMove(image, QPoint(300, 20));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(300, 20));
    QVERIFY(lineAt(300));
    QVERIFY(!lineAt(100));
    QVERIFY(!lineAt(200));
    // 1000 points over 400 pixels: column 300 is point 750.
    QCOMPARE(label->text(), QStringLiteral("F  ( X = 187.5; Y = 1 )"));

    // A click elsewhere leaves the line where it is but reads out the clicked column.
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(50, 20));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(50, 20));
    QVERIFY(lineAt(300));
    QVERIFY(!lineAt(50));
    QCOMPARE(label->text(), QStringLiteral("F  ( X = 31.25; Y = 6 )")); // point 125
    QCOMPARE(ups, (QList<int>{300, 50}));

    // Moving without a button held moves nothing.
    QTest::mouseMove(image, QPoint(10, 20));
    QVERIFY(lineAt(300));
    QVERIFY(modal.Done());
}

void TestPlotCursor::readout_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("index");
    // 400 pixels wide; the index is the integer part of N / 400 * column, at most N - 1.
    QTest::newRow("first column") << 1000 << 0 << 0;
    // 1000 / 400 * 300 = 750 exactly, while the last column gives 997.5, cut to 997. The last
    // point of a long table is therefore reached only from beyond the right edge.
    QTest::newRow("column 300") << 1000 << 300 << 750;
    QTest::newRow("last column") << 1000 << 399 << 997;
    QTest::newRow("past the right edge") << 1000 << 450 << 999;
    // An index of -1 means there is no point to read. It is expected left of the bitmap and for a
    // table of fewer than two points.
    QTest::newRow("past the left edge") << 1000 << -1 << -1;
    QTest::newRow("two points") << 2 << 399 << 1;
    QTest::newRow("one point") << 1 << 5 << -1;
    QTest::newRow("more columns than points") << 3 << 200 << 1;
}

void TestPlotCursor::readout()
{
    QFETCH(int, points);
    QFETCH(int, column);
    QFETCH(int, index);
    ScriptedModal modal;
    PlotUnderTest p(420, PanelH);
    PlotCanvas& g = *p.graph;
    g.SetTitle(QStringLiteral("T"));
    PointTable f;
    for (int i = 0; i < points; ++i) f.append({Extended(i), Extended(i) / 2});
    // The index is checked on its own first, so a wrong label further down can be told apart from
    // a wrong index.
    QCOMPARE(g.PointIndexAtPixel(column, f), qsizetype(index));
    g.SetRanges(0, 1000, 0, 1000);
    // A table of one point is put straight into LastFunction instead of being drawn, which lets
    // ShowCursorValue meet a table too short to read.
    if (points >= 2)
        g.DrawPolyline(f, MakeColor(0, 0, 255));
    else
        g.LastFunction = f;
    auto* label = p.panel.findChild<QLabel*>(QStringLiteral("LabelWImgXY"));
    // The marker text separates a label that was left alone from one that was reset to the bare
    // title.
    label->setText(QStringLiteral("before"));
    g.ShowCursorValue(column);
    QString expected;
    // There are three outcomes: a table that is too short leaves the label untouched, a column
    // without a point gives the title alone, and otherwise the point's values follow the title.
    if (points < 2)
        expected = QStringLiteral("before");
    else if (index < 0)
        expected = QStringLiteral("T");
    else
        expected = QStringLiteral("T  ( X = %1; Y = %2 )").arg(FloatToText(f[index].X), FloatToText(f[index].Y));
    QCOMPARE(label->text(), expected);
    QVERIFY(modal.Done());
}

void TestPlotCursor::eventsDisabled()
{
    ScriptedModal modal;
    PlotUnderTest p;
    PlotCanvas& g = *p.graph;
    g.DrawFunction(Line({{0, 0}, {1, 1}, {2, 0}}), MakeColor(0, 0, 255));
    int calls = 0;
    g.OnMouseDown = [&](QObject*, Qt::MouseButton, KeysAndButtons, int, int) { ++calls; };
    // Both handlers share one counter, so the final count of 2 stands for one press and one
    // release.
    g.OnMouseUp = g.OnMouseDown;
    g.EventsEnabled = false;
    const QImage before = g.Picture();
    // The canvas's mouse methods are called directly, so neither a visible window nor event
    // delivery is needed.
    g.ImageMouseDown(g.Image, Qt::LeftButton, {}, 10, 10);
    g.ImageMouseUp(g.Image, Qt::LeftButton, {}, 10, 10);
    QCOMPARE(calls, 0);
    QVERIFY(g.Picture() == before);
    // With the cursor forbidden the owner's handlers still run, but no line appears.
    g.EventsEnabled = true;
    g.SetCursorEnabled(false);
    g.ImageMouseDown(g.Image, Qt::LeftButton, {}, 10, 10);
    g.ImageMouseUp(g.Image, Qt::LeftButton, {}, 10, 10);
    QCOMPARE(calls, 2);
    QVERIFY(g.Picture() == before);
    QVERIFY(modal.Done());
}

void TestPlotCursor::clearRemovesCursor()
{
    ScriptedModal modal;
    PlotUnderTest p;
    PlotCanvas& g = *p.graph;
    g.SetTitle(QStringLiteral("T"));
    g.DrawFunction(Line({{0, 0}, {1, 1}, {2, 0}}), MakeColor(0, 0, 255));
    g.ShowCursor(100);
    auto* label = p.panel.findChild<QLabel*>(QStringLiteral("LabelWImgXY"));
    // Makes sure the read-out was really there, since otherwise finding the bare title after
    // ClearGraph would prove nothing.
    QVERIFY(label->text() != QStringLiteral("T"));
    g.ClearGraph();
    QVERIFY(!g.CursorShown);
    QCOMPARE(label->text(), QStringLiteral("T"));
    // After clearing, the picture must be plain background over the whole bitmap, with no grid,
    // curve or cursor left.
    QImage bare(W, H, QImage::Format_RGB32);
    bare.fill(ColorToQColor(g.BackColor));
    QVERIFY(g.Picture() == bare);
    // Redrawing removes it as well.
    g.DrawFunction(Line({{0, 0}, {1, 1}}), MakeColor(0, 0, 255));
    g.ShowCursor(30);
    const QImage withCursor = g.Picture();
    // The new curve is drawn while the line is showing. The canvas has to drop the line and its
    // CursorShown state together, because a later hide would otherwise draw a line instead of
    // erasing one.
    g.DrawPolyline(Line({{0, 1}, {1, 0}}), MakeColor(255, 0, 0));
    QVERIFY(!g.CursorShown);
    QVERIFY(g.Picture().pixel(30, 2) != withCursor.pixel(30, 2));
    QVERIFY(modal.Done());
}

QTEST_MAIN(TestPlotCursor)
#include "tst_PlotCursor.moc"
