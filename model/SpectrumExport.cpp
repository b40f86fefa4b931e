/*
 * Turns the harmonics of the last result into text lines and saves them under a name the user
 * picks. ExportSpectrumCommand checks the series family, ExportSpectrum then runs the dialog and
 * the overwrite question, and WriteSpectrumFile saves. The last two do not check the family, so
 * code calling them directly must do it first.
 */
#include "model/SpectrumExport.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "io/TextFile.h"
#include "model/FileReports.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList SpectrumFileLines(const Document& doc)
{
    QStringList lines;
    lines.reserve(doc.Result.Harmonics.size() + 1);
    const QString source =
        doc.FileName.isEmpty() ? QStringLiteral("NoName") : ShownFileName(QFileInfo(doc.FileName).fileName());
    lines.append(QStringLiteral("// Спектр (Cn, Pn) по данным файла : ") + source);
    for (const Harmonic& c : doc.Result.Harmonics)
        lines.append(QStringLiteral("  ") + FloatToText(c.C) + QLatin1Char('\t') + QStringLiteral("  ")
                     + FloatToText(c.P));
    return lines;
}

QString SpectrumFileName(const QString& chosen)
{
    const QString name = QFileInfo(chosen).fileName();
    // Searched in the bare file name, so a dot in a folder name is not taken for an extension.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? name.mid(dot) : QString();
    // Another extension is kept, not replaced: "run.dat" becomes "run.dat.txt", while "run.Txt"
    // stays as it is.
    return ext.toUpper() == QLatin1String(".TXT") ? chosen : chosen + QStringLiteral(".txt");
}

QString SpectrumExportFolder()
{
    const QString own = QCoreApplication::applicationDirPath();
    return QFileInfo(own).isWritable() ? own : QDir::homePath();
}

void ExportSpectrumCommand(const Document& doc, FileDialogState& saveDialog)
{
    if (doc.Result.Family == SeriesFamily::Fourier) {
        ExportSpectrum(doc, saveDialog);
        return;
    }
    Modal().Message(MessageKind::Warning,
                    QCoreApplication::translate("SpectrumExport", "ВНАЧАЛЕ ВЫПОЛНИТЕ АППРОКСИМАЦИЮ\r\n"
                                                                  "ПО МЕТОДУ ФУРЬЕ ..."),
                    MessageButtons::Ok);
}

void ExportSpectrum(const Document& doc, FileDialogState& saveDialog)
{
    saveDialog.InitialDir = SpectrumExportFolder();
    saveDialog.Filter = QStringLiteral("Text spectr files (*.txt)|*.TXT");
    QString chosen;
    if (!Modal().SaveFile(saveDialog, chosen)) return;
    // The final name is settled before the existence check: choosing "run" must ask about
    // "run.txt", the file that would be replaced.
    const QString path = SpectrumFileName(chosen);
    if (QFileInfo::exists(path)) {
        const QString q = QCoreApplication::translate("SpectrumExport", "ТАКОЙ ФАЙЛ УЖЕ СУЩЕСТВУЕТ! \r\n"
                                                                        "ПЕРЕЗАПИСАТЬ ФАЙЛ : %1")
                              .arg(ShownFileName(QFileInfo(path).fileName()));
        // Any answer but Yes ends the export with the old file untouched.
        if (Modal().Message(MessageKind::Warning, q, MessageButtons::YesNo) != MessageAnswer::Yes) return;
    }
    WriteSpectrumFile(doc, path);
}

void WriteSpectrumFile(const Document& doc, const QString& path)
{
    SaveTextFileLinesReported(path, SpectrumFileLines(doc));
}
