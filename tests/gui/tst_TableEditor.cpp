// The table editor driven through the real grid: key events into the cell editor, the editing
// commands, the sort lamp, the caption, and the project file commands with scripted dialogs.
#include "core/AppLocale.h"
#include "widgets/Controls.h"
#include "core/NumberText.h"
#include "core/Journal.h"
#include "io/TextFile.h"
#include "editor/TableEditor.h"
#include "support/ScriptedModal.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

const QString kNewDesc = QStringLiteral("НОВЫЙ ПУСТОЙ НАБОР ТОЧЕК ТАБЛИЧНОЙ ФУНКЦИИ");

QString FixturePath(const QString& name) { return QStringLiteral(FITORA_TEST_DATA "/project/") + name; }

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "1 10;2 20" -> points.
TGraphArr Table(const QString& text)
{
    TGraphArr t;
    for (const QString& p : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList xy = p.split(QLatin1Char(' '));
        t.append({Extended(xy[0].toDouble()), Extended(xy[1].toDouble())});
    }
    return t;
}

QString TableText(const TGraphArr& t)
{
    QStringList parts;
    for (const TGraphPoint& p : t) parts << FloatToText(p.X, QLatin1Char('.')) + QLatin1Char(' ') + FloatToText(p.Y, QLatin1Char('.'));
    return parts.join(QLatin1Char(';'));
}

// A box that takes the keyboard focus, as the real one does, and is answered at once.
class TFocusStealingModal final : public TModal {
public:
    explicit TFocusStealingModal(TScriptedModal& script) : m_script(script) { SetModal(this); }
    ~TFocusStealingModal() override { SetModal(&m_script); }
    TMsgResult Message(TMsgKind kind, const QString& text, TMsgButtons buttons) override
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
    bool OpenFile(TFileDialog& d, QString& p) override { return m_script.OpenFile(d, p); }
    bool SaveFile(TFileDialog& d, QString& p) override { return m_script.SaveFile(d, p); }
    bool ChooseColor(TColorDialog& d) override { return m_script.ChooseColor(d); }
    int ExecWindow(QObject* w) override { return m_script.ExecWindow(w); }
    bool StoleFocus = false;

private:
    TScriptedModal& m_script;
};

} // namespace

class TstGridEditor01 : public QObject {
    Q_OBJECT

private:
    QWidget* m_win = nullptr;
    QLineEdit* m_desc = nullptr;
    std::unique_ptr<Document> m_doc;
    TTableGrid* m_grid = nullptr;
    TStaticText* m_lamp = nullptr;
    TReportLines m_journal;
    std::unique_ptr<TScriptedModal> m_modal;
    std::unique_ptr<QTemporaryDir> m_dir;

    // The journal without its time-stamped rules and spacer lines.
    QStringList Journal() const
    {
        QStringList out;
        for (const QString& l : m_journal.Lines)
            if (l != QLatin1String(" ") && !l.startsWith(QLatin1String(" ****")) && !l.startsWith(QLatin1String("====")))
                out << l;
        return out;
    }

    void SetTable(const QString& text)
    {
        m_doc->Table = Table(text);
        TableToGrid();
    }

