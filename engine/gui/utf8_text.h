#pragma once
// UTF-8 helpers of the GUI: texts count and cut by code points. A text with invalid sequences is
// read as if each of them were U+FFFD, so that no operation walks past the end of a text.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Vyr::Utf8Text {

// The text itself when it is valid UTF-8, else a copy with each invalid sequence replaced.
std::string Valid(const std::string& text);
size_t Length(const std::string& text);
// Byte offset of code point `index` (the text's size when it has fewer).
size_t OffsetOf(const std::string& text, size_t index);
// The first `count` code points.
std::string Prefix(const std::string& text, size_t count);
std::string Encode(uint32_t codePoint);
// Not a UTF-16 surrogate half and not beyond U+10FFFF.
bool IsScalarValue(uint32_t codePoint);

}  // namespace Vyr::Utf8Text
