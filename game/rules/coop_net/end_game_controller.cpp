/*
 * Turns the deaths seen in the arena into the end of a co-op battle, in two steps. The events
 * merely record a pending victory or a defeat; Update, on the server, first broadcasts that the
 * battle is ending and then, once that message has looped back, the result. Received messages just
 * move the state, and the next Update raises the victory or defeat event to the parents. A peer
 * that is not the server may record a result from its own events, but it acts on the server's
 * message alone.
 */
#include "game/rules/coop_net/end_game_controller.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/online/peer_id.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/coop_net/coop_battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

Vyr::Object* MakeNamed(const char* name) { return new DskEndGameController(nullptr, name ? name : "Unnamed object"); }
Vyr::RefObj* MakeDefault() { return new DskEndGameController(); }

}  // namespace

VYR_IMPLEMENT_CLASS(DskEndGameController, "DskEndGameController", &MakeNamed, &MakeDefault, nullptr, nullptr,
                    VYR_BASE(DskEndGameController, DskMultiplayerController))

DskEndGameController::DskEndGameController(DskBattleControllerMulti* owner, std::string name)
    : DskMultiplayerController(owner, std::move(name)) {}

int DskEndGameController::ProcessEvent(Vyr::VyrEvent* event) {
  auto* record = static_cast<Vyr::Event*>(event);
  DskDungeon* arena = GetArena();
  // A victory stays pending here because the arena may still be busy; Update turns it into a
  // result later and counts the living heroes again, since the last one may die in between.
  if (event->kind == &DskEventMonsterDied::kKind && record->param == 0) {
    if (arena && arena->CountLivingCharacters() > 0) victoryPending = true;
  } else if (event->kind == &DskEventCharacterDied::kKind && record->param == 0) {
    // Overwrites a victory already recorded, so a hero party that falls before the result is sent
    // still loses.
    result = RESULT_DEFEAT;
  }
  return 1;
}

int DskEndGameController::Update(Vyr::VyrTime) {
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return 1;
  DskDungeon* arena = GetArena();
  // A recorded defeat is never replaced, because the victory needs RESULT_NONE.
  if (victoryPending && result == RESULT_NONE && arena && !arena->IsBusy() && arena->CountLivingCharacters() > 0)
    result = RESULT_VICTORY;
  switch (state) {
    case WATCHING:
      if (owner->IsServer() && result != RESULT_NONE) {
        if (arena) DskMonsterObj::ClearIntentsOn(*arena);
        Vyr::MultiplayerMessage message = CreateMessage();
        const uint8_t subtype = SUBTYPE_ENDING;
        message.GetStream()->Write(&subtype, 1);
        Broadcast(message, Vyr::P2P_SEND_LOOP_BACK);
        // This state has no case in the switch, so the ending is not announced again while the
        // server waits for its own message.
        state = ENDING_ANNOUNCED;
      }
      break;
    case ENDING:
      if (owner->IsServer() && !resultSent) {
        Vyr::MultiplayerMessage message = CreateMessage();
        const uint8_t bytes[2] = {SUBTYPE_RESULT, result};
        message.GetStream()->Write(bytes, 2);
        Broadcast(message, Vyr::P2P_SEND_LOOP_BACK);
        // The state stays ENDING until the result loops back; without the flag each Update until
        // then would send it again.
        resultSent = true;
      }
      break;
    case VICTORY_RECEIVED: {
      // The state moves on before the event goes out, so the event is raised once even if a
      // handler leads back here. DONE still counts as a received result.
      state = DONE;
      DskEventVictoryDecided decided(this);
      SendEventToParents(&decided);
      break;
    }
    case DEFEAT_RECEIVED: {
      state = DONE;
      DskEventDefeatDecided decided(this);
      SendEventToParents(&decided);
      break;
    }
    default:
      break;
  }
  return 1;
}

void DskEndGameController::ProcessMessage(Vyr::MultiplayerMessage& message) {
  uint8_t subtype = 0;
  if (message.GetStream()->Read(&subtype, 1) != 1) return;
  if (subtype != SUBTYPE_ENDING && subtype != SUBTYPE_RESULT) return;
  if (!IsFromServer(message, "DskEndGameController::ProcessMessage")) return;
  if (subtype == SUBTYPE_ENDING) {
    DskEventDisconnectResolved ending(this);
    SendEventToParents(&ending);
    state = ENDING;
    return;
  }
  uint8_t announced = 0;
  const std::string from = Vyr::PeerIdToString(message.GetSender());
  // A missing byte or any value but victory and defeat leaves the state alone, so a good result
  // can still follow.
  if (message.GetStream()->Read(&announced, 1) != 1 || (announced != RESULT_VICTORY && announced != RESULT_DEFEAT)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskEndGameController::ProcessMessage -> no result from %s, still waiting", from.c_str());
    return;
  }
  // The first result ends the battle; a later one, the same or another, changes nothing.
  if (IsResultReceived()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskEndGameController::ProcessMessage -> result %u from %s after the battle's result",
             static_cast<unsigned>(announced), from.c_str());
    return;
  }
  state = announced == RESULT_VICTORY ? VICTORY_RECEIVED : DEFEAT_RECEIVED;
}
