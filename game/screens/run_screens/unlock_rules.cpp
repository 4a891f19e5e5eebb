// What a finished run unlocks: the cards and artifacts its class reached, the thresholds around an
// experience, companions, torments and the unlocks of a first victory.
#include <algorithm>
#include <limits>

#include "engine/storage/random_engine.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/common/gui_helpers.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"

namespace {

// Both ends of an unlock range are inclusive, so this value as maxExp leaves out no uint32_t
// level.
constexpr uint32_t kNoUpperBound = std::numeric_limits<uint32_t>::max();

// Null without a running game. GetNewCharacterUnlocks and CollectCompanionUnlock then treat
// nothing as unlocked yet, while PickTormentsToUnlock and GetSpecialUnlocks return empty lists.
DskUnlockData* CurrentUnlocks() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  return game ? &game->GetDuskvaneData().unlockData : nullptr;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The class's artifacts, then its card pool, with unlock levels in [minExp, maxExp], as items.
std::vector<DskUnlockItem> ClassUnlocksInRange(DskCharacterClass* cls, uint32_t minExp, uint32_t maxExp) {
  // Artifacts go in before cards, and callers depend on it: Best and a stable sort both keep this
  // order between items of equal level.
  std::vector<DskUnlockItem> items;
  if (!cls) return items;
  for (DskArtifactClass* artifact : DskUnlocks::GetArtifactsForCharacterClass(cls, minExp, maxExp))
    items.push_back({artifact->unlockExp, UNLOCK_ARTIFACT, Vyr::StrongRef<Vyr::Object>(artifact)});
  std::vector<DskCardClass*> cards;
  if (DskCardManager* manager = DskCardManager::Instance())
    manager->CollectCardPool(cls->GetName().c_str(), minExp, maxExp, cards);
  for (DskCardClass* card : cards)
    items.push_back({card->unlockExp, UNLOCK_CARD, Vyr::StrongRef<Vyr::Object>(card)});
  return items;
}

// The first item that `better` prefers to every item before it.
template <class Better>
std::optional<DskUnlockItem> Best(const std::vector<DskUnlockItem>& items, Better better) {
  // Both callers pass a strict comparison, so a tie keeps the earlier item: an artifact and a card
  // that both stand at 300 give the artifact. An empty list gives nullopt.
  std::optional<DskUnlockItem> best;
  for (const DskUnlockItem& item : items)
    if (!best || better(item.value, best->value)) best = item;
  return best;
}

}  // namespace

// Reads the saved names but adds none: until the caller puts the returned items into
// characterUnlocks, the next call returns them again. Artifacts and cards share that one list and
// are matched by name.
std::vector<DskUnlockItem> DskUnlocks::GetNewCharacterUnlocks(DskCharacterClass* cls, uint32_t experience) {
  std::vector<DskUnlockItem> items;
  const DskUnlockData* unlocks = CurrentUnlocks();
  for (DskUnlockItem& item : ClassUnlocksInRange(cls, 0, experience))
    if (!unlocks || !Contains(unlocks->characterUnlocks, item.object->GetName())) items.push_back(std::move(item));
  return items;
}

// Looks strictly below value: with levels 100, 250 and 400, a value of 400 gives 250. Zero is
// turned away first because value - 1 would wrap to the largest uint32_t and let in every level.
std::optional<DskUnlockItem> DskUnlocks::GetPreviousUnlockThreshold(DskCharacterClass* cls, uint32_t value) {
  if (value == 0) return std::nullopt;
  return Best(ClassUnlocksInRange(cls, 0, value - 1), [](uint32_t a, uint32_t b) { return a > b; });
}

std::optional<DskUnlockItem> DskUnlocks::GetNextUnlockThreshold(DskCharacterClass* cls, uint32_t value) {
  // Nothing lies above the largest level.
  if (value == kNoUpperBound) return std::nullopt;
  // Starting at value + 1 leaves out items of exactly this value, which count as reached.
  return Best(ClassUnlocksInRange(cls, value + 1, kNoUpperBound), [](uint32_t a, uint32_t b) { return a < b; });
}

