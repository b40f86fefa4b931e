// The table editor driven through the real grid: key events into the cell editor, the editing
// commands, the sort lamp and the caption.
#include "support/GridEditorFixture.h"

#include <QUndoStack>

Q_DECLARE_METATYPE(TableEdit)

namespace {

// A box that takes the keyboard focus, as the real one does, and is answered at once.
class FocusStealingModal final : public ModalDialogs {
public:
    explicit FocusStealingModal(ScriptedModal& script) : m_script(script) { SetModal(this); }
    ~FocusStealingModal() override { SetModal(&m_script); }
    MessageAnswer Message(MessageKind kind, const QString& text, MessageButtons buttons) override
    {
        QDialog box;
        auto* edit = new QLineEdit(&box);
        box.show();
        box.activateWindow();
        edit->setFocus();
        (void)QTest::qWaitForWindowActive(&box, 2000);
        QCoreApplication::processEvents();
        StoleFocus = StoleFocus || QApplication::focusWidget() == edit;
        box.hide();
        QCoreApplication::processEvents();
        return m_script.Message(kind, text, buttons);
    }
    bool OpenFile(FileDialogState& d, QString& p) override { return m_script.OpenFile(d, p); }
    bool SaveFile(FileDialogState& d, QString& p) override { return m_script.SaveFile(d, p); }
    bool ChooseColor(ColorDialogState& d) override { return m_script.ChooseColor(d); }
    bool ChoosePrinter(QPrinter* p) override { return m_script.ChoosePrinter(p); }
    int ExecWindow(QObject* w) override { return m_script.ExecWindow(w); }
    bool StoleFocus = false;

private:
    ScriptedModal& m_script;
};

} // namespace

