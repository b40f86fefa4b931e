#pragma once
// The text import: the separator dialog OKBottomDlg and the reading of X/Y pairs into the point table.
#include "core/Document.h"
#include "core/Modal.h"
#include "io/ImportText.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The separator dialog. Created once after the main window and kept, so the choice and the
// separator text stay as the user left them until the program ends.
class TOKBottomDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg(QWidget* parent = nullptr);
    ~TOKBottomDlg() override;

    // The chosen item of RadioGroup1 (0 paragraph, 1 TAB, 2 ";", 3 other).
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString SeparatorText() const;
    void SetSeparatorText(const QString& text);
    TImportKind Kind() const { return TImportKind(ItemIndex()); }
    std::optional<QChar> Separator() const;

    QLabel* Label1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* RadioItems = nullptr;
    QLineEdit* EditSep = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public Q_SLOTS:
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
};

extern TOKBottomDlg* OKBottomDlg;

// Creates OKBottomDlg (once; later calls return the same dialog).
TOKBottomDlg* CreateImportDialog(QWidget* parent);
// Keeps the main window's document and open dialog for the import.
void InitImportDialog(Document* document, TFileDialog* openDialog);
// Chooses a file and imports it; true when a table was read.
bool RunImport(Document& doc, TFileDialog* openDialog);
// The chosen file, or an empty text when the user cancels.
QString ChooseImportFile(TFileDialog& openDialog);
// Reads the file into the document's table by the dialog's choice. The table, description, file
// name and caption change only once the file has been read.
void ImportTextFile(Document& doc, const QString& path);
// Reads point n of the document's table from one line with the dialog's separator.
bool ParseImportLine(Document& doc, int n, const QString& line);
