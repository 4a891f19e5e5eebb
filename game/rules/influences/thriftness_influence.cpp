/*
 * Fetches a tagged card into the hand when the linked hero kills a monster, at most as many times
 * per turn as the counter says. usesThisTurn_ holds the uses so far: BeginExecute clears it at
 * turn start and OnMonsterKilled raises it after a successful Fetch. OnCardKillsMonster only sets
 * the active state from the same limit and fetches nothing.
 */
#include "game/rules/influences/thriftness_influence.h"

#include <string>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/kill_trigger_influences.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskKillTriggerInfluencesShared;

namespace {
constexpr const char* kCardTag = "Card tag";
}  // namespace

VYR_CLASS(DskThriftnessInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

void DskThriftnessInfluence::SetCounter(int32_t value) {
  // Setting the same value again does nothing, so the influence is marked as used only on a real
  // change.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

// The counter is the limit per turn, so at 0 or below nothing could ever be fetched and the
// influence ends.
bool DskThriftnessInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskThriftnessInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Only the turn start phase gives the uses back; other phases leave the count alone.
  if (execution.phase == PHASE_TURN_START) usesThisTurn_ = 0;
}

void DskThriftnessInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kCardTag));
}

void DskThriftnessInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext) {
  // Active only while this hero has a use left; a kill by another hero switches it off.
  SetActive(HeroWithId(hero, GetLinkedCharacterId()) && usesThisTurn_ < GetCounter());
}

void DskThriftnessInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                             DskCardContextCache*) {
  DskCharacterObj* hero = HeroWithId(killer, GetLinkedCharacterId());
  // With a counter of 2, the first two successful fetches count and a third kill in the same turn
  // stops here.
  if (!hero || usesThisTurn_ >= GetCounter()) return;
  // Keeps this object alive in case the effects or the fetch lead to its removal.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  // Played before the fetch, so the effects show even when no card is found.
  TriggerOwnerEffects(arena);
  // A failed fetch costs no use, so a later kill in the turn can still bring a card.
  if (!Fetch(hero)) return;
  NotifyUsed();
  ++usesThisTurn_;
}

bool DskThriftnessInfluence::Fetch(DskCharacterObj* hero) {
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  // Only the authoritative hero's piles are changed. Other copies get false, and so do not count a
  // use either.
  if (!hero->authoritative || !piles) return false;
  const std::string tag = GetParamString(kCardTag, "");
  // A missing tag is reported as a failure, unlike having no matching card, which is an ordinary
  // outcome and only logged as information.
  if (tag.empty()) return Vyr::Fail("ThriftnessInfluence -> card tag is not specified");
  const std::vector<DskCardInstance*> found = TaggedCards(piles, {tag});
  if (found.empty()) {
    Vyr::Log(Vyr::LOG_INFO, "ThriftinessInfluence -> no available cards with tag '%s'", tag.c_str());
    return false;
  }
  // However many cards match, a single one is taken per call.
  TakeOneIntoHand(piles, found);
  return true;
}
