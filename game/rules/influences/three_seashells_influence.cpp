/*
 * Turns HP lost by the linked hero into healing for the other living heroes. OnCharacterDamaged
 * works out one amount, gathers the others, queues a heal for each and then plays the effects on
 * owner and targets. Each hero gets the full amount, not a share of it.
 */
#include "game/rules/influences/three_seashells_influence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/victory_influences.h"

using namespace DskInfluenceSupport;
using namespace DskVictoryInfluencesShared;

namespace {
constexpr const char* kHealMultiplier = "Heal multiplier";
}  // namespace

VYR_CLASS(DskThreeSeashellsInfluence, DskInfluenceInstanceBase, IOnCharacterDamageInfluence)

void DskThreeSeashellsInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kHealMultiplier));
}

void DskThreeSeashellsInfluence::OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj*,
                                                    int32_t hpLost, int32_t) {
  auto* owner = Vyr::Cast<DskCharacterObj>(hero);
  if (!owner || owner->id != GetLinkedCharacterId()) return;
  // Rounded down: 7 HP lost at a multiplier of 0.5 gives 3.5, so 3. Losing 1 HP at 0.5 gives 0 and
  // ends below.
  const double heal = std::floor(double(hpLost) * double(GetParamFloat(kHealMultiplier, 1.0f)));
  // Written as a negated comparison so that a NaN result is rejected too.
  if (!(heal >= 1.0)) return;
  DskDungeon* board = BoardOf(arena);
  std::vector<EmwDungObj*> others;
  if (board)
    for (DskCharacterObj* other : board->GetCharacters())
      if (other != owner && !other->IsDead()) others.push_back(other);
  // Keeps this object alive through the queued heals and effects.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  for (EmwDungObj* each : others) {
    auto* other = static_cast<DskCharacterObj*>(each);
    DskCharacterDungeonComponent* piles = PilesOf(other);
    if (!piles || !other->IsAlive()) continue;
    // Capped at the HP the hero is missing: a heal of 3 on a hero 2 short of the maximum gives 2.
    // The 1e9 limit keeps a huge product within the integer range before the cast.
    const int64_t amount = std::min<int64_t>(piles->maxHitPoints - piles->hitPoints, int64_t(std::min(heal, 1e9)));
    // A hero at full health gets no heal but stays in the list, so the target effects still
    // include them.
    if (amount > 0) QueueHP(other, static_cast<int32_t>(amount), true);
  }
  NotifyUsed();
  TriggerOwnerEffects(board);
  TriggerTargetEffects(board, others);
}
