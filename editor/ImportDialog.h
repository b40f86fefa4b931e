#pragma once
// The text import: the separator dialog and the reading of X/Y pairs into the point table.
#include "model/Command.h"
#include "model/Modal.h"
#include "io/ImportText.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TableEditor;

// The separator dialog, and the import it starts with OK. The window makes one and keeps it, so
// the choice and the separator text stay as the user left them until the program ends.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    // The import reads into the editor's table and asks for the file with the open dialog.
    ImportDialog(TableEditor& editor, FileDialogState& openDialog, QWidget* parent = nullptr);

    // The chosen item of SeparatorChoice (0 paragraph, 1 TAB, 2 ";", 3 other).
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString SeparatorText() const;
    void SetSeparatorText(const QString& text);
    SeparatorKind Kind() const { return SeparatorKind(ItemIndex()); }
    std::optional<QChar> Separator() const;

    // Chooses a file and imports it; true when a file was chosen and read (or refused) by the import.
    Command<bool> RunImport();
    // A file already chosen (dropped on the window, named on the command line): the next OK imports
    // it without asking for a file. Empty to ask again.
    void SetGivenFile(const QString& path) { m_givenFile = path; }
    // Reads the file into the document's table by the dialog's choice. The table, description, file
    // name and caption change only once the file has been read.
    Command<> ImportTextFile(QString path);
    // Reads point n of the document's table from one line with the dialog's separator.
    bool ParseImportLine(int n, const QString& line);

    QLabel* ImportHint = nullptr;
    QGroupBox* SeparatorChoice = nullptr;
    QButtonGroup* RadioItems = nullptr;
    QLineEdit* EditSep = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public Q_SLOTS:
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // OK: the import, and the dialog closes once it has ended.
    Command<> ImportAndClose();

private:
    TableEditor& m_editor;
    FileDialogState& m_openDialog;
    QString m_givenFile;
};

// The chosen file, or an empty text when the user cancels.
QString ChooseImportFile(FileDialogState& openDialog);
