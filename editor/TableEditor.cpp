#include "editor/TableEditor.h"
#include "editor/ProjectCommands.h"
#include "editor/UnreadValues.h"

#include "model/Journal.h"
#include "model/Modal.h"
#include "core/NumberText.h"
#include "io/ProjectFile.h"
#include "widgets/StaticText.h"
#include "model/Approximation.h" // StaleResultText

#include <QCoreApplication>
#include <QLineEdit>
#include <QUndoStack>
#include <algorithm>
#include <numeric>

const QStringList GridHeaderTexts = {QString::fromUtf8(QT_TRANSLATE_NOOP("TableEditor", "№ Точки")),
                                     QString::fromUtf8(QT_TRANSLATE_NOOP("TableEditor", " X ")),
                                     QString::fromUtf8(QT_TRANSLATE_NOOP("TableEditor", " Y "))};

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr BgrColor kLampYellow = MakeColor(255, 255, 0);
} // namespace

void SetGridHeader(TableGrid* grid, const QStringList& texts)
{
    if (!grid) return;
    for (int c = 0; c < texts.size() && c < grid->ColCount(); ++c)
        grid->Model()->SetHeader(c, QCoreApplication::translate("TableEditor", texts[c].toUtf8().constData()));
}

TableEditor::TableEditor(Document& document, QWidget* mainWindow, QLineEdit* projectDesc, TableGrid* grid,
                         StaticText* sortLamp, BackgroundWork* work)
    : m_document(document), m_mainWindow(mainWindow), m_projectDesc(projectDesc), m_grid(grid), m_sortLamp(sortLamp),
      m_work(work), m_history(std::make_unique<QUndoStack>())
{
    // Undoing back to the saved state leaves the table unmodified; a step away from it modifies it.
    QObject::connect(m_history.get(), &QUndoStack::cleanChanged, m_history.get(),
                     [this](bool clean) { SetModified(!clean); });
    if (projectDesc)
        m_descConnection =
            QObject::connect(projectDesc, &QLineEdit::editingFinished, projectDesc, [this] { CommitDescription(); });
    if (m_sortLamp) m_sortLamp->SetColor(m_document.NeedsSort ? kLampYellow : ClBtnFace);
    if (grid) {
        grid->SetDefaultRowHeight(16);
        grid->setShowGrid(true);
        grid->setTabKeyNavigation(true);
        SetGridHeader(grid, GridHeaderTexts);
        m_editConnection =
            QObject::connect(grid, &TableGrid::CellTextEdited, grid,
                             [this](int col, int point, const QString& text) { EditCell(col, point, text); });
        // An edit left with Escape keeps what was typed: it is a step like any other.
        m_closedConnection = QObject::connect(grid, &TableGrid::EditorClosed, grid, [this] {
            if (!m_inEdit) CommitPendingEdit();
        });
    }
    // Stored in the project file as it is, in either language.
    NewTable(*this, QStringLiteral("НОВЫЙ ПУСТОЙ НАБОР ТОЧЕК ТАБЛИЧНОЙ ФУНКЦИИ"));
}

// The grid may outlive its editor; its edits must not reach a gone one.
TableEditor::~TableEditor()
{
    QObject::disconnect(m_editConnection);
    QObject::disconnect(m_closedConnection);
    QObject::disconnect(m_descConnection);
}

void TableEditor::TableToGrid()
{
    if (!m_grid) return;
    // Any commit was made before the table changed; now the editor's cell may be another point.
    m_grid->CloseEditor(false);
    m_grid->SetPointCount(int(m_document.Table.size()));
}

