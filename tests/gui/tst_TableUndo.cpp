// Undo and redo of the table's edits, and the table's cells through the clipboard, on the real window.
#include "app/JournalPage.h"
#include "app/JournalText.h"
#include "app/JournalViewSink.h"
#include "app/TablePage.h"
#include "editor/TableEditor.h"
#include "io/TextFile.h"
#include "support/GridEditorFixture.h"
#include "support/MainWindowFixture.h"
#include "widgets/StaticText.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The bytes are compared rather than the numbers, so a zero that changed its sign shows and a NaN
// still equals itself. Only the first 10 bytes are read: storage past them is padding and could
// differ between two equal values.
QString Bits(Extended v)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(&v), 10).toHex());
}

} // namespace

// The tests drive the window through its actions, keys and clipboard, then compare State()
// snapshots: one before an edit, one after it, and one after each undo or redo. The window is
// started anew for each test function and each data row, so no history passes between them; the
// files in m_dir live as long as the test object. The fixture supplies form, the window, and
// modal, which answers the dialogs.
class TstTableUndo : public QObject, private MainWindowFixture {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Written once by initTestCase and only loaded afterwards; the test that saves uses another
    // path, so each load meets the same contents.
    QString m_project;

    // Columns passed to the grid's own calls count from 1, X being 1 and Y being 2, while points
    // count from 0. Indexes of the grid's model count both from 0, so the first X is cell (1, 0)
    // for GoToCell and index(0, 0) for the model.
    TableGrid* Grid() const { return form->tablePage->Control<TableGrid>("PointGrid"); }

    // Everything an undo must put back: each value to the last bit, each cell's text, the marks of
    // unread values, the sort lamp and the description.
    QStringList State() const
    {
        // Values come from the document and texts from the grid, so an undo that restores one and
        // forgets to refresh the other gives a different snapshot.
        const Document& d = form->Doc();
        QStringList s;
        // Unread may be shorter than the table; a point past its end is written as 0, the same as
        // a point with no mark.
        for (qsizetype k = 0; k < d.Table.size(); ++k)
            s << Bits(d.Table[k].X) + QLatin1Char(' ') + Bits(d.Table[k].Y) + QStringLiteral(" [")
                     + Grid()->Text(1, int(k)) + QStringLiteral("] [") + Grid()->Text(2, int(k))
                     + QStringLiteral("] unread ") + QString::number(k < d.Unread.size() ? d.Unread[k] : 0);
        // The grid's own count is recorded beside the document's rows, so a grid left with a row
        // too many or too few is noticed.
        s << QStringLiteral("points ") + QString::number(Grid()->PointCount());
        s << QStringLiteral("needs sort ") + QString::number(d.NeedsSort);
        s << QStringLiteral("desc ") + form->tablePage->Control<QLineEdit>("DescriptionEdit")->text();
        return s;
    }

    // A failed check in this helper, as in TypeIntoCell, leaves the helper only: the failure is
    // recorded, but the calling test goes on to its next line.
    void Load(const QString& path)
    {
        // The answer has to be waiting before the action is triggered, because the file dialog is
        // asked for while the action runs.
        modal->AnswerOpen(path);
        form->actionOpen->trigger();
        QCOMPARE(form->Doc().FileName, path);
    }

    // Makes one complete edit the way a user does: F2 opens the cell, the typed text replaces the
    // old one, Return commits it. Callers rely on the editor being closed on return, since an open
    // editor would take the next Ctrl+Z for itself.
    void TypeIntoCell(int col, int point, const QString& text)
    {
        form->Pages->setCurrentWidget(form->tablePage);
        Grid()->setFocus();
        Grid()->GoToCell(col, point);
        QTest::keyClick(Grid(), Qt::Key_F2);
        QLineEdit* e = Grid()->Editor();
        QVERIFY(e);
        // Without the selection the keys would be added to the old text: 5 typed into a cell
        // holding 0 gives 05, as cellEditorKeepsItsUndo shows.
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        QTRY_VERIFY(!Grid()->Editor());
    }

