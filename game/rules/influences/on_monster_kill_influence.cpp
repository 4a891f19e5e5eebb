/*
 * Rewards the linked hero's kills with cards while other monsters are left. OnCardKillsMonster
 * only lights the influence; OnMonsterKilled does the work, first taking tagged cards from the
 * piles and then adding new ones. Both respect firedThisTurn_, which BeginExecute clears at the
 * turn start.
 */
#include "game/rules/influences/on_monster_kill_influence.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/text_utils.h"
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
constexpr const char* kAddTags = "Add card: tags";
constexpr const char* kAddCount = "Add card: count";
constexpr const char* kAddByCounter = "Add card: multiply by counter";
constexpr const char* kTakeTags = "Take card: tags";
constexpr const char* kTakeCount = "Take card: count";
constexpr const char* kTakeByCounter = "Take card: multiply by counter";
constexpr const char* kOncePerTurn = "Once per turn";

int64_t Times(int32_t count, bool byCounter, int32_t counter) {
  // Widened before multiplying, since 100000 x 50000 would not fit in 32 bits.
  return byCounter ? int64_t(count) * counter : int64_t(count);
}
}  // namespace

VYR_CLASS(DskOnMonsterKillInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

bool DskOnMonsterKillInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskOnMonsterKillInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) firedThisTurn_ = false;
}

void DskOnMonsterKillInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kAddTags));
  DeclareParam(influenceClass, new ParamObjectInt(kAddCount));
  DeclareParam(influenceClass, new ParamObjectBool(kAddByCounter));
  DeclareParam(influenceClass, new ParamObjectString(kTakeTags));
  DeclareParam(influenceClass, new ParamObjectInt(kTakeCount));
  DeclareParam(influenceClass, new ParamObjectBool(kTakeByCounter));
  DeclareParam(influenceClass, new ParamObjectBool(kOncePerTurn));
}

void DskOnMonsterKillInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext) {
  if (GetParamBool(kOncePerTurn, false) && firedThisTurn_) return;
  if (HeroWithId(hero, GetLinkedCharacterId())) SetActive(true);
}

void DskOnMonsterKillInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                                DskCardContextCache*) {
  if (GetParamBool(kOncePerTurn, false) && firedThisTurn_) return;
  DskCharacterObj* hero = HeroWithId(killer, GetLinkedCharacterId());
  if (!hero || !MonstersRemain(arena)) return;
  // Keeps this object alive through the effects below, which might otherwise release the last
  // reference to it.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  // Set before the effects run, so with "Once per turn" a further kill they cause is already
  // refused. It is set even where the hero is not authoritative and no cards are moved.
  firedThisTurn_ = true;
  NotifyUsed();
  TriggerOwnerEffects(arena);
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!hero->authoritative || !piles) return;

  const std::vector<std::string> takeTags = Vyr::SplitWords(GetParamString(kTakeTags, ""), ",");
  const int64_t takes = Times(GetParamInt(kTakeCount, 1), GetParamBool(kTakeByCounter, false), GetCounter());
  // The matches are gathered anew for each take because the previous one changed the piles. The
  // loop ends early when none is left: 5 takes with 2 matching cards move 2.
  for (int64_t i = 0; i < takes; ++i) {
    const std::vector<DskCardInstance*> found = TaggedCards(piles, takeTags);
    if (found.empty()) break;
    TakeOneIntoHand(piles, found);
  }

  const int64_t adds = Times(GetParamInt(kAddCount, 1), GetParamBool(kAddByCounter, false), GetCounter());
  // Leaving here skips only the adding; the takes above are already done.
  if (adds <= 0) return;
  std::vector<Vyr::StrongRef<DskCardInstance>> choices;
  DskInfluenceSupport::GetCardChoices(hero, choices, "", GetParamString(kAddTags, ""), 0, false);
  // Also protects the remainder below, which would divide by zero on an empty list.
  if (choices.empty()) return;
  // Each pass picks independently from the same list, so one card can be added more than once.
  for (int64_t i = 0; i < adds; ++i)
    DskInfluenceSupport::AddCardToHand(hero, PILE_HAND, choices[Vyr::SharedRandomEngine().Next() % choices.size()].Get());
}
