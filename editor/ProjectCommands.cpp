#include "editor/ProjectCommands.h"
#include "editor/TableCommands.h"
#include "editor/UnreadValues.h"

#include "core/AppLocale.h"
#include "core/BusyWork.h"
#include "core/Journal.h"
#include "core/NumberText.h"
#include "io/ProjectFile.h"
#include "io/TextFile.h"
#include "plot/PlotViews.h"
#include "widgets/ResultViews.h"

#include <QFileInfo>
#include <QLineEdit>

void NewTable(TableEditor& editor, const QString& description)
{
    Document& doc = editor.Doc();
    TableGrid* grid = editor.Grid();
    if (grid) grid->CloseEditor(true);
    doc.FileName.clear();
    editor.ShowProjectTitle();
    doc.Description = description;
    if (QLineEdit* desc = editor.ProjectDesc()) desc->setText(description);
    doc.Table = PointTable{{1, 0}, {2, 0}, {3, 0}};
    ForgetUnread(doc);
    if (grid) grid->SetRowCount(4);
    editor.TableToGrid();
    // Nothing computed so far belongs to the new table.
    if (ResultViews* results = editor.Results()) results->Reset();
    if (GraphViews* graphs = editor.Graphs()) graphs->ClearAllGraphs();
    editor.SetModified(false);
    editor.ResetHistory(true);
}

QString ChooseProjectFile(FileDialogState& openDialog)
{
    openDialog.Filter = QStringLiteral("Table Definition Function files (*.tf1)|*.tf1");
    QString path;
    if (!Modal().OpenFile(openDialog, path)) return QString();
    return path;
}

void OpenProject(TableEditor& editor, FileDialogState& openDialog)
{
    const QString path = ChooseProjectFile(openDialog);
    if (!path.isEmpty()) OpenProjectFile(editor, path);
}

bool OpenProjectFile(TableEditor& editor, const QString& path)
{
    // A file that could not be read changed nothing, the graphs included.
    if (!LoadProject(editor, path)) return false;
    if (GraphViews* graphs = editor.Graphs()) graphs->ClearAllGraphs();
    return true;
}

bool LoadProject(TableEditor& editor, const QString& path)
{
    Document& doc = editor.Doc();
    TableGrid* grid = editor.Grid();
    if (grid) grid->CloseEditor(true);
    ReportTitle(QStringLiteral("ЗАГРУЗКА ФАЙЛА: ") + ShownFileName(path));
    // The whole file is read and worked out before anything on screen or in the table changes.
    ProjectRead r;
    QString error;
    bool read = false;
    RunBusy(BusyLoadText(), [&] {
        QStringList projectLines;
        qsizetype fileLines = 0;
        read = ReadTextFileLines(path, projectLines, error, MaxProjectLines + 1, &fileLines);
        if (read) r = ReadProjectLines(projectLines, fileLines);
    });
    if (!read) {
        ReportFileFailure(path, error, false, QStringLiteral("ФАЙЛ НЕ ЗАГРУЖЕН. АВАРИЙНОЕ ЗАВЕРШЕНИЕ ОПЕРАЦИИ"));
        return false;
    }
    ReplayJournal(r.Journal);
    if (!r.IsAccepted()) {
        ReportFinish(QStringLiteral("ФАЙЛ НЕ ЗАГРУЖЕН. АВАРИЙНОЕ ЗАВЕРШЕНИЕ ОПЕРАЦИИ"));
        return true;
    }
    const int n = int(r.Points.size());
    doc.Table = std::move(r.Points);
    if (r.BadLines > 0 || r.BadValues > 0)
        TakeUnread(doc, path, QList<uint8_t>(r.Unread.begin(), r.Unread.end()), r.LostLines);
    else
        ForgetUnread(doc);
    if (grid) grid->Model()->SetCellTexts(n + 1, std::move(r.XTexts), std::move(r.YTexts));
    doc.Description = r.Description;
    if (QLineEdit* desc = editor.ProjectDesc()) desc->setText(r.Description);
    if (r.BadLines > 0)
        ReportLine(QStringLiteral("ЗАГРУЖЕНЫ НЕ ВСЕ ТОЧКИ (X,Y).  ПРИЧИНА: Некорректны строки файла в количестве = ")
                   + IntToText(r.BadLines));
    if (r.BadValues > 0)
        ReportLine(QStringLiteral("ОБНАРУЖЕНЫ ОШИБКИ В ТЕКСТЕ ЗНАЧЕНИЙ X ИЛИ Y.  Общее число ошибок = ")
                   + IntToText(r.BadValues));
    editor.CheckSortOrder();
    doc.FileName = path;
    doc.Modified = false;
    editor.ShowProjectTitle();
    editor.ResetHistory(true);
    if (ResultViews* results = editor.Results()) results->Reset();
    ReportFinish(r.BadLines == 0 && r.BadValues == 0
                     ? QStringLiteral("УСПЕШНОЕ ЗАВЕРШЕНИЕ ЗАГРУЗКИ ФАЙЛА")
                     : QStringLiteral("ОПЕРАЦИЯ ЗАГРУЗКИ ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ"));
    return true;
}

