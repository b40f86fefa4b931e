#pragma once
// The project commands of the menu "Файлы": a new table, open, save and save as (.tf1).
#include "core/Modal.h"

#include <QString>

class TTableGrid;

// Starts a table of three zero points with the given description and no file name.
void NewTable(const QString& description);

extern QString ChosenProjectPath;
void OpenProject(TFileDialog& openDialog, TTableGrid* grid);
void ChooseProjectFile(TFileDialog& openDialog);
// Returns false only when the file could not be read (then nothing changed).
bool LoadProject(TTableGrid* grid);
void SaveProject();
void SaveProjectAs(TFileDialog& saveDialog);
void WriteProject(const QString& path);
// The name Save As writes to: trimmed, ".tf1" appended unless it ends in ".TF1" (any case).
QString ProjectSaveName(const QString& chosen);
