#pragma once
// Small controls shared by the pages: the sunken static text used as a lamp or a read-out.
#include "model/Document.h"
#include <QColor>
#include <QLabel>

// A static text with a sunken border. As a lamp it is clicked with the mouse, or with
// Space or Enter when it has the keyboard focus.
class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(QWidget* parent = nullptr);
    // Background colour of the lamp (0x00BBGGRR or a system colour).
    void SetColor(BgrColor c);
    BgrColor Color() const { return m_color; }
    void SetClickable(bool on);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    BgrColor m_color = ClBtnFace;
    bool m_clickable = false;
};

// 0x00BBGGRR (or a system colour 0xFF0000nn) to a QColor and back.
QColor ColorToQColor(BgrColor c);
BgrColor QColorToColor(const QColor& c);
