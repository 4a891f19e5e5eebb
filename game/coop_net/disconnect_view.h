#pragma once
// What the disconnect controller shows over a frozen co-op battle: each player's status, the state of the
// connection and which buttons work. The co-op screens draw it (DskDisconnectWidget).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "engine/gui/frame.h"

// Sent to the observers with the frame as sender.
extern const char DskDisconnectRetreatRequestedEvent;
extern const char DskDisconnectBattleRequestedEvent;

// A player of the battle as the disconnect controller tracks it.
struct DskDisconnectPlayer {
  enum Status : uint8_t { DISCONNECTED = 0, DECIDING = 1, RETREATED = 2, READY = 3, RECONNECTED = 4 };
  Vyr::WeakRef instance;
  uint8_t status = DECIDING;
  // The connected players this player last reported, itself included.
  uint32_t count = 0;
};

struct DskDisconnectView {
  enum Connectivity : uint32_t { STANDARD = 0, NO_INTERNET = 1, INTERNET_REGAINED = 2, WAITING_FOR_OTHERS = 3 };
  std::vector<DskDisconnectPlayer> players;
  uint32_t connectivity = STANDARD;
  bool retreatEnabled = false;
  bool battleEnabled = false;
};

// The frame that shows the view and tells its observers which button was pressed.
class DskDisconnectDisplay : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskDisconnectDisplay)
 public:
  explicit DskDisconnectDisplay(std::string name) : Vyr::GUIFrame(std::move(name), {0, 0, 0}, false) {}
  virtual void SetView(const DskDisconnectView& view) = 0;
};