class TstTableEditor : public QObject, private GridEditorFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() { StartEditor(); }
    void cleanup() { FinishEditor(); }

    void startup()
    {
        QCOMPARE(m_grid->PointCount(), 3);
        QCOMPARE(m_grid->Model()->Header(0), QStringLiteral("№ Точки"));
        QCOMPARE(m_grid->Model()->Header(1), QStringLiteral(" X "));
        QCOMPARE(m_grid->Model()->Header(2), QStringLiteral(" Y "));
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(m_grid->Text(0, k), QString::number(k));
            QCOMPARE(m_grid->Text(1, k), QString::number(k + 1));
            QCOMPARE(m_grid->Text(2, k), QStringLiteral("0"));
        }
        QCOMPARE(m_grid->model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("0"));
        QCOMPARE(Caption(), QStringLiteral(" Fitora:  NoName"));
        QCOMPARE(m_desc->text(), kNewDesc);
        QVERIFY(!m_doc->NeedsSort);
        QCOMPARE(m_lamp->Color(), ClBtnFace);
        QCOMPARE(m_grid->CurrentPoint(), 0); // a current cell from the start: Ctrl+M and Ctrl+D work
        QVERIFY(Journal().isEmpty());
    }

    // Typing into a cell, key by key. The first key goes to the grid itself where "view" says
    // so (typing starts the edit), otherwise the edit is opened with F2.
    void typing_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("viaView");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("valueAfterKey"); // the point's coordinate after each key
        QTest::addColumn<QString>("cellText");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("needSort");

        // A sign first is 0 without a word; the lamp follows every keystroke.
        QTest::newRow("minus first") << 1 << 2 << false << QStringLiteral("-5") << QStringList{"0", "-5"}
                                     << QStringLiteral("-5") << 0 << true;
        QTest::newRow("typing starts the edit") << 1 << 2 << true << QStringLiteral("7,5")
                                                << QStringList{"7", "7", "7,5"} << QStringLiteral("7,5") << 0 << false;
        QTest::newRow("clearing a cell") << 2 << 0 << false << QStringLiteral("\b") << QStringList{"0"} << QString()
                                         << 0 << false;
        QTest::newRow("letter after 2.5") << 2 << 0 << false << QStringLiteral("2.5q")
                                          << QStringList{"2", "2", "2,5", "2,5"} << QStringLiteral("2,5") << 1 << false;
        // Unfinished texts pass without a word and leave the point as it was until a number
        // stands in the cell.
        QTest::newRow("1e5") << 2 << 0 << true << QStringLiteral("1e5") << QStringList{"1", "1", "100000"}
                             << QStringLiteral("1e5") << 0 << false;
        QTest::newRow("1.5E-3") << 2 << 1 << false << QStringLiteral("1.5E-3")
                                << QStringList{"1", "1", "1,5", "1,5", "1,5", "0,0015"} << QStringLiteral("1.5E-3") << 0
                                << false;
        QTest::newRow("plus first") << 1 << 2 << false << QStringLiteral("+2") << QStringList{"3", "2"}
                                    << QStringLiteral("+2") << 0 << false;
        // Typing on a selected cell replaces its text: 7 becomes 0.5, not 75.
        QTest::newRow(".5 on a selected cell")
            << 2 << 0 << true << QStringLiteral(".5") << QStringList{"7", "0,5"} << QStringLiteral(".5") << 0 << false;
        QTest::newRow("comma first") << 2 << 2 << true << QStringLiteral(",25") << QStringList{"9", "0,2", "0,25"}
                                     << QStringLiteral(",25") << 0 << false;
    }

    void typing()
    {
        QFETCH(int, col);
        QFETCH(int, point);
        QFETCH(bool, viaView);
        QFETCH(QString, keys);
        QFETCH(QStringList, valueAfterKey);
        QFETCH(QString, cellText);
        QFETCH(int, boxes);
        QFETCH(bool, needSort);
        SetTable(QStringLiteral("1 7;2 8;3 9"));
        for (int i = 0; i < boxes; ++i) m_modal->AnswerMessage(MessageAnswer::Ok);

        QLineEdit* editor = nullptr;
        int from = 0;
        if (viaView) {
            m_grid->setFocus();
            m_grid->GoToCell(col, point);
            QTest::keyClicks(m_grid, keys.left(1));
            editor = m_grid->Editor();
            QVERIFY(editor);
            QCOMPARE(FloatToText(col == 1 ? m_doc->Table[point].X : m_doc->Table[point].Y), valueAfterKey[0]);
            from = 1;
        } else {
            editor = OpenCellEditor(col, point);
            QVERIFY(editor);
        }
        for (int i = from; i < keys.size(); ++i) {
            QTest::keyClicks(editor, keys.mid(i, 1));
            QCOMPARE(FloatToText(col == 1 ? m_doc->Table[point].X : m_doc->Table[point].Y), valueAfterKey[i]);
        }
        QCOMPARE(m_grid->Text(col, point), cellText);
        QCOMPARE(m_grid->Editor(), editor); // the edit goes on
        QCOMPARE(editor->text(), cellText);
        QCOMPARE(m_modal->Boxes.size(), boxes);
        QCOMPARE(m_doc->NeedsSort, needSort);
        QCOMPARE(m_lamp->Color(), needSort ? MakeColor(255, 255, 0) : ClBtnFace);
        QVERIFY(Journal().isEmpty()); // typing writes nothing to the journal
        // Enter ends the edit; the cell keeps the typed text until the next refresh.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!m_grid->Editor());
        QCOMPARE(m_grid->Text(col, point), cellText);
        m_editor->TableToGrid();
        QCOMPARE(m_grid->Text(col, point), valueAfterKey.last());
    }

    // An edit that ends on a text no key can finish any more is refused: the box, and the cell
    // and the point as they were before the edit.
    void unfinishedTextAtTheEnd_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("how");
        QTest::newRow("1e, Tab") << QStringLiteral("1e") << QStringLiteral("tab");
        QTest::newRow("1e, Enter") << QStringLiteral("1e") << QStringLiteral("enter");
        QTest::newRow("1.5E-, another cell") << QStringLiteral("1.5E-") << QStringLiteral("click");
        QTest::newRow("1e, another page") << QStringLiteral("1e") << QStringLiteral("page");
        QTest::newRow("+, a command") << QStringLiteral("+") << QStringLiteral("command");
        QTest::newRow("-, Tab") << QStringLiteral("-") << QStringLiteral("tab");
    }

    void unfinishedTextAtTheEnd()
    {
        QFETCH(QString, keys);
        QFETCH(QString, how);
        auto* tabs = new QTabWidget(m_win);
        auto* other = new QLineEdit;
        tabs->addTab(m_grid, QStringLiteral("Редактор "));
        tabs->addTab(other, QStringLiteral("Журнал "));
        m_win->layout()->addWidget(tabs);
        SetTable(QStringLiteral("1 7;2.5 8;3 9"));
        m_grid->SetText(1, 1, QStringLiteral("2.50")); // a value text as a file wrote it
        m_modal->AnswerMessage(MessageAnswer::Ok);

        m_grid->setFocus();
        m_grid->GoToCell(1, 1);
        QTest::keyClicks(m_grid, keys.left(1)); // typing starts the edit
        QLineEdit* e = m_grid->Editor();
        QVERIFY(e);
        QTest::keyClicks(e, keys.mid(1));
        QCOMPARE(m_modal->Boxes.size(), 0);
        QCOMPARE(e->text(), keys);

        if (how == QLatin1String("tab")) {
            QTest::keyClick(e, Qt::Key_Tab);
        } else if (how == QLatin1String("enter")) {
            QTest::keyClick(e, Qt::Key_Return);
        } else if (how == QLatin1String("click")) {
            const QRect r = m_grid->visualRect(m_grid->model()->index(2, 1));
            QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, r.center());
        } else if (how == QLatin1String("page")) {
            tabs->setCurrentIndex(1);
            other->setFocus();
        } else {
            m_editor->EditTable(TableEdit::AddLast, 0);
        }
        // Tab goes on to edit the next cell, as it always does.
        QTRY_VERIFY(!m_grid->IsEditingCell(1, 1));
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_modal->Boxes[0].Kind, MessageKind::Warning);
        QCOMPARE(m_modal->Boxes[0].Text, QStringLiteral(" СОБЫТИЕ: Текст: ") + keys
                                             + QStringLiteral("\r\n Невозможно преобразовать в цифру.\r\n"
                                                              " ДЕЙСТВИЕ: Вернем старое значение."));
        QCOMPARE(m_doc->Table[1].X, 2.5L);
        QCOMPARE(m_grid->Text(1, 1), how == QLatin1String("command") ? QStringLiteral("2,5") : QStringLiteral("2.50"));
        QVERIFY(!m_doc->NeedsSort || how == QLatin1String("command"));
    }

    // F2 and a double-click continue the text where it ends; a key on the cell replaces it.
    void editInPlace_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("F2") << false;
        QTest::newRow("double-click") << true;
    }

    void editInPlace()
    {
        QFETCH(bool, doubleClick);
        SetTable(QStringLiteral("1 15;2 0;3 0"));
        m_grid->setFocus();
        m_grid->GoToCell(2, 0);
        if (doubleClick) {
            const QRect r = m_grid->visualRect(m_grid->model()->index(0, 1));
            // A real double-click: a press and release, then the second press comes as the
            // double-click event.
            QTest::mousePress(m_grid->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseRelease(m_grid->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, r.center());
            QTRY_VERIFY(m_grid->Editor());
        } else {
            QTest::keyClick(m_grid, Qt::Key_F2);
        }
        QLineEdit* e = m_grid->Editor();
        QVERIFY(e);
        QVERIFY(!e->hasSelectedText());
        QTest::keyClicks(e, QStringLiteral(".5"));
        QCOMPARE(e->text(), QStringLiteral("15.5"));
        QCOMPARE(m_doc->Table[0].Y, 15.5L);
    }

    void badTextWarning()
    {
        m_modal->AnswerMessage(MessageAnswer::Ok);
        QLineEdit* e = OpenCellEditor(2, 0);
        QTest::keyClicks(e, QStringLiteral("2.5q"));
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_modal->Boxes[0].Kind, MessageKind::Warning);
        QCOMPARE(m_modal->Boxes[0].Buttons, MessageButtons::Ok);
        QCOMPARE(m_modal->Boxes[0].Text,
                 QStringLiteral(" СОБЫТИЕ: Текст: 2.5q\r\n Невозможно преобразовать в цифру.\r\n"
                                " ДЕЙСТВИЕ: Вернем старое значение."));
        // Typing goes on from the restored text.
        QTest::keyClicks(e, QStringLiteral("1"));
        QCOMPARE(e->text(), QStringLiteral("2,51"));
        QCOMPARE(m_doc->Table[0].Y, 2.51L);
    }

    // The cell is stored after every key; the cursor must stay where the user put it.
    void typingInTheMiddle()
    {
        QLineEdit* e = OpenCellEditor(1, 1);
        QTest::keyClicks(e, QStringLiteral("12"));
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClick(e, Qt::Key_Right);
        QTest::keyClicks(e, QStringLiteral("50"));
        QCOMPARE(e->text(), QStringLiteral("1502"));
        QCOMPARE(m_doc->Table[1].X, 1502.0L);
        QCOMPARE(m_grid->Text(1, 1), QStringLiteral("1502"));
    }

    // The real box takes the focus: the default delegate would commit the bad text and run
    // the handler a second time. One box, the old value, the edit still open.
    void focusStealingBoxComesOnce()
    {
        m_modal->AnswerMessage(MessageAnswer::Ok);
        FocusStealingModal stealing(*m_modal);
        QLineEdit* e = OpenCellEditor(2, 0);
        QTest::keyClicks(e, QStringLiteral("4x"));
        if (!stealing.StoleFocus) QSKIP("the test box could not take the focus on this display");
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_doc->Table[0].Y, 4.0L);
        QCOMPARE(m_grid->Text(2, 0), QStringLiteral("4"));
        QCOMPARE(m_grid->Editor(), e);
        QCOMPARE(e->text(), QStringLiteral("4"));
    }

    // The same at the end of an edit: the box takes the focus while the editor is committed,
    // and still comes once, with the old value back and the editor closed.
    void focusStealingBoxAtTheEndComesOnce()
    {
        m_modal->AnswerMessage(MessageAnswer::Ok);
        FocusStealingModal stealing(*m_modal);
        QLineEdit* e = OpenCellEditor(1, 1);
        QTest::keyClicks(e, QStringLiteral("1e"));
        QTest::keyClick(e, Qt::Key_Return);
        QTRY_VERIFY(!m_grid->Editor());
        if (!stealing.StoleFocus) QSKIP("the test box could not take the focus on this display");
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_doc->Table[1].X, 2.0L);
        QCOMPARE(m_grid->Text(1, 1), QStringLiteral("2"));
    }

    void editCommands_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<TableEdit>("edit");
        QTest::addColumn<int>("point"); // the current point, the one the command acts on
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("needSort");

        QTest::newRow("duplicate") << "1 10;2 20;3 30" << TableEdit::Duplicate << 1 << "1 10;2 20;2 20;3 30"
                                   << "Добавлена копия точки с аргументом X = 2" << false;
        QTest::newRow("duplicate a fractional X")
            << "1 10;2,5 20;3 30" << TableEdit::Duplicate << 1 << "1 10;2.5 20;2.5 20;3 30"
            << "Добавлена копия точки с аргументом X = 2,5" << false;
        QTest::newRow("duplicate the last") << "1 10;2 20;3 30" << TableEdit::Duplicate << 2 << "1 10;2 20;3 30;3 30"
                                            << "Добавлена копия точки с аргументом X = 3" << false;
        QTest::newRow("duplicate in an unsorted table")
            << "3 10;1 20;2 30" << TableEdit::Duplicate << 1 << "3 10;1 20;1 20;2 30"
            << "Добавлена копия точки с аргументом X = 1" << true;
        QTest::newRow("at the start") << "1 0;2 0;3 0" << TableEdit::AddFirst << 2 << "0 0;1 0;2 0;3 0"
                                      << "Добавлена точка в НАЧАЛО таблицы" << true;
        QTest::newRow("at the end") << "1 0;2 0;3 0" << TableEdit::AddLast << 0 << "1 0;2 0;3 0;0 0"
                                    << "Добавлена точка в КОНЕЦ таблицы" << true;
        QTest::newRow("delete") << "1 0;2 0;3 0;4 0" << TableEdit::Delete << 1 << "1 0;3 0;4 0"
                                << "Удалена точка с аргументом X = 2" << false;
        QTest::newRow("delete the last") << "1 0;2 0;3 0;4,25 0" << TableEdit::Delete << 3 << "1 0;2 0;3 0"
                                         << "Удалена точка с аргументом X = 4,25" << false;
        QTest::newRow("delete from three") << "1 0;2 0;3 0" << TableEdit::Delete << 1 << "1 0;2 0;3 0"
                                           << "ОТМЕНА УДАЛЕНИЯ ТОЧКИ. Массив уже минимальный" << false;
    }

    void editCommands()
    {
        QFETCH(QString, start);
        QFETCH(TableEdit, edit);
        QFETCH(int, point);
        QFETCH(QString, result);
        QFETCH(QString, journal);
        QFETCH(bool, needSort);
        SetTable(QString(start).replace(QLatin1Char(','), QLatin1Char('.')));
        m_grid->GoToCell(2, point);
        m_editor->EditTable(edit, m_grid->CurrentPoint());
        QCOMPARE(TableText(m_doc->Table), result);
        QCOMPARE(Journal(), journal.isEmpty() ? QStringList() : QStringList{journal});
        if (!journal.isEmpty()) QCOMPARE(m_journal.Status, QLatin1Char(' ') + journal);
        QCOMPARE(m_doc->NeedsSort, needSort);
        // The grid shows the table again, in the general format, and keeps a current cell.
        QCOMPARE(m_grid->PointCount(), m_doc->Table.size());
        for (int k = 0; k < m_doc->Table.size(); ++k) {
            QCOMPARE(m_grid->Text(1, k), FloatToText(m_doc->Table[k].X));
            QCOMPARE(m_grid->Text(0, k), QString::number(k));
        }
        QVERIFY(m_grid->CurrentPoint() >= 0 && m_grid->CurrentPoint() < m_grid->PointCount());
        QCOMPARE(m_grid->CurrentPoint(), qMin(point, int(m_doc->Table.size()) - 1));
    }

    void deleteTwiceStopsAtThree()
    {
        SetTable(QStringLiteral("1 0;2 0;3 0;4 0"));
        m_grid->GoToCell(1, 3);
        m_editor->EditTable(TableEdit::Delete, m_grid->CurrentPoint());
        m_editor->EditTable(TableEdit::Delete, m_grid->CurrentPoint());
        QCOMPARE(m_doc->Table.size(), 3);
        QCOMPARE(Journal(), (QStringList{QStringLiteral("Удалена точка с аргументом X = 4"),
                                         QStringLiteral("ОТМЕНА УДАЛЕНИЯ ТОЧКИ. Массив уже минимальный")}));
    }

    // A full table takes no point: the count never wraps, the lamp stays as it was.
    void fullTableRefusesAPoint()
    {
        PointTable full(MaxTablePoints);
        for (int k = 0; k < MaxTablePoints; ++k) full[k] = {Extended(k), 0};
        m_doc->SetPoints(full);
        m_editor->TableToGrid();
        m_grid->GoToCell(1, 1);
        for (TableEdit edit : {TableEdit::AddFirst, TableEdit::AddLast, TableEdit::Duplicate}) {
            m_editor->EditTable(edit, m_grid->CurrentPoint());
            QCOMPARE(m_doc->Table.size(), MaxTablePoints);
            QCOMPARE(Journal().last(),
                     QStringLiteral("ОТМЕНА ДОБАВЛЕНИЯ ТОЧКИ. Массив уже максимальный (65535 точек)"));
        }
        QCOMPARE(m_doc->Table[1].X, 1.0L);
        QVERIFY(!m_doc->NeedsSort);
        QCOMPARE(m_grid->PointCount(), MaxTablePoints);
        // One point less: the insert goes through.
        m_editor->EditTable(TableEdit::Delete, 0);
        m_editor->EditTable(TableEdit::AddLast, 0);
        QCOMPARE(m_doc->Table.size(), MaxTablePoints);
        QVERIFY(m_doc->NeedsSort);
    }

    void sortTable_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("result");
        QTest::newRow("whole points move") << "3 1;1 2;2 3"
                                           << "1 2;2 3;3 1";
        QTest::newRow("equal X keep their order") << "2 1;1 2;2 3;1 4;0 5"
                                                  << "0 5;1 2;1 4;2 1;2 3";
        QTest::newRow("already sorted") << "1 0;2 0;3 0"
                                        << "1 0;2 0;3 0";
    }

    void sortTable()
    {
        QFETCH(QString, start);
        QFETCH(QString, result);
        SetTable(start);
        m_editor->SetSortIndicator(SortState::Unsorted);
        m_editor->SortTable();
        QCOMPARE(TableText(m_doc->Table), result);
        QVERIFY(!m_doc->NeedsSort);
        QCOMPARE(m_lamp->Color(), ClBtnFace);
        QCOMPARE(Journal(), QStringList{QStringLiteral("ТАБЛИЧНАЯ ФУНКЦИЯ ОТСОРТИРОВАНА ПО ВОЗРАСТАНИЮ АРГУМЕНТА")});
        QCOMPARE(m_grid->Text(1, 0), FloatToText(m_doc->Table[0].X));
        QVERIFY(m_grid->CurrentPoint() >= 0);
    }

    // Adding at the start lights the lamp although the order holds; the sort moves nothing
    // and puts it out.
    void insertThenSort()
    {
        m_editor->EditTable(TableEdit::AddFirst, 0);
        QVERIFY(m_doc->NeedsSort);
        QCOMPARE(m_lamp->Color(), MakeColor(255, 255, 0));
        m_editor->SortTable();
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("0 0;1 0;2 0;3 0"));
        QVERIFY(!m_doc->NeedsSort);
        // A new table leaves a lit lamp alone.
        SetTable(QStringLiteral("3 0;1 0;2 0"));
        m_editor->CheckSortOrder();
        QVERIFY(m_doc->NeedsSort);
        NewTable(*m_editor, kNewDesc);
        QVERIFY(m_doc->NeedsSort);
        QCOMPARE(m_lamp->Color(), MakeColor(255, 255, 0));
    }

    // From another page the grid cannot take the focus; the table is sorted all the same.
    void sortFromAnotherPage()
    {
        auto* tabs = new QTabWidget(m_win);
        auto* other = new QLineEdit;
        tabs->addTab(m_grid, QStringLiteral("Редактор "));
        tabs->addTab(other, QStringLiteral("Журнал "));
        m_win->layout()->addWidget(tabs);
        tabs->setCurrentIndex(1);
        other->setFocus();
        QVERIFY(!m_grid->isVisible());
        SetTable(QStringLiteral("3 0;1 0;2 0"));
        m_editor->SortTable();
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("1 0;2 0;3 0"));
        QCOMPARE(Journal().size(), 1);
    }

    // Each command first finishes the open edit, so the typed value moves with its point.
    void commandsFinishTheOpenEdit()
    {
        QLineEdit* e = OpenCellEditor(1, 1);
        QTest::keyClicks(e, QStringLiteral("5"));
        m_editor->EditTable(TableEdit::AddFirst, 0);
        QVERIFY(!m_grid->Editor());
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("0 0;1 0;5 0;3 0"));
        QCOMPARE(m_grid->Text(1, 2), QStringLiteral("5"));

        e = OpenCellEditor(1, 0);
        QTest::keyClicks(e, QStringLiteral("9"));
        m_editor->SortTable();
        QVERIFY(!m_grid->Editor());
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("1 0;3 0;5 0;9 0"));

        e = OpenCellEditor(2, 0);
        QTest::keyClicks(e, QStringLiteral("6"));
        NewTable(*m_editor, kNewDesc);
        QVERIFY(!m_grid->Editor());
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("1 0;2 0;3 0"));
    }

    // The line editor binds Ctrl+D and Ctrl+E itself on X11; the table commands must win.
    void commandKeysWhileEditing()
    {
        int deletes = 0, ends = 0;
        auto* del = new QAction(m_win);
        del->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        auto* end = new QAction(m_win);
        end->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        m_win->addAction(del);
        m_win->addAction(end);
        connect(del, &QAction::triggered, m_win, [&] { ++deletes; });
        connect(end, &QAction::triggered, m_win, [&] { ++ends; });
        QLineEdit* e = OpenCellEditor(1, 0);
        QTest::keyClicks(e, QStringLiteral("12"));
        e->setCursorPosition(0);
        QTest::keyClick(e, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(deletes, 1);
        QCOMPARE(ends, 1);
        QCOMPARE(e->text(), QStringLiteral("12"));
        QCOMPARE(e->cursorPosition(), 0);
    }

    void currentCellSignal()
    {
        QSignalSpy spy(m_grid, &TableGrid::CurrentCellMoved);
        m_grid->setFocus();
        m_grid->GoToCell(1, 0);
        QTest::keyClick(m_grid, Qt::Key_Down);
        QTest::keyClick(m_grid, Qt::Key_Down);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().at(0).toInt(), 1);
        QCOMPARE(spy.last().at(1).toInt(), 2);
        const QRect r = m_grid->visualRect(m_grid->model()->index(0, 1));
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(spy.last().at(0).toInt(), 2);
        QCOMPARE(spy.last().at(1).toInt(), 0);
        // A refresh that leaves the same cell current says nothing new.
        const int before = spy.size();
        m_editor->TableToGrid();
        QCOMPARE(spy.size(), before);
    }

    // Past either end of the points there are no cells: reads give nothing and writes change
    // nothing, while the own texts (whose array ends with the last point) are held.
    void cellsOutsideThePoints_data()
    {
        QTest::addColumn<int>("point");
        QTest::newRow("before the first") << -1;
        QTest::newRow("after the last") << 3;
    }
    void cellsOutsideThePoints()
    {
        QFETCH(int, point);
        SetTable(QStringLiteral("1 7;2 8;3 9"));
        m_grid->SetText(2, 2, QStringLiteral("9,0"));
        m_grid->GoToCell(1, 1);
        const PointTableModel::OwnTexts before = m_grid->Model()->Texts();
        QSignalSpy changed(m_grid->model(), &QAbstractItemModel::dataChanged);
        for (int col = 0; col < TableGrid::ColCount(); ++col) {
            QCOMPARE(m_grid->Text(col, point), QString());
            QVERIFY(!m_grid->Model()->IsOwnText(col, point));
            QCOMPARE(m_grid->Model()->PointValue(col, point), 0.0L);
            m_grid->SetText(col, point, QStringLiteral("5"));
            m_grid->Model()->ShowValue(col, point);
            m_grid->GoToCell(col, point);
            m_editor->EditCell(col, point, QStringLiteral("5"));
        }
        QCOMPARE(changed.size(), 0);
        QCOMPARE(m_grid->Model()->Texts().Text, before.Text);
        QCOMPARE(m_grid->Model()->Texts().Own, before.Own);
        QCOMPARE(m_grid->CurrentPoint(), 1);
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("1 7;2 8;3 9"));
        QVERIFY(!m_editor->History()->canUndo());
    }

    void modelHoldsUpUnderChecks()
    {
        QAbstractItemModelTester tester(m_grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_editor->EditTable(TableEdit::AddLast, 0);
        m_editor->EditTable(TableEdit::Delete, 1);
        m_modal->AnswerOpen(FixturePath(QStringLiteral("two_stray.tf1")));
        FileDialogState open;
        OpenProject(*m_editor, open);
        m_grid->SetText(2, 0, QStringLiteral("x"));
        m_editor->SortTable();
        NewTable(*m_editor, kNewDesc);
    }
};

QTEST_MAIN(TstTableEditor)
#include "tst_TableEditor.moc"
