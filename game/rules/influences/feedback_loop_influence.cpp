/*
 * Turns HP lost by the owner to a monster into a hit on that monster. Damage from other sources,
 * or to other heroes, is ignored.
 */
#include "game/rules/influences/feedback_loop_influence.h"

#include <algorithm>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/victory_influences.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskVictoryInfluencesShared;

namespace {
constexpr const char* kDamageMultiplier = "Damage multiplier";
}  // namespace

VYR_CLASS(DskFeedbackLoopInfluence, DskInfluenceInstanceBase, IOnCharacterDamageInfluence)

void DskFeedbackLoopInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
}

void DskFeedbackLoopInfluence::OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source,
                                                  int32_t hpLost, int32_t) {
  auto* owner = Vyr::Cast<DskCharacterObj>(hero);
  auto* monster = Vyr::Cast<DskMonsterObj>(source);
  if (!owner || owner->id != GetLinkedCharacterId() || !monster) return;
  DskDungeon* board = BoardOf(arena);
  // Keeps this instance alive until the method returns, even if the notifications below drop the
  // last other reference.
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(board);
  TriggerTargetEffects(board, {monster});
  // The effects above still play for a monster that is already dead, but no hit is pushed.
  if (monster->IsDead()) return;
  // Multiplies in 64 bits and caps at 65535: 7 HP lost at the default multiplier gives 14, and
  // 40000 gives 65535 instead of 80000.
  const int64_t damage = int64_t(hpLost) * GetParamInt(kDamageMultiplier, 2);
  if (damage >= 1) DskInfluenceSupport::PushMonsterHit(monster, owner, static_cast<uint32_t>(std::min<int64_t>(damage, 0xFFFF)));
}
