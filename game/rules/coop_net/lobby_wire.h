#pragma once
// Reading the fields of co-op lobby messages from a peer: each read either takes the whole field, in range, or
// fails and leaves the destination alone, so that a short or forged message is refused before anything changes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/online/peer_id.h"

namespace Vyr {
class File;
}

namespace DskLobbyWire {

// The longest text a communication message may carry.
inline constexpr size_t kMaxTextBytes = 256;

// The fewest bytes a peer id of this platform takes: 8 as a 64-bit id, its 4-byte length as a text.
int64_t MinPeerIdBytes();
// A peer id of this platform's kind, only when all of its bytes are there.
bool ReadPeerId(Vyr::File* stream, Vyr::VariantId& id);
// One byte that must be 0 or 1.
bool ReadBool(Vyr::File* stream, bool& value);
bool ReadByte(Vyr::File* stream, uint8_t& value);
bool ReadU32(Vyr::File* stream, uint32_t& value);
bool ReadI32(Vyr::File* stream, int32_t& value);
// A 32-bit length and that many bytes, at most `maxBytes` of them.
bool ReadText(Vyr::File* stream, std::string& text, size_t maxBytes);
void WriteBool(Vyr::File* stream, bool value);
void WriteByte(Vyr::File* stream, uint8_t value);

}  // namespace DskLobbyWire
