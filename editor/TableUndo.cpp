/*
 * Turns each change of the table into a step that can be taken back and made again through the
 * TableEditor. redo() and undo() both end in Apply(), which picks the after or the before state by
 * its direction. Steps hold copies of values and positions, not pointers to points, so they rely
 * on the stack replaying them strictly in order.
 */
#include "editor/TableUndo.h"
#include "editor/TableEditor.h"

#include <cstring>

bool SameCell(const CellState& a, const CellState& b)
{
    // The 80-bit value compared by its 10 bytes: the padding after them is not part of it.
    return std::memcmp(&a.Value, &b.Value, 10) == 0 && a.Text == b.Text && a.Unread == b.Unread
           && a.NeedsSort == b.NeedsSort;
}

void TableCommand::redo()
{
    // push() calls redo() for a change already made; only this first call is swallowed, and later
    // ones apply it.
    if (m_made) {
        m_made = false;
        return;
    }
    Apply(true);
}

CellEditCommand::CellEditCommand(TableEditor& editor, int col, int point, CellState before, CellState after)
    : TableCommand(editor), m_col(col), m_point(point), m_before(std::move(before)), m_after(std::move(after))
{
}

void CellEditCommand::Apply(bool forward) { m_editor.SetCellAt(m_col, m_point, forward ? m_after : m_before); }

PointCommand::PointCommand(TableEditor& editor, bool insert, qsizetype at, TablePoint point, TableExtras before,
                           TableExtras after)
    : TableCommand(editor), m_insert(insert), m_at(at), m_point(point), m_before(std::move(before)),
      m_after(std::move(after))
{
}

void PointCommand::Apply(bool forward)
{
    Document& doc = m_editor.Doc();
    // Redoing an insert and undoing a deletion both insert; the other two cases remove.
    if (m_insert == forward)
        doc.InsertPoint(m_at, m_point);
    else
        doc.RemovePoint(m_at);
    // Comes after the point change, because SetExtras() sizes the cell texts by the table's
    // current length.
    m_editor.SetExtras(forward ? m_after : m_before);
}

TableSnapshotCommand::TableSnapshotCommand(TableEditor& editor, PointTable before, TableExtras extrasBefore,
                                           PointTable after, TableExtras extrasAfter)
    : TableCommand(editor), m_before(std::move(before)), m_after(std::move(after)),
      m_extrasBefore(std::move(extrasBefore)), m_extrasAfter(std::move(extrasAfter))
{
}

void TableSnapshotCommand::Apply(bool forward)
{
    // Points first, for the same reason as in PointCommand: the extras are fitted to the new table
    // size.
    m_editor.Doc().SetPoints(forward ? m_after : m_before);
    m_editor.SetExtras(forward ? m_extrasAfter : m_extrasBefore);
}

DescriptionCommand::DescriptionCommand(TableEditor& editor, QString before, QString after)
    : TableCommand(editor), m_before(std::move(before)), m_after(std::move(after))
{
}

void DescriptionCommand::Apply(bool forward) { m_editor.SetDescription(forward ? m_after : m_before); }
