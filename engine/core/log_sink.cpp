#include "engine/core/log_sink.h"

#include <cstdio>

namespace Vyr {
namespace {
LogSinkFn g_sink = nullptr;
}

void SetLogSink(LogSinkFn sink) { g_sink = sink; }
LogSinkFn GetLogSink() { return g_sink; }

void LogV(int level, const char* format, va_list args) {
  if (g_sink) {
    g_sink(level, format, args);
    return;
  }
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
}

void Log(int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogV(level, format, args);
  va_end(args);
}

}  // namespace Vyr
