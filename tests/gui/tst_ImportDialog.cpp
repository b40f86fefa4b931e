// The import through its dialog: the controls, each separator kind, and what a cancelled,
// unreadable, short or oversized file leaves behind.
#include "core/AppLocale.h"
#include "widgets/StaticText.h"
#include "core/NumberText.h"
#include "model/Journal.h"
#include "editor/ProjectCommands.h"
#include "editor/TableEditor.h"
#include "editor/ImportDialog.h"
#include "support/ScriptedModal.h"

#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// The description an import gives the table in place of the user's own text; eachSeparator finds
// it in the description field after each successful import.
const QString kImported = QStringLiteral("ИМПОРТИРОВАННЫЙ НАБОР ТОЧЕК ТАБЛИЧНОЙ ФУНКЦИИ");
const QString kFilter = QStringLiteral("Import Table Definition Function files (*.txt)|*.txt|CSV files (*.csv)|*.csv|"
                                       "Data files (*.dat)|*.dat|All files (*)|*");
const QString kFailed = QStringLiteral("ОПЕРАЦИЯ ИМПОРТА ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ");
// Builds the journal's count of skipped lines. The number ends the text, so Skipped(4) differs
// from Skipped(0) in its last character alone.
QString Skipped(int n)
{
    return QStringLiteral("В процессе импорта нераспознаны и пропущены строки файла в количестве равном = ")
           + QString::number(n);
}

// FITORA_TEST_DATA must be defined by the build as a string literal, because it is joined to
// "/import/" at compile time.
QString FixturePath(const QString& name) { return QStringLiteral(FITORA_TEST_DATA "/import/") + name; }

// Writes a table as "X Y" pairs joined by semicolons, so that one comparison covers the count, the
// order and the values: {5, 1}, {6, 2} gives "5 1;6 2". The decimal point is passed explicitly,
// which keeps the expected texts free of the locale's comma.
QString TableText(const PointTable& t)
{
    QStringList parts;
    for (const TablePoint& p : t)
        parts << FloatToText(p.X, QLatin1Char('.')) + QLatin1Char(' ') + FloatToText(p.Y, QLatin1Char('.'));
    return parts.join(QLatin1Char(';'));
}

// What the user does in the dialog: pick the item, type the separator, press a button.
std::function<int(QObject*)> Choose(int item, const QString& sep, bool ok = true)
{
    // The captures are copies because the function runs later, when the scripted modal answers the
    // window. The negative codes tell which step failed and cannot be mistaken for Rejected (0) or
    // Accepted (1): -1 another kind of window, -2 never exposed, -3 still open after the button.
    return [=](QObject* w) {
        auto* dlg = qobject_cast<ImportDialog*>(w);
        if (!dlg) return -1;
        dlg->show();
        if (!QTest::qWaitForWindowExposed(dlg)) return -2;
        QTest::mouseClick(dlg->RadioItems->button(item), Qt::LeftButton);
        // A null string leaves the field as it stands, which is how the rows with the default "&"
        // work. An empty but non-null string would clear the field and type nothing.
        if (!sep.isNull()) {
            // Key clicks insert at the cursor, so the old text goes first; otherwise typing "|"
            // would leave the former "&" beside it.
            dlg->EditSep->selectAll();
            QTest::keyClick(dlg->EditSep, Qt::Key_Delete);
            QTest::keyClicks(dlg->EditSep, sep);
        }
        QTest::mouseClick(ok ? dlg->OKBtn : dlg->CancelBtn, Qt::LeftButton);
        return dlg->isVisible() ? -3 : dlg->result();
    };
}

} // namespace

