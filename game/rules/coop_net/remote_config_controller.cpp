/*
 * Shares each peer's fast-monster-turn setting and answers whether all connected players have it
 * on. While the controller is active, Update sends the local flag the first time and after a
 * change. SendLocalFlag stores it directly in flags, ProcessMessage fills in the other peers'
 * entries, and AllPeersEnabled reads that map.
 */
#include "game/rules/coop_net/remote_config_controller.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/online/peer_id.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"

namespace {

Vyr::Object* MakeNamed(const char* name) {
  return new DskRemoteConfigController(nullptr, name ? name : "Unnamed object");
}
Vyr::RefObj* MakeDefault() { return new DskRemoteConfigController(); }

}  // namespace

VYR_IMPLEMENT_CLASS(DskRemoteConfigController, "DskRemoteConfigController", &MakeNamed, &MakeDefault, nullptr, nullptr,
                    VYR_BASE(DskRemoteConfigController, DskMultiplayerController))

DskRemoteConfigController::DskRemoteConfigController(DskBattleControllerMulti* owner, std::string name)
    : DskMultiplayerController(owner, std::move(name)) {}

bool DskRemoteConfigController::LocalFlag() {
  IDskGame* game = DskGameEdges::Game();
  return game && game->GetDuskvaneData().settings.fastMonsterTurn;
}

int DskRemoteConfigController::Update(Vyr::VyrTime) {
  if (!active) return 1;
  // Without an owner SendLocalFlag returns early and leaves sent false, so the next Update tries
  // again.
  if (!sent || (LocalFlag() ? 1 : 0) != lastSent) SendLocalFlag();
  return 1;
}

void DskRemoteConfigController::SendLocalFlag() {
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return;
  const bool value = LocalFlag();
  Vyr::MultiplayerMessage message = CreateMessage();
  const uint8_t byte = value ? 1 : 0;
  message.GetStream()->Write(&byte, 1);
  Broadcast(message, Vyr::P2P_SEND_LOOP_BACK);
  // Stored here because ProcessMessage ignores the looped-back copy; otherwise AllPeersEnabled
  // would not know this peer's setting.
  flags[owner->GetLocalPeerId()] = value;
  lastSent = byte;
  sent = true;
}

bool DskRemoteConfigController::AllPeersEnabled() const {
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return false;
  for (DskCharacterInstanceMulti* instance : owner->GetConnectedInstances()) {
    auto it = flags.find(owner->PeerOf(instance));
    // A peer not yet heard from counts as off: of two players, one on and one unreported give
    // false. Entries of peers no longer connected are not looked at.
    if (it == flags.end() || !it->second) return false;
  }
  return true;
}

void DskRemoteConfigController::ProcessMessage(Vyr::MultiplayerMessage& message) {
  if (IsFromLocalPeer(message)) return;
  uint8_t byte = 0;
  if (message.GetStream()->Read(&byte, 1) != 1) {
    Vyr::Log(Vyr::LOG_WARNING, "DskRemoteConfigController::ProcessMessage -> empty message from %s",
             Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  flags[message.GetSender()] = byte != 0;
}
