#pragma once
// Every modal interaction of the program goes through this one interface: the program
// shows Qt's dialogs (app/QtModal), the tests answer from a script and record each box.
#include <QString>
#include <cstdint>

class QObject;
class QPrinter;

enum class MessageKind { Warning, Error, Information, Plain };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// State of one shared file dialog (OpenFileDialog, SaveFileDialog). Each operation sets what it
// needs; what it leaves alone stays from the previous use. The filter is kept in the
// "Description (*.ext)|*.ext" form; the Qt side turns it into Qt's own syntax.
struct FileDialogState {
    QString Title;
    QString Filter;
    QString InitialDir;
    QString FileName;
    // The filter (counted from 0) the dialog shows first, and the one the user left chosen.
    int FilterIndex = 0;
};

// State of the shared colour dialog: the colour it starts with and returns (0x00BBGGRR).
struct ColorDialogState {
    uint32_t Color = 0;
};

class ModalDialogs {
public:
    virtual ~ModalDialogs() = default;
    // A message box; returns the button pressed (Ok for an OK box; closing a question box is No,
    // or Cancel where the box has it).
    virtual MessageAnswer Message(MessageKind kind, const QString& text, MessageButtons buttons) = 0;
    // File dialogs: true and the chosen path (also left in dlg.FileName) unless cancelled.
    virtual bool OpenFile(FileDialogState& dlg, QString& path) = 0;
    virtual bool SaveFile(FileDialogState& dlg, QString& path) = 0;
    // Colour dialog: true and dlg.Color set unless cancelled.
    virtual bool ChooseColor(ColorDialogState& dlg) = 0;
    // Shows one of the program's own modal windows (the import dialog, the about box);
    // returns its result code (QDialog::Accepted = 1, Rejected = 0).
    virtual int ExecWindow(QObject* window) = 0;
    // The print dialog: true when the user chose where to print and pressed Print; the printer
    // is then set up as chosen.
    virtual bool ChoosePrinter(QPrinter* printer) = 0;
};

// The seam in use. Set once at start-up (or by a test); never null afterwards.
ModalDialogs& Modal();
void SetModal(ModalDialogs* modal);

// Titles of the box kinds.
QString MessageTitle(MessageKind kind);