    // The page is shown and the grid focused before the key is sent, because the same keys mean
    // something else in a text field, where Ctrl+Z undoes that field's typing.
    void KeyOnGrid(Qt::Key key, Qt::KeyboardModifiers mods)
    {
        form->Pages->setCurrentWidget(form->tablePage);
        Grid()->setFocus();
        QTest::keyClick(Grid(), key, mods);
    }
    void Undo() { KeyOnGrid(Qt::Key_Z, Qt::ControlModifier); }

    // The block's top left corner lands on the given cell, col being 1 for X and 2 for Y. The
    // clipboard keeps the pasted text afterwards.
    void PasteAt(int col, int point, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        Grid()->GoToCell(col, point);
        KeyOnGrid(Qt::Key_V, Qt::ControlModifier);
    }

    // The clipboard is emptied first; otherwise a copy that did nothing would hand back the text
    // of the last paste and could pass for a right answer.
    QString CopyAll()
    {
        QGuiApplication::clipboard()->clear();
        Grid()->selectAll();
        KeyOnGrid(Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    }

    // Either sign is enough for true, so !Dirty() is the stronger check: it needs both the
    // document's flag and the caption's star to be off.
    bool Dirty() const { return form->Doc().Modified || Caption().contains(QLatin1Char('*')); }

private Q_SLOTS:
    // The table becomes X 1.5, 2, 3, 0.5 with Y unread, 10, 0.1, 5. Decimal commas and points are
    // mixed on purpose of the cell texts, and 0.1 has no exact binary form, so a value put back
    // with less precision would differ in Bits().
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Unsorted by its last X, one Y the file could not give, an X written with a trailing zero.
        m_project = m_dir.filePath(QStringLiteral("undo.tf1"));
        QString error;
        QVERIFY(WriteTextFileLines(m_project,
                                   {QStringLiteral("PROGRAMM=FITORA02"), QStringLiteral("PROJECT=Проба"),
                                    QStringLiteral("X0=1,50"), QStringLiteral("Y0=abc"), QStringLiteral("X1=2"),
                                    QStringLiteral("Y1=10"), QStringLiteral("X2=3"), QStringLiteral("Y2=0.1"),
                                    QStringLiteral("X3=0,5"), QStringLiteral("Y3=5")},
                                   error));
    }
    // The table at the start has three points, X 1, 2, 3 with Y 0; the expected tables of the
    // tests that load no file are worked out from it.
    void init() { QVERIFY(StartWindow()); }
    void cleanup() { QCOMPARE(FinishWindow(), QString()); }

