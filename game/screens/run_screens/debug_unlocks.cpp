/*
 * Sets the player's lasting unlock progress to everything or nothing, with one static command for
 * each area and direction, offered as named function properties. Each command gets the progress
 * through BeginChange, which also requests the save, and changes nothing when there is no game.
 * The unlocking commands work out what to grant from the loaded content and raise the scores to
 * the highest requirement they find, while the locking commands clear the lists and reset the
 * records of each class.
 */
#include "game/screens/run_screens/debug_unlocks.h"

#include <algorithm>
#include <limits>

#include "engine/core/property.h"
#include "engine/storage/log.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/cosmetic_unlocks.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/unlock_sequence.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "game/screens/run_screens/unlock_sequence_widget.h"

namespace {
using U = DskDebugUnlocks;

// A null name is replaced first, because a std::string must not be built from a null pointer.
Vyr::Object* CreateNamed(const char* name) { return new DskDebugUnlocks(name ? name : "unnamed"); }
Vyr::RefObj* CreateDefault() { return new DskDebugUnlocks("unnamed"); }

// Returns a copy of the member list, empty without a manager, so the callers' loops then simply do
// nothing.
std::vector<DskCharacterClass*> CharacterClasses() {
  DskCharacterManager* manager = DskCharacterManager::Instance();
  if (!manager) return {};
  return {manager->Classes().Members().begin(), manager->Classes().Members().end()};
}

// Keeps each name in the list once, so unlocking a class again does not add its cards and
// artifacts twice.
void AddName(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// The global progress a command changes; the change is saved on the game's next update.
DskUnlockData* BeginChange() {
  // The result points into the game's own data, so callers must not delete it. A result that is
  // not null also proves that the game exists, which the commands rely on when they fetch it
  // again.
  DuskvaneGame* game = DuskvaneGame::Instance();
  if (!game) return nullptr;
  game->SetPendingSave(true);
  return &game->GetDuskvaneData().unlockData;
}
}  // namespace

void DskDebugUnlocks::RegisterProperties(Vyr::CppClass* cls) {
  const struct {
    const char* name;
    void (*command)();
  } commands[] = {
      {"Unlock all cosmetics", &U::UnlockAllCosmetics},
      {"Lock all cosmetics", &U::LockAllCosmetics},
      {"Unlock all character unlocks", &U::UnlockAllCharacterUnlocks},
      {"Lock all character unlocks", &U::LockAllCharacterUnlocks},
      {"Unlock all companions", &U::UnlockAllCompanions},
      {"Lock all companions", &U::LockAllCompanions},
  };
  // The table is gone once this function returns, so each lambda copies its function pointer. The
  // commands are static, and the object passed in is ignored.
  for (const auto& command : commands)
    cls->AddFunctionProperty(new Vyr::FunctionProperty<U>(command.name, [run = command.command](U&) { run(); }));
}

VYR_IMPLEMENT_CLASS(DskDebugUnlocks, "DskDebugUnlocks", &CreateNamed, &CreateDefault, nullptr,
                    &DskDebugUnlocks::RegisterProperties, VYR_BASE(DskDebugUnlocks, Vyr::Object))

void DskDebugUnlocks::UnlockAllCosmetics() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskDebugUnlocks::UnlockAllCosmetics");
  // The locked items are gathered before anything is added, so the loop runs over a list that its
  // own additions do not change.
  const std::vector<DskUnlockItem> locked = DskCosmeticUnlocks::GetLockedCosmetics(0, true);
  DskUnlockData* unlocks = BeginChange();
  if (!unlocks) return;
  for (const DskUnlockItem& item : locked) {
    // An item without an object is stored with its kind and an empty name.
    unlocks->unlocks.push_back(DskUnlockEntry{item.kind, item.object ? item.object->GetName() : std::string()});
    if (item.kind == UNLOCK_AVATAR) DskUnlockSequenceWidget::AddMetascoreForNextAvatar();
  }
}

void DskDebugUnlocks::LockAllCosmetics() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskDebugUnlocks::LockAllCosmetics");
  if (DskUnlockData* unlocks = BeginChange()) {
    unlocks->unlocks.clear();
    // A pending unlock is kept apart from the list, so clearing the list alone would leave it
    // behind.
    unlocks->pendingUnlock.reset();
  }
}

