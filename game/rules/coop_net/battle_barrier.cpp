/*
 * Lets peers leave a battle step together through two broadcast messages, REACHED and CONFIRMED.
 * Send announces this peer, ProcessMessage gathers the senders and the server's confirmation, and
 * Update, called each frame, turns that state into a result. Broadcasts loop back to their sender,
 * so a peer's own messages take the same path as those of the others.
 */
#include "game/rules/coop_net/battle_barrier.h"

#include "engine/core/log_sink.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"

namespace {

DskCharacterObj* FigureOf(Vyr::Object* hero) {
  auto* instance = Vyr::Cast<DskCharacterInstanceBase>(hero);
  DskCharacterDungeonComponent* piles = instance ? instance->GetDungeonComponent() : nullptr;
  return piles ? piles->GetCharacterObj() : nullptr;
}

}  // namespace

void DskBattleBarrier::Send(DskBattleControllerMulti* controller) {
  Broadcast(controller, REACHED);
  sent = true;
  Vyr::Log(Vyr::LOG_DEBUG, "Barrier %d - sent", id);
}

void DskBattleBarrier::Broadcast(DskBattleControllerMulti* controller, uint32_t subtype) {
  Vyr::MultiplayerMessage message(STATE_MESSAGE_BARRIER, controller->GetLocalPeerId());
  const uint32_t fields[2] = {static_cast<uint32_t>(id), subtype};
  message.GetStream()->WriteU32Array(fields, 2);
  // The loop-back puts this peer into its own received set, which is compared with a player count,
  // and lets the server receive its own confirmation.
  controller->BroadcastMessage(message, Vyr::P2P_SEND_NO_NAGLE | Vyr::P2P_SEND_LOOP_BACK);
}

int32_t DskBattleBarrier::Update(DskBattleControllerMulti* controller, float dt) {
  // Tested before sent, so a confirmed barrier reports PASSED on every later call; the figure is
  // only marked dirty when its value changes.
  if (confirmed) {
    // The figure carries the passed barrier to the teammates, whose time may run out meanwhile.
    if (DskCharacterObj* figure = FigureOf(controller->GetLocalCharacter());
        figure && figure->syncedValue != static_cast<uint32_t>(id)) {
      figure->syncedValue = static_cast<uint32_t>(id);
      figure->dirty = true;
    }
    return PASSED;
  }
  if (!sent) return NOT_SENT;
  // While the decision is pending, neither the resend timer nor the time-out clock moves.
  if (controller->IsDisconnectDecisionPending()) return WAITING;
  resendTimer += dt;
  if (resendTimer > kResendInterval) {
    Broadcast(controller, REACHED);
    resendTimer = 0;
  }
  const bool wasReady = ready;
  // Recomputed on each call because the player count can drop: with 3 of 4 announced, the fourth
  // leaving makes the barrier ready.
  ready = static_cast<int32_t>(received.size()) >= controller->GetConnectedPlayerCount();
  if (ready && !wasReady) {
    Vyr::Log(Vyr::LOG_DEBUG, "Barrier %d - ready", id);
    // With a timeout of 15, a clock at 3 jumps to 4 and leaves 11 seconds for the confirmation to
    // arrive.
    elapsed += kReadyPenalty;
  }
  if (ready && controller->IsServer() && !confirmationSent) {
    Broadcast(controller, CONFIRMED);
    confirmationSent = true;
  }
  if (elapsed >= timeout) {
    // Covers a confirmation that reached a teammate but not this peer: at barrier 9, one
    // teammate's figure showing 9 is enough to pass.
    for (DskCharacterInstanceMulti* teammate : controller->GetConnectedInstances()) {
      if (teammate == controller->GetLocalCharacter()) continue;
      if (DskCharacterObj* figure = FigureOf(teammate); figure && figure->syncedValue == static_cast<uint32_t>(id))
        return PASSED;
    }
    return TIMED_OUT;
  }
  elapsed += dt;
  return WAITING;
}

void DskBattleBarrier::ProcessMessage(const Vyr::MultiplayerMessage& message, DskBattleControllerMulti* controller) {
  uint32_t fields[2] = {};
  // A message too short for both the id and the subtype is dropped.
  if (message.GetStream()->ReadU32Array(fields, 2) != 2) return;
  // A confirmation only the server gives is refused aloud whichever barrier it names: one for a barrier this peer has
  // not reached yet would otherwise vanish without a word.
  if (fields[1] == CONFIRMED && message.GetSender() != controller->GetServerPeerId()) {
    Vyr::Log(Vyr::LOG_WARNING, "Barrier %u - confirmation from %s, who is not the server, refused", fields[0],
             Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  if (fields[0] != static_cast<uint32_t>(id)) return;
  if (fields[1] == CONFIRMED) {
    confirmed = true;
    Vyr::Log(Vyr::LOG_DEBUG, "Barrier %d - confirmed", id);
  } else if (fields[1] == REACHED) {
    // The set counts a sender once, so the announcements repeated about every second do not make
    // the barrier ready early.
    if (received.insert(message.GetSender()).second)
      Vyr::Log(Vyr::LOG_DEBUG, "Barrier %d - received (%d%s)", id, static_cast<int>(received.size()),
               message.GetSender() == controller->GetLocalPeerId() ? ": self" : "");
  } else {
    Vyr::Log(Vyr::LOG_DEBUG, "Barrier %d - invalid message subtype (%d)", id, static_cast<int>(fields[1]));
  }
}
