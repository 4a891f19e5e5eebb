// Card contexts and context caches as peers send them: the same bytes are decoded as a context
// against a small arena and as a cache; a cache that decodes is rebuilt into a context, encoded
// again, and must decode to the same cache.
#include <cstdint>
#include <cstdlib>

#include "fuzz/card_context_support.h"
#include "fuzz/fuzz_support.h"

namespace {

VyrFuzz::CardBattle* g_battle = nullptr;

bool SameCache(const DskCardContextCache& a, const DskCardContextCache& b) {
  return a.characterId == b.characterId && a.cardInstanceId == b.cardInstanceId &&
         a.cardClassName == b.cardClassName && a.targetIds == b.targetIds &&
         a.targetPosition.has_value() == b.targetPosition.has_value() &&
         std::equal(a.params->values, a.params->values + DskCardParams::kValueCount, b.params->values) &&
         a.params->webbed == b.params->webbed && a.params->cache == b.params->cache && a.params->memo == b.params->memo;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  g_battle = &VyrFuzz::MakeCardBattle();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes().assign(data, data + size);

  DskCardParams params;
  DskCardContext context;
  context.params = &params;
  DskCardContextSerialiator::DecodeContext(g_battle->arena.Get(), file.Get(), context);

  file->Seek(0, Vyr::File::SEEK_FROM_START);
  DskCardContextCache cache;
  if (!DskCardContextSerialiator::DecodeCache(file.Get(), cache)) return 0;
  (void)cache.CreateContext(true);
  // The fuzz heroes hold no piles, so the cached copy is what is encoded.
  Vyr::StrongRef<Vyr::VectorFile> again(new Vyr::VectorFile);
  DskCardContextSerialiator::EncodeCache(again.Get(), cache);
  again->Seek(0, Vyr::File::SEEK_FROM_START);
  DskCardContextCache decoded;
  if (!DskCardContextSerialiator::DecodeCache(again.Get(), decoded) || !SameCache(cache, decoded)) std::abort();
  return 0;
}
