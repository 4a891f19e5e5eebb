/*
 * Cuts a lobby message into numbered chat entries and rebuilds messages from the entries received.
 * Send gives the chunks of one message a shared number taken from a running counter. ReceiveChunk
 * parses an entry, answers at once if it is a whole message, and otherwise stores it in `chunks_`
 * and lets MergeMessageChunks try to complete the message. Stored chunks leave when their message
 * completes, proves inconsistent or grows too old.
 */
#include "engine/core/log_fail.h"
#include "engine/online/multiplayer_packet_fragmentation.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/storage/root.h"
#include "platform/steam/steam_api.h"

namespace Vyr {

bool MultiplayerPacketFragmentation::Send(uint64_t lobbyId, const void* bytes, size_t count) {
  // Rounds up: 5000 bytes give (5000 + 4089) / 4090 = 2 chunks, the second holding 910 bytes. The
  // largest message is 255 * 4090 = 1042950 bytes.
  const size_t chunkCount = (count + kChunkPayloadBytes - 1) / kChunkPayloadBytes;
  if (chunkCount > kMaxChunks) {
    return Vyr::Fail("MultiplayerPacketFragmentation::Send -> message of %zu bytes needs more than %zu chunks", count,
                     kMaxChunks);
  }
  const uint32_t number = nextMessageNumber_++;
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  const auto* source = static_cast<const uint8_t*>(bytes);
  std::array<uint8_t, kEntryBytes> entry;
  for (size_t i = 0; i < chunkCount; ++i) {
    const size_t offset = i * kChunkPayloadBytes;
    const size_t length = std::min(count - offset, kChunkPayloadBytes);
    entry[0] = static_cast<uint8_t>(i);
    entry[1] = static_cast<uint8_t>(chunkCount);
    // Lowest byte first, whatever the machine's byte order: number 258 becomes 2, 1, 0, 0.
    // ReceiveChunk reads it back the same way.
    for (int b = 0; b < 4; ++b) entry[2 + b] = static_cast<uint8_t>(number >> (8 * b));
    std::memcpy(entry.data() + kHeaderBytes, source + offset, length);
    // A refusal here leaves the earlier chunks sent. The receiver holds them until they age out,
    // as the number is not used again for a retry.
    if (!matchmaking ||
        !matchmaking->SendLobbyChatMsg(Steam::CSteamID(lobbyId), entry.data(), static_cast<int>(kHeaderBytes + length)))
      return false;
  }
  return true;
}

StrongRef<VectorFile> MultiplayerPacketFragmentation::ReceiveChunk(const void* entry, size_t length,
                                                                   const VariantId& sender) {
  const auto* bytes = static_cast<const uint8_t*>(entry);
  if (!bytes || length < kHeaderBytes) return nullptr;
  Chunk chunk;
  chunk.sender = sender;
  chunk.index = bytes[0];
  chunk.count = bytes[1];
  for (int b = 0; b < 4; ++b) chunk.number |= static_cast<uint32_t>(bytes[2 + b]) << (8 * b);
  // Such a chunk could never take part in a whole message.
  if (chunk.count == 0 || chunk.index >= chunk.count) return nullptr;
  // The cap keeps the copy below inside the fixed payload array when an entry is longer than a
  // full chunk.
  const size_t payload = std::min(length - kHeaderBytes, kChunkPayloadBytes);
  // A lone chunk needs no storing, so it neither ages the stored chunks nor touches them.
  if (chunk.count == 1) {
    StrongRef<VectorFile> message(new VectorFile());
    message->Bytes().assign(bytes + kHeaderBytes, bytes + kHeaderBytes + payload);
    message->Seek(0, File::SEEK_FROM_START);
    return message;
  }
  std::memcpy(chunk.payload.data(), bytes + kHeaderBytes, payload);
  chunk.length = static_cast<int32_t>(payload);
  const uint32_t number = chunk.number;
  chunks_.push_back(std::move(chunk));
  // The new chunk must be stored before this call, since merging looks only at `chunks_`.
  StrongRef<VectorFile> merged = MergeMessageChunks(number, sender);
  // An entry ages itself and the chunks of other messages, not the earlier chunks of its own: a
  // message of more chunks than a chunk's life would otherwise lose its first chunks before its
  // last one arrives.
  // (A wrong sequence has erased the arrived chunk with its message.)
  const Chunk* arrived = nullptr;
  // The arrived chunk was pushed last, so if it survived the merge it is still at the back. After
  // a merge or an erasure the back may belong to another message, hence the check of number and
  // sender.
  if (!chunks_.empty() && chunks_.back().number == number && chunks_.back().sender == sender)
    arrived = &chunks_.back();
  for (Chunk& stored : chunks_)
    if (&stored == arrived || stored.number != number || !(stored.sender == sender)) --stored.life;
  std::erase_if(chunks_, [](const Chunk& stored) { return stored.life <= 0; });
  return merged;
}

StrongRef<VectorFile> MultiplayerPacketFragmentation::MergeMessageChunks(uint32_t number, const VariantId& sender) {
  std::vector<uint8_t> indices;
  uint8_t count = 0;
  bool countsAgree = true;
  for (const Chunk& chunk : chunks_) {
    if (chunk.number != number || !(chunk.sender == sender)) continue;
    indices.push_back(chunk.index);
    countsAgree = countsAgree && (count == 0 || chunk.count == count);
    count = chunk.count;
  }
  // Zero can stand for "no such chunk" because ReceiveChunk never stores a chunk whose count is 0.
  if (count == 0) return nullptr;
  std::sort(indices.begin(), indices.end());
  // A repeated index or a second count can never make the message whole: kept, such chunks would
  // pile up without bound, as chunks of one message do not age each other.
  const bool repeated = std::adjacent_find(indices.begin(), indices.end()) != indices.end();
  // Consistent chunks that are too few are simply waited for: indices 0 and 2 of a count of 3
  // return null and stay stored.
  if (countsAgree && !repeated && indices.size() != count) return nullptr;
  for (size_t p = 0; p < indices.size(); ++p) {
    if (!countsAgree || repeated || indices[p] != p) {
      Log(LOG_ERROR, "MultiplayerPacketFragmentation::MergeMessageChunks-> Wrong sequence, erasing all "
                           "assiociated chunks");
      EraseMessageChunks(number, sender);
      return nullptr;
    }
  }
  StrongRef<VectorFile> message(new VectorFile());
  message->Bytes().reserve(static_cast<size_t>(count) * kChunkPayloadBytes);
  for (uint8_t i = 0; i < count; ++i) {
    // The search cannot fail: the checks above proved that the indices are exactly 0 to count - 1.
    // Searching by index puts the payloads in order even if the chunks arrived out of order.
    auto it = std::find_if(chunks_.begin(), chunks_.end(), [&](const Chunk& chunk) {
      return chunk.number == number && chunk.sender == sender && chunk.index == i;
    });
    message->Bytes().insert(message->Bytes().end(), it->payload.begin(), it->payload.begin() + it->length);
  }
  message->Seek(0, File::SEEK_FROM_START);
  EraseMessageChunks(number, sender);
  return message;
}

void MultiplayerPacketFragmentation::EraseMessageChunks(uint32_t number, const VariantId& sender) {
  std::erase_if(chunks_, [&](const Chunk& chunk) { return chunk.number == number && chunk.sender == sender; });
}

}  // namespace Vyr
