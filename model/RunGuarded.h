#pragma once
// The guard around every command of the window.
#include "model/Command.h"

#include <functional>

// Runs one command; an error escaping from it is shown in an error box and the program goes on.
void RunGuarded(const std::function<void()>& command);
