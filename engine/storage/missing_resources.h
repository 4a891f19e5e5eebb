#pragma once
// What the program asked for by name and did not find: a package file, a string, a texture, a font,
// an effect, a sound, a hierarchy, an animation, a tileset, a tutorial. Each lookup that comes back
// empty enters its kind and name here, once, beside the warning it logs; the ledger outlives roots,
// so that a run can read at its end everything its content lacked. Beside it, the resources that
// were found but could not be read (an image that does not decode): the damaged-files notices read
// their count.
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

namespace Vyr::DamagedResources {

// Enters `name` under `kind`; true the first time, so a failure that repeats is reported once.
// Safe from any thread.
bool Note(std::string_view kind, std::string_view name);
// How many were entered since the program started: a reader compares it with what it saw before.
size_t Count();

}  // namespace Vyr::DamagedResources
