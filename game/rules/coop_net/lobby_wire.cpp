/*
 * Turns stream bytes into checked values and back. The larger readers build on the smaller ones:
 * ReadBool on ReadByte, ReadI32 and ReadText on ReadU32. A failed read does not rewind the stream,
 * so the fields behind it can no longer be read and the caller has to give up the message.
 */
#include "game/rules/coop_net/lobby_wire.h"

#include "engine/storage/file.h"

namespace DskLobbyWire {

int64_t MinPeerIdBytes() { return Vyr::NoPeerId().GetKind() == Vyr::VariantId::KIND_NUMBER ? 8 : 4; }

bool ReadPeerId(Vyr::File* stream, Vyr::VariantId& id) {
  // A 64-bit id short of its bytes would read as another player.
  if (!stream || stream->BytesLeft() < MinPeerIdBytes()) return false;
  Vyr::VariantId read = Vyr::NoPeerId();
  if (!Vyr::ReadPeerId(read, stream)) return false;
  id = std::move(read);
  return true;
}

bool ReadByte(Vyr::File* stream, uint8_t& value) { return stream && stream->Read(&value, 1) == 1; }

bool ReadBool(Vyr::File* stream, bool& value) {
  uint8_t byte = 0;
  if (!ReadByte(stream, byte) || byte > 1) return false;
  value = byte == 1;
  return true;
}

bool ReadU32(Vyr::File* stream, uint32_t& value) { return stream && stream->ReadU32Array(&value, 1) == 1; }

bool ReadI32(Vyr::File* stream, int32_t& value) {
  uint32_t raw = 0;
  if (!ReadU32(stream, raw)) return false;
  value = static_cast<int32_t>(raw);
  return true;
}

bool ReadText(Vyr::File* stream, std::string& text, size_t maxBytes) {
  uint32_t length = 0;
  // The length is held against the limit and the bytes left before the string is allocated, so a
  // claimed length of 4 billion costs no memory. A length of 0 gives an empty text.
  if (!ReadU32(stream, length) || length > maxBytes || stream->BytesLeft() < static_cast<int64_t>(length)) return false;
  std::string read(length, '\0');
  if (length > 0 && stream->Read(read.data(), static_cast<int>(length)) != static_cast<int>(length)) return false;
  text = std::move(read);
  return true;
}

void WriteBool(Vyr::File* stream, bool value) { WriteByte(stream, value ? 1 : 0); }

void WriteByte(Vyr::File* stream, uint8_t value) { stream->Write(&value, 1); }

}  // namespace DskLobbyWire
