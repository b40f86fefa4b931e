// The editor's and the plots' texts in English: their dialogs show no Russian once English is
// chosen, and the editor's journal lines and messages say in English what they say in Russian,
// line for line and number for number, in ASCII (the journal is written in Windows-1251).
#include "model/InterfaceLanguage.h"
#include "editor/ImportDialog.h"
#include "plot/GraphViews.h"
#include "plot/ImageExport.h"
#include "plot/PlotCanvas.h"
#include "widgets/CopyCommand.h"
#include "editor/TableClipboard.h"
#include "editor/UnreadValues.h"
#include "support/GridEditorFixture.h"
#include "PlotFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QRegularExpression>

#include <functional>

// Named, not anonymous: the GUI tests are compiled several files to a unit, and these helpers'
// names are common ones.
namespace EnglishEditorTest {

// Covers the Unicode blocks Cyrillic and Cyrillic Supplement. An empty string has none, so it
// counts as free of Russian.
bool HasCyrillic(const QString& s)
{
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x052F; });
}

// Stricter than the absence of Cyrillic: a typographic dash or a degree sign fails here too. An
// empty string passes.
bool IsAscii(const QString& s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Every text the widget and its children show or are named by, each with the widget it is on.
QStringList ShownTexts(QWidget* root)
{
    QStringList out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren goes down through all levels but leaves out the root itself, whose window title
    // is to be checked as well.
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        const QString where = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()
                              + QStringLiteral(": ");
        QStringList texts = {w->windowTitle(), w->toolTip(),        w->statusTip(),
                             w->whatsThis(),   w->accessibleName(), w->accessibleDescription()};
        if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
        // All items are taken, not just the current one, since the others show up as soon as the
        // list is opened.
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
        for (const QString& t : texts)
            if (!t.isEmpty()) out << where + t;
    }
    return out;
}

QStringList RussianTexts(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts)
        if (HasCyrillic(t)) out << t;
    return out;
}

// The numbers of a line, in their order, as the user's locale writes them.
QStringList Numbers(const QString& line)
{
    // Digits joined by a point or a comma are one number, with an exponent if there is one: "1,5"
    // and "2.5e-3" each give one entry, "1, 5" gives two. A leading minus is not captured. The
    // entries are compared as text, so both languages have to format a number alike.
    static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)*(?:[eE][-+]?\\d+)?"));
    QStringList out;
    for (auto it = number.globalMatch(line); it.hasNext();) out << it.next().captured();
    return out;
}

// The language is set for the whole application, not for one editor. Texts fetched while a widget
// is built keep the language of that moment, so the tests call this before they build anything.
void Speak(InterfaceLanguage language) { SetInterfaceLanguage(*QCoreApplication::instance(), language); }

const PlotExportExtras kExtras{
    QStringLiteral("X"), QStringLiteral("Y"), {{QStringLiteral("Х, n = 3"), MakeColor(230, 159, 0), {}}}};

using MakeDialog = std::function<QWidget*(TableEditor&, FileDialogState&, QWidget* parent)>;
using EditorAction = std::function<void(TableEditor&, ScriptedModal&, const QString& folder)>;

} // namespace EnglishEditorTest

// The macro specialises a Qt template and must stand outside any other namespace, so the test's
// namespace is closed before it and opened again after it. QFETCH and addColumn need the
// declaration to carry these function types.
Q_DECLARE_METATYPE(EnglishEditorTest::MakeDialog)
Q_DECLARE_METATYPE(EnglishEditorTest::EditorAction)

namespace EnglishEditorTest {

// The two data-driven tests hold functions in their rows: one builds a widget, the other performs
// an action on an editor. The test body runs the same function once in each language and compares
// the outcomes, so a new dialog or message needs only a new row.
class TstEnglishEditor : public QObject, private GridEditorFixture {
    Q_OBJECT

    // What the action left in the journal and in its message boxes, one line each.
    QStringList Said(const EditorAction& act, const QString& table, const QString& folder)
    {
        StartEditor();
        SetTable(table);
        // Filling the table may write to the journal too; clearing it here leaves only what the
        // action says.
        m_journal.Lines.clear();
        act(*m_editor, *m_modal, folder);
        QStringList lines = Journal();
        // Box texts follow the journal lines, whatever the order on screen was, and a box of three
        // lines adds three entries. The order is the same in both languages, which is what the
        // comparison line by line needs.
        for (const RecordedBox& b : m_modal->Boxes) lines += b.Text.split(QStringLiteral("\r\n"));
        FinishEditor();
        return lines;
    }

private Q_SLOTS:
    // A test that fails halfway must not leave the next one in English.
    void cleanup() { Speak(InterfaceLanguage::Russian); }

