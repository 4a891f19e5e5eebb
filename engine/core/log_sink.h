#pragma once
// Log levels and the replaceable sink the object model writes its lines through.
#include <cstdarg>

namespace Vyr {

// Log levels; every level is written, none filters.
enum LogLevel : int { LOG_ERROR = 0, LOG_WARNING = 1, LOG_INFO = 2, LOG_DEBUG = 3, LOG_TRACE = 4 };

// The object model logs through a sink so that it does not depend on the engine root, which owns
// the real log. Until a sink is installed, lines go to standard error.
using LogSinkFn = void (*)(int level, const char* format, va_list args);
void SetLogSink(LogSinkFn sink);
LogSinkFn GetLogSink();

void Log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void LogV(int level, const char* format, va_list args);

}  // namespace Vyr
