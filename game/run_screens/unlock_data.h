#pragma once
// The player's long-term unlock state, kept in the global progress file: cards and artifacts
// already presented, cosmetic and other typed unlocks, companions, torments and the highest torment
// level won.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vyr {
class ObjectSerializator;
}
class DskArtifactClass;
class DskCardClass;
class DskCharacterClass;
class DskTormentClass;

enum DskUnlockKind : uint8_t { UNLOCK_OUTFIT = 4, UNLOCK_VOICELINE = 5, UNLOCK_EMOTE = 6, UNLOCK_AVATAR = 7 };

struct DskUnlockEntry {
  uint8_t kind = 0;
  std::string name;
  bool operator==(const DskUnlockEntry&) const = default;
};

class DskUnlockData {
 public:
  static constexpr uint8_t kVersion = 2;

  // Reads or writes the record; a version above 2 fails before anything else is read, and a count
  // the bytes left cannot hold fails before any list is sized. Fields read keep their values.
  bool Serialize(Vyr::ObjectSerializator* serializator);
  // Stores the level; a level below the stored one is logged as a warning first.
  void SetMaxWonTorment(int32_t level);
  // Outfit entries named by an old name take the current one.
  void RenameOutfits();

  std::vector<std::string> characterUnlocks;
  std::vector<DskUnlockEntry> unlocks;
  std::optional<DskUnlockEntry> pendingUnlock;
  std::vector<std::string> unlockedCompanions;
  std::vector<std::string> unlockedTorments;
  int32_t maxWonTorment = 0;
};

// Old outfit names and the names they carry now.
const std::map<std::string, std::string>& DskOutfitRenames();

namespace DskUnlocks {
// The torment classes of the manager, in its order, whose names the current progress lists as unlocked.
std::vector<DskTormentClass*> GetUnlockedTormentClasses();
// Whether the unlock list holds an entry of that kind and name.
bool IsUnlocked(uint8_t kind, const std::string& name);
// Artifact classes owned by no class or by `cls`, with their unlock level in [minExp, maxExp], in
// artifact-manager order.
std::vector<DskArtifactClass*> GetArtifactsForCharacterClass(DskCharacterClass* cls, uint32_t minExp, uint32_t maxExp);
// A card of a shared group always; one of a class's group once that class's experience reaches its
// unlock level. A null card is not unlocked.
bool IsCardUnlocked(const DskCardClass* card);
// An artifact of no class (or "<Common>") always; one of a class once that class's experience reaches
// its unlock level. A null artifact is not unlocked.
bool IsArtifactUnlocked(const DskArtifactClass* artifact);
// Whether one of the card's available upgrades is unlocked.
bool HasUnlockedUpgrade(DskCardClass* card);
}  // namespace DskUnlocks

// A 32-bit count and that many strings; a count the bytes left cannot hold fails unsized.
bool DskSerializeStringList(Vyr::ObjectSerializator* serializator, std::vector<std::string>& strings);
