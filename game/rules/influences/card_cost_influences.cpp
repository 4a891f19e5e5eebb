#include "game/rules/influences/card_cost_influences.h"

#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {

constexpr const char* kCostAddition = "Cost addition";
constexpr const char* kCostMultiplier = "Cost multiplier";
constexpr const char* kStuporCard = "Stupor card id";
constexpr const char* kCardType = "Card type";
constexpr const char* kLinkedMonster = "Linked monster name";

// Every card of the six piles, in pile order and card order.
std::vector<DskCardInstance*> AllCards(DskCharacterDungeonComponent* piles) {
  std::vector<DskCardInstance*> cards;
  for (uint8_t pile = 0; pile < DskCharacterDungeonComponent::kPileCount; ++pile)
    for (DskCardInstance* card : piles->Pile(pile)) cards.push_back(card);
  return cards;
}

bool HasClassType(DskCardInstance* card, uint8_t type) {
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  return cls && cls->type == type;
}

}  // namespace

VYR_CLASS(DskChangeCardCostInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskModifyCardsCostInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskArcaneStuporInfluence, DskModifyCardsCostInfluence)
VYR_CLASS(DskModifyCardsCostPermanentInfluence, DskModifyCardsCostInfluence, IOnMonsterKilledInfluence)

// ---- DskChangeCardCostInfluence ----

int32_t DskChangeCardCostInfluence::NewCost(int32_t cost) const {
  const float value = GetParamFloat(kCostAddition, 0.0f) + float(cost) * GetParamFloat(kCostMultiplier, 1.0f);
  return DskSaturate<int16_t>(std::floor(std::max(0.0f, value)));
}

std::vector<DskCardInstance*> DskChangeCardCostInfluence::ChooseCards(IDskRunningBattle* controller) {
  std::vector<DskCardInstance*> chosen;
  DskCharacterDungeonComponent* piles =
      PilesOf(FindHero(controller ? controller->GetArena() : nullptr, GetLinkedCharacterId()));
  if (!piles) return chosen;
  for (DskCardInstance* card : piles->Pile(PILE_HAND))
    if (NewCost(GetCost(card)) != GetCost(card)) chosen.push_back(card);
  return chosen;
}

void DskChangeCardCostInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  lastPhase_ = execution.phase;
  presentationTimer_.Set(0.0f);
  if (execution.phase == PHASE_TURN_START) {
    TriggerOwnerEffects(execution.controller ? execution.controller->GetArena() : nullptr);
    NotifyUsed();
    presentationTimer_.Set(kPresentationTime);
  }
  // Only the hero's own machine changes the hero's cards.
  if (!IsExecutedLocally()) return;
  if (execution.phase == PHASE_TURN_START) {
    std::vector<DskCardInstance*> cards = ChooseCards(execution.controller);
    if (GetCounter() < int32_t(cards.size())) {
      Vyr::Shuffle(Vyr::SharedRandomEngine(), cards.begin(), cards.end());
      cards.resize(std::max(GetCounter(), 0));
    }
    for (DskCardInstance* card : cards) {
      const int32_t cost = GetCost(card);
      const int32_t next = NewCost(cost);
      changedCards_.push_back(uint32_t(card->GetInstanceId()) | (uint32_t(uint16_t(int16_t(next - cost))) << 16));
      SetCost(card, next);
    }
  } else if (execution.phase == PHASE_HEROES_TURN_END) {
    Revert(execution.controller);
  }
}

void DskChangeCardCostInfluence::Revert(IDskRunningBattle* controller) {
  DskCharacterDungeonComponent* piles =
      PilesOf(FindHero(controller ? controller->GetArena() : nullptr, GetLinkedCharacterId()));
  if (!piles) return;
  // A card that has left every pile is reported and skipped, so the others still get their cost back.
  for (uint32_t entry : changedCards_) {
    const auto id = uint16_t(entry & 0xFFFFu);
    const auto change = int16_t(uint16_t(entry >> 16));
    if (DskCardInstance* card = piles->FindCardInstance(id))
      SetCost(card, GetCost(card) - change);
    else
      Vyr::Log(Vyr::LOG_WARNING,
               "DskChangeCardCostInfluence -> Card was modified but wasn't found when modification should be "
               "reversed (card %u)",
               unsigned(id));
  }
  changedCards_.clear();
}

void DskChangeCardCostInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kCostAddition));
  DeclareParam(influenceClass, new ParamObjectFloat(kCostMultiplier));
}

// ---- DskModifyCardsCostInfluence ----

void DskModifyCardsCostInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!hero || !hero->authoritative) return;
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles) {
    return Vyr::Fail<void>("DskArcaneStuporInfluence -> no local dungeon component");
  }
  const bool active = IsActiveFor(arena, piles);
  const int32_t raise = int16_t(GetCounter());
  if (refresh_ && active) {
    for (DskCardInstance* card : AllCards(piles)) {
      if (!IsAffectedCard(card) || raised_.count(card->GetInstanceId())) continue;
      SetCost(card, GetCost(card) + raise);
      raised_.insert(card->GetInstanceId());
    }
  }
  refresh_ = false;
  if (active) return;
  for (uint16_t id : std::set<uint16_t>(raised_)) {
    DskCardInstance* card = piles->FindCardInstance(id);
    if (!card) {
      raised_.erase(id);
    } else if (GetCost(card) >= raise) {
      SetCost(card, GetCost(card) - raise);
      raised_.erase(id);
    }
  }
}

// ---- DskArcaneStuporInfluence ----

bool DskArcaneStuporInfluence::IsAffectedCard(DskCardInstance* card) {
  return HasClassType(card, GetInfluenceClass() ? GetInfluenceClass()->GetParamValue<ParamObjectCardType>(kCardType, 0)
                                                : 0);
}

bool DskArcaneStuporInfluence::IsActiveFor(DskDungeon*, DskCharacterDungeonComponent* piles) {
  const std::string stupor = GetParamString(kStuporCard, "car_006_com");
  for (DskCardInstance* card : piles->Pile(PILE_HAND))
    if (DskCardClass* cls = card->GetCardClass(); cls && cls->GetName() == stupor) return true;
  return false;
}

bool DskArcaneStuporInfluence::IsStuporCardOfHero(Vyr::Object* sender, DskCardInstance* card) {
  auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(sender);
  DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  return hero && hero->id == GetLinkedCharacterId() && cls && cls->GetName() == GetParamString(kStuporCard, "car_006_com");
}

int DskArcaneStuporInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    if (IsStuporCardOfHero(moved->sender, moved->card)) refresh_ = true;
  } else if (event->kind == &DskEventCardAdded::kKind) {
    auto* added = static_cast<DskEventCardAdded*>(event);
    if (IsStuporCardOfHero(added->sender, added->card) || IsAffectedCard(added->card)) refresh_ = true;
  }
  return 1;
}

void DskArcaneStuporInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kStuporCard));
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
}

// ---- DskModifyCardsCostPermanentInfluence ----

bool DskModifyCardsCostPermanentInfluence::IsAffectedCard(DskCardInstance* card) {
  return HasClassType(card, GetInfluenceClass() ? GetInfluenceClass()->GetParamValue<ParamObjectCardType>(kCardType, 1)
                                                : 1);
}

bool DskModifyCardsCostPermanentInfluence::IsActiveFor(DskDungeon* arena, DskCharacterDungeonComponent*) {
  if (!arena) return false;
  const std::string name = GetParamString(kLinkedMonster, "skullspook");
  for (const auto& [id, ref] : arena->MonsterMap()) {
    auto* monster = ref.GetAs<DskMonsterObj>();
    if (monster && !monster->IsDead() && monster->GetMonsterClass() && monster->GetMonsterClass()->GetName() == name)
      return true;
  }
  return false;
}

int DskModifyCardsCostPermanentInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardAdded::kKind) refresh_ = true;
  return 1;
}

void DskModifyCardsCostPermanentInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
  DeclareParam(influenceClass, new ParamObjectString(kLinkedMonster));
}
