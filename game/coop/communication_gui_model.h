#pragma once
// Player communication as the overlay's bars post it: the communication event with its item. The
// overlay hands it to its communication centre.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/gui/events.h"

class DskCharacterInstanceBase;

// One item: who said it and what.
struct DskCommunicationItem {
  DskCharacterInstanceBase* sender = nullptr;
  std::string text;
  std::string secondText;
};

// `param` is the kind: the incoming items are 8 to 12, 13 mutes or unmutes the item's sender; an
// event without a kind carries nothing and closes what the centre has open.
struct DskEventCommunication : Vyr::Event {
  inline static const char kKind = 0;
  enum Kind : int32_t {
    INCOMING_VOICELINE = 8,
    INCOMING_EMOTICON = 9,
    INCOMING_CARD_ADDED = 10,
    INCOMING_CARD_REMOVED = 11,
    INCOMING_CARD_UPGRADED = 12,
    TOGGLE_MUTE = 13,
  };
  explicit DskEventCommunication(int32_t kind = -1, DskCommunicationItem item_ = {})
      : Vyr::Event(&kKind, kind, nullptr), item(std::move(item_)) {}
  DskCommunicationItem item;
};
