#pragma once
// The table's undo history: one step per finished cell edit, per added or deleted point, per sort,
// per paste and per committed change of the project description. Each step is pushed once its
// change is made, so the stack's first redo of it does nothing.
#include "editor/PointTableModel.h"

#include <QUndoCommand>

class TableEditor;

// What goes with the points: the cells' own texts, the marks of unread values, the sort lamp.
struct TableExtras {
    PointTableModel::OwnTexts Texts;
    QList<uint8_t> Unread;
    bool NeedsSort = false;
};

// One data cell as the table holds it and the grid shows it.
struct CellState {
    Extended Value = 0;
    bool OwnText = false;
    QString Text; // as shown
    uint8_t Unread = 0;
    bool NeedsSort = false;
};
// Equal to the last bit of the 80-bit value, in what the cell shows and in its marks.
bool SameCell(const CellState& a, const CellState& b);

class TableCommand : public QUndoCommand {
public:
    explicit TableCommand(TableEditor& editor) : m_editor(editor) {}
    void undo() final { Apply(false); }
    void redo() final;

protected:
    // forward: make the change again; otherwise take it back.
    virtual void Apply(bool forward) = 0;
    TableEditor& m_editor;

private:
    bool m_made = true; // the change was made before the push
};

// A finished edit of one cell: column 1 (X) or 2 (Y) of a point.
class CellEditCommand final : public TableCommand {
public:
    CellEditCommand(TableEditor& editor, int col, int point, CellState before, CellState after);

private:
    void Apply(bool forward) override;
    int m_col, m_point;
    CellState m_before, m_after;
};

// A point added (at, point) or deleted (at, the point it held). Only the one point is kept: the
// rest of the table moves back by itself.
class PointCommand final : public TableCommand {
public:
    PointCommand(TableEditor& editor, bool insert, qsizetype at, TablePoint point, TableExtras before,
                 TableExtras after);

private:
    void Apply(bool forward) override;
    bool m_insert;
    qsizetype m_at;
    TablePoint m_point;
    TableExtras m_before, m_after;
};

// A change of many points at once (sort, paste): the whole table before and after. The arrays are
// shared with the table itself, so the step costs one copy of the points it changed.
class TableSnapshotCommand final : public TableCommand {
public:
    TableSnapshotCommand(TableEditor& editor, PointTable before, TableExtras extrasBefore, PointTable after,
                         TableExtras extrasAfter);

private:
    void Apply(bool forward) override;
    PointTable m_before, m_after;
    TableExtras m_extrasBefore, m_extrasAfter;
};

// The project description, as committed when its line edit lost the focus or took Enter.
class DescriptionCommand final : public TableCommand {
public:
    DescriptionCommand(TableEditor& editor, QString before, QString after);

private:
    void Apply(bool forward) override;
    QString m_before, m_after;
};
