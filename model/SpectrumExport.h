#pragma once
// The spectrum export: the Fourier spectrum of the last run as a text file.
#include "model/Document.h"
#include "model/Modal.h"

#include <QString>
#include <QStringList>

// The spectrum export file: header and one "  Cn<TAB>  Pn" line per harmonic.
QStringList SpectrumFileLines(const Document& doc);
// The name rule of the export: ".txt" appended unless the extension is ".TXT" in any case.
QString SpectrumFileName(const QString& chosen);
// The folder the export dialog starts in: the program's own, or the home folder when the
// program's folder cannot be written (an installed program).
QString SpectrumExportFolder();

// The command: refused with a warning unless the last run was a Fourier series; asks for
// the name (and before replacing a file), then writes the file.
void ExportSpectrumCommand(const Document& doc, FileDialogState& saveDialog);
void ExportSpectrum(const Document& doc, FileDialogState& saveDialog);
void WriteSpectrumFile(const Document& doc, const QString& path);
