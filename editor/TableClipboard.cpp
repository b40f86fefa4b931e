/*
 * Turns selected grid cells into clipboard text and writes a clipboard block back over the table.
 * A paste is worked out on copies of the points and cell texts, which then replace the document's
 * points and the grid's texts together. The unread marks are the exception: they change in the
 * document while the loops run, so the undo state is captured before them.
 */
#include "editor/TableClipboard.h"
#include "editor/TableEditor.h"
#include "editor/UnreadValues.h"

#include "model/Journal.h"
#include "core/NumberText.h"
#include "io/ClipboardBlock.h"
#include "io/ProjectFile.h"
#include "model/FileReports.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>

QString SelectedCellsText(const TableEditor& editor)
{
    const TableGrid* grid = editor.Grid();
    const std::optional<TableGrid::CellBlock> block = grid ? grid->SelectedCells() : std::nullopt;
    if (!block) return {};
    // The number column is never copied: a selection of columns 0 to 2 gives 1 to 2, and one of
    // column 0 alone gives the X column.
    const int c0 = qBound(1, block->FirstCol, 2);
    const int c1 = qBound(c0, block->LastCol, 2);
    const int last = qMin(block->LastPoint, grid->PointCount() - 1);
    QList<QStringList> rows;
    for (int k = qMax(0, block->FirstPoint); k <= last; ++k) {
        QStringList cells;
        for (int c = c0; c <= c1; ++c) cells << grid->Text(c, k);
        rows << cells;
    }
    return JoinClipboardBlock(rows);
}

void CopyCells(const TableEditor& editor)
{
    const QString text = SelectedCellsText(editor);
    // With nothing to copy, the clipboard keeps what it held.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

bool PasteBlock(TableEditor& editor, const QString& text)
{
    // Finishes open edits before the table is copied, so a value still being typed is part of both
    // the paste and its undo state.
    editor.FinishEdits();
    Document& doc = editor.Doc();
    TableGrid* grid = editor.Grid();
    // The block is worked out on a copy and becomes the table in one step.
    PointTable table = doc.Table;
    // Without a current cell the block starts at the first point; from the number column, at X.
    const int first = grid && grid->CurrentPoint() >= 0 ? grid->CurrentPoint() : 0;
    const int col0 = grid && grid->CurrentCol() >= 1 ? grid->CurrentCol() : 1;
    if (first >= table.size()) return false;
    // Point numbers are 16-bit: rows past the largest table are left out.
    const qsizetype room = MaxTablePoints - first;
    // One row more than fits is asked for, so an overlong block shows by its size; the surplus is
    // then dropped and reported at the end.
    QList<QStringList> rows = SplitClipboardBlock(text, room + 1);
    const bool cut = rows.size() > room;
    if (cut) rows.resize(room);
    const bool blank =
        std::all_of(rows.cbegin(), rows.cend(), [](const QStringList& r) { return r.join(QString()).isEmpty(); });
    if (rows.isEmpty() || blank) return false;

    const PointTable pointsBefore = table; // shared until the paste writes
    // Must precede the UnreadInserted and UnreadTypedOver calls below, or undo would restore marks
    // the paste had already changed.
    const TableExtras extrasBefore = editor.Extras();
    // With 5 points, 4 rows pasted at index 3 need max(5, 3 + 4) = 7, so two zero points are
    // appended.
    const qsizetype size = qMax(table.size(), first + rows.size());
    while (table.size() < size) {
        UnreadInserted(doc, table.size(), 0);
        table.append(TablePoint{});
    }
    PointTableModel::OwnTexts texts = extrasBefore.Texts;
    // Both arrays may be empty when no cell had its own text. Growing them to two slots per point
    // adds empty texts and cleared bits, so untouched cells still show their values.
    texts.Text.resize(2 * size);
    texts.Own.resize(2 * size);
    LoadJournal journal;
    int bad = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const qsizetype k = first + i;
        // A short row leaves its remaining cells alone. Starting at Y (col0 = 2), only the first
        // cell of a row is used.
        for (qsizetype j = 0; j < rows[i].size() && col0 + j <= 2; ++j) {
            const int col = int(col0 + j);
            const QString& cell = rows[i][j];
            Extended& value = col == 1 ? table[k].X : table[k].Y;
            QString message;
            QString shown = cell;
            if (ReadPointValue(int(k), cell, col == 1 ? Axis::X : Axis::Y, value, &message)) {
                // A readable value clears the mark on that coordinate; an unreadable one leaves
                // the marks alone and is counted and journalled.
                UnreadTypedOver(doc, k, col == 1 ? UnreadX : UnreadY);
            } else {
                journal.append({true, message});
                shown = UnreadValueText(cell);
                ++bad;
            }
            // Same layout as PointTableModel::Slot: Y of point 4 is 2 * 4 + 1 = 9.
            const qsizetype slot = 2 * k + (col - 1);
            texts.Text[slot] = shown;
            texts.Own.setBit(slot);
        }
    }
    // The points go in before the grid learns the new count, because its model reads values
    // straight from the point array.
    doc.SetPoints(table);
    if (grid) grid->Model()->SetOwnTexts(int(size), std::move(texts));
    ReplayJournal(journal);
    JournalStatusLine(QCoreApplication::translate("TableEditor", "Вставлены из буфера обмена строки в количестве = %1")
                          .arg(IntToText(rows.size())));
    if (bad > 0)
        JournalLine(QCoreApplication::translate("TableEditor",
                                                "ОБНАРУЖЕНЫ ОШИБКИ В ТЕКСТЕ ЗНАЧЕНИЙ X ИЛИ Y.  Общее число ошибок = %1")
                        .arg(IntToText(bad)));
    if (cut)
        JournalStatusLine(
            QCoreApplication::translate("TableEditor", "ОТМЕНА ДОБАВЛЕНИЯ ТОЧКИ. Массив уже максимальный (%1 точек)")
                .arg(IntToText(MaxTablePoints)));
    editor.CheckSortOrder();
    // The second Extras() is read after the points, texts and sort check are settled, so redo
    // restores the finished paste.
    editor.PushStep(new TableSnapshotCommand(editor, pointsBefore, extrasBefore, table, editor.Extras()));
    editor.TableChanged();
    if (grid) grid->GoToCell(col0, first);
    return true;
}

void PasteCells(TableEditor& editor) { PasteBlock(editor, QGuiApplication::clipboard()->text()); }