    void dialogsShowNoRussian_data()
    {
        QTest::addColumn<MakeDialog>("make");
        QTest::newRow("import dialog") << MakeDialog([](TableEditor& editor, FileDialogState& open, QWidget* parent) {
            return static_cast<QWidget*>(new ImportDialog(editor, open, parent));
        });
        QTest::newRow("image export dialog")
            << MakeDialog([](TableEditor&, FileDialogState&, QWidget* parent) -> QWidget* {
                   // The caller gets one widget and deletes only that. The dialog is a child of
                   // host, so the walk finds it and it goes with host; the plot is no child of it
                   // and is deleted through host's destroyed signal.
                   auto* host = new QWidget(parent);
                   auto* plot = new PlotUnderTest(640, 400);
                   auto* dialog = new ImageExportDialog(*plot->graph, kExtras, host);
                   QObject::connect(host, &QObject::destroyed, [plot] { delete plot; });
                   Q_UNUSED(dialog);
                   return host;
               });
        // The plots' panels: titles, frames, colour lamps and the point-label choices.
        QTest::newRow("plot panels") << MakeDialog(
            [](TableEditor& editor, FileDialogState&, QWidget* parent) -> QWidget* {
                auto* host = new QWidget(parent);
                QWidget* panels[3];
                for (QWidget*& p : panels) {
                    p = new QWidget(host);
                    p->resize(400, 300);
                }
                GraphControls controls;
                controls.PointLabelsBox = new QComboBox(host);
                // Static, because the views built here stay in use after this function has
                // returned.
                static ColorDialogState colors;
                auto* views = new GraphViews(editor.Doc(), colors, panels[0], panels[1], panels[2], controls);
                // The views are not returned to the caller, so their lifetime is tied to host, the
                // widget that the test deletes.
                QObject::connect(host, &QObject::destroyed, [views] { delete views; });
                return host;
            });
    }

