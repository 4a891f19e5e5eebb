#pragma once
// Lobby messages travel as lobby chat entries of at most 4096 bytes: each message is cut into
// chunks of a 6-byte header (index, count, message number) and up to 4090 payload bytes, and the
// chunks received are put back together per (message number, sender).
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/core/ref_obj.h"
#include "engine/online/peer_id.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"

namespace Vyr {

class MultiplayerPacketFragmentation {
 public:
  static constexpr size_t kHeaderBytes = 6;
  static constexpr size_t kChunkPayloadBytes = 4090;
  static constexpr size_t kEntryBytes = kHeaderBytes + kChunkPayloadBytes;
  // The chunk count is one byte.
  static constexpr size_t kMaxChunks = 255;
  // Multi-chunk receptions of other messages a stored chunk outlives.
  static constexpr int32_t kChunkLife = 100;

  // Sends the message to the lobby's chat, chunk by chunk, stopping at the first refused chunk;
  // true when every chunk went out (a message of 0 bytes sends nothing). Each call uses up a
  // message number, except a message too long for 255 chunks, which is refused unsent.
  bool Send(uint64_t lobbyId, const void* bytes, size_t count);

  // One received chat entry of `sender`: the complete message (a stream at position 0) when this
  // entry completes one, else null. Entries without a whole header or with an index outside their
  // count are dropped.
  StrongRef<VectorFile> ReceiveChunk(const void* entry, size_t length, const VariantId& sender);
  // The message put together from the stored chunks of (number, sender) once all are there.
  StrongRef<VectorFile> MergeMessageChunks(uint32_t number, const VariantId& sender);
  void EraseMessageChunks(uint32_t number, const VariantId& sender);

  uint32_t GetNextMessageNumber() const { return nextMessageNumber_; }
  size_t GetStoredChunkCount() const { return chunks_.size(); }

 private:
  struct Chunk {
    VariantId sender;
    uint8_t index = 0;
    uint8_t count = 0;
    uint32_t number = 0;
    std::array<uint8_t, kChunkPayloadBytes> payload{};
    int32_t length = 0;
    int32_t life = kChunkLife;
  };

  uint32_t nextMessageNumber_ = 0;
  std::deque<Chunk> chunks_;
};

}  // namespace Vyr
