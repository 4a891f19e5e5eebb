#pragma once
// The monster records that co-op peers exchange (the server's monster updates and the answers to a
// resync request): each names a monster by object id and class name, followed by a state. A record
// may create the monster on a client; only monster ids and monster classes are taken from it.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"

namespace Vyr {
class File;
}
class DskDungeon;
class DskMonsterClass;
class DskMonsterObj;

namespace DskCoopMonsterRecords {

struct Header {
  uint32_t id = 0;
  std::string className;
  // The monster class of that name; null when the content has none.
  DskMonsterClass* monsterClass = nullptr;
};

// The smallest record: an id and a name length.
constexpr int64_t kSmallestRecord = 8;

// Writes a monster's id and class name, ahead of its state.
void WriteHeader(Vyr::File* stream, DskMonsterObj* monster);
// Reads the id and the class name; false, with a line naming `who`, when the stream is cut short.
bool ReadHeader(Vyr::File* stream, Header& header, const char* who);
// Whether the id may name a monster: ids below 200 (0 included) belong to heroes or to nothing.
bool IsMonsterId(uint32_t id);
// An unlisted monster of the class that a record's state is read into when the record changes
// nothing here, so that the next record can be read.
Vyr::StrongRef<DskMonsterObj> MakeScratch(DskMonsterClass* monsterClass);
// A new monster of the class with the record's id on the board, run by the server.
Vyr::StrongRef<DskMonsterObj> Create(DskDungeon* arena, DskMonsterClass* monsterClass, uint32_t id);

}  // namespace DskCoopMonsterRecords
