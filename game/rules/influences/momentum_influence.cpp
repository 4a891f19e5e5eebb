/*
 * Answers attack cards played by the linked hero with block. ProcessEvent does the work and passes
 * each event on to the base class, whether or not it reacted, while SetCounter reports changes of
 * the counter that scales the block.
 */
#include "game/rules/influences/momentum_influence.h"

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kBlock = "Block";
constexpr const char* kGiveToAll = "Give to all";
constexpr uint8_t kAttackType = 0;
}  // namespace

VYR_CLASS(DskMomentumInfluence, DskInfluenceInstanceBase)

void DskMomentumInfluence::SetCounter(int32_t value) {
  // An unchanged value leaves early, so it isn't reported as a use.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskMomentumInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBlock));
  DeclareParam(influenceClass, new ParamObjectBool(kGiveToAll));
}

int DskMomentumInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // The address of kKind identifies the event type, and the cast below is valid only after this
  // match.
  if (event->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    if (context.cardClass && context.cardClass->type == kAttackType && context.character &&
        context.character->id == GetLinkedCharacterId()) {
      const int32_t amount = ParamTimesCounter(kBlock, 1);
      DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
      // Each machine serves the heroes it has authority over, so a hero isn't given block by
      // several machines. Without an arena there is no list to walk, and the card's own hero gets
      // the block.
      if (GetParamBool(kGiveToAll, true) && arena) {
        for (DskCharacterObj* hero : arena->GetCharacters())
          if (hero->authoritative) QueueBlock(hero, amount, true);
      } else {
        QueueBlock(context.character, amount, true);
      }
      NotifyUsed();
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}
