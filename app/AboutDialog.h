#pragma once
// The about box: picture, product name, version, OK.
#include <QDialog>

#include <QIcon>

class QLabel;

// The program's icon in all its sizes, from the resources linked into the program.
QIcon ProgramIconImage();
class QPushButton;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* LbVersion;
    QLabel* Comments;
    QPushButton* OKButton;

private:
    void FormCreate();
    void OKButtonClick();
};
