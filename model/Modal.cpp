#include "model/Modal.h"
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Used only if something asks before the seam is set: nothing can be asked, so refuse.
class NoDialogs final : public ModalDialogs {
public:
    MessageAnswer Message(MessageKind, const QString& text, MessageButtons b) override
    {
        std::fprintf(stderr, "fitora: %s\n", text.toLocal8Bit().constData());
        // Nobody can answer: a question with a way back takes it, so nothing is lost unasked.
        if (b == MessageButtons::YesNoCancel) return MessageAnswer::Cancel;
        return b == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    bool OpenFile(FileDialogState&, QString&) override { return false; }
    bool SaveFile(FileDialogState&, QString&) override { return false; }
    bool ChooseColor(ColorDialogState&) override { return false; }
    int ExecWindow(QObject*) override { return 0; }
    bool ChoosePrinter(QPrinter*) override { return false; }
};

// The dialog seam, set once at start-up (tests install their scripted one); without it every
// question gets the default answer.
NoDialogs g_none;
ModalDialogs* g_modal = &g_none;

} // namespace

ModalDialogs& Modal() { return *g_modal; }
void SetModal(ModalDialogs* modal) { g_modal = modal ? modal : &g_none; }

QString MessageTitle(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QCoreApplication::translate("Modal", "Предупреждение");
    case MessageKind::Error: return QCoreApplication::translate("Modal", "Ошибка");
    case MessageKind::Information: return QCoreApplication::translate("Modal", "Информация");
    case MessageKind::Plain: break;
    }
    return QStringLiteral("Fitora");
}
