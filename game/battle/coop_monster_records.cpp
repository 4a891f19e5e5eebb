/*
 * Writes and reads the header that names a monster in a co-op record, and makes the monster its
 * state is read into. A reader takes the header first, then uses Create for a monster that joins
 * the board or MakeScratch for one that does not.
 */
#include "game/battle/coop_monster_records.h"

#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/battle/dungeon.h"
#include "game/content/content_record.h"
#include "game/content/monster_class.h"
#include "game/monsters/monster_obj.h"

namespace DskCoopMonsterRecords {

void WriteHeader(Vyr::File* stream, DskMonsterObj* monster) {
  stream->WriteU32Array(&monster->id, 1);
  DskMonsterClass* cls = monster->GetMonsterClass();
  // A monster without a class still writes an empty name, so the record keeps its layout.
  stream->WriteString(cls ? cls->GetName() : std::string());
}

bool ReadHeader(Vyr::File* stream, Header& header, const char* who) {
  header = Header();
  if (stream->ReadU32Array(&header.id, 1) != 1 || !DskRecord::ReadBoundedString(stream, header.className)) {
    Vyr::Log(Vyr::LOG_ERROR, "%s -> monster record cut short", who);
    return false;
  }
  DskMonsterManager* monsters = DskMonsterManager::Instance();
  // An unknown class is no read failure: the result is true with a null monsterClass, and the
  // caller must test it.
  header.monsterClass = monsters ? monsters->FindByName(header.className.c_str()) : nullptr;
  return true;
}

// The unlisted id is refused because scratch monsters carry it.
bool IsMonsterId(uint32_t id) { return id >= DskDungeon::kFirstMonsterId && id != DskDungeon::kUnlistedMonsterId; }

Vyr::StrongRef<DskMonsterObj> MakeScratch(DskMonsterClass* monsterClass) {
  Vyr::StrongRef<DskMonsterObj> scratch(new DskMonsterObj());
  scratch->id = DskDungeon::kUnlistedMonsterId;
  scratch->authoritative = false;
  scratch->SetMonsterClass(monsterClass);
  return scratch;
}

Vyr::StrongRef<DskMonsterObj> Create(DskDungeon* arena, DskMonsterClass* monsterClass, uint32_t id) {
  Vyr::StrongRef<DskMonsterObj> monster = arena->CreateMonsterObj(0, id);
  if (!monster) return monster;
  // Class and authority are set before the insertion, so the board never receives a half-prepared
  // monster.
  monster->Init(monsterClass);
  monster->authoritative = arena->IsServer();
  arena->InsertDungObj(monster.Get(), false);
  return monster;
}

}  // namespace DskCoopMonsterRecords
