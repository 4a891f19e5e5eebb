#pragma once
// Co-op location screens show where the teammates went: each option the local player uses is announced to the lobby,
// and the teammates' announcements are handed to the local location screen once a second.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/online/peer_id.h"
#include "game/rules/coop_net/lobby_controller.h"

class DskCharacterInstanceBase;

// A location option was used: sent by the location screen to its hero's parents for the local player, and handed to
// the location screen for a teammate.
struct DskLocationEventOptionUsed : Vyr::VyrEvent {
  static const char kKind;
  DskLocationEventOptionUsed(int32_t optionIndex_, DskCharacterInstanceBase* user_,
                             DskCharacterInstanceBase* locationOwner_)
      : optionIndex(optionIndex_), user(user_), locationOwner(locationOwner_) {
    kind = &kKind;
  }
  int32_t optionIndex;
  int32_t reserved = 0;
  // The hero who used the option, and the hero the location belongs to (null when it has no co-op owner).
  DskCharacterInstanceBase* user;
  DskCharacterInstanceBase* locationOwner;
};

// One teammate's notice as received: players by peer id, NoPeerId for a location without co-op owner.
struct DskLocationChoiceRecord {
  Vyr::VariantId user = Vyr::NoPeerId();
  Vyr::VariantId locationOwner = Vyr::NoPeerId();
  int32_t optionIndex = 0;
};

class DskLocationChoiceController : public DskLobbyController {
  VYR_DECLARE_CLASS(DskLocationChoiceController)
 public:
  static constexpr uint8_t kChannel = 4;
  // The user, the location owner (8 bytes each) and the option index.
  static constexpr int64_t kPayloadSize = 20;
  // Notices queued per player while no location screen shows them; beyond it that player's oldest goes.
  static constexpr size_t kMaxQueuedPerPlayer = 64;
  static constexpr Vyr::VyrTime kDeliveryInterval = 1.0f;
  // The class the location screen registers under.
  static constexpr const char* kScreenClassName = "DskLocationGUI";

  explicit DskLocationChoiceController(std::string name);
  ~DskLocationChoiceController() override;

  // Delivers the queued notices when the timer runs out: at the first update, then at most once a second. Returns 1.
  int Update(Vyr::VyrTime elapsed) override;
  // Announces the local player's used option to the lobby. Never consumes the event: returns 1.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Queues a teammate's notice. Ignored: the local player's own broadcast, senders that are no valid peer, payloads
  // shorter than kPayloadSize and notices whose user is not the sender.
  void OnLobbyMessage(const Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannel() const override { return kChannel; }

  // Hands the queue to the location screen among the application's members and empties it; without such a screen the
  // queue waits for the next one.
  void DeliverChoices();
  // Each queued notice in arrival order as a DskLocationEventOptionUsed to `screen`, its players resolved through the
  // connection (null when unknown); then the queue is empty. Nothing for a null screen.
  void DeliverChoices(Vyr::Object* screen);
  // The application's member of the location screen class, any group; null when there is none.
  static Vyr::Object* FindLocationScreen();

  const std::vector<DskLocationChoiceRecord>& GetReceivedChoices() const { return receivedChoices_; }
  Vyr::VyrTime GetDeliveryTimer() const { return deliveryTimer_; }

 private:
  std::vector<DskLocationChoiceRecord> receivedChoices_;
  Vyr::VyrTime deliveryTimer_ = 0.0f;
};
