// The window in English: the same keys as in Russian, menu letters of its own, a help page that
// names what the English menus show, a report with no Russian left in it, and a busy bar that
// still counts.
#include "app/HelpWindow.h"
#include "app/ReportDialog.h"
#include "editor/TableEditor.h"
#include "app/MainWindow.h"
#include "editor/TableGrid.h"
#include "app/TablePage.h"
#include "model/BackgroundWork.h"
#include "model/InterfaceLanguage.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QLineEdit>
#include <QComboBox>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QtTest>
#include <map>

namespace EnglishWindowTest {

QString Resource(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool HasCyrillic(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
    return false;
}

QChar MenuLetter(const QString& title)
{
    const QKeySequence m = QKeySequence::mnemonic(title);
    return m.isEmpty() ? QChar() : QChar(char16_t(m[0].toCombined() & 0xffff));
}

QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace EnglishWindowTest

namespace ew = EnglishWindowTest;

class TestEnglishWindow : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY(SetInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::English));
        QVERIFY(StartWindow());
    }
    void cleanup()
    {
        const QString failures = FinishWindow();
        QVERIFY(SetInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::Russian));
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    // Every command keeps the keys it has in Russian, and every menu (the bar's own included)
    // underlines a Latin letter of its own in each title. "Язык / Language" is the same in both.
    void sameKeysAndLatinLetters()
    {
        std::map<QString, QList<QKeySequence>> russianKeys;
        QVERIFY(SetInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::Russian));
        {
            MainWindow russian;
            for (const QAction* a : russian.findChildren<QAction*>())
                if (!a->objectName().isEmpty()) russianKeys[a->objectName()] = a->shortcuts();
        }
        QVERIFY(SetInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::English));
        int compared = 0;
        for (const QAction* a : form->findChildren<QAction*>()) {
            const auto russian = russianKeys.find(a->objectName());
            if (russian == russianKeys.end()) continue;
            QVERIFY2(a->shortcuts() == russian->second, qPrintable(a->objectName()));
            ++compared;
        }
        QVERIFY(compared >= 30);

        QStringList wrong;
        QList<QList<QAction*>> menus{form->menuBar()->actions()};
        for (qsizetype i = 0; i < menus.size(); ++i) {
            QSet<QChar> letters;
            for (QAction* a : menus[i]) {
                if (a->isSeparator() || (a->menu() && a->menu()->objectName() == QLatin1String("menuLanguage"))) continue;
                if (a->menu()) menus << a->menu()->actions();
                const QChar letter = ew::MenuLetter(a->text()).toUpper();
                if (letter.unicode() < 'A' || letter.unicode() > 'Z' || letters.contains(letter)) wrong << a->text();
                letters.insert(letter);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'|')));
    }

    // Alt and an English menu's letter open that menu and an item's letter chooses in it, on the
    // Latin layout and on the Russian one. The keys that stand for the Russian menus' letters on
    // the Latin layout (H for "Редактирование") are left to the English titles.
    void menuLetters_data()
    {
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QString>("opened"); // an action of the menu that must open
        QTest::addColumn<int>("itemKey");    // 0: none chosen
        QTest::addColumn<QString>("itemText");
        QTest::newRow("E, S: add a point at the start")
            << int(Qt::Key_E) << QStringLiteral("e") << QStringLiteral("actionSort") << int(Qt::Key_S)
            << QStringLiteral("s");
        QTest::newRow("H opens Help") << int(Qt::Key_H) << QStringLiteral("h") << QStringLiteral("actionAbout") << 0
                                      << QString();
        QTest::newRow("F opens File") << int(Qt::Key_F) << QStringLiteral("f") << QStringLiteral("actionNew") << 0
                                      << QString();
        // The same keys on the Russian layout give Cyrillic letters: У on E, Ы on S, Р on H.
        QTest::newRow("Russian layout: E, S") << 0x0423 << QStringLiteral("у") << QStringLiteral("actionSort") << 0x042B
                                              << QStringLiteral("ы");
        QTest::newRow("Russian layout: H opens Help")
            << 0x0420 << QStringLiteral("р") << QStringLiteral("actionAbout") << 0 << QString();
    }
    void menuLetters()
    {
        QFETCH(int, menuKey);
        QFETCH(QString, menuText);
        QFETCH(QString, opened);
        QFETCH(int, itemKey);
        QFETCH(QString, itemText);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* grid = form->tablePage->Control<TableGrid>("PointGrid");
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        const qsizetype points = form->Doc().Table.size();
        QTest::sendKeyEvent(QTest::Click, grid, Qt::Key(menuKey), menuText, Qt::AltModifier);
        auto* action = form->findChild<QAction*>(opened);
        QVERIFY(action);
        QMenu* menu = qobject_cast<QMenu*>(action->associatedObjects().first());
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        for (QAction* top : form->menuBar()->actions())
            if (top->menu() && top->menu() != menu) QVERIFY2(!top->menu()->isVisible(), qPrintable(top->text()));
        if (itemKey == 0) {
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
            QCOMPARE(form->Doc().Table.size(), points);
            return;
        }
        QTest::sendKeyEvent(QTest::Click, menu, Qt::Key(itemKey), itemText, Qt::NoModifier);
        QTRY_COMPARE(form->Doc().Table.size(), points + 1);
        QVERIFY(!menu->isVisible());
    }

    // The help page is the English one: no Russian left in it, the same sections, lists and key
    // table as the Russian page, the same keys, and each "Menu" → "Item" it names is a path
    // through the English menus.
    void helpInEnglish()
    {
        form->actionHelp->trigger();
        auto* help = form->findChild<HelpWindow*>();
        QVERIFY(help);
        const QString page = help->Page()->toPlainText();
        help->close();
        QVERIFY(!ew::HasCyrillic(page));

        const QString english = ew::Resource(HelpPageFile(InterfaceLanguage::English));
        const QString russian = ew::Resource(HelpPageFile(InterfaceLanguage::Russian));
        QVERIFY(!english.isEmpty() && !russian.isEmpty());
        for (const QString& tag : {QStringLiteral("<h3>"), QStringLiteral("<p>"), QStringLiteral("<li>"),
                                  QStringLiteral("<tr>"), QStringLiteral("<code>"), QStringLiteral("<b>")})
            QVERIFY2(english.count(tag) == russian.count(tag), qPrintable(tag));
        static const QRegularExpression key(
            QStringLiteral("\\b(?:(?:Ctrl|Alt|Shift)\\+)+(?:PgUp|PgDn|Tab|[A-Z0-9])\\b|\\bF\\d+\\b"));
        int keys = 0;
        for (auto m = key.globalMatch(russian); m.hasNext(); ++keys) {
            const QString k = m.next().captured(0);
            QVERIFY2(english.contains(k), qPrintable(k));
        }
        QVERIFY(keys >= 15);

        static const QRegularExpression path(QStringLiteral("\"([^\"]+)\"(?:\\s*→\\s*\"([^\"]+)\")+"));
        static const QRegularExpression step(QStringLiteral("\"([^\"]+)\""));
        int paths = 0;
        for (auto m = path.globalMatch(page); m.hasNext(); ++paths) {
            const QString whole = m.next().captured(0);
            QList<QAction*> level = form->menuBar()->actions();
            for (auto st = step.globalMatch(whole); st.hasNext();) {
                const QString name = st.next().captured(1).simplified();
                QAction* found = nullptr;
                for (QAction* a : level)
                    if (QString(a->text()).remove(u'&') == name) found = a;
                QVERIFY2(found, qPrintable(whole));
                level = found->menu() ? found->menu()->actions() : QList<QAction*>();
            }
        }
        QVERIFY(paths >= 4);
    }

    // A report of runs kept for comparison and an index scan, made in English with an English
    // description and conclusions: every page numbered "Page k of n", its headings English, and
    // no Russian word left anywhere in it.
    void reportInEnglish()
    {
        form->Doc().SetDescription(QStringLiteral("A sawtooth on a slope"));
        RunAndKeep(40, {0, 4}, 3);
        QCOMPARE(form->Kept().Size(), 2);
        form->actionScanIndex->trigger();
        QTRY_VERIFY(!form->Busy());

        modal->AnswerWindow([](QObject* w) {
            auto* dlg = qobject_cast<ReportDialog*>(w);
            if (!dlg) return 0;
            dlg->EdConclusions->setPlainText(QStringLiteral("The series matches the trend."));
            QTest::mouseClick(dlg->BtnMake, Qt::LeftButton);
            return int(dlg->result());
        });
        const QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        modal->AnswerSave(pdf);
        form->actionReportPdf->trigger();
        QVERIFY(QFile::exists(pdf));
        const QString text = ew::PdfText(pdf);
        QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) read nothing");
        for (const QString& line : text.split(u'\n')) QVERIFY2(!ew::HasCyrillic(line), qPrintable(line));
        for (const char* heading : {"Table of Points", "Result", "Comparison", "Index Choice", "Conclusions"})
            QVERIFY2(text.contains(QLatin1String(heading)), heading);
        QVERIFY(text.contains(QStringLiteral("The series matches the trend.")));
        static const QRegularExpression footer(QStringLiteral("Page (\\d+) of (\\d+)"));
        int pages = 0, total = 0;
        for (auto m = footer.globalMatch(text); m.hasNext();) {
            const auto f = m.next();
            QCOMPARE(f.captured(1).toInt(), ++pages);
            total = f.captured(2).toInt();
        }
        QVERIFY(pages >= 2);
        QCOMPARE(total, pages);
    }

    // The busy bar still counts once its "k of n" is English.
    void busyBarCounts()
    {
        Q_EMIT form->Work()->Progress(3, 10);
        auto* bar = form->findChild<QProgressBar*>(QStringLiteral("BusyProgress"));
        QVERIFY(bar);
        QCOMPARE(bar->text(), QStringLiteral("3 of 10"));
    }
};

QTEST_MAIN(TestEnglishWindow)
#include "tst_EnglishWindow.moc"
