// The project file commands on the real grid with scripted dialogs: open, save and save as.
#include "support/DocumentSetup.h"
#include "support/GridEditorFixture.h"

// Runs the project commands against a live editor and checks what they leave in the document, the
// grid, the description, the caption, the journal and the disk. A test first queues answers in
// m_modal, because the commands ask for names and confirmations while they run, and afterwards
// reads back the dialogs and boxes recorded there. Loading goes from a file to the table and on to
// the cell texts; saving writes the table back out. Files that a test writes to lie in m_dir, as
// copies or new files, so the fixtures stay as they are.
class TstProjectCommands : public QObject, private GridEditorFixture {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row as well as each plain test, so the exact
    // counts of dialogs, boxes and journal lines below start from a new editor.
    void init() { StartEditor(); }
    void cleanup() { FinishEditor(); }

    void openLoadsAFile()
    {
        const QString path = FixturePath(QStringLiteral("blanks_comma_point.tf1"));
        m_modal->AnswerOpen(path);
        FileDialogState open;
        // A marker value: the command shows its own filter in the dialog but must not leave its
        // own title behind in the caller's state, which is compared after the load.
        open.Title = QStringLiteral("left alone");
        GiveResult(*m_doc, LeastSquaresSeriesOf({1, 2}));
        OpenProject(*m_editor, open);
        QCOMPARE(m_modal->FileDialogs.size(), 1);
        QCOMPARE(m_modal->FileDialogs[0].Filter, QStringLiteral("Table Definition Function files (*.tf1)|*.tf1"));
        QCOMPARE(open.Title, QStringLiteral("left alone"));
        // TableText gives a point as "X Y" and parts points with ";". The cell text " 1,5 " has
        // become 1.5 here, so blanks around a number and a decimal comma are both accepted on
        // load.
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("1.5 2.5;2 20;3 30"));
        // The value texts as written in the file, blanks and all, until the next refresh.
        QCOMPARE(m_grid->Text(1, 0), QStringLiteral(" 1,5 "));
        QCOMPARE(m_grid->Text(2, 0), QStringLiteral("2.5"));
        // The grid is addressed by column and then point: column 0 is the zero-based point number,
        // column 1 is X and column 2 is Y.
        QCOMPARE(m_grid->Text(0, 2), QStringLiteral("2"));
        QCOMPARE(m_desc->text(), QStringLiteral("Проба"));
        QCOMPARE(m_doc->FileName, path);
        QCOMPARE(Caption(), QStringLiteral(" Fitora: blanks_comma_point.tf1"));
        QCOMPARE(Journal(), (QStringList{QStringLiteral("ЗАГРУЗКА ФАЙЛА: ") + path,
                                         QStringLiteral("УСПЕШНОЕ ЗАВЕРШЕНИЕ ЗАГРУЗКИ ФАЙЛА")}));
        // The status repeats the last journal line with one blank in front.
        QCOMPARE(m_journal.Status, QStringLiteral(" УСПЕШНОЕ ЗАВЕРШЕНИЕ ЗАГРУЗКИ ФАЙЛА"));
        QVERIFY(m_grid->CurrentPoint() >= 0);
        // The refresh writes the cells from the stored numbers, so 1.5 comes back as "1,5" and the
        // blanks of the file are gone.
        m_editor->TableToGrid();
        QCOMPARE(m_grid->Text(1, 0), QStringLiteral("1,5"));
    }

    void openWithBadLines_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("journal"); // between the title and the finish
        QTest::addColumn<bool>("needSort");
        QTest::newRow("two stray lines")
            << "two_stray.tf1"
            << "1 10;2 20;3 30"
            << QStringList{"СОБЫТИЕ: Для точки данных [1] ожидались ключи X1 и Y1. Однако анализ обнаружил ключи Z и W. ДЕЙСТВИЕ: Файловая строка № 4 игнорирована.",
                           "СОБЫТИЕ: Очередная ошибка ключей при анализе строки файла. ДЕЙСТВИЕ: Файловая строка № 5 игнорирована.",
                           "ЗАГРУЖЕНЫ НЕ ВСЕ ТОЧКИ (X,Y).  ПРИЧИНА: Некорректны строки файла в количестве = 2"}
            << false;
        // An unreadable value does not cost the point: X becomes 0, Y keeps its 10, and the
        // journal counts it as a value error, not as a skipped line.
        QTest::newRow("abc value")
            << "abc_value.tf1"
            << "0 10;2 20;3 30"
            << QStringList{"СОБЫТИЕ: Текст [abc] не является цифрой. ДЕЙСТВИЕ: Для точки 0 присвоено значение X равное НОЛЬ.",
                           "ОБНАРУЖЕНЫ ОШИБКИ В ТЕКСТЕ ЗНАЧЕНИЙ X ИЛИ Y.  Общее число ошибок = 1"}
            << false;
        QTest::newRow("unpaired last line")
            << "unpaired_last.tf1"
            << "1 10;2 20;3 30"
            << QStringList{"СОБЫТИЕ: Последняя строка файла [X3=4] не образует пары X и Y. ДЕЙСТВИЕ: Файловая строка № 8 игнорирована.",
                           "ЗАГРУЖЕНЫ НЕ ВСЕ ТОЧКИ (X,Y).  ПРИЧИНА: Некорректны строки файла в количестве = 1"}
            << false;
        // The lines after a NUL are read like any others: here a stray one and an unpaired one.
        QTest::newRow("NUL before two more lines")
            << "nul_tail.tf1"
            << "1 10;2 20;3 30"
            << QStringList{"СОБЫТИЕ: Для точки данных [3] ожидались ключи X3 и Y3. Однако анализ обнаружил ключи  и X9. ДЕЙСТВИЕ: Файловая строка № 8 игнорирована.",
                           "СОБЫТИЕ: Последняя строка файла [X9=1] не образует пары X и Y. ДЕЙСТВИЕ: Файловая строка № 9 игнорирована.",
                           "ЗАГРУЖЕНЫ НЕ ВСЕ ТОЧКИ (X,Y).  ПРИЧИНА: Некорректны строки файла в количестве = 2"}
            << false;
        // The text is not cut down to a usable 2: the value is refused as a whole, so point 1
        // keeps X = 2 and gets Y = 0.
        QTest::newRow("NUL inside a value")
            << "nul_value.tf1"
            << "1 10;2 0;3 30"
            << QStringList{"СОБЫТИЕ: Текст [2 0] не является цифрой. ДЕЙСТВИЕ: Для точки 1 присвоено значение Y равное НОЛЬ.",
                           "ОБНАРУЖЕНЫ ОШИБКИ В ТЕКСТЕ ЗНАЧЕНИЙ X ИЛИ Y.  Общее число ошибок = 1"}
            << false;
    }

    void openWithBadLines()
    {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QStringList, journal);
        QFETCH(bool, needSort);
        // Saved over below, so a copy.
        const QString path = m_dir->filePath(file);
        QVERIFY(QFile::copy(FixturePath(file), path));
        m_modal->AnswerOpen(path);
        FileDialogState open;
        OpenProject(*m_editor, open);
        QCOMPARE(TableText(m_doc->Table), table);
        // The title line comes first, then the events of the row, then the closing line that
        // reports errors; a load that skipped or zeroed something must not end with the success
        // line.
        QCOMPARE(Journal(), QStringList{QStringLiteral("ЗАГРУЗКА ФАЙЛА: ") + path} + journal
                                + QStringList{QStringLiteral("ОПЕРАЦИЯ ЗАГРУЗКИ ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ")});
        // X ascends in each expected table, also in the one where 0 stands in for the bad value,
        // so no sort is due.
        QCOMPARE(m_doc->NeedsSort, needSort);
        // A partly read file is the current project all the same, with no point it did not hold.
        QCOMPARE(m_doc->FileName, path);
        QVERIFY(!m_doc->Modified);
        QCOMPARE(m_grid->PointCount(), m_doc->Table.size());
        // The table holds 0, but the cell quotes the text that could not be read, which keeps a
        // bad value apart from a real zero.
        if (file == QLatin1String("abc_value.tf1")) QCOMPARE(m_grid->Text(1, 0), QStringLiteral("ERR[abc]"));
        if (file == QLatin1String("nul_value.tf1")) QCOMPARE(m_grid->Text(2, 1), QStringLiteral("ERR[2 0]"));
    }

    // A NUL before the sixth point ended the text there: five points loaded as a success, and
    // the next Save dropped the rest. Now every point loads, and the file saved holds them all.
    void nulBeforeAPointIsReadPast()
    {
        const QString path = m_dir->filePath(QStringLiteral("nul.tf1"));
        QVERIFY(QFile::copy(FixturePath(QStringLiteral("nul_before_point.tf1")), path));
        m_modal->AnswerOpen(path);
        FileDialogState open, save;
        OpenProject(*m_editor, open);
        const QString table = QStringLiteral("1 10;2 20;3 30;4 40;5 50;6 60;7 70;8 80");
        QCOMPARE(TableText(m_doc->Table), table);
        QCOMPARE(Journal(), (QStringList{QStringLiteral("ЗАГРУЗКА ФАЙЛА: ") + path,
                                         QStringLiteral("УСПЕШНОЕ ЗАВЕРШЕНИЕ ЗАГРУЗКИ ФАЙЛА")}));
        // The number of boxes is taken before the save, to show that a file read without errors is
        // overwritten without a question.
        const qsizetype boxes = m_modal->Boxes.size();
        QVERIFY(SaveProject(*m_editor, save).Get());
        QCOMPARE(m_modal->Boxes.size(), boxes);
        QVERIFY(!FileBytes(path).contains('\0'));
        // Loading the saved file again proves that the eight points are on disk and not merely
        // still in the editor.
        m_modal->AnswerOpen(path);
        OpenProject(*m_editor, open);
        QCOMPARE(TableText(m_doc->Table), table);
    }

    // A Save over a partly read file asks first: it would write 0 for each value it could not read
    // and drop the lines it skipped. The marks follow their points through the edits and go when
    // the user types a value over one.
    void saveOverAPartlyReadFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("steps"); // "first", "dup N", "del N", "sort", "type COL POINT TEXT"
        QTest::addColumn<int>("unread");        // -1: no question
        QTest::addColumn<int>("lost");
        // The two counts are separate: unread is the number of values that became 0, lost is the
        // number of file lines that were skipped. Either one above zero is enough for the
        // question.
        QTest::newRow("bad value") << "abc_value.tf1" << QStringList{} << 1 << 0;
        QTest::newRow("stray lines") << "two_stray.tf1" << QStringList{} << 0 << 2;
        QTest::newRow("unpaired last line") << "unpaired_last.tf1" << QStringList{} << 0 << 1;
        QTest::newRow("NUL before two more lines") << "nul_tail.tf1" << QStringList{} << 0 << 2;
        QTest::newRow("NUL inside a value") << "nul_value.tf1" << QStringList{} << 1 << 0;
        QTest::newRow("bad value typed over") << "abc_value.tf1" << QStringList{"type 1 0 7"} << -1 << 0;
        // The bad value is X of point 0 and the typing goes into its Y. A mark belongs to one
        // cell, not to the whole point, so one unread value remains.
        QTest::newRow("good value typed over") << "abc_value.tf1" << QStringList{"type 2 0 7"} << 1 << 0;
        // The insert at the front moves the bad value from point 0 to point 1, and deleting point
        // 1 takes the mark with it. Three points remain, the fewest that a save accepts.
        QTest::newRow("its point deleted") << "abc_value.tf1" << QStringList{"first", "del 1"} << -1 << 0;
        // The copy carries the mark as well as the 0, so two zeros would be written for unread
        // values and the count is 2.
        QTest::newRow("its point copied") << "abc_value.tf1" << QStringList{"dup 0"} << 2 << 0;
        QTest::newRow("moved by an insert, typed over")
            << "abc_value.tf1" << QStringList{"first", "type 1 1 7"} << -1 << 0;
        // After the insert the bad value, stored as 0, is at point 1, and the new point 0 gets X =
        // 5. Sorting gives X = 0, 2, 3, 5, so the bad value is back at point 0, where typing 7
        // clears it.
        QTest::newRow("moved by a sort, typed over")
            << "abc_value.tf1" << QStringList{"first", "type 1 0 5", "sort", "type 1 0 7"} << -1 << 0;
        // The same moves as in the row above, but the 7 replaces the good X = 2 at point 1. The
        // mark at point 0 stays and the question is still due.
        QTest::newRow("moved by a sort, other typed over")
            << "abc_value.tf1" << QStringList{"first", "type 1 0 5", "sort", "type 1 1 7"} << 1 << 0;
    }

    void saveOverAPartlyReadFile()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, steps);
        QFETCH(int, unread);
        QFETCH(int, lost);
        const QString path = m_dir->filePath(file);
        QVERIFY(QFile::copy(FixturePath(file), path));
        // Kept to show that answering No leaves the file byte for byte as it was.
        const QByteArray original = FileBytes(path);
        m_modal->AnswerOpen(path);
        FileDialogState open, save;
        OpenProject(*m_editor, open);
        for (const QString& step : steps) {
            // The first word picks the step and the rest are its arguments; for "type" they are
            // the grid column, the point and the text.
            const QStringList w = step.split(QLatin1Char(' '));
            if (w[0] == QLatin1String("first")) m_editor->EditTable(TableEdit::AddFirst, 0);
            if (w[0] == QLatin1String("dup")) m_editor->EditTable(TableEdit::Duplicate, w[1].toInt());
            if (w[0] == QLatin1String("del")) m_editor->EditTable(TableEdit::Delete, w[1].toInt());
            if (w[0] == QLatin1String("sort")) m_editor->SortTable();
            if (w[0] == QLatin1String("type")) {
                QLineEdit* e = OpenCellEditor(w[1].toInt(), w[2].toInt());
                QVERIFY(e);
                QTest::keyClicks(e, w[3]);
                QTest::keyClick(e, Qt::Key_Return);
                // The cell editor may close only once events have run, so this waits for it;
                // otherwise the next step could meet an editor that is still open.
                QTRY_VERIFY(!m_grid->Editor());
            }
        }
        // Counted after the edits, so that a refused save can be shown to add no journal line, not
        // even its title.
        const qsizetype journal = m_journal.Lines.size();
        if (unread >= 0) {
            m_modal->AnswerMessage(MessageAnswer::No);
            QVERIFY(!SaveProject(*m_editor, save).Get());
            QCOMPARE(m_modal->Boxes.last().Kind, MessageKind::Warning);
            QCOMPARE(m_modal->Boxes.last().Buttons, MessageButtons::YesNo);
            // The question names the file without its folder, although the document holds the full
            // path.
            QCOMPARE(
                m_modal->Boxes.last().Text,
                QStringLiteral(
                    "ФАЙЛ: %1\r\nБЫЛ ЗАГРУЖЕН С ОШИБКАМИ\r\nНераспознанных значений в таблице: %2 (будут записаны как НОЛЬ)\r\nПропущенных при загрузке строк файла: %3 (будут потеряны)\r\n"
                    "ПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?")
                    .arg(file)
                    .arg(unread)
                    .arg(lost));
            QCOMPARE(FileBytes(path), original);
            QCOMPARE(m_journal.Lines.size(), journal);
            // Answers the question of the next save. With unread at -1 nothing is queued, and that
            // save has to succeed without asking.
            m_modal->AnswerMessage(MessageAnswer::Yes);
        }
        QVERIFY(SaveProject(*m_editor, save).Get());
        QVERIFY(FileBytes(path) != original);
        // The file now holds the table: a second Save has nothing left to lose and asks nothing.
        const QByteArray written = FileBytes(path);
        QVERIFY(SaveProject(*m_editor, save).Get());
        QCOMPARE(FileBytes(path), written);
    }

    // A bad value of a megabyte is quoted cut in its cell, as in the journal.
    void megabyteValueIsShownCut()
    {
        const QString path = m_dir->filePath(QStringLiteral("long.tf1"));
        QString error;
        // 1 << 20 is 1048576 digits. The text is made of digits alone, yet it is treated as
        // unreadable.
        const QString mb(1 << 20, QLatin1Char('7'));
        // Two key lines and three X and Y pairs make eight lines, the shortest file that loads;
        // one of seven lines is rejected.
        QVERIFY(WriteTextFileLines(
            path, {"PROGRAMM=FITORA02", "PROJECT=", "X0=" + mb, "Y0=1", "X1=2", "Y1=0", "X2=3", "Y2=0"}, error));
        m_modal->AnswerOpen(path);
        FileDialogState open;
        OpenProject(*m_editor, open);
        // The quote keeps the first 200 characters and marks the cut with an ellipsis; with "ERR["
        // and "]" the cell text is 206 characters long.
        const QString quoted = QStringLiteral("ERR[") + mb.left(200) + QChar(0x2026) + QLatin1Char(']');
        QCOMPARE(m_grid->Text(1, 0), quoted);
        // The model has no column for the point number, so its column 0 is X, the cell that Text
        // addresses as column 1.
        QCOMPARE(m_grid->model()->index(0, 0).data(Qt::DisplayRole).toString(), quoted);
        QCOMPARE(m_grid->model()->index(0, 1).data(Qt::DisplayRole).toString(), QStringLiteral("1"));
        QCOMPARE(m_doc->Table[0].X, 0.0L);
    }

    void rejectedFileChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("reason");
        QTest::newRow("seven lines")
            << "seven_lines.tf1"
            << QStringList{"СОБЫТИЕ: Число строк файла меньше минимального числа. ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА."};
        // The key lines must match exactly: a blank that is harmless around a number makes the
        // whole file unacceptable here.
        QTest::newRow("trailing blank on the key line")
            << "key_trailing_blank.tf1"
            << QStringList{
                   "СОБЫТИЕ: Некорректны (или отсутствуют) ключи PROGRAMM,PROJECT либо их значения. ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА."};
        // Two stray lines leave two pairs: no table of fewer than three points is made up.
        QTest::newRow("two pairs")
            << "lower_case_x.tf1"
            << QStringList{
                   "СОБЫТИЕ: Для точки данных [0] ожидались ключи X0 и Y0. Однако анализ обнаружил ключи x0 и Y0. ДЕЙСТВИЕ: Файловая строка № 2 игнорирована.",
                   "СОБЫТИЕ: Очередная ошибка ключей при анализе строки файла. ДЕЙСТВИЕ: Файловая строка № 3 игнорирована.",
                   "СОБЫТИЕ: В файле прочитано пар X и Y: 2, а таблица содержит не меньше 3 точек. ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА."};
    }

    // Gives the project a table, a cell text, a description, a name and a result of its own, then
    // checks that a failed load leaves them in place. The row with two pairs is refused only after
    // its lines have been read, so what is read must not reach the document before the file is
    // accepted.
    void rejectedFileChangesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, reason);
        // X runs 3, 1, 2, out of order on purpose: an order check on this table would have
        // something to report.
        SetTable(QStringLiteral("3 1;1 2;2 3"));
        // A text that differs from the stored number's usual form; a grid refresh would replace
        // it, so finding it again shows that the cells were not rewritten.
        m_grid->SetText(1, 1, QStringLiteral(" 1,0"));
        m_desc->setText(QStringLiteral("мой"));
        m_doc->SetFileName(QStringLiteral("/x/mine.tf1"));
        m_editor->ShowProjectTitle();
        GiveResult(*m_doc, LeastSquaresSeriesOf({1, 2}));
        const QString path = FixturePath(file);
        m_modal->AnswerOpen(path);
        FileDialogState open;
        OpenProject(*m_editor, open);
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("3 1;1 2;2 3"));
        QCOMPARE(m_grid->Text(1, 1), QStringLiteral(" 1,0"));
        QCOMPARE(m_desc->text(), QStringLiteral("мой"));
        QCOMPARE(m_doc->FileName, QStringLiteral("/x/mine.tf1"));
        QCOMPARE(Caption(), QStringLiteral(" Fitora: mine.tf1"));
        QVERIFY(!m_doc->NeedsSort); // no order check on a rejected file
        QCOMPARE(m_doc->Result.Family, SeriesFamily::LeastSquares);
        QCOMPARE(Journal(), QStringList{QStringLiteral("ЗАГРУЗКА ФАЙЛА: ") + path} + reason
                                + QStringList{QStringLiteral("ФАЙЛ НЕ ЗАГРУЖЕН. АВАРИЙНОЕ ЗАВЕРШЕНИЕ ОПЕРАЦИИ")});
    }

    void openCancelledOrUnreadable()
    {
        FileDialogState open;
        // An empty answer stands for a cancelled dialog. It must leave no journal line, since the
        // title is written only once a file has been chosen.
        m_modal->AnswerOpen(std::nullopt);
        OpenProject(*m_editor, open);
        QVERIFY(m_doc->FileName.isEmpty());
        QVERIFY(m_journal.Lines.isEmpty());

        const QString missing = m_dir->filePath(QStringLiteral("нет такого.tf1"));
        m_modal->AnswerOpen(missing);
        m_modal->AnswerMessage(MessageAnswer::Ok);
        OpenProject(*m_editor, open);
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_modal->Boxes[0].Kind, MessageKind::Error);
        QVERIFY(m_modal->Boxes[0].Text.startsWith(QStringLiteral("Не удалось прочитать файл \"") + missing));
        // The error box breaks its text with CR LF; the journal gets the same text with blanks
        // instead, so that it stays one entry between the title and the closing line.
        QCOMPARE(Journal(),
                 (QStringList{QStringLiteral("ЗАГРУЗКА ФАЙЛА: ") + missing,
                              QString(m_modal->Boxes[0].Text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                              QStringLiteral("ФАЙЛ НЕ ЗАГРУЖЕН. АВАРИЙНОЕ ЗАВЕРШЕНИЕ ОПЕРАЦИИ")}));
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("1 0;2 0;3 0"));
        QVERIFY(m_doc->FileName.isEmpty());
    }

    // Save with no file to write over asks for a name, as Save As does.
    void saveWithoutAFile()
    {
        FileDialogState save;
        m_modal->AnswerSave(std::nullopt);
        QVERIFY(!SaveProject(*m_editor, save).Get());
        QCOMPARE(m_modal->FileDialogs.last().Title, QStringLiteral("СОХРАНИТЬ КАК ..."));
        QVERIFY(m_journal.Lines.isEmpty());
        // A cancelled save must not leave an empty or partial file behind.
        QVERIFY(QDir(m_dir->path()).isEmpty());
        const QString named = m_dir->filePath(QStringLiteral("named.tf1"));
        // The answer has no extension; the command adds .tf1, and both the written file and the
        // document's name carry it.
        m_modal->AnswerSave(m_dir->filePath(QStringLiteral("named")));
        QVERIFY(SaveProject(*m_editor, save).Get());
        QCOMPARE(FileBytes(named), FileBytes(FixturePath(QStringLiteral("new_table.tf1"))));
        QCOMPARE(m_doc->FileName, named);
        // A project whose file has gone is offered under its old name.
        m_doc->SetFileName(m_dir->filePath(QStringLiteral("gone.tf1")));
        m_modal->AnswerSave(std::nullopt);
        QVERIFY(!SaveProject(*m_editor, save).Get());
        // The stored path is no longer on disk, so Save opens the dialog with that path filled in
        // instead of quietly creating the file again.
        QCOMPARE(m_modal->FileDialogs.last().FileName, m_dir->filePath(QStringLiteral("gone.tf1")));
        QVERIFY(!QFile::exists(m_doc->FileName));
        // Fewer than three points are never written.
        m_journal.Lines.clear();
        m_doc->SetPoints(m_doc->Table.first(2));
        const QString two = m_dir->filePath(QStringLiteral("two.tf1"));
        // Calls the writer directly, past the name dialog. The number of points is checked before
        // the file is created, but after the title has gone to the journal.
        QVERIFY(!WriteProject(*m_editor, two).Get());
        QVERIFY(!QFile::exists(two));
        QCOMPARE(
            Journal(),
            (QStringList{
                QStringLiteral("СОХРАНЕНИЕ ФАЙЛА: ") + two,
                QStringLiteral("СОБЫТИЕ: В табличной функции менее ТРЕХ точек.ДЕЙСТВИЕ: Отмена операции сохранения."),
                QStringLiteral("ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ")}));
        QCOMPARE(m_doc->FileName, m_dir->filePath(QStringLiteral("gone.tf1")));
    }

    // The extension is appended unless the name already ends in .tf1 in some mix of cases. It does
    // not replace another one, so x.txt becomes x.txt.tf1.
    void saveAsNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("blanks"); // blanks around the chosen path
        QTest::addColumn<QString>("written");
        QTest::newRow("extension added") << "table" << false << "table.tf1";
        QTest::newRow("any case kept") << "DATA.Tf1" << false << "DATA.Tf1";
        QTest::newRow("blanks trimmed") << "data" << true << "data.tf1";
        QTest::newRow("other extension") << "x.txt" << false << "x.txt.tf1";
    }

    void saveAsNames()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, blanks);
        QFETCH(QString, written);
        const QString pad = blanks ? QStringLiteral("  ") : QString();
        // Untrimmed, the trailing blanks would end up between the name and the added extension.
        m_modal->AnswerSave(pad + m_dir->filePath(chosen) + pad);
        FileDialogState save;
        // Another marker: choosing a file in m_dir must not change the folder in the caller's
        // state.
        save.InitialDir = QStringLiteral("/kept");
        SaveProjectAs(*m_editor, save);
        QCOMPARE(m_modal->FileDialogs[0].Title, QStringLiteral("СОХРАНИТЬ КАК ..."));
        QCOMPARE(m_modal->FileDialogs[0].Filter, QStringLiteral("Table-Definition Function files (*.tf1)|*.tf1"));
        QCOMPARE(save.InitialDir, QStringLiteral("/kept"));
        const QString path = m_dir->filePath(written);
        // A new table is written byte for byte as the example file.
        QCOMPARE(FileBytes(path), FileBytes(FixturePath(QStringLiteral("new_table.tf1"))));
        QCOMPARE(m_doc->FileName, path);
        QCOMPARE(Caption(), QStringLiteral(" Fitora: ") + written);
        QCOMPARE(Journal(), (QStringList{QStringLiteral("СОХРАНЕНИЕ ФАЙЛА: ") + path,
                                         QStringLiteral("УСПЕШНОЕ ЗАВЕРШЕНИЕ СОХРАНЕНИЯ ФАЙЛА")}));
    }

    void saveAsOverAnExistingFile()
    {
        const QString path = m_dir->filePath(QStringLiteral("old.tf1"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        FileDialogState save;
        // The chosen name "old" does not exist but old.tf1 does, so the check for an existing file
        // has to come after the extension is added.
        m_modal->AnswerSave(m_dir->filePath(QStringLiteral("old")));
        m_modal->AnswerMessage(MessageAnswer::No);
        SaveProjectAs(*m_editor, save);
        QCOMPARE(FileBytes(path), QByteArray("old"));
        // The question comes before the journal title, so a No leaves no line.
        QVERIFY(m_journal.Lines.isEmpty());
        QCOMPARE(m_modal->Boxes[0].Kind, MessageKind::Warning);
        QCOMPARE(m_modal->Boxes[0].Buttons, MessageButtons::YesNo);
        QCOMPARE(m_modal->Boxes[0].Text, QStringLiteral("ФАЙЛ: old.tf1\r\nУЖЕ СУЩЕСТВУЕТ\r\nПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?"));

        m_modal->AnswerSave(path);
        m_modal->AnswerMessage(MessageAnswer::Yes);
        SaveProjectAs(*m_editor, save);
        QCOMPARE(FileBytes(path), FileBytes(FixturePath(QStringLiteral("new_table.tf1"))));

        m_modal->AnswerSave(std::nullopt);
        SaveProjectAs(*m_editor, save);
        // The two lines are the title and the success of the one save that was confirmed; the
        // refused and the cancelled one add nothing.
        QCOMPARE(Journal().size(), 2);
    }

    void failedWriteKeepsTheName()
    {
        m_doc->SetFileName(m_dir->filePath(QStringLiteral("mine.tf1")));
        m_editor->ShowProjectTitle();
        // The folder does not exist, so the name passes the dialog and the failure comes from the
        // write itself.
        const QString bad = m_dir->filePath(QStringLiteral("no such folder/t.tf1"));
        m_modal->AnswerSave(bad);
        m_modal->AnswerMessage(MessageAnswer::Ok);
        FileDialogState save;
        SaveProjectAs(*m_editor, save);
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_modal->Boxes[0].Kind, MessageKind::Error);
        QVERIFY(m_modal->Boxes[0].Text.startsWith(QStringLiteral("Не удалось записать файл")));
        // The new name is taken over only after a successful write; otherwise the next Save would
        // aim at a file that was not written.
        QCOMPARE(m_doc->FileName, m_dir->filePath(QStringLiteral("mine.tf1")));
        QCOMPARE(Caption(), QStringLiteral(" Fitora: mine.tf1"));
        QCOMPARE(Journal(),
                 (QStringList{QStringLiteral("СОХРАНЕНИЕ ФАЙЛА: ") + bad,
                              QString(m_modal->Boxes[0].Text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                              QStringLiteral("ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ")}));
    }

    // The caption names the file and marks unsaved changes with Qt's asterisk; a "[*]" in a
    // file name is shown as written and is no placeholder.
    void caption_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("caption");
        QTest::newRow("no name") << "" << false << " Fitora:  NoName";
        QTest::newRow("no name, changed") << "" << true << " Fitora:  NoName*";
        QTest::newRow("file") << "/x/a.tf1" << false << " Fitora: a.tf1";
        QTest::newRow("file, changed") << "/x/a.tf1" << true << " Fitora: a.tf1*";
        QTest::newRow("placeholder in the name") << "/x/a[*].tf1" << false << " Fitora: a[*].tf1";
        // Qt reads "[*]" in a window title as the place for the modified mark, so one that belongs
        // to the name must be escaped. Here it is shown literally and the real mark follows it.
        QTest::newRow("placeholder in the name, changed") << "/x/[*]" << true << " Fitora: [*]*";
    }
    void caption()
    {
        QFETCH(QString, file);
        QFETCH(bool, modified);
        QFETCH(QString, caption);
        m_doc->SetFileName(file);
        m_editor->ShowProjectTitle();
        // Set after the title is shown, so the first comparison covers the mark changing on its
        // own and the second covers a title rebuilt while the mark is set.
        m_editor->SetModified(modified);
        QCOMPARE(Caption(), caption);
        // Shown again as a save or load does: the mark stays as the document says.
        m_editor->ShowProjectTitle();
        QCOMPARE(Caption(), caption);
    }

    // Typed values go to a file and come back.
    void typeSaveOpen()
    {
        QLineEdit* e = OpenCellEditor(1, 0);
        QTest::keyClicks(e, QStringLiteral("-1,5"));
        QTest::keyClick(e, Qt::Key_Tab); // on to Y of the same point
        e = m_grid->Editor();
        // Tab may open an editor on the next cell or merely move there; F2 opens one in the second
        // case, so both ways lead to the same typing.
        if (!e) {
            QTest::keyClick(m_grid, Qt::Key_F2);
            e = m_grid->Editor();
        }
        QVERIFY(e);
        QCOMPARE(m_grid->CurrentCol(), 2);
        // Selects the old value so that the digits replace it instead of joining it.
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("2500"));
        QTest::keyClick(e, Qt::Key_Return);
        QTRY_VERIFY(!m_grid->Editor());
        // File lines also use "=" between key and value, so this checks that a description
        // containing one comes back whole.
        m_desc->setText(QStringLiteral("a=b"));
        const QString path = m_dir->filePath(QStringLiteral("typed.tf1"));
        m_modal->AnswerSave(path);
        FileDialogState save;
        SaveProjectAs(*m_editor, save);
        // Clears the typed values and the description from the editor, so that what is compared
        // below can only come from the file.
        NewTable(*m_editor, kNewDesc);
        m_modal->AnswerOpen(path);
        FileDialogState open;
        OpenProject(*m_editor, open);
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("-1.5 2500;2 0;3 0"));
        QCOMPARE(m_desc->text(), QStringLiteral("a=b"));
        QCOMPARE(m_grid->Text(1, 0), QStringLiteral("-1,5"));
        QCOMPARE(m_grid->Text(2, 0), QStringLiteral("2500"));
        QVERIFY(m_doc->NeedsSort == false);
    }
};

// Supplies main with an application object and runs the test slots. The class is declared in a
// .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TstProjectCommands)
#include "tst_ProjectCommands.moc"
