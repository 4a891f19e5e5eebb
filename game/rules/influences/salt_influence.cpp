/*
 * Counts the owner's plays of summoned-rarity cards and pays out mana when the count reaches its
 * parameter, then starts over. The progress lives in the influence counter, which moves only on
 * card-played events where the influence is executed locally. Whatever the outcome, the event goes
 * on to the base class.
 */
#include "game/rules/influences/salt_influence.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_mana_influences.h"

using namespace DskInfluenceSupport;
using namespace DskTurnManaInfluencesShared;

namespace {
constexpr const char* kManaEffect = "Mana effect";
constexpr const char* kSummonedCards = "No of summoned cards";
}  // namespace

VYR_CLASS(DskSaltInfluence, DskInfluenceInstanceBase)

void DskSaltInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kManaEffect));
  DeclareParam(influenceClass, new ParamObjectInt(kManaBonus));
  DeclareParam(influenceClass, new ParamObjectInt(kSummonedCards));
}

void DskSaltInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  // Set after the base Init, so that the count starts from no plays whatever the base left in the
  // counter.
  SetCounter(0);
}

int DskSaltInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardPlayed::kKind && IsExecutedLocally()) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    DskCharacterObj* hero = context.character;
    if (context.cardClass && context.cardClass->rarity == kSummonedRarity && hero &&
        hero->id == GetLinkedCharacterId()) {
      SetCounter(GetCounter() + 1);
      const int32_t needed = GetParamInt(kSummonedCards, 0);
      // With 3 cards needed, the plays bring the counter to 1, 2 and 3, and the third pays out and
      // returns it to 0. A parameter of 0 or less, or a missing one, never pays, although the
      // counter still rises.
      if (needed > 0 && GetCounter() >= needed) {
        NotifyUsed();
        TriggerOwnerEffects(context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena());
        // A hero who is no longer living gets no mana, yet the cycle restarts below.
        if (IsLiving(hero)) QueueMana(hero, GetParamInt(kManaBonus, 0), GetParamBool(kManaEffect, false));
        SetCounter(0);
      }
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}
