#pragma once
// A step that fails and says why: the error line and the false its caller returns, in one statement.
#include <cstdarg>

#include "engine/core/log_sink.h"

namespace Vyr {

// Writes an error line and answers false:  if (!file) return Vyr::Fail("Load -> cannot open %s", path);
inline bool Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline bool Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogV(LOG_ERROR, format, args);
  va_end(args);
  return false;
}

}  // namespace Vyr
