/*
 * Runs the exchange as a small state machine fed by three events: drag begin, card play and drag
 * end. ProcessEvent records the card, the shortfall and whether it was paid, and calls the hooks a
 * subclass fills in. IgnoresCostCheck asks the same CanExchange question outside a drag, and Tick
 * turns the recorded state into the active flag and a playability event.
 */
#include "game/rules/influences/exchange_mana_influence.h"

#include <string>

#include "engine/core/log_fail.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/mana_exchange_influences.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;
using namespace DskManaExchangeInfluencesShared;

namespace {
constexpr const char* kExceptions = "Exceptions";
constexpr const char* kDefaultExceptions = "stamina_burst";
}  // namespace

VYR_CLASS(DskExchangeManaInfluence, DskInfluenceInstanceBase, IModifyCostCheckInfluence)

DskCardInstance* DskExchangeManaInfluence::GetTrackedCard() const { return trackedCard_.GetAs<DskCardInstance>(); }

bool DskExchangeManaInfluence::HasException(DskDungeon* arena) const {
  DskInfluenceController* influences = InfluencesOf(arena);
  if (!influences) return false;
  for (const std::string& name : Vyr::SplitWords(GetParamString(kExceptions, kDefaultExceptions), ","))
    if (influences->FindCharacterInfluence(name, GetLinkedCharacterId())) return true;
  return false;
}

// Compares the cost in the context's params, not the card's own, with the hero's mana; a cost of 5
// against 3 mana asks CanExchange for 2. A hero without piles counts as having 0 mana.
bool DskExchangeManaInfluence::IgnoresCostCheck(DskCardContext context) {
  if (!context.character || context.character->id != GetLinkedCharacterId() || !context.params) return false;
  DskCharacterDungeonComponent* piles = PilesOf(context.character);
  const int32_t mana = piles ? piles->mana : 0;
  return CanExchange(context.dungeon, int16_t(context.params->values[DskCardParams::kCostChannel] - mana));
}

int DskExchangeManaInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardDragBegin::kKind) {
    auto* drag = static_cast<DskEventCardDragBegin*>(event);
    DskCharacterObj* hero = drag->context.character;
    DskCharacterDungeonComponent* piles = PilesOf(hero);
    if (hero && hero->id == GetLinkedCharacterId() && piles && drag->card) {
      const int32_t cost = GetCost(drag->card);
      const int32_t mana = piles->mana;
      // Only a real shortfall starts tracking; a card the hero can afford keeps its cost and no
      // hook runs.
      if (mana < cost && CanExchange(drag->context.dungeon, int16_t(cost - mana))) {
        SetCost(drag->card, mana);
        missingMana_ = int16_t(cost - mana);
        trackedCard_ = Vyr::WeakRef(drag->card);
        committed_ = false;
        OnStartTracking(drag->context.dungeon);
      }
    }
  } else if (event->kind == &DskEventPlayCard::kKind) {
    auto* use = static_cast<DskEventPlayCard*>(event);
    // The committed flag keeps a second play event in the same drag from paying twice.
    if (use->card && use->card == GetTrackedCard() && !committed_) {
      NotifyUsed();
      OnExchangeCommitted(use->context.dungeon, use->context.character);
      committed_ = true;
      playabilityChanged_ = true;
    }
  } else if (event->kind == &DskEventCardDragEnd::kKind) {
    // Runs before the state is reset, so a subclass can still read the tracked card and
    // IsCommitted(). It also runs when no card was tracked.
    OnEndTracking(DskDungeon::GetCurrentArena());
    if (DskCardInstance* card = GetTrackedCard()) {
      // Adds the shortfall back instead of writing a saved cost, so other cost changes made during
      // the drag survive: 5 lowered to 3 returns as 3 + 2.
      SetCost(card, GetCost(card) + missingMana_);
      trackedCard_ = Vyr::WeakRef();
    }
    committed_ = false;
    playabilityChanged_ = true;
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskExchangeManaInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  SetActive(GetTrackedCard() != nullptr);
  if (playabilityChanged_ && controller) {
    DskEventCardPlayabilityChanged changed(this);
    controller->ProcessEvent(&changed);
  }
  playabilityChanged_ = false;
}

void DskExchangeManaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kExceptions));
}
