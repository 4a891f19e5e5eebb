#include "game/rules/artifacts/location_deck_edit_actions.h"

#include <algorithm>
#include <set>

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/artifacts/location_artifact_actions.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/card_pool.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/remove_card_event.h"

namespace DskLocationActions {

VYR_CLASS(GiveHonor, DskLocationActionType)
VYR_CLASS(SearchCorpses, DskLocationActionType)
VYR_CLASS(Plan, DskLocationActionType)
VYR_CLASS(PrayTogether, DskLocationActionType)
VYR_CLASS(UndergoExorcism, DskLocationActionType)
VYR_CLASS(Stash, DskLocationActionType)

namespace {

// A new card of the class in the deck, noticed and reported as chosen.
void AddCard(DskCharacterInstanceBase* hero, DskCardClass* cls) {
  hero->PushRunEvent(new DskAddCardEvent(cls, hero->GenerateCardInstanceId(), false));
  NoticeAdded(cls);
  ReportCard(cls, IDskLocationAnalytics::CARD_ADDED);
}

std::vector<DskCardInstance*> NotOffered(std::vector<DskCardInstance*> cards,
                                         const DskLocationGenerationContext& context) {
  std::erase_if(cards, [&](const DskCardInstance* card) {
    return context.offeredCards.count(card->GetInstanceId()) != 0;
  });
  return cards;
}

DskLocationOptionObject Unshown(Vyr::Object* object) { return {Vyr::StrongRef<Vyr::Object>(object), false, false}; }

}  // namespace

bool RemoveChosenCards(DskCharacterInstanceBase* hero, const DskLocationAnswer& answer, const char* type) {
  if (answer.kind != DskLocationAnswer::CARDS_CHOSEN) return Vyr::Fail("%s::Finalize -> unexpected answer", type);
  int removed = 0;
  for (DskCardInstance* card : answer.cards) {
    // A card that is no longer in the deck has nothing left to remove.
    if (!card || !hero || !HasCard(hero, card)) {
      Vyr::Log(Vyr::LOG_ERROR, "%s::Finalize -> invalid card", type);
      continue;
    }
    Vyr::StrongRef<DskCardClass> cls(card->GetCardClass());
    hero->PushRunEvent(new DskRemoveCardEvent(card->GetInstanceId(), DskRemoveCardEvent::REMOVE));
    NoticeRemoved(cls.Get());
    ReportCard(cls.Get(), IDskLocationAnalytics::CARD_REMOVED);
    ++removed;
  }
  return removed > 0;
}

// ---- GiveHonor

DskCardInstance* GiveHonor::PickDeckCard(DskLocationGenerationContext& context) {
  const std::vector<DskCardInstance*> cards = NotOffered(GetDeckCards(context.hero), context);
  if (cards.empty()) return nullptr;
  return cards[context.random.Next() % cards.size()];
}

DskCardClass* GiveHonor::PickTransformClass(DskLocationGenerationContext& context, const DskCardClass* card) {
  if (!card) return nullptr;
  std::vector<DskCardClass*> picks;
  DskCardPool::PickWeightedCards(GetCardClassCandidates(context), FloorWeights(context.hero, RarityRank(card->rarity)),
                                 2, context.random, picks);
  for (DskCardClass* pick : picks)
    if (pick != card) return pick;
  return nullptr;
}

DskLocationItemList GiveHonor::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationItemList items(2, DskLocationOptionObject{nullptr, true, true});
  DskCardInstance* card = PickDeckCard(context);
  if (!card) return items;
  DskCardClass* target = PickTransformClass(context, card->GetCardClass());
  if (!target) return items;
  items[0].object = card;
  items[1].object = target;
  context.offeredCardClasses.insert(target);
  return items;
}

bool GiveHonor::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return items.size() >= 2 && ItemAs<DskCardClass>(items, 1) && ItemAs<DskCardInstance>(items, 0);
}

void GiveHonor::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  // A restored list may be short.
  while (items.size() < 2) items.push_back({nullptr, true, true});
  DskCardClass* target = ItemAs<DskCardClass>(items, 1);
  if (HasCard(context.hero, ItemAs<DskCardInstance>(items, 0))) {
    if (target) context.offeredCardClasses.insert(target);
    return;
  }
  if (DskCardInstance* card = PickDeckCard(context)) {
    items[0].object = card;
    if (target) context.offeredCardClasses.insert(target);
    return;
  }
  items[0].object = nullptr;
  items[1].object = nullptr;
}

