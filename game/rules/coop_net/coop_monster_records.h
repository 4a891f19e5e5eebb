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
// The arena's monster of that id; null for an id that names no monster.
DskMonsterObj* FindMonster(DskDungeon* arena, uint32_t id);

// The states a record carries: a monster's changes, or its whole state.
enum class StateKind { CHANGES, FULL };
// Reads one record. The arena's monster of the id reads its state; for an id this peer lacks, a
// monster of the record's class is made (monster ids only, else a line): with the whole state it
// takes the record's state, with changes it asks the server for its own. False when the rest of the
// stream cannot be read (a state that does not read whole, or a class this peer does not know).
bool ReadRecord(Vyr::File* stream, DskDungeon* arena, StateKind kind, const char* who);
// Reads a count and that many records; false, with a line naming `who`, when the count outruns the
// bytes left or a record ends the stream.
bool ReadRecords(Vyr::File* stream, DskDungeon* arena, StateKind kind, const char* who);
// Reads a count of u32 ids that the bytes left can hold; false, with a line naming `who`, otherwise.
bool ReadIdCount(Vyr::File* stream, uint32_t& count, const char* who);

}  // namespace DskCoopMonsterRecords
