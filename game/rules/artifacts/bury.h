/*
 * Declares an action whose offer is fixed when the screen is built and shown openly, with no
 * choice between the two cards: executing it takes both.
 */
#pragma once
// Location action that adds the two card classes it offers to the deck.
#include <string>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class Bury : public DskLocationActionType {
  VYR_DECLARE_CLASS(Bury)
 public:
  explicit Bury(std::string name);
  ~Bury() override;

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return true; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "bury"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  // True as soon as one entry holds a card class.
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  // Skips empty entries and answers true if at least one card was added.
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
