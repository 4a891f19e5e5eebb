#pragma once
// Channel 5 of a co-op battle: the rose's and the emoticon selection's requests go to every player,
// the sender included, and each arriving one becomes a ping on this board.
#include <cstdint>
#include <map>

#include "engine/online/peer_id.h"
#include "game/rules/coop_net/multiplayer_controller.h"

class DskCommunicationMultiplayerController : public DskMultiplayerController {
  VYR_DECLARE_CLASS(DskCommunicationMultiplayerController)
 public:
  static constexpr uint8_t kChannel = 5;
  static constexpr size_t kMaxNameBytes = 256;
  // What a peer's own rose allows: five pings banked, one more every quarter second.
  static constexpr float kAllowance = 5, kRefillPerSecond = 4;

  explicit DskCommunicationMultiplayerController(DskBattleControllerMulti* owner = nullptr,
                                                 std::string name = "Unnamed object");

  // A communication request goes out to every player, this one included.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Refills the peers' allowances.
  int Update(Vyr::VyrTime elapsed) override;
  void ProcessMessage(Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannelId() const override { return kChannel; }

 private:
  std::map<Vyr::VariantId, float> allowance_;
};
