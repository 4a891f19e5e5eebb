/*
 * Decides for the cost-changing base class which cards are affected and when, and asks for a
 * refresh when that may have changed. IsAffectedCard tests the card's type, IsActiveFor looks for
 * a stupor card in the hand, and ProcessEvent sets refresh_ without recomputing anything itself.
 */
#include "game/rules/influences/arcane_stupor_influence.h"

#include <string>

#include "engine/core/log_fail.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_cost_influences.h"
#include "game/rules/influences/running_battle.h"

using namespace DskCardCostInfluencesShared;

namespace {
constexpr const char* kStuporCard = "Stupor card id";
}  // namespace

VYR_CLASS(DskArcaneStuporInfluence, DskModifyCardsCostInfluence)

bool DskArcaneStuporInfluence::IsAffectedCard(DskCardInstance* card) {
  return HasClassType(card, GetInfluenceClass() ? GetInfluenceClass()->GetParamValue<ParamObjectCardType>(kCardType, 0)
                                                : 0);
}

bool DskArcaneStuporInfluence::IsActiveFor(DskDungeon*, DskCharacterDungeonComponent* piles) {
  const std::string stupor = GetParamString(kStuporCard, "car_006_com");
  // Only the hand counts: a stupor card in another pile raises nothing. The piles must not be null
  // here.
  for (DskCardInstance* card : piles->Pile(PILE_HAND))
    if (DskCardClass* cls = card->GetCardClass(); cls && cls->GetName() == stupor) return true;
  return false;
}

bool DskArcaneStuporInfluence::IsStuporCardOfHero(Vyr::Object* sender, DskCardInstance* card) {
  auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(sender);
  DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  // A sender that is not a pile component, a missing card or another hero's piles all give false,
  // so callers need no checks of their own.
  return hero && hero->id == GetLinkedCharacterId() && cls && cls->GetName() == GetParamString(kStuporCard, "car_006_com");
}

int DskArcaneStuporInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    // The piles the card moved between are not examined, because entering and leaving the hand
    // both change what IsActiveFor answers.
    if (IsStuporCardOfHero(moved->sender, moved->card)) refresh_ = true;
  } else if (event->kind == &DskEventCardAdded::kKind) {
    auto* added = static_cast<DskEventCardAdded*>(event);
    // Here a card of the affected type counts as well as a stupor card, since it joins the set
    // whose cost may be raised.
    if (IsStuporCardOfHero(added->sender, added->card) || IsAffectedCard(added->card)) refresh_ = true;
  }
  return 1;
}

void DskArcaneStuporInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kStuporCard));
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
}
