/*
 * Saves and loads the player's unlock progress and works out from it what is open. Two sources
 * decide: named entries held in DskUnlockData, and, for cards and artifacts owned by a class, that
 * class's experience measured against an unlock level. Queries that need the current game reach it
 * through DskGameEdges::Game() and treat a missing game as nothing listed or no experience.
 * Loading and saving share one routine, so the order of its steps is the stored format; old outfit
 * names are replaced while loading, which lets later lookups compare current names only.
 */
#include "game/rules/run/unlock_data.h"

#include <algorithm>

#include "engine/core/object_serializator.h"
#include "engine/storage/root.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/class_unlock_record.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/run_event.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"

bool DskSerializeStringList(Vyr::ObjectSerializator* s, std::vector<std::string>& strings) {
  uint32_t count = static_cast<uint32_t>(strings.size());
  if (!s->Serialize32(&count, 1)) return false;
  if (s->IsLoading()) {
    // Four bytes is the least a string is counted as, so a count of 1000 needs at least 4000 bytes
    // left. The check has to precede the resize, or a damaged count could demand a huge
    // allocation.
    if (!Vyr::CountFits(s, count, 4)) return false;
    strings.resize(count);
  }
  bool ok = true;
  // The call stands left of && so that it still runs after an earlier failure; one failed string
  // makes the whole result false.
  for (std::string& text : strings) ok = s->SerializeString(text) && ok;
  return ok;
}

namespace {

bool SerializeEntry(Vyr::ObjectSerializator* s, DskUnlockEntry& entry) {
  return s->SerializeBytes(&entry.kind, 1) && s->SerializeString(entry.name);
}

}  // namespace

bool DskUnlockData::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  // The version test applies to loading alone, as a save writes kVersion itself. Older versions
  // pass and are told apart at the end.
  if (!s->SerializeBytes(&version, 1) || (s->IsLoading() && version > kVersion)) return false;
  if (!DskSerializeStringList(s, characterUnlocks)) return false;
  uint32_t count = static_cast<uint32_t>(unlocks.size());
  if (!s->Serialize32(&count, 1)) return false;
  if (s->IsLoading()) {
    // Five bytes is the least for an entry: its kind byte plus the four counted for a string.
    if (!Vyr::CountFits(s, count, 5)) return false;
    unlocks.resize(count);
  }
  for (DskUnlockEntry& entry : unlocks)
    if (!SerializeEntry(s, entry)) return false;
  bool present = pendingUnlock.has_value();
  if (!DskRecord::SerializeBool(s, present)) return false;
  if (present) {
    // An empty entry has to exist before the optional is dereferenced to read into it.
    if (s->IsLoading()) pendingUnlock = DskUnlockEntry{};
    if (!SerializeEntry(s, *pendingUnlock)) return false;
  }
  // Both places that hold entries, the list and the pending one, have been read by now, so a
  // single pass covers them.
  if (s->IsLoading()) RenameOutfits();
  // The level travels as unsigned because Serialize32 works on uint32_t; the cast back restores
  // it, and when saving it leaves the field as it was.
  uint32_t maxWon = static_cast<uint32_t>(maxWonTorment);
  if (!DskSerializeStringList(s, unlockedTorments) || !s->Serialize32(&maxWon, 1)) return false;
  maxWonTorment = static_cast<int32_t>(maxWon);
  // Companions were added with version 2 and come last, so a version 1 record ends before them:
  // loading succeeds and leaves unlockedCompanions untouched. New fields belong after this point,
  // behind a version check of their own.
  return version < 2 || DskSerializeStringList(s, unlockedCompanions);
}

void DskUnlockData::SetMaxWonTorment(int32_t level) {
  if (level < maxWonTorment)
    Vyr::Log(Vyr::LOG_WARNING, "DskUnlockData::SetMaxWonTorment -> Setting: %d, current: %d, investigate", level,
             maxWonTorment);
  maxWonTorment = level;
}

int32_t DskUnlockData::GetMaxSelectableTorment() const {
  DskTormentManager* torments = DskTormentManager::Instance();
  const int32_t total = torments ? torments->GetTotalTormentPoints() : 0;
  // The sum is taken in 64 bits so that adding one to the largest level cannot overflow. With 20
  // points in total, a best win of 4 gives 5, and a best win of 20 stays at 20. Without a manager
  // the total is 0, so no level above 0 is offered.
  return static_cast<int32_t>(std::min<int64_t>(total, int64_t(maxWonTorment) + 1));
}

void DskUnlockData::RenameOutfits() {
  const auto& renames = DskOutfitRenames();
  auto rename = [&renames](DskUnlockEntry& entry) {
    // Other kinds keep their names even when they match an old outfit name such as "Knight".
    if (entry.kind != UNLOCK_OUTFIT) return;
    if (auto it = renames.find(entry.name); it != renames.end()) entry.name = it->second;
  };
  for (DskUnlockEntry& entry : unlocks) rename(entry);
  if (pendingUnlock) rename(*pendingUnlock);
}

