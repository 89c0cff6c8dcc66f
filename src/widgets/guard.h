#pragma once
// Keeps exceptions from crossing the Qt event loop: every handler that a user event starts runs
// through RunGuarded, and what it throws goes to one error handler (the application's error box).

#include <exception>
#include <functional>

// Sets where exceptions of guarded runs go. Without a handler they are swallowed.
void SetEventErrorHandler(std::function<void(const std::exception &)> handler);

// Runs fn; an exception goes to the error handler. Returns false when fn threw.
bool RunGuarded(const std::function<void()> &fn);
