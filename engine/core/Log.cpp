/*
 * Formats log lines and reports failed assertions, each through a replaceable handler with stderr
 * as the fallback. The handlers and the level live in function-local statics, built on first use,
 * so logging already works while other static objects are being constructed.
 */
#include "engine/core/Log.h"
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace eng {
namespace {

std::function<void(LogLevel, const std::string&)>& sinkSlot() {
    static std::function<void(LogLevel, const std::string&)> sink;
    return sink;
}

LogLevel initialLevel() {
    const char* env = std::getenv("ENG_LOG_LEVEL");
    if (env && std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    return LogLevel::Info;
}

LogLevel& levelSlot() {
    // The environment is read once, on first use; a later setLogLevel() replaces that value.
    static LogLevel level = initialLevel();
    return level;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

AssertHandler& assertSlot() {
    static AssertHandler handler;
    return handler;
}

} // namespace

void log(LogLevel level, const char* format, ...) {
    // Relies on LogLevel being declared from least to most severe; dropped lines cost no
    // formatting.
    if (level < levelSlot()) return;
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Text beyond 2047 characters is cut off, and the result stays null-terminated.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (sinkSlot()) {
        sinkSlot()(level, buffer);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelName(level), buffer);
}

void setLogSink(std::function<void(LogLevel, const std::string&)> sink) {
    sinkSlot() = std::move(sink);
}

void setLogLevel(LogLevel level) {
    levelSlot() = level;
}

void setAssertHandler(AssertHandler handler) {
    assertSlot() = std::move(handler);
}

// Does not return to the failed check: it ends in an exception when a handler is set and in
// abort() otherwise.
void assertFailed(const char* expr, const char* message, const char* file, int line) {
    if (assertSlot()) {
        assertSlot()(expr, message, file, line);
        throw std::logic_error(message); // a handler that returns still must not continue
    }
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, expr, message);
    std::abort();
}

} // namespace eng
