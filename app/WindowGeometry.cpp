#include "app/WindowGeometry.h"
#include "app/Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect FitIntoArea(const QRect& wanted, const QRect& available)
{
    if (available.isEmpty()) return wanted;
    const QSize size = wanted.size().boundedTo(available.size());
    QRect r(wanted.topLeft(), size);
    if (!available.contains(r)) {
        // Keep the window where it was if it fits there once shrunk; otherwise centre it.
        if (size != wanted.size() || !available.intersects(wanted)) r.moveCenter(available.center());
        r.moveLeft(std::clamp(r.left(), available.left(), available.right() - r.width() + 1));
        r.moveTop(std::clamp(r.top(), available.top(), available.bottom() - r.height() + 1));
    }
    return r;
}

void RestoreWindowGeometry(QWidget& window)
{
    const QByteArray saved = Settings::WindowGeometry();
    if (!saved.isEmpty()) window.restoreGeometry(saved);
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen || window.isMaximized()) return;
    const QRect available = screen->availableGeometry();
    // The frame is not known before the first show: allow for a title bar and borders.
    const QMargins frame(4, 30, 4, 4);
    const QRect wanted = window.geometry().marginsAdded(frame);
    const QRect fitted = FitIntoArea(wanted, available).marginsRemoved(frame);
    if (fitted != window.geometry()) window.setGeometry(fitted);
}

void RememberWindowGeometry(const QWidget& window) { Settings::SetWindowGeometry(window.saveGeometry()); }
