#pragma once
// Location actions that upgrade one deck card: Forge and Weld let the player pick the card from the
// deck (Weld only among cards of one drawn type); Refine, CleanYourWeapon and ToolUp upgrade a card
// drawn with the offer. The chosen upgrade replaces the card under the same instance id.
#include <vector>

#include "game/rules/run/location_action_type.h"

class DskCardInstance;

namespace DskLocationActions {

// The card becomes `upgrade` under its own id, keeping its bound mark: the achievement event, a
// remove (reason upgrade) and an add, and the card-changed notice.
void ApplyUpgrade(DskCharacterInstanceBase* hero, DskCardInstance* card, DskCardClass* upgrade);

}  // namespace DskLocationActions

class DskCardInstance;

namespace DskLocationActions {

// Upgrades a card the player picks in the deck viewer, then in the upgrade window.
class UpgradeSelectedCard : public DskLocationActionType {
  VYR_DECLARE_CLASS(UpgradeSelectedCard)
 public:
  static constexpr const char* kSettingsFile = "frames\\cards\\card_window_upgrade_card_settings.vyr";
  static constexpr const char* kTitle = "adventure_upgrade_card_title";

  explicit UpgradeSelectedCard(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  // Cards chosen: the upgrade window on the one card. An upgrade chosen: the card is replaced and
  // the option is done. Left without an upgrade: the deck viewer opens again.
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;

  // The cards the player may pick.
  virtual std::vector<DskCardInstance*> GetUpgradeCandidates(DskCharacterInstanceBase* hero,
                                                             const DskLocationItemList& items) = 0;
  // The deck viewer on the candidates as the deck holds them now, asking for one card.
  DskCardWindowRequest SelectionWindow(DskCharacterInstanceBase* hero, const DskLocationItemList& items);
  void OpenSelection(const DskLocationOptionUse& use);
};

}  // namespace DskLocationActions

class DskCardInstance;

namespace DskLocationActions {

class Forge : public UpgradeSelectedCard {
  VYR_DECLARE_CLASS(Forge)
 public:
  explicit Forge(std::string name) : UpgradeSelectedCard(std::move(name)) {}

  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "forge"; }
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  std::vector<DskCardInstance*> GetUpgradeCandidates(DskCharacterInstanceBase* hero,
                                                     const DskLocationItemList& items) override;
};

}  // namespace DskLocationActions

class DskCardInstance;

namespace DskLocationActions {

// The deck cards, in group order, with at least one unlocked available upgrade.
std::vector<DskCardInstance*> GetUpgradableCards(DskCharacterInstanceBase* hero);

class Weld : public UpgradeSelectedCard {
  VYR_DECLARE_CLASS(Weld)
 public:
  explicit Weld(std::string name) : UpgradeSelectedCard(std::move(name)) {}

  // The text id naming a card type in the option's description.
  static const char* TypeTextId(int32_t type);

  // Set by the first Execute and kept.
  bool RevealsItems() const override { return revealed_; }
  const char* GetId() const override { return "weld"; }
  // Two entries: the drawn card type ("type") and its text id ("desc", shown in the description);
  // both empty when no card can be upgraded.
  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  // Draws anew once no card of the drawn type can be upgraded.
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  std::vector<DskCardInstance*> GetUpgradeCandidates(DskCharacterInstanceBase* hero,
                                                     const DskLocationItemList& items) override;

 private:
  bool revealed_ = false;
};

}  // namespace DskLocationActions

class DskCardInstance;

namespace DskLocationActions {

// Upgrades a deck card drawn with the offer.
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

class Refine : public UpgradeRandomCard {
  VYR_DECLARE_CLASS(Refine)
 public:
  explicit Refine(std::string name) : UpgradeRandomCard(std::move(name)) {}
  // The price is taken when the window opens.
  bool PaysOnStart() const override { return true; }
  const char* GetId() const override { return "refine"; }
  bool ShowsCard() const override { return false; }
  bool AcceptsCard(const DskCardClass*) const override { return true; }
};

class CleanYourWeapon : public UpgradeRandomCard {
  VYR_DECLARE_CLASS(CleanYourWeapon)
 public:
  explicit CleanYourWeapon(std::string name) : UpgradeRandomCard(std::move(name)) {}
  const char* GetId() const override { return "clean_your_weapon"; }
  bool ShowsCard() const override { return true; }
  bool AcceptsCard(const DskCardClass*) const override { return true; }
};

// Only influence cards.
class ToolUp : public UpgradeRandomCard {
  VYR_DECLARE_CLASS(ToolUp)
 public:
  explicit ToolUp(std::string name) : UpgradeRandomCard(std::move(name)) {}
  const char* GetId() const override { return "tool_up"; }
  bool ShowsCard() const override { return true; }
  bool AcceptsCard(const DskCardClass* card) const override;
  bool KeepsEmptyItem() const override { return true; }
};

}  // namespace DskLocationActions
