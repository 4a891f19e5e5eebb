/*
 * Offers the hero a choice among rarer artifacts and settles it in two steps: Execute opens the
 * choice and Finalize receives its result event. PaysOnStart keeps its default of false, so
 * opening the window does not yet pay for the option or mark it used.
 */
#pragma once
#include <string>

#include "game/artifacts/location_actions.h"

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
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, const Vyr::Event& event,
                DskLocationItemList& items, IDskLocationScreen* screen) override;

 private:
  // Belongs to this action object and starts false, so an offer the player never opened is not
  // reported as seen.
  bool revealed_ = false;
};

}  // namespace DskLocationActions
