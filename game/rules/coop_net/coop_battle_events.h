#pragma once
// The co-op battle's own events: the end-game channel's reports to the battle, a message a battle
// object wants sent to every peer, and what the common screen hears of the teammates' connections.
#include <cstdint>
#include <utility>

#include "engine/gui/events.h"
#include "engine/online/multiplayer.h"

// The server announced that the battle is ending: the disconnect decisions stop.
struct DskEventDisconnectResolved : Vyr::Event {
  static const char kKind;
  explicit DskEventDisconnectResolved(Vyr::Object* sender_) : Vyr::Event(&kKind, 0, sender_) {}
};

// The server's result reached this peer.
struct DskEventVictoryDecided : Vyr::Event {
  static const char kKind;
  explicit DskEventVictoryDecided(Vyr::Object* sender_) : Vyr::Event(&kKind, 0, sender_) {}
};
struct DskEventDefeatDecided : Vyr::Event {
  static const char kKind;
  explicit DskEventDefeatDecided(Vyr::Object* sender_) : Vyr::Event(&kKind, 0, sender_) {}
};

// A message for every peer, this one included (the battle sends it with the loop-back flag).
struct DskEventBroadcast : Vyr::Event {
  static const char kKind;
  DskEventBroadcast(Vyr::Object* sender_, Vyr::MultiplayerMessage message_)
      : Vyr::Event(&kKind, 0, sender_), message(std::move(message_)) {}
  Vyr::MultiplayerMessage message;
};

// A teammate's connection: 0 good, 1 poor.
struct DskEventConnectionQuality : Vyr::Event {
  static const char kKind;
  DskEventConnectionQuality(Vyr::Object* instance_, uint8_t quality_)
      : Vyr::Event(&kKind, quality_, instance_), instance(instance_), quality(quality_) {}
  Vyr::Object* instance;
  uint8_t quality;
};

// A teammate left (present false) or came back.
struct DskEventRemotePresence : Vyr::Event {
  static const char kKind;
  DskEventRemotePresence(Vyr::Object* instance_, bool present_)
      : Vyr::Event(&kKind, present_ ? 1 : 0, instance_), instance(instance_), present(present_) {}
  Vyr::Object* instance;
  bool present;
};
