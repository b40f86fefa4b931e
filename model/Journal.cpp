#include "model/Journal.h"
#include "core/AppLocale.h"
#include "core/NumberText.h"
#include "io/TextFile.h"
#include "model/FileReports.h"

#include <QCoreApplication>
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

void SetJournalSink(JournalSink* view)
{
    g_view = view;
    JournalOpen();
}

JournalSink* JournalSinkInUse() { return g_view; }

void JournalRule(const QString& piece, int count) { Append(piece.repeated(count + 15)); }

void JournalStampedRule(const QString& piece, int count)
{
    Append(QStringLiteral(" ****  ") + LongTimeText(QTime::currentTime()) + QStringLiteral(" **** ")
           + piece.repeated(count));
}

void JournalOpen()
{
    if (g_view) g_view->Clear();
    JournalRule(QStringLiteral("="), 100);
    Append(QCoreApplication::translate("Journal", "  ЖУРНАЛ ОТКРЫТ  ****  %1  **** ")
               .arg(ShortDateText(QDate::currentDate())));
    JournalRule(QStringLiteral("="), 100);
}

void JournalTitle(const QString& text)
{
    Append(QStringLiteral(" "));
    JournalStampedRule(QStringLiteral("="), 100);
    Append(text);
}

void JournalFinish(const QString& text)
{
    Append(text);
    JournalStampedRule(QStringLiteral("="), 100);
    if (g_view) g_view->SetStatus(QStringLiteral(" ") + text);
}

void JournalLine(const QString& text) { Append(text); }

void JournalStatus(const QString& text)
{
    if (g_view) g_view->SetStatus(QStringLiteral(" ") + text);
}

void JournalStatusLine(const QString& text)
{
    Append(text);
    if (g_view) g_view->SetStatus(QStringLiteral(" ") + text);
}

void JournalError(const QString& text)
{
    Append(text);
    Modal().Message(MessageKind::Error, text, MessageButtons::Ok);
}

QString JournalFileName(const QString& chosen) { return NameWithExtension(chosen, QStringLiteral(".txt")); }

void SaveJournalAs(FileDialogState& dlg, const QString& projectFile)
{
    dlg.Title = QCoreApplication::translate("Journal", "СОХРАНИТЬ КАК ...");
    dlg.Filter = QStringLiteral("Report text files (*.txt)|*.txt");
    // The dialog is shared with the plots: the name left in it would be the last image's.
    const QFileInfo project(projectFile);
    dlg.FileName =
        projectFile.isEmpty() ? QString() : project.dir().filePath(project.completeBaseName() + QStringLiteral(".txt"));
    QString chosen;
    if (!Modal().SaveFile(dlg, chosen)) return;
    const QString name = JournalFileName(chosen);
    if (!ConfirmOverwrite(name)) return;
    const QString text = g_view ? g_view->Text() : QString();
    // The view joins its lines with '\n'; on disk every line ends with CR LF.
    SaveTextFileLinesReported(name, text.split(QLatin1Char('\n')));
}
