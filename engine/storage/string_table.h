#pragma once
// The table of localised texts read from string files.
#include <algorithm>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Vyr {

class File;

// Localised texts by string name, filled from ".utf8" string files of statements
//   name = "text"
// with "#" comments, escapes (\n, \t, \"), colour codes after \n and \t, and texts that continue on
// the next line. A later definition of a name replaces the earlier one. Threads that load while the
// main thread draws read it too: one lock guards the table (lookups shared, changes exclusive), and a
// file is parsed outside it.
class StringTable {
 public:
  // Parses one string file into the table: the number of statements read (a redefinition counts),
  // -1 when there is no file or it is empty. A syntax error stops the file and keeps what was read.
  // With a name prefix only the names that begin with it join the table; `refused` (when given)
  // counts the others.
  int Load(File* file, std::string_view namePrefix = {}, int* refused = nullptr);
  // The text of the name. A missing name gets the entry "String not found:<name>", which is returned
  // and exists from then on. The reference stays valid until the table is cleared.
  const std::string& GetString(const std::string& name);
  bool HasString(const std::string& name) const {
    std::shared_lock lock(lock_);
    return strings_.count(name) != 0;
  }
  void Clear() {
    std::unique_lock lock(lock_);
    strings_.clear();
  }
  size_t Size() const {
    std::shared_lock lock(lock_);
    return strings_.size();
  }
  // The names asked for that no file defined, each holding its "String not found:" text.
  std::vector<std::string> MissingNames() const;

 private:
  mutable std::shared_mutex lock_;
  std::map<std::string, std::string> strings_;
};

// Fills the placeholders \1 to \9 of the pattern with the texts (\1 is the first); a placeholder with
// no text is dropped, any other backslash stays. The result is one string per thread, overwritten
// by that thread's next call: copy it to keep it.
const std::string& FormatStringN(std::string_view pattern, int count, const std::string_view* texts);
template <class... Texts>
const std::string& FormatString(std::string_view pattern, int count, const Texts&... texts) {
  const std::string_view views[] = {std::string_view(texts)..., std::string_view()};
  return FormatStringN(pattern, std::min(count, static_cast<int>(sizeof...(Texts))), views);
}

}  // namespace Vyr