void TableEditor::EditCell(int col, int point, const QString& text)
{
    TableGrid* grid = m_grid;
    if (!grid || (col != 1 && col != 2)) return;
    if (point < 0 || point >= m_document.Table.size()) return;
    if (m_inEdit) return;
    m_inEdit = true;

    // The first change of an edit notes the cell as it was when the edit began; the step is made
    // when the edit ends. A change from outside an open editor is a step by itself.
    const bool inEditor = grid->IsEditingCell(col, point);
    if (!m_pending.Active || !inEditor || m_pending.Number != grid->EditNumber() || m_pending.Col != col
        || m_pending.Point != point) {
        CommitPendingEdit();
        CellState before = CellAt(col, point);
        if (inEditor) {
            before.Value = grid->EditStartValue();
            before.OwnText = grid->EditStartOwnText();
            before.Text = grid->EditStartText();
        }
        m_pending = {true, grid->EditNumber(), col, point, std::move(before)};
    }

    // While typing, a text that is not a number yet ("+", ".", "1e", "1,5E-") may still become
    // one and is let through with the point unchanged; once the edit ends, nothing can finish
    // it any more.
    const bool ending = grid->EditEnding();
    const uint8_t axis = col == 1 ? UnreadX : UnreadY;
    Extended value = 0;
    bool typed = false;
    if (text.isEmpty() || (!ending && text == QLatin1String("-"))) {
        // A sign typed first, or a cleared cell: 0 for now, no complaint.
        m_document.SetCoordinate(point, col == 1 ? Axis::X : Axis::Y, 0);
        typed = true;
    } else if (TextToFloat(text, value)) {
        m_document.SetCoordinate(point, col == 1 ? Axis::X : Axis::Y, value);
        typed = true;
    } else if (ending || !CanBecomeFloatText(text)) {
        //: %1 is the text typed into the cell.
        Modal().Message(MessageKind::Warning,
                        tr(" СОБЫТИЕ: Текст: %1\r\n"
                           " Невозможно преобразовать в цифру.\r\n"
                           " ДЕЙСТВИЕ: Вернем старое значение.")
                            .arg(text),
                        MessageButtons::Ok);
        if (point < m_document.Table.size()) {
            // A refused edit leaves the cell as it was before it; a bad key in the middle of
            // one takes back only that key's text.
            if (ending) m_document.SetCoordinate(point, col == 1 ? Axis::X : Axis::Y, grid->EditStartValue());
            const TablePoint& p = m_document.Table[point];
            const QString old = ending ? grid->EditStartText() : FloatToText(col == 1 ? p.X : p.Y);
            grid->SetText(col, point, old);
            grid->SetEditorText(col, point, old);
        }
    }
    if (typed) {
        // The user's own value replaces one the file could not give.
        UnreadTypedOver(m_document, point, axis);
        TableChanged();
    }
    CheckSortOrder();
    if (ending || !inEditor) CommitPendingEdit();
    m_inEdit = false;
}

void TableEditor::EditTable(TableEdit edit, int index)
{
    // The open edit belongs to the table as it is now: finish it before points move.
    if (m_grid) m_grid->CloseEditor(true);
    const qsizetype before = m_document.Table.size();
    const TableExtras extrasBefore = Extras();
    const bool validIndex = index >= 0 && index < before;
    const TablePoint removed = validIndex ? m_document.Table[index] : TablePoint{};
    if (edit == TableEdit::Delete) {
        DeletePoint(index);
    } else {
        const bool full = m_document.Table.size() >= MaxTablePoints;
        InsertPoint(edit, index);
        // A refused insert changes nothing, so it must not ask for a sort either. A copy stands
        // beside its original with the same X, which keeps the order; a new zero point may not.
        if (!full) {
            if (edit == TableEdit::Duplicate)
                CheckSortOrder();
            else
                SetSortIndicator(SortState::Unsorted);
        }
    }
    TableToGrid();
    if (m_document.Table.size() != before) {
        const bool insert = edit != TableEdit::Delete;
        const qsizetype at = edit == TableEdit::AddFirst    ? 0
                             : edit == TableEdit::AddLast   ? before
                             : edit == TableEdit::Duplicate ? index + 1
                                                            : index;
        PushStep(new PointCommand(*this, insert, at, insert ? m_document.Table[at] : removed, extrasBefore, Extras()));
        TableChanged();
    }
}

void TableEditor::InsertPoint(TableEdit edit, int index)
{
    const int n = int(m_document.Table.size());
    if (index < 0 || index >= n) return;
    if (edit == TableEdit::Delete) return;
    // Point numbers are 16-bit: a full table takes no more points.
    if (n >= MaxTablePoints) {
        JournalStatusLine(
            tr("ОТМЕНА ДОБАВЛЕНИЯ ТОЧКИ. Массив уже максимальный (%1 точек)").arg(IntToText(MaxTablePoints)));
        return;
    }
    if (edit == TableEdit::AddFirst) {
        m_document.InsertPoint(0, TablePoint{});
        UnreadInserted(m_document, 0, 0);
        JournalStatusLine(tr("Добавлена точка в НАЧАЛО таблицы"));
    } else if (edit == TableEdit::AddLast) {
        m_document.InsertPoint(n, TablePoint{});
        UnreadInserted(m_document, n, 0);
        JournalStatusLine(tr("Добавлена точка в КОНЕЦ таблицы"));
    } else {
        const TablePoint p = m_document.Table[index];
        m_document.InsertPoint(index + 1, p);
        // A copy of a value the file could not give is a second zero that stands for nothing.
        UnreadInserted(m_document, index + 1, UnreadAt(m_document, index));
        JournalStatusLine(tr("Добавлена копия точки с аргументом X = %1").arg(FloatToText(p.X)));
    }
}

