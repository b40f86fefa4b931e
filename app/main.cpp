#include "app/About.h"
#include "app/Main.h"
#include "app/QtModal.h"

#include <QApplication>
#include <QIcon>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fitora"));
    QApplication::setWindowIcon(ProgramIconImage());
    // Qt takes the user's locale for LC_NUMERIC; the C library must keep the point.
    std::setlocale(LC_NUMERIC, "C");
    TQtModal modal;
    SetModal(&modal);
    TFormMain form;
    TAboutBox about(&form);
    form.SetAboutBox(&about);
    form.show();
    const int rc = app.exec();
    SetModal(nullptr);
    return rc;
}
