#pragma once
// What the program asked for by name and did not find: a package file, a string, a texture, a font,
// an effect, a sound, a hierarchy, an animation, a tileset, a tutorial. Each lookup that comes back
// empty enters its kind and name here, once, beside the warning it logs; the ledger outlives roots,
// so that a run can read at its end everything its content lacked.
#include <string>
#include <string_view>
#include <vector>

namespace Vyr::MissingResources {

struct Entry {
  std::string kind;  // "file", "string", "texture", ...
  std::string name;
  bool operator==(const Entry&) const = default;
};

// Enters `name` under `kind` unless it is there already. Safe from any thread.
void Note(std::string_view kind, std::string_view name);
// Every entry, in the order first noted.
std::vector<Entry> List();
void Clear();

}  // namespace Vyr::MissingResources
