#pragma once
// Small text helpers: number text, UTF-8 and UTF-16, case, prefixes, paths and splitting.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/parse_whole_number.h"

namespace Vyr {

// Characters a profile name may use (UTF-8): blank, digits, ASCII letters, apostrophe, hyphen,
// underscore and the Polish letters.
extern const char* const kAllowedNameCharacters;
extern const char* const kDefaultPlayerName;

std::string IntToString(int32_t value);
std::string UIntToString(uint32_t value);
// Strict conversions: an empty or malformed input gives an empty result.
std::string WideToUtf8(std::u16string_view text);
std::u16string Utf8ToWide(std::string_view text);
// Only ASCII letters change.
void ToLower(std::string& text);
void ToUpper(std::string& text);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
// The last component of a path: what follows its last "\" or "/", trailing separators ignored.
std::string LastComponent(std::string_view path);
// Letters, digits and underscore only; the empty string is valid.
bool IsValidIdentifier(std::string_view text);
// The pieces between separators; the piece after the last one is always added.
std::vector<std::string> SplitString(std::string_view text, char separator);
std::vector<std::string> SplitStringAny(std::string_view text, std::string_view separators);
// The non-empty pieces between any of the separators, in order.
std::vector<std::string> SplitWords(std::string_view text, std::string_view separators);
// The non-empty pieces between blanks, commas, tabs and line ends.
std::set<std::string> SplitToSet(std::string_view text);
// Every occurrence replaced; inserted text is never searched again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
bool IsEmailAddress(std::string_view text);
// Not empty, and every code point one of kAllowedNameCharacters.
bool IsValidName(std::string_view text);

// MurmurHash3, x86 32-bit, with the engine's fixed seed.
uint32_t MurmurHash3(const void* bytes, size_t length);
uint32_t MurmurHash3Seeded(const void* bytes, size_t length, uint32_t seed);
uint32_t HashString(std::string_view text);
// A stable pseudo-random fraction in [0, 1) per text.
float StringToUnitFloat(std::string_view text);

// The system's message for an error code.
std::string ErrorCodeToUtf8(int code);

// Decodes the code point at `pos` and moves past it; a malformed byte decodes as itself (one byte)
// and sets `valid` false. Never reads past the end.
uint32_t NextCodePoint(std::string_view text, size_t& pos, bool* valid = nullptr);

}  // namespace Vyr
