#pragma once
#include <map>
#include <string>

namespace Vyr {

class File;

// Localised texts by string name.
class StringTable {
 public:
  // Reads the statements of a string file; the number of strings read, -1 for a missing or empty file.
  int Load(File* file);
  void Clear() { strings_.clear(); }
  size_t Size() const { return strings_.size(); }

 private:
  std::map<std::string, std::string> strings_;
};

}  // namespace Vyr
