#pragma once
// Channel 2: the outlines the local player puts around figures while aiming or pointing, sent to the
// teammates when they change and repeated every half second, and the teammates' outlines applied
// here under their own owner ids.
#include <cstdint>
#include <vector>

#include "game/rules/coop_net/multiplayer_controller.h"

class DskMultiplayerObj;

class DskOutlineController : public DskMultiplayerController {
  VYR_DECLARE_CLASS(DskOutlineController)
 public:
  static constexpr uint8_t kChannel = 2;
  static constexpr float kRepeatInterval = 0.5f;
  // A teammate's outline fades unless refreshed: twice the repeat interval.
  static constexpr float kRemoteLifetime = 1.0f;
  static constexpr int64_t kRecordSize = 13;
  enum Op : uint8_t { OP_SET = 0, OP_REFRESH = 1, OP_REMOVE = 2 };

  struct Record {
    uint32_t objectId = 0;
    uint32_t ownerId = 0;
    uint32_t colour = 0;
    uint8_t op = OP_SET;
  };

  explicit DskOutlineController(DskBattleControllerMulti* owner = nullptr, std::string name = "Unnamed object");

  int Update(Vyr::VyrTime elapsed) override;
  // A teammate's records; a message holding a record under another owner id than the sender's
  // hero figure is refused whole.
  void ProcessMessage(Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannelId() const override { return kChannel; }

  // The object id of the local hero's figure; 0 without one.
  uint32_t GetLocalOwnerId() const;

  float sinceFullSend = 0;

 private:
  // The arena's hero figures, then its monsters.
  std::vector<DskMultiplayerObj*> Figures() const;
  void Send(const std::vector<Record>& records);
};
