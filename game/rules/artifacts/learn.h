#pragma once
// Location action that trades an owned visible artifact for a new one drawn with the offer.
#include <string>
#include <utility>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class Learn : public DskLocationActionType {
  VYR_DECLARE_CLASS(Learn)
 public:
  struct Trade {
    DskArtifactClass* learned = nullptr;
    DskArtifactInstance* given = nullptr;
    bool Complete() const { return learned && given; }
  };
  explicit Learn(std::string name) : DskLocationActionType(std::move(name)) {}

  // A new artifact and the owned one it replaces; the new one is drawn first.
  static Trade ChooseTrade(DskLocationGenerationContext& context);

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "learn"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
