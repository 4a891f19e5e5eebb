#pragma once
// Events around the bottom bar: the overlay's requests from it, the battle addon's announcement to
// its section, and the co-op battle's news of a remote player's connection.
#include <cstdint>

#include "engine/gui/events.h"

// A section's portrait was clicked: open that hero's details (the sender is the hero).
struct DskEventOpenCharacterDetails : Vyr::Event {
  inline static const char kKind = 0;
  explicit DskEventOpenCharacterDetails(Vyr::Object* character) : Vyr::Event(&kKind, 0, character) {}
};

// A battle addon was attached and shown (1) or hidden (0).
struct DskEventBattleAddonShown : Vyr::Event {
  inline static const char kKind = 0;
  explicit DskEventBattleAddonShown(int32_t shown) : Vyr::Event(&kKind, shown, nullptr) {}
};

// A remote player (dis)connected: the sender is the remote hero, the byte the connected flag.
struct DskEventRemoteConnectionChanged : Vyr::Event {
  inline static const char kKind = 0;
  DskEventRemoteConnectionChanged(Vyr::Object* character, uint8_t connected_)
      : Vyr::Event(&kKind, 0, character), connected(connected_) {}
  uint8_t connected;
};

// The periodic check of a remote player's connection: state 0 good, 1 poor.
struct DskEventRemoteConnectionState : Vyr::Event {
  inline static const char kKind = 0;
  DskEventRemoteConnectionState(Vyr::Object* character, uint8_t state_)
      : Vyr::Event(&kKind, 0, character), state(state_) {}
  uint8_t state;
};
