/*
 * Moves the point table between the editor's document and .tf1 files. Opening leads from a dialog
 * to LoadProject, saving from SaveProject or SaveProjectAs to WriteProject. Those two hand the
 * file work to the editor's worker and suspend until a small result struct comes back. A failed
 * read or write returns before the table is replaced or the file name set. After a success the
 * document changes first, then the controls that show it, and the modified flag is cleared once
 * the new state is in place.
 */
#include "editor/ProjectCommands.h"
#include "editor/TableEditor.h"
#include "editor/UnreadValues.h"

#include "core/AppLocale.h"
#include "model/BackgroundWork.h"
#include "model/Journal.h"
#include "core/NumberText.h"
#include "io/ProjectFile.h"
#include "io/TextFile.h"
#include "model/FileReports.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

// An open cell edit is closed first, while the point it belongs to still exists. Three points is
// also the least WriteProject accepts, so a new table can be saved as it stands.
void NewTable(TableEditor& editor, const QString& description)
{
    Document& doc = editor.Doc();
    TableGrid* grid = editor.Grid();
    if (grid) grid->CloseEditor(true);
    // Nothing computed so far belongs to the new table: the document forgets its outcome.
    doc.ReplaceTable(PointTable{{1, 0}, {2, 0}, {3, 0}}, description, QString(), doc.NeedsSort, doc.Modified);
    editor.ShowProjectTitle();
    if (QLineEdit* desc = editor.ProjectDesc()) desc->setText(description);
    if (grid) grid->SetPointCount(3);
    editor.TableToGrid();
    // ReplaceTable was given the old modified flag, so it is cleared here: without this a new
    // table would inherit the unsaved state of the one it replaced.
    editor.SetModified(false);
    editor.ResetHistory(true);
}

QString ChooseProjectFile(FileDialogState& openDialog)
{
    // Only the description is translated: the pattern is what the dialog matches names by.
    openDialog.Filter = QCoreApplication::translate("ProjectCommands", "Table Definition Function files (*.tf1)")
                        + QStringLiteral("|*.tf1");
    QString path;
    // The path counts only when the dialog reports a choice. A cancel becomes an empty text, which
    // OpenProject takes as its sign to stop.
    if (!Modal().OpenFile(openDialog, path)) return QString();
    return path;
}

Command<> OpenProject(TableEditor& editor, FileDialogState& openDialog)
{
    const QString path = ChooseProjectFile(openDialog);
    if (path.isEmpty()) co_return;
    // The result is awaited but dropped, since this command has none to pass on; LoadProject has
    // already reported a failure in the journal.
    Command<bool> open = OpenProjectFile(editor, path);
    co_await open;
}

Command<bool> OpenProjectFile(TableEditor& editor, QString path)
{
    // A file that could not be read changed nothing, the graphs included; one that was read
    // replaced the table, and the document's views went blank with its outcome.
    Command<bool> load = LoadProject(editor, path);
    co_return co_await load;
}

namespace {
// Brings the worker's outcome back in one value. Project is filled only when Read is true;
// otherwise Error goes to the failure report.
struct ProjectLoad {
    bool Read = false;
    QString Error;
    ProjectRead Project;
};
struct ProjectWrite {
    bool Written = false;
    QString Error;
    int Unmappable = 0;
};
} // namespace

