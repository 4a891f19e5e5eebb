#pragma once
// A test helper that collects the log lines written while it lives.
#include <cstdarg>
#include <string>
#include <vector>

#include "engine/core/log_sink.h"

namespace VyrTest {

// Captures the object model's log lines while alive, then restores the previous sink.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(const std::string& text) const;
  size_t Count(const std::string& text) const;
  void Clear() { lines_.clear(); }

 private:
  static void Sink(int level, const char* format, va_list args);
  Vyr::LogSinkFn previous_;
  std::vector<std::string> lines_;
};

}  // namespace VyrTest
