/*
 * Watches the lobby's places during a battle and turns changes in them into a question to the
 * server's player. Each Update compares the present occupants with known_ and filters out changes
 * that are no real arrival or departure. On the server, newcomers wait in waiting_ and are asked
 * about one at a time through question_, with asked_ and askedLeft_ describing the open one. A yes
 * is broadcast, and both the server and the receiving peers end in LeaveForParty.
 */
#include "game/rules/coop_net/lobby_dungeon_join_controller.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/coop_screen_edges.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"

namespace {

Vyr::Object* MakeNamed(const char* name) {
  return new DskLobbyDungeonJoinController(nullptr, nullptr, name ? name : "Unnamed object");
}
Vyr::RefObj* MakeDefault() { return new DskLobbyDungeonJoinController(); }

using Heroes = DskLobbyDungeonJoinController::Heroes;

// Orders by address through std::less, which gives a total order even for unrelated objects, where
// a plain < promises none. Sorting and set_difference must use this same order.
bool ByIdentity(const Vyr::StrongRef<DskCharacterInstanceMulti>& a,
                const Vyr::StrongRef<DskCharacterInstanceMulti>& b) {
  return std::less<>()(a.Get(), b.Get());
}

bool Holds(const Heroes& heroes, const DskCharacterInstanceMulti* hero) {
  return std::any_of(heroes.begin(), heroes.end(), [hero](const auto& held) { return held.Get() == hero; });
}

void Erase(Heroes& heroes, const DskCharacterInstanceMulti* hero) {
  std::erase_if(heroes, [hero](const auto& held) { return held.Get() == hero; });
}

// The heroes of `from` not in `minus`, both sorted by identity.
Heroes Difference(const Heroes& from, const Heroes& minus) {
  Heroes out;
  std::set_difference(from.begin(), from.end(), minus.begin(), minus.end(), std::back_inserter(out), ByIdentity);
  return out;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskLobbyDungeonJoinController, "DskLobbyDungeonJoinController", &MakeNamed, &MakeDefault, nullptr,
                    nullptr, VYR_BASE(DskLobbyDungeonJoinController, DskMultiplayerController))

// ---- controller ----

DskLobbyDungeonJoinController::DskLobbyDungeonJoinController(DskBattleControllerMulti* owner,
                                                             DskLobbyConnection* connection, std::string name)
    : DskMultiplayerController(owner, std::move(name)), lobby_(connection) {
  // Heroes already in the lobby count as known, so the first Update does not ask about the
  // existing party.
  known_ = Occupants();
}

// A controller destroyed with an open question still posts the closing notice, so a shown question
// is not left behind.
DskLobbyDungeonJoinController::~DskLobbyDungeonJoinController() { CloseQuestion(); }

DskLobbyConnection* DskLobbyDungeonJoinController::Connection() const { return lobby_.GetAs<DskLobbyConnection>(); }

// Sorted because Difference requires it. The strong references keep a hero that has left alive
// while known_ holds it, so a new hero cannot appear at the same address and be mistaken for it.
Heroes DskLobbyDungeonJoinController::Occupants() const {
  Heroes out;
  if (DskLobbyConnection* connection = Connection())
    for (const DskLobbySlot& slot : connection->GetSlots().slots)
      if (slot.state == SLOT_OCCUPIED && slot.instance) out.emplace_back(slot.instance.Get());
  std::sort(out.begin(), out.end(), ByIdentity);
  return out;
}

void DskLobbyDungeonJoinController::CloseQuestion() {
  if (!question_.IsOpen()) return;
  // The ticket is taken before Close, since a closed question has none and the notice must name
  // the one that ended.
  const DskNoticeTicket ticket = question_.Ticket();
  question_.Close();
  asked_.Reset();
  askedLeft_ = false;
  GetDskRulesNotices().DungeonJoinClosed(DskDungeonJoinClosedNotice{ticket});
}

void DskLobbyDungeonJoinController::PostAsked() const {
  GetDskRulesNotices().DungeonJoin(DskDungeonJoinNotice{question_.Ticket(), asked_.Get(), askedLeft_});
}

// False without an owner or a shell; newcomers then stay in waiting_ until a later Update finds
// the turn active.
bool DskLobbyDungeonJoinController::IsLocalTurnActive() const {
  DskBattleControllerMulti* owner = GetOwner();
  IDskCoopShell* shell = owner ? GetDskCoopEdges().Shell.Get() : nullptr;
  return shell && shell->IsLocalTurnShown(owner->GetScreen());
}

// Goes through the places from the lowest index. With n = 2 and a single closed place, that one is
// opened and the warning is logged for the rest; without a connection nothing is opened and the
// warning follows too.
void DskLobbyDungeonJoinController::OpenSlots(int n) {
  DskLobbyConnection* connection = Connection();
  if (connection)
    for (int index = 0; index < DskLobbySlots::kCount && n > 0; ++index)
      if (connection->GetSlots().slots[index].state == SLOT_CLOSED) {
        connection->OpenSlot(index);
        --n;
      }
  if (n > 0)
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyDungeonJoinController::OpenSlots - not enough slots to open");
}

void DskLobbyDungeonJoinController::Ask(DskCharacterInstanceMulti* joiner) {
  asked_ = joiner;
  askedLeft_ = false;
  // Opened before posting, because the notice carries the ticket the open question provides.
  question_.Open([this](const DskDungeonJoinAnswer& answer) { OnAnswer(answer); });
  PostAsked();
}

int DskLobbyDungeonJoinController::Update(Vyr::VyrTime) {
  // Keeps the controller alive to the end of the update, even if handling one of the notices
  // releases it.
  Vyr::StrongRef<DskLobbyDungeonJoinController> self(this);
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return 1;
  const Heroes current = Occupants();
  // With {A, B} known and {B, C} present, added is {C} and removed is {A}. The steps below take
  // out of both lists what only looks like an arrival or a departure.
  Heroes added = Difference(current, known_);
  Heroes removed = Difference(known_, current);
  const std::vector<DskCharacterInstanceMulti*> connected = owner->GetConnectedInstances();
  // An emptied place is no departure while its player still has a connected hero in the battle.
  std::erase_if(removed, [&](const auto& hero) {
    const Vyr::VariantId peer = owner->PeerOf(hero.Get());
    return std::any_of(connected.begin(), connected.end(),
                       [&](DskCharacterInstanceMulti* in) { return owner->PeerOf(in) == peer; });
  });
  std::vector<Vyr::Object*> battleHeroes;
  owner->GetCharacters(battleHeroes);
  // A hero who already takes part in the battle needs no permission to enter.
  std::erase_if(added, [&](const auto& hero) {
    return std::find(battleHeroes.begin(), battleHeroes.end(), hero.Get()) != battleHeroes.end();
  });
  // The same player's hero object replaced by a new one is no newcomer.
  Heroes replaced;
  for (const auto& in : added)
    for (const auto& out : removed)
      if (owner->PeerOf(in.Get()) == owner->PeerOf(out.Get())) {
        replaced.push_back(in);
        replaced.push_back(out);
      }
  // Erased in a second pass, as erasing inside the nested loops would invalidate their iterators.
  for (const auto& hero : replaced) {
    Erase(added, hero.Get());
    Erase(removed, hero.Get());
  }
  // Updated before the server check, so other peers follow the lobby as well and would not take
  // old changes for new ones if they became the server.
  known_ = current;
  if (!owner->IsServer()) return 1;

  const bool asking = question_.IsOpen();
  if (!removed.empty()) {
    // The question stays open and is posted again as left. The hero is taken out of removed; its
    // place is dealt with when the question is dismissed or passed on.
    if (asking && !askedLeft_ && Holds(removed, asked_.Get())) {
      askedLeft_ = true;
      PostAsked();
      Erase(removed, asked_.Get());
    }
    int reopen = 0;
    // Only newcomers still waiting have their place reopened; any other departure leaves the
    // places as they are.
    for (const auto& hero : removed)
      if (Holds(waiting_, hero.Get())) {
        Erase(waiting_, hero.Get());
        ++reopen;
      }
    if (reopen > 0) OpenSlots(reopen);
  }
  if (!added.empty()) {
    if (asking && askedLeft_) {
      // The left newcomer's question goes to the one who came back, or to the next.
      asked_ = Holds(added, asked_.Get()) ? asked_.Get() : added.front().Get();
      askedLeft_ = false;
      PostAsked();
      Erase(added, asked_.Get());
    } else if (!asking && IsLocalTurnActive()) {
      Ask(added.front().Get());
      added.erase(added.begin());
    }
    // Newcomers found in the same update are queued by address, not by arrival; those of later
    // updates come behind them.
    waiting_.insert(waiting_.end(), added.begin(), added.end());
  }
  // Also reached when nothing changed, which picks up newcomers held back by an inactive turn or
  // an earlier question. The local reference keeps the hero alive between leaving the queue and
  // becoming asked_.
  if (!question_.IsOpen() && !waiting_.empty() && IsLocalTurnActive()) {
    Vyr::StrongRef<DskCharacterInstanceMulti> next = waiting_.front();
    waiting_.erase(waiting_.begin());
    Ask(next.Get());
  }
  return 1;
}

void DskLobbyDungeonJoinController::OnAnswer(const DskDungeonJoinAnswer& answer) {
  Vyr::StrongRef<DskLobbyDungeonJoinController> self(this);
  if (!answer.letIn) {
    // Read before CloseQuestion resets the flag. A refused newcomer who is still in the lobby
    // keeps its place, so nothing is reopened for it.
    if (askedLeft_) OpenSlots(1);
    CloseQuestion();
    return;
  }
  // One who left can no longer be let in: only a dismissal ends that question.
  if (askedLeft_) return;
  // The message gets no fields here; its arrival on the channel is the whole order. It is sent
  // before the server starts to leave the battle itself.
  Vyr::MultiplayerMessage message = CreateMessage();
  Broadcast(message, Vyr::P2P_SEND_LOOP_BACK);
  LeaveForParty();
}

void DskLobbyDungeonJoinController::ProcessMessage(Vyr::MultiplayerMessage& message) {
  // The server has already left through OnAnswer, so its own looped-back copy must not start a
  // second transition.
  if (IsFromLocalPeer(message)) return;
  if (!IsFromServer(message, "DskLobbyDungeonJoinController::ProcessMessage")) return;
  LeaveForParty();
}

void DskLobbyDungeonJoinController::LeaveForParty() {
  CloseQuestion();
  DskBattleControllerMulti* owner = GetOwner();
  // Captured by value, so the callback run at the switch depends neither on the controller nor on
  // the battle's owner.
  const bool wasServer = owner && owner->IsServer();
  leave_ = GetDskCoopEdges().QueueLeaveBattleForParty(owner, "Lobby join in-battle", nullptr, [wasServer] {
    if (!wasServer) GetDskRulesNotices().DungeonJoinTakenToParty(DskDungeonJoinTakenToPartyNotice{});
  });
}
