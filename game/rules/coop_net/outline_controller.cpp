/*
 * Keeps the players' figure outlines in step across the party. Update scans the arena's figures,
 * sends the local owner's state for those flagged as changed, and repeats its standing outlines at
 * an interval. ProcessMessage takes such records from a teammate, checks the whole message and
 * only then writes to the figures' outline sets. Both sides meet in those sets, where entries are
 * told apart by owner id.
 */
#include "game/rules/coop_net/outline_controller.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_base.h"

namespace {

// A std::string must not be built from a null pointer, hence the fallback name.
Vyr::Object* MakeNamed(const char* name) { return new DskOutlineController(nullptr, name ? name : "Unnamed object"); }
Vyr::RefObj* MakeDefault() { return new DskOutlineController(); }

}  // namespace

VYR_IMPLEMENT_CLASS(DskOutlineController, "DskOutlineController", &MakeNamed, &MakeDefault, nullptr, nullptr,
                    VYR_BASE(DskOutlineController, DskMultiplayerController))

DskOutlineController::DskOutlineController(DskBattleControllerMulti* owner, std::string name)
    : DskMultiplayerController(owner, std::move(name)) {}

// Walks from the battle to the local hero's figure, and a missing link gives 0. ProcessMessage
// uses the same 0 for a sender without a figure, so both ends agree.
uint32_t DskOutlineController::GetLocalOwnerId() const {
  DskBattleControllerMulti* owner = GetOwner();
  auto* local = owner ? Vyr::Cast<DskCharacterInstanceBase>(owner->GetLocalCharacter()) : nullptr;
  DskCharacterDungeonComponent* piles = local ? local->GetDungeonComponent() : nullptr;
  DskCharacterObj* figure = piles ? piles->GetCharacterObj() : nullptr;
  return figure ? figure->id : 0;
}

std::vector<DskMultiplayerObj*> DskOutlineController::Figures() const {
  std::vector<DskMultiplayerObj*> figures;
  DskDungeon* arena = GetArena();
  if (!arena) return figures;
  for (DskCharacterObj* hero : arena->GetCharacters()) figures.push_back(hero);
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  for (DskMonsterObj* monster : monsters) figures.push_back(monster);
  return figures;
}

int DskOutlineController::Update(Vyr::VyrTime elapsed) {
  if (!GetOwner()) return 1;
  const uint32_t ownerId = GetLocalOwnerId();
  std::vector<Record> changes;
  for (DskMultiplayerObj* figure : Figures()) {
    if (!figure->outlines.changed) continue;
    figure->outlines.changed = false;
    // The flag does not say what changed, so the present state decides: an entry of the local
    // owner is sent as set, none as removed.
    const DskOutlineSet::Entry* entry = figure->outlines.Find(ownerId);
    changes.push_back(entry ? Record{figure->id, ownerId, entry->color.argb, OP_SET}
                            : Record{figure->id, ownerId, 0, OP_REMOVE});
  }
  Send(changes);
  sinceFullSend += elapsed;
  if (sinceFullSend >= kRepeatInterval) {
    // Set to zero rather than reduced by the interval, so one long frame causes one repeat and no
    // burst.
    sinceFullSend = 0;
    std::vector<Record> refresh;
    for (DskMultiplayerObj* figure : Figures())
      if (const DskOutlineSet::Entry* entry = figure->outlines.Find(ownerId))
        refresh.push_back({figure->id, ownerId, entry->color.argb, OP_REFRESH});
    Send(refresh);
  }
  return 1;
}

// Writes a count, then 13 bytes for each record: three 32-bit fields and the op byte. Two records
// make 4 + 26 = 30 bytes. ProcessMessage reads the same order, so the layout, the reader and
// kRecordSize must change together.
void DskOutlineController::Send(const std::vector<Record>& records) {
  if (records.empty()) return;
  Vyr::MultiplayerMessage message = CreateMessage();
  Vyr::File* stream = message.GetStream();
  const auto count = static_cast<uint32_t>(records.size());
  stream->WriteU32Array(&count, 1);
  for (const Record& record : records) {
    const uint32_t fields[3] = {record.objectId, record.ownerId, record.colour};
    stream->WriteU32Array(fields, 3);
    stream->Write(&record.op, 1);
  }
  Broadcast(message, Vyr::P2P_SEND_LOOP_BACK);
}

void DskOutlineController::ProcessMessage(Vyr::MultiplayerMessage& message) {
  if (IsFromLocalPeer(message)) return;
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return;
  Vyr::File* stream = message.GetStream();
  uint32_t count = 0;
  if (stream->ReadU32Array(&count, 1) != 1) return;
  // Checked before the vector is sized, so a count larger than the message allocates nothing. The
  // product is taken in 64 bits, as 400,000,000 records would need 5,200,000,000 bytes, more than
  // 32 bits hold.
  if (int64_t(count) * kRecordSize > DskRecord::BytesLeft(stream)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskOutlineController::ProcessMessage -> %u records outrun the message", count);
    return;
  }
  std::vector<Record> records(count);
  for (Record& record : records) {
    uint32_t fields[3] = {};
    stream->ReadU32Array(fields, 3);
    stream->Read(&record.op, 1);
    record.objectId = fields[0];
    record.ownerId = fields[1];
    record.colour = fields[2];
  }
  // A player outlines only in its own name: the owner id is its hero figure's.
  DskCharacterObj* senderFigure = owner->GetCharacterObjByClientId(message.GetSender());
  const uint32_t senderOwner = senderFigure ? senderFigure->id : 0;
  // A loop of its own ahead of the one that applies: a wrong owner in the last record must still
  // leave the earlier ones unapplied.
  for (const Record& record : records)
    if (record.ownerId != senderOwner) {
      Vyr::Log(Vyr::LOG_WARNING, "DskOutlineController::ProcessMessage -> outline of owner %u sent by %s refused",
               record.ownerId, Vyr::PeerIdToString(message.GetSender()).c_str());
      return;
    }
  DskDungeon* arena = GetArena();
  if (!arena) return;
  for (const Record& record : records) {
    DskMultiplayerObj* figure = arena->GetObjectById(record.objectId);
    // An object not found in this peer's arena is skipped, and the remaining records still apply.
    if (!figure) continue;
    DskOutlineSet& outlines = figure->outlines;
    switch (record.op) {
      case OP_SET:
        outlines.Set(Vyr::Color(record.colour), record.ownerId, false, kRemoteLifetime);
        break;
      case OP_REFRESH:
        // Only the time is renewed and the record's colour is ignored; a refresh without an entry
        // creates none.
        if (DskOutlineSet::Entry* entry = outlines.Find(record.ownerId)) entry->time = kRemoteLifetime;
        break;
      case OP_REMOVE:
        outlines.Remove(record.ownerId);
        break;
      default:
        break;
    }
  }
}