// Does not request a save itself; UnlockAllCharacterUnlocks has already done so through
// BeginChange.
void DskDebugUnlocks::UnlockClass(DskCharacterClass* cls) {
  DuskvaneGame* game = DuskvaneGame::Instance();
  if (!game || !cls) return;
  DskUnlockData& unlocks = game->GetDuskvaneData().unlockData;
  // The largest value as upper bound keeps the level range from leaving out any card or artifact.
  constexpr uint32_t kAnyLevel = std::numeric_limits<uint32_t>::max();
  uint32_t highest = 0;
  for (DskArtifactClass* artifact : DskUnlocks::GetArtifactsForCharacterClass(cls, 0, kAnyLevel)) {
    highest = std::max(highest, artifact->unlockExp);
    AddName(unlocks.characterUnlocks, artifact->GetName());
  }
  std::vector<DskCardClass*> cards;
  if (DskCardManager* manager = DskCardManager::Instance())
    manager->CollectCardPool(cls->GetName().c_str(), 0, kAnyLevel, cards);
  for (DskCardClass* card : cards) {
    highest = std::max(highest, card->unlockExp);
    AddName(unlocks.characterUnlocks, card->GetName());
  }
  DskClassUnlockRecord& progress = game->GetClassProgress(cls->GetName());
  // Replaces the old experience instead of adding to it. With artifacts at 100 and 300 and a card
  // at 250 it becomes 300, enough for all three; a class with no content gets 0.
  progress.experience = highest;
  progress.classUnlocked = true;
}

void DskDebugUnlocks::UnlockAllCharacterUnlocks() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskDebugUnlocks::UnlockAllCharacterUnlocks");
  DskUnlockData* unlocks = BeginChange();
  if (!unlocks) return;
  for (DskCharacterClass* cls : CharacterClasses()) UnlockClass(cls);
  DskTormentManager* torments = DskTormentManager::Instance();
  // Without a torment manager the highest won torment is written as 0, not left as it was.
  unlocks->SetMaxWonTorment(torments ? torments->GetTotalTormentPoints() : 0);
  if (torments)
    for (DskTormentClass* torment : torments->Regular().Members()) unlocks->unlockedTorments.push_back(torment->GetName());
}

void DskDebugUnlocks::LockAllCharacterUnlocks() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskDebugUnlocks::LockAllCharacterUnlocks");
  DskUnlockData* unlocks = BeginChange();
  if (!unlocks) return;
  DuskvaneGame* game = DuskvaneGame::Instance();
  for (DskCharacterClass* cls : CharacterClasses()) {
    DskClassUnlockRecord& progress = game->GetClassProgress(cls->GetName());
    progress.experience = 0;
    // A class that is available from the start keeps its flag, so locking does not take it away.
    if (!cls->IsUnlockedFromStart()) progress.classUnlocked = false;
  }
  unlocks->SetMaxWonTorment(0);
  unlocks->unlockedTorments.clear();
  // One list holds the card and artifact names of all classes, so it is cleared once, outside the
  // loop.
  unlocks->characterUnlocks.clear();
}

void DskDebugUnlocks::UnlockAllCompanions() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskDebugUnlocks::UnlockAllCompanions");
  DskUnlockData* unlocks = BeginChange();
  if (!unlocks) return;
  // Emptied first because the names below are added without a check for duplicates.
  unlocks->unlockedCompanions.clear();
  uint32_t highest = 0;
  if (DskCompanionManager* companions = DskCompanionManager::Instance())
    for (DskCompanionClass* companion : companions->Companions().Members()) {
      // A companion whose class name matches no character class is skipped entirely, so it does
      // not raise the score either.
      if (!companion || !DskCharacterManager::FindByName(companion->className)) continue;
      const uint32_t exp = companion->GetUnlockExp();
      highest = std::max(highest, exp);
      // A companion that needs no experience is not listed. With requirements of 0, 50 and 120,
      // two names go in and the score becomes 120.
      if (exp > 0) unlocks->unlockedCompanions.push_back(companion->GetName());
    }
  DuskvaneGame* game = DuskvaneGame::Instance();
  // Each class gets the same score, the highest over all companions, whichever class a companion
  // belongs to.
  for (DskCharacterClass* cls : CharacterClasses()) game->GetClassProgress(cls->GetName()).companionScore = highest;
}

void DskDebugUnlocks::LockAllCompanions() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskDebugUnlocks::LockAllCompanions");
  DskUnlockData* unlocks = BeginChange();
  if (!unlocks) return;
  DuskvaneGame* game = DuskvaneGame::Instance();
  // Only the companion score is reset; the experience and availability of the class stay as they
  // are.
  for (DskCharacterClass* cls : CharacterClasses()) game->GetClassProgress(cls->GetName()).companionScore = 0;
  unlocks->unlockedCompanions.clear();
}
