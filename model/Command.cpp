/*
 * Shows the error that ends a command nobody awaits in a box.
 */
#include "model/Command.h"
#include "model/Modal.h"

#include <QCoreApplication>
#include <QString>

void ShowCommandFailure(std::exception_ptr failure)
{
    // Rethrowing recovers the exception's type, so failure must not be null; bad_alloc is caught
    // first because it is also a std::exception.
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        Modal().Message(MessageKind::Error,
                        QCoreApplication::translate("Command", "Недостаточно памяти для выполнения команды."),
                        MessageButtons::Ok);
    } catch (const std::exception& e) {
        Modal().Message(MessageKind::Error, QString::fromLocal8Bit(e.what()), MessageButtons::Ok);
    } catch (...) {
        Modal().Message(MessageKind::Error, QCoreApplication::translate("Command", "Непредвиденная ошибка"),
                        MessageButtons::Ok);
    }
}

// For a command already ended, Detach reports at once and the parameter's destructor frees the
// frame.
void LetRun(Command<> command) { command.Detach(ShowCommandFailure); }
