// A peer's card play over arbitrary bytes: the controller's context is decoded, rebuilt against the
// battle and the card's blocks run with the parameter block it carries, whose channels count the
// cards "Strike" draws and adds.
#include <cstdint>

#include "fuzz/battle_sync_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return VyrFuzz::InitializeSyncBattle(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VyrFuzz::SyncBattle& battle = *VyrFuzz::RunBattle();
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data, static_cast<int>(size), nullptr));
  DskCardContextCache play;
  if (!DskCardContextSerialiator::DecodeCache(file.Get(), play)) return 0;
  std::optional<DskCardContext> context = play.CreateContext(true, battle.arena.Get());
  if (context && context->cardClass)
    context->cardClass->ExecuteCardBlocks(DskCardClass::ON_PLAY, *context, std::nullopt);
  for (int hero = 0; hero < 2; ++hero) VyrFuzz::ResetPiles(battle, hero);
  return 0;
}
