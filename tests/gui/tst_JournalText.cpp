// The journal's text view: lines in, typing, selection and copy, following the newest line,
// and what a screen reader gets.
#include "app/JournalText.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

// Drives a real journal text widget on screen and checks what it holds, how it reacts to keys and
// mouse, where it scrolls and what it tells accessibility clients. init() puts a fresh, shown and
// focused widget in view before each test and cleanup() deletes it, so no text or selection passes
// from one test to the next. Fill() and Type() feed it lines and characters; the tests then
// compare its text, the clipboard, the scroll bar or the accessible interface with literal
// expectations.
class TestJournalText : public QObject {
    Q_OBJECT
private:
    JournalText* view = nullptr;

    // Numbers its lines from 0 on every call, and runs the event loop once so that pending layout
    // and scrolling are done before the caller reads the scroll bar or aims the mouse.
    void Fill(int lines)
    {
        for (int i = 0; i < lines; ++i) view->appendPlainText(QStringLiteral("строка %1").arg(i));
        QCoreApplication::processEvents();
    }

    // A typed character as the keyboard layout delivers it (QTest spells only ASCII keys).
    void Type(const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(view, &release);
    }

private Q_SLOTS:
    void init()
    {
        view = new JournalText;
        // The drag in selectionAndCopy() measures columns by the width of '0', which fits Cyrillic
        // letters as well only in a fixed-pitch font.
        QFont mono(QStringLiteral("DejaVu Sans Mono"));
        mono.setStyleHint(QFont::Monospace);
        view->setFont(mono);
        view->setAccessibleName(QStringLiteral("Журнал"));
        view->resize(400, 200);
        view->show();
        // Exposure and activation come before setFocus(): in a window that is not active
        // hasFocus() stays false.
        QVERIFY(QTest::qWaitForWindowExposed(view));
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
    }
    void cleanup() { delete view; }

    void linesAreKeptAsAppended()
    {
        QCOMPARE(view->toPlainText(), QString());
        view->appendPlainText(QStringLiteral("первая"));
        view->appendPlainText(QStringLiteral(" "));
        view->appendPlainText(QStringLiteral("a\r\nb")); // a line break inside starts another line
        view->appendPlainText(QString());
        // Five lines: "первая", the single space, "a", "b" and the empty one. "\r\n" counts as one
        // break, and the empty last line shows in the text only as the trailing "\n".
        QCOMPARE(view->LineCount(), 5);
        QCOMPARE(view->toPlainText(), QStringLiteral("первая\n \na\nb\n"));
        view->clear();
        QCOMPARE(view->toPlainText(), QString());
        view->appendPlainText(QStringLiteral("x"));
        // After clear() the next line becomes the first one, with no blank line left ahead of it.
        QCOMPARE(view->LineCount(), 1);
    }

    void typingANote_data()
    {
        QTest::addColumn<QString>("keys"); // '|' = Enter, '<' = Backspace, '^' = Home
        QTest::addColumn<QString>("text");
        QTest::newRow("at the end") << QStringLiteral("Вывод") << QStringLiteral("1\n2Вывод");
        QTest::newRow("new lines") << QStringLiteral("|Вывод|да") << QStringLiteral("1\n2\nВывод\nда");
        // The first Backspace removes "2", the second the line break, so "z" lands right after
        // "1".
        QTest::newRow("backspace joins") << QStringLiteral("<<z") << QStringLiteral("1z");
        // Home goes before "2", "ab" is typed there, and Enter pushes "2" onto a line of its own.
        QTest::newRow("at line start") << QStringLiteral("^ab|") << QStringLiteral("1\nab\n2");
    }
    void typingANote()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        view->appendPlainText(QStringLiteral("1"));
        view->appendPlainText(QStringLiteral("2"));
        for (QChar c : keys) {
            if (c == QLatin1Char('|'))
                QTest::keyClick(view, Qt::Key_Return);
            else if (c == QLatin1Char('<'))
                QTest::keyClick(view, Qt::Key_Backspace);
            else if (c == QLatin1Char('^'))
                QTest::keyClick(view, Qt::Key_Home);
            else
                Type(QString(c));
        }
        QCOMPARE(view->toPlainText(), text);
        // A typed note at the end stays at the end while the journal goes on.
        view->appendPlainText(QStringLiteral("3"));
        // In the row "at line start" the cursor stands before "2" by now, yet "3" must still go
        // after it.
        QCOMPARE(view->toPlainText(), text + QStringLiteral("\n3"));
    }

    void selectionAndCopy()
    {
        view->appendPlainText(QStringLiteral("alpha"));
        view->appendPlainText(QStringLiteral("beta"));
        view->appendPlainText(QStringLiteral("gamma"));
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Right);
        // From column 1 of "alpha" two steps down reach column 1 of "gamma", so the selection
        // drops the first "a" and ends after the "g".
        QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("lpha\nbeta\ng"));
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), view->toPlainText());
        // Typing over a selection replaces it.
        QTest::keyClicks(view, QStringLiteral("z"));
        QCOMPARE(view->toPlainText(), QStringLiteral("z"));
        // A drag with the mouse selects too.
        view->clear();
        Fill(3);
        const QFontMetrics fm(view->font());
        // Half a line height down is the middle of the first line, and one lineSpacing() more the
        // middle of the second. Three character widths put the end of the drag after "стр".
        const int y = JournalText::Margin + fm.lineSpacing() / 2;
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(JournalText::Margin + 1, y));
        QTest::mouseMove(view->viewport(),
                         QPoint(JournalText::Margin + 3 * fm.horizontalAdvance('0'), y + fm.lineSpacing()));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {},
                            QPoint(JournalText::Margin + 3 * fm.horizontalAdvance('0'), y + fm.lineSpacing()));
        QCOMPARE(view->SelectedText(), QStringLiteral("строка 0\nстр"));
    }

    // New lines come into sight while the last line is in sight; not while the user reads above.
    void followsTheNewestLine()
    {
        Fill(200);
        QScrollBar* bar = view->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        bar->setValue(10);
        Fill(5);
        QCOMPARE(bar->value(), 10);
        bar->setValue(bar->maximum());
        Fill(5);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(view->LineCount(), 210);
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void screenReadersGetTheText()
    {
        view->appendPlainText(QStringLiteral("alpha"));
        view->appendPlainText(QStringLiteral("beta"));
        QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(view);
        QVERIFY(acc);
        QCOMPARE(acc->role(), QAccessible::EditableText);
        QCOMPARE(acc->text(QAccessible::Name), QStringLiteral("Журнал"));
        QCOMPARE(acc->text(QAccessible::Value), QStringLiteral("alpha\nbeta"));
        QAccessibleTextInterface* text = acc->textInterface();
        QVERIFY(text);
        // 5 + 1 + 4: the line break counts as one character. Offsets 3 to 8, the end excluded,
        // therefore take "ha", the break and "be".
        QCOMPARE(text->characterCount(), 10);
        QCOMPARE(text->text(3, 8), QStringLiteral("ha\nbe"));
        QCOMPARE(text->cursorPosition(), 10);
        // The first argument is the number of the selection, the others its bounds: "beta" begins
        // at offset 6.
        text->setSelection(0, 6, 8);
        QCOMPARE(view->SelectedText(), QStringLiteral("be"));
        QVERIFY(acc->state().multiLine && acc->state().editable);
    }
};

QTEST_MAIN(TestJournalText)
#include "tst_JournalText.moc"
