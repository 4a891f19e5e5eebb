#pragma once
// Location actions that change the deck at once, with no follow-up window: Blessing removes the
// weakest card, Bury adds the two offered card classes, FineTune trades two weak cards for one of a
// higher rarity. What they offer is drawn when the screen builds its offer, so the player sees it.
#include <vector>

#include "game/rules/run/card_pool.h"
#include "game/rules/run/location_action_type.h"

class DskCardInstance;

namespace DskLocationActions {

// The rarity weights of the hero's floor less every rarity ranked below `minRank`.
DskRarityWeights FloorWeights(DskCharacterInstanceBase* hero, int32_t minRank);

// Whether the card is still a member of the hero's "Cards" group.
bool HasCard(DskCharacterInstanceBase* hero, const DskCardInstance* card);

}  // namespace DskLocationActions

class DskCardInstance;

namespace DskLocationActions {

// The card instances of the hero's "Cards" group, in group order.
std::vector<DskCardInstance*> GetDeckCards(DskCharacterInstanceBase* hero);

class Blessing : public DskLocationActionType {
  VYR_DECLARE_CLASS(Blessing)
 public:
  explicit Blessing(std::string name);
  ~Blessing() override;

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "blessing"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;

  // Status cards first, then rarities 3, 0, 1, 2 and 4; any other rarity last.
  static int32_t Rank(const DskCardInstance* card);
  // One of the weakest deck cards not offered yet on this screen; null when none is left.
  static DskCardInstance* Pick(DskLocationGenerationContext& context);
};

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
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions

class DskCardInstance;

namespace DskLocationActions {

class FineTune : public DskLocationActionType {
  VYR_DECLARE_CLASS(FineTune)
 public:
  explicit FineTune(std::string name);
  ~FineTune() override;

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return true; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "fine_tune"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;

  // Two weak deck cards to trade, neither of rarity 2 nor a status card nor offered yet: the first of
  // the lowest rarity present, the second of at most the next one. Empty when fewer than two fit.
  static std::vector<DskCardInstance*> PickPair(DskLocationGenerationContext& context);
};

}  // namespace DskLocationActions
