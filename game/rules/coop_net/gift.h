#pragma once
// The party action that gives gemstones to every teammate; alone, it restores the companion map changes.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/online/peer_id.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class Gift : public MultiplayerAction {
  VYR_DECLARE_CLASS(Gift)
 public:
  static constexpr const char* kActionId = "gift";
  explicit Gift(std::string name) : MultiplayerAction(std::move(name)) {}
  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return kActionId; }
  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;

  // A single-player hero's companion map changes, then the 5 a gift restores.
  static DskLocationItemList MakeGiftItems(DskCharacterInstanceBase* hero);
  // Adds the amount of gemstones, once per sender and location between battles.
  static void Receive(DskCharacterInstanceBase* hero, int32_t amount, const Vyr::VariantId& from,
                      const Vyr::VariantId& locationOwner);
};

}  // namespace DskLocationActions
