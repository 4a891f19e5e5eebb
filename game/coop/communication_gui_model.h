#pragma once
// Player communication as the overlay's bars post it: an item kind and, for a mute toggle, the hero
// it is about. The overlay hands it to its communication centre.
#include <cstdint>

#include "engine/core/object.h"
#include "engine/gui/events.h"

// Item kinds: 0 none (closes the communication menu), 8 voiceline, 9 emoticon, 10 card added,
// 11 card removed, 12 card upgraded, 13 mute toggle.
enum DskCommunicationKind : int32_t {
  COMMUNICATION_NONE = 0,
  COMMUNICATION_VOICELINE = 8,
  COMMUNICATION_EMOTICON = 9,
  COMMUNICATION_CARD_ADDED = 10,
  COMMUNICATION_CARD_REMOVED = 11,
  COMMUNICATION_CARD_UPGRADED = 12,
  COMMUNICATION_MUTE_TOGGLE = 13,
};

// The item kind is the event's parameter.
struct DskEventCommunication : Vyr::Event {
  inline static const char kKind = 0;
  explicit DskEventCommunication(int32_t itemKind, Vyr::Object* character_ = nullptr)
      : Vyr::Event(&kKind, itemKind, nullptr), character(character_) {}
  int32_t ItemKind() const { return param; }
  Vyr::Object* character;
};
