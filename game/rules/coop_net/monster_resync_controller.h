#pragma once
// Channel 3: a client that no longer trusts its copy of a monster asks the server for its full state;
// the server answers with the full state of every requested monster that still exists and the ids
// of those that are gone, and the client overwrites, creates or kills its monsters accordingly.
#include <cstdint>

#include "game/rules/coop_net/multiplayer_controller.h"

class DskMonsterResyncController : public DskMultiplayerController {
  VYR_DECLARE_CLASS(DskMonsterResyncController)
 public:
  static constexpr uint8_t kChannel = 3;
  enum Subtype : uint8_t { SUBTYPE_REQUEST = 0, SUBTYPE_FULL_UPDATE = 1 };

  explicit DskMonsterResyncController(DskBattleControllerMulti* owner = nullptr, std::string name = "Unnamed object");

  // A client asks for its flagged monsters; the server answers what was asked of it.
  int Update(Vyr::VyrTime elapsed) override;
  void ProcessMessage(Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannelId() const override { return kChannel; }

  void Client_RequestFullUpdateForMonsters();
  void Server_BroadcastRequestedFullMonsterState();
  void ProcessMessage_MonstersFullUpdateRequest(Vyr::MultiplayerMessage& message);
  // Taken only from the server.
  void ProcessMessage_MonsterFullUpdate(Vyr::MultiplayerMessage& message);
};
