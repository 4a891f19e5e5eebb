#pragma once
// Location action that binds chosen deck cards to "fanny_pack" artifacts, whose parameter names the
// card's id.
#include <string>
#include <utility>
#include <vector>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class Plan : public DskLocationActionType {
  VYR_DECLARE_CLASS(Plan)
 public:
  static constexpr const char* kSettingsFile = "frames\\cards\\card_window_select_card_settings.vyr";
  static constexpr const char* kArtifactName = "fanny_pack";

  explicit Plan(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "plan"; }

  static DskArtifactClass* FindFannyPack();
  // The deck less each card an active fanny pack names.
  static std::vector<DskCardInstance*> GetUnboundCards(DskCharacterInstanceBase* hero);
  static DskCardWindowRequest CardWindow(DskCharacterInstanceBase* hero);

  // A card can be bound, and there is a fanny pack to bind it with.
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
