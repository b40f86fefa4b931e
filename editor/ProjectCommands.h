#pragma once
// The project commands of the menu "Файлы": a new table, open, save and save as (.tf1).
#include "model/Command.h"
#include "model/Modal.h"

#include <QString>

class TableEditor;

// The commands work on the editor's document and show their outcome in its controls. Those that
// read or write a file wait for that work on the editor's worker (see Command.h): each has ended
// when its call returns unless the work took long, and then goes on once it ends. Paths are taken
// by value, since a command may outlive its caller's strings.

// Starts a table of three zero points with the given description, no file name and no result.
void NewTable(TableEditor& editor, const QString& description);

Command<> OpenProject(TableEditor& editor, FileDialogState& openDialog);
// Opens the project at path as the menu's Open does once a file is chosen; true when it was read.
Command<bool> OpenProjectFile(TableEditor& editor, QString path);
// The chosen project file, or an empty text when the user cancels.
QString ChooseProjectFile(FileDialogState& openDialog);
// Returns false only when the file could not be read (then nothing changed).
Command<bool> LoadProject(TableEditor& editor, QString path);
// Each returns true when the project was written. Save writes over the project's own file, or
// asks for a name (Save As) when there is none or it no longer exists.
Command<bool> SaveProject(TableEditor& editor, FileDialogState& saveDialog);
Command<bool> SaveProjectAs(TableEditor& editor, FileDialogState& saveDialog);
Command<bool> WriteProject(TableEditor& editor, QString path);
// Before a command that drops the table (New, Open, Import, Exit): when it holds unsaved changes,
// asks "Сохранить изменения?". Yes saves and goes on only once written, No goes on, Cancel stops.
Command<bool> AskSaveChanges(TableEditor& editor, FileDialogState& saveDialog);
// The name Save As writes to: trimmed, ".tf1" appended unless it ends in ".TF1" (any case).
QString ProjectSaveName(const QString& chosen);
