/*
 * Watches card-played events and runs ExecuteLogic when the linked hero plays the tracked card.
 * The counter is used twice there, as the mana each living hero gets and as the number of cards
 * added, and it is not lowered by this. Mana is given first, then the effect is spawned, and only
 * an authoritative hero goes on to add cards.
 */
#include "game/rules/influences/hot_potato_influence.h"

#include <vector>

#include "engine/core/log_fail.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kTrackedCard = "Tracked card id";
constexpr const char* kGivenCardTag = "Given card tag";

// Fills in the value at creation. The values passed in DeclareParams match the fallbacks given to
// GetParamString, so change them together.
ParamObjectString* StringParam(const char* name, const char* value) {
  auto* param = new ParamObjectString(name);
  param->value = value;
  return param;
}
}  // namespace

VYR_CLASS(DskHotPotatoInfluence, DskInfluenceInstanceBase)

void DskHotPotatoInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, StringParam(kTrackedCard, "car_072_rog"));
  DeclareParam(influenceClass, StringParam(kGivenCardTag, "bomb"));
}

void DskHotPotatoInfluence::SetCounter(int32_t value) {
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

int DskHotPotatoInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // The address of kKind identifies the event type, which is what makes the static_cast below
  // valid.
  if (event->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    if (context.character && context.character->id == GetLinkedCharacterId() && context.cardClass &&
        context.cardClass->GetName() == GetParamString(kTrackedCard, "car_072_rog"))
      ExecuteLogic(context.dungeon);
  }
  // The base class gets the event whether or not the card matched.
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskHotPotatoInfluence::ExecuteLogic(DskDungeon* arena) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!hero) {
    return Vyr::Fail<void>("DskHotPotatoInfluence::ExecuteLogic -> no local character");
  }
  if (hero->IsDead()) return;
  // Read once, so the mana and the number of cards agree even if the counter changes on the way.
  const int32_t n = GetCounter();
  // The linked hero is not left out of this loop. Heroes that are not authoritative here are
  // skipped.
  for (DskCharacterObj* other : arena->GetCharacters())
    if (other->authoritative && !other->IsDead())
      DskInfluenceSupport::PushCharacterMana(n, PilesOf(other), true);
  DskCommonEffectsManager::Spawn("draw", arena, hero);
  if (!hero->authoritative) return;
  std::vector<Vyr::StrongRef<DskCardInstance>> choices;
  DskInfluenceSupport::GetCardChoices(hero, choices, "", GetParamString(kGivenCardTag, "bomb"), 0, false);
  // This must stay ahead of the loop, where the modulo by the number of choices would otherwise
  // divide by zero.
  if (choices.empty()) {
    return Vyr::Fail<void>("DskHotPotatoInfluence::ExecuteLogic -> no cards to add");
  }
  auto* runState = Vyr::Cast<IDskInfluenceCharacter>(hero->GetCharacterInstance());
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!runState || !piles) return;
  Vyr::RandomEngine& engine = Vyr::SharedRandomEngine();
  for (int32_t i = 0; i < n; ++i) {
    // Each pick is independent and takes nothing out of the choices, so a counter of 3 with two
    // choices repeats at least one.
    DskCardClass* cls = choices[engine.Next() % choices.size()]->GetCardClass();
    Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cls->GetName()));
    // Each new card takes its own instance id from the hero's character instance before it enters
    // the pile.
    card->Init(cls, runState->GenerateCardInstanceId(), false);
    // The insertion is handed the same shared engine as the pick, so adding or reordering draws
    // here changes the random results that follow.
    piles->AddCard(card.Get(), PILE_DRAW, INSERT_RANDOM, engine);
  }
}
