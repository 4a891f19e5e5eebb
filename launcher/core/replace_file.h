#pragma once
// Writing a whole launcher file so that a crash or a failed write never leaves half of it: the
// bytes go to a temporary file beside it, which replaces the old file only once complete.
#include <string>
#include <string_view>

// True when the file now holds exactly `bytes`; on false the previous file is untouched.
bool OrvReplaceFile(const std::string& path, std::string_view bytes);
