/*
 * Hands whatever a command throws to ShowCommandFailure, so nothing propagates to the caller.
 */
#include "model/RunGuarded.h"

void RunGuarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        ShowCommandFailure(std::current_exception());
    }
}