// Runs the import dialog inside a small window with a real document, grid and editor, while a
// scripted modal plays the user. A test queues its answers in the order the program will ask (the
// import dialog, the file dialog, then a message box if one is due), runs the dialog and compares
// the table, grid, caption and journal. Most of the state is built anew in init(), and cleanup()
// also fails a test whose script was not carried out as queued.
class TstImportDialog01 : public QObject {
    Q_OBJECT

private:
    // Owned by the test and deleted in cleanup(). The description field, lamp, grid and import
    // dialog are its children and go with it, so their raw pointers are valid from init() to
    // cleanup().
    QWidget* m_win = nullptr;
    QLineEdit* m_desc = nullptr;
    // The grid keeps a pointer to this document's table and the editor is built on the document,
    // so it must outlive both. It is replaced in init(), when the previous test's grid and editor
    // are already gone.
    std::unique_ptr<Document> m_doc;
    TableGrid* m_grid = nullptr;
    StaticText* m_lamp = nullptr;
    std::unique_ptr<TableEditor> m_editor;
    JournalLines m_journal;
    FileDialogState m_open;
    ImportDialog* m_dialog = nullptr; // a child of m_win
    std::unique_ptr<ScriptedModal> m_modal;

    // The caption as the window shows it: Qt's "[*]" turned into the asterisk or dropped.
    QString Caption() const { return m_win->windowHandle() ? m_win->windowHandle()->title() : QString(); }

    // Returns the journal without its blank lines, rows of asterisks and rows of equals signs, so
    // that the tests compare the messages and not the decoration around them.
    QStringList Journal() const
    {
        QStringList out;
        for (const QString& l : m_journal.Lines)
            if (l != QLatin1String(" ") && !l.startsWith(QLatin1String(" ****"))
                && !l.startsWith(QLatin1String("====")))
                out << l;
        return out;
    }

    // A table of the user's own, with a file, that an import must not lose by accident.
    void UserTable()
    {
        m_doc->SetPoints(PointTable{{5, 1}, {6, 2}, {7, 3}});
        m_editor->TableToGrid();
        // Typed after the grid was filled from the table. The table's 5 would be written as "5",
        // so "5,0" survives only if the grid is not filled again, which CheckUserTable() relies
        // on.
        m_grid->SetText(1, 0, QStringLiteral("5,0"));
        m_desc->setText(QStringLiteral("мой"));
        m_doc->SetFileName(QStringLiteral("/x/mine.tf1"));
        m_editor->ShowProjectTitle();
    }

    // Checks what UserTable() set up, including the caption without an asterisk. A failed QCOMPARE
    // returns from this helper but not from the test that called it: the failure is recorded and
    // the caller goes on.
    void CheckUserTable()
    {
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("5 1;6 2;7 3"));
        QCOMPARE(m_grid->Text(1, 0), QStringLiteral("5,0"));
        QCOMPARE(m_desc->text(), QStringLiteral("мой"));
        QCOMPARE(m_doc->FileName, QStringLiteral("/x/mine.tf1"));
        QCOMPARE(Caption(), QStringLiteral(" Fitora: mine.tf1"));
    }

