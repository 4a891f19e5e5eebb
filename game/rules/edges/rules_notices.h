#pragma once
// The rules' notices to the screens and the screens' answers back. The rules never build, step or
// read a window: they post a plain-data notice of what happened (a lost connection and its players,
// a newcomer asking in, a location that wants cards chosen, a battle notice, a ping) and wait for a
// plain-data answer (stay or retreat, the chosen cards, where the rose aimed). The screens subscribe
// to every kind at start-up (DskGameLayer::BindRulesEdges and the screens' own binders), build and
// step the windows, and give the answers back under the notice's ticket.
//
// A notice reaches its subscriber as it is posted, inside the rules' step, so what the player sees
// keeps its frame. Each kind's subscription is a required edge: posting a kind no screen took is an
// error line, and the wiring check lists it.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/edges.h"

// Names one question the rules asked; 0 is none. The rules draw them, the screens only give them back.
using DskNoticeTicket = uint32_t;

namespace DskAnswers {
namespace Detail {
using Handler = std::function<void(const void* answer)>;
template <class Answer>
const void* KindOf() {
  static const char kind = 0;
  return &kind;
}
DskNoticeTicket Open(const void* kind, const char* kindName, Handler handler);
void Close(DskNoticeTicket ticket);
bool Give(DskNoticeTicket ticket, const void* kind, const char* kindName, const void* answer);
}  // namespace Detail

// The screens' side: the answer to the question of that ticket, handed to its asker at once. False,
// and nothing happens, when no one waits on the ticket any more (its asker closed the question or is
// gone: a window may outlive it); an answer of another kind than the question's is an error line.
template <class Answer>
bool Give(DskNoticeTicket ticket, const Answer& answer) {
  return Detail::Give(ticket, Detail::KindOf<Answer>(), Answer::kName, &answer);
}
}  // namespace DskAnswers

// A question the rules asked, held by the rule that asks: one ticket while open, under which the
// answers of one kind reach the handler. Closing it (or destroying it) drops whatever still comes for
// the ticket. An answer's handler may close or reopen the question it answers.
template <class Answer>
class DskQuestion {
 public:
  DskQuestion() = default;
  DskQuestion(const DskQuestion&) = delete;
  DskQuestion& operator=(const DskQuestion&) = delete;
  ~DskQuestion() { Close(); }

  // A fresh ticket for the handler; an open question's former ticket is closed first.
  DskNoticeTicket Open(std::function<void(const Answer&)> handler) {
    Close();
    ticket_ = DskAnswers::Detail::Open(DskAnswers::Detail::KindOf<Answer>(), Answer::kName,
                                       [handler = std::move(handler)](const void* answer) {
                                         handler(*static_cast<const Answer*>(answer));
                                       });
    return ticket_;
  }
  void Close() {
    if (ticket_) DskAnswers::Detail::Close(ticket_);
    ticket_ = 0;
  }
  bool IsOpen() const { return ticket_ != 0; }
  DskNoticeTicket Ticket() const { return ticket_; }

 private:
  DskNoticeTicket ticket_ = 0;
};

// The endless draft's (game/rules/coop_net/endless_draft.h).
struct DskEndlessSelectionNotice;
struct DskEndlessRemoteChoiceNotice;
struct DskEndlessSelectionCloseNotice;
struct DskEndlessShowcaseNotice;
struct DskEndlessShowcaseClosedNotice;
struct DskEndlessSkipConfirmationNotice;

// The location actions' and pick-ups' windows (game/rules/run/location_actions.h, pickup_behaviours.h).
struct DskLocationCardWindowNotice;
struct DskLocationArtifactChoiceNotice;
struct DskLocationUpgradeWindowNotice;
struct DskGainedCardsNotice;

// The party's way into its battle and out of the co-op screens, and the battle start's connecting
// screen (game/rules/coop_net/lobby_connection.h, game/rules/battle/battle_start_states.h).
struct DskBattleScreenWantedNotice;
struct DskConnectingScreenNotice;
struct DskConnectionLostNotice;
struct DskPartyBattleStartedNotice;
struct DskScreenChangeNotice;

// The battle's communication rose (game/rules/board/board_communication.h).
struct DskCommunicationRoseNotice;
struct DskCommunicationSelectionNotice;
struct DskCommunicationStepNotice;
struct DskCommunicationDrawNotice;
struct DskCommunicationWithdrawnNotice;
struct DskCommunicationMarkerNotice;

// A notice box over a co-op battle (game/rules/coop_net/coop_screen_edges.h).
struct DskBattleNotice;

// The co-op battle's decision after a lost teammate (game/rules/coop_net/disconnect_view.h).
struct DskDisconnectViewNotice;
struct DskDisconnectPlacedNotice;
struct DskDisconnectPromptNotice;
struct DskDisconnectPromptWithdrawn;

