/*
 * Waits for an event and then takes one recorded channel change back out of a parameter block.
 * FindParamsOwner looks up the object that holds the block, SetParams stores both, and GetParams
 * yields the block only while that object is alive. ProcessEvent does the undo once and sets
 * finished, which IsFinished reports.
 */
#include "game/rules/blocks/restore_card_param_logic_obj.h"

#include "engine/core/log_sink.h"
#include "game/rules/blocks/delay_logic_obj.h"
#include "game/rules/blocks/turn_end_card_logic_obj.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_params.h"

namespace {
// Logic objects are made unnamed.
Vyr::RefObj* MakeRestoreCardParamLogicObj() { return new DskRestoreCardParamLogicObj(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskRestoreCardParamLogicObj, "DskRestoreCardParamLogicObj", nullptr,
                    &MakeRestoreCardParamLogicObj, nullptr, nullptr,
                    VYR_BASE(DskRestoreCardParamLogicObj, DskDungeonLogicObj))

Vyr::RefObj* DskRestoreCardParamLogicObj::FindParamsOwner(const DskCardContext& context) {
  if (!context.params || !context.dungeon) return nullptr;
  // Blocks are compared by address, so a different card with equal channel values is no match.
  for (DskCharacterObj* hero : context.dungeon->GetCharacters()) {
    DskCharacterDungeonComponent* piles = hero->GetBattleComponent();
    if (!piles) continue;
    for (uint8_t pile = 0; pile < DskCharacterDungeonComponent::kPileCount; ++pile)
      for (DskCardInstance* card : piles->Pile(pile))
        if (&card->Params() == context.params) return card;
  }
  // The block may also sit in the context copy of a delay or turn-end object, in either of the two
  // logic object lists.
  for (bool background : {false, true})
    for (const auto& object : context.dungeon->GetLogicObjects(background)) {
      if (auto* delay = Vyr::Cast<DskDelayLogicObj>(object.Get());
          delay && delay->contextCache.params.get() == context.params)
        return delay;
      if (auto* turnEnd = Vyr::Cast<DskTurnEndCardLogicObj>(object.Get());
          turnEnd && turnEnd->cache.params.get() == context.params)
        return turnEnd;
    }
  return nullptr;
}

void DskRestoreCardParamLogicObj::SetParams(DskCardParams* params, Vyr::RefObj* owner) {
  // Without an owner the pointer's lifetime can't be checked, so it is not kept and the undo has
  // nothing to write.
  params_ = owner ? params : nullptr;
  owner_.Assign(owner);
}

DskCardParams* DskRestoreCardParamLogicObj::GetParams() const { return owner_.IsAlive() ? params_ : nullptr; }

int DskRestoreCardParamLogicObj::ProcessEvent(Vyr::VyrEvent* event) {
  if (finished || !event) return 1;
  DskCardParams* params = GetParams();
  if (event->kind == &DskEventPlayCard::kKind) {
    DskCardInstance* card = static_cast<DskEventPlayCard*>(event)->card;
    // Playing another card leaves the undo pending.
    if (!params || !card || &card->Params() != params) return 1;
  } else if (event->kind != &DskDungeon::EventRoundChanged::kKind) {
    return 1;
  }
  // With oldValue 2, newValue 5 and a current value of 7, the write is 7 + (2 - 5) = 4. The sum is
  // cut to 16 bits through uint16_t, so it wraps instead of saturating.
  if (params && channel < DskCardParams::kChannelCount) {
    const int16_t current = params->values[channel];
    if (current != newValue)
      Vyr::Log(Vyr::LOG_WARNING, "DskRestoreCardParamLogicObj::ProcessEvent -> unexpected value (%d instead of %d)",
               static_cast<int>(current), static_cast<int>(newValue));
    // By difference: what other blocks changed since stays.
    params->WriteChannel(channel, static_cast<int16_t>(static_cast<uint16_t>(current + (oldValue - newValue))));
  }
  // Also reached on a round change when the owner is gone, so the object still ends.
  finished = true;
  return 1;
}
