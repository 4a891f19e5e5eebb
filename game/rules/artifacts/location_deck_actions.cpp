#include "game/rules/artifacts/location_deck_actions.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/card_pool.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/remove_card_event.h"

namespace DskLocationActions {

VYR_CLASS(Blessing, DskLocationActionType)
VYR_CLASS(Bury, DskLocationActionType)
VYR_CLASS(FineTune, DskLocationActionType)

namespace {

DskLocationOptionObject Shown(Vyr::Object* object = nullptr) {
  DskLocationOptionObject entry;
  entry.object = object;
  entry.firstFlag = true;
  entry.secondFlag = true;
  return entry;
}

// The number of leading cards whose rank is at most `rank`.
size_t LeadingUpTo(const std::vector<DskCardInstance*>& cards, int32_t rank, int32_t (*rankOf)(const DskCardInstance*)) {
  size_t k = 0;
  while (k < cards.size() && rankOf(cards[k]) <= rank) ++k;
  return k;
}

uint8_t Rarity(const DskCardInstance* card) { return card->GetCardClass() ? card->GetCardClass()->rarity : 255; }

int32_t CardRarityRank(const DskCardInstance* card) { return RarityRank(Rarity(card)); }

}  // namespace

std::vector<DskCardInstance*> GetDeckCards(DskCharacterInstanceBase* hero) {
  return hero ? hero->GetDeckCards() : std::vector<DskCardInstance*>();
}

DskRarityWeights FloorWeights(DskCharacterInstanceBase* hero, int32_t minRank) {
  DskRarityWeights weights = DskCardPool::GetRarityWeightsForFloor(hero ? hero->GetCharParam(CP_FLOOR) : 1);
  for (auto& [rarity, weight] : weights)
    if (RarityRank(rarity) < minRank) weight = 0.0f;
  return weights;
}

bool HasCard(DskCharacterInstanceBase* hero, const DskCardInstance* card) {
  if (!card) return false;
  const std::vector<DskCardInstance*> deck = GetDeckCards(hero);
  return std::find(deck.begin(), deck.end(), card) != deck.end();
}

// ---- Blessing

Blessing::Blessing(std::string name) : DskLocationActionType(std::move(name)) {}

Blessing::~Blessing() = default;

int32_t Blessing::Rank(const DskCardInstance* card) {
  const DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  if (!cls) return 6;
  if (cls->type == DskCardClass::TYPE_STATUS) return 0;
  switch (cls->rarity) {
    case 3: return 1;
    case 0: return 2;
    case 1: return 3;
    case 2: return 4;
    case 4: return 5;
    default: return 6;
  }
}

DskCardInstance* Blessing::Pick(DskLocationGenerationContext& context) {
  std::vector<DskCardInstance*> candidates = GetDeckCards(context.hero);
  std::erase_if(candidates, [&](const DskCardInstance* card) {
    return context.offeredCards.count(card->GetInstanceId()) != 0;
  });
  if (candidates.empty()) return nullptr;
  // Stable, so one deck and one seed always give the same card.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const DskCardInstance* a, const DskCardInstance* b) { return Rank(a) < Rank(b); });
  const size_t weakest = LeadingUpTo(candidates, Rank(candidates.front()), &Blessing::Rank);
  return candidates[context.random.Next() % weakest];
}

DskLocationItemList Blessing::GenerateItems(DskLocationGenerationContext& context) {
  DskCardInstance* card = Pick(context);
  if (card) context.offeredCards.insert(card->GetInstanceId());
  return {Shown(card)};
}

bool Blessing::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return ItemAs<DskCardInstance>(items, 0) != nullptr;
}

void Blessing::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  // A restored list may have lost its entry.
  if (items.empty()) items.push_back(Shown());
  DskCardInstance* card = ItemAs<DskCardInstance>(items, 0);
  if (!HasCard(context.hero, card)) {
    card = Pick(context);
    items[0].object = card;
  }
  if (card) context.offeredCards.insert(card->GetInstanceId());
}

bool Blessing::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                       IDskLocationScreen*) {
  // Held here: the entry's reference goes when the option shows the class instead.
  Vyr::StrongRef<DskCardInstance> card(ItemAs<DskCardInstance>(items, 0));
  if (!card || !hero) return Vyr::Fail("Blessing::Execute -> no card");
  DskCardClass* cls = card->GetCardClass();
  items[0].object = cls;
  hero->PushRunEvent(new DskRemoveCardEvent(card->GetInstanceId(), DskRemoveCardEvent::REMOVE));
  NoticeRemoved(cls);
  ReportCard(cls, IDskLocationAnalytics::CARD_REMOVED);
  return true;
}

// ---- Bury

Bury::Bury(std::string name) : DskLocationActionType(std::move(name)) {}

Bury::~Bury() = default;

DskLocationItemList Bury::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationItemList items = {Shown(), Shown()};
  const std::vector<DskCardClass*> candidates = GetCardClassCandidates(context);
  std::vector<DskCardClass*> picks;
  DskCardPool::PickWeightedCards(candidates, FloorWeights(context.hero, 1), 2, context.random, picks);
  for (size_t i = 0; i < picks.size() && i < items.size(); ++i) {
    items[i].object = picks[i];
    context.offeredCardClasses.insert(picks[i]);
  }
  return items;
}

bool Bury::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  for (size_t i = 0; i < items.size(); ++i)
    if (ItemAs<DskCardClass>(items, i)) return true;
  return false;
}

