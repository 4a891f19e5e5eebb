/*
 * Builds, repairs and carries out a trade kept as three items: the two cards to give up at 0 and
 * 1, and the class to receive at 2. GenerateItems takes the cards from PickPair, derives the
 * wanted rarity from them and draws a class of it. Refresh checks the cards against the deck again
 * and draws a new pair when the old one no longer holds. Execute turns the items into run events
 * and leaves classes in place of the cards. The generation context carries the random source and
 * the record of what was already offered.
 */
#include "game/rules/artifacts/fine_tune.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/card_pool.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/remove_card_event.h"

namespace DskLocationActions {

VYR_CLASS(FineTune, DskLocationActionType)

using namespace LocationDeckActionsShared;

namespace {

// 255 marks a card without a class. PickPair drops such cards before it asks for a rarity, so the
// value takes no part in its sorting.
uint8_t Rarity(const DskCardInstance* card) { return card->GetCardClass() ? card->GetCardClass()->rarity : 255; }

int32_t CardRarityRank(const DskCardInstance* card) { return RarityRank(Rarity(card)); }

}  // namespace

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
  // The prefix counts below need the cards in ascending rank. The stable sort keeps deck order
  // among equal ranks, so the same deck and random state give the same pair.
  std::stable_sort(candidates.begin(), candidates.end(), [](const DskCardInstance* a, const DskCardInstance* b) {
    return CardRarityRank(a) < CardRarityRank(b);
  });
  const uint8_t low = Rarity(candidates.front());
  // Stays equal to low when all candidates share one rarity; otherwise the loop stops at the first
  // different one, which is the next rarity present because of the sort.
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
  // Taking the first card out keeps it from being drawn twice, and erasing in place keeps the rest
  // sorted for the second count.
  candidates.erase(candidates.begin() + static_cast<ptrdiff_t>(first));
  // At least the front card of the rest fits: it is of the lowest rarity or of the next one.
  const size_t next = std::max<size_t>(1, LeadingUpTo(candidates, RarityRank(high), &CardRarityRank));
  // With ranks 0, 0, 1, 2 the first card comes from the two of rank 0. The rest is then 0, 1, 2,
  // and the second card comes from its first two entries, never from rank 2.
  pair.push_back(candidates[context.random.Next() % next]);
  return pair;
}

DskLocationItemList FineTune::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationItemList items = {Shown(), Shown(), Shown()};
  const std::vector<DskCardInstance*> pair = PickPair(context);
  if (pair.size() != 2) return items;
  // Two cards of rarity 3 give a class of rarity 1, while a pair such as 3 and 1 gives rarity 2.
  // PickPair has already excluded cards of rarity 2.
  const uint8_t target = Rarity(pair[0]) == 3 && Rarity(pair[1]) == 3 ? 1 : 2;
  std::vector<DskCardClass*> candidates = GetCardClassCandidates(context);
  std::erase_if(candidates, [&](const DskCardClass* cls) { return cls->rarity != target; });
  std::vector<DskCardClass*> picks;
  DskCardPool::PickWeightedCards(candidates, FloorWeights(context.hero, 2), 1, context.random, picks);
  // The items are written only once both the pair and the class are found, so a failed draw never
  // leaves half a trade behind.
  if (picks.empty()) return items;
  items[0].object = pair[0];
  items[1].object = pair[1];
  items[2].object = picks[0];
  context.offeredCardClasses.insert(picks[0]);
  return items;
}

bool FineTune::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  // The two cards must be different instances, the same condition Execute insists on before it
  // trades.
  return items.size() >= 3 && ItemAs<DskCardInstance>(items, 0) && ItemAs<DskCardInstance>(items, 1) && ItemAs<DskCardInstance>(items, 0) != ItemAs<DskCardInstance>(items, 1) &&
         ItemAs<DskCardClass>(items, 2);
}

void FineTune::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  // A restored list may be short.
  while (items.size() < 3) items.push_back(Shown());
  DskCardInstance* first = ItemAs<DskCardInstance>(items, 0);
  DskCardInstance* second = ItemAs<DskCardInstance>(items, 1);
  // Two missing cards compare equal, so the first test also sends an emptied offer to a new draw.
  if (first != second && HasCard(context.hero, first) && HasCard(context.hero, second)) {
    if (DskCardClass* cls = ItemAs<DskCardClass>(items, 2)) context.offeredCardClasses.insert(cls);
    return;
  }
  // Both cards are drawn again even if just one has left the deck. The class at index 2 stays the
  // one already shown.
  const std::vector<DskCardInstance*> pair = PickPair(context);
  if (pair.size() != 2) {
    // Without its cards the offer fails IsAvailable, though the class stays in its entry.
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
  // From here on the entries hold classes instead of cards, so the card ids below have to come
  // from the two local references.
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
