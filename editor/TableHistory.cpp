// The table editor's undo history: what a step takes from the table and puts back.
#include "editor/TableEditor.h"
#include "editor/UnreadValues.h"
#include "io/ProjectFile.h"

#include <QLineEdit>
#include <QUndoStack>

// The stack takes ownership of the step, discards the steps that could still be redone and calls
// redo() at once; the change must already be in the table by then.
void TableEditor::PushStep(QUndoCommand* step) { m_history->push(step); }

void TableEditor::FinishEdits()
{
    if (m_grid) m_grid->CloseEditor(true);
    CommitPendingEdit();
    CommitDescription();
}

// Open edits become steps first, so an undo pressed in mid-edit takes back that edit and not the
// step before it.
void TableEditor::Undo()
{
    FinishEdits();
    if (m_history->canUndo()) m_history->undo();
}

// If finishing an open edit pushes a step, the stack loses its redoable steps and canRedo() is
// false, so nothing happens.
void TableEditor::Redo()
{
    FinishEdits();
    if (m_history->canRedo()) m_history->redo();
}

void TableEditor::ResetHistory(bool saved)
{
    // A pending edit belongs to the table being replaced; left active, it would later be compared
    // with a cell of the new one.
    m_pending.Active = false;
    m_history->clear();
    // A cleared stack counts as clean, so a table that is not on disk has to lose that state
    // explicitly.
    if (!saved) m_history->resetClean();
    m_committedDesc = m_projectDesc ? m_projectDesc->text() : m_document.Description;
}

void TableEditor::MarkSaved()
{
    // What was typed so far is in the file: later typing is a step away from it.
    CommitPendingEdit(true);
    // Both commits come before setClean(), since a step pushed after it would show the saved
    // project as modified.
    CommitDescription();
    m_history->setClean();
}

void TableEditor::CommitDescription()
{
    if (!m_projectDesc) return;
    const QString text = m_projectDesc->text();
    if (text == m_committedDesc) return;
    QString before = m_committedDesc;
    m_committedDesc = text;
    m_document.SetDescription(text);
    PushStep(new DescriptionCommand(*this, std::move(before), text));
}

void TableEditor::SetDescription(const QString& text)
{
    // Set before the line edit changes, so that the next CommitDescription() finds equal texts and
    // does not push the undo itself as a new step.
    m_committedDesc = text;
    m_document.SetDescription(text);
    if (m_projectDesc) m_projectDesc->setText(text);
    SetModified(true);
}

void TableEditor::CommitPendingEdit(bool keepOpen)
{
    if (!m_pending.Active) return;
    m_pending.Active = false;
    const int k = m_pending.Point;
    // The point may be gone since the edit began; the edit is then dropped without a step.
    if (k < 0 || k >= m_document.Table.size()) return;
    CellState after = CellAt(m_pending.Col, k);
    if (!SameCell(m_pending.Before, after))
        PushStep(new CellEditCommand(*this, m_pending.Col, k, m_pending.Before, after));
    if (keepOpen) {
        // The rest of a still open edit starts from the state just committed: typing 1, saving,
        // then going on to 12 gives two steps, and undoing the second returns to 1.
        m_pending.Before = std::move(after);
        m_pending.Active = true;
    }
}

TableExtras TableEditor::Extras() const
{
    TableExtras e;
    if (m_grid) e.Texts = m_grid->Model()->Texts();
    e.Unread = m_document.Unread;
    e.NeedsSort = m_document.NeedsSort;
    return e;
}

void TableEditor::SetExtras(const TableExtras& extras)
{
    if (m_grid) {
        // Closed without commit, because the editor's text belongs to the state being replaced.
        m_grid->CloseEditor(false);
        m_grid->Model()->SetOwnTexts(int(m_document.Table.size()), extras.Texts);
    }
    // Marks only stand for a damaged file still in hand: a save over it ended them for good.
    m_document.SetUnread(m_document.DamagedFile.isEmpty() ? QList<uint8_t>() : extras.Unread);
    SetSortIndicator(extras.NeedsSort ? SortState::Unsorted : SortState::Sorted);
    TableChanged();
}

CellState TableEditor::CellAt(int col, int point) const
{
    CellState s;
    if (point < 0 || point >= m_document.Table.size() || (col != 1 && col != 2)) return s;
    const TablePoint& p = m_document.Table[point];
    s.Value = col == 1 ? p.X : p.Y;
    if (m_grid) {
        s.OwnText = m_grid->Model()->IsOwnText(col, point);
        s.Text = m_grid->Text(col, point);
    }
    s.Unread = UnreadAt(m_document, point);
    s.NeedsSort = m_document.NeedsSort;
    return s;
}

void TableEditor::SetCellAt(int col, int point, const CellState& state)
{
    if (point < 0 || point >= m_document.Table.size() || (col != 1 && col != 2)) return;
    if (m_grid) m_grid->CloseEditor(false);
    // The value goes in before the grid is told to show it, as ShowValue() is given only the cell
    // and no number.
    m_document.SetCoordinate(point, col == 1 ? Axis::X : Axis::Y, state.Value);
    if (m_grid) {
        if (state.OwnText)
            m_grid->SetText(col, point, state.Text);
        else
            m_grid->Model()->ShowValue(col, point);
        m_grid->GoToCell(col, point);
    }
    const uint8_t axis = col == 1 ? UnreadX : UnreadY;
    if (point < m_document.Unread.size()) {
        QList<uint8_t> unread = m_document.Unread;
        // Only this column's mark is taken from the state; the mark of the point's other
        // coordinate stays as it is now.
        unread[point] = uint8_t((unread[point] & ~axis) | (state.Unread & axis));
        m_document.SetUnread(std::move(unread));
    }
    SetSortIndicator(state.NeedsSort ? SortState::Unsorted : SortState::Sorted);
    TableChanged();
}
