/*
 * Repairs monsters that differ between peers by a request and answer over one channel. The
 * monster's resyncRequested flag drives both sides: on a client it marks a copy to ask about, on
 * the server a monster to send. Update turns flags into messages, and ProcessMessage turns a
 * received request back into flags, so an answer leaves with a later Update and not from inside
 * the handler. Requested ids the server can't find travel through the arena's MissingMonsterIds
 * and end as death controllers on the clients.
 */
#include "game/rules/coop_net/monster_resync_controller.h"

#include <set>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/coop_monster_records.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_death_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

constexpr const char* kFullUpdate = "DskMonsterResyncController::ProcessMessage_MonsterFullUpdate";

Vyr::Object* MakeNamed(const char* name) {
  return new DskMonsterResyncController(nullptr, name ? name : "Unnamed object");
}
Vyr::RefObj* MakeDefault() { return new DskMonsterResyncController(); }

}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterResyncController, "DskMonsterResyncController", &MakeNamed, &MakeDefault, nullptr,
                    nullptr, VYR_BASE(DskMonsterResyncController, DskMultiplayerController))

DskMonsterResyncController::DskMonsterResyncController(DskBattleControllerMulti* owner, std::string name)
    : DskMultiplayerController(owner, std::move(name)) {}

// The role is looked up at each call, so a peer that becomes the server starts answering at its
// next update.
int DskMonsterResyncController::Update(Vyr::VyrTime) {
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return 1;
  if (owner->IsServer())
    Server_BroadcastRequestedFullMonsterState();
  else
    Client_RequestFullUpdateForMonsters();
  return 1;
}

void DskMonsterResyncController::Client_RequestFullUpdateForMonsters() {
  DskDungeon* arena = GetArena();
  if (!arena) return;
  std::vector<DskMonsterObj*> monsters, flagged;
  DskMonsterObj::CollectOn(*arena, monsters);
  for (DskMonsterObj* monster : monsters)
    if (monster->resyncRequested) {
      // Cleared while collecting, so one flag leads to one request; a monster flagged again later
      // is asked for again.
      monster->resyncRequested = false;
      flagged.push_back(monster);
    }
  if (flagged.empty()) return;
  Vyr::Log(Vyr::LOG_TRACE, "DskMonsterResyncController::Client_RequestFullUpdateForMonsters(%d)",
           static_cast<int>(flagged.size()));
  Vyr::MultiplayerMessage message = CreateMessage();
  Vyr::File* stream = message.GetStream();
  // The body is the subtype, a count and that many ids: for monsters 7 and 9 it holds the request
  // subtype, 2, 7, 9.
  const uint8_t subtype = SUBTYPE_REQUEST;
  stream->Write(&subtype, 1);
  const auto count = static_cast<uint32_t>(flagged.size());
  stream->WriteU32Array(&count, 1);
  for (DskMonsterObj* monster : flagged) stream->WriteU32Array(&monster->id, 1);
  // Loop back also delivers the message to this peer, where the handler drops it by its sender.
  Broadcast(message, Vyr::P2P_SEND_LOOP_BACK);
}

void DskMonsterResyncController::Server_BroadcastRequestedFullMonsterState() {
  DskDungeon* arena = GetArena();
  if (!arena) return;
  std::vector<DskMonsterObj*> monsters, requested;
  DskMonsterObj::CollectOn(*arena, monsters);
  // A monster playing a controller is sent once it is idle.
  for (DskMonsterObj* monster : monsters)
    if (monster->resyncRequested && !monster->HasControllers()) requested.push_back(monster);
  std::set<uint32_t> deleted;
  // The swap takes the ids and leaves the arena's set empty, so each reported id goes out once.
  // Ids requested after this point gather for the next update.
  deleted.swap(arena->MissingMonsterIds());
  if (requested.empty() && deleted.empty()) return;
  Vyr::MultiplayerMessage message = CreateMessage();
  Vyr::File* stream = message.GetStream();
  const uint8_t subtype = SUBTYPE_FULL_UPDATE;
  stream->Write(&subtype, 1);
  const auto count = static_cast<uint32_t>(requested.size());
  stream->WriteU32Array(&count, 1);
  Vyr::Log(Vyr::LOG_TRACE, "DskMonsterResyncController::Server_BroadcastRequestedFullMonsterState(%d, %d)",
           static_cast<int>(requested.size()), static_cast<int>(deleted.size()));
  for (DskMonsterObj* monster : requested) {
    DskCoopMonsterRecords::WriteHeader(stream, monster);
    monster->EncodeFullState(stream);
    // Cleared only for monsters written here. A busy one keeps its flag and is tried again at the
    // next update.
    monster->resyncRequested = false;
  }
  // Written even when it is zero, because the receiver reads this count after the records in any
  // case.
  const auto gone = static_cast<uint32_t>(deleted.size());
  stream->WriteU32Array(&gone, 1);
  for (uint32_t id : deleted) stream->WriteU32Array(&id, 1);
  Broadcast(message, Vyr::P2P_SEND_LOOP_BACK);
}