    // Opens the editor of a cell with F2 (its text selected, as for any new edit).
    QLineEdit* OpenEditor(int col, int row)
    {
        m_grid->setFocus();
        m_grid->SetCurrentCell(col, row);
        QTest::keyClick(m_grid, Qt::Key_F2);
        QLineEdit* e = m_grid->Editor();
        if (e) e->selectAll();
        return e;
    }

private Q_SLOTS:
    void init()
    {
        m_doc = std::make_unique<Document>();
        SetUserLocale(QLocale(QLocale::Russian, QLocale::Russia));
        m_modal = std::make_unique<TScriptedModal>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_journal = TReportLines();
        ReportInit(&m_journal);
        m_win = new QWidget;
        auto* lay = new QVBoxLayout(m_win);
        m_desc = new QLineEdit(m_win);
        m_desc->setObjectName(QStringLiteral("EdProjectDesc"));
        m_lamp = new TStaticText(m_win);
        m_lamp->setObjectName(QStringLiteral("STextNeedSort"));
        m_grid = new TTableGrid(m_win, &m_doc->Table);
        m_grid->setObjectName(QStringLiteral("SGEditor1"));
        lay->addWidget(m_desc);
        lay->addWidget(m_lamp);
        lay->addWidget(m_grid);
        m_win->resize(400, 400);
        InitGridEditor(m_doc.get(), m_win, m_desc, m_grid, m_lamp);
        m_win->show();
        m_win->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_win));
        m_journal.Lines.clear();
    }

    void cleanup()
    {
        delete m_win;
        m_win = nullptr;
        const bool done = m_modal->Done();
        const QStringList failures = m_modal->Failures;
        m_modal.reset();
        QVERIFY2(done, qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void startup()
    {
        QCOMPARE(m_grid->RowCount(), 4);
        QCOMPARE(m_grid->Cell(0, 0), QStringLiteral("№ Точки"));
        QCOMPARE(m_grid->Cell(1, 0), QStringLiteral(" X "));
        QCOMPARE(m_grid->Cell(2, 0), QStringLiteral(" Y "));
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(m_grid->Cell(0, r), QString::number(r - 1));
            QCOMPARE(m_grid->Cell(1, r), QString::number(r));
            QCOMPARE(m_grid->Cell(2, r), QStringLiteral("0"));
        }
        QCOMPARE(m_grid->model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("0"));
        QCOMPARE(m_win->windowTitle(), QStringLiteral(" Fitora:  NoName"));
        QCOMPARE(m_desc->text(), kNewDesc);
        QVERIFY(!m_doc->NeedsSort);
        QCOMPARE(m_lamp->Color(), ClBtnFace);
        QCOMPARE(m_grid->Row(), 1);   // a current cell from the start: Ctrl+M and Ctrl+D work
        QVERIFY(Journal().isEmpty());
    }

    // Typing into a cell, key by key. The first key goes to the grid itself where "view" says
    // so (typing starts the edit), otherwise the edit is opened with F2.
    void typing_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("viaView");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("valueAfterKey");   // the point's coordinate after each key
        QTest::addColumn<QString>("cellText");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("needSort");

        // A sign first is 0 without a word; the lamp follows every keystroke.
        QTest::newRow("minus first") << 1 << 3 << false << QStringLiteral("-5") << QStringList{"0", "-5"}
                                     << QStringLiteral("-5") << 0 << true;
        QTest::newRow("typing starts the edit") << 1 << 3 << true << QStringLiteral("7,5")
                                                << QStringList{"7", "7", "7,5"} << QStringLiteral("7,5") << 0 << false;
        QTest::newRow("clearing a cell") << 2 << 1 << false << QStringLiteral("\b") << QStringList{"0"} << QString()
                                         << 0 << false;
        QTest::newRow("letter after 2.5") << 2 << 1 << false << QStringLiteral("2.5q")
                                          << QStringList{"2", "2", "2,5", "2,5"} << QStringLiteral("2,5") << 1 << false;
    }

    void typing()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, viaView);
        QFETCH(QString, keys);
        QFETCH(QStringList, valueAfterKey);
        QFETCH(QString, cellText);
        QFETCH(int, boxes);
        QFETCH(bool, needSort);
        SetTable(QStringLiteral("1 7;2 8;3 9"));
        for (int i = 0; i < boxes; ++i) m_modal->AnswerMessage(TMsgResult::Ok);

        QLineEdit* editor = nullptr;
        int from = 0;
        if (viaView) {
            m_grid->setFocus();
            m_grid->SetCurrentCell(col, row);
            QTest::keyClicks(m_grid, keys.left(1));
            editor = m_grid->Editor();
            QVERIFY(editor);
            QCOMPARE(FloatToText(col == 1 ? m_doc->Table[row - 1].X : m_doc->Table[row - 1].Y), valueAfterKey[0]);
            from = 1;
        } else {
            editor = OpenEditor(col, row);
            QVERIFY(editor);
        }
        for (int i = from; i < keys.size(); ++i) {
            QTest::keyClicks(editor, keys.mid(i, 1));
            QCOMPARE(FloatToText(col == 1 ? m_doc->Table[row - 1].X : m_doc->Table[row - 1].Y), valueAfterKey[i]);
        }
        QCOMPARE(m_grid->Cell(col, row), cellText);
        QCOMPARE(m_grid->Editor(), editor);          // the edit goes on
        QCOMPARE(editor->text(), cellText);
        QCOMPARE(m_modal->Boxes.size(), boxes);
        QCOMPARE(m_doc->NeedsSort, needSort);
        QCOMPARE(m_lamp->Color(), needSort ? MakeColor(255, 255, 0) : ClBtnFace);
        QVERIFY(Journal().isEmpty());   // typing writes nothing to the journal
        // Enter ends the edit; the cell keeps the typed text until the next refresh.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!m_grid->Editor());
        QCOMPARE(m_grid->Cell(col, row), cellText);
        TableToGrid();
        QCOMPARE(m_grid->Cell(col, row), valueAfterKey.last());
    }

    void badTextWarning()
    {
        m_modal->AnswerMessage(TMsgResult::Ok);
        QLineEdit* e = OpenEditor(2, 1);
        QTest::keyClicks(e, QStringLiteral("2.5q"));
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_modal->Boxes[0].Kind, TMsgKind::Warning);
        QCOMPARE(m_modal->Boxes[0].Buttons, TMsgButtons::Ok);
        QCOMPARE(m_modal->Boxes[0].Text, QStringLiteral(" СОБЫТИЕ: Текст: 2.5q\r\n Невозможно преобразовать в цифру.\r\n"
                                                         " ДЕЙСТВИЕ: Вернем старое значение."));
        // Typing goes on from the restored text.
        QTest::keyClicks(e, QStringLiteral("1"));
        QCOMPARE(e->text(), QStringLiteral("2,51"));
        QCOMPARE(m_doc->Table[0].Y, 2.51L);
    }

    // The cell is stored after every key; the cursor must stay where the user put it.
    void typingInTheMiddle()
    {
        QLineEdit* e = OpenEditor(1, 2);
        QTest::keyClicks(e, QStringLiteral("12"));
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClick(e, Qt::Key_Right);
        QTest::keyClicks(e, QStringLiteral("50"));
        QCOMPARE(e->text(), QStringLiteral("1502"));
        QCOMPARE(m_doc->Table[1].X, 1502.0L);
        QCOMPARE(m_grid->Cell(1, 2), QStringLiteral("1502"));
    }

    // The real box takes the focus: the default delegate would commit the bad text and run
    // the handler a second time. One box, the old value, the edit still open.
    void focusStealingBoxComesOnce()
    {
        m_modal->AnswerMessage(TMsgResult::Ok);
        TFocusStealingModal stealing(*m_modal);
        QLineEdit* e = OpenEditor(2, 1);
        QTest::keyClicks(e, QStringLiteral("4x"));
        if (!stealing.StoleFocus) QSKIP("the test box could not take the focus on this display");
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_doc->Table[0].Y, 4.0L);
        QCOMPARE(m_grid->Cell(2, 1), QStringLiteral("4"));
        QCOMPARE(m_grid->Editor(), e);
        QCOMPARE(e->text(), QStringLiteral("4"));
    }

    void editCommands_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("row");   // current grid row; the index is row - 1
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("needSort");

        QTest::newRow("duplicate") << "1 10;2 20;3 30" << "I" << "C" << 2 << "1 10;2 20;2 20;3 30"
                                   << "Добавлена копия точки с аргументом X = 2" << true;
        QTest::newRow("duplicate, small letters") << "1 10;2,5 20;3 30" << "i" << "c" << 2 << "1 10;2.5 20;2.5 20;3 30"
                                                  << "Добавлена копия точки с аргументом X = 2,5" << true;
        QTest::newRow("duplicate the last") << "1 10;2 20;3 30" << "I" << "C" << 3 << "1 10;2 20;3 30;3 30"
                                            << "Добавлена копия точки с аргументом X = 3" << true;
        QTest::newRow("at the start") << "1 0;2 0;3 0" << "I" << "U" << 3 << "0 0;1 0;2 0;3 0"
                                      << "Добавлена точка в НАЧАЛО таблицы" << true;
        QTest::newRow("at the end") << "1 0;2 0;3 0" << "I" << "D" << 1 << "1 0;2 0;3 0;0 0"
                                    << "Добавлена точка в КОНЕЦ таблицы" << true;
        QTest::newRow("delete") << "1 0;2 0;3 0;4 0" << "D" << "C" << 2 << "1 0;3 0;4 0"
                                << "Удалена точка с аргументом X = 2" << false;
        QTest::newRow("delete the last") << "1 0;2 0;3 0;4,25 0" << "D" << "C" << 4 << "1 0;2 0;3 0"
                                         << "Удалена точка с аргументом X = 4,25" << false;
        QTest::newRow("delete from three") << "1 0;2 0;3 0" << "D" << "C" << 2 << "1 0;2 0;3 0"
                                           << "ОТМЕНА УДАЛЕНИЯ ТОЧКИ. Массив уже минимальный" << false;
        QTest::newRow("other action") << "1 0;2 0;3 0" << "X" << "C" << 2 << "1 0;2 0;3 0" << QString() << false;
    }

    void editCommands()
    {
        QFETCH(QString, start);
        QFETCH(QString, action);
        QFETCH(QString, mode);
        QFETCH(int, row);
        QFETCH(QString, result);
        QFETCH(QString, journal);
        QFETCH(bool, needSort);
        SetTable(QString(start).replace(QLatin1Char(','), QLatin1Char('.')));
        m_grid->SetCurrentCell(2, row);
        EditTable(action, mode, m_grid->Row() - 1);
        QCOMPARE(TableText(m_doc->Table), result);
        QCOMPARE(Journal(), journal.isEmpty() ? QStringList() : QStringList{journal});
        if (!journal.isEmpty()) QCOMPARE(m_journal.Status, QLatin1Char(' ') + journal);
        QCOMPARE(m_doc->NeedsSort, needSort);
        // The grid shows the table again, in the general format, and keeps a current cell.
        QCOMPARE(m_grid->RowCount(), m_doc->Table.size() + 1);
        for (int k = 0; k < m_doc->Table.size(); ++k) {
            QCOMPARE(m_grid->Cell(1, k + 1), FloatToText(m_doc->Table[k].X));
            QCOMPARE(m_grid->Cell(0, k + 1), QString::number(k));
        }
        QVERIFY(m_grid->Row() >= 1 && m_grid->Row() < m_grid->RowCount());
        QCOMPARE(m_grid->Row(), qMin(row, int(m_doc->Table.size())));
    }

    void deleteTwiceStopsAtThree()
    {
        SetTable(QStringLiteral("1 0;2 0;3 0;4 0"));
        m_grid->SetCurrentCell(1, 4);
        EditTable(QStringLiteral("D"), QStringLiteral("C"), m_grid->Row() - 1);
        EditTable(QStringLiteral("D"), QStringLiteral("C"), m_grid->Row() - 1);
        QCOMPARE(m_doc->Table.size(), 3);
        QCOMPARE(Journal(), (QStringList{QStringLiteral("Удалена точка с аргументом X = 4"),
                                         QStringLiteral("ОТМЕНА УДАЛЕНИЯ ТОЧКИ. Массив уже минимальный")}));
    }

    // A full table takes no point: the count never wraps, the lamp stays as it was.
    void fullTableRefusesAPoint()
    {
        m_doc->Table.resize(MaxTablePoints);
        for (int k = 0; k < MaxTablePoints; ++k) m_doc->Table[k] = {Extended(k), 0};
        TableToGrid();
        m_grid->SetCurrentCell(1, 2);
        for (const char* mode : {"U", "D", "C"}) {
            EditTable(QStringLiteral("I"), QString::fromLatin1(mode), m_grid->Row() - 1);
            QCOMPARE(m_doc->Table.size(), MaxTablePoints);
            QCOMPARE(Journal().last(), QStringLiteral("ОТМЕНА ДОБАВЛЕНИЯ ТОЧКИ. Массив уже максимальный (65535 точек)"));
        }
        QCOMPARE(m_doc->Table[1].X, 1.0L);
        QVERIFY(!m_doc->NeedsSort);
        QCOMPARE(m_grid->RowCount(), MaxTablePoints + 1);
        // One point less: the insert goes through.
        EditTable(QStringLiteral("D"), QStringLiteral("C"), 0);
        EditTable(QStringLiteral("I"), QStringLiteral("D"), 0);
        QCOMPARE(m_doc->Table.size(), MaxTablePoints);
        QVERIFY(m_doc->NeedsSort);
    }

    void sortTable_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("result");
        QTest::newRow("whole points move") << "3 1;1 2;2 3" << "1 2;2 3;3 1";
        QTest::newRow("equal X keep their order") << "2 1;1 2;2 3;1 4;0 5" << "0 5;1 2;1 4;2 1;2 3";
        QTest::newRow("already sorted") << "1 0;2 0;3 0" << "1 0;2 0;3 0";
    }

    void sortTable()
    {
        QFETCH(QString, start);
        QFETCH(QString, result);
        SetTable(start);
        SetSortIndicator(QStringLiteral("U"));
        SortTable();
        QCOMPARE(TableText(m_doc->Table), result);
        QVERIFY(!m_doc->NeedsSort);
        QCOMPARE(m_lamp->Color(), ClBtnFace);
        QCOMPARE(Journal(), QStringList{QStringLiteral("ТАБЛИЧНАЯ ФУНКЦИЯ ОТСОРТИРОВАНА ПО ВОЗРАСТАНИЮ АРГУМЕНТА")});
        QCOMPARE(m_grid->Cell(1, 1), FloatToText(m_doc->Table[0].X));
        QVERIFY(m_grid->Row() >= 1);
    }

    // Adding at the start lights the lamp although the order holds; the sort moves nothing
    // and puts it out.
    void insertThenSort()
    {
        EditTable(QStringLiteral("I"), QStringLiteral("U"), 0);
        QVERIFY(m_doc->NeedsSort);
        QCOMPARE(m_lamp->Color(), MakeColor(255, 255, 0));
        SortTable();
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("0 0;1 0;2 0;3 0"));
        QVERIFY(!m_doc->NeedsSort);
        // A new table leaves a lit lamp alone.
        SetTable(QStringLiteral("3 0;1 0;2 0"));
        CheckSortOrder();
        QVERIFY(m_doc->NeedsSort);
        NewTable(kNewDesc);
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
        SortTable();
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("1 0;2 0;3 0"));
        QCOMPARE(Journal().size(), 1);
    }

    // Each command first finishes the open edit, so the typed value moves with its point.
    void commandsFinishTheOpenEdit()
    {
        QLineEdit* e = OpenEditor(1, 2);
        QTest::keyClicks(e, QStringLiteral("5"));
        EditTable(QStringLiteral("I"), QStringLiteral("U"), 0);
        QVERIFY(!m_grid->Editor());
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("0 0;1 0;5 0;3 0"));
        QCOMPARE(m_grid->Cell(1, 3), QStringLiteral("5"));

        e = OpenEditor(1, 1);
        QTest::keyClicks(e, QStringLiteral("9"));
        SortTable();
        QVERIFY(!m_grid->Editor());
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("1 0;3 0;5 0;9 0"));

        e = OpenEditor(2, 1);
        QTest::keyClicks(e, QStringLiteral("6"));
        NewTable(kNewDesc);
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
        QLineEdit* e = OpenEditor(1, 1);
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
        QSignalSpy spy(m_grid, &TTableGrid::CurrentCellChanged);
        m_grid->setFocus();
        m_grid->SetCurrentCell(1, 1);
        QTest::keyClick(m_grid, Qt::Key_Down);
        QTest::keyClick(m_grid, Qt::Key_Down);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().at(0).toInt(), 1);
        QCOMPARE(spy.last().at(1).toInt(), 3);
        const QRect r = m_grid->visualRect(m_grid->model()->index(0, 1));
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(spy.last().at(0).toInt(), 2);
        QCOMPARE(spy.last().at(1).toInt(), 1);
        // A refresh that leaves the same cell current says nothing new.
        const int before = spy.size();
        TableToGrid();
        QCOMPARE(spy.size(), before);
    }

    void modelHoldsUpUnderChecks()
    {
        QAbstractItemModelTester tester(m_grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        EditTable(QStringLiteral("I"), QStringLiteral("D"), 0);
        EditTable(QStringLiteral("D"), QStringLiteral("C"), 1);
        m_modal->AnswerOpen(FixturePath(QStringLiteral("two_stray.tf1")));
        TFileDialog open;
        OpenProject(open, m_grid);
        m_grid->SetCell(2, 1, QStringLiteral("x"));
        SortTable();
        NewTable(kNewDesc);
    }

    // --- project files -------------------------------------------------------------------

    void openLoadsAFile()
    {
        const QString path = FixturePath(QStringLiteral("blanks_comma_point.tf1"));
        m_modal->AnswerOpen(path);
        TFileDialog open;
        open.Title = QStringLiteral("left alone");
        m_doc->Result.Family = SeriesFamily::LeastSquares;
        m_doc->Result.Code = Basis::Power;
        OpenProject(open, m_grid);
        QCOMPARE(m_modal->FileDialogs.size(), 1);
        QCOMPARE(m_modal->FileDialogs[0].Filter, QStringLiteral("Table Definition Function files (*.tf1)|*.tf1"));
        QCOMPARE(open.Title, QStringLiteral("left alone"));
        QCOMPARE(ChosenProjectPath, path);
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("1.5 2.5;2 20;3 30"));
        // The value texts as written in the file, blanks and all, until the next refresh.
        QCOMPARE(m_grid->Cell(1, 1), QStringLiteral(" 1,5 "));
        QCOMPARE(m_grid->Cell(2, 1), QStringLiteral("2.5"));
        QCOMPARE(m_grid->Cell(0, 3), QStringLiteral("2"));
        QCOMPARE(m_desc->text(), QStringLiteral("Проба"));
        QCOMPARE(m_doc->FileName, path);
        QCOMPARE(m_win->windowTitle(), QStringLiteral(" Fitora: blanks_comma_point.tf1"));
        QCOMPARE(Journal(), (QStringList{QStringLiteral("ЗАГРУЗКА ФАЙЛА: ") + path,
                                         QStringLiteral("УСПЕШНОЕ ЗАВЕРШЕНИЕ ЗАГРУЗКИ ФАЙЛА")}));
        QCOMPARE(m_journal.Status, QStringLiteral(" УСПЕШНОЕ ЗАВЕРШЕНИЕ ЗАГРУЗКИ ФАЙЛА"));
        QVERIFY(m_grid->Row() >= 1);
        TableToGrid();
        QCOMPARE(m_grid->Cell(1, 1), QStringLiteral("1,5"));
    }

    void openWithBadLines_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("journal");   // between the title and the finish
        QTest::addColumn<bool>("needSort");
        QTest::newRow("two stray lines")
            << "two_stray.tf1" << "1 10;2 20;3 30;0 0"
            << QStringList{"СОБЫТИЕ: Для точки данных [1] ожидались ключи X1 и Y1. Однако анализ обнаружил ключи Z и W. "
                           "ДЕЙСТВИЕ: Файловая строка № 4 игнорирована.",
                           "СОБЫТИЕ: Очередная ошибка ключей при анализе строки файла. ДЕЙСТВИЕ: Файловая строка № 5 "
                           "игнорирована.",
                           "ЗАГРУЖЕНЫ НЕ ВСЕ ТОЧКИ (X,Y).  ПРИЧИНА: Некорректны строки файла в количестве = 2"}
            << true;
        QTest::newRow("abc value")
            << "abc_value.tf1" << "0 10;2 20;3 30"
            << QStringList{"СОБЫТИЕ: Текст [abc] не является цифрой. ДЕЙСТВИЕ: Для точки 0 присвоено значение X равное "
                           "НОЛЬ.",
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
        TFileDialog open;
        OpenProject(open, m_grid);
        QCOMPARE(TableText(m_doc->Table), table);
        QCOMPARE(Journal(), QStringList{QStringLiteral("ЗАГРУЗКА ФАЙЛА: ") + path} + journal
                                + QStringList{QStringLiteral("ОПЕРАЦИЯ ЗАГРУЗКИ ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ")});
        QCOMPARE(m_doc->NeedsSort, needSort);
        // A partly read file is the current project all the same.
        QCOMPARE(m_doc->FileName, path);
        if (file == QLatin1String("two_stray.tf1")) {
            QCOMPARE(m_grid->Cell(1, 4), QString());
            QCOMPARE(m_grid->Cell(2, 4), QString());
        } else {
            QCOMPARE(m_grid->Cell(1, 1), QStringLiteral("ERR[abc]"));
            // Save writes the point's value, not the cell's text.
            SaveProject();
            QVERIFY(FileBytes(path).contains("\r\nX0=0\r\nY0=10\r\n"));
        }
    }

    // A value of a megabyte is kept whole in its cell but shown cut, or every repaint of the
    // grid would lay out a megabyte of text.
    void megabyteValueIsShownCut()
    {
        const QString path = m_dir->filePath(QStringLiteral("long.tf1"));
        QString error;
        const QString mb(1 << 20, QLatin1Char('7'));
        QVERIFY(WriteTextFileLines(path, {"PROGRAMM=FITORA02", "PROJECT=", "X0=" + mb, "Y0=1", "X1=2", "Y1=0", "X2=3", "Y2=0"},
                                   error));
        m_modal->AnswerOpen(path);
        TFileDialog open;
        OpenProject(open, m_grid);
        QCOMPARE(m_grid->Cell(1, 1), QStringLiteral("ERR[") + mb + QLatin1Char(']'));
        const QString shown = m_grid->model()->index(0, 0).data(Qt::DisplayRole).toString();
        QCOMPARE(shown.size(), TPointTableModel::MaxShownCellText + 1);
        QVERIFY(shown.startsWith(QStringLiteral("ERR[777")));
        QCOMPARE(m_grid->model()->index(0, 1).data(Qt::DisplayRole).toString(), QStringLiteral("1"));
        QCOMPARE(m_doc->Table[0].X, 0.0L);
    }

    void rejectedFileChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("seven lines") << "seven_lines.tf1"
                                     << "СОБЫТИЕ: Число строк файла меньше минимального числа. ДЕЙСТВИЕ: Загрузка файла "
                                        "ОТМЕНЕНА.";
        QTest::newRow("trailing blank on the key line")
            << "key_trailing_blank.tf1"
            << "СОБЫТИЕ: Некорректны (или отсутствуют) ключи PROGRAMM,PROJECT либо их значения. ДЕЙСТВИЕ: Загрузка "
               "файла ОТМЕНЕНА.";
    }

    void rejectedFileChangesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        SetTable(QStringLiteral("3 1;1 2;2 3"));
        m_grid->SetCell(1, 2, QStringLiteral(" 1,0"));
        m_desc->setText(QStringLiteral("мой"));
        m_doc->FileName = QStringLiteral("/x/mine.tf1");
        ShowProjectTitle();
        m_doc->Result.Family = SeriesFamily::LeastSquares;
        const QString path = FixturePath(file);
        m_modal->AnswerOpen(path);
        TFileDialog open;
        OpenProject(open, m_grid);
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("3 1;1 2;2 3"));
        QCOMPARE(m_grid->Cell(1, 2), QStringLiteral(" 1,0"));
        QCOMPARE(m_desc->text(), QStringLiteral("мой"));
        QCOMPARE(m_doc->FileName, QStringLiteral("/x/mine.tf1"));
        QCOMPARE(m_win->windowTitle(), QStringLiteral(" Fitora: mine.tf1"));
        QVERIFY(!m_doc->NeedsSort);   // no order check on a rejected file
        QCOMPARE(m_doc->Result.Family, SeriesFamily::LeastSquares);
        QCOMPARE(Journal(), (QStringList{QStringLiteral("ЗАГРУЗКА ФАЙЛА: ") + path, reason,
                                         QStringLiteral("ФАЙЛ НЕ ЗАГРУЖЕН. АВАРИЙНОЙ ЗАВЕРШЕНИЕ ОПЕРАЦИИ")}));
    }

    void openCancelledOrUnreadable()
    {
        TFileDialog open;
        m_modal->AnswerOpen(std::nullopt);
        OpenProject(open, m_grid);
        QVERIFY(ChosenProjectPath.isEmpty());
        QVERIFY(m_journal.Lines.isEmpty());

        const QString missing = m_dir->filePath(QStringLiteral("нет такого.tf1"));
        m_modal->AnswerOpen(missing);
        m_modal->AnswerMessage(TMsgResult::Ok);
        OpenProject(open, m_grid);
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_modal->Boxes[0].Kind, TMsgKind::Error);
        QVERIFY(m_modal->Boxes[0].Text.startsWith(QStringLiteral("Не удалось прочитать файл \"") + missing));
        QCOMPARE(Journal(), QStringList{QStringLiteral("ЗАГРУЗКА ФАЙЛА: ") + missing});
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("1 0;2 0;3 0"));
        QVERIFY(m_doc->FileName.isEmpty());
    }

    void saveWithoutAFile()
    {
        SaveProject();
        QCOMPARE(Journal(), (QStringList{QStringLiteral("СОХРАНЕНИЕ ФАЙЛА: "),
                                         QStringLiteral("ФАЙЛ С УКАЗАННЫМ ИМЕНЕМ НЕ НАЙДЕН! СОХРАНЕНИЕ ФАЙЛА НЕ ВЫПОЛНЕНО.")}));
        QVERIFY(QDir(m_dir->path()).isEmpty());
        // A project whose file has gone is not created again either.
        m_doc->FileName = m_dir->filePath(QStringLiteral("gone.tf1"));
        SaveProject();
        QVERIFY(!QFile::exists(m_doc->FileName));
        // Fewer than three points are never written.
        m_journal.Lines.clear();
        m_doc->Table.resize(2);
        const QString two = m_dir->filePath(QStringLiteral("two.tf1"));
        WriteProject(two);
        QVERIFY(!QFile::exists(two));
        QCOMPARE(Journal(), (QStringList{QStringLiteral("СОХРАНЕНИЕ ФАЙЛА: ") + two,
                                         QStringLiteral("СОБЫТИЕ: В табличной функции менее ТРЕХ точек.ДЕЙСТВИЕ: Отмена "
                                                        "операции сохранения."),
                                         QStringLiteral("ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ")}));
        QCOMPARE(m_doc->FileName, m_dir->filePath(QStringLiteral("gone.tf1")));
    }

    void saveAsNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("blanks");   // blanks around the chosen path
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
        m_modal->AnswerSave(pad + m_dir->filePath(chosen) + pad);
        TFileDialog save;
        save.InitialDir = QStringLiteral("/kept");
        SaveProjectAs(save);
        QCOMPARE(m_modal->FileDialogs[0].Title, QStringLiteral("СОХРАНИТЬ КАК ..."));
        QCOMPARE(m_modal->FileDialogs[0].Filter, QStringLiteral("Table-Definition Function files (*.tf1)|*.tf1"));
        QCOMPARE(save.InitialDir, QStringLiteral("/kept"));
        const QString path = m_dir->filePath(written);
        // A new table is written byte for byte as the example file.
        QCOMPARE(FileBytes(path), FileBytes(FixturePath(QStringLiteral("new_table.tf1"))));
        QCOMPARE(m_doc->FileName, path);
        QCOMPARE(m_win->windowTitle(), QStringLiteral(" Fitora: ") + written);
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
        TFileDialog save;
        m_modal->AnswerSave(m_dir->filePath(QStringLiteral("old")));
        m_modal->AnswerMessage(TMsgResult::No);
        SaveProjectAs(save);
        QCOMPARE(FileBytes(path), QByteArray("old"));
        QVERIFY(m_journal.Lines.isEmpty());
        QCOMPARE(m_modal->Boxes[0].Kind, TMsgKind::Warning);
        QCOMPARE(m_modal->Boxes[0].Buttons, TMsgButtons::YesNo);
        QCOMPARE(m_modal->Boxes[0].Text, QStringLiteral("ФАЙЛ: old.tf1\r\nУЖЕ СУЩЕСТВУЕТ\r\nПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?"));

        m_modal->AnswerSave(path);
        m_modal->AnswerMessage(TMsgResult::Yes);
        SaveProjectAs(save);
        QCOMPARE(FileBytes(path), FileBytes(FixturePath(QStringLiteral("new_table.tf1"))));

        m_modal->AnswerSave(std::nullopt);
        SaveProjectAs(save);
        QCOMPARE(Journal().size(), 2);
    }

    void failedWriteKeepsTheName()
    {
        m_doc->FileName = m_dir->filePath(QStringLiteral("mine.tf1"));
        ShowProjectTitle();
        const QString bad = m_dir->filePath(QStringLiteral("no such folder/t.tf1"));
        m_modal->AnswerSave(bad);
        m_modal->AnswerMessage(TMsgResult::Ok);
        TFileDialog save;
        SaveProjectAs(save);
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_modal->Boxes[0].Kind, TMsgKind::Error);
        QVERIFY(m_modal->Boxes[0].Text.startsWith(QStringLiteral("Не удалось записать файл")));
        QCOMPARE(m_doc->FileName, m_dir->filePath(QStringLiteral("mine.tf1")));
        QCOMPARE(m_win->windowTitle(), QStringLiteral(" Fitora: mine.tf1"));
        QCOMPARE(Journal(), QStringList{QStringLiteral("СОХРАНЕНИЕ ФАЙЛА: ") + bad});
    }

    // Typed values go to a file and come back.
    void typeSaveOpen()
    {
        QLineEdit* e = OpenEditor(1, 1);
        QTest::keyClicks(e, QStringLiteral("-1,5"));
        QTest::keyClick(e, Qt::Key_Tab);   // on to Y of the same point
        e = m_grid->Editor();
        if (!e) {
            QTest::keyClick(m_grid, Qt::Key_F2);
            e = m_grid->Editor();
        }
        QVERIFY(e);
        QCOMPARE(m_grid->Col(), 2);
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("2500"));
        QTest::keyClick(e, Qt::Key_Return);
        QTRY_VERIFY(!m_grid->Editor());
        m_desc->setText(QStringLiteral("a=b"));
        const QString path = m_dir->filePath(QStringLiteral("typed.tf1"));
        m_modal->AnswerSave(path);
        TFileDialog save;
        SaveProjectAs(save);
        NewTable(kNewDesc);
        m_modal->AnswerOpen(path);
        TFileDialog open;
        OpenProject(open, m_grid);
        QCOMPARE(TableText(m_doc->Table), QStringLiteral("-1.5 2500;2 0;3 0"));
        QCOMPARE(m_desc->text(), QStringLiteral("a=b"));
        QCOMPARE(m_grid->Cell(1, 1), QStringLiteral("-1,5"));
        QCOMPARE(m_grid->Cell(2, 1), QStringLiteral("2500"));
        QVERIFY(m_doc->NeedsSort == false);
    }
};

QTEST_MAIN(TstGridEditor01)
#include "tst_TableEditor.moc"
