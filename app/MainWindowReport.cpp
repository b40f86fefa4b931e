// The report of a fit: "Отчёт (PDF)…" writes it as a PDF file, "Печать…" prints it; both first
// show its conclusions for the student to finish.
#include "app/MainWindow.h"
#include "app/ComparisonPage.h"
#include "app/IndexChoicePage.h"
#include "app/JournalPage.h"
#include "app/JournalText.h"
#include "app/ReportDialog.h"
#include "app/ReportPages.h"
#include "core/AppLocale.h"
#include "io/TextFile.h"
#include "plot/ImageExport.h"
#include "plot/ImageFile.h"
#include "plot/PlotCanvas.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

PlotExportExtras MainWindow::AxesXY() { return {QStringLiteral("X"), QStringLiteral("Y"), {}}; }

// The legend is built anew from the kept fits at each call, so the extras match the fits held at
// that moment.
PlotExportExtras MainWindow::WithKeptLegend() const
{
    PlotExportExtras extras = AxesXY();
    extras.Legend = KeptFitsLegend(m_kept);
    return extras;
}

// Copies the document, the kept fits and the journal into one ReportSources, composes the content
// from it, then lets the student edit the conclusions. On false the content is already composed
// but still has the unedited conclusions, so both callers stop there.
bool MainWindow::PrepareReport(const QString& action, ReportContent& content)
{
    ReportSources s;
    s.Table = m_document.Table;
    s.Description = m_document.Description;
    s.FileName = m_document.FileName;
    s.Outcome = m_document.Outcome();
    s.Stale = m_document.ResultStale;
    s.Refusal = m_document.Refusal;
    s.Kept = m_kept.Fits();
    const JournalText* journal = journalPage->TextView();
    for (int i = 0; i < journal->LineCount(); ++i) s.Journal.append(journal->Line(i));
    s.Made = QDateTime::currentDateTime();
    s.Separator = DecimalSeparator();
    content = ComposeReport(s);
    ReportDialog dialog(content.Conclusions, action, this);
    if (Modal().ExecWindow(&dialog) != QDialog::Accepted) return false;
    content.Conclusions = dialog.Conclusions();
    return true;
}

void MainWindow::SaveReportPdf()
{
    ReportContent content;
    if (!PrepareReport(tr("Сохранить PDF"), content)) return;
    FileDialogState& dlg = SaveFileDialog;
    dlg.Title = tr("СОХРАНИТЬ КАК ...");
    dlg.Filter = tr("PDF files (*.pdf)") + QStringLiteral("|*.pdf");
    dlg.FilterIndex = 0;
    // The dialog is shared: the name left in it would be the last image's or journal's.
    const QFileInfo project(m_document.FileName);
    // A project without a file name offers none, and the save dialog then clears its field.
    // completeBaseName drops just the last suffix: lab/run.v2.txt offers lab/run.v2.pdf.
    dlg.FileName = m_document.FileName.isEmpty()
                       ? QString()
                       : project.dir().filePath(project.completeBaseName() + QStringLiteral(".pdf"));
    QString chosen;
    if (!Modal().SaveFile(dlg, chosen)) return;
    // The extension is settled first, so that the overwrite question is about the name to be
    // written; the file dialog's own question is switched off.
    const QString name = NameWithExtension(chosen, QStringLiteral(".pdf"));
    if (!ConfirmOverwrite(name)) return;
    const ReportPlots plots = DrawReportPlots(content, m_document, m_kept, indexChoicePage->ScanGraph());
    const QByteArray pdf = ReportPdf(content, plots);
    // ReportPdf returns an empty array when painting could not start; only then is the last
    // argument filled.
    SaveEncodedFile(pdf, name, pdf.isEmpty() ? QStringLiteral("PDF") : QString());
}

void MainWindow::PrintReport()
{
    ReportContent content;
    if (!PrepareReport(tr("Печать"), content)) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(content.Title);
    // PaintReport sets A4 portrait and its own margins once more after this choice.
    if (!Modal().ChoosePrinter(&printer)) return;
    const ReportPlots plots = DrawReportPlots(content, m_document, m_kept, indexChoicePage->ScanGraph());
    // The result is the page count; 0 means that the painter could not start on this printer.
    if (PaintReport(printer, content, plots) <= 0)
        Modal().Message(MessageKind::Error, tr("ОТЧЁТ НЕ НАПЕЧАТАН: принтер недоступен"),
                        MessageButtons::Ok);
}
