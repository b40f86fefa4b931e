#pragma once
// The modal seam shown with Qt's own dialogs.
#include "core/Modal.h"
#include <QHash>
#include <QPointer>

class QFileDialog;
class QColorDialog;
class QWidget;

class TQtModal final : public TModal {
public:
    TQtModal();
    ~TQtModal() override;
    TMsgResult Message(TMsgKind kind, const QString& text, TMsgButtons buttons) override;
    bool OpenFile(TFileDialog& dlg, QString& path) override;
    bool SaveFile(TFileDialog& dlg, QString& path) override;
    bool ChooseColor(TColorDialog& dlg) override;
    int ExecWindow(QObject* window) override;

    // "Description (*.ext)|*.ext|..." to Qt's "Description (*.ext);;..."
    static QStringList QtFilters(const QString& filter);

private:
    bool RunFileDialog(TFileDialog& dlg, QString& path, bool save);
    QHash<const TFileDialog*, QFileDialog*> m_fileDialogs;
    QColorDialog* m_colorDialog = nullptr;
};
