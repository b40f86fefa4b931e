// Opening a file without the menu's file dialog: named on the command line, dropped on the window,
// or picked from the recent projects. Each asks about unsaved changes first, as Open does.
#include "app/MainWindow.h"
#include "model/Document.h"
#include "editor/ImportDialog.h"
#include "editor/TableEditor.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// Starts a main window for each test, hands it files from a shared temporary folder and checks the
// document it ends up holding. The helpers write small project or text files. The tests pass their
// paths to OpenGivenFile, send them as drag events, or trigger them in the recent projects menu.
// Answers to message boxes and the separator dialog are queued before the call that raises them.
// The number of table points tells which file is loaded, so the files compared within a test
// differ in length from one another and from the starting table of 3.
class TestOpenFromOutside : public QObject, private MainWindowFixture {
    Q_OBJECT
    QTemporaryDir dir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        // Data rows use the same names again in the shared folder; WriteOnly truncates, so the new
        // bytes replace the old file.
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        return path;
    }
    // Writes the header, then one X and one Y line for each point, with Y the square of X: for 4
    // points the last pair is X3=3 and Y3=9.
    QString Project(const QString& name, int points)
    {
        QByteArray b = "PROGRAMM=FITORA02\r\nPROJECT=p\r\n";
        for (int i = 0; i < points; ++i)
            b += "X" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\nY" + QByteArray::number(i) + "="
                 + QByteArray::number(i * i) + "\r\n";
        return Write(name, b);
    }
    // Changes a value and also sets the editor's modified flag, the state in which the rows with
    // edited true expect the question about saving.
    void EditTable()
    {
        form->Doc().SetCoordinate(0, Axis::Y, 7);
        form->Editor()->SetModified(true);
    }

private Q_SLOTS:
    void init() { QVERIFY(StartWindow()); }
    void cleanup()
    {
        // Failures gathered by the fixture come back as text, so a test whose own checks passed
        // still fails here if the text is not empty.
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    void givenFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer"); // to "Сохранить изменения?"; -1 when it is not asked
        QTest::addColumn<int>("points"); // the table afterwards
        QTest::newRow("project") << "tf1" << false << -1 << 4;
        QTest::newRow("project over edits, no") << "tf1" << true << int(MessageAnswer::No) << 4;
        // Cancel must leave the 3 starting points; the 4 of the file would show that it was loaded
        // all the same.
        QTest::newRow("project over edits, cancel") << "tf1" << true << int(MessageAnswer::Cancel) << 3;
        QTest::newRow("text goes to the import") << "txt" << false << -1 << 5;
        QTest::newRow("text over edits, cancel") << "txt" << true << int(MessageAnswer::Cancel) << 3;
    }
    void givenFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(int, points);
        const QString path = kind == QLatin1String("tf1")
                                 ? Project(QStringLiteral("four.tf1"), 4)
                                 : Write(QStringLiteral("five.txt"), "1\t1\n2\t4\n3\t9\n4\t16\n5\t25\n");
        QCOMPARE(form->Doc().Table.size(), 3);
        if (edited) EditTable();
        if (answer >= 0) modal->AnswerMessage(MessageAnswer(answer));
        // Both No and "not asked" (-1) let the opening go on; Cancel alone stops it, and then no
        // separator answer may be queued, as that dialog is not reached.
        const bool goesOn = answer != int(MessageAnswer::Cancel);
        if (kind == QLatin1String("txt") && goesOn) {
            // The separator dialog comes as after "Импортировать"; OK reads the given file, no file dialog.
            AnswerSeparatorDialog(1);
        }
        QCOMPARE(form->OpenGivenFile(path).Get(), goesOn);
        QCOMPARE(form->Doc().Table.size(), points);
        if (goesOn && kind == QLatin1String("tf1")) QCOMPARE(form->Doc().FileName, path);
    }

    void droppedFile()
    {
        const QString path = Project(QStringLiteral("dropped.tf1"), 5);
        QMimeData two;
        // Two files at once are refused, even though both entries name the same valid project.
        two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &refused);
        QVERIFY(!refused.isAccepted());

        QMimeData one;
        one.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &enter);
        // A drag event starts out ignored, so being accepted here is the window's own doing.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &drop);
        // The comparison is retried while events are processed, so the project may also be loaded
        // after the drop handler has returned.
        QTRY_COMPARE(form->Doc().Table.size(), 5);
        QCOMPARE(form->Doc().FileName, path);
    }

    void recentProjects()
    {
        const QString a = Project(QStringLiteral("a.tf1"), 4);
        const QString b = Project(QStringLiteral("b.tf1"), 6);
        QVERIFY(form->OpenGivenFile(a).Get());
        QVERIFY(form->OpenGivenFile(b).Get());
        QVERIFY(form->OpenGivenFile(a).Get()); // once only, moved to the top
        QMenu* recent = form->RecentMenu();
        // The menu is filled on aboutToShow. The test never opens it, so the signal is emitted by
        // hand before the actions are read.
        QVERIFY(recent);
        Q_EMIT recent->aboutToShow();
        QStringList texts;
        for (QAction* act : recent->actions()) texts << act->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("&1 a.tf1"), QStringLiteral("&2 b.tf1")}));
        recent->actions().at(1)->trigger();
        QCOMPARE(form->Doc().Table.size(), 6);

        // A project that has gone is named in a box and leaves the list.
        QVERIFY(QFile::remove(a));
        // Opening b put it at the top, so after this refill index 1 is a, the file just removed.
        // The table keeping b's 6 points shows that the failed opening left the document alone.
        Q_EMIT recent->aboutToShow();
        modal->AnswerMessage(MessageAnswer::Ok);
        recent->actions().at(1)->trigger();
        QCOMPARE(form->Doc().Table.size(), 6);
        QVERIFY(modal->Boxes.last().Text.contains(QStringLiteral("НЕ НАЙДЕН")));
        Q_EMIT recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 1);
    }

    // The dialogs of the next start open in the folders last chosen in them.
    void dialogsStartWhereTheyWereLastUsed()
    {
        // Two different folders are used, so mixing up the open and save dialogs would show. Only
        // the folder part of each name counts.
        form->OpenFileDialog.FileName = dir.filePath(QStringLiteral("a.tf1"));
        form->SaveFileDialog.FileName = QDir::tempPath() + QStringLiteral("/b.tf1");
        form->RememberFolders();
        MainWindow next;
        QCOMPARE(next.OpenFileDialog.InitialDir, QFileInfo(dir.path()).absoluteFilePath());
        QCOMPARE(next.SaveFileDialog.InitialDir, QFileInfo(QDir::tempPath()).absoluteFilePath());
    }
};

QTEST_MAIN(TestOpenFromOutside)
#include "tst_OpenFromOutside.moc"
