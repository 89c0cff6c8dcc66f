/*
 * Runs a callback, turns a thrown exception into a call of one program-wide handler, and returns
 * whether the callback finished.
 */
#include "widgets/guard.h"

#include <stdexcept>
#include <utility>

namespace
{

std::function<void(const std::exception &)> &ErrorHandler()
{
    static std::function<void(const std::exception &)> handler;
    return handler;
}

void Report(const std::exception &error)
{
    // With no handler set the error is dropped, yet RunGuarded still returns false.
    if (ErrorHandler())
        ErrorHandler()(error);
}

} // namespace

void SetEventErrorHandler(std::function<void(const std::exception &)> handler)
{
    ErrorHandler() = std::move(handler);
}

bool RunGuarded(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception &error) {
        Report(error);
    } catch (...) {
        Report(std::runtime_error("Nieznany błąd"));
    }
    return false;
}