bool Bury::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                   IDskLocationScreen*) {
  int added = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    DskCardClass* cls = ItemAs<DskCardClass>(items, i);
    if (!cls || !hero) {
      Vyr::Log(Vyr::LOG_ERROR, "Bury::Execute -> missing card");
      continue;
    }
    hero->PushRunEvent(new DskAddCardEvent(cls, hero->GenerateCardInstanceId(), false));
    NoticeAdded(cls);
    ReportCard(cls, IDskLocationAnalytics::CARD_ADDED);
    ++added;
  }
  return added > 0;
}

// ---- FineTune

FineTune::FineTune(std::string name) : DskLocationActionType(std::move(name)) {}

FineTune::~FineTune() = default;

std::vector<DskCardInstance*> FineTune::PickPair(DskLocationGenerationContext& context) {
  std::vector<DskCardInstance*> candidates = GetDeckCards(context.hero);
  std::erase_if(candidates, [&](const DskCardInstance* card) {
    const DskCardClass* cls = card->GetCardClass();
    return !cls || cls->rarity == 2 || cls->type == DskCardClass::TYPE_STATUS ||
           context.offeredCards.count(card->GetInstanceId()) != 0;
  });
  if (candidates.size() < 2) return {};
  std::stable_sort(candidates.begin(), candidates.end(), [](const DskCardInstance* a, const DskCardInstance* b) {
    return CardRarityRank(a) < CardRarityRank(b);
  });
  const uint8_t low = Rarity(candidates.front());
  uint8_t high = low;
  for (const DskCardInstance* card : candidates)
    if (Rarity(card) != low) {
      high = Rarity(card);
      break;
    }

  std::vector<DskCardInstance*> pair;
  const size_t weakest = LeadingUpTo(candidates, RarityRank(low), &CardRarityRank);
  const size_t first = context.random.Next() % weakest;
  pair.push_back(candidates[first]);
  candidates.erase(candidates.begin() + static_cast<ptrdiff_t>(first));
  // At least the front card of the rest fits: it is of the lowest rarity or of the next one.
  const size_t next = std::max<size_t>(1, LeadingUpTo(candidates, RarityRank(high), &CardRarityRank));
  pair.push_back(candidates[context.random.Next() % next]);
  return pair;
}

DskLocationItemList FineTune::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationItemList items = {Shown(), Shown(), Shown()};
  const std::vector<DskCardInstance*> pair = PickPair(context);
  if (pair.size() != 2) return items;
  const uint8_t target = Rarity(pair[0]) == 3 && Rarity(pair[1]) == 3 ? 1 : 2;
  std::vector<DskCardClass*> candidates = GetCardClassCandidates(context);
  std::erase_if(candidates, [&](const DskCardClass* cls) { return cls->rarity != target; });
  std::vector<DskCardClass*> picks;
  DskCardPool::PickWeightedCards(candidates, FloorWeights(context.hero, 2), 1, context.random, picks);
  if (picks.empty()) return items;
  items[0].object = pair[0];
  items[1].object = pair[1];
  items[2].object = picks[0];
  context.offeredCardClasses.insert(picks[0]);
  return items;
}

bool FineTune::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return items.size() >= 3 && ItemAs<DskCardInstance>(items, 0) && ItemAs<DskCardInstance>(items, 1) && ItemAs<DskCardInstance>(items, 0) != ItemAs<DskCardInstance>(items, 1) &&
         ItemAs<DskCardClass>(items, 2);
}

void FineTune::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  // A restored list may be short.
  while (items.size() < 3) items.push_back(Shown());
  DskCardInstance* first = ItemAs<DskCardInstance>(items, 0);
  DskCardInstance* second = ItemAs<DskCardInstance>(items, 1);
  if (first != second && HasCard(context.hero, first) && HasCard(context.hero, second)) {
    if (DskCardClass* cls = ItemAs<DskCardClass>(items, 2)) context.offeredCardClasses.insert(cls);
    return;
  }
  const std::vector<DskCardInstance*> pair = PickPair(context);
  if (pair.size() != 2) {
    items[0].object = nullptr;
    items[1].object = nullptr;
    return;
  }
  items[0].object = pair[0];
  items[1].object = pair[1];
  if (DskCardClass* cls = ItemAs<DskCardClass>(items, 2)) context.offeredCardClasses.insert(cls);
}

bool FineTune::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                       IDskLocationScreen*) {
  DskCardClass* added = ItemAs<DskCardClass>(items, 2);
  if (!added || !hero) return Vyr::Fail("FineTune::Execute -> no card to add");
  // Held here: the entries show the classes once the cards are traded.
  Vyr::StrongRef<DskCardInstance> first(ItemAs<DskCardInstance>(items, 0));
  Vyr::StrongRef<DskCardInstance> second(ItemAs<DskCardInstance>(items, 1));
  // One card named twice (a damaged saved offer) would trade one card for the new one.
  if (!first || !second || first.Get() == second.Get()) return Vyr::Fail("FineTune::Execute -> missing card to remove");
  hero->PushRunEvent(new DskAddCardEvent(added, hero->GenerateCardInstanceId(), false));
  DskCardClass* firstClass = first->GetCardClass();
  DskCardClass* secondClass = second->GetCardClass();
  items[0].object = firstClass;
  items[1].object = secondClass;
  hero->PushRunEvent(new DskRemoveCardEvent(first->GetInstanceId(), DskRemoveCardEvent::REMOVE));
  hero->PushRunEvent(new DskRemoveCardEvent(second->GetInstanceId(), DskRemoveCardEvent::REMOVE));
  NoticeAdded(added);
  NoticeRemoved(firstClass);
  NoticeRemoved(secondClass);
  ReportCard(added, IDskLocationAnalytics::CARD_ADDED);
  ReportCard(firstClass, IDskLocationAnalytics::CARD_REMOVED);
  ReportCard(secondClass, IDskLocationAnalytics::CARD_REMOVED);
  return true;
}

}  // namespace DskLocationActions
