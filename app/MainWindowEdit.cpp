// The window's undo, redo and clipboard commands of the point table.
#include "app/JournalText.h"
#include "app/MainWindow.h"
#include "model/RunGuarded.h"
#include "app/TablePage.h"
#include "editor/TableClipboard.h"
#include "editor/TableEditor.h"
#include "editor/TableGrid.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUndoStack>

namespace {

bool IsUndoKey(const QKeyEvent* k)
{
    return k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)
           || k->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
           || k->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

bool IsTextField(QObject* o)
{
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QTextEdit*>(o) || qobject_cast<QPlainTextEdit*>(o)
           || qobject_cast<JournalText*>(o);
}

} // namespace

void MainWindow::BuildEditActions(QMenu* edit)
{
    actionUndo = new QAction(tr("&Отменить"), this);
    actionUndo->setObjectName(QStringLiteral("EditUndo"));
    actionUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    actionRedo = new QAction(tr("&Повторить"), this);
    actionRedo->setObjectName(QStringLiteral("EditRedo"));
    actionRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addSeparator();
    for (QAction* a : {actionUndo, actionRedo}) {
        a->setEnabled(false);
        edit->addAction(a);
    }

    // Copy and paste belong to the grid alone: in a text field, or in the result grids, the same
    // keys copy their own text.
    actionCopy = new QAction(tr("&Копировать"), this);
    actionCopy->setObjectName(QStringLiteral("TableCopy"));
    actionCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    actionPaste = new QAction(tr("&Вставить"), this);
    actionPaste->setObjectName(QStringLiteral("TablePaste"));
    actionPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addSeparator();
    for (QAction* a : {actionCopy, actionPaste}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        tablePage->Grid()->addAction(a);
        // In the menu too, with its key shown; the key itself still works in the grid alone.
        edit->addAction(a);
    }
}

void MainWindow::WireEditCommands()
{
    QUndoStack* history = m_editor->History();
    connect(history, &QUndoStack::canUndoChanged, actionUndo, &QAction::setEnabled);
    connect(history, &QUndoStack::canRedoChanged, actionRedo, &QAction::setEnabled);
    actionUndo->setEnabled(history->canUndo());
    actionRedo->setEnabled(history->canRedo());
    const auto onEditor = [this](QAction* a, void (*command)(TableEditor&)) {
        connect(a, &QAction::triggered, this, [this, command] {
            RunGuarded([this, command] {
                if (m_editor) command(*m_editor);
            });
        });
    };
    onEditor(actionUndo, [](TableEditor& e) { e.Undo(); });
    onEditor(actionRedo, [](TableEditor& e) { e.Redo(); });
    onEditor(actionCopy, [](TableEditor& e) { CopyCells(e); });
    onEditor(actionPaste, [](TableEditor& e) { PasteCells(e); });
    connect(tablePage->Grid(), &TableGrid::BlockPasteRequested, actionPaste, &QAction::trigger);
}

bool MainWindow::KeepsUndoKey(QObject* watched, QEvent* event) const
{
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || !IsTextField(watched) || !IsUndoKey(static_cast<QKeyEvent*>(event)))
        return false;
    // A text field's Ctrl+Z undoes its own typing (a read-only one does nothing), never the table.
    event->accept();
    return true;
}
