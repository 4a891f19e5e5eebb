/*
 * Handles the gift location action in two ways, split by IsCoopHero. For a co-op hero,
 * GenerateItems fixes an amount and stores it as the item's text, Execute reads it back from that
 * text and sends it to the party, and Receive pays it out to the hero it is given. For a
 * single-player hero nothing is sent: the items mirror companionMapChanges, and Execute sets that
 * field to 5.
 */
#include "game/rules/coop_net/gift.h"

#include <cstdlib>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/character_instance_single.h"

VYR_IMPLEMENT_CLASS(DskLocationActions::Gift, "Gift", &Vyr::NamedFactoryOf<DskLocationActions::Gift>,
                    &Vyr::DefaultFactoryOf<DskLocationActions::Gift>, nullptr, nullptr,
                    VYR_BASE(DskLocationActions::Gift, DskLocationActions::MultiplayerAction))

namespace DskLocationActions {
namespace {

// A parameter object whose name is the shown text.
Vyr::StrongRef<Vyr::Object> TextItem(const std::string& text) {
  Vyr::StrongRef<Vyr::Object> item(new Vyr::Object("Unnamed object"));
  item->SetName(text);
  return item;
}

}  // namespace

DskLocationItemList Gift::MakeGiftItems(DskCharacterInstanceBase* hero) {
  auto* single = Vyr::Cast<DskCharacterInstanceSingle>(hero);
  if (!single) return {};
  return {{TextItem(std::to_string(single->companionMapChanges)), true, false}, {TextItem("5"), true, false}};
}

DskLocationItemList Gift::GenerateItems(DskLocationGenerationContext& context) {
  if (!IsCoopHero(context.hero)) return MakeGiftItems(context.hero);
  // A count of exactly 1 gets kMaxGiftAmount, a larger one kMinGiftAmount. At 0 the item is still
  // built, but IsAvailable turns the action down.
  const int32_t amount = CountPartyMembers(context.hero) == 1 ? kMaxGiftAmount : kMinGiftAmount;
  return {{TextItem(std::to_string(amount)), true, false}};
}

bool Gift::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) {
  if (IsCoopHero(hero)) return CountPartyMembers(hero) != 0;
  auto* single = Vyr::Cast<DskCharacterInstanceSingle>(hero);
  // Open with 4 changes, closed with 5, when there is nothing left to restore.
  return single && single->companionMapChanges < 5;
}

void Gift::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  // The co-op item keeps its generated text, because Execute sends whatever number that text
  // holds.
  if (!IsCoopHero(context.hero)) items = MakeGiftItems(context.hero);
}

bool Gift::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
                   IDskLocationScreen*) {
  if (IsCoopHero(hero)) {
    if (items.empty() || !items[0].object) return Vyr::Fail("Gift::Execute -> logic error");
    const int32_t amount = std::atoi(items[0].object->GetName().c_str());
    SendPartyAction(hero, locationOwner, PARTY_GIFT, amount);
    return true;
  }
  auto* single = Vyr::Cast<DskCharacterInstanceSingle>(hero);
  if (!single) return Vyr::Fail("Gift::Execute -> logic error");
  single->companionMapChanges = 5;
  // The first item displays the current count, so it has to follow the field.
  if (!items.empty() && items[0].object) items[0].object->SetName("5");
  return true;
}

void Gift::Receive(DskCharacterInstanceBase* hero, int32_t amount, const Vyr::VariantId& from,
                   const Vyr::VariantId& locationOwner) {
  if (!hero || HasMultiplayerLocationActionEvent(hero, kActionId, from, locationOwner)) return;
  Vyr::StrongRef<DskCharParamEvent> event(new DskCharParamEvent(CP_GEMSTONES, amount, true, false));
  hero->PushRunEvent(event.Get());
  // Must use the same action id, sender and location owner as the check at the top, or a repeated
  // message would pay again.
  PushMultiplayerLocationActionEvent(hero, kActionId, from, locationOwner);
}

}  // namespace DskLocationActions
