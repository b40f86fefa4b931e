/*
 * Declares a main window that keeps a pointer to an about box, null until set.
 */
#pragma once
#include <QMainWindow>
class TAboutBox;
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    void SetAboutBox(TAboutBox* box) { m_about = box; }
private:
    TAboutBox* m_about = nullptr;
};
