/*
 * Writes and reads the records that carry monsters between co-op peers: an id and class name, then
 * a state that the monster itself decodes. ReadRecords checks the count against the bytes left and
 * hands each record to ReadRecord, which updates the arena's monster of that id or makes a new
 * one. The stream is the state all of these share: each reader must leave it at the start of the
 * next record, so even a record that is not wanted has its state read.
 */
#include "game/rules/coop_net/coop_monster_records.h"

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/monsters/monster_obj.h"

namespace DskCoopMonsterRecords {

// The order, id then name, is what ReadHeader expects. A monster without a class still writes a
// string, so the layout does not change.
void WriteHeader(Vyr::File* stream, DskMonsterObj* monster) {
  stream->WriteU32Array(&monster->id, 1);
  DskMonsterClass* cls = monster->GetMonsterClass();
  stream->WriteString(cls ? cls->GetName() : std::string());
}

// An unknown class is no failure here: the caller can still use the id, and a monster already on
// the board needs no class to read its state.
bool ReadHeader(Vyr::File* stream, Header& header, const char* who) {
  header = Header();
  if (stream->ReadU32Array(&header.id, 1) != 1 || !DskRecord::ReadBoundedString(stream, header.className)) {
    return Vyr::Fail("%s -> monster record cut short", who);
  }
  DskMonsterManager* monsters = DskMonsterManager::Instance();
  header.monsterClass = monsters ? monsters->FindByName(header.className.c_str()) : nullptr;
  return true;
}

// The unlisted id is shared by the scratch monsters, so it cannot name one monster on the board.
bool IsMonsterId(uint32_t id) { return id >= DskDungeon::kFirstMonsterId && id != DskDungeon::kUnlistedMonsterId; }

DskMonsterObj* FindMonster(DskDungeon* arena, uint32_t id) {
  return arena && IsMonsterId(id) ? Vyr::Cast<DskMonsterObj>(arena->GetObjectById(id)) : nullptr;
}

namespace {

bool ReadState(DskMonsterObj* monster, Vyr::File* stream, DskDungeon* arena, StateKind kind) {
  return kind == StateKind::FULL ? monster->DecodeFullState(stream, arena) : monster->DecodeState(stream, arena);
}

// An unlisted monster of the class that a record's state is read into, so that the next record can
// be read.
Vyr::StrongRef<DskMonsterObj> MakeScratch(DskMonsterClass* monsterClass) {
  Vyr::StrongRef<DskMonsterObj> scratch(new DskMonsterObj());
  scratch->id = DskDungeon::kUnlistedMonsterId;
  scratch->authoritative = false;
  scratch->SetMonsterClass(monsterClass);
  return scratch;
}

// A new monster of the class with the record's id on the board, run by the server.
Vyr::StrongRef<DskMonsterObj> Create(DskDungeon* arena, DskMonsterClass* monsterClass, uint32_t id) {
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, monsterClass, id);
  if (!monster) return monster;
  monster->authoritative = arena->IsServer();
  arena->InsertDungObj(monster.Get(), false);
  return monster;
}

}  // namespace

bool ReadRecord(Vyr::File* stream, DskDungeon* arena, StateKind kind, const char* who) {
  Header header;
  if (!ReadHeader(stream, header, who)) return false;
  // The lookup by id comes first, so the record's class name has no effect on a monster that
  // exists already.
  if (DskMonsterObj* existing = FindMonster(arena, header.id)) {
    // Keeps the monster alive while it decodes, even if decoding takes it off the board.
    Vyr::StrongRef<DskMonsterObj> held(existing);
    return ReadState(existing, stream, arena, kind);
  }
  // Without the class there is no monster to decode the state, so the start of the next record
  // cannot be found.
  if (!header.monsterClass) {
    return Vyr::Fail("%s -> monster class '%s' not found, the rest is dropped", who, header.className.c_str());
  }
  // Read once into a scratch monster: a state that does not read whole makes nothing.
  const int start = stream->Seek(0, Vyr::File::SEEK_FROM_CURRENT);
  if (!ReadState(MakeScratch(header.monsterClass).Get(), stream, nullptr, kind)) return false;
  if (!arena) return true;
  if (!IsMonsterId(header.id)) {
    Vyr::Log(Vyr::LOG_WARNING, "%s -> record for id %u skipped: not a monster id", who, header.id);
    return true;
  }
  Vyr::StrongRef<DskMonsterObj> created = Create(arena, header.monsterClass, header.id);
  if (!created) return true;
  // Changes alone do not make up a whole monster, so the new one is flagged for a resync and the
  // changes read into the scratch are let go.
  if (kind == StateKind::CHANGES) {
    created->resyncRequested = true;
    return true;
  }
  // The scratch read used up the state, so the stream goes back to read it again, this time into
  // the monster on the board.
  const int end = stream->Seek(start, Vyr::File::SEEK_FROM_START);
  if (!created->DecodeFullState(stream, arena)) stream->Seek(end, Vyr::File::SEEK_FROM_START);
  return true;
}

bool ReadRecords(Vyr::File* stream, DskDungeon* arena, StateKind kind, const char* who) {
  uint32_t count = 0;
  if (stream->ReadU32Array(&count, 1) != 1) return false;
  if (int64_t(count) * kSmallestRecord > DskRecord::BytesLeft(stream)) {
    Vyr::Log(Vyr::LOG_WARNING, "%s -> %u monsters outrun the message", who, count);
    return false;
  }
  Vyr::Log(Vyr::LOG_DEBUG, "%s(%d)", who, static_cast<int>(count));
  // Records read before a failing one keep their effect; nothing is rolled back.
  for (uint32_t i = 0; i < count; ++i)
    if (!ReadRecord(stream, arena, kind, who)) return false;
  return true;
}

bool ReadIdCount(Vyr::File* stream, uint32_t& count, const char* who) {
  if (stream->ReadU32Array(&count, 1) != 1) return false;
  // The product is taken in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32 bits and
  // pass.
  if (int64_t(count) * 4 <= DskRecord::BytesLeft(stream)) return true;
  Vyr::Log(Vyr::LOG_WARNING, "%s -> %u ids outrun the message", who, count);
  return false;
}

}  // namespace DskCoopMonsterRecords
