/*
 * Watches the lobby's occupied slots during a co-op battle and, on the server, asks whether to
 * leave for the party when somebody new joins. Update compares the slots with the set kept from
 * its previous call, filters out changes that are not real arrivals or departures, and shows one
 * question at a time while further newcomers wait in waiting_. The answer comes back through
 * ProcessEvent: accepting broadcasts a message and leaves, dismissing closes the question. Other
 * peers follow that broadcast through ProcessMessage, and both ways end in LeaveForParty.
 */
#include "game/coop_net/dungeon_join_controller.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/battle/battle_controller_multi.h"
#include "game/coop_net/coop_screen_edges.h"
#include "game/coop_net/lobby_connection.h"
#include "game/run/character_variants.h"

// Only the addresses of these two count: ProcessEvent compares event->kind with them, and their
// value is not read.
const char DskDungeonJoinAcceptEvent = 0;
const char DskDungeonJoinDismissEvent = 0;

namespace {

Vyr::Object* MakeNamed(const char* name) {
  return new DskLobbyDungeonJoinController(nullptr, nullptr, name ? name : "Unnamed object");
}
Vyr::RefObj* MakeDefault() { return new DskLobbyDungeonJoinController(); }

using Heroes = DskLobbyDungeonJoinController::Heroes;

bool ByIdentity(const Vyr::StrongRef<DskCharacterInstanceMulti>& a,
                const Vyr::StrongRef<DskCharacterInstanceMulti>& b) {
  // std::less gives a total order even for unrelated pointers, which the built-in < does not
  // promise; the sort and the set difference both depend on it.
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

// Only the co-op screens' frame is made: no factories.
VYR_CLASS(DskDungeonJoinQuestion, Vyr::GUIFrame)
VYR_IMPLEMENT_CLASS(DskLobbyDungeonJoinController, "DskLobbyDungeonJoinController", &MakeNamed, &MakeDefault, nullptr,
                    nullptr, VYR_BASE(DskLobbyDungeonJoinController, DskMultiplayerController))

// ---- question ----

DskDungeonJoinQuestion::DskDungeonJoinQuestion(std::string name) : Vyr::GUIFrame(std::move(name), {0, 0, 0}, false) {}

DskDungeonJoinQuestion::~DskDungeonJoinQuestion() = default;

// ---- controller ----

DskLobbyDungeonJoinController::DskLobbyDungeonJoinController(DskBattleControllerMulti* owner,
                                                             DskLobbyConnection* connection, std::string name)
    : DskMultiplayerController(owner, std::move(name)), lobby_(connection) {
  // Takes whoever is already in the lobby as known, so the first Update does not treat them as
  // newcomers.
  known_ = Occupants();
}

DskLobbyDungeonJoinController::~DskLobbyDungeonJoinController() { CloseFrame(); }

DskLobbyConnection* DskLobbyDungeonJoinController::Connection() const { return lobby_.GetAs<DskLobbyConnection>(); }

Heroes DskLobbyDungeonJoinController::Occupants() const {
  Heroes out;
  if (DskLobbyConnection* connection = Connection())
    for (const DskLobbySlot& slot : connection->GetSlots().slots)
      if (slot.state == SLOT_OCCUPIED && slot.instance) out.emplace_back(slot.instance.Get());
  std::sort(out.begin(), out.end(), ByIdentity);
  return out;
}

void DskLobbyDungeonJoinController::CloseFrame() {
  if (DskDungeonJoinQuestion* frame = GetFrame()) {
    // Keeps the frame alive while it is detached from its parents, which may hold other references
    // to it.
    Vyr::StrongRef<DskDungeonJoinQuestion> held(frame);
    frame->RemoveObserver(this);
    frame->DetachFromParents();
  }
  frame_.Reset();
}

bool DskLobbyDungeonJoinController::IsLocalTurnActive() const {
  DskBattleControllerMulti* owner = GetOwner();
  IDskCoopShell* shell = owner ? GetDskCoopEdges().Shell.Get() : nullptr;
  return shell && shell->IsLocalTurnShown(owner->GetScreen());
}

// Opens closed slots from the lowest index up: with slots 1 and 3 closed, n = 2 opens both, while
// n = 3 opens both and logs the one left over.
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

void DskLobbyDungeonJoinController::ShowJoinFrame(DskCharacterInstanceMulti* joiner) {
  IDskCoopFrames* frames = GetDskCoopEdges().Frames.Get();
  Vyr::StrongRef<DskDungeonJoinQuestion> frame =
      frames ? frames->MakeJoinQuestion() : Vyr::StrongRef<DskDungeonJoinQuestion>();
  if (!frame) return;
  frame->AddObserver(this);
  frame->SetJoiner(joiner);
  frames->ShowOverScreens(frame.Get());
  frame_ = frame;
}

int DskLobbyDungeonJoinController::Update(Vyr::VyrTime) {
  // Holds the controller until the call returns, in case something called below drops the last
  // other reference.
  Vyr::StrongRef<DskLobbyDungeonJoinController> self(this);
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return 1;
  const Heroes current = Occupants();
  // With A and B known and A and C in the slots now, added is C and removed is B.
  Heroes added = Difference(current, known_);
  Heroes removed = Difference(known_, current);
  const std::vector<DskCharacterInstanceMulti*> connected = owner->GetConnectedInstances();
  // A hero gone from the slots does not count as removed while a connected hero of the battle has
  // the same peer.
  std::erase_if(removed, [&](const auto& hero) {
    const Vyr::VariantId peer = owner->PeerOf(hero.Get());
    return std::any_of(connected.begin(), connected.end(),
                       [&](DskCharacterInstanceMulti* in) { return owner->PeerOf(in) == peer; });
  });
  std::vector<Vyr::Object*> battleHeroes;
  owner->GetCharacters(battleHeroes);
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
  // The pairs are collected first and erased here, because erasing inside the loops above would
  // invalidate their iterators.
  for (const auto& hero : replaced) {
    Erase(added, hero.Get());
    Erase(removed, hero.Get());
  }
  // Updated before the server check, so clients keep the set current too. Each change therefore
  // shows up in one Update only and has to be dealt with in that call.
  known_ = current;
  if (!owner->IsServer()) return 1;

  DskDungeonJoinQuestion* frame = GetFrame();
  if (!removed.empty()) {
    // The question stays open when its joiner leaves and is only marked. That joiner's slot is
    // reopened later, when the question is dismissed.
    if (frame && !frame->HasJoinerLeft() && Holds(removed, frame->GetJoiner())) {
      frame->MarkJoinerLeft();
      Erase(removed, frame->GetJoiner());
    }
    int reopen = 0;
    // Only departures from the waiting queue reopen slots here; other removed heroes are passed
    // over.
    for (const auto& hero : removed)
      if (Holds(waiting_, hero.Get())) {
        Erase(waiting_, hero.Get());
        ++reopen;
      }
    if (reopen > 0) OpenSlots(reopen);
  }
  if (!added.empty()) {
    // A question whose joiner left is reused, for the same hero if they are back, otherwise for
    // the first newcomer.
    if (frame && frame->HasJoinerLeft()) {
      DskCharacterInstanceMulti* again = Holds(added, frame->GetJoiner()) ? frame->GetJoiner() : added.front().Get();
      Vyr::StrongRef<DskCharacterInstanceMulti> held(again);
      frame->SetJoiner(again);
      Erase(added, again);
    } else if (!frame && IsLocalTurnActive()) {
      ShowJoinFrame(added.front().Get());
      added.erase(added.begin());
    }
    // Newcomers without a question wait here, including those who arrive outside the local
    // player's turn.
    waiting_.insert(waiting_.end(), added.begin(), added.end());
  }
  // GetFrame is asked again because the block above may just have opened a question. At most one
  // waiting hero is taken per Update.
  if (!GetFrame() && !waiting_.empty() && IsLocalTurnActive()) {
    Vyr::StrongRef<DskCharacterInstanceMulti> next = waiting_.front();
    waiting_.erase(waiting_.begin());
    ShowJoinFrame(next.Get());
  }
  return 1;
}

int DskLobbyDungeonJoinController::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  Vyr::StrongRef<DskLobbyDungeonJoinController> self(this);
  if (event->kind == &DskDungeonJoinAcceptEvent) {
    Vyr::MultiplayerMessage message = CreateMessage();
    // The message goes out before the server starts leaving. A copy looped back to the sender is
    // ignored by ProcessMessage, so the server leaves through the direct call below.
    Broadcast(message, Vyr::P2P_SEND_LOOP_BACK);
    LeaveForParty();
    return 0;
  }
  if (event->kind == &DskDungeonJoinDismissEvent) {
    if (DskDungeonJoinQuestion* frame = GetFrame()) {
      // Dismissing reopens a slot only if the joiner has left; one who is still there keeps
      // theirs.
      if (frame->HasJoinerLeft()) OpenSlots(1);
      CloseFrame();
    }
    return 0;
  }
  return 1;
}

void DskLobbyDungeonJoinController::ProcessMessage(Vyr::MultiplayerMessage& message) {
  if (IsFromLocalPeer(message)) return;
  if (!IsFromServer(message, "DskLobbyDungeonJoinController::ProcessMessage")) return;
  LeaveForParty();
}

void DskLobbyDungeonJoinController::LeaveForParty() {
  CloseFrame();
  DskBattleControllerMulti* owner = GetOwner();
  // Read now and captured by value, so the later callback does not need the battle controller,
  // which may be gone by then. A null owner counts as not being the server, and so gets the
  // notice.
  const bool wasServer = owner && owner->IsServer();
  leave_ = GetDskCoopEdges().QueueLeaveBattleForParty(owner, "Lobby join in-battle", nullptr, [wasServer] {
    if (!wasServer) GetDskCoopEdges().ShowBattleNotice("player_joined_not_owner_title", "player_joined_not_owner_desc");
  });
}
