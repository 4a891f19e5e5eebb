#pragma once
// The communication event the rules post to the overlay: an incoming voiceline, emoticon or card
// notice of a teammate, and the overlay's own requests (menu, selector, sends, mute).
#include <cstdint>
#include <string>
#include <utility>

#include "engine/gui/events.h"

class DskCharacterInstanceBase;

namespace Vyr {
class Object;
}  // namespace Vyr

// One incoming item: who said it and what (a voiceline, emoticon or card name).
struct DskCommunicationItem {
  DskCharacterInstanceBase* sender = nullptr;
  std::string text;
  // A card upgrade's new card name; the old one is `text`.
  std::string secondText;
};

// The overlay's communication event; `param` is the kind: 0-7 come from the menu, its widgets and
// the screens that change a deck, 8-12 are incoming items, 13 mutes or unmutes the item's sender.
struct DskEventCommunication : Vyr::Event {
  static const char kKind;
  enum Kind : int32_t {
    TOGGLE_MENU = 0,
    CLOSE_SELECTOR = 1,
    OPEN_SELECTOR = 2,
    SEND_EMOTICON = 3,
    SEND_VOICELINE = 4,
    SEND_CARD_ADDED = 5,
    SEND_CARD_REMOVED = 6,
    SEND_CARD_UPGRADED = 7,
    INCOMING_VOICELINE = 8,
    INCOMING_EMOTICON = 9,
    INCOMING_CARD_ADDED = 10,
    INCOMING_CARD_REMOVED = 11,
    INCOMING_CARD_UPGRADED = 12,
    TOGGLE_MUTE = 13,
  };
  // Kind -1 carries nothing: the centre closes what it has open.
  explicit DskEventCommunication(int32_t kind = -1, DskCommunicationItem item_ = {})
      : Vyr::Event(&kKind, kind, nullptr), item(std::move(item_)) {}
  // The name to send (3, 4) is the item's text.
  DskCommunicationItem item;
  // `OpenSelector`'s category (0-3 voicelines, 4 emoticons) and the point above which it opens.
  int32_t category = 0;
  float anchorX = 0, anchorY = 0;
  // The cards of 5-7 (old, then new for an upgrade).
  Vyr::Object* firstCard = nullptr;
  Vyr::Object* secondCard = nullptr;
};
