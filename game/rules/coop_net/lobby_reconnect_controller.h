#pragma once
// Channel 7: keeps the party's platform lobby in step with the battle's peer-to-peer connections. Every 10 seconds the
// lobby owner tells the peers which members it counts as disconnected and which lobby it is in, and keeps reserved
// places for them; a player told it counts as disconnected rejoins the owner's lobby. When two players each own a
// lobby, the one with the greater id survives.
#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "engine/core/ref_obj.h"
#include "game/rules/coop_net/multiplayer_controller.h"

class DskLobbyConnection;

class DskLobbyReconnectController : public DskMultiplayerController {
  VYR_DECLARE_CLASS(DskLobbyReconnectController)
 public:
  static constexpr uint8_t kChannel = 7;
  static constexpr float kBroadcastInterval = 10.0f;
  // Bytes of one 64-bit peer id on the wire.
  static constexpr uint64_t kPeerIdBytes = 8;

  // A controller made by the registry has no owner and no connection and stays idle.
  explicit DskLobbyReconnectController(DskBattleControllerMulti* owner = nullptr, DskLobbyConnection* connection = nullptr,
                                       std::string name = "Unnamed object");

  int Update(Vyr::VyrTime elapsed) override;
  void ProcessMessage(Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannelId() const override { return kChannel; }

  // The members in the party's places whom the battle has no connection to, in ascending id order.
  std::vector<Vyr::VariantId> CollectDisconnected() const;
  // The owner's lobby state to every connected peer; nothing unless this player owns a valid lobby and someone is
  // missing.
  void BroadcastLobbyStateMessage();
  // Asks for reserved places (state 6) in closed places for those of `ids` that hold none yet.
  void ReserveSlotsForDisconnected(const std::vector<Vyr::VariantId>& ids);
  void ProcessLobbyStateMessage(Vyr::MultiplayerMessage& message);
  // A platform lobby's id (a chat-type account id), not a user's.
  static bool IsLobbyId(const Vyr::VariantId& id);

  DskLobbyConnection* GetConnection() const;

  float timer = 0;

 private:
  // Joins another owner's lobby once the platform has shown that it exists; a made-up id leaves us where we are.
  void CheckThenJoin(const Vyr::VariantId& lobbyId, const std::string& from);
  void UpdateLobbyCheck();

  Vyr::WeakRef connection_;
  std::shared_ptr<Vyr::MultiplayerLobbyMetadataCheck> lobbyCheck_;
  Vyr::VariantId checkedLobby_;
  std::string checkedFrom_;
};
