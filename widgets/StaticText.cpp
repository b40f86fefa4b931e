/*
 * Turns a framed label into a coloured one that can act as a button, and converts between BgrColor
 * and QColor. SetClickable governs mouse and keyboard together, along with focus and cursor; input
 * that is not a click goes on to QLabel.
 */
#include "widgets/StaticText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

StaticText::StaticText(QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
}

void StaticText::SetColor(BgrColor c)
{
    m_color = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, ColorToQColor(c));
    setPalette(p);
}

void StaticText::SetClickable(bool on)
{
    m_clickable = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void StaticText::mouseReleaseEvent(QMouseEvent* e)
{
    // Dragging off the label before letting go calls the click off, since the release then falls
    // outside rect().
    if (m_clickable && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        Q_EMIT clicked();
        return;
    }
    QLabel::mouseReleaseEvent(e);
}

void StaticText::keyPressEvent(QKeyEvent* e)
{
    if (m_clickable && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(e);
}

QColor ColorToQColor(BgrColor c)
{
    // A top byte of FF marks a system colour: the low byte picks a role from the application
    // palette as it is at this call.
    if ((c & 0xFF000000u) == 0xFF000000u) {
        const QPalette p = QApplication::palette();
        switch (c & 0xFF) {
        case 0x05: return p.color(QPalette::Base);   // window background
        case 0x0F: return p.color(QPalette::Button); // button face
        case 0x08: return p.color(QPalette::Text);   // window text
        default: return p.color(QPalette::Window);
        }
    }
    // Red sits in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

BgrColor QColorToColor(const QColor& c) { return MakeColor(c.red(), c.green(), c.blue()); }
