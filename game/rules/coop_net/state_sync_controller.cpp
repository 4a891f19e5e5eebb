/*
 * Keeps the last reported battle state of each peer as a class name, so that peers can wait for
 * one another. ReportState stores the local name and broadcasts it, ProcessMessage stores those
 * that arrive, and AreAllPeersInState compares the map with a given state.
 */
#include "game/rules/coop_net/state_sync_controller.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/online/peer_id.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"

namespace {

Vyr::Object* MakeNamed(const char* name) { return new DskStateSyncController(nullptr, name ? name : "Unnamed object"); }
Vyr::RefObj* MakeDefault() { return new DskStateSyncController(); }

std::string NameOf(DskBattleState* state) { return state ? state->GetClassName() : std::string(); }

}  // namespace

// The object's standard properties come with its base.
VYR_IMPLEMENT_CLASS(DskStateSyncController, "DskStateSyncController", &MakeNamed, &MakeDefault, nullptr, nullptr,
                    VYR_BASE(DskStateSyncController, DskMultiplayerController))

DskStateSyncController::DskStateSyncController(DskBattleControllerMulti* owner, std::string name)
    : DskMultiplayerController(owner, std::move(name)) {}

void DskStateSyncController::ReportState(DskBattleState* state) {
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return;
  const std::string name = NameOf(state);
  states_[owner->GetLocalPeerId()] = name;
  Vyr::MultiplayerMessage message = CreateMessage();
  const auto length = static_cast<uint32_t>(name.size());
  // The length goes first, then the characters; a null state has an empty name and sends just the
  // zero length.
  if (message.GetStream()->WriteU32Array(&length, 1) == 1 && length > 0)
    message.GetStream()->Write(name.data(), static_cast<int>(length));
  Broadcast(message, Vyr::P2P_SEND_LOOP_BACK);
}

bool DskStateSyncController::AreAllPeersInState(DskBattleState* state) const {
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner || owner->IsDisconnectDecisionPending()) return false;
  const std::string name = NameOf(state);
  for (DskCharacterInstanceMulti* instance : owner->GetConnectedInstances()) {
    auto it = states_.find(owner->PeerOf(instance));
    // A peer that has not reported counts as elsewhere. Only class names are compared, so two
    // instances of one class pass as the same state.
    if (it == states_.end() || it->second != name) return false;
  }
  return true;
}

void DskStateSyncController::ProcessMessage(Vyr::MultiplayerMessage& message) {
  if (IsFromLocalPeer(message)) return;
  std::string name;
  if (!DskRecord::ReadBoundedString(message.GetStream(), name)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskStateSyncController::ProcessMessage -> state name of %s cut short, read as none",
             Vyr::PeerIdToString(message.GetSender()).c_str());
    // The peer's earlier name is replaced by an empty one, so AreAllPeersInState cannot match on a
    // state that the peer may have left.
    name.clear();
  }
  states_[message.GetSender()] = name;
}
