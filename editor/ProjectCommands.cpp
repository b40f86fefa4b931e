#include "editor/ProjectCommands.h"
#include "editor/TableCommands.h"
#include "editor/UnreadValues.h"

#include "core/AppLocale.h"
#include "core/Journal.h"
#include "core/NumberText.h"
#include "io/ProjectFile.h"
#include "io/TextFile.h"
#include "plot/PlotViews.h"
#include "widgets/ResultViews.h"

#include <QFileInfo>
#include <QLineEdit>

QString ChosenProjectPath;

void NewTable(const QString& description)
{
    if (EditorGrid()) EditorGrid()->CloseEditor(true);
    EditorDocument()->FileName.clear();
    ShowProjectTitle();
    EditorDocument()->Description = description;
    if (QLineEdit* desc = ProjectDescEdit()) desc->setText(description);
    EditorDocument()->Table = TGraphArr{{1, 0}, {2, 0}, {3, 0}};
    ForgetUnread(*EditorDocument());
    if (EditorGrid()) EditorGrid()->SetRowCount(4);
    TableToGrid();
    // Nothing computed so far belongs to the new table.
    ResetResults();
    ClearAllGraphs();
    SetModified(false);
}

void ChooseProjectFile(TFileDialog& openDialog)
{
    ChosenProjectPath.clear();
    openDialog.Filter = QStringLiteral("Table Definition Function files (*.tf1)|*.tf1");
    QString path;
    if (Modal().OpenFile(openDialog, path)) ChosenProjectPath = path;
}

void OpenProject(TFileDialog& openDialog, TTableGrid* grid)
{
    ChooseProjectFile(openDialog);
    if (ChosenProjectPath.isEmpty()) return;
    // A file that could not be read changed nothing, the graphs included.
    if (LoadProject(grid)) ClearAllGraphs();
}

bool LoadProject(TTableGrid* grid)
{
    if (!grid) grid = EditorGrid();
    if (grid) grid->CloseEditor(true);
    const QString path = ChosenProjectPath;
    ReportTitle(QStringLiteral("ЗАГРУЗКА ФАЙЛА: ") + ShownFileName(path));
    TProjectRead r;
    {
        QStringList projectLines;
        QString error;
        qsizetype fileLines = 0;
        if (!ReadTextFileLines(path, projectLines, error, MaxProjectLines + 1, &fileLines)) {
            ReportFileFailure(path, error, false, QStringLiteral("ФАЙЛ НЕ ЗАГРУЖЕН. АВАРИЙНОЕ ЗАВЕРШЕНИЕ ОПЕРАЦИИ"));
            return false;
        }
        // The whole file is worked out before anything on screen or in the table changes.
        r = ReadProjectLines(projectLines, fileLines);
    }
    ReplayJournal(r.Journal);
    if (!r.IsAccepted()) {
        ReportFinish(QStringLiteral("ФАЙЛ НЕ ЗАГРУЖЕН. АВАРИЙНОЕ ЗАВЕРШЕНИЕ ОПЕРАЦИИ"));
        return true;
    }
    const int n = int(r.Points.size());
    EditorDocument()->Table = std::move(r.Points);
    if (r.BadLines > 0 || r.BadValues > 0)
        TakeUnread(*EditorDocument(), path, QList<uint8_t>(r.Unread.begin(), r.Unread.end()), r.LostLines);
    else
        ForgetUnread(*EditorDocument());
    if (grid) grid->Model()->SetCellTexts(n + 1, std::move(r.XTexts), std::move(r.YTexts));
    EditorDocument()->Description = r.Description;
    if (QLineEdit* desc = ProjectDescEdit()) desc->setText(r.Description);
    if (r.BadLines > 0)
        ReportLine(QStringLiteral("ЗАГРУЖЕНЫ НЕ ВСЕ ТОЧКИ (X,Y).  ПРИЧИНА: Некорректны строки файла в количестве = ")
                   + IntToText(r.BadLines));
    if (r.BadValues > 0)
        ReportLine(QStringLiteral("ОБНАРУЖЕНЫ ОШИБКИ В ТЕКСТЕ ЗНАЧЕНИЙ X ИЛИ Y.  Общее число ошибок = ")
                   + IntToText(r.BadValues));
    CheckSortOrder();
    EditorDocument()->FileName = path;
    EditorDocument()->Modified = false;
    ShowProjectTitle();
    ResetResults();
    ReportFinish(r.BadLines == 0 && r.BadValues == 0 ? QStringLiteral("УСПЕШНОЕ ЗАВЕРШЕНИЕ ЗАГРУЗКИ ФАЙЛА")
                                                      : QStringLiteral("ОПЕРАЦИЯ ЗАГРУЗКИ ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ"));
    return true;
}

bool SaveProject(TFileDialog& saveDialog)
{
    const QString name = EditorDocument()->FileName;
    if (!name.isEmpty() && QFileInfo::exists(name)) return WriteProject(name);
    // No file to write over: the user names one, starting from the old name where there was one.
    if (!name.isEmpty()) saveDialog.FileName = name;
    return SaveProjectAs(saveDialog);
}

QString ProjectSaveName(const QString& chosen)
{
    return NameWithExtension(chosen, QStringLiteral(".tf1"));
}

bool SaveProjectAs(TFileDialog& saveDialog)
{
    saveDialog.Title = QStringLiteral("СОХРАНИТЬ КАК ...");
    saveDialog.Filter = QStringLiteral("Table-Definition Function files (*.tf1)|*.tf1");
    QString chosen;
    if (!Modal().SaveFile(saveDialog, chosen)) return false;
    const QString name = ProjectSaveName(chosen);
    if (!ConfirmOverwrite(name)) return false;
    return WriteProject(name);
}

bool WriteProject(const QString& path)
{
    // Over the file it was read from, a partly read table would write zeros for what it could not
    // read and drop the lines it skipped: that needs the user's word first.
    if (!ConfirmDamagedSave(*EditorDocument(), path)) return false;
    ReportTitle(QStringLiteral("СОХРАНЕНИЕ ФАЙЛА: ") + ShownFileName(path));
    if (EditorDocument()->Table.size() < 3) {
        ReportLine(QStringLiteral("СОБЫТИЕ: В табличной функции менее ТРЕХ точек.ДЕЙСТВИЕ: Отмена операции сохранения."));
        ReportFinish(QStringLiteral("ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ"));
        return false;
    }
    if (ProjectDescEdit()) EditorDocument()->Description = ProjectDescEdit()->text();
    const QString desc = EditorDocument()->Description;
    // Written beside the target and renamed over it: a failed write leaves the old file whole.
    if (!SaveTextFileLinesReported(path, ProjectFileLines(desc, EditorDocument()->Table, DecimalSeparator()),
                                   QStringLiteral("ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ")))
        return false;
    UnreadSavedTo(*EditorDocument(), path);
    EditorDocument()->FileName = path;
    EditorDocument()->Modified = false;
    ShowProjectTitle();
    ReportFinish(QStringLiteral("УСПЕШНОЕ ЗАВЕРШЕНИЕ СОХРАНЕНИЯ ФАЙЛА"));
    return true;
}

bool AskSaveChanges(TFileDialog& saveDialog)
{
    if (!EditorDocument() || !EditorDocument()->Modified) return true;
    switch (Modal().Message(TMsgKind::Warning, QStringLiteral("Сохранить изменения?"), TMsgButtons::YesNoCancel)) {
    case TMsgResult::Yes: return SaveProject(saveDialog);
    case TMsgResult::No: return true;
    default: return false;
    }
}
