/*
 * Repairs, counts, cuts and encodes UTF-8 text; Length and Prefix pass their input through Valid
 * first, so the unchecked iteration after it meets well-formed sequences only.
 */
#include "engine/gui/utf8_text.h"

#include <utf8.h>

#include <iterator>

namespace Vyr::Utf8Text {

std::string Valid(const std::string& text) {
  if (utf8::is_valid(text.begin(), text.end())) return text;
  std::string fixed;
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(fixed), 0xFFFDu);
  return fixed;
}

size_t Length(const std::string& text) {
  std::string valid = Valid(text);
  return static_cast<size_t>(utf8::unchecked::distance(valid.begin(), valid.end()));
}

size_t OffsetOf(const std::string& text, size_t index) {
  // Offsets of a repaired text would not match the original bytes; callers edit valid texts.
  if (!utf8::is_valid(text.begin(), text.end())) return text.size();
  auto it = text.begin();
  for (size_t i = 0; i < index && it != text.end(); ++i) utf8::unchecked::next(it);
  return static_cast<size_t>(it - text.begin());
}

std::string Prefix(const std::string& text, size_t count) {
  std::string valid = Valid(text);
  // Offset and cut both use the repaired copy, so they agree. With "aéb" and count 2 the offset is
  // 3, since é takes two bytes.
  return valid.substr(0, OffsetOf(valid, count));
}

std::string Encode(uint32_t codePoint) {
  std::string out;
  // A surrogate half or a value above 0x10FFFF leaves the result empty.
  if (IsScalarValue(codePoint)) utf8::unchecked::append(codePoint, std::back_inserter(out));
  return out;
}

bool IsScalarValue(uint32_t c) { return c <= 0x10FFFFu && (c < 0xD800u || c > 0xDFFFu); }

}  // namespace Vyr::Utf8Text