bool GiveHonor::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                        IDskLocationScreen*) {
  DskCardClass* target = ItemAs<DskCardClass>(items, 1);
  if (!target || !hero) return Vyr::Fail("GiveHonor::Execute -> no card to add");
  // Held here: the entry names the class once the card is gone.
  Vyr::StrongRef<DskCardInstance> card(ItemAs<DskCardInstance>(items, 0));
  if (!card) return Vyr::Fail("GiveHonor::Execute -> no card to remove");
  Vyr::StrongRef<DskCardClass> removed(card->GetCardClass());
  hero->PushRunEvent(new DskAddCardEvent(target, hero->GenerateCardInstanceId(), false));
  items[0].object = removed.Get();
  hero->PushRunEvent(new DskRemoveCardEvent(card->GetInstanceId(), DskRemoveCardEvent::REMOVE));
  NoticeAdded(target);
  NoticeRemoved(removed.Get());
  ReportCard(target, IDskLocationAnalytics::CARD_ADDED);
  ReportCard(removed.Get(), IDskLocationAnalytics::CARD_REMOVED);
  return true;
}

// ---- SearchCorpses

std::vector<DskCardClass*> SearchCorpses::GetCardCandidates(const DskLocationGenerationContext& context) {
  std::vector<DskCardClass*> candidates = GetCardClassCandidates(context);
  std::erase_if(candidates, [](const DskCardClass* cls) { return cls->rarity != 0 && cls->rarity != 1; });
  return candidates;
}

DskLocationItemList SearchCorpses::GenerateItems(DskLocationGenerationContext& context) {
  std::vector<DskCardClass*> picks;
  DskCardPool::PickWeightedCards(GetCardCandidates(context), FloorWeights(context.hero, 1), 1, context.random, picks);
  if (picks.empty()) return {Unshown(nullptr)};
  context.offeredCardClasses.insert(picks[0]);
  return {{Vyr::StrongRef<Vyr::Object>(picks[0]), true, true}};
}

bool SearchCorpses::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return ItemAs<DskCardClass>(items, 0) != nullptr;
}

bool SearchCorpses::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                            IDskLocationScreen*) {
  DskCardClass* cls = ItemAs<DskCardClass>(items, 0);
  if (!cls || !hero) return Vyr::Fail("SearchCorpses::Execute -> no card");
  AddCard(hero, cls);
  return true;
}

// ---- Plan

DskArtifactClass* Plan::FindFannyPack() { return DskArtifactManager::FindArtifactClass(kArtifactName); }

std::vector<DskCardInstance*> Plan::GetUnboundCards(DskCharacterInstanceBase* hero) {
  std::vector<DskCardInstance*> cards = GetDeckCards(hero);
  const DskArtifactClass* pack = FindFannyPack();
  if (!pack) return cards;
  for (DskArtifactInstance* artifact : GetActiveArtifacts(hero)) {
    if (artifact->GetArtifactClass() != pack) continue;
    // Each pack binds one card.
    auto bound = std::find_if(cards.begin(), cards.end(), [&](const DskCardInstance* card) {
      return std::to_string(card->GetInstanceId()) == artifact->GetParameter();
    });
    if (bound != cards.end()) cards.erase(bound);
  }
  return cards;
}

DskCardWindowRequest Plan::CardWindow(DskCharacterInstanceBase* hero) { return {kSettingsFile, GetUnboundCards(hero), 1}; }

bool Plan::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList&) {
  // Without the artifact no card can be bound: the option would take the price for nothing.
  return FindFannyPack() && !GetUnboundCards(hero).empty();
}

bool Plan::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                   DskLocationItemList& items, IDskLocationScreen* screen) {
  ShowCardWindow({hero, locationOwner, &items, screen}, CardWindow(hero), "Plan::Execute");
  return false;
}

bool Plan::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                    const DskLocationAnswer& answer, DskLocationItemList&, IDskLocationScreen*) {
  if (answer.kind != DskLocationAnswer::CARDS_CHOSEN) return Vyr::Fail("Plan::Finalize -> unexpected answer");
  DskArtifactClass* pack = FindFannyPack();
  if (!pack || !hero) return Vyr::Fail("Plan::Finalize -> no %s artifact", kArtifactName);
  int bound = 0;
  for (DskCardInstance* card : answer.cards) {
    if (!card) {
      Vyr::Log(Vyr::LOG_ERROR, "Plan::Finalize -> invalid card");
      continue;
    }
    GiveArtifact(hero, pack, std::to_string(card->GetInstanceId()));
    ++bound;
  }
  return bound > 0;
}

// ---- PrayTogether

DskCardWindowRequest PrayTogether::CardWindow(DskCharacterInstanceBase* hero) {
  return {kSettingsFile, GetDeckCards(hero), 1};
}

bool PrayTogether::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList&) {
  return !GetDeckCards(hero).empty();
}

