// Lobby chat entries from a few senders over arbitrary bytes, put back together into messages.
// Each entry is a sender byte (low two bits: one of four members), a length byte (times 17, so
// that whole chunks are reachable) and that many entry bytes. Whatever peers send, the chunks kept
// stay bounded and a message is never longer than a whole run of chunks.
#include <cstdint>
#include <cstdlib>

#include "engine/online/multiplayer_packet_fragmentation.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Fragments = Vyr::MultiplayerPacketFragmentation;
  static const Vyr::VariantId senders[4] = {Vyr::VariantId(uint64_t{11}), Vyr::VariantId(uint64_t{12}),
                                            Vyr::VariantId(std::string("peer")), Vyr::VariantId()};
  Fragments fragments;
  size_t at = 0;
  while (at + 2 <= size) {
    const Vyr::VariantId& sender = senders[data[at] & 3];
    size_t length = std::min<size_t>(static_cast<size_t>(data[at + 1]) * 17, size - at - 2);
    at += 2;
    Vyr::StrongRef<Vyr::VectorFile> message = fragments.ReceiveChunk(data + at, length, sender);
    at += length;
    if (message && message->Bytes().size() > Fragments::kMaxChunks * Fragments::kChunkPayloadBytes) std::abort();
    if (fragments.GetStoredChunkCount() > static_cast<size_t>(Fragments::kChunkLife) + Fragments::kMaxChunks)
      std::abort();
  }
  return 0;
}
