#pragma once
// The project commands of the menu "Файлы": a new table, open, save and save as (.tf1).
#include "core/Modal.h"

#include <QString>

class TableEditor;

// The commands work on the editor's document and show their outcome in its controls.

// Starts a table of three zero points with the given description, no file name and no result.
void NewTable(TableEditor& editor, const QString& description);

void OpenProject(TableEditor& editor, FileDialogState& openDialog);
// Opens the project at path as the menu's Open does once a file is chosen; true when it was read.
bool OpenProjectFile(TableEditor& editor, const QString& path);
// The chosen project file, or an empty text when the user cancels.
QString ChooseProjectFile(FileDialogState& openDialog);
// Returns false only when the file could not be read (then nothing changed).
bool LoadProject(TableEditor& editor, const QString& path);
// Each returns true when the project was written. Save writes over the project's own file, or
// asks for a name (Save As) when there is none or it no longer exists.
bool SaveProject(TableEditor& editor, FileDialogState& saveDialog);
bool SaveProjectAs(TableEditor& editor, FileDialogState& saveDialog);
bool WriteProject(TableEditor& editor, const QString& path);
// Before a command that drops the table (New, Open, Import, Exit): when it holds unsaved changes,
// asks "Сохранить изменения?". Yes saves and goes on only once written, No goes on, Cancel stops.
bool AskSaveChanges(TableEditor& editor, FileDialogState& saveDialog);
// The name Save As writes to: trimmed, ".tf1" appended unless it ends in ".TF1" (any case).
QString ProjectSaveName(const QString& chosen);