bool PrayTogether::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                           DskLocationItemList& items, IDskLocationScreen* screen) {
  ShowCardWindow({hero, locationOwner, &items, screen}, CardWindow(hero), "PrayTogether::Execute");
  return false;
}

bool PrayTogether::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                            const DskLocationAnswer& answer, DskLocationItemList&, IDskLocationScreen*) {
  return RemoveChosenCards(hero, answer, "PrayTogether");
}

// ---- UndergoExorcism

DskCardWindowRequest UndergoExorcism::CardWindow(DskCharacterInstanceBase* hero) {
  const std::string pattern = Vyr::Root::Get()->GetStringTable().GetString("remove_n_cards");
  return {PrayTogether::kSettingsFile, GetDeckCards(hero), kCards, Vyr::FormatString(pattern, 1, std::to_string(kCards)),
          false};
}

bool UndergoExorcism::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList&) {
  return !GetDeckCards(hero).empty();
}

bool UndergoExorcism::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                              DskLocationItemList& items, IDskLocationScreen* screen) {
  ShowCardWindow({hero, locationOwner, &items, screen}, CardWindow(hero), "UndergoExorcism::Execute");
  return false;
}

bool UndergoExorcism::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                               const DskLocationAnswer& answer, DskLocationItemList&, IDskLocationScreen*) {
  return RemoveChosenCards(hero, answer, "UndergoExorcism");
}

// ---- Stash

void Stash::FillUp(const std::vector<DskCardInstance*>& candidates, std::vector<DskCardInstance*>& chosen, size_t count,
                   Vyr::RandomEngine& engine) {
  std::vector<DskCardInstance*> rest = candidates;
  std::erase_if(rest, [&](const DskCardInstance* card) {
    return std::find(chosen.begin(), chosen.end(), card) != chosen.end();
  });
  Vyr::Shuffle(engine, rest.begin(), rest.end());
  for (size_t i = 0; i < rest.size() && i < count; ++i) chosen.push_back(rest[i]);
}

std::vector<DskCardInstance*> Stash::ChooseCards(DskLocationGenerationContext& context) {
  const std::vector<DskCardInstance*> deck = NotOffered(GetDeckCards(context.hero), context);
  std::vector<DskCardInstance*> chosen;
  std::set<const DskCardClass*> classes;
  for (DskCardInstance* card : deck)
    if (classes.insert(card->GetCardClass()).second) chosen.push_back(card);
  if (chosen.size() > kOffered) {
    Vyr::Shuffle(context.random, chosen.begin(), chosen.end());
    chosen.resize(kOffered);
  } else if (chosen.size() < kOffered) {
    FillUp(deck, chosen, kOffered - chosen.size(), context.random);
  }
  return chosen;
}

DskCardWindowRequest Stash::CardWindow(DskCharacterInstanceBase* hero, const DskLocationItemList& items) {
  std::vector<DskCardInstance*> offered;
  for (size_t i = 0; i < items.size(); ++i)
    if (DskCardInstance* card = ItemAs<DskCardInstance>(items, i); HasCard(hero, card)) offered.push_back(card);
  return {kSettingsFile, offered, 1};
}

DskLocationItemList Stash::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationItemList items;
  for (DskCardInstance* card : ChooseCards(context)) items.push_back(Unshown(card));
  return items;
}

bool Stash::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  for (size_t i = 0; i < items.size(); ++i)
    if (ItemAs<DskCardInstance>(items, i)) return true;
  return false;
}

void Stash::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  std::erase_if(items, [&](const DskLocationOptionObject& item) {
    auto* card = Vyr::Cast<DskCardInstance>(item.object.Get());
    return !HasCard(context.hero, card) || context.offeredCards.count(card->GetInstanceId()) != 0;
  });
  if (items.size() >= kOffered) return;
  std::vector<DskCardInstance*> kept;
  for (const DskLocationOptionObject& item : items) kept.push_back(Vyr::Cast<DskCardInstance>(item.object.Get()));
  const size_t before = kept.size();
  FillUp(NotOffered(GetDeckCards(context.hero), context), kept, kOffered - before, context.random);
  for (size_t i = before; i < kept.size(); ++i) items.push_back(Unshown(kept[i]));
}

bool Stash::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                    DskLocationItemList& items, IDskLocationScreen* screen) {
  const DskCardWindowRequest window = CardWindow(hero, items);
  revealed_ = true;
  ShowCardWindow({hero, locationOwner, &items, screen}, window, "Stash::Execute");
  return false;
}

bool Stash::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                     const DskLocationAnswer& answer, DskLocationItemList&, IDskLocationScreen*) {
  return RemoveChosenCards(hero, answer, "Stash");
}

}  // namespace DskLocationActions