void TableEditor::DeletePoint(int index)
{
    if (index < 0 || index >= m_document.Table.size()) return;
    if (m_document.Table.size() <= 3) {
        JournalStatusLine(tr("ОТМЕНА УДАЛЕНИЯ ТОЧКИ. Массив уже минимальный"));
        return;
    }
    const Extended x = m_document.Table[index].X;
    m_document.RemovePoint(index);
    UnreadRemoved(m_document, index);
    JournalStatusLine(tr("Удалена точка с аргументом X = %1").arg(FloatToText(x)));
}

void TableEditor::SortTable()
{
    if (m_grid) m_grid->CloseEditor(true);
    const bool moves = !PointsSortedByX(m_document.Table);
    const PointTable pointsBefore = m_document.Table; // shared until the sort writes
    const TableExtras extrasBefore = Extras();
    if (m_document.Table.size() > 1) {
        // The grid takes the focus only where it can: from another page the sort still runs.
        if (m_grid && m_grid->isVisible() && m_grid->isEnabled()) m_grid->setFocus();
        if (moves && !m_document.Unread.isEmpty()) {
            // The marks of unread values travel with their points.
            const PointTable& t = m_document.Table;
            QList<qsizetype> order(t.size());
            std::iota(order.begin(), order.end(), qsizetype(0));
            std::stable_sort(order.begin(), order.end(), [&t](qsizetype a, qsizetype b) { return t[a].X < t[b].X; });
            PointTable sorted(t.size());
            for (qsizetype i = 0; i < order.size(); ++i) sorted[i] = t[order[i]];
            m_document.SetPoints(std::move(sorted));
            UnreadReordered(m_document, order);
        } else {
            PointTable sorted = m_document.Table;
            SortPointsByX(sorted);
            m_document.SetPoints(std::move(sorted));
        }
    }
    TableToGrid();
    SetSortIndicator(SortState::Sorted);
    JournalStatusLine(tr("ТАБЛИЧНАЯ ФУНКЦИЯ ОТСОРТИРОВАНА ПО ВОЗРАСТАНИЮ АРГУМЕНТА"));
    if (moves) {
        PushStep(new TableSnapshotCommand(*this, pointsBefore, extrasBefore, m_document.Table, Extras()));
        TableChanged();
    }
}

void TableEditor::CheckSortOrder()
{
    SetSortIndicator(PointsSortedByX(m_document.Table) ? SortState::Sorted : SortState::Unsorted);
}

void TableEditor::SetSortIndicator(SortState state)
{
    if (state == SortState::Sorted) {
        m_document.SetNeedsSort(false);
        if (m_sortLamp) m_sortLamp->SetColor(ClBtnFace);
    } else {
        m_document.SetNeedsSort(true);
        if (m_sortLamp) m_sortLamp->SetColor(kLampYellow);
    }
}

void TableEditor::ShowProjectTitle()
{
    if (!m_mainWindow) return;
    // Qt puts its asterisk at "[*]" while the window is marked modified and drops it otherwise;
    // a "[*]" in the file name itself is doubled so that it shows as written.
    QString caption = ProjectCaption(m_document.FileName);
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    m_mainWindow->setWindowTitle(caption + QStringLiteral("[*]"));
    m_mainWindow->setWindowModified(m_document.Modified);
}

void TableEditor::SetModified(bool on)
{
    m_document.SetModified(on);
    if (m_mainWindow) m_mainWindow->setWindowModified(on);
}

void TableEditor::TableChanged()
{
    SetModified(true);
    if (!m_document.Result.IsFitted()) return;
    // The result stays on screen for comparison, but never passes for the table's own; the first
    // edit says so in the journal, every later one puts it back into the status.
    if (!m_document.ResultStale) {
        m_document.MarkResultStale();
        JournalStatusLine(StaleResultText());
    } else {
        JournalStatus(StaleResultText());
    }
}
