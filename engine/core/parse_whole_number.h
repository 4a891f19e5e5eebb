#pragma once
// Strict parsing of a whole text as a base-10 number.
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace Vyr {

// The whole text as a base-10 number of type T: nothing for an empty text, a number out of T's
// range or anything but the number (no blanks, no "+"; "-" only for signed types).
template <class T>
std::optional<T> ParseWholeNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace Vyr