const std::map<std::string, std::string>& DskOutfitRenames() {
  // Built on the first call and shared afterwards, so the returned reference stays valid. Keys are
  // case-sensitive and no new name is also a key, which makes renaming an entry twice harmless.
  static const std::map<std::string, std::string> renames = {
      {"EternalStudent", "eternal_student"}, {"Archmage", "archmage"},   {"Duelist", "duelist"},
      {"Berserker", "berserker"},            {"Wizard", "wizard"},       {"Mercenary", "mercenary"},
      {"Heroine", "heroine"},                {"GoldenGirl", "golden_girl"}, {"Champion", "champion"},
      {"Barbarian", "barbarian"},            {"Templar", "templar"},     {"Battlemage", "battlemage"},
      {"Knight", "knight"},                  {"Cleric", "cleric"},       {"Summoner", "summoner"},
      {"Warlock", "warlock"},                {"WarriorPrincess", "warrior_princess"},
      {"Shadowdancer", "shadowdancer"},      {"Reprobate", "reprobate"}, {"Archeress", "archeress"}};
  return renames;
}

std::vector<DskTormentClass*> DskUnlocks::GetUnlockedTormentClasses() {
  std::vector<DskTormentClass*> result;
  IDskGame* game = DskGameEdges::Game();
  DskTormentManager* manager = DskTormentManager::Instance();
  if (!game || !manager) return result;
  const std::vector<std::string>& names = game->GetDuskvaneData().unlockData.unlockedTorments;
  // Walking the manager rather than the saved names gives its order, drops names that no longer
  // have a class and ignores repeated names.
  for (DskTormentClass* cls : manager->Regular().Members())
    if (std::find(names.begin(), names.end(), cls->GetName()) != names.end()) result.push_back(cls);
  return result;
}

// Looks at the saved list alone. For cards and artifacts this can differ from IsCardUnlocked and
// IsArtifactUnlocked, which compare experience and never consult the list.
bool DskUnlocks::IsUnlocked(uint8_t kind, const std::string& name) {
  IDskGame* game = DskGameEdges::Game();
  if (!game) return false;
  for (const DskUnlockEntry& entry : game->GetDuskvaneData().unlockData.unlocks)
    if (entry.kind == kind && entry.name == name) return true;
  return false;
}

std::vector<DskArtifactClass*> DskUnlocks::GetArtifactsForCharacterClass(DskCharacterClass* cls, uint32_t minExp,
                                                                         uint32_t maxExp) {
  std::vector<DskArtifactClass*> out;
  DskArtifactManager* manager = DskArtifactManager::Instance();
  if (!manager || !cls) return out;
  for (DskArtifactClass* artifact : manager->Artifacts().Members())
    if (artifact && (artifact->className.empty() || artifact->className == cls->GetName()) &&
        artifact->unlockExp >= minExp && artifact->unlockExp <= maxExp)
      out.push_back(artifact);
  return out;
}

namespace {

// An artifact of this class name belongs to every class and is listed for none.
constexpr const char* kEveryClass = "<Common>";

// A class without a record has no experience.
uint32_t ClassExperience(const std::string& className) {
  IDskGame* game = DskGameEdges::Game();
  // The record is checked for before it is fetched. The fallback of 0 still opens content whose
  // unlock level is 0.
  return game && game->HasClassProgress(className) ? game->GetClassProgress(className).experience : 0;
}

}  // namespace

bool DskUnlocks::IsCardUnlocked(const DskCardClass* card) {
  if (!card) return false;
  const std::string key = card->GetGroupClass();
  // A card without a group class skips the lookup and is measured against the largest signed
  // 32-bit value, which satisfies any level up to that number.
  const uint32_t experience = key.empty() ? 2147483647u : ClassExperience(key);
  return card->unlockExp <= experience;
}

bool DskUnlocks::IsArtifactUnlocked(const DskArtifactClass* artifact) {
  if (!artifact) return false;
  // Has to come before the lookup, which would otherwise take "<Common>" for the name of a class.
  if (artifact->className.empty() || artifact->className == kEveryClass) return true;
  return ClassExperience(artifact->className) >= artifact->unlockExp;
}

std::vector<DskArtifactClass*> DskUnlocks::GetStartingArtifactsForCharacterClass(DskCharacterClass* cls) {
  std::vector<DskArtifactClass*> out;
  DskArtifactManager* manager = DskArtifactManager::Instance();
  if (!manager || !cls) return out;
  for (DskArtifactClass* artifact : manager->Artifacts().Members())
    if (artifact && (artifact->className.empty() || artifact->className == cls->GetName()) &&
        artifact->type == DskArtifactClass::TYPE_INNATE)
      out.push_back(artifact);
  return out;
}

std::set<std::string> DskUnlocks::GetUnlockedNamesOfKind(uint8_t kind) {
  std::set<std::string> names;
  if (IDskGame* game = DskGameEdges::Game())
    for (const DskUnlockEntry& entry : game->GetDuskvaneData().unlockData.unlocks)
      if (entry.kind == kind) names.insert(entry.name);
  return names;
}

bool DskUnlocks::HasUnlockedUpgrade(DskCardClass* card) {
  if (!card) return false;
  for (DskCardClass* upgrade : card->GetAvailableUpgrades())
    if (IsCardUnlocked(upgrade)) return true;
  return false;
}
