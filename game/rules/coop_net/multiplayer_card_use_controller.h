#pragma once
// Channel 6: while an influence limits the party's card uses, the server settles every use. A
// player's use is paid and put on the played pile at once, then waits for the server's answer: an
// accepted use is played, a refused or unanswered one (5 s) goes to the discard pile, its mana kept.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/rules/content/card_context.h"
#include "game/rules/coop_net/multiplayer_controller.h"

class DskCardInstance;
class DskCharacterObj;
struct DskEventPlayCard;

class DskMultiplayerCardUseController : public DskMultiplayerController {
  VYR_DECLARE_CLASS(DskMultiplayerCardUseController)
 public:
  static constexpr uint8_t kChannel = 6;
  static constexpr float kReplyTimeout = 5.0f;
  enum Subtype : uint8_t { SUBTYPE_REQUEST = 0, SUBTYPE_REPLY = 1 };

  // What the player turn handed over for one use.
  struct Request {
    Vyr::StrongRef<DskCardInstance> card;
    DskCardContext context;
    // Keeps the context's figure while the use waits.
    Vyr::StrongRef<DskCharacterObj> character;
    // Shown on the screen while the use waits; taken off when it is refused.
    Vyr::StrongRef<Vyr::Object> display;
    bool keepInPlace = false;
  };
  struct Entry {
    Request request;
    bool sent = false;
    float timeLeft = kReplyTimeout;
  };

  explicit DskMultiplayerCardUseController(DskBattleControllerMulti* owner = nullptr,
                                           std::string name = "Unnamed object");
  ~DskMultiplayerCardUseController() override;

  // True: play it now (the server allowed its own use). False: the use waits; the caller only pays.
  bool QueueCardUse(const DskEventPlayCard& play);
  // Every limiting influence of the battle is asked about the use.
  bool CheckCardUse(const DskCardContext& context);
  // Sends the waiting requests and refuses those whose time ran out.
  int Update(Vyr::VyrTime elapsed) override;
  // The end of the local player's turn sends every waiting card to the discard pile.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void ProcessMessage(Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannelId() const override { return kChannel; }

  const std::vector<Entry>& GetQueue() const { return queue_; }
  size_t GetHeldCardCount() const { return held_.size(); }

 private:
  void ProcessRequest(Vyr::MultiplayerMessage& message);
  void ProcessReply(Vyr::MultiplayerMessage& message);
  // The refused use's card goes from the played pile to the discard pile.
  static void Reject(Entry& entry);
  void PlayAccepted(Entry& entry);

  std::vector<Entry> queue_;
  std::vector<Vyr::StrongRef<DskCardInstance>> held_;
};
