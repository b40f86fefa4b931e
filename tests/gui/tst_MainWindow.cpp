// The main window as the user first sees it.
#include "app/About.h"
#include "app/HelpWindow.h"
#include "editor/TableGrid.h"
#include "app/MainWindow.h"
#include "app/TablePage.h"
#include "app/SeriesPage.h"
#include "app/SpectrumPage.h"
#include "app/HarmonicsPage.h"
#include "app/JournalPage.h"
#include "app/JournalView.h"
#include "core/AppLocale.h"
#include "core/Document.h"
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
#include <QtTest>

class TestMain : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY(StartWindow());
        about = new AboutDialog(form);
        form->SetAboutBox(about);
    }
    void cleanup()
    {
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    void startState()
    {
        QCOMPARE(form->size(), QSize(1024, 768));
        QCOMPARE(Caption(), QStringLiteral(" Fitora:  NoName"));
        const QStringList tabs{QStringLiteral("Редактор "), QStringLiteral("График ряда  "),
                               QStringLiteral("Спектр ряда "), QStringLiteral("Анализ гармоник"),
                               QStringLiteral("Журнал ")};
        QCOMPARE(form->PageControl1->count(), 5);
        for (int i = 0; i < 5; ++i) QCOMPARE(form->PageControl1->tabText(i), tabs[i]);
        QCOMPARE(form->PageControl1->currentIndex(), 0);
        QCOMPARE(form->tablePage->EdAproxMaxInd->text(), QStringLiteral("5"));
        QCOMPARE(form->tablePage->CBoxAproxSelect->count(), 5);
        QCOMPARE(form->tablePage->CBoxAproxSelect->currentIndex(), 0);
        QCOMPARE(form->tablePage->CBoxAproxSelect->itemText(4), QString::fromUtf16(MethodTable[4].Title));
        QCOMPARE(form->spectrumPage->CBoxSpectrSScript->currentText(),
                 QStringLiteral("Не подписывать амплитуды спектра"));
        QCOMPARE(form->StatusPanel0->text(), QString());
        QCOMPARE(form->StatusPanel1->text(), QStringLiteral(" Сообщения:"));
        QCOMPARE(form->tablePage->SG01AproxKoeff->RowCount(), 2);
        QCOMPARE(form->tablePage->SG01AproxKoeff->Cell(4, 0), QStringLiteral(" Pn"));
        QCOMPARE(form->harmonicsPage->LViewBasis->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" n"));
        // The journal: rule, banner with today's date, rule.
        const QStringList lines = form->ReportViewOfMemo()->Text().split('\n');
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
        QCOMPARE(form->actionSort->text(), QStringLiteral("Сортировать точки по Х"));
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
        QCOMPARE(form->PopupMenuSGEditor->actions().mid(0, 5), table);
        QList<QAction*> rest;
        for (QAction* a : form->PopupMenuSGEditor->actions().mid(5))
            if (!a->isSeparator()) rest << a;
        QCOMPARE(rest, (QList<QAction*>{form->actionUndo, form->actionRedo, form->actionCopy, form->actionPaste}));
    }

    // A line edit would take Ctrl+E (end of line) and Ctrl+D (delete) for itself.
    void tableShortcutsWinOverTextFields()
    {
        int fired = 0;
        connect(form->actionAddLast, &QAction::triggered, this, [&] { ++fired; });
        connect(form->actionDelete, &QAction::triggered, this, [&] { ++fired; });
        form->PageControl1->setCurrentIndex(1);
        form->seriesPage->EdAbsError->setFocus();
        QTRY_VERIFY(form->seriesPage->EdAbsError->hasFocus());
        QTest::keyClick(form->seriesPage->EdAbsError, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(form->seriesPage->EdAbsError, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(fired, 2);
        form->PageControl1->setCurrentIndex(4);
        form->journalPage->Memo1->setFocus();
        QTRY_VERIFY(form->journalPage->Memo1->hasFocus());
        QTest::keyClick(form->journalPage->Memo1, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(fired, 3);
    }

    void aboutBox()
    {
        QString version, caption;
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
        form->PageControl1->setCurrentIndex(0);
        form->tablePage->SGEditor1->setFocus();
        QTRY_VERIFY(form->tablePage->SGEditor1->hasFocus());
        QTest::keyClick(form->tablePage->SGEditor1, Qt::Key_F1);
        auto* help = form->findChild<HelpWindow*>();
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        QVERIFY(!help->isModal());
        const QString text = help->Page()->toPlainText();
        for (const char16_t* piece :
             {u"Метод наименьших квадратов", u"Ряд Фурье", u"Ctrl+B", u"PROGRAMM=FITORA02", u"fitora --fit"})
            QVERIFY2(text.contains(QString::fromUtf16(piece)), qPrintable(QString::fromUtf16(piece)));
        QTest::keyClick(form->tablePage->SGEditor1, Qt::Key_F1);
        QCOMPARE(form->findChildren<HelpWindow*>().size(), 1);
        help->close();
    }

    // Ctrl+Tab / Ctrl+PgDn forward, Ctrl+Shift+Tab / Ctrl+PgUp back, from the grid (which would
    // take Ctrl+Tab as its next cell) and from the journal's text.
    void pageKeysFromAnywhere()
    {
        form->PageControl1->setCurrentIndex(0);
        form->tablePage->SGEditor1->setFocus();
        QTRY_VERIFY(form->tablePage->SGEditor1->hasFocus());
        const struct {
            Qt::Key Key;
            Qt::KeyboardModifiers Mods;
            int Page;
        } steps[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                     {Qt::Key_PageDown, Qt::ControlModifier, 2},
                     {Qt::Key_PageUp, Qt::ControlModifier, 1},
                     {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
                     {Qt::Key_PageUp, Qt::ControlModifier, 4}};
        for (const auto& step : steps) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, step.Key, step.Mods);
            QCOMPARE(form->PageControl1->currentIndex(), step.Page);
        }
        form->journalPage->Memo1->setFocus();
        QTRY_VERIFY(form->journalPage->Memo1->hasFocus());
        QTest::keyClick(form->journalPage->Memo1, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(form->PageControl1->currentIndex(), 0);
    }

    void clearAndSaveJournal()
    {
        form->journalPage->Memo1->appendPlainText(QStringLiteral("заметка"));
        QTest::mouseClick(form->journalPage->BtnReportClean, Qt::LeftButton);
        QCOMPARE(form->ReportViewOfMemo()->Text().split('\n').size(), 3);
        QTemporaryDir dir;
        modal->AnswerSave(dir.filePath(QStringLiteral("j")));
        form->PageControl1->setCurrentIndex(4);
        QTest::mouseClick(form->journalPage->BtnSaveReportAsTxt, Qt::LeftButton);
        QFile f(dir.filePath(QStringLiteral("j.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.count("\r\n"), 3);
        QVERIFY(bytes.endsWith("=\r\n"));
    }

    // Screen readers and UI automation find every control that takes the focus.
    void everyFocusableControlHasAName()
    {
        QStringList missing;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
                continue;
            QString name = w->accessibleName();
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && name.isEmpty()) name = b->text();
            if (name.trimmed().isEmpty()) missing << w->objectName();
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

private:
    AboutDialog* about = nullptr;
};

QTEST_MAIN(TestMain)
#include "tst_MainWindow.moc"
