#include "app/QtModal.h"
#include "widgets/StaticText.h"
#include "model/FileReports.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QCompleter>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>

namespace {
QWidget* ActiveParent()
{
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    return nullptr;
}
} // namespace

QtModal::QtModal() = default;

QtModal::~QtModal()
{
    qDeleteAll(m_fileDialogs);
    delete m_colorDialog;
}

MessageAnswer QtModal::Message(MessageKind kind, const QString& text, MessageButtons buttons)
{
    QMessageBox box(ActiveParent());
    box.setWindowTitle(MessageTitle(kind));
    // Cell texts and file names may hold '<': never let the box read them as markup.
    box.setTextFormat(Qt::PlainText);
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(shown);
    switch (kind) {
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
    }
    if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel) {
        QPushButton* yes = box.addButton(tr("Да"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(tr("Нет"), QMessageBox::NoRole);
        QPushButton* cancel = buttons == MessageButtons::YesNoCancel
                                  ? box.addButton(tr("Отмена"), QMessageBox::RejectRole)
                                  : nullptr;
        box.setDefaultButton(yes);
        // Escape or the title bar's close takes the way that changes nothing.
        box.setEscapeButton(cancel ? cancel : no);
        box.exec();
        if (box.clickedButton() == yes) return MessageAnswer::Yes;
        if (cancel && box.clickedButton() != no) return MessageAnswer::Cancel;
        return MessageAnswer::No;
    }
    QPushButton* ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return MessageAnswer::Ok;
}

QStringList QtModal::QtFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        // Qt reads the patterns from the parentheses: keep the description's own, or add them.
        if (!desc.contains(QLatin1Char('(')))
            desc +=
                QStringLiteral(" (") + QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
        else {
            const int l = desc.lastIndexOf(QLatin1Char('(')), r = desc.lastIndexOf(QLatin1Char(')'));
            if (r > l)
                desc = desc.left(l) + QLatin1Char('(') + QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' '))
                       + QLatin1Char(')') + desc.mid(r + 1);
        }
        out.append(desc);
    }
    if (out.isEmpty() && !filter.isEmpty()) out.append(filter);
    return out;
}

bool QtModal::RunFileDialog(FileDialogState& dlg, QString& path, bool save)
{
    QFileDialog*& d = m_fileDialogs[&dlg];
    if (!d) {
        d = new QFileDialog(ActiveParent());
        // Qt's own dialog keeps its state between uses and is the same on every desktop.
        d->setOption(QFileDialog::DontUseNativeDialog, true);
        // The program asks its own overwrite question after adding the extension.
        d->setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    d->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d->setWindowTitle(dlg.Title);
    const QStringList filters = QtFilters(dlg.Filter);
    d->setNameFilters(filters);
    if (dlg.FilterIndex > 0 && dlg.FilterIndex < filters.size()) d->selectNameFilter(filters[dlg.FilterIndex]);
    if (!dlg.InitialDir.isEmpty()) d->setDirectory(dlg.InitialDir);
    // Qt's dialog keeps the name typed last; a save that offers none must not offer that one.
    QLineEdit* nameEdit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!dlg.FileName.isEmpty())
        d->selectFile(dlg.FileName);
    else if (save && nameEdit)
        nameEdit->clear();
    const int result = d->exec();
    // The name completer's list is a window of its own: it would stay on screen after the
    // dialog, which is only hidden for its next use.
    for (QCompleter* c : d->findChildren<QCompleter*>())
        if (c->popup()) c->popup()->hide();
    if (result != QDialog::Accepted || d->selectedFiles().isEmpty()) return false;
    path = d->selectedFiles().first();
    dlg.FileName = path;
    dlg.FilterIndex = int(std::max<qsizetype>(0, filters.indexOf(d->selectedNameFilter())));
    return true;
}

bool QtModal::OpenFile(FileDialogState& dlg, QString& path) { return RunFileDialog(dlg, path, false); }
bool QtModal::SaveFile(FileDialogState& dlg, QString& path) { return RunFileDialog(dlg, path, true); }

bool QtModal::ChooseColor(ColorDialogState& dlg)
{
    if (!m_colorDialog) {
        m_colorDialog = new QColorDialog(ActiveParent());
        m_colorDialog->setOption(QColorDialog::DontUseNativeDialog, true);
    }
    // The start colour may be a system colour (the button face of a cancelled choice).
    m_colorDialog->setCurrentColor(ColorToQColor(dlg.Color));
    if (m_colorDialog->exec() != QDialog::Accepted) return false;
    dlg.Color = QColorToColor(m_colorDialog->selectedColor());
    return true;
}

int QtModal::ExecWindow(QObject* window)
{
    auto* d = qobject_cast<QDialog*>(window);
    return d ? d->exec() : 0;
}

bool QtModal::ChoosePrinter(QPrinter* printer)
{
    if (!printer) return false;
    QPrintDialog dialog(printer, ActiveParent());
    return dialog.exec() == QDialog::Accepted;
}
