#pragma once
// The project commands of the menu "Файлы": a new table, open, save and save as (.tf1).
#include "core/Modal.h"

#include <QString>

class TTableGrid;

// Starts a table of three zero points with the given description, no file name and no result.
void NewTable(const QString& description);

extern QString ChosenProjectPath;
void OpenProject(TFileDialog& openDialog, TTableGrid* grid);
void ChooseProjectFile(TFileDialog& openDialog);
// Returns false only when the file could not be read (then nothing changed).
bool LoadProject(TTableGrid* grid);
// Each returns true when the project was written. Save writes over the project's own file, or
// asks for a name (Save As) when there is none or it no longer exists.
bool SaveProject(TFileDialog& saveDialog);
bool SaveProjectAs(TFileDialog& saveDialog);
bool WriteProject(const QString& path);
// Before a command that drops the table (New, Open, Import, Exit): when it holds unsaved changes,
// asks "Сохранить изменения?". Yes saves and goes on only once written, No goes on, Cancel stops.
bool AskSaveChanges(TFileDialog& saveDialog);
// The name Save As writes to: trimmed, ".tf1" appended unless it ends in ".TF1" (any case).
QString ProjectSaveName(const QString& chosen);
