#pragma once
// Programmer mistakes stop the program with a message; the handler can be
// replaced (tests turn it into an exception).

#include <functional>

namespace eng {

using AssertHandler =
    std::function<void(const char* expr, const char* message, const char* file, int line)>;

/// Installs the handler called by a failing ENG_ASSERT; nullptr restores the default (abort).
void setAssertHandler(AssertHandler handler);

[[noreturn]] void assertFailed(const char* expr, const char* message, const char* file, int line);

} // namespace eng

#define ENG_ASSERT(cond, message)                                                                  \
    do {                                                                                           \
        if (!(cond)) ::eng::assertFailed(#cond, message, __FILE__, __LINE__);                      \
    } while (0)