// The co-op party's way into the dungeon and a newcomer's way in during a battle
// (game/rules/coop_net/dungeon_transition_controller.h, dungeon_join_controller.h).
struct DskDungeonDraftUnsettledNotice;
struct DskDungeonJoinNotice;
struct DskDungeonJoinClosedNotice;
struct DskDungeonJoinTakenToPartyNotice;

// The notices' kinds, each defined beside the rule that posts it.
struct DskRulesNotices {
  // The endless draft: its selection, the showcase of the party's picks and the skip confirmation.
  Vyr::Hook<void(const DskEndlessSelectionNotice&)> EndlessSelection{"notice: endless selection"};
  Vyr::Hook<void(const DskEndlessRemoteChoiceNotice&)> EndlessRemoteChoice{"notice: endless remote choice"};
  Vyr::Hook<void(const DskEndlessSelectionCloseNotice&)> EndlessSelectionClose{"notice: endless selection close"};
  Vyr::Hook<void(const DskEndlessShowcaseNotice&)> EndlessShowcase{"notice: endless showcase"};
  Vyr::Hook<void(const DskEndlessShowcaseClosedNotice&)> EndlessShowcaseClosed{"notice: endless showcase closed"};
  Vyr::Hook<void(const DskEndlessSkipConfirmationNotice&)> EndlessSkipConfirmation{
      "notice: endless skip confirmation"};
  // The location actions' and pick-ups' windows.
  Vyr::Hook<void(const DskLocationCardWindowNotice&)> LocationCardWindow{"notice: location card window"};
  Vyr::Hook<void(const DskLocationArtifactChoiceNotice&)> LocationArtifactChoice{"notice: location artifact choice"};
  Vyr::Hook<void(const DskLocationUpgradeWindowNotice&)> LocationUpgradeWindow{"notice: location upgrade window"};
  Vyr::Hook<void(const DskGainedCardsNotice&)> GainedCards{"notice: gained cards"};
  // The party's way into its battle and out of the co-op screens, and the battle start's connecting screen.
  Vyr::Hook<void(const DskScreenChangeNotice&)> ScreenChange{"notice: screen change"};
  Vyr::Hook<void(const DskBattleScreenWantedNotice&)> BattleScreenWanted{"notice: battle screen wanted"};
  Vyr::Hook<void(const DskPartyBattleStartedNotice&)> PartyBattleStarted{"notice: party battle started"};
  Vyr::Hook<void(const DskConnectionLostNotice&)> ConnectionLost{"notice: connection lost"};
  Vyr::Hook<void(const DskConnectingScreenNotice&)> ConnectingScreen{"notice: connecting screen"};
  // The battle's communication rose, its emoticon selection and its ping marker (board/board_communication.h).
  Vyr::Hook<void(const DskCommunicationRoseNotice&)> CommunicationRose{"notice: communication rose"};
  Vyr::Hook<void(const DskCommunicationSelectionNotice&)> CommunicationSelection{"notice: communication selection"};
  Vyr::Hook<void(const DskCommunicationStepNotice&)> CommunicationStep{"notice: communication step"};
  Vyr::Hook<void(const DskCommunicationDrawNotice&)> CommunicationDraw{"notice: communication draw"};
  Vyr::Hook<void(const DskCommunicationWithdrawnNotice&)> CommunicationWithdrawn{"notice: communication withdrawn"};
  Vyr::Hook<void(const DskCommunicationMarkerNotice&)> CommunicationMarker{"notice: communication marker"};
  Vyr::Hook<void(const DskBattleNotice&)> BattleNotice{"notice: battle notice"};
  // The co-op battle's decision after a lost teammate (game/rules/coop_net/disconnect_view.h).
  Vyr::Hook<void(const DskDisconnectViewNotice&)> DisconnectView{"notice: disconnect view"};
  Vyr::Hook<void(const DskDisconnectPlacedNotice&)> DisconnectPlaced{"notice: disconnect widget placed"};
  Vyr::Hook<void(const DskDisconnectPromptNotice&)> DisconnectPrompt{"notice: disconnect prompt"};
  Vyr::Hook<void(const DskDisconnectPromptWithdrawn&)> DisconnectPromptWithdrawn{
      "notice: disconnect prompt withdrawn"};
  // The co-op party's way into the dungeon and a newcomer's way in during a battle.
  Vyr::Hook<void(const DskDungeonDraftUnsettledNotice&)> DungeonDraftUnsettled{"notice: dungeon draft unsettled"};
  Vyr::Hook<void(const DskDungeonJoinNotice&)> DungeonJoin{"notice: dungeon join"};
  Vyr::Hook<void(const DskDungeonJoinClosedNotice&)> DungeonJoinClosed{"notice: dungeon join closed"};
  Vyr::Hook<void(const DskDungeonJoinTakenToPartyNotice&)> DungeonJoinTakenToParty{
      "notice: dungeon join taken to party"};
};

DskRulesNotices& GetDskRulesNotices();
