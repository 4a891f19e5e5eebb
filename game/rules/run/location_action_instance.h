#pragma once
// One action as offered on one visit: the per-visit price, surcharge, free and usable flags.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_action_type.h"

class DskLocationAction;

class DskLocationActionInstance : public Vyr::RefObj {
  VYR_DECLARE_CLASS(DskLocationActionInstance)
 public:
  DskLocationActionInstance();
  DskLocationActionInstance(DskLocationAction* locationAction, bool singlePlayerHero);
  ~DskLocationActionInstance() override;

  // 0 when free, otherwise price plus extra price, held to 0..32767.
  int16_t GetCurrentPrice() const;
  // "adventure_location_<utf id>_desc" (or "_alter_desc"), with "_single" appended for a hero alone
  // when the string table holds that variant.
  std::string GetDescriptionId() const;
  std::string GetAlternativeDescriptionId() const;
  // The hero's gemstones reach the price, or would with the HP a lancet artifact lets it pay.
  bool CanAfford(DskCharacterInstanceBase* hero) const;
  // Takes the price from the gemstones the hero had when the option was activated; what they lack
  // is paid in HP through a lancet of the hero's artifacts or, failing one, of the option's items.
  void PayPrice(DskCharacterInstanceBase* hero, const DskLocationItemList& items, int32_t gemstonesBefore) const;
  // The HP that paying with these gemstones would take, as `PayPrice` takes it: 0 when they reach the
  // price or nothing lets the hero pay the rest in HP.
  int32_t GetHpPrice(DskCharacterInstanceBase* hero, const DskLocationItemList& items, int32_t gemstones) const;

  Vyr::StrongRef<DskLocationAction> action;
  int32_t price = 0;
  int32_t extraPrice = 0;
  uint8_t free = 0;
  uint8_t usable = 1;
  uint8_t singlePlayer = 0;

 private:
  // The HP owed for the gemstones missing from the price, or none when no lancet pays for them.
  std::optional<int32_t> HpPayment(DskCharacterInstanceBase* hero, const DskLocationItemList& items,
                                   int32_t gemstones) const;
};
