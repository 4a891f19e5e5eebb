/*
 * Byte-oriented string helpers that keep no state between calls. The UTF converters and the name
 * check decode whole characters and drop everything at the first malformed one, so no partial
 * result gets out. Splitting runs through SplitStringAny: SplitWords removes the empty pieces from
 * its result, and SplitToSet then sorts them and merges duplicates. The hash functions end in
 * MurmurHash3Seeded, so a change there also moves the fractions of StringToUnitFloat.
 */
#include "engine/storage/text_utils.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/win32/unicode.h"

namespace Vyr {

const char* const kAllowedNameCharacters =
    " 0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ'-_"
    "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
const char* const kDefaultPlayerName = "Player";

std::string IntToString(int32_t value) {
  // The longest result, "-2147483648", needs 11 characters and the terminator, so 16 bytes are
  // enough.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  return buffer;
}

std::string UIntToString(uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%u", value);
  return buffer;
}

// `pos` must be below the text size, as in both loops here, because the fallback indexes
// text[pos]. `valid` is only ever set to false, so a caller sets it to true first.
uint32_t NextCodePoint(std::string_view text, size_t& pos, bool* valid) {
  char32_t cp = 0;
  if (Win32::DecodeUtf8(text, pos, cp)) return cp;
  if (valid) *valid = false;
  // The cast keeps a byte above 0x7F positive: 0xE9 comes back as 233, not as a sign-extended
  // value.
  return static_cast<uint8_t>(text[pos++]);
}

std::string WideToUtf8(std::u16string_view text) {
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    char32_t cp = 0;
    if (!Win32::DecodeUtf16(text, pos, cp)) return std::string();
    Win32::AppendUtf8(out, cp);
  }
  return out;
}

std::u16string Utf8ToWide(std::string_view text) {
  std::u16string out;
  size_t pos = 0;
  while (pos < text.size()) {
    bool valid = true;
    uint32_t cp = NextCodePoint(text, pos, &valid);
    // Tested before appending, because a malformed byte still comes back as a usable-looking code
    // point.
    if (!valid) return std::u16string();
    Win32::AppendUtf16(out, cp);
  }
  return out;
}

// Works in place on UTF-8 too: the bytes of multi-byte characters are 0x80 or above and so never
// fall in the ASCII letter range.
void ToLower(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

void ToUpper(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size test comes first because the unsigned subtraction would wrap for a suffix longer than
  // the text.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "a/b//" is trimmed to "a/b" and gives "b"; a text of separators only gives an empty string.
std::string LastComponent(std::string_view path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  size_t slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsValidIdentifier(std::string_view text) {
  for (char c : text) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::vector<std::string> SplitString(std::string_view text, char separator) {
  return SplitStringAny(text, std::string_view(&separator, 1));
}

// Empty pieces are kept: "a,,b" gives "a", "", "b", and an empty text gives one empty piece.
std::vector<std::string> SplitStringAny(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find_first_of(separators, start);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::vector<std::string> SplitWords(std::string_view text, std::string_view separators) {
  std::vector<std::string> words = SplitStringAny(text, separators);
  std::erase_if(words, [](const std::string& word) { return word.empty(); });
  return words;
}

std::set<std::string> SplitToSet(std::string_view text) {
  std::vector<std::string> words = SplitWords(text, " ,\t\n\r");
  return {std::make_move_iterator(words.begin()), std::make_move_iterator(words.end())};
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would match at `start` without advancing it, and the loop would never end.
  if (from.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start));
    out.append(to);
    // Matches do not overlap: replacing "aa" by "b" in "aaa" gives "ba".
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

bool IsEmailAddress(std::string_view text) {
  size_t at = text.find('@');
  if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) return false;
  size_t dot = text.rfind('.');
  if (dot == std::string_view::npos || dot < at + 2) return false;
  return dot + 1 < text.size();
}

bool IsValidName(std::string_view text) {
  if (text.empty()) return false;
  std::string_view allowed(kAllowedNameCharacters);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start = pos;
    bool valid = true;
    NextCodePoint(text, pos, &valid);
    if (!valid) return false;
    std::string_view character = text.substr(start, pos - start);
    // Matching whole encoded characters: a multi-byte sequence found in the list starts on one of
    // its characters, because UTF-8 lead bytes never appear inside another character.
    if (allowed.find(character) == std::string_view::npos) return false;
  }
  return true;
}

namespace {
constexpr uint32_t kHashSeed = 0x3d91b6e2;

inline uint32_t Rotl(uint32_t x, int r) { return (x << r) | (x >> (32 - r)); }
}  // namespace

uint32_t MurmurHash3Seeded(const void* bytes, size_t length, uint32_t seed) {
  const uint8_t* data = static_cast<const uint8_t*>(bytes);
  const uint32_t c1 = 0xcc9e2d51, c2 = 0x1b873593;
  uint32_t h = seed;
  size_t blocks = length / 4;
  for (size_t i = 0; i < blocks; ++i) {
    const uint8_t* p = data + i * 4;
    // Building the word byte by byte gives the same hash on any byte order and needs no aligned
    // input.
    uint32_t k = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    k *= c1;
    k = Rotl(k, 15);
    k *= c2;
    h ^= k;
    h = Rotl(h, 13);
    h = h * 5 + 0xe6546b64;
  }
  const uint8_t* tail = data + blocks * 4;
  uint32_t k = 0;
  // The cases fall through to gather the last one to three bytes. With 7 bytes, one block is mixed
  // above and case 3 takes the other three; a multiple of 4 skips the switch.
  switch (length & 3) {
    case 3: k ^= uint32_t(tail[2]) << 16; [[fallthrough]];
    case 2: k ^= uint32_t(tail[1]) << 8; [[fallthrough]];
    case 1:
      k ^= tail[0];
      k *= c1;
      k = Rotl(k, 15);
      k *= c2;
      h ^= k;
  }
  // Without the length, an empty input and a single zero byte would hash alike, since a zero tail
  // leaves `h` unchanged.
  h ^= static_cast<uint32_t>(length);
  h ^= h >> 16;
  h *= 0x85ebca6b;
  h ^= h >> 13;
  h *= 0xc2b2ae35;
  h ^= h >> 16;
  return h;
}

uint32_t MurmurHash3(const void* bytes, size_t length) { return MurmurHash3Seeded(bytes, length, kHashSeed); }

uint32_t HashString(std::string_view text) { return MurmurHash3(text.data(), text.size()); }

float StringToUnitFloat(std::string_view text) {
  // The quotient reaches about 4388, where a float resolves steps of 1/2048, so the fractions are
  // no finer than that for large hashes.
  float value = static_cast<float>(HashString(text)) / 978645.3125f;
  return value - std::floor(value);
}

std::string ErrorCodeToUtf8(int code) {
  char buffer[256];
  // The GNU form returns the message, which may or may not live in the buffer.
  const char* message = strerror_r(code, buffer, sizeof buffer);
  return message ? std::string(message) : std::string();
}

}  // namespace Vyr
