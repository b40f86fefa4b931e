/*
 * Writes the coefficients of a Fourier fit to a text file, working from shared state:
 * ResultFamily, FourierCoeffs and ProjectFileName. ExportSpectrumCommand lets only result family 2
 * through and otherwise shows a warning. ExportSpectrum then asks for a file, completes its name,
 * confirms an overwrite and hands the path to WriteSpectrumFile.
 */
#include "app/SpectrumExport.h"
#include "core/Document.h"
#include "core/NumberText.h"
#include "io/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList SpectrumFileLines()
{
    QStringList lines;
    // One line more than there are coefficients, for the heading that names the source file.
    lines.reserve(FourierCoeffs.size() + 1);
    const QString source = ProjectFileName.isEmpty() ? QStringLiteral("NoName") : ShownFileName(QFileInfo(ProjectFileName).fileName());
    lines.append(QStringLiteral("// Спектр (Cn, Pn) по данным файла : ") + source);
    for (const TFourierCoeff& c : FourierCoeffs)
        lines.append(QStringLiteral("  ") + FloatToText(c.C) + QLatin1Char('\t') + QStringLiteral("  ") + FloatToText(c.P));
    return lines;
}

QString SpectrumFileName(const QString& chosen)
{
    // Only the last part of the path is searched for a dot, so a dot in a folder name is not taken
    // for an extension. a.TXT stays as it is, a becomes a.txt and a.dat becomes a.dat.txt.
    const QString name = QFileInfo(chosen).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? name.mid(dot) : QString();
    return ext.toUpper() == QLatin1String(".TXT") ? chosen : chosen + QStringLiteral(".txt");
}

QString SpectrumExportFolder()
{
    const QString own = QCoreApplication::applicationDirPath();
    return QFileInfo(own).isWritable() ? own : QDir::homePath();
}

void ExportSpectrumCommand(TFileDialog& saveDialog)
{
    if (ResultFamily == 2) {
        ExportSpectrum(saveDialog);
        return;
    }
    Modal().Message(TMsgKind::Warning,
                    QStringLiteral("ВНАЧАЛЕ ВЫПОЛНИТЕ АППРОКСИМАЦИЮ") + QStringLiteral("\r\n") + QStringLiteral("ПО МЕТОДУ ФУРЬЕ ..."),
                    TMsgButtons::Ok);
}

void ExportSpectrum(TFileDialog& saveDialog)
{
    saveDialog.InitialDir = SpectrumExportFolder();
    saveDialog.Filter = QStringLiteral("Text spectr files (*.txt)|*.TXT");
    QString chosen;
    if (!Modal().SaveFile(saveDialog, chosen)) return;
    const QString path = SpectrumFileName(chosen);
    // The completed name is tested because it can differ from the one picked in the dialog: for a
    // chosen a, the file that would be overwritten is a.txt.
    if (QFileInfo::exists(path)) {
        const QString q = QStringLiteral("ТАКОЙ ФАЙЛ УЖЕ СУЩЕСТВУЕТ! ") + QStringLiteral("\r\n") + QStringLiteral("ПЕРЕЗАПИСАТЬ ФАЙЛ : ")
                          + ShownFileName(QFileInfo(path).fileName());
        if (Modal().Message(TMsgKind::Warning, q, TMsgButtons::YesNo) != TMsgResult::Yes) return;
    }
    WriteSpectrumFile(path);
}

void WriteSpectrumFile(const QString& path) { SaveTextFileLinesReported(path, SpectrumFileLines()); }
