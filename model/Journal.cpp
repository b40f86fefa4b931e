#include "model/Journal.h"
#include "core/AppLocale.h"
#include "core/NumberText.h"
#include "io/TextFile.h"
#include "model/FileReports.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {
// The journal's one view, set at start-up by the window (tests set their own): every layer
// writes the journal without being handed it, as it writes through the dialog seam.
JournalSink* g_view = nullptr;
const QString kCrLf = QStringLiteral("\r\n");

void Append(const QString& line)
{
    if (g_view) g_view->AppendLine(line);
}
} // namespace

void ReportInit(JournalSink* view)
{
    g_view = view;
    ReportOpen();
}

JournalSink* ReportView() { return g_view; }

void ReportRule(const QString& piece, int count) { Append(piece.repeated(count + 15)); }

void ReportStampedRule(const QString& piece, int count)
{
    Append(QStringLiteral(" ****  ") + LongTimeText(QTime::currentTime()) + QStringLiteral(" **** ")
           + piece.repeated(count));
}

void ReportOpen()
{
    if (g_view) g_view->Clear();
    ReportRule(QStringLiteral("="), 100);
    Append(QStringLiteral("  ЖУРНАЛ ОТКРЫТ  ****  ") + ShortDateText(QDate::currentDate()) + QStringLiteral("  **** "));
    ReportRule(QStringLiteral("="), 100);
}

void ReportTitle(const QString& text)
{
    Append(QStringLiteral(" "));
    ReportStampedRule(QStringLiteral("="), 100);
    Append(text);
}

void ReportFinish(const QString& text)
{
    Append(text);
    ReportStampedRule(QStringLiteral("="), 100);
    if (g_view) g_view->SetStatus(QStringLiteral(" ") + text);
}

void ReportLine(const QString& text) { Append(text); }

void ReportStatus(const QString& text)
{
    if (g_view) g_view->SetStatus(QStringLiteral(" ") + text);
}

void ReportStatusLine(const QString& text)
{
    Append(text);
    if (g_view) g_view->SetStatus(QStringLiteral(" ") + text);
}

void ReportError(const QString& text)
{
    Append(text);
    Modal().Message(MessageKind::Error, text, MessageButtons::Ok);
}

QString ReportFileName(const QString& chosen) { return NameWithExtension(chosen, QStringLiteral(".txt")); }

void SaveReportAs(FileDialogState& dlg, const QString& projectFile)
{
    dlg.Title = QStringLiteral("СОХРАНИТЬ КАК ...");
    dlg.Filter = QStringLiteral("Report text files (*.txt)|*.txt");
    // The dialog is shared with the plots: the name left in it would be the last image's.
    const QFileInfo project(projectFile);
    dlg.FileName =
        projectFile.isEmpty() ? QString() : project.dir().filePath(project.completeBaseName() + QStringLiteral(".txt"));
    QString chosen;
    if (!Modal().SaveFile(dlg, chosen)) return;
    const QString name = ReportFileName(chosen);
    if (!ConfirmOverwrite(name)) return;
    const QString text = g_view ? g_view->Text() : QString();
    // The view joins its lines with '\n'; on disk every line ends with CR LF.
    SaveTextFileLinesReported(name, text.split(QLatin1Char('\n')));
}
