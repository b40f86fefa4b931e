// Where the main window opens: never larger than the screen's free area, where it was left when
// there is a remembered geometry. Runs scaled by 1.3, so that the test server's 1280 x 1024 screen
// offers 984 x 787 logical pixels: less than the window's 1024 x 768 and its frame.
#include "app/MainWindow.h"
#include "app/WindowGeometry.h"
#include "support/MainWindowFixture.h"

#include <QScreen>
#include <QtTest>

class TestWindowGeometry : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void fitIntoArea_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("fitted");
        const QRect screen(0, 0, 1920, 1050);
        QTest::newRow("fits: unchanged") << QRect(100, 50, 1024, 768) << screen << QRect(100, 50, 1024, 768);
        QTest::newRow("2x screen of 1920 x 1080")
            << QRect(0, 0, 1032, 798) << QRect(0, 0, 960, 510) << QRect(0, 0, 960, 510);
        QTest::newRow("too big: shrunk and centred") << QRect(0, 0, 2048, 1536) << screen << QRect(0, 0, 1920, 1050);
        QTest::newRow("too tall only") << QRect(200, 0, 1024, 1200) << QRect(0, 30, 1280, 994)
                                       << QRect(128, 30, 1024, 994);
        QTest::newRow("hanging off the right edge")
            << QRect(1500, 100, 1024, 768) << screen << QRect(896, 100, 1024, 768);
        QTest::newRow("on a screen no longer there")
            << QRect(-3000, 100, 800, 600) << screen << QRect(560, 225, 800, 600);
    }
    void fitIntoArea()
    {
        QFETCH(QRect, wanted);
        QFETCH(QRect, available);
        QFETCH(QRect, fitted);
        QCOMPARE(FitIntoArea(wanted, available), fitted);
    }

    void firstStartFitsTheScreen()
    {
        UseTestSettings();
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.3);
        MainWindow window;
        RestoreWindowGeometry(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(available.contains(window.geometry()), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                                       .arg(window.width())
                                                                       .arg(window.height())
                                                                       .arg(available.width())
                                                                       .arg(available.height())));
        // The run button, at the right edge of the table page, is on the screen.
        const QWidget* run = window.findChild<QWidget*>(QStringLiteral("RunButton"));
        QVERIFY(run);
        QVERIFY(available.contains(QRect(run->mapToGlobal(QPoint(0, 0)), run->size())));
    }

    void remembersWhereItWasLeft()
    {
        UseTestSettings();
        QRect left;
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.setGeometry(QRect(20, 30, 950, 600));
            QTRY_COMPARE(window.geometry().size(), QSize(950, 600));
            left = window.geometry();
            RememberWindowGeometry(window);
        }
        MainWindow again;
        RestoreWindowGeometry(again);
        QCOMPARE(again.geometry().size(), left.size());
    }
};

// The screen reports 1.3 device pixels per pixel.
FITORA_GUI_TEST_AT_SCALE(TestWindowGeometry, "1.3")

#include "tst_WindowGeometry.moc"
