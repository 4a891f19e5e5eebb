#pragma once
// The player's long-term unlock state, kept in the global progress file: cards and artifacts
// already presented, cosmetic and other typed unlocks, companions, torments and the highest torment
// level won.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class ObjectSerializator;
}
class DskArtifactClass;
class DskCardClass;
class DskCharacterClass;
class DskCompanionClass;
class DskTormentClass;

// What an unlock is, as saved entries, unlock items and the unlock popup name it.
enum DskUnlockKind : uint8_t {
  UNLOCK_CARD = 1,
  UNLOCK_ARTIFACT = 2,
  UNLOCK_COMPANION = 3,
  UNLOCK_OUTFIT = 4,
  UNLOCK_VOICELINE = 5,
  UNLOCK_EMOTE = 6,
  UNLOCK_AVATAR = 7,
  UNLOCK_TORMENT = 8,
  UNLOCK_TORMENT_LEVEL = 9,
  UNLOCK_ENDLESS = 10,
  UNLOCK_CHARACTER_CLASS = 11,
};

// An unlock candidate: its threshold value, its kind and the content object (or avatar wrapper);
// no object for torment levels and the endless game.
struct DskUnlockItem {
  uint32_t value = 0;
  uint8_t kind = 0;
  Vyr::StrongRef<Vyr::Object> object;
};

struct DskUnlockEntry {
  uint8_t kind = 0;
  std::string name;
  bool operator==(const DskUnlockEntry&) const = default;
};

class DskUnlockData {
 public:
  static constexpr uint8_t kVersion = 2;

  // Reads or writes the record; a version above 2 fails before anything else is read, and a count
  // the bytes left cannot hold fails before any list is sized. Fields read keep their values. Outfit
  // entries read under an old name take the current one.
  bool Serialize(Vyr::ObjectSerializator* serializator);
  // Stores the level; a level below the stored one is logged as a warning first.
  void SetMaxWonTorment(int32_t level);
  // Outfit entries named by an old name take the current one.
  void RenameOutfits();
  // The highest torment level a new hero may take: one above the highest won, at most the points
  // of all torments together.
  int32_t GetMaxSelectableTorment() const;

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
// The innate artifacts owned by no class or by `cls`, whatever their unlock level.
std::vector<DskArtifactClass*> GetStartingArtifactsForCharacterClass(DskCharacterClass* cls);
// The names of the unlock entries of that kind, sorted, each once.
std::set<std::string> GetUnlockedNamesOfKind(uint8_t kind);

// The class's artifacts, then its cards, reached with `experience` that were never presented.
std::vector<DskUnlockItem> GetNewCharacterUnlocks(DskCharacterClass* cls, uint32_t experience);
// The class's artifact or card with the highest unlock level below `value` (the first of equals,
// artifacts before cards); none below 0.
std::optional<DskUnlockItem> GetPreviousUnlockThreshold(DskCharacterClass* cls, uint32_t value);
// The class's artifact or card with the lowest unlock level above `value` (the first of equals).
std::optional<DskUnlockItem> GetNextUnlockThreshold(DskCharacterClass* cls, uint32_t value);
// Appends the companion when its rarity and unlock level are set, `score` reaches that level and
// it is not unlocked yet.
void CollectCompanionUnlock(uint32_t score, DskCompanionClass* companion, std::vector<DskUnlockItem>& out);
// What a run won at torment `level` opens among the torments not unlocked yet: every torment to be
// unlocked first at the next level, else one torment of at most the next level's points, chosen at
// random, preferring the next level's points while no unlocked torment has them.
std::vector<DskTormentClass*> PickTormentsToUnlock(int32_t level);
// What a standard run won at torment `level` by the hero saved as `currentSaveId` unlocks beyond its
// class: a torment level first won, then, when no other saved hero has won a run, the endless game
// and the classes that are not open from the start.
std::vector<DskUnlockItem> GetSpecialUnlocks(int32_t level, const std::string& currentSaveId);
}  // namespace DskUnlocks

// A 32-bit count and that many strings; a count the bytes left cannot hold fails unsized.
bool DskSerializeStringList(Vyr::ObjectSerializator* serializator, std::vector<std::string>& strings);
