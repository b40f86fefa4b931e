// The window's ways of opening a file besides the menu's Open and Import: a file named on the
// command line, a file dropped on the window, and the list of the projects used last.
#include "app/MainWindow.h"
#include "model/BackgroundWork.h"
#include "app/Settings.h"
#include "model/Modal.h"
#include "core/NumberText.h"
#include "editor/ImportDialog.h"
#include "editor/ProjectCommands.h"
#include "editor/TableEditor.h"
#include "io/FileError.h"
#include "io/ProjectFile.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// The one local file a drag carries, or an empty text.
QString DraggedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return {};
    return urls.first().toLocalFile();
}

} // namespace

Command<bool> MainWindow::OpenGivenFile(QString path)
{
    // While long work runs the document stays as it is: a drop or a recent file then does nothing.
    if (!m_editor || path.isEmpty() || Busy()) co_return false;
    Command<bool> ask = AskSaveChanges(*m_editor, SaveFileDialog);
    if (!co_await ask) co_return false;
    if (IsProjectFileName(path)) {
        Command<bool> open = OpenProjectFile(*m_editor, path);
        const bool read = co_await open && m_document.FileName == path;
        if (read) NoteRecentFile();
        co_return read;
    }
    if (!m_importDialog) co_return false;
    // The import dialog asks for the separator as after "Импортировать", then reads this file.
    m_importDialog->SetGivenFile(path);
    const int accepted = Modal().ExecWindow(m_importDialog);
    m_importDialog->SetGivenFile(QString());
    co_return accepted != 0;
}

void MainWindow::OpenFromOutside(const QString& path)
{
    LetRun([](MainWindow* form, QString file) -> Command<> {
        Command<bool> open = form->OpenGivenFile(file);
        co_await open;
    }(this, path));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!Busy() && !DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // The questions and the import dialog must not run inside the drag's own event handling.
    QTimer::singleShot(0, this, [this, path] { OpenFromOutside(path); });
}

void MainWindow::FillRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = Settings::RecentFiles();
    if (files.isEmpty()) {
        m_recentMenu->addAction(tr("(нет)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // "&1 name" gives each item its digit as an accelerator; the full path is the hint.
        QAction* a =
            m_recentMenu->addAction(QLatin1Char('&') + IntToText(i + 1) + QLatin1Char(' ')
                                    + ShownFileName(QFileInfo(path).fileName()).replace(u'&', QStringLiteral("&&")));
        a->setToolTip(ShownFileName(path));
        a->setStatusTip(ShownFileName(path));
        connect(a, &QAction::triggered, this, [this, path] {
            if (!QFileInfo::exists(path)) {
                Modal().Message(MessageKind::Warning,
                                //: %1 is the file's name as the recent list holds it.
                                tr("ФАЙЛ: %1\r\nНЕ НАЙДЕН. Он удалён из списка последних файлов.")
                                    .arg(ShownFileName(path)),
                                MessageButtons::Ok);
                Settings::RemoveRecentFile(path);
                return;
            }
            OpenFromOutside(path);
        });
    }
}

void MainWindow::NoteRecentFile()
{
    if (!m_document.FileName.isEmpty() && QFileInfo::exists(m_document.FileName))
        Settings::AddRecentFile(QFileInfo(m_document.FileName).absoluteFilePath());
}

void MainWindow::RememberFolders() const
{
    if (!OpenFileDialog.FileName.isEmpty()) Settings::SetOpenFolder(QFileInfo(OpenFileDialog.FileName).absolutePath());
    if (!SaveFileDialog.FileName.isEmpty()) Settings::SetSaveFolder(QFileInfo(SaveFileDialog.FileName).absolutePath());
}