private Q_SLOTS:
    void init()
    {
        m_doc = std::make_unique<Document>();
        // Set before the widgets are built, so that the number texts do not follow the locale of
        // the machine running the tests.
        SetUserLocale(QLocale(QLocale::Russian, QLocale::Russia));
        m_modal = std::make_unique<ScriptedModal>();
        m_journal = JournalLines();
        // The sink is the member's address. Assigning a fresh JournalLines above empties the
        // journal without moving it.
        SetJournalSink(&m_journal);
        m_open = FileDialogState();
        m_win = new QWidget;
        auto* lay = new QVBoxLayout(m_win);
        m_desc = new QLineEdit(m_win);
        m_lamp = new StaticText(m_win);
        m_grid = new TableGrid(m_win, &m_doc->Table);
        lay->addWidget(m_desc);
        lay->addWidget(m_lamp);
        lay->addWidget(m_grid);
        m_editor = std::make_unique<TableEditor>(*m_doc, m_win, m_desc, m_grid, m_lamp);
        m_dialog = new ImportDialog(*m_editor, m_open, m_win);
        // Caption() reads the title from the native window, which does not exist until the window
        // has been shown.
        m_win->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_win));
        // Drops whatever the setup wrote, so that a test can require an empty journal or compare
        // it whole.
        m_journal.Lines.clear();
    }

    void cleanup()
    {
        // A QPointer becomes null when its object is destroyed, so it can show that the dialog
        // went with the window; the raw member would keep the old address.
        const QPointer<ImportDialog> dialog = m_dialog;
        // The window goes before the editor because the dialog inside it was built with a
        // reference to that editor.
        delete m_win;
        QVERIFY(!dialog); // the window takes its dialog with it
        m_dialog = nullptr;
        m_editor.reset();
        // The outcome is copied out before the modal is released and checked last: a failing
        // QVERIFY2 returns at once, and by then everything has been torn down.
        const bool done = m_modal->Done();
        const QStringList failures = m_modal->Failures;
        m_modal.reset();
        QVERIFY2(done, qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void controls()
    {
        ImportDialog* d = m_dialog;
        QCOMPARE(d->windowTitle(), QStringLiteral("Импорт из текстового файла"));
        QCOMPARE(
            d->ImportHint->text(),
            QStringLiteral(
                "Если текстовый файл содержит только строки вида: X разделитель Y, то такой файл можно импортировать в таблицу исходных данных системы \"Fitora\"."));
        QVERIFY(d->ImportHint->wordWrap());
        QCOMPARE(d->SeparatorChoice->title(), QStringLiteral("Выбор разделителя между X и Y"));
        // The order matters beyond the captions: the position is the button's id, which the other
        // tests pass as `item`. So 0 is the paragraph, 1 the tab, 2 the semicolon and 3 the typed
        // separator.
        const QStringList items = {"Знак абзаца", "Знак табуляции", "Точка с запятой", "Другой знак"};
        for (int i = 0; i < 4; ++i) QCOMPARE(d->RadioItems->button(i)->text(), items[i]);
        QCOMPARE(d->ItemIndex(), 1);
        QCOMPARE(d->EditSep->text(), QStringLiteral("&"));
        QCOMPARE(d->EditSep->width(), 20);
        QCOMPARE(d->OKBtn->text(), QStringLiteral("OK"));
        QVERIFY(d->OKBtn->isDefault());
        QCOMPARE(d->CancelBtn->text(), QStringLiteral("Cancel"));
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        QCOMPARE(d->minimumSize(), QSize(250, 238));
        QCOMPARE(d->maximumSize(), QSize(250, 238));
        // Looks the controls up by object name, so renaming one fails here, and requires each of
        // these to have a name for screen readers.
        for (const char* name : {"ImportHint", "SeparatorChoice", "EditSep", "OKBtn", "CancelBtn"}) {
            QWidget* w = d->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(w, name);
            QVERIFY2(!w->accessibleName().isEmpty(), name);
        }
    }

    void eachSeparator_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("sep"); // typed into EditSep; null: left as it is
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("lines"); // between the title and the finish
        QTest::addColumn<bool>("needSort");
        const QString ok = QStringLiteral("УСПЕШНОЕ ЗАВЕРШЕНИЕ ИМПОРТА ФАЙЛА");
        QTest::newRow("paragraph") << 0 << QString() << "paragraph6.txt"
                                   << "1 10;2 20;3 30" << QStringList{ok} << false;
        QTest::newRow("tab") << 1 << QString() << "tab.txt"
                             << "1 10;2 20;3 30" << QStringList{ok} << false;
        QTest::newRow("semicolon") << 2 << QString() << "semicolon.txt"
                                   << "1.5 2.5;2 20;3 30" << QStringList{ok} << false;
        QTest::newRow("other, the default &") << 3 << QString() << "ampersand.txt"
                                              << "1 10;2 20;3 30" << QStringList{ok} << false;
        // The blanks around the typed character do not count: " & " must read the same file into
        // the same table as the plain "&" of the row above.
        QTest::newRow("other, typed with blanks") << 3 << QStringLiteral(" & ") << "ampersand.txt"
                                                  << "1 10;2 20;3 30" << QStringList{ok} << false;
        // An unsorted import lights the lamp, as a load does.
        QTest::newRow("unsorted") << 1 << QString() << "tab_unsorted.txt"
                                  << "3 30;1 10;2 20" << QStringList{ok} << true;
        // A header, blank lines and a closing text are named and skipped; the pairs make the table.
        const QString skip = QStringLiteral(" ДЕЙСТВИЕ: Строка пропущена, точка не создана.");
        QTest::newRow("header, blank lines, trailing text")
            << 2 << QString() << "header_blank_trailing.txt"
            << "1 10;2 20;3 30"
            << QStringList{"СОБЫТИЕ: Строка 1 [X;Y] не содержит пары чисел X и Y." + skip,
                           "СОБЫТИЕ: Строка 3 пуста." + skip,
                           "СОБЫТИЕ: Строка 6 пуста." + skip,
                           "СОБЫТИЕ: Строка 7 [Конец данных] не содержит пары чисел X и Y." + skip,
                           Skipped(4),
                           kFailed}
            << false;
        // A blank typed as the separator; runs of blanks and TABs between the columns.
        QTest::newRow("other, blank") << 3 << QStringLiteral(" ") << "blanks.txt"
                                      << "1 10;2 20;3 30" << QStringList{ok} << false;
    }

    void eachSeparator()
    {
        QFETCH(int, item);
        QFETCH(QString, sep);
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QStringList, lines);
        QFETCH(bool, needSort);
        // Starts from a table with its own description and file name, so that the checks below
        // show each of them replaced and not merely empty from the start.
        UserTable();
        const QString path = FixturePath(file);
        // Both answers are queued before ExecWindow(), because the dialog and the file dialog that
        // follows it run inside that call.
        m_modal->AnswerWindow(Choose(item, sep));
        m_modal->AnswerOpen(path);
        QCOMPARE(Modal().ExecWindow(m_dialog), int(QDialog::Accepted));
        QCOMPARE(m_modal->FileDialogs.size(), 1);
        QCOMPARE(m_modal->FileDialogs[0].Filter, kFilter);
        QCOMPARE(TableText(m_doc->Table), table);
        QCOMPARE(Journal(), QStringList{QStringLiteral("ИМПОРТ ФАЙЛА: ") + path} + lines);
        // The status line repeats the journal's last message after a leading blank, so it shows
        // how the import ended.
        QCOMPARE(m_journal.Status, QLatin1Char(' ') + lines.last());
        QCOMPARE(m_desc->text(), kImported);
        QVERIFY(m_doc->FileName.isEmpty());
        // An imported table has no file yet: it shows as unsaved.
        QVERIFY(m_doc->Modified);
        QCOMPARE(Caption(), QStringLiteral(" Fitora:  NoName*"));
        QCOMPARE(m_doc->NeedsSort, needSort);
        // The grid shows the table in the general format.
        QCOMPARE(m_grid->PointCount(), m_doc->Table.size());
        // In a grid row, column 1 holds X and column 2 holds Y; the row is the point's index from
        // 0.
        QCOMPARE(m_grid->Text(1, 0), FloatToText(m_doc->Table[0].X));
        QCOMPARE(m_grid->Text(2, 0), FloatToText(m_doc->Table[0].Y));
        QVERIFY(m_grid->CurrentPoint() >= 0);
    }

    // Too few pairs for a table (none at all, or fewer than three): the user's table stays,
    // and a box says why.
    void noTableKeepsTheTable_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("skips"); // the skipped lines' journal lines
        QTest::addColumn<QString>("event");
        const QString skip = QStringLiteral(" ДЕЙСТВИЕ: Строка пропущена, точка не создана.");
        const QString none = QStringLiteral("не прочитано ни одной пары чисел X и Y.");
        QTest::newRow("wrong separator") << 2 << QString() << "tab.txt"
                                         << QStringList{"СОБЫТИЕ: Строка 1 [1 10] не содержит пары чисел X и Y." + skip,
                                                        "СОБЫТИЕ: Строка 2 [2 20] не содержит пары чисел X и Y." + skip,
                                                        "СОБЫТИЕ: Строка 3 [3 30] не содержит пары чисел X и Y." + skip}
                                         << none;
        QTest::newRow("blank separator, no blank in the file")
            << 3 << QStringLiteral(" ") << "ampersand.txt"
            << QStringList{"СОБЫТИЕ: Строка 1 [1&10] не содержит пары чисел X и Y." + skip,
                           "СОБЫТИЕ: Строка 2 [2 & 20] не содержит пары чисел X и Y." + skip,
                           "СОБЫТИЕ: Строка 3 [3&30] не содержит пары чисел X и Y." + skip}
            << none;
        // One bad value costs its own line alone. The two pairs left are below the minimum of
        // three points, so the whole import is refused.
        QTest::newRow("two pairs and a bad value")
            << 2 << QString() << "semicolon_abc.txt"
            << QStringList{"СОБЫТИЕ: Строка 1 [1;abc] не содержит пары чисел X и Y." + skip}
            << QStringLiteral("прочитано пар чисел X и Y: 2, а таблица содержит не меньше 3 точек.");
        QTest::newRow("five lines, two per point")
            << 0 << QString() << "paragraph5.txt"
            << QStringList{"СОБЫТИЕ: Строка 5 [3]: значение X без значения Y." + skip}
            << QStringLiteral("прочитано пар чисел X и Y: 2, а таблица содержит не меньше 3 точек.");
    }

    void noTableKeepsTheTable()
    {
        QFETCH(int, item);
        QFETCH(QString, sep);
        QFETCH(QString, file);
        QFETCH(QStringList, skips);
        QFETCH(QString, event);
        UserTable();
        // The user's points 5, 6, 7 are in order, so the unsorted state is set by hand. Finding it
        // still set at the end shows that a refused import leaves the sort state alone too.
        m_editor->SetSortIndicator(SortState::Unsorted);
        const QString path = FixturePath(file);
        m_modal->AnswerWindow(Choose(item, sep));
        m_modal->AnswerOpen(path);
        m_modal->AnswerMessage(MessageAnswer::Ok);
        // Accepted tells that OK was pressed, not that the import succeeded; the refusal shows in
        // the message box and the journal.
        QCOMPARE(Modal().ExecWindow(m_dialog), int(QDialog::Accepted));
        CheckUserTable();
        QVERIFY(m_doc->NeedsSort);
        const QString why = QStringLiteral("СОБЫТИЕ: В файле ") + file + QLatin1Char(' ') + event;
        const QString action = QStringLiteral(" ДЕЙСТВИЕ: Импорт отменен, таблица не изменена.");
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_modal->Boxes[0].Kind, MessageKind::Warning);
        // The box puts the event and the action on two lines, while the journal below joins the
        // same two texts into one.
        QCOMPARE(m_modal->Boxes[0].Text, QLatin1Char(' ') + why + QStringLiteral("\r\n") + action);
        // The reason for the refusal comes after the skipped lines and before their count, and the
        // finish line is last.
        const QStringList tail = {why + action, Skipped(int(skips.size())), kFailed};
        QCOMPARE(Journal(), QStringList{QStringLiteral("ИМПОРТ ФАЙЛА: ") + path} + skips + tail);
        QCOMPARE(m_journal.Status, QLatin1Char(' ') + kFailed);
    }

    // OK, then Cancel in the file dialog: the user's table, file name and caption stay.
    void cancelledFileDialogKeepsTheTable()
    {
        UserTable();
        m_modal->AnswerWindow(Choose(1, QString()));
        m_modal->AnswerOpen(std::nullopt);
        QCOMPARE(Modal().ExecWindow(m_dialog), int(QDialog::Accepted));
        CheckUserTable();
        // Even the import's title line is absent: nothing is journalled until a file has been
        // chosen.
        QVERIFY(m_journal.Lines.isEmpty());
    }

    void unreadableFileKeepsTheTable()
    {
        UserTable();
        QTemporaryDir dir;
        // The directory exists but the file is never created, so opening it must fail.
        const QString missing = dir.filePath(QStringLiteral("нет.txt"));
        m_modal->AnswerWindow(Choose(1, QString()));
        m_modal->AnswerOpen(missing);
        m_modal->AnswerMessage(MessageAnswer::Ok);
        Modal().ExecWindow(m_dialog);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_modal->Boxes[0].Kind, MessageKind::Error);
        QVERIFY(m_modal->Boxes[0].Text.contains(missing));
        const QString finish = QStringLiteral("ОПЕРАЦИЯ ИМПОРТА ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ");
        // The journal carries the box's own text with its line breaks turned into blanks. No count
        // of skipped lines follows, unlike after a file that was read.
        QCOMPARE(Journal(),
                 (QStringList{QStringLiteral("ИМПОРТ ФАЙЛА: ") + missing,
                              QString(m_modal->Boxes[0].Text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                              finish}));
        QCOMPARE(m_journal.Status, QLatin1Char(' ') + finish);
        CheckUserTable();
    }

    void cancelButtonDoesNothing()
    {
        UserTable();
        // The item and the separator are changed before Cancel, so the test covers a dialog that
        // was edited and then dismissed. No file dialog answer is queued, since none may open.
        m_modal->AnswerWindow(Choose(0, QStringLiteral("|"), false));
        QCOMPARE(Modal().ExecWindow(m_dialog), int(QDialog::Rejected));
        CheckUserTable();
        QVERIFY(m_modal->FileDialogs.isEmpty());
        QVERIFY(m_journal.Lines.isEmpty());
    }

    void choiceKeptBetweenImports()
    {
        // The file dialog is cancelled, so what is kept is the choice confirmed with OK, whether
        // or not an import followed.
        m_modal->AnswerWindow(Choose(3, QStringLiteral("|")));
        m_modal->AnswerOpen(std::nullopt);
        Modal().ExecWindow(m_dialog);
        int item = -1;
        QString sep;
        // The second run presses nothing and just reads the controls. Capturing by reference is
        // sound here because the function runs within the ExecWindow() call below, while both
        // locals exist; the -1 would remain if it never ran.
        m_modal->AnswerWindow([&](QObject* w) {
            auto* d = static_cast<ImportDialog*>(w);
            item = d->ItemIndex();
            sep = d->SeparatorText();
            return int(QDialog::Rejected);
        });
        Modal().ExecWindow(m_dialog);
        QCOMPARE(item, 3);
        QCOMPARE(sep, QStringLiteral("|"));
    }

    // More points than a table can number: the first 65,535 are taken, and the journal says so.
    void oversizedFileIsCut()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray all;
        // Writes ten points more than the limit: 65535 + 10 = 65545 lines, with k from 0 to 65544.
        // The last point kept is the 65535th, k = 65534, hence the Y of -65534 below.
        for (int k = 0; k < MaxTablePoints + 10; ++k)
            all += QByteArray::number(k) + '\t' + QByteArray::number(-k) + "\r\n";
        f.write(all);
        // Closing flushes the buffered data, so the import finds the whole file.
        f.close();
        m_modal->AnswerWindow(Choose(1, QString()));
        m_modal->AnswerOpen(path);
        Modal().ExecWindow(m_dialog);
        QCOMPARE(m_doc->Table.size(), MaxTablePoints);
        QCOMPARE(m_doc->Table.last().Y, -65534.0L);
        QCOMPARE(m_grid->PointCount(), MaxTablePoints);
        // The ten points over the limit have an event of their own and are not counted as
        // unrecognised, so the count stays 0. The import still finishes "with errors" because the
        // file was cut.
        QCOMPARE(
            Journal(),
            (QStringList{
                QStringLiteral("ИМПОРТ ФАЙЛА: ") + path,
                QStringLiteral(
                    "СОБЫТИЕ: Файл содержит точек больше максимального числа: 65545. ДЕЙСТВИЕ: Импортированы первые 65535 точек, остальные строки файла пропущены."),
                QStringLiteral("В процессе импорта нераспознаны и пропущены строки файла в количестве равном = 0"),
                QStringLiteral("ОПЕРАЦИЯ ИМПОРТА ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ")}));
    }

    // Calls the parser directly, without running the dialog, so no answers are queued.
    void parseOneLineWithTheDialogsSeparator()
    {
        m_dialog->SetItemIndex(3);
        m_dialog->SetSeparatorText(QStringLiteral(" # "));
        // The first argument is the index, from 0, of the point to fill. The new document's table
        // has three points, and index 1 replaces the middle one with 4.5 and 6, leaving "1 0" and
        // "3 0" as they were. The decimal comma and the outer blanks are accepted.
        QVERIFY(m_dialog->ParseImportLine(1, QStringLiteral(" 4,5 # 6 ")));
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("1 0;4.5 6;3 0"));
        // A line with another separator is refused through the return value alone; this call
        // writes nothing to the journal.
        QVERIFY(!m_dialog->ParseImportLine(2, QStringLiteral("4,5 ; 6")));
        QVERIFY(m_journal.Lines.isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstImportDialog01)
#include "tst_ImportDialog.moc"
