#pragma once
// Location action that lets the player choose one of up to three artifacts of type 2 or 3.
#include <cstddef>
#include <string>
#include <utility>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class ChooseRareArtifact : public DskLocationActionType {
  VYR_DECLARE_CLASS(ChooseRareArtifact)
 public:
  static constexpr size_t kChoices = 3;
  explicit ChooseRareArtifact(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  // Set by the first Execute and kept: the offer has been seen from then on.
  bool RevealsItems() const override { return revealed_; }
  const char* GetId() const override { return "choose_rare_artifact"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;

 private:
  bool revealed_ = false;
};

}  // namespace DskLocationActions
