// A peer's full state of a monster figure over arbitrary bytes, decoded onto a new monster of the
// battle and encoded again.
#include <cstdint>

#include "fuzz/battle_sync_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return VyrFuzz::InitializeSyncBattle(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VyrFuzz::SyncBattle& battle = *VyrFuzz::RunBattle();
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data, static_cast<int>(size), nullptr));
  Vyr::StrongRef<DskMonsterObj> monster = VyrFuzz::AddMonster(battle);
  if (!monster) return 0;
  if (monster->DecodeFullState(file.Get(), battle.arena.Get())) {
    Vyr::StrongRef<Vyr::VectorFile> again(new Vyr::VectorFile);
    monster->EncodeFullState(again.Get());
  }
  VyrFuzz::RemoveMonster(battle, monster);
  return 0;
}
