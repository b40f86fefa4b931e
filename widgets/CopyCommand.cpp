/*
 * Attaches copying to an item view through a filter object that has the view as its QObject parent
 * and so is destroyed with it. The key, caught in the filter, and the menu item both end in Copy,
 * which calls the text function at that moment. SelectedRowsOrAll works apart from the filter and
 * turns a view's selection into row numbers.
 */
#include "widgets/CopyCommand.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

namespace {

class CopyFilter final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(CopyFilter)
public:
    CopyFilter(QAbstractItemView* view, std::function<QString()> text) : QObject(view), m_text(std::move(text))
    {
        view->installEventFilter(this);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
            QMenu menu(view);
            QAction* copy = menu.addAction(tr("Копировать"), this, [this] { Copy(); });
            copy->setShortcut(QKeySequence::Copy);
            copy->setShortcutContext(Qt::WidgetShortcut);
            menu.exec(view->viewport()->mapToGlobal(pos));
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Qt sends ShortcutOverride before it tries shortcuts, and accepting it makes the key
            // come back as a plain KeyPress. Copying waits for that second event, otherwise one
            // keystroke would copy twice.
            if (k->matches(QKeySequence::Copy)) {
                k->accept();
                if (event->type() == QEvent::KeyPress) Copy();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QString()> m_text;
    void Copy() { QGuiApplication::clipboard()->setText(m_text()); }
};

} // namespace

void AddCopyCommand(QAbstractItemView* view, std::function<QString()> text)
{
    if (view) new CopyFilter(view, std::move(text));
}

QList<qsizetype> SelectedRowsOrAll(const QAbstractItemView* view)
{
    QList<qsizetype> rows;
    const QAbstractItemModel* model = view->model();
    if (!model) return rows;
    if (const QItemSelectionModel* sel = view->selectionModel())
        for (const QItemSelectionRange& r : sel->selection())
            for (int row = r.top(); row <= r.bottom(); ++row) rows.append(row);
    if (rows.isEmpty()) {
        rows.resize(model->rowCount());
        for (qsizetype i = 0; i < rows.size(); ++i) rows[i] = i;
        return rows;
    }
    // Ranges need not come in row order, and one row can lie in several of them. Cells picked in
    // rows 5, 2 and 5 again sort to 2, 5, 5 and shrink to 2, 5; unique drops only equal
    // neighbours, so the sort must come first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}