// Has three endings. An unreadable file gives false. A file that was read but not accepted gives
// true with the table left in place, so true alone does not mean the table was replaced. An
// accepted file replaces the table, even when some of its lines or values were bad.
Command<bool> LoadProject(TableEditor& editor, QString path)
{
    Document& doc = editor.Doc();
    TableGrid* grid = editor.Grid();
    if (grid) grid->CloseEditor(true);
    JournalTitle(QCoreApplication::translate("ProjectCommands", "ЗАГРУЗКА ФАЙЛА: %1").arg(ShownFileName(path)));
    // The whole file is read and worked out before anything on screen or in the table changes.
    auto reading = Offload(editor.Work(), WorkKind::Load, [path](const std::atomic<bool>&) {
        ProjectLoad l;
        QStringList projectLines;
        qsizetype fileLines = 0;
        l.Read = ReadTextFileLines(path, projectLines, l.Error, MaxProjectLines + 1, &fileLines);
        if (l.Read) l.Project = ReadProjectLines(projectLines, fileLines);
        return l;
    });
    ProjectLoad load = co_await reading;
    if (!load.Read) {
        ReportFileFailure(
            path, load.Error, false,
            QCoreApplication::translate("ProjectCommands", "ФАЙЛ НЕ ЗАГРУЖЕН. АВАРИЙНОЕ ЗАВЕРШЕНИЕ ОПЕРАЦИИ"));
        co_return false;
    }
    ProjectRead& r = load.Project;
    // Messages gathered during the reading are shown before the acceptance check, so a refused
    // file still has its reasons in the journal.
    ReplayJournal(r.Journal);
    if (!r.IsAccepted()) {
        JournalFinish(
            QCoreApplication::translate("ProjectCommands", "ФАЙЛ НЕ ЗАГРУЖЕН. АВАРИЙНОЕ ЗАВЕРШЕНИЕ ОПЕРАЦИИ"));
        co_return true;
    }
    // Taken before the points are moved into the document: afterwards r.Points can no longer be
    // relied on for the count SetEveryText needs.
    const int n = int(r.Points.size());
    // The old table's outcome goes with it.
    doc.ReplaceTable(std::move(r.Points), r.Description, path, doc.NeedsSort, false);
    // Follows ReplaceTable because the marks describe the new points. The path goes with them, and
    // WriteProject later passes the document and its target to ConfirmDamagedSave.
    if (r.BadLines > 0 || r.BadValues > 0)
        TakeUnread(doc, path, QList<uint8_t>(r.Unread.begin(), r.Unread.end()), r.LostLines);
    // Cells show the texts read from the file, not the values formatted anew.
    if (grid) grid->Model()->SetEveryText(n, std::move(r.XTexts), std::move(r.YTexts));
    if (QLineEdit* desc = editor.ProjectDesc()) desc->setText(r.Description);
    if (r.BadLines > 0)
        JournalLine(QCoreApplication::translate("ProjectCommands",
                                                "ЗАГРУЖЕНЫ НЕ ВСЕ ТОЧКИ (X,Y).  ПРИЧИНА: Некорректны строки файла в "
                                                "количестве = %1")
                        .arg(IntToText(r.BadLines)));
    if (r.BadValues > 0)
        JournalLine(QCoreApplication::translate("ProjectCommands",
                                                "ОБНАРУЖЕНЫ ОШИБКИ В ТЕКСТЕ ЗНАЧЕНИЙ X ИЛИ Y.  Общее число ошибок = %1")
                        .arg(IntToText(r.BadValues)));
    // ReplaceTable only carried the old NeedsSort over, so the order is judged again for the new
    // points.
    editor.CheckSortOrder();
    editor.SetModified(false);
    editor.ShowProjectTitle();
    editor.ResetHistory(true);
    // One bad value is enough for the ending with errors: with BadLines = 0 and BadValues = 1 the
    // table is loaded and the function still returns true.
    JournalFinish(
        r.BadLines == 0 && r.BadValues == 0
            ? QCoreApplication::translate("ProjectCommands", "УСПЕШНОЕ ЗАВЕРШЕНИЕ ЗАГРУЗКИ ФАЙЛА")
            : QCoreApplication::translate("ProjectCommands", "ОПЕРАЦИЯ ЗАГРУЗКИ ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ"));
    co_return true;
}

Command<bool> SaveProject(TableEditor& editor, FileDialogState& saveDialog)
{
    const QString name = editor.Doc().FileName;
    // A name whose file has since been deleted or moved fails this test and leads to Save As, like
    // a table that was never saved.
    if (!name.isEmpty() && QFileInfo::exists(name)) {
        Command<bool> write = WriteProject(editor, name);
        co_return co_await write;
    }
    // No file to write over: the user names one, starting from the old name where there was one.
    if (!name.isEmpty()) saveDialog.FileName = name;
    Command<bool> saveAs = SaveProjectAs(editor, saveDialog);
    co_return co_await saveAs;
}

