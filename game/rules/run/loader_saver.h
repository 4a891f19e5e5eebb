#pragma once
// The hero files and the global progress file of the current profile. Heroes live in twelve slot
// folders ("slot_1" to "slot_12"): odd kinds hold living heroes (".dat"), even kinds dead ones
// (".dat_dead"). Saves and removals are queued save blocks; listings and loads wait for them.
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Vyr {
class VectorFile;
}  // namespace Vyr
class DskCharacterInstanceBase;
class DskDuskvaneData;

namespace DskLoaderSaver {

constexpr int kSlotKinds = 12;

std::string SlotFolder(int kind);
const char* Extension(int kind);
std::string FileName(int kind, const std::string& saveId);
// A hero file's name: 14 digits, then ".dat" or ".dat_dead" and nothing else.
bool IsCharacterFileName(const std::string& name);
// The names of the regular files in the kind's folder, after every queued save has run.
std::vector<std::string> ListFiles(int kind);
// The save ids of the kind's files (names longer than the extension lose as many characters).
std::vector<std::string> ListSaveIds(int kind);

void LoadCharacters(Vyr::Object* parent, Vyr::VyrGroup group, int kind);
// Loads one file into the parent's group. A file whose bytes are unusable is kept aside by the
// save manager and leaves the folder: a checksum that does not match, a trailer lost from a file
// of the current record version, a tree that ends early or a root of another kind.
bool LoadCharacter(Vyr::Object* parent, Vyr::VyrGroup group, int kind, const std::string& name);
// The hero in a hero file's bytes, checked, validated and given its save id and earlier-endless
// flag; null, with the reason logged, when refused. `damaged` tells that the bytes themselves were
// refused, not the hero they hold.
Vyr::StrongRef<DskCharacterInstanceBase> ReadCharacterFile(Vyr::VectorFile* file, int kind, const std::string& name,
                                                           bool* damaged);
// Queues the hero's file in the kind's folder and the removal of its files from every other
// folder; false, queuing nothing, when the hero cannot be serialized. A hero without a stored save
// id takes this one, moved on by whole seconds past any id a hero file already has.
bool SaveCharacter(DskCharacterInstanceBase* hero, int kind, const std::string& saveId);
void DeleteCharacter(const std::string& saveId);

// True when there is no file or it was read whole and its checksum matches; the record changes
// only then.
bool LoadDuskvaneData(DskDuskvaneData& data);
// The same for the file's bytes.
bool ReadDuskvaneData(Vyr::VectorFile* file, DskDuskvaneData& data);
// Queues the file; false, queuing nothing, when a field could not be serialized.
bool SaveDuskvaneData(DskDuskvaneData& data);

}  // namespace DskLoaderSaver
