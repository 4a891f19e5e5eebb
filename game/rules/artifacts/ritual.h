#pragma once
// Location action that gives an artifact drawn by type for permanent HP: 2, 4 or 6 by its type.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class Ritual : public DskLocationActionType {
  VYR_DECLARE_CLASS(Ritual)
 public:
  static constexpr const char* kHpLossName = "Hp loss";
  explicit Ritual(std::string name) : DskLocationActionType(std::move(name)) {}

  // The permanent HP an artifact of that type costs: 2, 4 or 6 for types 1 to 3, else 0.
  static int32_t HpLoss(int32_t artifactType);

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return false; }
  const char* GetId() const override { return "ritual"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