QString ProjectSaveName(const QString& chosen) { return NameWithExtension(chosen, QStringLiteral(".tf1")); }

Command<bool> SaveProjectAs(TableEditor& editor, FileDialogState& saveDialog)
{
    saveDialog.Title = QCoreApplication::translate("ProjectCommands", "СОХРАНИТЬ КАК ...");
    saveDialog.Filter = QCoreApplication::translate("ProjectCommands", "Table-Definition Function files (*.tf1)")
                        + QStringLiteral("|*.tf1");
    QString chosen;
    if (!Modal().SaveFile(saveDialog, chosen)) co_return false;
    const QString name = ProjectSaveName(chosen);
    // The question concerns the completed name: choosing "curve" asks about "curve.tf1", the file
    // that would really be written over.
    if (!ConfirmOverwrite(name)) co_return false;
    Command<bool> write = WriteProject(editor, name);
    co_return co_await write;
}

Command<bool> WriteProject(TableEditor& editor, QString path)
{
    Document& doc = editor.Doc();
    // Over the file it was read from, a partly read table would write zeros for what it could not
    // read and drop the lines it skipped: that needs the user's word first.
    if (!ConfirmDamagedSave(doc, path)) co_return false;
    JournalTitle(QCoreApplication::translate("ProjectCommands", "СОХРАНЕНИЕ ФАЙЛА: %1").arg(ShownFileName(path)));
    // A table of two points ends here with a journal entry, before the description or the file is
    // touched.
    if (doc.Table.size() < 3) {
        JournalLine(QCoreApplication::translate("ProjectCommands",
                                                "СОБЫТИЕ: В табличной функции менее ТРЕХ точек.ДЕЙСТВИЕ: Отмена "
                                                "операции сохранения."));
        JournalFinish(QCoreApplication::translate("ProjectCommands", "ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ"));
        co_return false;
    }
    // The description line is copied into the document only now, so the file and the document get
    // the same text. It stays in the document even if the write then fails.
    if (QLineEdit* desc = editor.ProjectDesc()) doc.SetDescription(desc->text());
    // Written beside the target and renamed over it: a failed write leaves the old file whole.
    auto writing = Offload(
        editor.Work(), WorkKind::Save,
        [path, desc = doc.Description, table = doc.Table, separator = DecimalSeparator()](const std::atomic<bool>&) {
            ProjectWrite w;
            w.Written = WriteTextFileLines(path, ProjectFileLines(desc, table, separator), w.Error, &w.Unmappable);
            return w;
        });
    const ProjectWrite write = co_await writing;
    // Past this point the write counts as done. On a failure the file name, the modified flag and
    // the unread marks stay as they were.
    if (!ReportWriteOutcome(
            path, write.Written, write.Error, write.Unmappable,
            QCoreApplication::translate("ProjectCommands", "ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ")))
        co_return false;
    UnreadSavedTo(doc, path);
    // After Save As the document takes the new name, so the next SaveProject writes there without
    // a dialog as long as the file exists.
    doc.SetFileName(path);
    editor.SetModified(false);
    editor.MarkSaved();
    editor.ShowProjectTitle();
    JournalFinish(QCoreApplication::translate("ProjectCommands", "УСПЕШНОЕ ЗАВЕРШЕНИЕ СОХРАНЕНИЯ ФАЙЛА"));
    co_return true;
}

Command<bool> AskSaveChanges(TableEditor& editor, FileDialogState& saveDialog)
{
    if (!editor.Doc().Modified) co_return true;
    switch (Modal().Message(MessageKind::Warning,
                            QCoreApplication::translate("ProjectCommands", "Сохранить изменения?"),
                            MessageButtons::YesNoCancel)) {
    // A cancelled Save As or a failed write gives false here, which stops the calling command
    // before it drops the table.
    case MessageAnswer::Yes: {
        Command<bool> save = SaveProject(editor, saveDialog);
        co_return co_await save;
    }
    case MessageAnswer::No: co_return true;
    // Any answer other than Yes or No counts as a stop.
    default: co_return false;
    }
}
