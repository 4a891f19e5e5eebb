/*
 * Offers one of the hero's weakest deck cards for removal and takes it out when the option is
 * executed. The card is drawn when the screen builds its offer and is kept in the single item, so
 * what the player sees is what Execute removes. Refresh checks a restored offer against the
 * current deck and draws again if the card is gone. The context's set of offered cards is shared
 * state that keeps later picks from choosing the same card.
 */
#include "game/rules/artifacts/blessing.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/remove_card_event.h"

namespace DskLocationActions {

VYR_CLASS(Blessing, DskLocationActionType)

using namespace LocationDeckActionsShared;

Blessing::Blessing(std::string name) : DskLocationActionType(std::move(name)) {}

Blessing::~Blessing() = default;

// A lower rank is drawn sooner. Type is tested before rarity, so a status card ranks 0 whatever
// its rarity; otherwise rarity 3 gives 1 and rarity 0 gives 2. A null card or one without a class
// ranks 6, behind the known ones.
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
  // Has to come before the draw: front() and the modulus below both need at least one candidate.
  if (candidates.empty()) return nullptr;
  // Stable, so one deck and one seed always give the same card.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const DskCardInstance* a, const DskCardInstance* b) { return Rank(a) < Rank(b); });
  // The sort puts equal ranks side by side, so the lowest rank forms a block at the front. With
  // ranks 1, 1, 3 the block is 2 long, and a draw of 7 picks index 7 % 2 = 1.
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
  // A card still in the deck is kept, so reloading does not reroll the offer. A new pick may be
  // null, which empties the entry and makes IsAvailable false.
  if (!HasCard(context.hero, card)) {
    card = Pick(context);
    items[0].object = card;
  }
  // Registers a kept card too, since a restored offer did not go through GenerateItems with this
  // context.
  if (card) context.offeredCards.insert(card->GetInstanceId());
}

bool Blessing::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                       IDskLocationScreen*) {
  // Held here: the entry's reference goes when the option shows the class instead.
  Vyr::StrongRef<DskCardInstance> card(ItemAs<DskCardInstance>(items, 0));
  if (!card || !hero) return Vyr::Fail("Blessing::Execute -> no card");
  DskCardClass* cls = card->GetCardClass();
  // From here the entry holds a class, not a card instance, so IsAvailable turns false.
  items[0].object = cls;
  // The event names the instance id, so it singles out this copy and not others of the same class.
  hero->PushRunEvent(new DskRemoveCardEvent(card->GetInstanceId(), DskRemoveCardEvent::REMOVE));
  NoticeRemoved(cls);
  ReportCard(cls, IDskLocationAnalytics::CARD_REMOVED);
  return true;
}

}  // namespace DskLocationActions
