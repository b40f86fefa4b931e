/*
 * Runs the import of X/Y pairs from a text file, from the separator dialog to the replaced table.
 * OK starts ImportAndClose, which awaits RunImport, which in turn awaits ImportTextFile. The
 * separator choice is taken from the widgets first, the file is then read and parsed through
 * Offload, and only the finished result goes into the editor's document, followed by the grid, the
 * sort check and the modified mark. A file that cannot be read or holds too few pairs is reported
 * and leaves the table as it was.
 */
#include "editor/ImportDialog.h"

#include "core/NumberText.h"
#include "model/Journal.h"
#include "io/TextFile.h"
#include "editor/ProjectCommands.h"
#include "editor/TableEditor.h"

#include "model/BackgroundWork.h"
#include "model/FileReports.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

// The editor and the dialog state are kept as references and must outlive the dialog. The child
// widgets have parents, so Qt deletes them with it.
ImportDialog::ImportDialog(TableEditor& editor, FileDialogState& openDialog, QWidget* parent)
    : QDialog(parent), m_editor(editor), m_openDialog(openDialog)
{
    setObjectName(QStringLiteral("OKBottomDlg"));
    setWindowTitle(tr("Импорт из текстового файла"));
    setAccessibleName(windowTitle());
    setModal(true);

    ImportHint = new QLabel(this);
    ImportHint->setObjectName(QStringLiteral("ImportHint"));
    ImportHint->setTextFormat(Qt::PlainText);
    ImportHint->setWordWrap(true);
    ImportHint->setText(tr(
        "Если текстовый файл содержит только строки вида: X разделитель Y, то такой файл можно импортировать в таблицу исходных данных системы \"Fitora\"."));
    ImportHint->setAccessibleName(ImportHint->text());

    SeparatorChoice = new QGroupBox(tr("Выбор разделителя между X и Y"), this);
    SeparatorChoice->setObjectName(QStringLiteral("SeparatorChoice"));
    SeparatorChoice->setAccessibleName(SeparatorChoice->title());
    RadioItems = new QButtonGroup(this);
    auto* grid = new QGridLayout(SeparatorChoice);
    // The order is tied to SeparatorKind: the index becomes the button's id, and Kind() casts the
    // checked id straight to the enum.
    const QString items[4] = {tr("Знак абзаца"), tr("Знак табуляции"), tr("Точка с запятой"), tr("Другой знак")};
    const char* const names[4] = {"ParagraphSeparator", "TabSeparator", "SemicolonSeparator", "OtherSeparator"};
    for (int i = 0; i < 4; ++i) {
        auto* rb = new QRadioButton(items[i], SeparatorChoice);
        rb->setObjectName(QLatin1String(names[i]));
        rb->setAccessibleName(items[i]);
        RadioItems->addButton(rb, i);
        grid->addWidget(rb, i, 0);
    }
    EditSep = new QLineEdit(QStringLiteral("&"), SeparatorChoice);
    EditSep->setObjectName(QStringLiteral("EditSep"));
    EditSep->setAccessibleName(items[3]);
    EditSep->setFixedWidth(20);
    grid->addWidget(EditSep, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    RadioItems->button(1)->setChecked(true);

    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setAccessibleName(OKBtn->text());
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAccessibleName(CancelBtn->text());
    // Otherwise Cancel would become the default button on getting the focus, and Enter would close
    // the dialog instead of starting the import.
    CancelBtn->setAutoDefault(false);
    connect(OKBtn, &QPushButton::clicked, this, &ImportDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &ImportDialog::CancelBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(ImportHint);
    lay->addWidget(SeparatorChoice);
    lay->addStretch(1);
    lay->addLayout(buttons);
    setFixedSize(250, 238);
}

int ImportDialog::ItemIndex() const { return RadioItems->checkedId(); }

void ImportDialog::SetItemIndex(int index)
{
    // An index without a button, such as 4, leaves the choice as it is.
    if (QAbstractButton* b = RadioItems->button(index)) b->setChecked(true);
}

QString ImportDialog::SeparatorText() const { return EditSep->text(); }
void ImportDialog::SetSeparatorText(const QString& text) { EditSep->setText(text); }

std::optional<QChar> ImportDialog::Separator() const { return ImportSeparator(Kind(), SeparatorText()); }

void ImportDialog::showEvent(QShowEvent* e)
{
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
}

void ImportDialog::OKBtnClick() { LetRun(ImportAndClose()); }

// The result of RunImport is not looked at: the dialog is accepted after a cancelled file choice
// or a refused file too, so an accepted dialog does not mean that a table was imported.
Command<> ImportDialog::ImportAndClose()
{
    Command<bool> import = RunImport();
    co_await import;
    accept();
}

void ImportDialog::CancelBtnClick() { reject(); }

// The filter stays in the caller's dialog state afterwards. Descriptions and patterns alternate in
// one text joined with bars, so a translated description must not contain a bar itself.
QString ChooseImportFile(FileDialogState& openDialog)
{
    // Only the descriptions are translated: the patterns are what the dialog matches names by.
    openDialog.Filter =
        QStringList{QCoreApplication::translate("ImportDialog", "Import Table Definition Function files (*.txt)")
                        + QStringLiteral("|*.txt"),
                    QCoreApplication::translate("ImportDialog", "CSV files (*.csv)") + QStringLiteral("|*.csv"),
                    QCoreApplication::translate("ImportDialog", "Data files (*.dat)") + QStringLiteral("|*.dat"),
                    QCoreApplication::translate("ImportDialog", "All files (*)") + QStringLiteral("|*")}
            .join(QLatin1Char('|'));
    QString path;
    if (!Modal().OpenFile(openDialog, path)) return QString();
    return path;
}

Command<bool> ImportDialog::RunImport()
{
    // A given file is not forgotten after use: each later OK takes it again until SetGivenFile
    // gets an empty path.
    const QString path = m_givenFile.isEmpty() ? ChooseImportFile(m_openDialog) : m_givenFile;
    if (path.isEmpty()) co_return false;
    Command<> import = ImportTextFile(path);
    co_await import;
    co_return true;
}

namespace {
// What the offloaded reading hands back. Import is filled only when Read is true; Error is the
// reader's text for a failure.
struct ImportLoad {
    bool Read = false;
    QString Error;
    ImportRead Import;
};
} // namespace

// path is taken by value because a coroutine can go on after the calling statement has ended, when
// a reference might have lost its text.
Command<> ImportDialog::ImportTextFile(QString path)
{
    JournalTitle(tr("ИМПОРТ ФАЙЛА: %1").arg(ShownFileName(path)));
    // The choice is read here and captured by value: widgets may be used only on the GUI thread,
    // and a click in the dialog during the reading cannot mix two choices.
    const SeparatorKind kind = Kind();
    const std::optional<QChar> separator = Separator();
    auto reading = Offload(m_editor.Work(), WorkKind::Load, [path, kind, separator](const std::atomic<bool>&) {
        ImportLoad l;
        QStringList lines;
        qsizetype fileLines = 0;
        l.Read = ReadTextFileLines(path, lines, l.Error, MaxImportLines, &fileLines);
        if (l.Read) l.Import = ReadImportLines(lines, kind, separator, fileLines);
        return l;
    });
    ImportLoad load = co_await reading;
    if (!load.Read) {
        // Nothing has been touched yet: the user's table stays.
        ReportFileFailure(path, load.Error, false, tr("ОПЕРАЦИЯ ИМПОРТА ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ"));
        co_return;
    }
    ImportRead& r = load.Import;

    // The messages gathered during the reading enter the journal here, after the title and before
    // the closing lines.
    ReplayJournal(r.Journal);
    const QString skipped = tr("В процессе импорта нераспознаны и пропущены строки файла в количестве равном = %1")
                                .arg(IntToText(r.BadLines));
    const QString failed = tr("ОПЕРАЦИЯ ИМПОРТА ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ");
    if (!r.Read) {
        // Too little to make a table: replacing the user's table would lose it for nothing.
        const QString file = ShownFileName(QFileInfo(path).fileName());
        const QString why =
            r.Pairs == 0
                ? tr(" СОБЫТИЕ: В файле %1 не прочитано ни одной пары чисел X и Y.").arg(file)
                //: %1 is the file's name, %2 the number of pairs read.
                : tr(" СОБЫТИЕ: В файле %1 прочитано пар чисел X и Y: %2, а таблица содержит не меньше 3 точек.")
                      .arg(file, IntToText(r.Pairs));
        const QString action = tr(" ДЕЙСТВИЕ: Импорт отменен, таблица не изменена.");
        // why begins with a blank, which the trim takes off the journal line; action keeps its own
        // blank as the gap between the two sentences.
        JournalLine(TrimControl(why) + action);
        JournalLine(skipped);
        JournalFinish(failed);
        Modal().Message(MessageKind::Warning, why + QStringLiteral("\r\n") + action, MessageButtons::Ok);
        co_return;
    }

    // The description is stored in the project file as it is, in either language.
    NewTable(m_editor, QStringLiteral("ИМПОРТИРОВАННЫЙ НАБОР ТОЧЕК ТАБЛИЧНОЙ ФУНКЦИИ"));
    // The points are moved out, so r.Points must not be used below. The grid is filled afterwards,
    // from the new table.
    m_editor.Doc().SetPoints(std::move(r.Points));
    m_editor.TableToGrid();
    // An unsorted import must light the lamp, or the run would take it as sorted.
    m_editor.CheckSortOrder();
    // The imported table has no file yet: until it is saved it can be lost.
    m_editor.SetModified(true);
    m_editor.ResetHistory(false);
    // Skipped lines or a cut file end the journal with the error text, although the table has been
    // replaced by what was read. For a cut file without bad lines the count shown is 0.
    if (r.BadLines == 0 && !r.Cut) {
        JournalFinish(tr("УСПЕШНОЕ ЗАВЕРШЕНИЕ ИМПОРТА ФАЙЛА"));
    } else {
        JournalLine(skipped);
        JournalFinish(failed);
    }
}

bool ImportDialog::ParseImportLine(int n, const QString& line)
{
    LoadJournal journal;
    // The copy shares the document's data until it is written to, so the document changes only
    // through SetPoints, which is called for a refused line as well.
    PointTable table = m_editor.Doc().Table;
    const bool ok = ::ParseImportLine(n, line, Separator(), table, journal);
    m_editor.Doc().SetPoints(std::move(table));
    ReplayJournal(journal);
    return ok;
}