// A rarity or unlock level of 0 keeps a companion out of this path altogether. The limit is
// inclusive: a score of 200 adds a companion whose unlockExp is 200. Recording the name is left to
// the caller.
void DskUnlocks::CollectCompanionUnlock(uint32_t score, DskCompanionClass* companion, std::vector<DskUnlockItem>& out) {
  if (!companion || companion->rarity == 0 || companion->unlockExp == 0 || companion->unlockExp > score) return;
  if (const DskUnlockData* unlocks = CurrentUnlocks(); unlocks && Contains(unlocks->unlockedCompanions, companion->GetName()))
    return;
  out.push_back({companion->unlockExp, UNLOCK_COMPANION, Vyr::StrongRef<Vyr::Object>(companion)});
}

// Yields every locked torment marked isUnlockedFirst that has exactly level + 1 points; if there
// is none, at most one random torment of up to that many points.
std::vector<DskTormentClass*> DskUnlocks::PickTormentsToUnlock(int32_t level) {
  std::vector<DskTormentClass*> candidates;
  DskTormentManager* manager = DskTormentManager::Instance();
  const DskUnlockData* unlocks = CurrentUnlocks();
  if (!manager || !unlocks) return candidates;
  // Widened so that the largest int32_t level does not overflow on the + 1.
  const int64_t next = int64_t(level) + 1;
  for (DskTormentClass* torment : manager->Regular().Members())
    if (!Contains(unlocks->unlockedTorments, torment->GetName())) candidates.push_back(torment);

  std::vector<DskTormentClass*> first;
  for (DskTormentClass* torment : candidates)
    if (torment->isUnlockedFirst && torment->tormentPoints == next) first.push_back(torment);
  if (!first.empty()) return first;

  std::erase_if(candidates, [next](DskTormentClass* torment) { return torment->tormentPoints > next; });
  if (candidates.empty()) return candidates;
  // A point level with no open torment goes first: for next = 3, candidates of 1, 2 and 3 points
  // and no open torment of 3, only the 3-point candidates stay in the draw.
  const std::vector<DskTormentClass*> open = GetUnlockedTormentClasses();
  const bool levelOpen =
      std::any_of(open.begin(), open.end(), [next](DskTormentClass* t) { return t->tormentPoints == next; });
  const bool levelOffered =
      std::any_of(candidates.begin(), candidates.end(), [next](DskTormentClass* t) { return t->tormentPoints == next; });
  if (!levelOpen && levelOffered)
    std::erase_if(candidates, [next](DskTormentClass* torment) { return torment->tormentPoints != next; });
  Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
  // At least one candidate is left here, since the erase above runs only when the list holds a
  // match. The resize therefore only cuts and never adds a null pointer.
  candidates.resize(1);
  return candidates;
}

std::vector<DskUnlockItem> DskUnlocks::GetSpecialUnlocks(int32_t level, const std::string& currentSaveId) {
  // Items built here have the value 0, as no experience threshold belongs to them. A torment level
  // and the endless game also have no object and are told apart by kind alone.
  std::vector<DskUnlockItem> items;
  const DskUnlockData* unlocks = CurrentUnlocks();
  if (!unlocks) return items;
  // The hero saved under currentSaveId is passed over, so the run at hand cannot count as its own
  // earlier victory.
  auto otherWinner = [&currentSaveId](DskCharacterInstanceBase* hero) {
    return hero->GetSaveId() != currentSaveId && DskGUIHelpers::RunWasVictorius(hero);
  };
  DskTormentManager* torments = DskTormentManager::Instance();
  // Without a manager the total is 0, so level < total fails and no torment level is offered.
  const int32_t total = torments ? torments->GetTotalTormentPoints() : 0;
  // The cheap conditions first: the saved heroes are asked only when they can change the answer.
  if (unlocks->maxWonTorment == level && level > 0 && level < total &&
      DskGUIHelpers::IsFirstRun(
          [&](DskCharacterInstanceBase* hero) { return otherWinner(hero) && hero->SumTormentPoints() == level; },
          GAME_VARIANT_STANDARD))
    items.push_back({0, UNLOCK_TORMENT_LEVEL, {}});
  if (!DskGUIHelpers::IsFirstRun(otherWinner, GAME_VARIANT_STANDARD)) return items;
  items.push_back({0, UNLOCK_ENDLESS, {}});
  if (DskCharacterManager* classes = DskCharacterManager::Instance())
    for (DskCharacterClass* cls : classes->Classes().Members())
      if (!cls->IsUnlockedFromStart()) items.push_back({0, UNLOCK_CHARACTER_CLASS, Vyr::StrongRef<Vyr::Object>(cls)});
  return items;
}
