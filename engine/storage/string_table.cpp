/*
 * Loads name = "value" text files into a table, looks strings up by name and fills numbered places
 * in patterns. Load parses into a map of its own and then merges it under the exclusive lock.
 * GetString enters a placeholder text for an unknown name, and MissingNames later finds such
 * entries by that text. FormatStringN works on a pattern and texts passed to it and does not touch
 * the table.
 */
#include "engine/storage/string_table.h"

#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"

namespace Vyr {

namespace {
constexpr size_t kLongName = 64;

bool IsBlank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

bool IsColourDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// One pass over a string file's text.
class StringFileParser {
 public:
  // Text and map are held by view and reference, so both must outlive the parser.
  StringFileParser(std::string_view text, std::string fileName, std::map<std::string, std::string>& strings)
      : text_(text), fileName_(std::move(fileName)), strings_(strings) {}

  // Returns the number of definitions read. The first syntax error ends the pass, but definitions
  // before it stay in the map. A repeated name replaces the earlier value and is counted again.
  int Run() {
    // Steps over a UTF-8 byte order mark, which would otherwise become part of the first name.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    int count = 0;
    while (true) {
      if (!SkipBlanksAndComments()) break;
      // A name runs up to a blank or '=', so A="x" and A = "x" read alike. Text that starts with
      // '=' gives an empty name, which is rejected below.
      size_t start = pos_;
      while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != '=') ++pos_;
      std::string name(text_.substr(start, pos_ - start));
      if (name.empty()) {
        SyntaxError("%s -> Bad file syntax. Statement must start with a string name.", fileName_.c_str());
        break;
      }
      // Only a warning: the long name is still stored.
      if (name.size() > kLongName) {
        Log(LOG_WARNING, "%s -> %s string name is over 64 characters long. Please consider using shorter names...",
            fileName_.c_str(), name.c_str());
        LogLastName();
      }
      // Text that ends after a name, or after its '=', stops the pass without a message, and the
      // unfinished statement is not counted.
      if (!SkipBlanksAndComments()) break;
      if (text_[pos_] != '=') {
        SyntaxError("%s -> Bad file syntax. Statement <%s> must be followed by a = sign (", fileName_.c_str(),
                    name.c_str());
        break;
      }
      ++pos_;
      if (!SkipBlanksAndComments()) break;
      if (text_[pos_] != '"') {
        SyntaxError("%s -> Bad file syntax. String definition <%s> must start with \"", fileName_.c_str(),
                    name.c_str());
        break;
      }
      ++pos_;
      std::string value;
      if (!ReadQuoted(value)) {
        Log(LOG_ERROR, "%s -> Bad file syntax. String <%s> is not closed with \" before the end of the file",
            fileName_.c_str(), name.c_str());
        LogLastName();
        break;
      }
      // Set only after a complete definition, so an error message points to the last good entry
      // before the trouble.
      lastName_ = name;
      strings_[name] = std::move(value);
      ++count;
    }
    return count;
  }

 private:
  // Skips blanks and comments; false at the end of the text.
  bool SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (IsBlank(c)) {
        ++pos_;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r' && text_[pos_] != '\t') ++pos_;
      } else {
        return true;
      }
    }
    return false;
  }

  // Reads up to the closing quote; false when the text ends first.
  bool ReadQuoted(std::string& value) {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        return true;
      }
      // A line break inside quotes becomes one space, and the blanks and comments after it are
      // dropped: "one", a break, four spaces and "two" give "one two". An end of text reached here
      // is caught by the loop condition.
      if (c == '\n' || c == '\r') {
        value += ' ';
        SkipBlanksAndComments();
        continue;
      }
      if (c == '\\' && pos_ + 1 < text_.size()) {
        char next = text_[pos_ + 1];
        if (next == 'n' || next == 't') {
          value += next == 'n' ? '\n' : '\t';
          pos_ += 2;
          ReadColourCode(value);
          continue;
        }
        // An escaped quote joins the value instead of closing it.
        if (next == '"') {
          value += '"';
          pos_ += 2;
          continue;
        }
        // Any other escape keeps its backslash; the next character is read as usual.
        value += '\\';
        // Keeping the backslash lets places such as \1 reach FormatStringN intact.
        ++pos_;
        continue;
      }
      value += c;
      ++pos_;
    }
    return false;
  }

  // A colour code may follow a \n or \t escape: "^^", or "^" and six capital hexadecimal digits.
  void ReadColourCode(std::string& value) {
    if (pos_ >= text_.size() || text_[pos_] != '^') return;
    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '^') {
      value += "^^";
      pos_ += 2;
      return;
    }
    // The caret and six digits make seven characters, so the length is checked before any digit is
    // looked at. A valid code is copied into the value with its caret.
    bool valid = pos_ + 7 <= text_.size();
    for (size_t i = 1; valid && i < 7; ++i) valid = IsColourDigit(text_[pos_ + i]);
    if (valid) {
      value.append(text_.substr(pos_, 7));
      pos_ += 7;
      return;
    }
    Log(LOG_ERROR, " %s Bad file synatx. Bad color syntax", fileName_.c_str());
    LogLastName();
    // The malformed code is left out of the value; the clamp keeps pos_ within the text.
    pos_ = std::min(pos_ + 7, text_.size());
  }

  template <class... Args>
  void SyntaxError(const char* format, Args... args) {
    Log(LOG_WARNING, format, args...);
    LogLastName();
  }

  void LogLastName() { Log(LOG_ERROR, "Last name %s", lastName_.c_str()); }

  std::string_view text_;
  std::string fileName_;
  std::map<std::string, std::string>& strings_;
  size_t pos_ = 0;
  std::string lastName_;
};
}  // namespace

