/*
 * Draws one card type among the hero's upgradable cards and narrows the base class's card choice
 * to it. The drawn type lives in the item list, not in the object: GenerateItems writes it at
 * index 0, GetUpgradeCandidates reads it back, and Refresh takes an empty result as the sign to
 * draw again. Execute opens the deck viewer, and the inherited Finalize carries the choice
 * through.
 */
#include "game/rules/artifacts/weld.h"

#include <algorithm>
#include <set>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_upgrade_actions.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(Weld, UpgradeSelectedCard)

const char* Weld::TypeTextId(int32_t type) {
  switch (type) {
    case DskCardClass::TYPE_SKILL: return "card_type_skill";
    case DskCardClass::TYPE_INFLUENCE: return "card_type_influence";
    case DskCardClass::TYPE_STATUS: return "card_type_status";
    default: return "card_type_attack";
  }
}

DskLocationItemList Weld::GenerateItems(DskLocationGenerationContext& context) {
  std::set<uint8_t> types;
  // The set holds each type once, so the draw goes by type, not by card count: five attack cards
  // and one skill card leave two entries.
  for (DskCardInstance* card : GetUpgradableCards(context.hero)) types.insert(card->GetCardClass()->type);
  DskLocationItemList items = {{nullptr, false, false}, {nullptr, true, true}};
  // Returning here also keeps the modulo below from dividing by zero.
  if (types.empty()) return items;
  auto type = types.begin();
  std::advance(type, Vyr::SharedRandomEngine().Next() % types.size());
  Vyr::StrongRef<ParamObjectInt> number(new ParamObjectInt("type"));
  number->value = *type;
  Vyr::StrongRef<ParamObjectString> text(new ParamObjectString("desc"));
  text->value = TypeTextId(*type);
  items[0].object = number.Get();
  items[1].object = text.Get();
  return items;
}

void Weld::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  if (GetUpgradeCandidates(context.hero, items).empty()) items = GenerateItems(context);
}

bool Weld::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
                   IDskLocationScreen* screen) {
  revealed_ = true;
  OpenSelection({hero, locationOwner, &items, screen});
  // The option is not done yet; Finalize returns true once an upgrade is applied.
  return false;
}

std::vector<DskCardInstance*> Weld::GetUpgradeCandidates(DskCharacterInstanceBase* hero,
                                                         const DskLocationItemList& items) {
  auto* type = ItemAs<ParamObjectInt>(items, 0);
  // An offer made without upgradable cards has a null first entry and ends here.
  if (items.size() != 2 || !type) return {};
  std::vector<DskCardInstance*> cards = GetUpgradableCards(hero);
  std::erase_if(cards, [type](DskCardInstance* card) {
    return card->GetCardClass()->type != static_cast<uint8_t>(type->value);
  });
  return cards;
}

}  // namespace DskLocationActions
