/*
 * Uses the visible counter as a countdown of cards the owner exhausts. Init loads it from the
 * params, and ProcessEvent lowers it on each matching card move, heals when it runs out and loads
 * it again.
 */
#include "game/rules/influences/flambeau_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_event_influences.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;
using namespace DskCardEventInfluencesShared;

namespace {
constexpr const char* kCardPlayCount = "Card play count";
constexpr const char* kHealValue = "Heal value";
constexpr const char* kDefaultEffect = "Default effect";
}  // namespace

VYR_CLASS(DskFlambeauInfluence, DskInfluenceInstanceBase)

void DskFlambeauInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kCardPlayCount));
  DeclareParam(influenceClass, new ParamObjectInt(kHealValue));
  DeclareParam(influenceClass, new ParamObjectBool(kDefaultEffect));
}

void DskFlambeauInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  SetCounter(GetParamInt(kCardPlayCount, 1));
}

int DskFlambeauInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    // The hero stays null unless the move is an exhaust by the linked hero as LocalLinkedHeroOf
    // sees it, so other card moves leave the counter alone.
    DskCharacterObj* hero = IsExhaust(moved) ? LocalLinkedHeroOf(moved, GetLinkedCharacterId()) : nullptr;
    if (hero) {
      TriggerOwnerEffects(DskDungeon::GetCurrentArena());
      NotifyUsed();
      SetCounter(GetCounter() - 1);
      // With a play count of 3 the counter goes 2, 1, 0, and the third card heals and sets it back
      // to 3. A count of 1 or less heals on each exhausted card.
      if (GetCounter() <= 0) {
        const int32_t heal = GetParamInt(kHealValue, 1);
        // A heal value of 0 or less queues nothing, yet the countdown still restarts.
        if (heal > 0) QueueHP(hero, heal, GetParamBool(kDefaultEffect, true));
        SetCounter(GetParamInt(kCardPlayCount, 1));
      }
    }
  }
  // The base class gets the event in either case.
  return DskInfluenceInstanceBase::ProcessEvent(event);
}
