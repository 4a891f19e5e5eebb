#include "game/rules/artifacts/location_upgrade_actions.h"

#include <algorithm>
#include <set>

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/remove_card_event.h"
#include "game/rules/run/unlock_data.h"

namespace DskLocationActions {

VYR_CLASS(UpgradeSelectedCard, DskLocationActionType)
VYR_CLASS(Forge, UpgradeSelectedCard)
VYR_CLASS(Weld, UpgradeSelectedCard)
VYR_CLASS(UpgradeRandomCard, DskLocationActionType)
VYR_CLASS(Refine, UpgradeRandomCard)
VYR_CLASS(CleanYourWeapon, UpgradeRandomCard)
VYR_CLASS(ToolUp, UpgradeRandomCard)

std::vector<DskCardInstance*> GetUpgradableCards(DskCharacterInstanceBase* hero) {
  std::vector<DskCardInstance*> cards = GetDeckCards(hero);
  std::erase_if(cards, [](DskCardInstance* card) { return !DskUnlocks::HasUnlockedUpgrade(card->GetCardClass()); });
  return cards;
}

void ApplyUpgrade(DskCharacterInstanceBase* hero, DskCardInstance* card, DskCardClass* upgrade) {
  if (!hero || !card || !upgrade) return;
  // Held here: removing the card may release it and its class.
  Vyr::StrongRef<DskCardInstance> held(card);
  Vyr::StrongRef<DskCardClass> former(card->GetCardClass());
  const uint16_t id = card->GetInstanceId();
  const bool bound = card->Params().marked;
  if (IDskGame* game = DskGameEdges::Game()) {
    DskAchievementEvents::UpgradedCard upgraded(id, former.Get(), upgrade);
    game->ProcessEvent(&upgraded);
  }
  hero->PushRunEvent(new DskRemoveCardEvent(id, DskRemoveCardEvent::UPGRADE));
  auto* added = new DskAddCardEvent(upgrade, id, false);
  // A card bound to an artifact stays bound once upgraded.
  added->artifactBound = bound;
  hero->PushRunEvent(added);
  if (IDskDeckNotices* notices = GetDskArtifactEdges().DeckNotices.Get()) notices->CardUpgraded(former.Get(), upgrade);
}

// ---- UpgradeSelectedCard

bool UpgradeSelectedCard::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) {
  return !GetUpgradeCandidates(hero, items).empty();
}

DskCardWindowRequest UpgradeSelectedCard::SelectionWindow(DskCharacterInstanceBase* hero,
                                                       const DskLocationItemList& items) {
  return {kSettingsFile, GetUpgradeCandidates(hero, items), 1, kTitle, true};
}

void UpgradeSelectedCard::OpenSelection(const DskLocationOptionUse& use) {
  const DskLocationItemList none;
  ShowCardWindow(use, SelectionWindow(use.hero, use.items ? *use.items : none), "UpgradeSelectedCard::OpenSelection");
}

bool UpgradeSelectedCard::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                                   const DskLocationAnswer& answer, DskLocationItemList& items,
                                   IDskLocationScreen* screen) {
  const DskLocationOptionUse use{hero, locationOwner, &items, screen};
  if (answer.kind == DskLocationAnswer::CARDS_CHOSEN) {
    const std::vector<DskCardInstance*>& cards = answer.cards;
    if (cards.size() > 1) {
      Vyr::Log(Vyr::LOG_ERROR, "UpgradeSelectedCard::Finalize -> %d cards selected, expected one",
               static_cast<int>(cards.size()));
    } else if (cards.size() == 1) {
      if (cards[0])
        OpenUpgradeWindow(use, cards[0], nullptr, "UpgradeSelectedCard::Finalize");
      else
        Vyr::Log(Vyr::LOG_ERROR, "UpgradeSelectedCard::Finalize -> invalid card");
    }
    return false;
  }
  if (answer.kind == DskLocationAnswer::LEFT) {
    // Backing out of the upgrade window returns to the deck viewer, with the candidates of now.
    OpenSelection(use);
    return false;
  }
  if (answer.kind != DskLocationAnswer::UPGRADE_CHOSEN || !answer.upgrade) return false;
  DskCardInstance* card = answer.card;
  // Only a card still in the deck can become its upgrade.
  if (!hero || !HasCard(hero, card)) return Vyr::Fail("UpgradeSelectedCard::Finalize -> card not in the deck");
  ApplyUpgrade(hero, card, answer.upgrade);
  return true;
}

