/*
 * Prices one offered action and collects that price from a hero, first in gemstones and then,
 * where a DskThumbLancetBehaviour allows it, in HP. The affordability test, the HP quote and the
 * payment all start from GetCurrentPrice, and the last two share HpPayment, so quote and charge
 * agree for the same hero state, items and gemstone count. CanAfford reads the gemstones the hero
 * holds now, while the other two take a count from the caller. The action and its flags are not
 * changed by paying: the charge reaches the hero as pushed run events.
 */
#include "game/rules/run/location_action_instance.h"

#include <algorithm>
#include <limits>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "game/rules/influences/thumb_lancet_behaviour.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/run_hooks.h"

namespace {
// With utfId "forge" and suffix "_desc" this gives "adventure_location_forge_desc", and a hero
// alone gets that plus "_single" if the string table has it. Without a Root the plain id is
// returned, and a null action leaves the middle part empty.
std::string DescriptionId(const DskLocationAction* action, bool singlePlayer, const char* suffix) {
  std::string id = "adventure_location_" + (action ? action->utfId : std::string()) + suffix;
  if (!singlePlayer) return id;
  Vyr::Root* root = Vyr::Root::Instance();
  const std::string single = id + "_single";
  return root && root->GetStringTable().HasString(single) ? single : id;
}

// A lancet's HP per missing gemstone; one of 0 or less (the field is read as signed) pays for nothing.
int32_t HpPerGemstone(const DskThumbLancetBehaviour* lancet) { return static_cast<int16_t>(lancet->hpForGemstone); }

// A count outside 0..32767 (a corrupt save, a debt) is held there: a payment is never negative.
int16_t HeldGemstones(int32_t gemstones) {
  // The clamp has to come before the cast: 40000 cast directly would wrap to -25536, while here it
  // becomes 32767.
  return static_cast<int16_t>(std::clamp<int32_t>(gemstones, 0, std::numeric_limits<int16_t>::max()));
}

Vyr::RefObj* CreateLocationActionInstance() { return new DskLocationActionInstance; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskLocationActionInstance, "DskLocationActionInstance", nullptr,
                    &CreateLocationActionInstance, nullptr, nullptr,
                    VYR_BASE(DskLocationActionInstance, Vyr::RefObj))

DskLocationActionInstance::DskLocationActionInstance() = default;

// The cost is copied once, so a later change to the action's cost does not reach an instance that
// already exists. A null action is accepted and costs 0.
DskLocationActionInstance::DskLocationActionInstance(DskLocationAction* locationAction, bool singlePlayerHero)
    : action(locationAction), price(locationAction ? locationAction->cost : 0), singlePlayer(singlePlayerHero ? 1 : 0) {}

DskLocationActionInstance::~DskLocationActionInstance() = default;

int16_t DskLocationActionInstance::GetCurrentPrice() const {
  if (free) return 0;
  // Summed wide and held to 0..32767: a large or negative surcharge must never wrap into a negative
  // price, which paying would turn into gemstones handed out.
  const int64_t sum = int64_t{price} + int64_t{extraPrice};
  // For example, price 50 with a surcharge of -80 sums to -30 and is returned as 0.
  return static_cast<int16_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int16_t>::max()));
}

std::string DskLocationActionInstance::GetDescriptionId() const {
  return DescriptionId(action.Get(), singlePlayer != 0, "_desc");
}

std::string DskLocationActionInstance::GetAlternativeDescriptionId() const {
  return DescriptionId(action.Get(), singlePlayer != 0, "_alter_desc");
}

bool DskLocationActionInstance::CanAfford(DskCharacterInstanceBase* hero) const {
  if (!hero) return false;
  const int32_t gems = hero->GetCharParam(CP_GEMSTONES);
  const int32_t price = GetCurrentPrice();
  if (price <= gems) return true;
  // One HP is always held back, so paying through a lancet cannot bring the hero to 0.
  const int32_t spareHp = hero->GetCurrentHP() - 1;
  int16_t bonus = 0;
  DskRunHooks::ForEachArtifactBehaviour<DskThumbLancetBehaviour>(
      hero, DskRunHooks::LOG_SKIPPED, [&](DskArtifactInstance*, DskThumbLancetBehaviour* lancet) {
        const int32_t perGem = HpPerGemstone(lancet);
        if (perGem <= 0) return;
        // The best single lancet counts; several do not add up. The division rounds down: with 20
        // HP and 5 HP per gemstone, 19 / 5 covers 3 missing gemstones.
        bonus = static_cast<int16_t>(std::max<int32_t>(bonus, spareHp / perGem));
      });
  return gems + bonus >= price;
}

