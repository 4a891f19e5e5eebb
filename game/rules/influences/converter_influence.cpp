/*
 * Turns units into screws and crystals for the linked hero. Both ways in lead to Convert:
 * OnDiscardHand passes the number of cards in hand, and Activate passes 1. Convert scales the
 * units by the counter, then by a separate rate for each resource, and gives nothing unless the
 * hero is authoritative.
 */
#include "game/rules/influences/converter_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/contraption_influence.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/resource_influences.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;
using namespace DskResourceInfluencesShared;

namespace {
constexpr const char* kScrewsToAdd = "Screws to add";
constexpr const char* kCrystalsToAdd = "Crystals to add";
}  // namespace

VYR_CLASS(DskConverterInfluence, DskInfluenceInstanceBase, IOnDiscardHand, ICardActivable)

void DskConverterInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kScrewsToAdd));
  DeclareParam(influenceClass, new ParamObjectInt(kCrystalsToAdd));
}

void DskConverterInfluence::Convert(DskDungeon* arena, DskCharacterObj* hero, int32_t units) {
  // The hero comes from the caller, so the id test keeps another hero's hand or card from feeding
  // this influence.
  if (!hero || hero->id != GetLinkedCharacterId() || !hero->authoritative) return;
  // With 3 cards in hand and counter 2 the amount is 6; rates of 1 and 2 then give 6 screws and 12
  // crystals. Each product is formed in 64 bits and bounded before the next step uses it.
  const int32_t amount = DskContentBounds::Amount(int64_t(units) * GetCounter(), GetInfluenceClassName(), "units");
  const int32_t screws = DskContentBounds::Amount(int64_t(amount) * GetParamInt(kScrewsToAdd, 0), GetInfluenceClassName(),
                                                  kScrewsToAdd);
  const int32_t crystals = DskContentBounds::Amount(int64_t(amount) * GetParamInt(kCrystalsToAdd, 0),
                                                    GetInfluenceClassName(), kCrystalsToAdd);
  // Both rates default to 0, so an influence with neither set stops here without a use notice or
  // effects, as does an empty hand.
  if (screws <= 0 && crystals <= 0) return;
  GiveResource(arena, hero, DskContraptionInfluence::kScrews, screws);
  GiveResource(arena, hero, DskContraptionInfluence::kCrystals, crystals);
  NotifyUsed();
  TriggerOwnerEffects(arena);
}

void DskConverterInfluence::OnDiscardHand(DskDungeon* arena, DskCharacterObj* hero) {
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  // The hand is measured at the moment of the call, so this has to run while the cards are still
  // in it.
  if (piles) Convert(arena, hero, static_cast<int32_t>(piles->PileSize(PILE_HAND)));
}

void DskConverterInfluence::Activate(DskCardContext context) {
  // The context may lack a dungeon or a character; the current arena and the linked hero then
  // stand in for them.
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  Convert(arena, context.character ? context.character : FindHero(arena, GetLinkedCharacterId()), 1);
}