    // Right after the start the first X cell is current, so a click on it opens its editor; a
    // block pasted there goes into the table at that cell, as one step, and no box lists it.
    // A single value still pastes into the open cell as text.
    void pasteIntoTheOpenEditorOfTheFirstCell_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("table"); // X;Y texts after the paste
        // Four lines go into a table of three points, so the paste has to add one. The line break
        // at the end of the text makes no fifth point.
        QTest::newRow("block, Ctrl+V") << "1\t10\r\n2\t20\r\n3,5\t30\r\n4\t40\r\n"
                                       << "ctrl+v" << QStringList{"1;10", "2;20", "3,5;30", "4;40"};
        QTest::newRow("block, Shift+Insert") << "1;10\n2;20\n3,5;30\n4;40"
                                             << "shift+insert" << QStringList{"1;10", "2;20", "3,5;30", "4;40"};
        // Only X is replaced: points 0 and 1 become 7 and 8 and keep Y 0, and point 2 stays 3;0.
        // The result is out of order and is left so.
        QTest::newRow("one column, two lines") << "7\n8"
                                               << "ctrl+v" << QStringList{"7;0", "8;0", "3;0"};
        // With no line break the text goes into the line editor, and the table changes only when
        // Return commits it.
        QTest::newRow("one value") << "5,5"
                                   << "ctrl+v" << QStringList{"5,5;0", "2;0", "3;0"};
    }
    void pasteIntoTheOpenEditorOfTheFirstCell()
    {
        QFETCH(QString, clip);
        QFETCH(QString, how);
        QFETCH(QStringList, table);
        const QStringList fresh = State();
        QGuiApplication::clipboard()->setText(clip);
        form->Pages->setCurrentWidget(form->tablePage);
        Grid()->setFocus();
        // The click below opens the editor only on the cell that is already current, so the
        // starting position is checked first.
        QCOMPARE(Grid()->CurrentPoint(), 0);
        QCOMPARE(Grid()->CurrentCol(), 1);
        const QRect cell = Grid()->visualRect(Grid()->model()->index(0, 0));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_VERIFY(Grid()->Editor());
        QLineEdit* e = Grid()->Editor();
        if (how == QLatin1String("ctrl+v"))
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
        // The same rule picks the expected course for each row: a text with a line break closes
        // the editor and fills the table, any other stays in the editor.
        const bool block = clip.contains(u'\n');
        if (block) {
            QTRY_VERIFY(!Grid()->Editor());
        } else {
            QCOMPARE(Grid()->Editor(), e); // the edit goes on with the value typed in
            QTest::keyClick(e, Qt::Key_Return);
            QTRY_VERIFY(!Grid()->Editor());
        }
        QStringList got;
        for (int k = 0; k < Grid()->PointCount(); ++k) got << Grid()->Text(1, k) + u';' + Grid()->Text(2, k);
        QCOMPARE(got, table);
        QCOMPARE(form->Doc().Table.size(), table.size());
        QCOMPARE(form->Doc().Table[0].X, table[0].section(u';', 0, 0).replace(u',', u'.').toDouble());
        QVERIFY(modal->Boxes.isEmpty());
        // One undo takes the whole paste back.
        Undo();
        QCOMPARE(State(), fresh);
        // An undo still on offer would mean that the paste had been recorded as more than one
        // step.
        QVERIFY(!form->actionUndo->isEnabled());
    }

    // A duplicated point keeps the order: the lamp stays off, a sort changes nothing, and both a
    // least-squares and a Fourier run take the table.
    void equalXThroughDuplicateSortAndRun()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("eq.tf1"));
        QStringList lines{QStringLiteral("PROGRAMM=FITORA02"), QStringLiteral("PROJECT=eq")};
        // X runs from 0 to 8 in order, and Y is the remainder of k squared by 7: 0, 1, 4, 2, 2, 4,
        // 1, 0, 1.
        for (int k = 0; k < 9; ++k)
            lines << QStringLiteral("X%1=%2").arg(k).arg(k) << QStringLiteral("Y%1=%2").arg(k).arg(k * k % 7);
        QString error;
        QVERIFY(WriteTextFileLines(path, lines, error));
        Load(path);
        QVERIFY(!form->Doc().NeedsSort);
        Grid()->GoToCell(1, 3);
        form->actionDuplicate->trigger();
        QCOMPARE(form->Doc().Table.size(), 10);
        QCOMPARE(form->Doc().Table[3].X, form->Doc().Table[4].X);
        QVERIFY(!form->Doc().NeedsSort);
        // In the button face colour the mark counts as unlit.
        QCOMPARE(form->tablePage->Control<StaticText>("NeedsSortMark")->Color(), ClBtnFace);
        const QStringList duplicated = State();
        form->actionSort->trigger();
        QCOMPARE(State(), duplicated);
        // Had the sort been recorded, this undo would bring back the ten points of the duplicated
        // table and the size check would fail.
        form->actionUndo->trigger(); // the sort made no step: the undo takes the duplicate back
        QCOMPARE(form->Doc().Table.size(), 9);
        form->actionRedo->trigger();
        QCOMPARE(State(), duplicated);
        // The pairs are the method's position in the list and the index to run it with: 3 for the
        // first, 4 for the Fourier one.
        for (const auto& [method, n] : {std::pair{0, 3}, std::pair{4, 4}}) {
            form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(method);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
            // user, so the signal is sent by hand.
            Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(method);
            form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QString::number(n));
            QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
            // The message may be built even when the check passes, so the first box is read only
            // if there is one.
            QVERIFY2(modal->Boxes.isEmpty(), qPrintable(modal->Boxes.isEmpty() ? QString() : modal->Boxes[0].Text));
            QVERIFY(form->Doc().Result.IsFitted());
            QCOMPARE(form->MessagesPanel->text(), QStringLiteral(" АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));
            for (const Extended c : form->Doc().Result.Coeffs) QVERIFY(std::isfinite(c));
            for (const Harmonic& h : form->Doc().Result.Harmonics)
                QVERIFY(std::isfinite(h.A) && std::isfinite(h.B) && std::isfinite(h.C) && std::isfinite(h.P));
            // Harmonics are counted from 0 up to n, so index 4 gives 5 of them; the other method
            // must leave the list empty.
            QCOMPARE(form->Doc().Result.Harmonics.size(), method == 4 ? n + 1 : 0);
        }
    }

    void undoRedoEachEdit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("cell over an unread value") << "cell unread";
        QTest::newRow("cell over a text of its own") << "cell own";
        QTest::newRow("cell put in order") << "cell sorts";
        QTest::newRow("add at start") << "first";
        QTest::newRow("add at end") << "last";
        QTest::newRow("duplicate an unread point") << "duplicate";
        QTest::newRow("delete") << "delete";
        QTest::newRow("sort") << "sort";
        QTest::newRow("paste past the end") << "paste";
        QTest::newRow("description") << "description";
    }
    // Each row makes one edit on the loaded file and takes it through undo and redo three times,
    // by the keys and by the action. The edit's name selects exactly one of the branches below.
    void undoRedoEachEdit()
    {
        QFETCH(QString, edit);
        Load(m_project);
        QVERIFY(form->Doc().NeedsSort);
        QVERIFY(!form->actionUndo->isEnabled());
        const QStringList before = State();
        QVERIFY(!Dirty());

        // Point 0 is the one whose Y could not be read, so duplicating or deleting it also tests
        // that the unread marks move with their points and come back.
        Grid()->GoToCell(1, 0);
        if (edit == QLatin1String("cell unread")) TypeIntoCell(2, 0, QStringLiteral("7,250"));
        if (edit == QLatin1String("cell own")) TypeIntoCell(1, 0, QStringLiteral("1"));
        // The last X goes from 0.5 to 4, giving 1.5, 2, 3, 4: this edit alone puts the table in
        // order, and the undo has to light the sort lamp again.
        if (edit == QLatin1String("cell sorts")) TypeIntoCell(1, 3, QStringLiteral("4"));
        if (edit == QLatin1String("first")) form->actionAddFirst->trigger();
        if (edit == QLatin1String("last")) form->actionAddLast->trigger();
        if (edit == QLatin1String("duplicate")) form->actionDuplicate->trigger();
        if (edit == QLatin1String("delete")) form->actionDelete->trigger();
        if (edit == QLatin1String("sort")) form->actionSort->trigger();
        // The paste starts at Y of the last point, so its second line falls past the end and the
        // undo must also remove what was added.
        if (edit == QLatin1String("paste")) PasteAt(2, 3, QStringLiteral("1e-3\t8\n9;x"));
        if (edit == QLatin1String("description")) {
            QLineEdit* desc = form->tablePage->Control<QLineEdit>("DescriptionEdit");
            desc->setFocus();
            QTest::keyClicks(desc, QStringLiteral(" 2"));
            // Return finishes the field's edit, so the two typed characters reach the history as
            // one step.
            QTest::keyClick(desc, Qt::Key_Return);
        }
        const QStringList after = State();
        QVERIFY(after != before);
        QVERIFY(Dirty());
        if (edit == QLatin1String("cell sorts")) QVERIFY(!form->Doc().NeedsSort);

        // One step: a single undo comes back to the loaded table, which is the saved one.
        Undo();
        QCOMPARE(State(), before);
        // Loading is no step of its own, so nothing is left to undo.
        QVERIFY(!form->actionUndo->isEnabled());
        QVERIFY(!Dirty());
        KeyOnGrid(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(State(), after);
        QVERIFY(Dirty());
        Undo();
        QCOMPARE(State(), before);
        // Redo answers to this key as well as to Ctrl+Y, and both must give the same table.
        KeyOnGrid(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(State(), after);
        form->actionUndo->trigger();
        QCOMPARE(State(), before);
        QVERIFY(!Dirty());
    }

    // Each finished edit of a cell is one step however many keys it took; steps undo in turn.
    void cellEditsAreStepsOfTheirOwn()
    {
        const QStringList fresh = State();
        TypeIntoCell(2, 0, QStringLiteral("12,5"));
        // The snapshot between the two edits shows that the first undo takes back the second edit
        // alone.
        const QStringList one = State();
        TypeIntoCell(2, 1, QStringLiteral("-3"));
        QCOMPARE(Grid()->Text(2, 1), QStringLiteral("-3"));
        Undo();
        QCOMPARE(State(), one);
        Undo();
        QCOMPARE(State(), fresh);
        QVERIFY(!form->actionUndo->isEnabled());
        QVERIFY(form->actionRedo->isEnabled());
        QVERIFY(!Dirty());
        // A new edit drops what could be redone.
        TypeIntoCell(1, 2, QStringLiteral("5"));
        // The two undone edits were still on offer until this one was committed.
        QVERIFY(!form->actionRedo->isEnabled());
    }

    // The saved point lies in the middle of the history: an edit, the save, another edit. One undo
    // reaches the saved table and is clean; the next goes past it and differs from the file again.
    void undoAfterSaveComesBackUnmodified()
    {
        const QString path = m_dir.filePath(QStringLiteral("saved.tf1"));
        TypeIntoCell(2, 0, QStringLiteral("1"));
        modal->AnswerSave(path);
        form->actionSaveAs->trigger();
        QVERIFY(!Dirty());
        TypeIntoCell(2, 1, QStringLiteral("2"));
        QVERIFY(Dirty());
        Undo();
        QVERIFY(!Dirty());
        // Before the save: modified again, though the history goes on.
        Undo();
        QVERIFY(Dirty());
        QCOMPARE(Grid()->Text(2, 0), QStringLiteral("0"));
    }

    void freshHistory_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("modified");
        QTest::newRow("load") << "load" << false;
        QTest::newRow("new") << "new" << false;
        QTest::newRow("import") << "import" << true;
    }
    // Two edits and one undo leave something on both sides of the history, so the checks after the
    // load, new or import prove that both were cleared.
    void freshHistory()
    {
        QFETCH(QString, how);
        QFETCH(bool, modified);
        TypeIntoCell(2, 0, QStringLiteral("1"));
        TypeIntoCell(2, 1, QStringLiteral("2"));
        Undo();
        QVERIFY(form->actionUndo->isEnabled());
        QVERIFY(form->actionRedo->isEnabled());
        // Answering No drops the edits and lets the command go on.
        modal->AnswerMessage(MessageAnswer::No); // the unsaved changes
        if (how == QLatin1String("load")) {
            Load(m_project);
        } else if (how == QLatin1String("new")) {
            form->actionNew->trigger();
        } else {
            const QString text = m_dir.filePath(QStringLiteral("points.txt"));
            QString error;
            QVERIFY(WriteTextFileLines(text, {QStringLiteral("1\t2"), QStringLiteral("2\t3"), QStringLiteral("3\t4")},
                                       error));
            // The import asks for its file and its separators while it runs, so both answers are
            // prepared before the action.
            AnswerSeparatorDialog(1);
            modal->AnswerOpen(text);
            form->actionImport->trigger();
        }
        QVERIFY(!form->actionUndo->isEnabled());
        QVERIFY(!form->actionRedo->isEnabled());
        QCOMPARE(Dirty(), modified);
        // An imported table has no file: no undo makes it unmodified.
        TypeIntoCell(2, 2, QStringLiteral("9"));
        Undo();
        QCOMPARE(Dirty(), modified);
    }

    // In a text field Ctrl+Z takes back that field's typing; the table and its history stay.
    void textFieldKeepsItsUndo_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("description") << "description";
        QTest::newRow("index") << "index";
        QTest::newRow("journal") << "journal";
    }
    // The cell edit comes first so that the table has a step which a Ctrl+Z meant for the field
    // could wrongly take back.
    void textFieldKeepsItsUndo()
    {
        QFETCH(QString, field);
        TypeIntoCell(2, 0, QStringLiteral("4"));
        const QStringList edited = State();
        QWidget* w = nullptr;
        if (field == QLatin1String("description")) w = form->tablePage->Control<QLineEdit>("DescriptionEdit");
        if (field == QLatin1String("index")) w = form->tablePage->Control<QLineEdit>("IndexEdit");
        if (field == QLatin1String("journal")) {
            form->Pages->setCurrentWidget(form->journalPage);
            w = form->journalPage->Control<JournalText>("JournalTextView");
        }
        w->setFocus();
        // Focus may arrive only after events are handled, and a key sent earlier would test the
        // wrong widget.
        QTRY_COMPARE(QApplication::focusWidget(), w);
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            const QString old = line->text();
            // Moving to the end also drops any selection, so the 7 is added to the text instead of
            // replacing it.
            line->end(false);
            QTest::keyClick(line, Qt::Key_7);
            QCOMPARE(line->text(), old + QLatin1Char('7'));
            QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(line->text(), old);
        } else {
            // The journal is not a line edit and nothing is typed into it; here the key only has
            // to leave the table alone.
            QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(State(), edited);
        QVERIFY(form->actionUndo->isEnabled());
    }

    // An open cell editor keeps Ctrl+Z for its own text.
    void cellEditorKeepsItsUndo()
    {
        Grid()->setFocus();
        Grid()->GoToCell(2, 0);
        QTest::keyClick(Grid(), Qt::Key_F2);
        QLineEdit* e = Grid()->Editor();
        QVERIFY(e);
        QTest::keyClick(e, Qt::Key_5);
        QCOMPARE(e->text(), QStringLiteral("05"));
        QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
        // The editor must still be open: had the table's undo taken the key, the text check below
        // would have no editor to read.
        QVERIFY(Grid()->Editor());
        QCOMPARE(Grid()->Editor()->text(), QStringLiteral("0"));
        QTest::keyClick(Grid()->Editor(), Qt::Key_Escape);
    }

    void pasteBlock_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("point");
        QTest::addColumn<QString>("table");  // "x y;..." after the paste
        QTest::addColumn<QString>("copied"); // the whole table copied back
        QTest::addColumn<QString>("journal");
        // The copy gives back the cells' texts with their commas, while the table column of these
        // rows shows the values with a decimal point.
        QTest::newRow("TAB, decimal comma") << "1,5\t10\n2,5\t20\n" << 1 << 0 << "1.5 10;2.5 20;3 0"
                                            << "1,5\t10\n2,5\t20\n3\t0" << "";
        // The separator is not kept: cells pasted with semicolons are copied with TABs. The text
        // is, so -2E-3 comes back as written although its value shows as -0.002.
        QTest::newRow("semicolon, decimal point") << "1.5;10\r\n2.5;-2E-3\r\n" << 1 << 0 << "1.5 10;2.5 -0.002;3 0"
                                                  << "1.5\t10\n2.5\t-2E-3\n3\t0" << "";
        // Four lines from point 1 on fill points 1 to 4, so the table grows from three points to
        // five and point 0 is untouched.
        QTest::newRow("more rows than the table") << "4\t40\n5\t50\n6\t60\n7\t70" << 1 << 1
                                                  << "1 0;4 40;5 50;6 60;7 70"
                                                  << "1\t0\n4\t40\n5\t50\n6\t60\n7\t70" << "";
        // The unreadable cell gets the value 0 but keeps its text inside ERR[...], and the journal
        // names the point by its number counted from 0.
        QTest::newRow("a cell that is no number")
            << "4\tabc\n5\t50" << 1 << 2 << "1 0;2 0;4 0;5 50" << "1\t0\n2\t0\n4\tERR[abc]\n5\t50"
            << "СОБЫТИЕ: Текст [abc] не является цифрой. ДЕЙСТВИЕ: Для точки 2 присвоено значение Y равное НОЛЬ.";
        // From the Y column only the 7 has a cell to go to; the 8 and 9 are dropped and do not run
        // on into the next point.
        QTest::newRow("wider than the table, from Y") << "7\t8\t9" << 2 << 0 << "1 7;2 0;3 0" << "1\t7\n2\t0\n3\t0"
                                                       << "";
        QTest::newRow("one column") << "8\n9" << 2 << 1 << "1 0;2 8;3 9" << "1\t0\n2\t8\n3\t9" << "";
    }
    void pasteBlock()
    {
        QFETCH(QString, text);
        QFETCH(int, col);
        QFETCH(int, point);
        QFETCH(QString, table);
        QFETCH(QString, copied);
        QFETCH(QString, journal);
        const QStringList fresh = State();
        PasteAt(col, point, text);
        QCOMPARE(TableText(form->Doc().Table), table);
        // CopyAll() runs before the undo, so the checks that follow also show that copying adds no
        // step.
        QCOMPARE(CopyAll(), copied);
        if (!journal.isEmpty()) QVERIFY2(form->ReportViewOfMemo()->Text().contains(journal), qPrintable(journal));
        // The whole paste is one step.
        Undo();
        QCOMPARE(State(), fresh);
        QVERIFY(!form->actionUndo->isEnabled());
        QVERIFY(!Dirty());
    }

    // A null text, a bare line break and a line of blanks with a TAB all hold no value; none may
    // clear a cell or leave an empty step in the history.
    void emptyClipboardPastesNothing()
    {
        const QStringList fresh = State();
        for (const QString& text : {QString(), QStringLiteral("\n"), QStringLiteral(" \t \r\n")}) {
            PasteAt(1, 0, text);
            QCOMPARE(State(), fresh);
            QVERIFY(!form->actionUndo->isEnabled());
        }
    }

    // The selected block alone is copied, whatever cell is current.
    void copyOfSelection()
    {
        PasteAt(1, 0, QStringLiteral("0,1\t1E-300\n-1,23456789012345\t7\n4\t8"));
        Grid()->setFocus();
        // Model column 1 is Y, so the selection covers Y of points 1 and 2, which the paste has
        // just set to 7 and 8. The copied column has no line break after its last value.
        Grid()->selectionModel()->select(QItemSelection(Grid()->model()->index(1, 1), Grid()->model()->index(2, 1)),
                                         QItemSelectionModel::ClearAndSelect);
        KeyOnGrid(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7\n8"));
    }

    // The menus hold the commands with their keys, and the history's state shows in them.
    void menuItems()
    {
        QCOMPARE(form->actionUndo->text(), QStringLiteral("&Отменить"));
        QCOMPARE(form->actionRedo->text(), QStringLiteral("&Повторить"));
        QCOMPARE(form->actionUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(form->actionRedo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
        QVERIFY(form->actionRedo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
        const QList<QAction*> popup = form->PointGridMenu->actions();
        for (QAction* a : {form->actionUndo, form->actionRedo, form->actionCopy, form->actionPaste})
            QVERIFY(popup.contains(a));
        QVERIFY(form->actionUndo->associatedObjects().size() >= 2); // edit menu and pop-up
        QVERIFY(!form->actionUndo->isEnabled());
        // Adding a point is the simplest edit that makes a step, and the action must become
        // available at once.
        form->actionAddLast->trigger();
        QVERIFY(form->actionUndo->isEnabled());
    }
};

// The test class is declared in this source file, so the moc output included below has to be
// compiled together with it.
QTEST_MAIN(TstTableUndo)
#include "tst_TableUndo.moc"
