#pragma once
// A short text kept in a file of the current profile until a moment after which it no longer
// counts, like a browser cookie. Layout: expiry (signed 64-bit seconds since 1970, UTC), an
// unsigned 32-bit length, the text's bytes; little-endian.
#include <cstdint>
#include <optional>
#include <string>

namespace OrvUtils {

// Queues the write on the save manager's save thread; the text expires `seconds` from now.
bool WriteTimedFile(const std::string& text, const std::string& fileName, int64_t seconds);
// The stored text while its expiry lies in the future; nothing when the file is missing or expired.
std::optional<std::string> ReadTimedFile(const std::string& fileName);

}  // namespace OrvUtils
