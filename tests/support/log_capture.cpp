/*
 * Swaps a static function in as the log sink; it finds the living capture through g_active, stores
 * the line there and passes it on to the replaced sink.
 */
#include "tests/support/log_capture.h"

#include <cstdio>

namespace VyrTest {
namespace {
LogCapture* g_active = nullptr;
}

LogCapture::LogCapture() : previous_(Vyr::GetLogSink()) {
  g_active = this;
  Vyr::SetLogSink(&LogCapture::Sink);
}

LogCapture::~LogCapture() {
  Vyr::SetLogSink(previous_);
  g_active = nullptr;
}

void LogCapture::Sink(int level, const char* format, va_list args) {
  char buffer[8192];
  va_list copy;
  // Formatting uses up the list it is given, so it gets a copy and args stays valid for the
  // previous sink.
  va_copy(copy, args);
  std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (g_active) g_active->lines_.push_back(std::to_string(level) + ":" + buffer);
  if (g_active && g_active->previous_) g_active->previous_(level, format, args);
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

size_t LogCapture::Count(const std::string& text) const {
  size_t n = 0;
  for (const auto& line : lines_)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace VyrTest