void DskMonsterResyncController::ProcessMessage(Vyr::MultiplayerMessage& message) {
  uint8_t subtype = 0;
  // The subtype has to be read first: both handlers expect the stream to stand at the count. An
  // empty message or an unknown subtype is dropped.
  if (message.GetStream()->Read(&subtype, 1) != 1) return;
  if (subtype == SUBTYPE_REQUEST)
    ProcessMessage_MonstersFullUpdateRequest(message);
  else if (subtype == SUBTYPE_FULL_UPDATE)
    ProcessMessage_MonsterFullUpdate(message);
}

void DskMonsterResyncController::ProcessMessage_MonstersFullUpdateRequest(Vyr::MultiplayerMessage& message) {
  if (IsFromLocalPeer(message)) return;
  Vyr::File* stream = message.GetStream();
  uint32_t count = 0;
  if (!DskCoopMonsterRecords::ReadIdCount(stream, count, "DskMonsterResyncController::ProcessMessage_MonstersFullUpdateRequest")) return;
  Vyr::Log(Vyr::LOG_TRACE, "DskMonsterResyncController::ProcessMessage_MonstersFullUpdateRequest(%d)",
           static_cast<int>(count));
  DskDungeon* arena = GetArena();
  // The request is a broadcast, so other clients get it too; they read through the ids without
  // acting on them.
  const bool serves = arena && arena->IsServer();
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t id = 0;
    stream->ReadU32Array(&id, 1);
    if (!serves) continue;
    if (DskMonsterObj* monster = DskCoopMonsterRecords::FindMonster(arena, id)) {
      // Setting a flag merges requests: if two clients ask for monster 7 before the next update,
      // it is sent once, and the broadcast serves both.
      monster->resyncRequested = true;
      continue;
    }
    Vyr::Log(Vyr::LOG_WARNING, "DskMonsterResync: no monster with id %u", id);
    // Only monster ids go back as gone: a hero id must not kill anything on the clients.
    if (DskCoopMonsterRecords::IsMonsterId(id)) arena->MissingMonsterIds().insert(id);
  }
}

void DskMonsterResyncController::ProcessMessage_MonsterFullUpdate(Vyr::MultiplayerMessage& message) {
  if (IsFromLocalPeer(message)) return;
  if (!IsFromServer(message, kFullUpdate)) return;
  Vyr::File* stream = message.GetStream();
  DskDungeon* arena = GetArena();
  // The records come before the list of gone ids and have to be read through to reach it, so a
  // failure here also gives up the deletions.
  if (!DskCoopMonsterRecords::ReadRecords(stream, arena, DskCoopMonsterRecords::StateKind::FULL, kFullUpdate)) return;
  uint32_t gone = 0;
  if (!DskCoopMonsterRecords::ReadIdCount(stream, gone, kFullUpdate)) return;
  if (gone != 0)
    Vyr::Log(Vyr::LOG_TRACE, "DskMonsterResyncController::ProcessMessage_MonsterFullUpdate(deleted=%d)",
             static_cast<int>(gone));
  for (uint32_t i = 0; i < gone; ++i) {
    uint32_t id = 0;
    stream->ReadU32Array(&id, 1);
    DskMonsterObj* monster = DskCoopMonsterRecords::FindMonster(arena, id);
    // A monster this client doesn't have needs no death.
    if (!monster) continue;
    Vyr::StrongRef<DskMonsterDeathController> death(new DskMonsterDeathController());
    // The death is queued behind what the monster is still playing: if its controllers end at 4.5,
    // it starts at 4.5 instead of cutting them short.
    death->startTime = monster->GetControllersEndTime();
    monster->PushController(death.Get());
  }
}
