#pragma once
// The receiving side of the co-op location actions whose effect reaches the other members (care, a gift, an
// artifact for everyone): one member acts at a location and every other member's game applies its share to its own
// hero. Lobby-controller channel 2.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/online/multiplayer.h"
#include "game/rules/coop_net/lobby_controller.h"

class DskLobbyMultiplayerLocationController : public DskLobbyController {
  VYR_DECLARE_CLASS(DskLobbyMultiplayerLocationController)
 public:
  static constexpr uint8_t kChannel = 2;
  // The target's peer id and the action byte, read before anything is applied.
  static constexpr uint8_t kLastAction = 4;

  explicit DskLobbyMultiplayerLocationController(std::string name = "unnamed");
  ~DskLobbyMultiplayerLocationController() override;

  // A teammate's action, applied to the local hero. Ignored: the local player's own broadcast; refused with a line:
  // a sender that is no member of the party, a message short of its target or action, an action above 4, and what
  // the party message itself refuses (DskLocationActions::ReceivePartyMessage).
  void OnLobbyMessage(const Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannel() const override { return kChannel; }

  // A party notice of the local player's. It goes out once the connection has sent the hero's run log with the use of
  // the option that made it, which the teammates check the notice against.
  void QueueNotice(Vyr::MultiplayerMessage message);
  // Sends the queued notices when the hero's log has gone out; drops them while the party has nobody else. Returns 1.
  int Update(Vyr::VyrTime elapsed) override;

 private:
  std::vector<Vyr::MultiplayerMessage> outgoing_;
};