// ---- Forge

bool Forge::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
                    IDskLocationScreen* screen) {
  OpenSelection({hero, locationOwner, &items, screen});
  return false;
}

std::vector<DskCardInstance*> Forge::GetUpgradeCandidates(DskCharacterInstanceBase* hero,
                                                          const DskLocationItemList&) {
  return GetUpgradableCards(hero);
}

// ---- Weld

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
  for (DskCardInstance* card : GetUpgradableCards(context.hero)) types.insert(card->GetCardClass()->type);
  DskLocationItemList items = {{nullptr, false, false}, {nullptr, true, true}};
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
  return false;
}

std::vector<DskCardInstance*> Weld::GetUpgradeCandidates(DskCharacterInstanceBase* hero,
                                                         const DskLocationItemList& items) {
  auto* type = ItemAs<ParamObjectInt>(items, 0);
  if (items.size() != 2 || !type) return {};
  std::vector<DskCardInstance*> cards = GetUpgradableCards(hero);
  std::erase_if(cards, [type](DskCardInstance* card) {
    return card->GetCardClass()->type != static_cast<uint8_t>(type->value);
  });
  return cards;
}

// ---- UpgradeRandomCard

DskCardInstance* UpgradeRandomCard::PickCard(DskLocationGenerationContext& context) {
  std::vector<DskCardInstance*> kept = GetDeckCards(context.hero);
  std::erase_if(kept, [&](DskCardInstance* card) {
    DskCardClass* cls = card->GetCardClass();
    return !cls || !AcceptsCard(cls) || context.offeredCards.count(card->GetInstanceId()) != 0 ||
           !DskUnlocks::HasUnlockedUpgrade(cls);
  });
  if (kept.empty()) return nullptr;
  return kept[context.random.Next() % kept.size()];
}

DskLocationItemList UpgradeRandomCard::GenerateItems(DskLocationGenerationContext& context) {
  DskCardInstance* card = PickCard(context);
  if (!card && !KeepsEmptyItem()) return {};
  return {{Vyr::StrongRef<Vyr::Object>(card), ShowsCard(), ShowsCard()}};
}

bool UpgradeRandomCard::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return items.size() == 1 && ItemAs<DskCardInstance>(items, 0) != nullptr;
}

void UpgradeRandomCard::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  if (items.empty()) return;
  if (HasCard(context.hero, ItemAs<DskCardInstance>(items, 0))) return;
  items[0].object = PickCard(context);
  if (!items[0].object && !KeepsEmptyItem()) items.clear();
}

bool UpgradeRandomCard::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                                DskLocationItemList& items, IDskLocationScreen* screen) {
  DskCardInstance* card = ItemAs<DskCardInstance>(items, 0);
  if (!card) return Vyr::Fail("UpgradeRandomCard::Execute -> no card");
  OpenUpgradeWindow({hero, locationOwner, &items, screen}, card, ShowsCard() ? nullptr : kConfirmText,
                    "UpgradeRandomCard::Execute");
  revealed_ = true;
  return false;
}

bool UpgradeRandomCard::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                                 const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen*) {
  // Declining uses up only the blind offer, whose price is already paid.
  if (answer.kind == DskLocationAnswer::LEFT) return !ShowsCard();
  if (answer.kind != DskLocationAnswer::UPGRADE_CHOSEN || !answer.upgrade) {
    return Vyr::Fail("UpgradeRandomCard::Finalize -> unexpected answer");
  }
  DskCardInstance* card = answer.card;
  if (!hero || !HasCard(hero, card)) return Vyr::Fail("UpgradeRandomCard::Finalize -> card not in the deck");
  Vyr::StrongRef<DskCardClass> former(card->GetCardClass());
  ApplyUpgrade(hero, card, answer.upgrade);
  // The option now names the card it upgraded.
  if (!items.empty()) items[0].object = former.Get();
  return true;
}

// ---- ToolUp

bool ToolUp::AcceptsCard(const DskCardClass* card) const {
  return card && card->type == DskCardClass::TYPE_INFLUENCE;
}

}  // namespace DskLocationActions
