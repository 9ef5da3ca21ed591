#pragma once
// One-line logging for the engine and the game. Outside-input failures log one
// clear line and carry on; programmer mistakes use ENG_ASSERT.

#include <cstdarg>
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

/// Writes one formatted line ("[level] message") to the log sink.
void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Replaces where log lines go (tests capture them); pass nullptr for stderr.
void setLogSink(std::function<void(LogLevel, const std::string&)> sink);

/// Lines below this level are dropped (default Info; ENG_LOG_LEVEL=debug lowers it).
void setLogLevel(LogLevel level);

} // namespace eng

#define ENG_LOGD(...) ::eng::log(::eng::LogLevel::Debug, __VA_ARGS__)
#define ENG_LOGI(...) ::eng::log(::eng::LogLevel::Info, __VA_ARGS__)
#define ENG_LOGW(...) ::eng::log(::eng::LogLevel::Warning, __VA_ARGS__)
#define ENG_LOGE(...) ::eng::log(::eng::LogLevel::Error, __VA_ARGS__)
