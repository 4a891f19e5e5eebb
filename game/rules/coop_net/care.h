#pragma once
// The party action that heals every teammate by a fifth of Max HP, rounded up.
#include <string>
#include <utility>

#include "engine/online/peer_id.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class Care : public MultiplayerAction {
  VYR_DECLARE_CLASS(Care)
 public:
  static constexpr const char* kActionId = "care";
  explicit Care(std::string name) : MultiplayerAction(std::move(name)) {}
  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return kActionId; }
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;

  // Recorded also when the hero was at full HP.
  static void Receive(DskCharacterInstanceBase* hero, const Vyr::VariantId& from, const Vyr::VariantId& locationOwner);
};

}  // namespace DskLocationActions
