#pragma once
// Channel 8: each player's fast-monster-turn setting, shared so that a co-op monster turn is sped up
// only when every connected player has it on.
#include <cstdint>
#include <map>

#include "game/rules/coop_net/multiplayer_controller.h"

class DskRemoteConfigController : public DskMultiplayerController {
  VYR_DECLARE_CLASS(DskRemoteConfigController)
 public:
  static constexpr uint8_t kChannel = 8;

  explicit DskRemoteConfigController(DskBattleControllerMulti* owner = nullptr, std::string name = "Unnamed object");

  // Once active: sends the local setting the first time and whenever it changed since the last send.
  int Update(Vyr::VyrTime elapsed) override;
  void SendLocalFlag();
  // Every connected player reported the setting on.
  bool AllPeersEnabled() const;
  // A peer's setting; this peer's own copy is ignored.
  void ProcessMessage(Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannelId() const override { return kChannel; }

  // The game object's setting; off without a game object.
  static bool LocalFlag();

  bool active = false;
  std::map<Vyr::VariantId, bool> flags;
  uint8_t lastSent = 0;
  bool sent = false;
};