// Returns -1 when there is no file, the read fails or the file is empty; otherwise the count of
// definitions parsed, including those the prefix keeps out. With prefix "Mod_", a file defining
// Mod_A twice and B once returns 3, stores one string and sets refused to 1.
int StringTable::Load(File* file, std::string_view namePrefix, int* refused) {
  if (!file) return -1;
  std::string bytes;
  if (!ReadWholeFile(file, bytes, kMaxTextFileBytes) || bytes.empty()) return -1;
  std::string_view text(bytes);
  text = text.substr(0, text.find('\0'));  // the text ends at the first zero byte
  // Parsing fills this local map first, so the table is locked only for the merge.
  std::map<std::string, std::string> read;
  int result = StringFileParser(text, file->GetName(), read).Run();
  int others = 0;
  {
    std::unique_lock lock(lock_);
    for (auto& [name, value] : read) {
      if (StartsWith(name, namePrefix))
        strings_[name] = std::move(value);
      else
        ++others;
    }
  }
  // Without a prefix, or after a -1 return, the caller's variable is left unchanged.
  if (refused && !namePrefix.empty()) *refused = others;
  return result;
}

// A known name needs only the shared lock, so lookups can run side by side. An unknown name gets
// the placeholder text, which a later Load can replace.
const std::string& StringTable::GetString(const std::string& name) {
  {
    std::shared_lock lock(lock_);
    auto it = strings_.find(name);
    if (it != strings_.end()) return it->second;
  }
  std::unique_lock lock(lock_);
  // Another thread may have added the name between the two locks; emplace then keeps that entry,
  // and the miss is noted only by the thread that entered it.
  auto [it, entered] = strings_.emplace(name, "String not found:" + name);
  if (entered) MissingResources::Note("string", name);
  return it->second;
}

std::vector<std::string> StringTable::MissingNames() const {
  std::shared_lock lock(lock_);
  std::vector<std::string> missing;
  for (const auto& [name, text] : strings_)
    if (text.size() == 17 + name.size() && text.starts_with("String not found:") && text.ends_with(name))
      missing.push_back(name);
  return missing;
}

// Replaces \1 to \9 with the texts of those numbers: "\2 of \1" with "10" and "3" gives "3 of 10".
// The returned string is overwritten by the thread's next call, so neither the pattern nor a text
// may be a view of an earlier result.
const std::string& FormatStringN(std::string_view pattern, int count, const std::string_view* texts) {
  // One per thread: the almanac's worker fills its counts while the main thread formats its own.
  static thread_local std::string result = [] {
    std::string s;
    s.reserve(1024);
    return s;
  }();
  result.clear();
  size_t pos = 0;
  while (pos < pattern.size()) {
    if (pattern[pos] != '\\') {
      size_t start = pos;
      NextCodePoint(pattern, pos);
      result.append(pattern.substr(start, pos - start));
      continue;
    }
    // One digit is taken, so \12 means text 1 followed by a 2. A number above count adds nothing,
    // and a backslash before anything else is copied as it stands.
    if (pos + 1 < pattern.size() && pattern[pos + 1] >= '1' && pattern[pos + 1] <= '9') {
      int number = pattern[pos + 1] - '0';
      if (number <= count) result.append(texts[number - 1]);
      pos += 2;
      continue;
    }
    result += '\\';
    ++pos;
  }
  return result;
}

}  // namespace Vyr
