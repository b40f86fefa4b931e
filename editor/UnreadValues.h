#pragma once
// Values a partly read project file could not give: each point keeps the marks of its unread X
// and Y (held as 0) while the points move, until the user types a value over it. A save over that
// file asks first, since it would write those zeros and drop the lines no point holds.
#include "model/Document.h"

#include <QList>
#include <QString>

// A load that met errors: the file, its per-point marks and the lines no point holds.
void TakeUnread(Document& doc, const QString& path, const QList<uint8_t>& unread, int lostLines);
// A table that owes nothing to a damaged file (new, imported, read cleanly, or saved over it).
void ForgetUnread(Document& doc);
// The table's edits, mirrored on the marks.
void UnreadTypedOver(Document& doc, qsizetype point, uint8_t axis);
void UnreadInserted(Document& doc, qsizetype at, uint8_t marks);
void UnreadRemoved(Document& doc, qsizetype at);
// The points were reordered: new point i is old point order[i].
void UnreadReordered(Document& doc, const QList<qsizetype>& order);
uint8_t UnreadAt(const Document& doc, qsizetype point);
// How many values of the table are still unread.
int UnreadCount(const Document& doc);

// A write to path succeeded: when that was the damaged file, it now holds the table as it is.
void UnreadSavedTo(Document& doc, const QString& path);
// Before a write to path: true when it would lose nothing of a damaged file, or the user agrees.
bool ConfirmDamagedSave(const Document& doc, const QString& path);
