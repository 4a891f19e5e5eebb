// The co-op sync record of an influence group over arbitrary bytes, decoded onto a group that holds
// an instance of every kind with a state of its own, in a ready battle, then encoded again.
#include <cstdint>

#include "fuzz/battle_sync_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return VyrFuzz::InitializeSyncBattle(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VyrFuzz::SyncBattle& battle = *VyrFuzz::RunBattle();
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data, static_cast<int>(size), nullptr));
  Vyr::StrongRef<DskInfluenceGroup> group = VyrFuzz::MakeSyncGroup(battle);
  group->Decode(file.Get());
  Vyr::StrongRef<Vyr::VectorFile> again(new Vyr::VectorFile);
  group->SetFullSync(true);
  group->Encode(again.Get());
  // Replays move the heroes' piles: each input starts from the same battle.
  for (int hero = 0; hero < 2; ++hero) VyrFuzz::ResetPiles(battle, hero);
  return 0;
}
