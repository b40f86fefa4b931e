#pragma once
// The about box: picture, product name, version, OK.
#include <QDialog>

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* LbVersion;
    QLabel* Comments;
    QPushButton* OKButton;

private:
    void FormCreate();
    void OKButtonClick();
};
