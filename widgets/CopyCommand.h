#pragma once
// Copying from a read-only view: Ctrl+C and the pop-up menu item "Копировать" put text() on the
// clipboard. The key is taken before any shortcut of the window, so the view copies what it
// shows even when another command of the window shares Ctrl+C.
#include <QList>
#include <QString>
#include <functional>

class QAbstractItemView;

void AddCopyCommand(QAbstractItemView* view, std::function<QString()> text);

// The rows of the view's model holding a selected cell, in ascending order; every row when
// nothing is selected.
QList<qsizetype> SelectedRowsOrAll(const QAbstractItemView* view);
