/*
 * Builds a real table editor around its own document and plain widgets, so that GUI tests can
 * drive it by keys and compare tables as short texts. A test calls StartEditor first, loads points
 * with SetTable, acts on the grid, reads the results through the document, Journal or Caption, and
 * ends with FinishEditor, which also fails the test if the scripted dialogs did not go as planned.
 * The editor and the grid refer to the document held here, so each start needs a finish before the
 * next one.
 */
#pragma once
// The table editor on a bare window for the GUI tests: a description line, the sort lamp and
// the point grid handed to the editor, the journal caught in memory, the scripted dialogs.
#include "core/AppLocale.h"
#include "widgets/StaticText.h"
#include "core/NumberText.h"
#include "model/Journal.h"
#include "io/TextFile.h"
#include "editor/ProjectCommands.h"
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
#include <QWindow>
#include <QtTest>

#include <memory>

inline const QString kNewDesc = QStringLiteral("НОВЫЙ ПУСТОЙ НАБОР ТОЧЕК ТАБЛИЧНОЙ ФУНКЦИИ");

inline QString FixturePath(const QString& name) { return QStringLiteral(FITORA_TEST_DATA "/project/") + name; }

// A file that cannot be opened gives the same empty array as an empty file.
inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "1 10;2 20" -> points.
inline PointTable Table(const QString& text)
{
    PointTable t;
    // Empty pieces are skipped, so "" gives an empty table and a trailing semicolon adds no point.
    // Every other piece needs a space between its two numbers, since xy[1] is read unchecked.
    for (const QString& p : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList xy = p.split(QLatin1Char(' '));
        // The numbers pass through double, so "0.1" becomes the double nearest to it, widened to
        // Extended.
        t.append({Extended(xy[0].toDouble()), Extended(xy[1].toDouble())});
    }
    return t;
}

// The reverse of Table, in the same "x y;x y" form, so a test can compare whole tables as one
// string.
inline QString TableText(const PointTable& t)
{
    QStringList parts;
    for (const TablePoint& p : t)
        parts << FloatToText(p.X, QLatin1Char('.')) + QLatin1Char(' ') + FloatToText(p.Y, QLatin1Char('.'));
    return parts.join(QLatin1Char(';'));
}

class GridEditorFixture {
protected:
    std::unique_ptr<Document> m_doc;
    // Owns the description line, the grid and the lamp as their Qt parent; the pointers to them
    // dangle once it is deleted.
    QWidget* m_win = nullptr;
    QLineEdit* m_desc = nullptr;
    TableGrid* m_grid = nullptr;
    StaticText* m_lamp = nullptr;
    std::unique_ptr<TableEditor> m_editor;
    JournalLines m_journal;
    std::unique_ptr<ScriptedModal> m_modal;
    std::unique_ptr<QTemporaryDir> m_dir;

    // The journal without its time-stamped rules and spacer lines.
    QStringList Journal() const
    {
        QStringList out;
        for (const QString& l : m_journal.Lines)
            if (l != QLatin1String(" ") && !l.startsWith(QLatin1String(" ****"))
                && !l.startsWith(QLatin1String("====")))
                out << l;
        return out;
    }

    // The caption as the window shows it: Qt's "[*]" turned into the asterisk or dropped.
    QString Caption() const { return m_win->windowHandle() ? m_win->windowHandle()->title() : QString(); }

    void SetTable(const QString& text)
    {
        m_doc->SetPoints(Table(text));
        m_editor->TableToGrid();
    }

    // Opens the editor of a point's cell with F2 (its text selected, as for any new edit).
    QLineEdit* OpenCellEditor(int col, int point)
    {
        m_grid->setFocus();
        m_grid->GoToCell(col, point);
        QTest::keyClick(m_grid, Qt::Key_F2);
        // Null if F2 opened no editor, so callers check the result before typing into it.
        QLineEdit* e = m_grid->Editor();
        if (e) e->selectAll();
        return e;
    }

    void StartEditor()
    {
        m_doc = std::make_unique<Document>();
        SetUserLocale(QLocale(QLocale::Russian, QLocale::Russia));
        m_modal = std::make_unique<ScriptedModal>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_journal = JournalLines();
        SetJournalSink(&m_journal);
        m_win = new QWidget;
        auto* lay = new QVBoxLayout(m_win);
        m_desc = new QLineEdit(m_win);
        m_desc->setObjectName(QStringLiteral("DescriptionEdit"));
        m_lamp = new StaticText(m_win);
        m_lamp->setObjectName(QStringLiteral("NeedsSortMark"));
        // The grid gets the address of the table inside the document, so the document must exist
        // before it.
        m_grid = new TableGrid(m_win, &m_doc->Table);
        m_grid->setObjectName(QStringLiteral("PointGrid"));
        lay->addWidget(m_desc);
        lay->addWidget(m_lamp);
        lay->addWidget(m_grid);
        m_win->resize(400, 400);
        m_editor = std::make_unique<TableEditor>(*m_doc, m_win, m_desc, m_grid, m_lamp);
        m_win->show();
        m_win->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_win));
        // Drops whatever was logged during the start, so a test sees only the lines its own
        // actions cause.
        m_journal.Lines.clear();
    }

    void FinishEditor()
    {
        // The editor goes before the window, because it was built on the window's widgets.
        m_editor.reset();
        delete m_win;
        m_win = nullptr;
        const bool done = m_modal->Done();
        const QStringList failures = m_modal->Failures;
        m_modal.reset();
        // QVERIFY2 returns at once on failure, so it comes last, after the cleanup, with the
        // verdict and messages copied out before the modal is destroyed.
        QVERIFY2(done, qPrintable(failures.join(QLatin1Char('\n'))));
    }
};
