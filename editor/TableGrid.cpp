#include "editor/TableGrid.h"
#include "widgets/StringGrid.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <climits>
#include <utility>

namespace {

// Cells or lines of a block: a single value pastes into the open cell as text.
bool IsClipboardBlock(const QString& text)
{
    return text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

TableGridDelegate::TableGridDelegate(TableGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* TableGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    auto* le = new QLineEdit(parent);
    le->setFrame(false);
    le->setObjectName(QStringLiteral("PointGridCellEditor"));
    le->setAccessibleName(tr("Ячейка таблицы"));
    Q_UNUSED(option);
    const QPersistentModelIndex at(index);
    // textEdited, not textChanged: only the user's own changes (keys, deletion, paste, undo)
    // are edits; a text put back by the program must not run the handler a second time.
    connect(le, &QLineEdit::textEdited, m_grid, [grid = m_grid, at](const QString& text) {
        if (at.isValid()) grid->EditorTextEdited(at, text);
    });
    m_editor = le;
    m_editorIndex = at;
    m_grid->EditorOpened(index);
    return le;
}

void TableGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* le = qobject_cast<QLineEdit*>(editor);
    if (!le) return;
    const QString text = index.data(Qt::EditRole).toString();
    // The cell is updated after every keystroke; writing the same text back would move the
    // cursor to the end and clear the undo history.
    if (le->text() != text) le->setText(text);
}

void TableGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* le = qobject_cast<QLineEdit*>(editor);
    if (!le) return;
    // Only an edit that changed something is handed over once more; opening a cell and
    // leaving it must not re-read a text such as "ERR[...]".
    if (le->isModified()) m_grid->EditorFinished(index, le->text());
}

void TableGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == m_editor.data()) {
        m_editor = nullptr;
        m_editorIndex = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
    Q_EMIT m_grid->EditorClosed();
}

bool TableGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_editor.data() && Editor()) {
        // A message box of the handler takes the focus for a moment: the default delegate
        // would then commit the bad text and close the editor, running the handler again.
        if (event->type() == QEvent::FocusOut && m_grid->InEditHandler()) return true;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)
            && IsClipboardBlock(QGuiApplication::clipboard()->text())) {
            // A block from a spreadsheet belongs in the table, not as one text in this cell.
            // Queued: the paste closes this editor, which is still handling its key.
            QMetaObject::invokeMethod(m_grid, &TableGrid::BlockPasteRequested, Qt::QueuedConnection);
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            auto* ke = static_cast<QKeyEvent*>(event);
            const QKeySequence seq(ke->keyCombination());
            for (const QKeySequence& k : m_grid->CommandKeys()) {
                if (k == seq) {
                    // Leave the event unaccepted so the window's shortcut fires.
                    event->ignore();
                    return true;
                }
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// ---------------------------------------------------------------------------------------------
// TableGrid

TableGrid::TableGrid(QWidget* parent, const PointTable* points)
    : QTableView(parent), m_model(new PointTableModel(points, this)), m_delegate(new TableGridDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    // A block of cells can be selected for the clipboard.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetDefaultRowHeight(16);
    SetColWidths({50, 99, 111});
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ScheduleFit(FitCause::NewTable); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { ScheduleFit(FitCause::NewTexts); });
    // A scroll changes only the rows in view: the ends were measured when their texts last changed.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ScheduleFit(FitCause::Scroll); });
    m_commandKeys = {QKeySequence(Qt::CTRL | Qt::Key_B), QKeySequence(Qt::CTRL | Qt::Key_E),
                     QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::CTRL | Qt::Key_D)};

    // The corner cell has a text of its own ("№ Точки").
    m_corner = AddCornerLabel(this);
    connect(m_model, &PointTableModel::CornerChanged, this, [this](const QString& t) {
        if (m_corner) m_corner->setText(t);
    });

    // A refresh resets the model, which clears Qt's current index; the commands that act on
    // the current point need one at all times, so the cell is put back (within the new size).
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_keepPoint = CurrentPoint();
        m_keepCol = CurrentCol();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (PointCount() < 1) return;
        const int point = m_keepPoint < 0 ? 0 : qMin(m_keepPoint, PointCount() - 1);
        GoToCell(m_keepCol < 1 ? 1 : m_keepCol, point);
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cur) {
        if (!cur.isValid()) return;
        const int point = cur.row(), col = cur.column() + 1;
        if (point == m_lastPoint && col == m_lastCol) return;
        m_lastPoint = point;
        m_lastCol = col;
        Q_EMIT CurrentCellMoved(col, point);
    });
}

int TableGrid::CurrentPoint() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int TableGrid::CurrentCol() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : -1;
}

void TableGrid::GoToCell(int col, int point)
{
    if (point < 0 || point >= PointCount()) return;
    col = qBound(1, col, 2);
    setCurrentIndex(m_model->index(point, col - 1));
}

QLineEdit* TableGrid::Editor() const { return m_delegate->Editor(); }

bool TableGrid::IsEditingCell(int col, int point) const
{
    const QModelIndex i = m_delegate->EditorIndex();
    return Editor() && i.isValid() && i.row() == point && i.column() + 1 == col;
}

void TableGrid::SetEditorText(int col, int point, const QString& text)
{
    if (!IsEditingCell(col, point)) return;
    QLineEdit* le = Editor();
    if (le->text() != text) le->setText(text);
}

