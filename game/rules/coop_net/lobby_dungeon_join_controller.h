#pragma once
// Channel 9: a newcomer may take a free place of the party while it is in a battle, but cannot enter the running
// battle. The server's player is asked whether to take the party out to the party screen where the newcomer can
// join; places of newcomers who leave before being let in are opened again. Every peer follows the server's call.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/coop_net/multiplayer_controller.h"
#include "game/rules/edges/rules_notices.h"

class DskCharacterInstanceMulti;
class DskLobbyConnection;

// The server's player is asked whether to let this newcomer in, under the ticket; posted again with the same
// ticket when the newcomer left (the question can then only be dismissed) or another newcomer took its place.
struct DskDungeonJoinNotice {
  DskNoticeTicket ticket = 0;
  DskCharacterInstanceMulti* joiner = nullptr;
  bool joinerLeft = false;
};
// The question of the ticket is over: answered, or the party leaves the battle.
struct DskDungeonJoinClosedNotice {
  DskNoticeTicket ticket = 0;
};
// At the switch to the party screen of a peer that is not the server: the server let a newcomer in.
struct DskDungeonJoinTakenToPartyNotice {};

// Let the newcomer in (the party leaves for the party screen) or not.
struct DskDungeonJoinAnswer {
  static constexpr char kName[] = "dungeon join";
  bool letIn = false;
};

class DskLobbyDungeonJoinController : public DskMultiplayerController {
  VYR_DECLARE_CLASS(DskLobbyDungeonJoinController)
 public:
  static constexpr uint8_t kChannel = 9;
  using Heroes = std::vector<Vyr::StrongRef<DskCharacterInstanceMulti>>;

  // Knows the occupants of the connection's places at this moment.
  explicit DskLobbyDungeonJoinController(DskBattleControllerMulti* owner = nullptr,
                                         DskLobbyConnection* connection = nullptr, std::string name = "Unnamed object");
  ~DskLobbyDungeonJoinController() override;

  // Re-opens up to n closed places.
  void OpenSlots(int n);
  // Asks the server's player about this newcomer.
  void Ask(DskCharacterInstanceMulti* joiner);
  // Every player of the party leaves the battle for the party screen.
  void LeaveForParty();

  int Update(Vyr::VyrTime elapsed) override;
  // Taken only from the server.
  void ProcessMessage(Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannelId() const override { return kChannel; }

  // The open question's ticket, 0 while none is asked.
  DskNoticeTicket GetQuestion() const { return question_.Ticket(); }
  // The newcomer the open question is about.
  DskCharacterInstanceMulti* GetAsked() const { return asked_.Get(); }
  // The transition to the party screen once the party leaves.
  Vyr::RefObj* GetLeaveTransition() const { return leave_.Get(); }
  const Heroes& GetKnown() const { return known_; }
  const Heroes& GetWaiting() const { return waiting_; }

 private:
  DskLobbyConnection* Connection() const;
  Heroes Occupants() const;
  void OnAnswer(const DskDungeonJoinAnswer& answer);
  void PostAsked() const;
  void CloseQuestion();
  bool IsLocalTurnActive() const;

  Vyr::WeakRef lobby_;
  DskQuestion<DskDungeonJoinAnswer> question_;
  // The newcomer the open question is about, and whether it left since.
  Vyr::StrongRef<DskCharacterInstanceMulti> asked_;
  bool askedLeft_ = false;
  Heroes known_;
  Heroes waiting_;
  Vyr::StrongRef<Vyr::RefObj> leave_;
};
