// The real dialogs behind the modal seam: Russian titles and buttons, plain text, Qt's own
// file dialogs that keep their state and leave the overwrite question to the program.
#include "app/QtModal.h"
#include "model/InterfaceLanguage.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <utility>

// Opens the dialogs of a real QtModal and checks both what they show and what the calls return.
// Each call blocks until its dialog closes, so a test first posts a zero-delay timer. Its callback
// runs inside the dialog's own event loop, finds the dialog as the active modal widget, copies
// what it shows into the test's locals and closes it. The checks run after the call has returned.
// For file dialogs, FileDialogState carries the settings in and the chosen filter back out.
class TestQtModal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void messageBoxes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        // Either one of the row's captions, whose button is clicked, or "Esc", which is no
        // button's text and so falls through to the key press in messageBoxes.
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("warning yes") << int(MessageKind::Warning) << int(MessageButtons::YesNo) << "Предупреждение"
                                     << QStringList{"Да", "Нет"} << "Да" << int(MessageAnswer::Yes);
        QTest::newRow("warning no") << int(MessageKind::Warning) << int(MessageButtons::YesNo) << "Предупреждение"
                                    << QStringList{"Да", "Нет"} << "Нет" << int(MessageAnswer::No);
        // The pairs hold plain UTF-8 strings because addRow formats the row name printf-style; the
        // same string goes through fromUtf8 for the press column.
        for (const auto& [press, result] : {std::pair{"Да", MessageAnswer::Yes}, std::pair{"Нет", MessageAnswer::No},
                                            std::pair{"Отмена", MessageAnswer::Cancel}})
            QTest::addRow("question %s", press)
                << int(MessageKind::Warning) << int(MessageButtons::YesNoCancel) << "Предупреждение"
                << QStringList{"Да", "Нет", "Отмена"} << QString::fromUtf8(press) << int(result);
        // Escape takes the answer that changes nothing.
        QTest::newRow("yes/no, Escape") << int(MessageKind::Warning) << int(MessageButtons::YesNo) << "Предупреждение"
                                        << QStringList{"Да", "Нет"} << "Esc" << int(MessageAnswer::No);
        // Where a Cancel button exists, Escape must give Cancel and not No, so a caller can tell a
        // dropped question from a declined one.
        QTest::newRow("question, Escape")
            << int(MessageKind::Warning) << int(MessageButtons::YesNoCancel) << "Предупреждение"
            << QStringList{"Да", "Нет", "Отмена"} << "Esc" << int(MessageAnswer::Cancel);
        QTest::newRow("error") << int(MessageKind::Error) << int(MessageButtons::Ok) << "Ошибка" << QStringList{"OK"}
                               << "OK" << int(MessageAnswer::Ok);
        QTest::newRow("information") << int(MessageKind::Information) << int(MessageButtons::Ok) << "Информация"
                                     << QStringList{"OK"} << "OK" << int(MessageAnswer::Ok);
    }
    void messageBoxes()
    {
        QFETCH(int, kind);
        QFETCH(int, buttons);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        QFETCH(QString, press);
        QFETCH(int, result);
        QtModal modal;
        QString seenTitle, seenText;
        QStringList seenCaptions;
        // Starts at a value other than the PlainText expected below, so the check fails if the
        // callback found no box.
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seenTitle = box->windowTitle();
            seenText = box->text();
            format = box->textFormat();
            QAbstractButton* target = nullptr;
            // Runs through all buttons even after a match: every caption has to be recorded, and
            // the click waits until after the loop because it closes the box.
            for (QAbstractButton* b : box->buttons()) {
                seenCaptions << b->text();
                if (b->text() == press) target = b;
            }
            if (target)
                target->click();
            else if (press == QLatin1String("Esc"))
                QTest::keyClick(box, Qt::Key_Escape);
        });
        // The text carries tags and a CR LF pair. The tags must come back as literal characters,
        // which plain text format ensures on screen, and the pair must arrive as a single line
        // feed.
        const MessageAnswer r = modal.Message(MessageKind(kind), QStringLiteral("<b>ФАЙЛ: a<b>.txt</b>\r\nстрока"),
                                              MessageButtons(buttons));
        QCOMPARE(seenTitle, title);
        // The style lays the buttons out in its own order.
        seenCaptions.sort();
        captions.sort();
        QCOMPARE(seenCaptions, captions);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(seenText, QStringLiteral("<b>ФАЙЛ: a<b>.txt</b>\nстрока"));
        QCOMPARE(int(r), result);
    }

    void filtersInQtSyntax()
    {
        QCOMPARE(QtModal::QtFilters(QStringLiteral("Report text files (*.txt)|*.txt")),
                 QStringList{QStringLiteral("Report text files (*.txt)")});
        // The pattern after the bar is what matters, as it is for the export's upper-case one.
        QCOMPARE(QtModal::QtFilters(QStringLiteral("Text spectr files (*.txt)|*.TXT")),
                 QStringList{QStringLiteral("Text spectr files (*.TXT)")});
        // Descriptions and patterns alternate between the bars, so four fields make two filters.
        // "A" has no parentheses and gets its pattern added, with the semicolon turned into Qt's
        // space; "B (*.c)" has them already and must not end up with two pairs.
        QCOMPARE(QtModal::QtFilters(QStringLiteral("A|*.a;*.b|B (*.c)|*.c")),
                 QStringList({QStringLiteral("A (*.a *.b)"), QStringLiteral("B (*.c)")}));
    }

    // One dialog instance per shared dialog: what an operation leaves unset stays for the next.
    void fileDialogKeepsItsState()
    {
        QtModal modal;
        FileDialogState state;
        state.Title = QStringLiteral("СОХРАНИТЬ КАК ...");
        state.Filter = QStringLiteral("Report text files (*.txt)|*.txt");
        state.InitialDir = QDir::tempPath();
        // Read after SaveFile has returned, so the dialog must outlive the call that showed it.
        QFileDialog* first = nullptr;
        QTimer::singleShot(0, [&] {
            first = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (first) first->reject();
        });
        QString path;
        QVERIFY(!modal.SaveFile(state, path));
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), state.Title);
        QVERIFY(first->testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(first->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(first->nameFilters(), QStringList{QStringLiteral("Report text files (*.txt)")});
        QFileDialog* second = nullptr;
        QTimer::singleShot(0, [&] {
            second = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (second) second->reject();
        });
        state.Filter = QStringLiteral("Text spectr files (*.txt)|*.TXT");
        QVERIFY(!modal.SaveFile(state, path));
        // Since first is known to be non-null, this also fails when the second callback found no
        // dialog, and the next line can use the pointer.
        QCOMPARE(second, first);
        QCOMPARE(second->windowTitle(), QStringLiteral("СОХРАНИТЬ КАК ..."));
    }

    void fileDialogShowsAndReportsTheFilter()
    {
        QtModal modal;
        FileDialogState state;
        state.Filter = QStringLiteral("Graphics files (*.jpg)|*.jpg|PNG files (*.png)|*.png|SVG files (*.svg)|*.svg");
        state.InitialDir = QDir::tempPath();
        // The index counts from zero: 1 opens the dialog on the PNG filter, the second of three,
        // and the SVG filter picked in the callback comes back as 2.
        state.FilterIndex = 1;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            // Has to be read before the callback selects another filter, or it would no longer
            // tell what FilterIndex opened the dialog with.
            shown = d->selectedNameFilter();
            d->selectNameFilter(QStringLiteral("SVG files (*.svg)"));
            d->selectFile(QStringLiteral("picture"));
            static_cast<QDialog*>(d)->accept(); // the dialog's own accept, reached as a QDialog
        });
        QString path;
        QVERIFY(modal.SaveFile(state, path));
        QCOMPARE(shown, QStringLiteral("PNG files (*.png)"));
        QCOMPARE(state.FilterIndex, 2);
    }

    // The name completer's list closes with the dialog, and a save that offers no name shows
    // none, not the one typed last.
    void completerClosesWithTheDialog()
    {
        QTemporaryDir dir;
        for (const char* name : {"alpha1.txt", "alpha2.txt"}) {
            QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QtModal modal;
        FileDialogState state;
        state.Filter = QStringLiteral("Text (*.txt)|*.txt");
        state.InitialDir = dir.path();
        // A guarded pointer, because the list belongs to the dialog's completer: it turns null if
        // the list is destroyed, which the later check tells apart from a list that is merely
        // hidden.
        QPointer<QWidget> popup;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (edit && edit->completer()) {
                // Typed keys and focus need an active window. The result of the wait is dropped
                // since some displays never activate one; whether the list opened is what decides.
                d->activateWindow();
                (void)QTest::qWaitForWindowActive(d);
                edit->setFocus();
                QTest::qWait(200); // the folder is read in the background
                QTest::keyClicks(edit, QStringLiteral("alp"));
                popup = edit->completer()->popup();
                shown = QTest::qWaitFor([&] { return popup && popup->isVisible(); }, 5000);
            }
            // Closes the dialog while the list is still open, which is the case under test.
            d->reject();
        });
        QString path;
        QVERIFY(!modal.OpenFile(state, path));
        // A list that never opened proves nothing about closing, so the test is skipped and not
        // failed; the save check further down is skipped with it.
        if (!shown) QSKIP("the completer did not open on this display");
        QVERIFY(popup);
        QVERIFY(!popup->isVisible());
        // Gives events still queued at closing a chance to bring the list back before it is
        // checked again.
        QTest::qWait(50);
        QVERIFY(!popup->isVisible());

        // A value no empty field can give: if the callback does not reach the name field, the
        // comparison with an empty string fails.
        QString offered = QStringLiteral("?");
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            if (auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) offered = edit->text();
            d->reject();
        });
        state.FileName.clear();
        QVERIFY(!modal.SaveFile(state, path));
        QCOMPARE(offered, QString());
    }

    // Qt's own dialogs speak the interface's language: Russian from Qt's catalogue, English as Qt
    // writes it. Russian last: its catalogue stays installed for the rest of the process.
    void qtDialogsFollowTheLanguage_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("English") << InterfaceLanguage::English << QStringLiteral("Cancel");
        QTest::newRow("Russian") << InterfaceLanguage::Russian << QStringLiteral("Отмена");
    }
    void qtDialogsFollowTheLanguage()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QString, cancel);
        QVERIFY(SetInterfaceLanguage(*QCoreApplication::instance(), language));
        QCOMPARE(CurrentLanguage(), language);
        QtModal modal;
        ColorDialogState state;
        QString title;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            title = dialog->windowTitle();
            for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons()) buttons << b->text();
            dialog->reject();
        });
        QVERIFY(!modal.ChooseColor(state));
        QVERIFY2(!title.isEmpty(), "the colour dialog had no title");
        // Compares two truths: English needs exactly "Select Color", Russian needs anything else.
        // An untranslated title in the Russian row gives true against false and fails. An empty
        // title would pass that row, hence the check before it.
        QVERIFY2((title == QStringLiteral("Select Color")) == (language == InterfaceLanguage::English), qPrintable(title));
        QVERIFY2(buttons.contains(cancel), qPrintable(buttons.join(QLatin1Char(','))));
    }
};

QTEST_MAIN(TestQtModal)
#include "tst_QtModal.moc"
#include "model/FileReports.h"
