#pragma once
// Channel 4: every peer tells the others, by class name, which battle state it has entered, so that
// the co-op states that must not act before every connected player is there can ask.
#include <cstdint>
#include <map>
#include <string>

#include "game/rules/coop_net/multiplayer_controller.h"

class DskBattleState;

class DskStateSyncController : public DskMultiplayerController {
  VYR_DECLARE_CLASS(DskStateSyncController)
 public:
  static constexpr uint8_t kChannel = 4;

  explicit DskStateSyncController(DskBattleControllerMulti* owner = nullptr, std::string name = "Unnamed object");

  // Records the state as this peer's and sends its name.
  void ReportState(DskBattleState* state);
  // Every connected player last reported this state; false while a disconnect decision runs.
  bool AreAllPeersInState(DskBattleState* state) const;
  // A peer's report; this peer's own copy is ignored.
  void ProcessMessage(Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannelId() const override { return kChannel; }

  const std::map<Vyr::VariantId, std::string>& GetStates() const { return states_; }

 private:
  std::map<Vyr::VariantId, std::string> states_;
};
