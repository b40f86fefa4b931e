/*
 * Runs a command and turns an exception that escapes it into a modal error message, so the caller
 * continues as after a normal return.
 */
#include "app/RunGuarded.h"
#include "core/Modal.h"

#include <QString>
#include <exception>

void RunGuarded(const std::function<void()>& command)
{
    // std::bad_alloc derives from std::exception, so its handler must stay first to be reached.
    try {
        command();
    } catch (const std::bad_alloc&) {
        Modal().Message(MessageKind::Error, QStringLiteral("Недостаточно памяти для выполнения команды."),
                        MessageButtons::Ok);
    } catch (const std::exception& e) {
        Modal().Message(MessageKind::Error, QString::fromLocal8Bit(e.what()), MessageButtons::Ok);
    } catch (...) {
        Modal().Message(MessageKind::Error, QStringLiteral("Непредвиденная ошибка"), MessageButtons::Ok);
    }
}
