#pragma once
// The battle's calls into the influences' hook interfaces with the rule by which the answers of
// several influences combine. Every walk visits the controller's groups in order (global, local hero,
// other heroes) and each group's influences in order, over copies of the lists, so that an
// influence may add or remove influences while it is called.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/card_add_request.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

namespace DskInfluenceHooks {

// Calls visit(influence, hook) for every influence of the group that implements I; a false answer
// stops the walk (and is returned).
template <class I, class Visit>
bool ForEachInGroup(DskInfluenceGroup* group, Visit&& visit) {
  if (!group) return true;
  std::vector<Vyr::StrongRef<DskInfluenceInstanceBase>> copy(group->Influences().begin(), group->Influences().end());
  for (auto& influence : copy)
    if (I* hook = Vyr::Cast<I>(static_cast<Vyr::Object*>(influence.Get())))
      if (!visit(influence.Get(), hook)) return false;
  return true;
}

template <class I, class Visit>
bool ForEach(DskInfluenceController* controller, Visit&& visit) {
  if (!controller) return true;
  std::vector<Vyr::StrongRef<DskInfluenceGroup>> groups(controller->Groups().Members().begin(),
                                                        controller->Groups().Members().end());
  for (auto& group : groups)
    if (!ForEachInGroup<I>(group.Get(), visit)) return false;
  return true;
}

// How a card's damage computation highlights the influences that changed it: only when the block
// asks for it, and a global influence only when the acting hero asks for it too.
struct DamageHighlight {
  bool requested = false;
  bool heroRequestsGlobal = false;
};

// The additive pass, the multiplicative pass and the final clamp over every influence, each
// influence receiving the value the previous one left.
int32_t ModifyCardDamage(DskInfluenceController* controller, const DskCardContext& context, EmwDungObj* target,
                         int32_t damage, int32_t extra, bool applyExtra, DamageHighlight highlight);
// The final clamp alone, as applied once more to the amount being dealt.
int32_t ClampFinalCardDamage(DskInfluenceController* controller, const DskCardContext& context, EmwDungObj* target,
                             int32_t damage, int32_t extra, bool applyExtra);
// Each influence receives the damage the previous one left, never below 0.
int16_t ModifyMonsterDamage(DskInfluenceController* controller, DskMonsterObj* attacker, DskCharacterObj* target,
                            int16_t damage);
DskPredictedDamage ModifyIncomingDamage(DskInfluenceController* controller, DskDungeon* arena, DskCharacterObj* hero,
                                        DskPredictedDamage predicted);
int32_t ModifyTurnMana(DskInfluenceController* controller, DskDungeon* arena, DskCharacterObj* hero, int32_t mana);
int32_t ModifyTurnDraw(DskInfluenceController* controller, DskCharacterObj* hero, int32_t count);
int32_t GetModifiedParamValue(DskInfluenceController* controller, const DskCardContext& context, uint8_t kind,
                              EmwDungObj* receiver, int32_t value);
// Every influence that filters card additions changes the request's cards in turn.
void FilterCardAdd(DskInfluenceController* controller, DskCardAddRequest& request);
// Over the acting hero's group only.
int16_t ModifyHPLossCost(DskInfluenceGroup* heroGroup, const DskCardContext& context, int16_t cost);

// True at the first influence that keeps the hand; the rest are not asked.
bool KeepsCardsInHand(DskInfluenceController* controller, DskCharacterObj* hero);
// Every influence is asked; any true keeps the block.
bool KeepsBlock(DskInfluenceController* controller, DskCharacterObj* hero);
// Every influence is asked; any false refuses the card.
bool CanBePlayed(DskInfluenceController* controller, const DskCardContext& context);
// Every influence is asked; any true lets the card be played whatever its cost.
bool IgnoresCostCheck(DskInfluenceController* controller, const DskCardContext& context);
// Whether any influence limits the party's card uses, so that the server must settle each use.
bool LimitsMultiplayerCardUse(DskInfluenceController* controller);
// Every limiting influence is asked (each may spend a charge); any false refuses the use.
bool AllowsMultiplayerCardUse(DskInfluenceController* controller, const DskCardContext& context);

// Notifications: every implementing influence is called.
void OnDiscardHand(DskInfluenceController* controller, DskDungeon* arena, DskCharacterObj* hero);
void OnHandDiscarding(DskInfluenceController* controller, DskDungeon* arena, DskCharacterObj* hero);
void OnCardDamagesMonster(DskInfluenceController* controller, DskCharacterObj* hero, DskMonsterObj* monster,
                          const DskCardContext& context, int32_t damage);
void OnCardKillsMonster(DskInfluenceController* controller, DskCharacterObj* hero, DskMonsterObj* monster,
                        const DskCardContext& context);
void OnMonsterDamaged(DskInfluenceController* controller, DskDungeon* arena, DskMonsterObj* monster,
                      EmwDungObj* source, int32_t damage, int32_t secondAmount, uint32_t flags);
void OnMonsterKilled(DskInfluenceController* controller, DskDungeon* arena, DskMonsterObj* monster,
                     EmwDungObj* killer, DskCardContextCache* cache);
void OnCharacterDeath(DskInfluenceController* controller, DskDungeon* arena, DskCharacterObj* hero);
void OnVictory(DskInfluenceController* controller, DskDungeon* arena);
void OnCardAddedToPile(DskInfluenceController* controller, DskCharacterDungeonComponent* owner, DskCardInstance* card,
                       uint8_t pile);

}  // namespace DskInfluenceHooks
