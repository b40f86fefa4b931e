#include "core/Modal.h"
#include <cstdio>
#include <cstdlib>

namespace {

// Used only if something asks before the seam is set: nothing can be asked, so refuse.
class TNoModal final : public TModal {
public:
    TMsgResult Message(TMsgKind, const QString& text, TMsgButtons b) override
    {
        std::fprintf(stderr, "fitora: %s\n", text.toLocal8Bit().constData());
        // Nobody can answer: a question with a way back takes it, so nothing is lost unasked.
        if (b == TMsgButtons::YesNoCancel) return TMsgResult::Cancel;
        return b == TMsgButtons::YesNo ? TMsgResult::No : TMsgResult::Ok;
    }
    bool OpenFile(TFileDialog&, QString&) override { return false; }
    bool SaveFile(TFileDialog&, QString&) override { return false; }
    bool ChooseColor(TColorDialog&) override { return false; }
    int ExecWindow(QObject*) override { return 0; }
};

// The dialog seam, set once at start-up (tests install their scripted one); without it every
// question gets the default answer.
TNoModal g_none;
TModal* g_modal = &g_none;

} // namespace

TModal& Modal() { return *g_modal; }
void SetModal(TModal* modal) { g_modal = modal ? modal : &g_none; }

QString MessageTitle(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Warning: return QStringLiteral("Предупреждение");
    case TMsgKind::Error: return QStringLiteral("Ошибка");
    case TMsgKind::Information: return QStringLiteral("Информация");
    case TMsgKind::Plain: break;
    }
    return QStringLiteral("Fitora");
}
