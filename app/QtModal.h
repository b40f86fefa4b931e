/*
 * Implements the ModalDialogs interface with Qt widgets. File and colour dialogs are kept between
 * uses, while messages and the printer choice get a new dialog each time.
 */
#pragma once
// The modal seam shown with Qt's own dialogs.
#include "model/Modal.h"
#include <QCoreApplication>
#include <QHash>
#include <QPointer>

class QFileDialog;
class QColorDialog;
class QWidget;

class QtModal final : public ModalDialogs {
    Q_DECLARE_TR_FUNCTIONS(QtModal)

public:
    QtModal();
    ~QtModal() override;
    MessageAnswer Message(MessageKind kind, const QString& text, MessageButtons buttons) override;
    bool OpenFile(FileDialogState& dlg, QString& path) override;
    bool SaveFile(FileDialogState& dlg, QString& path) override;
    bool ChooseColor(ColorDialogState& dlg) override;
    int ExecWindow(QObject* window) override;
    bool ChoosePrinter(QPrinter* printer) override;

    // "Description (*.ext)|*.ext|..." to Qt's "Description (*.ext);;..."
    static QStringList QtFilters(const QString& filter);

private:
    // Changes path and dlg only when a file was accepted.
    bool RunFileDialog(FileDialogState& dlg, QString& path, bool save);
    // Keyed by the state's address, so each state object gets its own dialog back.
    QHash<const FileDialogState*, QFileDialog*> m_fileDialogs;
    QColorDialog* m_colorDialog = nullptr;
};
