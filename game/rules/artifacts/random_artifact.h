#pragma once
// Location action that offers one artifact drawn by type, taken or declined on a reward window.
#include <string>
#include <utility>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class RandomArtifact : public DskLocationActionType {
  VYR_DECLARE_CLASS(RandomArtifact)
 public:
  explicit RandomArtifact(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return false; }
  // Declining on the reward window still uses the option up.
  bool PaysOnStart() const override { return true; }
  const char* GetId() const override { return "random_artifact_any_rarity"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