bool SaveProject(TableEditor& editor, FileDialogState& saveDialog)
{
    const QString name = editor.Doc().FileName;
    if (!name.isEmpty() && QFileInfo::exists(name)) return WriteProject(editor, name);
    // No file to write over: the user names one, starting from the old name where there was one.
    if (!name.isEmpty()) saveDialog.FileName = name;
    return SaveProjectAs(editor, saveDialog);
}

QString ProjectSaveName(const QString& chosen) { return NameWithExtension(chosen, QStringLiteral(".tf1")); }

bool SaveProjectAs(TableEditor& editor, FileDialogState& saveDialog)
{
    saveDialog.Title = QStringLiteral("СОХРАНИТЬ КАК ...");
    saveDialog.Filter = QStringLiteral("Table-Definition Function files (*.tf1)|*.tf1");
    QString chosen;
    if (!Modal().SaveFile(saveDialog, chosen)) return false;
    const QString name = ProjectSaveName(chosen);
    if (!ConfirmOverwrite(name)) return false;
    return WriteProject(editor, name);
}

bool WriteProject(TableEditor& editor, const QString& path)
{
    Document& doc = editor.Doc();
    // Over the file it was read from, a partly read table would write zeros for what it could not
    // read and drop the lines it skipped: that needs the user's word first.
    if (!ConfirmDamagedSave(doc, path)) return false;
    ReportTitle(QStringLiteral("СОХРАНЕНИЕ ФАЙЛА: ") + ShownFileName(path));
    if (doc.Table.size() < 3) {
        ReportLine(
            QStringLiteral("СОБЫТИЕ: В табличной функции менее ТРЕХ точек.ДЕЙСТВИЕ: Отмена операции сохранения."));
        ReportFinish(QStringLiteral("ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ"));
        return false;
    }
    if (QLineEdit* desc = editor.ProjectDesc()) doc.Description = desc->text();
    const QString desc = doc.Description;
    const PointTable table = doc.Table;
    const QChar separator = DecimalSeparator();
    // Written beside the target and renamed over it: a failed write leaves the old file whole.
    QString error;
    int unmappable = 0;
    bool written = false;
    RunBusy(BusySaveText(),
            [&] { written = WriteTextFileLines(path, ProjectFileLines(desc, table, separator), error, &unmappable); });
    if (!ReportWriteOutcome(path, written, error, unmappable,
                            QStringLiteral("ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ")))
        return false;
    UnreadSavedTo(doc, path);
    doc.FileName = path;
    doc.Modified = false;
    editor.MarkSaved();
    editor.ShowProjectTitle();
    ReportFinish(QStringLiteral("УСПЕШНОЕ ЗАВЕРШЕНИЕ СОХРАНЕНИЯ ФАЙЛА"));
    return true;
}

bool AskSaveChanges(TableEditor& editor, FileDialogState& saveDialog)
{
    if (!editor.Doc().Modified) return true;
    switch (
        Modal().Message(MessageKind::Warning, QStringLiteral("Сохранить изменения?"), MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes: return SaveProject(editor, saveDialog);
    case MessageAnswer::No: return true;
    default: return false;
    }
}
