#include "app/RunGuarded.h"
#include "core/Modal.h"

#include <QString>
#include <exception>

void RunGuarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::bad_alloc&) {
        Modal().Message(TMsgKind::Error, QStringLiteral("Недостаточно памяти для выполнения команды."), TMsgButtons::Ok);
    } catch (const std::exception& e) {
        Modal().Message(TMsgKind::Error, QString::fromLocal8Bit(e.what()), TMsgButtons::Ok);
    } catch (...) {
        Modal().Message(TMsgKind::Error, QStringLiteral("Непредвиденная ошибка"), TMsgButtons::Ok);
    }
}