void TableGrid::CloseEditor(bool commit)
{
    QLineEdit* le = Editor();
    if (!le) return;
    const QModelIndex at = m_delegate->EditorIndex();
    if (commit && at.isValid() && le->isModified()) EditorFinished(at, le->text());
    // The handler may have shown a box; the editor can be gone by now.
    if (QLineEdit* still = Editor()) closeEditor(still, QAbstractItemDelegate::NoHint);
}

void TableGrid::SetColWidths(const QList<int>& widths)
{
    if (widths.isEmpty()) return;
    verticalHeader()->setFixedWidth(widths[0]);
    for (int c = 1; c < widths.size() && c < 3; ++c) {
        setColumnWidth(c - 1, widths[c]);
        m_setWidths[c - 1] = widths[c];
    }
}

void TableGrid::ScheduleFit(FitCause cause)
{
    // Within a table the columns only grow. A new table takes back what the texts of the last
    // one widened; a width the user dragged stays.
    if (cause != FitCause::Scroll) m_fitEnds = true;
    if (cause == FitCause::NewTable) {
        for (int c = 0; c < 2; ++c)
            if (columnWidth(c) == m_fittedWidths[c]) setColumnWidth(c, m_setWidths[c]);
        if (m_setMinimumWidth > 0) setMinimumWidth(m_setMinimumWidth);
    }
    if (m_fitPending) return;
    m_fitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fitPending = false;
            FitColumnsToTexts(std::exchange(m_fitEnds, false));
        },
        Qt::QueuedConnection);
}

void TableGrid::FitColumnsToTexts(bool withEnds)
{
    const int rows = m_model->rowCount();
    if (rows <= 0) return;
    const QFontMetrics fm(font());
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    // The rows in view, and a few hundred at each end: measuring every one of 65,535 points would
    // hold the window up; the others are measured when they scroll into view.
    const int first = qMax(0, rowAt(0)),
              last = rowAt(viewport()->height() - 1) < 0 ? rows - 1 : rowAt(viewport()->height() - 1);
    constexpr int kEnds = 256;
    bool widened = false;
    for (int c = 0; c < 2; ++c) {
        int need = columnWidth(c);
        auto measure = [&](int from, int to) {
            for (int r = qMax(0, from); r <= qMin(to, rows - 1); ++r)
                need = qMax(need, fm.horizontalAdvance(m_model->data(m_model->index(r, c), Qt::DisplayRole).toString())
                                      + margin);
        };
        if (withEnds) {
            measure(0, kEnds - 1);
            measure(rows - kEnds, rows - 1);
        }
        measure(first, last);
        // A cut text is shown with its start only; a column never grows past a few widths.
        need = qMin(need, 4 * m_setWidths[c]);
        if (need > columnWidth(c)) {
            setColumnWidth(c, need);
            m_fittedWidths[c] = need;
            widened = true;
        }
    }
    if (widened || m_setMinimumWidth == 0) {
        if (m_setMinimumWidth == 0) m_setMinimumWidth = minimumWidth();
        const int whole = verticalHeader()->width() + columnWidth(0) + columnWidth(1)
                          + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 2;
        setMinimumWidth(qMax(m_setMinimumWidth, whole));
    }
}

void TableGrid::SetDefaultRowHeight(int h)
{
    verticalHeader()->setMinimumSectionSize(h);
    verticalHeader()->setDefaultSectionSize(h);
}

void TableGrid::EditorOpened(const QModelIndex& index)
{
    const int col = index.column() + 1, point = index.row();
    m_startText = m_model->Text(col, point);
    m_startValue = m_model->PointValue(col, point);
    m_startOwn = m_model->IsOwnText(col, point);
    ++m_editNumber;
}

std::optional<TableGrid::CellBlock> TableGrid::SelectedCells() const
{
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty()) {
        if (CurrentPoint() < 0) return std::nullopt;
        return CellBlock{CurrentCol(), CurrentPoint(), CurrentCol(), CurrentPoint()};
    }
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QItemSelectionRange& r : sel) {
        top = qMin(top, r.top());
        left = qMin(left, r.left());
        bottom = qMax(bottom, r.bottom());
        right = qMax(right, r.right());
    }
    return CellBlock{left + 1, top, right + 1, bottom};
}

bool TableGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool opened = QTableView::edit(index, trigger, event);
    // Qt selects the whole text of a new editor, so the first typed key replaces it; an edit
    // opened on purpose continues the text instead.
    if (opened && (trigger == EditKeyPressed || trigger == DoubleClicked || trigger == SelectedClicked)) {
        if (QLineEdit* le = Editor(); le && IsEditingCell(index.column() + 1, index.row())) le->end(false);
    }
    return opened;
}

void TableGrid::EditorTextEdited(const QModelIndex& index, const QString& text)
{
    if (m_inHandler) return;
    const int col = index.column() + 1, point = index.row();
    // The cell holds what is being typed, as the user sees it in the editor.
    m_model->SetText(col, point, text);
    RunHandler(col, point, text);
}

void TableGrid::EditorFinished(const QModelIndex& index, const QString& text)
{
    // A commit while the handler runs comes from its message box taking the focus: block it.
    if (m_inHandler || !index.isValid()) return;
    const int col = index.column() + 1, point = index.row();
    m_model->SetText(col, point, text);
    m_ending = true;
    RunHandler(col, point, text);
    m_ending = false;
}

void TableGrid::RunHandler(int col, int point, const QString& text)
{
    if (m_inHandler) return;
    m_inHandler = true;
    Q_EMIT CellTextEdited(col, point, text);
    m_inHandler = false;
}