    // Built in Russian the walk finds the Russian texts; built in English it finds none.
    void dialogsShowNoRussian()
    {
        QFETCH(MakeDialog, make);
        for (InterfaceLanguage language : {InterfaceLanguage::Russian, InterfaceLanguage::English}) {
            // Comes before the editor and the dialog are made, so that both are built in this
            // language.
            Speak(language);
            StartEditor();
            FileDialogState open;
            QWidget* dialog = make(*m_editor, open, m_win);
            const QStringList russian = RussianTexts(ShownTexts(dialog));
            // The texts are already copied. The dialog goes before the editor it was built on, and
            // both go before the checks, because a failed check returns from the test at once.
            delete dialog;
            FinishEditor();
            if (language == InterfaceLanguage::Russian)
                QVERIFY2(!russian.isEmpty(), "the walk saw none of the Russian texts");
            else
                QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QLatin1Char('\n'))));
        }
    }

    void saysTheSameInEnglish_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<EditorAction>("act");
        // A fixed count keeps a row from passing when the action says nothing in either language:
        // two empty lists would agree in everything else.
        QTest::addColumn<int>("lines"); // in either language
        const QString three = QStringLiteral("1 10;2 20;3 30");
        QTest::newRow("refused cell edit")
            << three << EditorAction([this](TableEditor&, ScriptedModal& modal, const QString&) {
                   modal.AnswerMessage(MessageAnswer::Ok);
                   QTest::keyClicks(OpenCellEditor(2, 0), QStringLiteral("2.5q"));
               })
            << 3;
        // The points are out of order so that the sort has work to do. Four points become 5, 6 and
        // 7 by the additions and the copy, then 6 by the deletion, well above the three at which
        // deleting is refused. Five actions, five lines.
        QTest::newRow("points added, copied, deleted and sorted") << QStringLiteral(
            "3 1;1.5 2;2 3;4 4") << EditorAction([](TableEditor& editor, ScriptedModal&, const QString&) {
            editor.EditTable(TableEdit::AddFirst, 0);
            editor.EditTable(TableEdit::AddLast, 0);
            editor.EditTable(TableEdit::Duplicate, 2);
            editor.EditTable(TableEdit::Delete, 3);
            editor.SortTable();
        }) << 5;
        // The refusal is said in one line, and no answer to a box is prepared for it.
        QTest::newRow("delete refused at three points")
            << three << EditorAction([](TableEditor& editor, ScriptedModal&, const QString&) {
                   editor.EditTable(TableEdit::Delete, 1);
               })
            << 1;
        // two.txt holds two pairs. The lines counted are those of the journal and of the box that
        // the prepared Ok closes.
        QTest::newRow("import of too few pairs")
            << three << EditorAction([](TableEditor& editor, ScriptedModal& modal, const QString& folder) {
                   modal.AnswerMessage(MessageAnswer::Ok);
                   FileDialogState open;
                   ImportDialog dialog(editor, open);
                   dialog.ImportTextFile(folder + QStringLiteral("/two.txt")).Get();
               })
            << 6;
        QTest::newRow("import") << three
                                << EditorAction([](TableEditor& editor, ScriptedModal&, const QString& folder) {
                                       FileDialogState open;
                                       ImportDialog dialog(editor, open);
                                       dialog.ImportTextFile(folder + QStringLiteral("/four.txt")).Get();
                                   })
                                << 2;
        // The file's and the clipboard's own lines come from the reading of the text, the rest from
        // the editor: both in one language.
        QTest::newRow("load with errors")
            << three << EditorAction([](TableEditor& editor, ScriptedModal&, const QString& folder) {
                   QVERIFY(OpenProjectFile(editor, folder + QStringLiteral("/abc_value.tf1")).Get());
               })
            << 4;
        // A bad value is reported but does not stop the paste: PasteBlock still returns true, and
        // the complaint is part of the three lines.
        QTest::newRow("paste with a bad value")
            << three << EditorAction([](TableEditor& editor, ScriptedModal&, const QString&) {
                   QVERIFY(PasteBlock(editor, QStringLiteral("1,5\tabc\r\n2\t5")));
               })
            << 3;
        QTest::newRow("save over a file loaded with errors, refused")
            << three << EditorAction([](TableEditor& editor, ScriptedModal& modal, const QString& folder) {
                   const QString path = folder + QStringLiteral("/abc_value.tf1");
                   // Puts the document directly into the state of a load with errors. Opening the
                   // file here would add the load's own lines to the five that belong to the save.
                   TakeUnread(editor.Doc(), path, {UnreadX, 0, 0}, 2);
                   modal.AnswerMessage(MessageAnswer::No);
                   // Answering No to the question makes the write return false, and the file stays
                   // as it was.
                   QVERIFY(!WriteProject(editor, path).Get());
               })
            << 5;
        // The three lines are those of one box: the file, the missing name, and the graph not
        // being saved. The editor itself has no part in it.
        QTest::newRow("plot file without a name")
            << three << EditorAction([](TableEditor&, ScriptedModal& modal, const QString& folder) {
                   PlotUnderTest plot(640, 400);
                   modal.AnswerSave(folder + QStringLiteral("/.jpg"), 1);
                   modal.AnswerMessage(MessageAnswer::Ok);
                   FileDialogState save;
                   SavePlotAs(plot.graph.get(), save);
               })
            << 3;
        QTest::newRow("picture too large")
            << three << EditorAction([](TableEditor&, ScriptedModal& modal, const QString&) {
                   modal.AnswerMessage(MessageAnswer::Ok);
                   // The text is made straight from a size, 20001 by 300, so no picture of that
                   // width has to be drawn to see the message.
                   Modal().Message(MessageKind::Warning, ExportTooLargeText(QSize(20001, 300)), MessageButtons::Ok);
               })
            << 2;
    }

    // The same lines in both languages, with the same numbers in each; the English ones ASCII
    // and without a Russian word.
    void saysTheSameInEnglish()
    {
        QFETCH(QString, table);
        QFETCH(EditorAction, act);
        QFETCH(int, lines);
        // Both runs share this folder. A path quoted in a message is then the same in both
        // languages and cannot upset the comparison of the numbers.
        QTemporaryDir folder;
        auto write = [&](const char* name, const QByteArray& text) {
            QFile f(folder.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
        };
        write("two.txt", "1\t10\r\n2\t20\r\n");
        write("four.txt", "1\t10\r\n2\t20\r\n3\t30\r\n4\t40\r\n");
        // The actions work on a copy, so the fixture file itself is not the one they open or try
        // to save over.
        QVERIFY(QFile::copy(FixturePath(QStringLiteral("abc_value.tf1")),
                            folder.filePath(QStringLiteral("abc_value.tf1"))));

        const QStringList russian = Said(act, table, folder.path());
        // A failed check inside the action leaves only that function, not this one. Without this
        // test the comparison would go on with the lines of an action that broke off.
        if (QTest::currentTestFailed()) return;
        Speak(InterfaceLanguage::English);
        const QStringList english = Said(act, table, folder.path());
        // Put back before the next early return, so that neither way out leaves the application in
        // English.
        Speak(InterfaceLanguage::Russian);
        if (QTest::currentTestFailed()) return;

        QCOMPARE(russian.size(), lines);
        // Equal sizes have to be established first, because the loop below uses one index for both
        // lists.
        QCOMPARE(english.size(), russian.size());
        for (qsizetype i = 0; i < english.size(); ++i) {
            const QString line = QStringLiteral("%1\n%2").arg(russian[i], english[i]);
            QVERIFY2(IsAscii(english[i]), qPrintable(line));
            QCOMPARE(Numbers(english[i]), Numbers(russian[i]));
            // A line without Cyrillic in the Russian run, such as a bare file name, may well be
            // the same in English. One with Cyrillic has to change.
            if (HasCyrillic(russian[i])) QVERIFY2(english[i] != russian[i], qPrintable(line));
        }
    }

    // The copy menu of the result tables speaks the language it is opened in.
    void copyMenuInEnglish()
    {
        QStringList shown;
        for (InterfaceLanguage language : {InterfaceLanguage::Russian, InterfaceLanguage::English}) {
            Speak(language);
            QTableView view;
            QStandardItemModel model(2, 2);
            view.setModel(&model);
            AddCopyCommand(&view, [] { return QStringLiteral("1"); });
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            // Has to be set before the menu is requested: the request does not return until the
            // menu is closed, and the timer fires while it is open. The callback reads the actions
            // and closes the menu, without which the test would hang.
            QTimer::singleShot(0, [&shown] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                // With no popup open nothing is added, and the count after the loop reports it.
                if (!menu) return;
                for (QAction* a : menu->actions()) shown << a->text();
                menu->close();
            });
            // Stands in for a right click: the signal is emitted directly, so no mouse event is
            // needed.
            Q_EMIT view.customContextMenuRequested(QPoint(5, 5));
        }
        Speak(InterfaceLanguage::Russian);
        // One action from each menu, Russian first. The check also guards the two indexes used on
        // the next line.
        QCOMPARE(shown.size(), 2);
        QVERIFY2(HasCyrillic(shown[0]) && !HasCyrillic(shown[1]), qPrintable(shown.join(QLatin1Char('|'))));
    }

    // The grid's header and its cell editor's name follow the language the editor is built in.
    void gridHeaderInEnglish()
    {
        Speak(InterfaceLanguage::English);
        StartEditor();
        const QStringList header = {m_grid->Model()->Header(0), m_grid->Model()->Header(1), m_grid->Model()->Header(2)};
        QLineEdit* cell = OpenCellEditor(1, 0);
        // Read while the editor is open. After FinishEditor the pointer is only compared with null
        // and no longer followed.
        const QString cellName = cell ? cell->accessibleName() : QString();
        // Escape ends the edit without entering anything, so the table is left as it was.
        if (cell) QTest::keyClick(cell, Qt::Key_Escape);
        FinishEditor();
        Speak(InterfaceLanguage::Russian);
        // Checked only here, after the editor is finished and Russian is back, because a failed
        // check returns at once.
        QVERIFY(cell);
        QVERIFY2(RussianTexts(header + QStringList{cellName}).isEmpty(), qPrintable(header.join(QLatin1Char('|'))));
        // The X and Y headers are compared exactly, with their spaces. The first column's header
        // is only required to have no Cyrillic, by the check above.
        QCOMPARE(header.mid(1), (QStringList{QStringLiteral(" X "), QStringLiteral(" Y ")}));
    }
};

} // namespace EnglishEditorTest

using EnglishEditorTest::TstEnglishEditor;
// Defines main, so it has to stand outside the namespace; the using declaration before it makes
// the class name reachable here.
QTEST_MAIN(TstEnglishEditor)
#include "tst_EnglishEditor.moc"
