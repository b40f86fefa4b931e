#pragma once
// Where the main window opens: where the user left it, and never larger than the screen's free
// area (on a 2x screen 1024 x 768 logical pixels can be more than the whole screen).
#include <QRect>
#include <QSize>

class QWidget;

// The frame rectangle for a window that wants `wanted` (its frame size) on a screen whose free
// area is `available`: shrunk to fit, centred where it did not fit before.
QRect FitIntoArea(const QRect& wanted, const QRect& available);

// Before the first show: the remembered geometry, or the window's own size, fitted to its screen.
void RestoreWindowGeometry(QWidget& window);
// At exit: remembers the window's geometry (maximised state included).
void RememberWindowGeometry(const QWidget& window);
