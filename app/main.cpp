#include "app/AboutDialog.h"
#include "model/CommandLine.h"
#include "app/MainWindow.h"
#include "model/RunGuarded.h"
#include "core/MemoryTuning.h"
#include "app/QtModal.h"
#include "model/InterfaceLanguage.h"
#include "app/Settings.h"
#include "app/WindowGeometry.h"
#include "editor/ImportDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>
#include <QIcon>
#include <cerrno>
#include <clocale>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The event loop: an error that escapes any event handler is shown, and the program goes on.
class FitoraApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        bool handled = false;
        RunGuarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

// A standard descriptor the caller closed is held on /dev/null, so that no file the program opens
// later takes its number and receives what was meant for the terminal. Standard output is held
// read-only: a write to it fails, and the command line says so instead of reporting success.
void HoldClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = ::open("/dev/null", (fd == STDERR_FILENO ? O_WRONLY : O_RDONLY) | O_NOCTTY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

// The command line runs without a display: only Qt Core is started for it. Its output is written
// in one piece at the end, and checked, so that a full disk is not taken for a result.
int RunWithoutWindow(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList args = QCoreApplication::arguments().mid(1);
    SetInterfaceLanguage(app, LanguageArgument(args).value_or(Settings::Language()));
    QString text;
    QTextStream out(&text);
    QTextStream err(stderr);
    const int status = RunCommandLine(args, out, err);
    out.flush();
    return WriteCommandLineOutput(status, text.toUtf8(), STDOUT_FILENO, err);
}

} // namespace

int main(int argc, char** argv)
{
    HoldClosedStandardDescriptors();
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    if (IsCommandLineRun(args)) return RunWithoutWindow(argc, argv);
    TuneMemoryForLargeTables();
    FitoraApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fitora"));
    QApplication::setWindowIcon(ProgramIconImage());
    SetInterfaceLanguage(app, LanguageArgument(args).value_or(Settings::Language()));
    // Qt takes the user's locale for LC_NUMERIC; the C library must keep the point.
    std::setlocale(LC_NUMERIC, "C");
    QtModal modal;
    SetModal(&modal);
    MainWindow form;
    AboutDialog about(&form);
    form.SetAboutBox(&about);
    RestoreWindowGeometry(form);
    form.show();
    // A file named on the command line (or by the desktop's "open with") opens once the window is up.
    const QString file = FileArgument(QCoreApplication::arguments().mid(1));
    if (!file.isEmpty()) QTimer::singleShot(0, &form, [&form, file] { form.OpenFromOutside(file); });
    const int rc = app.exec();
    RememberWindowGeometry(form);
    form.RememberFolders();
    SetModal(nullptr);
    return rc;
}
