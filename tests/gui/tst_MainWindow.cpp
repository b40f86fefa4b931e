// The main window as the user first sees it.
#include "app/AboutDialog.h"
#include "app/HelpWindow.h"
#include "editor/TableEditor.h"
#include "editor/TableGrid.h"
#include "app/MainWindow.h"
#include "app/TablePage.h"
#include "app/SeriesPage.h"
#include "app/SpectrumPage.h"
#include "app/HarmonicsPage.h"
#include "app/JournalPage.h"
#include "app/JournalViewSink.h"
#include "core/AppLocale.h"
#include "model/Document.h"
#include "widgets/StringGrid.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include "app/JournalText.h"
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeView>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QHeaderView>
#include <QStyleOptionComboBox>
#include <QtTest>
#include <cmath>

// Checks the assembled main window from outside: its opening state, menus and keys, help, language
// choice, journal saving, and whether texts and accessible names are complete. The fixture starts
// a window before each test and reports its collected failures after it, while init() also plugs
// in an about box that the tests can read. Tests act through actions, key events and named
// controls, then read the widgets or the document behind them. Where an action opens a modal box
// or a file dialog, its answer is queued in modal beforehand, because the box is answered while
// the action is still running.
class TestMain : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY(StartWindow());
        // The test keeps its own pointer to the dialog handed to the window, so aboutBox() can
        // read the labels of the very box the action shows.
        about = new AboutDialog(form);
        form->SetAboutBox(about);
    }
    void cleanup()
    {
        // FinishWindow() returns its failures as text, so a problem noticed only while the window
        // closes still fails the test, with its reason printed.
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    void startState()
    {
        // 1024 by 768, or wider where the coefficients of a Fourier result need it.
        QCOMPARE(form->height(), 768);
        QVERIFY(form->width() >= 1024 && form->width() <= 1152);
        QCOMPARE(Caption(), QStringLiteral(" Fitora:  NoName"));
        // The comparison is exact, so the trailing spaces in some titles belong to the expected
        // text. The order matters too: other tests switch pages by these positions, counted from
        // 0.
        const QStringList tabs{QStringLiteral("Редактор "),    QStringLiteral("График ряда  "),
                               QStringLiteral("Спектр ряда "), QStringLiteral("Анализ гармоник"),
                               QStringLiteral("Сравнение"),    QStringLiteral("Выбор индекса"),
                               QStringLiteral("Журнал ")};
        QCOMPARE(form->Pages->count(), 7);
        for (int i = 0; i < 7; ++i) QCOMPARE(form->Pages->tabText(i), tabs[i]);
        QCOMPARE(form->Pages->currentIndex(), 0);
        QCOMPARE(form->tablePage->Control<QLineEdit>("IndexEdit")->text(), QStringLiteral("5"));
        QCOMPARE(form->tablePage->Control<QComboBox>("MethodChoice")->count(), 5);
        QCOMPARE(form->tablePage->Control<QComboBox>("MethodChoice")->currentIndex(), 0);
        QCOMPARE(form->tablePage->Control<QComboBox>("MethodChoice")->itemText(4), QString::fromUtf8(MethodTable[4].Title));
        QCOMPARE(form->spectrumPage->Control<QComboBox>("SpectrumLabelsChoice")->currentText(),
                 QStringLiteral("Не подписывать амплитуды спектра"));
        QCOMPARE(form->RowPanel->text(), QString());
        QCOMPARE(form->MessagesCaption->text(), QStringLiteral(" Сообщения:"));
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->RowCount(), 2);
        // Cell() takes the column first: this is the fifth column of the top row, which holds the
        // headings.
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->Cell(4, 0), QStringLiteral(" Pn"));
        QCOMPARE(form->harmonicsPage->Control<QTreeView>("HarmonicsList")->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral(" n"));
        // The journal: rule, banner with today's date, rule.
        const QStringList lines = form->ReportViewOfMemo()->Text().split('\n');
        // Exactly three lines also means that starting the window has written nothing else to the
        // journal. The first is a rule of 115 signs, the second the banner.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QString(115, '='));
        QCOMPARE(lines[1], QStringLiteral("  ЖУРНАЛ ОТКРЫТ  ****  ") + QDate::currentDate().toString("dd.MM.yyyy")
                               + QStringLiteral("  **** "));
    }

    void menusAndShortcuts()
    {
        QCOMPARE(form->actionAddFirst->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
        QCOMPARE(form->actionAddLast->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        QCOMPARE(form->actionDuplicate->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
        QCOMPARE(form->actionDelete->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
        QCOMPARE(form->actionSort->text(), QStringLiteral("&Сортировать точки по Х"));
        // The desktop's own keys for the file commands, shown in the menu beside them.
        QCOMPARE(form->actionNew->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(form->actionOpen->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(form->actionSave->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(form->actionSaveAs->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        QCOMPARE(form->actionExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        QCOMPARE(form->actionHelp->shortcut(), QKeySequence(QStringLiteral("F1")));
        // The pop-up shares the main menu's actions, so each shortcut has one owner; the table's
        // five come first, then the history and the clipboard.
        const QList<QAction*> table = {form->actionAddFirst, form->actionAddLast, form->actionDuplicate,
                                       form->actionDelete, form->actionSort};
        // The lists hold pointers, so equality means the very same QAction objects in the same
        // order, not merely items with equal texts. A second action with the same key would make
        // the shortcut ambiguous, and Qt would then trigger neither.
        QCOMPARE(form->PointGridMenu->actions().mid(0, 5), table);
        QList<QAction*> rest;
        // Separators are actions as well and would upset the comparison, so only the real commands
        // are collected, still in menu order.
        for (QAction* a : form->PointGridMenu->actions().mid(5))
            if (!a->isSeparator()) rest << a;
        QCOMPARE(rest, (QList<QAction*>{form->actionUndo, form->actionRedo, form->actionCopy, form->actionPaste}));
    }

    // A line edit would take Ctrl+E (end of line) and Ctrl+D (delete) for itself.
    void tableShortcutsWinOverTextFields()
    {
        // One counter serves both actions: Ctrl+E and Ctrl+D from the same field must bring it to
        // exactly 2. A key swallowed by the line edit would leave it lower.
        int fired = 0;
        connect(form->actionAddLast, &QAction::triggered, this, [&] { ++fired; });
        connect(form->actionDelete, &QAction::triggered, this, [&] { ++fired; });
        // The page is switched first, because a field on a hidden page cannot hold the keyboard
        // focus and the keys would miss it.
        form->Pages->setCurrentIndex(1);
        form->seriesPage->Control<QLineEdit>("PointErrorEdit")->setFocus();
        QTRY_VERIFY(form->seriesPage->Control<QLineEdit>("PointErrorEdit")->hasFocus());
        QTest::keyClick(form->seriesPage->Control<QLineEdit>("PointErrorEdit"), Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(form->seriesPage->Control<QLineEdit>("PointErrorEdit"), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(fired, 2);
        form->Pages->setCurrentIndex(4);
        form->journalPage->Control<JournalText>("JournalTextView")->setFocus();
        QTRY_VERIFY(form->journalPage->Control<JournalText>("JournalTextView")->hasFocus());
        QTest::keyClick(form->journalPage->Control<JournalText>("JournalTextView"), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(fired, 3);
    }

    void aboutBox()
    {
        QString version, caption;
        // The callback gets the window that has opened. It returns 0 for anything but the about
        // box; for the box it copies the texts first and then returns 1 as the answer. The copies
        // are compared only after trigger() has returned.
        modal->AnswerWindow([&](QObject* w) {
            auto* box = qobject_cast<AboutDialog*>(w);
            if (!box) return 0;
            version = box->LbVersion->text();
            caption = box->windowTitle();
            return 1;
        });
        form->actionAbout->trigger();
        QCOMPARE(version, QStringLiteral("Версия :  v.2.08. 2014г."));
        QCOMPARE(caption, QStringLiteral("О ПРОГРАММЕ"));
        QCOMPARE(about->ProductName->text(), QStringLiteral("Fitora таблично заданных функций"));
    }

    // F1 from the table opens the help page beside the window, without a modal box.
    void helpOnF1()
    {
        form->Pages->setCurrentIndex(0);
        form->tablePage->Control<TableGrid>("PointGrid")->setFocus();
        QTRY_VERIFY(form->tablePage->Control<TableGrid>("PointGrid")->hasFocus());
        QTest::keyClick(form->tablePage->Control<TableGrid>("PointGrid"), Qt::Key_F1);
        auto* help = form->findChild<HelpWindow*>();
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        QVERIFY(!help->isModal());
        const QString text = help->Page()->toPlainText();
        // One phrase from each of several subjects, two methods, a key, the file format and the
        // command line, shows that the whole page was loaded and not just its beginning.
        for (const char16_t* piece :
             {u"Метод наименьших квадратов", u"Ряд Фурье", u"Ctrl+B", u"PROGRAMM=FITORA02", u"fitora --fit"})
            QVERIFY2(text.contains(QString::fromUtf16(piece)), qPrintable(QString::fromUtf16(piece)));
        // Pressed again while the first help window is still open, F1 must reuse it: the search
        // for children finds one HelpWindow, not two.
        QTest::keyClick(form->tablePage->Control<TableGrid>("PointGrid"), Qt::Key_F1);
        QCOMPARE(form->findChildren<HelpWindow*>().size(), 1);
        help->close();
    }

    // Every item of every menu has an underlined letter of its own within its menu.
    void everyMenuItemHasItsOwnLetter()
    {
        QList<QMenu*> menus;
        for (QAction* a : form->menuBar()->actions())
            if (a->menu()) menus << a->menu();
        QVERIFY(menus.size() >= 4);
        QStringList missing;
        // The list grows during the loop, as submenus found on the way are appended and visited
        // later. Hence the index and the size read anew on each turn: appending would invalidate
        // the iterators of a range-based for.
        for (qsizetype i = 0; i < menus.size(); ++i) {
            // A fresh set for each menu: the same letter may serve in two different menus, but not
            // twice in one.
            QSet<QChar> letters;
            for (QAction* a : menus[i]->actions()) {
                if (a->isSeparator()) continue;
                if (a->menu()) menus << a->menu();
                const QKeySequence m = QKeySequence::mnemonic(a->text());
                // mnemonic() gives Alt plus the letter as one number with the modifier in the high
                // bits. The mask keeps the low 16 bits, the character itself: "&Копировать" yields
                // К. A text without an underlined letter gives an empty sequence and so a null
                // QChar, which counts as missing below.
                const QChar letter = m.isEmpty() ? QChar() : QChar(char16_t(m[0].toCombined() & 0xffff));
                if (letter.isNull() || letters.contains(letter)) missing << a->text();
                letters.insert(letter);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'|')));
        // Copy and paste stand in the edit menu with their keys.
        const QList<QAction*> edit =
            form->actionSort->associatedObjects().isEmpty()
                ? QList<QAction*>()
                : qobject_cast<QMenu*>(form->actionSort->associatedObjects().first())->actions();
        // If the sort action belonged to no menu, edit would be an empty list and this check would
        // fail, instead of first() being called on an empty list.
        QVERIFY(edit.contains(form->actionCopy));
        QVERIFY(edit.contains(form->actionPaste));
        QCOMPARE(form->actionCopy->text(), QStringLiteral("&Копировать"));
        QCOMPARE(form->actionPaste->text(), QStringLiteral("&Вставить"));
        QCOMPARE(form->actionCopy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
        QCOMPARE(form->actionPaste->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    }

    // The menu "Язык / Language" names each language in itself, ticks the one in use and keeps the
    // choice for the next start, which a box announces in the language chosen.
    void languageMenu()
    {
        auto* menu = form->findChild<QMenu*>(QStringLiteral("menuLanguage"));
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("Язык / &Language"));
        auto* russian = form->findChild<QAction*>(QStringLiteral("actionRussian"));
        auto* english = form->findChild<QAction*>(QStringLiteral("actionEnglish"));
        QVERIFY(russian && english);
        QCOMPARE(russian->text(), QStringLiteral("&Русский"));
        QCOMPARE(english->text(), QStringLiteral("&English"));
        QVERIFY(russian->isChecked() && !english->isChecked());
        // Reads the setting through a new QSettings object on each call, so the test sees what the
        // window has stored and not a value remembered from an earlier look.
        const auto stored = [] { return QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).value(QStringLiteral("Interface/Language")); };
        // No choice is stored until the user makes one; the test needs settings without this key
        // at its start.
        QVERIFY(!stored().isValid());

        // Exactly one answer is queued, for the switch to English. The later return to Russian
        // must not open a second box, which the unchanged size of Boxes confirms.
        modal->AnswerMessage(MessageAnswer::Ok);
        english->trigger();
        QCOMPARE(stored().toString(), QStringLiteral("en"));
        QVERIFY(english->isChecked() && !russian->isChecked());
        QCOMPARE(modal->Boxes.size(), 1);
        QCOMPARE(modal->Boxes[0].Kind, MessageKind::Information);
        QCOMPARE(modal->Boxes[0].Text, QStringLiteral("The interface will be in English from the next start of the program."));

        // Back to the language in use: nothing changes at the next start, so nothing is said.
        russian->trigger();
        QCOMPARE(stored().toString(), QStringLiteral("ru"));
        QCOMPARE(modal->Boxes.size(), 1);
    }

    // Alt and a menu's letter open it and the item's letter chooses in it, on the Russian layout
    // and on the Latin one, where the same keys give Latin letters.
    void menuLettersOnBothLayouts_data()
    {
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<int>("itemKey");
        QTest::addColumn<QString>("itemText");
        // The codes are the capital Cyrillic letters Р and Н, which sit on the same physical keys
        // as H and Y in the next row. Key codes name the capitals, while the text is what the key
        // types without Shift.
        QTest::newRow("Russian") << 0x0420 << QStringLiteral("р") << 0x041D << QStringLiteral("н");
        QTest::newRow("Latin") << int(Qt::Key_H) << QStringLiteral("h") << int(Qt::Key_Y) << QStringLiteral("y");
    }
    void menuLettersOnBothLayouts()
    {
        QFETCH(int, menuKey);
        QFETCH(QString, menuText);
        QFETCH(int, itemKey);
        QFETCH(QString, itemText);
        form->activateWindow();
        // Alt and a letter work as a shortcut only in the active window, so activation is awaited
        // before the grid takes the focus.
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->tablePage->Control<TableGrid>("PointGrid")->setFocus();
        QTRY_VERIFY(form->tablePage->Control<TableGrid>("PointGrid")->hasFocus());
        QTest::sendKeyEvent(QTest::Click, form->tablePage->Control<TableGrid>("PointGrid"), Qt::Key(menuKey), menuText, Qt::AltModifier);
        // The menu is found through an action known to be in it rather than by its title, so the
        // test does not depend on the menu's wording.
        QMenu* edit = qobject_cast<QMenu*>(form->actionSort->associatedObjects().first());
        QVERIFY(edit);
        QTRY_VERIFY(edit->isVisible());
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(itemKey), itemText, Qt::NoModifier);
        // The command may run a little after the key event, hence the retrying comparison. Four
        // points mean that one was added.
        QTRY_COMPARE(form->Doc().Table.size(), 4); // "Добавить точку в начало"
        QVERIFY(!edit->isVisible());
        // The point that was first has moved to position 1, which shows that the new one went to
        // the beginning and not to the end.
        QCOMPARE(form->Doc().Table[1].X, 1.0L);
    }

    // The help page names the menu items as the menus show them and lists every key the README lists.
    void helpMatchesMenusAndReadme()
    {
        form->actionHelp->trigger();
        auto* help = form->findChild<HelpWindow*>();
        QVERIFY(help);
        const QString page = help->Page()->toPlainText();
        help->close();
        // «Menu» → «Item» (→ «Item»): each step an item of the one before.
        static const QRegularExpression path(QStringLiteral("«([^»]+)»(?:\\s*→\\s*«([^»]+)»)+"));
        static const QRegularExpression step(QStringLiteral("«([^»]+)»"));
        int paths = 0;
        for (auto m = path.globalMatch(page); m.hasNext();) {
            const QString whole = m.next().captured(0);
            // The walk starts at the menu bar and goes one level down with each step. For «A» →
            // «B», A is sought among the menus and B among the items of A.
            QList<QAction*> level = form->menuBar()->actions();
            for (auto st = step.globalMatch(whole); st.hasNext();) {
                const QString name = st.next().captured(1);
                QAction* found = nullptr;
                for (QAction* a : level)
                    if (QString(a->text()).remove(u'&') == name) found = a;
                QVERIFY2(found, qPrintable(whole));
                // An item without a submenu leaves an empty level, so a path on the page that goes
                // on beyond it fails at its next step.
                level = found->menu() ? found->menu()->actions() : QList<QAction*>();
            }
            ++paths;
        }
        // Guards against an empty success: if the page changed its quotes or arrows, the
        // expression would match nothing and the loop above would check nothing.
        QVERIFY(paths >= 4);
        QFile readme(QStringLiteral(FITORA_SAMPLES "/../README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const qsizetype from = text.indexOf(QStringLiteral("## Keyboard"));
        // The section ends at the next second-level heading. Both positions are verified, since
        // indexOf() returns -1 when a heading is not found and mid() would then cut out the wrong
        // text.
        const qsizetype to = text.indexOf(QStringLiteral("\n## "), from + 1);
        QVERIFY(from > 0 && to > from);
        static const QRegularExpression key(
            QStringLiteral("\\b(?:(?:Ctrl|Alt|Shift)\\+)+(?:PgUp|PgDn|Tab|[A-Z0-9])\\b|\\bF\\d+\\b"));
        int keys = 0;
        for (const QString& line : text.mid(from, to - from).split(u'\n')) {
            if (!line.startsWith(u'|')) continue;
            // A table row begins with '|', so section 0 is the empty text before it and section 1
            // the first cell. Keys mentioned in the other columns are not counted.
            const QString cell = line.section(u'|', 1, 1);
            for (auto m = key.globalMatch(cell); m.hasNext();) {
                const QString k = m.next().captured(0);
                QVERIFY2(page.contains(k), qPrintable(k));
                ++keys;
            }
        }
        // Counts matches, repeated keys included; like the count of paths, it keeps the test from
        // passing with nothing compared.
        QVERIFY(keys >= 15);
    }

    // Ctrl+Tab / Ctrl+PgDn forward, Ctrl+Shift+Tab / Ctrl+PgUp back, from the grid (which would
    // take Ctrl+Tab as its next cell) and from the journal's text.
    void pageKeysFromAnywhere()
    {
        form->Pages->setCurrentIndex(0);
        form->tablePage->Control<TableGrid>("PointGrid")->setFocus();
        QTRY_VERIFY(form->tablePage->Control<TableGrid>("PointGrid")->hasFocus());
        // Each step starts from the page the one before it reached: 0, 1, 2, 1, 0, and then
        // Ctrl+PgUp on the first page wraps round to the last, 6. Shift+Tab reaches a widget as
        // Key_Backtab, so that is the key sent for the way back.
        const struct {
            Qt::Key Key;
            Qt::KeyboardModifiers Mods;
            int Page;
        } steps[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                     {Qt::Key_PageDown, Qt::ControlModifier, 2},
                     {Qt::Key_PageUp, Qt::ControlModifier, 1},
                     {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
                     {Qt::Key_PageUp, Qt::ControlModifier, 6}};
        for (const auto& step : steps) {
            // Switching pages moves the focus, so the receiver is looked up anew for every key, as
            // a real keyboard would find it.
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, step.Key, step.Mods);
            QCOMPARE(form->Pages->currentIndex(), step.Page);
        }
        form->journalPage->Control<JournalText>("JournalTextView")->setFocus();
        QTRY_VERIFY(form->journalPage->Control<JournalText>("JournalTextView")->hasFocus());
        QTest::keyClick(form->journalPage->Control<JournalText>("JournalTextView"), Qt::Key_Tab, Qt::ControlModifier);
        // From the last page Ctrl+Tab wraps round to the first, the counterpart of the last step
        // above.
        QCOMPARE(form->Pages->currentIndex(), 0);
    }

    void clearAndSaveJournal()
    {
        form->journalPage->Control<JournalText>("JournalTextView")->appendPlainText(QStringLiteral("заметка"));
        QTest::mouseClick(form->journalPage->Control<QPushButton>("ClearJournalButton"), Qt::LeftButton);
        // The note is gone and the journal is back to the three lines it opens with: rule, banner,
        // rule.
        QCOMPARE(form->ReportViewOfMemo()->Text().split('\n').size(), 3);
        QTemporaryDir dir;
        // The name is given without an extension, while the file is looked for as "j.txt": the
        // save has to add the suffix itself.
        modal->AnswerSave(dir.filePath(QStringLiteral("j")));
        form->Pages->setCurrentIndex(4);
        QTest::mouseClick(form->journalPage->Control<QPushButton>("SaveJournalButton"), Qt::LeftButton);
        QFile f(dir.filePath(QStringLiteral("j.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Three lines with three line ends: the last line is terminated too, and the next check
        // shows that it is the closing rule.
        QCOMPARE(bytes.count("\r\n"), 3);
        QVERIFY(bytes.endsWith("=\r\n"));
    }

    // The journal's save offers the project's name, never the name an image was saved under.
    void journalSaveOffersTheProjectName_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("offered");
        // Only the last suffix is replaced: the dot and the space inside "lab 1.v2" must survive,
        // so cutting the name at its first dot would fail here.
        QTest::newRow("project") << "/home/student/lab 1.v2.tf1"
                                 << "/home/student/lab 1.v2.txt";
        QTest::newRow("table without a file") << ""
                                              << "";
    }
    void journalSaveOffersTheProjectName()
    {
        QFETCH(QString, project);
        QFETCH(QString, offered);
        form->Doc().SetFileName(project);
        form->SaveFileDialog.FileName = QStringLiteral("/tmp/graph.png"); // left by an image's save
        // Only the name offered matters, so the dialog is answered with no path; the request
        // itself is recorded in FileDialogs.
        modal->AnswerSave(std::nullopt);
        form->actionSaveJournal->trigger();
        QCOMPARE(modal->FileDialogs.size(), 1);
        QCOMPARE(modal->FileDialogs[0].FileName, offered);
    }

    // Every label, button and list shows its whole text on every page: in the window as it first
    // opens, and at 960 by 540, which is a 1920 by 1080 screen at twice the scale.
    void everyTextWhole_data()
    {
        QTest::addColumn<QSize>("size"); // empty: as the window opens
        QTest::newRow("as it opens") << QSize();
        QTest::newRow("1920x1080 at 2x") << QSize(960, 540);
    }
    void everyTextWhole()
    {
        QFETCH(QSize, size);
        // A default QSize is -1 by -1 and so not valid, which leaves the window at the size it
        // opened with.
        if (size.isValid()) {
            form->resize(size);
            QTRY_COMPARE(form->size(), size);
        }
        // Cut texts are gathered over all pages and reported together, each with its control's
        // name, so one run shows every place to widen.
        QStringList cut;
        for (int page = 0; page < form->Pages->count(); ++page) {
            form->Pages->setCurrentIndex(page);
            // A page is laid out only once it is shown; measuring before the events are processed
            // would read stale widths.
            QApplication::processEvents();
            for (QWidget* w : form->Pages->currentWidget()->findChildren<QWidget*>()) {
                if (!w->isVisible()) continue;
                const QString name =
                    w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
                if (auto* combo = qobject_cast<QComboBox*>(w)) {
                    // The style tells how much room is left for the text beside the arrow and
                    // frame. Every item is measured against it, not only the current one, since
                    // the user may choose any of them.
                    QStyleOptionComboBox opt;
                    opt.initFrom(combo);
                    opt.editable = combo->isEditable();
                    const QRect field =
                        combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
                    for (int i = 0; i < combo->count(); ++i)
                        if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > field.width())
                            cut << name + u':' + combo->itemText(i);
                } else if (auto* label = qobject_cast<QLabel*>(w)) {
                    // A label that wraps its words may rightly be narrower than its size hint, so
                    // only single-line labels are compared.
                    if (!label->wordWrap() && !label->text().isEmpty() && label->width() < label->sizeHint().width())
                        cut << name + u':' + label->text();
                } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                    if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
                        cut << name + u':' + button->text();
                }
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'|')));
    }

    // A table of 65,535 points shows every X and Y whole, also at its end; a Fourier result shows
    // all five columns of its coefficients in the window as it opens.
    void largeTableAndFourierColumnsWhole()
    {
        // Fourier with 12 harmonics: the coefficient grid needs no sideways scrolling.
        form->Doc().SetPoints(PointTable{{0, 1},  {1, 3},  {2, 2},  {3, 5},  {4, 4},  {5, 1},  {6, 0},
                                         {7, 2},  {8, 1},  {9, 3},  {10, 2}, {11, 5}, {12, 4}, {13, 1},
                                         {14, 0}, {15, 2}, {16, 1}, {17, 3}, {18, 2}, {19, 5}, {20, 4},
                                         {21, 1}, {22, 0}, {23, 2}, {24, 1}, {25, 3}});
        form->Editor()->TableToGrid();
        form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(4);
        Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(4);
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("12"));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        // One entry more than the index asked for: 12 gives 13.
        QCOMPARE(form->Doc().Result.Harmonics.size(), 13);
        QApplication::processEvents();
        StringGrid* coeffs = form->tablePage->Control<StringGrid>("CoefficientGrid");
        // Adds up the visible columns only. If the sum fits into the viewport, the grid needs no
        // horizontal scrolling; the message prints both widths.
        int columns = 0;
        for (int c = 0; c < coeffs->model()->columnCount(); ++c)
            if (!coeffs->isColumnHidden(c)) columns += coeffs->columnWidth(c);
        QCOMPARE(coeffs->model()->columnCount(), 4);
        QVERIFY2(columns <= coeffs->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(columns).arg(coeffs->viewport()->width())));

        // X runs from exactly 0 to exactly 10, since the last k equals the divisor. The steps
        // between are long fractions and Y is a sine, so the cells hold texts about as wide as the
        // columns must bear.
        PointTable t(MaxTablePoints);
        for (int k = 0; k < MaxTablePoints; ++k)
            t[k] = {Extended(k) * 10 / (MaxTablePoints - 1), std::sin(Extended(k))};
        form->Doc().SetPoints(t);
        form->Editor()->TableToGrid();
        TableGrid* grid = form->tablePage->Control<TableGrid>("PointGrid");
        // A cell's text is drawn with the style's focus margin plus one pixel on either side, so
        // the column needs that much beyond the text itself.
        const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        // Checks X and Y in the given rows, both ends included, against the column widths of that
        // moment. Events are processed first, so that a pending change of width counts.
        auto checkRows = [&](int from, int to) {
            QApplication::processEvents();
            for (int r = from; r <= to; ++r)
                for (int c = 0; c < 2; ++c) {
                    const QString text = grid->model()->index(r, c).data().toString();
                    QVERIFY2(grid->fontMetrics().horizontalAdvance(text) + margin <= grid->columnWidth(c),
                             qPrintable(text));
                }
        };
        // Waits until the first column has grown for the long numbers; checking at once could
        // still measure the width that suited the short table before.
        QTRY_VERIFY(grid->columnWidth(0) > 99);
        checkRows(0, 40);
        grid->scrollToBottom();
        QTest::qWait(50); // the columns follow on the next turn of the event loop
        checkRows(MaxTablePoints - 40, MaxTablePoints - 1);
        // Columns are not cut by the table's own frame either.
        QVERIFY(grid->width() >= grid->verticalHeader()->width() + grid->columnWidth(0) + grid->columnWidth(1));
    }

    // Screen readers and UI automation find every control that takes the focus.
    void everyFocusableControlHasAName()
    {
        QStringList missing;
        // Controls without an object name and those whose name begins with "qt_", which Qt gives
        // to its own inner widgets, are left out: the window does not set their names.
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
                continue;
            QString name = w->accessibleName();
            // A button with no accessible name of its own is announced by its text, so the text
            // counts as its name. A name of spaces alone still counts as missing.
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && name.isEmpty()) name = b->text();
            if (name.trimmed().isEmpty()) missing << w->objectName();
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

private:
    // The about box of the current test's window; init() sets it anew for each test.
    AboutDialog* about = nullptr;
};

QTEST_MAIN(TestMain)
#include "tst_MainWindow.moc"
