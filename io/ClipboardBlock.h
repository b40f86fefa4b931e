#pragma once
// A block of cells as spreadsheets put it on the clipboard: one line per row, the cells of a row
// separated by TAB (or by ';' where no line holds a TAB), without widgets.
#include <QList>
#include <QStringList>

// The rows of the block, each a list of its cells with characters 0..32 trimmed at both ends.
// Line ends are CR LF, LF or CR; one at the very end adds no row. An empty text gives no rows.
QList<QStringList> SplitClipboardBlock(const QString& text, qsizetype maxRows = -1);

// The block as text: cells joined by TAB, rows by LF, no line end after the last row.
QString JoinClipboardBlock(const QList<QStringList>& rows);
