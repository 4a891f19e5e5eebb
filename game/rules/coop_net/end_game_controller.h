#pragma once
// Channel 1: only the server decides how a co-op battle ends. It announces that the battle is
// ending, then the result; every peer, the server included through the loop-back, turns the result
// into its victory or defeat.
#include <cstdint>

#include "game/rules/coop_net/multiplayer_controller.h"

class DskEndGameController : public DskMultiplayerController {
  VYR_DECLARE_CLASS(DskEndGameController)
 public:
  static constexpr uint8_t kChannel = 1;
  enum State : uint32_t {
    WATCHING = 0,
    ENDING_ANNOUNCED = 1,
    ENDING = 2,
    VICTORY_RECEIVED = 3,
    DEFEAT_RECEIVED = 4,
    DONE = 5,
  };
  enum Result : uint8_t { RESULT_NONE = 0, RESULT_VICTORY = 1, RESULT_DEFEAT = 2 };
  enum Subtype : uint8_t { SUBTYPE_ENDING = 0, SUBTYPE_RESULT = 1 };

  explicit DskEndGameController(DskBattleControllerMulti* owner = nullptr, std::string name = "Unnamed object");

  // The last monster gone with a hero alive makes the victory pending; the last hero's death the defeat.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int Update(Vyr::VyrTime elapsed) override;
  // Both subtypes are taken only from the server.
  void ProcessMessage(Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannelId() const override { return kChannel; }
  // The server's result has reached this peer: the battle is over here, even before its victory or defeat ran.
  bool IsResultReceived() const { return state >= VICTORY_RECEIVED; }

  uint32_t state = WATCHING;
  uint8_t result = RESULT_NONE;
  bool resultSent = false;
  bool victoryPending = false;
};
