#pragma once
// Base of the location actions that upgrade a deck card drawn with the offer, in the upgrade window.
#include <string>
#include <utility>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class UpgradeRandomCard : public DskLocationActionType {
  VYR_DECLARE_CLASS(UpgradeRandomCard)
 public:
  static constexpr const char* kConfirmText = "adventure_screen_no_gems_card";

  explicit UpgradeRandomCard(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  // Set by the first Execute and kept.
  bool RevealsItems() const override { return revealed_; }

  // One entry: the drawn card, shown on the option when ShowsCard. Without a card the list is empty
  // unless KeepsEmptyItem.
  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  // A card that left the deck is replaced by a new draw.
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  // Opens the upgrade window on the card; the choice is pending.
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  // An upgrade chosen: the card is replaced and the option names its former class. Left without one:
  // done only when the card was not shown (the blind offer is used up).
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;

  // The card is shown on the option, leaving without an upgrade is free and Escape closes the window.
  virtual bool ShowsCard() const = 0;
  virtual bool AcceptsCard(const DskCardClass* card) const = 0;
  // An option whose draw found nothing keeps its single empty entry.
  virtual bool KeepsEmptyItem() const { return false; }

  // A deck card this type accepts, not offered yet on this screen, with an unlocked upgrade.
  DskCardInstance* PickCard(DskLocationGenerationContext& context);

 private:
  bool revealed_ = false;
};

}  // namespace DskLocationActions