// Dereferences the hero without a test, so both callers return early on a null one.
std::optional<int32_t> DskLocationActionInstance::HpPayment(DskCharacterInstanceBase* hero,
                                                            const DskLocationItemList& items,
                                                            int32_t gemstones) const {
  // Both operands lie in 0..32767, so the difference fits the type. Price 50 with 42 gemstones
  // leaves 8 missing.
  const auto missing = static_cast<int16_t>(GetCurrentPrice() - HeldGemstones(gemstones));
  if (missing <= 0) return std::nullopt;

  // Starts at the most the hero can give, and each lancet can only lower it, so the cheapest wins.
  // With 20 HP and 3 gemstones missing, 5 HP per gemstone costs 15, while 8 per gemstone would be
  // 24 and stays at 19.
  int32_t hpCost = hero->GetCurrentHP() - 1;
  bool found = false;
  auto take = [&](DskThumbLancetBehaviour* lancet) {
    const int32_t perGem = HpPerGemstone(lancet);
    if (perGem <= 0) return;
    hpCost = std::min(hpCost, perGem * missing);
    found = true;
  };
  DskRunHooks::ForEachArtifactBehaviour<DskThumbLancetBehaviour>(
      hero, DskRunHooks::LOG_SKIPPED, [&](DskArtifactInstance*, DskThumbLancetBehaviour* lancet) { take(lancet); });
  // The option's items are searched only when none of the hero's own lancets could pay; one
  // skipped for its rate of 0 or less does not count as found. Items that are not artifact
  // instances, or have no class, are passed over.
  if (!found) {
    for (const DskLocationOptionObject& item : items) {
      auto* artifact = Vyr::Cast<DskArtifactInstance>(item.object.Get());
      DskArtifactClass* cls = artifact ? artifact->GetArtifactClass() : nullptr;
      if (!cls) continue;
      for (DskArtifactBehaviour* behaviour : cls->Behaviours().Members())
        if (auto* lancet = Vyr::Cast<DskThumbLancetBehaviour>(static_cast<Vyr::Object*>(behaviour))) take(lancet);
    }
  }
  // A hero at 1 HP or less has nothing to pay with; paying never heals it.
  if (!found) return std::nullopt;
  return std::max(hpCost, 0);
}

void DskLocationActionInstance::PayPrice(DskCharacterInstanceBase* hero, const DskLocationItemList& items,
                                         int32_t gemstonesBefore) const {
  if (!hero) return;
  // The gemstone part is capped by what was held: 42 held against a price of 50 pays 42, and the 8
  // left go to HpPayment.
  const int16_t paid = std::min(HeldGemstones(gemstonesBefore), GetCurrentPrice());
  hero->PushRunEvent(new DskCharParamEvent(CP_GEMSTONES, -paid, true, false));
  // The shortage is worked out from gemstonesBefore, so the gemstone event just pushed cannot
  // enlarge it. The hero's HP, in contrast, is read at this moment, after the option has acted.
  if (const std::optional<int32_t> hp = HpPayment(hero, items, gemstonesBefore))
    hero->PushRunEvent(new DskCharParamEvent(CP_CURRENT_HP, -*hp, true, false));
}

int32_t DskLocationActionInstance::GetHpPrice(DskCharacterInstanceBase* hero, const DskLocationItemList& items,
                                              int32_t gemstones) const {
  if (!hero) return 0;
  // Merges "no HP payment" with "a payment of 0 HP"; a caller cannot tell the two apart from this
  // result.
  return HpPayment(hero, items, gemstones).value_or(0);
}
