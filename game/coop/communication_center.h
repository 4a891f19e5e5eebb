#pragma once
// The overlay's communication centre: incoming voicelines, emoticons and card notices wait in a
// queue for their balloons, and players can be muted. The overlay owns it and feeds it events.
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"
#include "engine/online/peer_id.h"

class DskCharacterInstanceBase;
class IDskCommunicationGuiModel;

// One incoming item: who said it and what (a voiceline, emoticon or card name).
struct DskCommunicationItem {
  DskCharacterInstanceBase* sender = nullptr;
  std::string text;
  // A card upgrade's new card name; the old one is `text`.
  std::string secondText;
};

// The overlay's communication event; `param` is the kind (the incoming ones are 8 to 12, 13 mutes
// or unmutes the item's sender).
struct DskEventCommunication : Vyr::Event {
  static const char kKind;
  enum Kind : int32_t {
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
  DskCommunicationItem item;
};

class DskCommunicationCenter {
 public:
  // What waits for a balloon: kind 0 voiceline, 1 emoticon, 2 card added, 3 removed, 4 upgraded
  // (text "old:new").
  struct QueueEntry {
    Vyr::WeakRef sender;
    std::string text;
    int32_t kind = 0;
  };

  explicit DskCommunicationCenter(IDskCommunicationGuiModel* model);

  // Drops the queue while communication is unavailable; otherwise fades the local highlight and
  // runs the pacing timer.
  void Update(float dt);
  void HandleEvent(DskEventCommunication* event);

  // Only co-op heroes can be muted, by their player id.
  bool IsMuted(DskCharacterInstanceBase* character) const;
  // True when the character is muted now.
  bool ToggleMuted(DskCharacterInstanceBase* character);

  bool IsMenuOpen() const { return menuOpen_.IsAlive(); }
  bool IsSelectorOpen() const { return selectorOpen_.IsAlive(); }

  const std::vector<QueueEntry>& GetQueue() const { return queue_; }

 private:
  IDskCommunicationGuiModel* model_;
  Vyr::WeakRef menuOpen_;
  Vyr::WeakRef selectorOpen_;
  std::vector<QueueEntry> queue_;
  std::vector<Vyr::VariantId> muted_;
  float pacing_ = 0;
};
