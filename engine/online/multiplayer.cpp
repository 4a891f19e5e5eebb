/*
 * Builds messages either ready for a payload to be appended or rewound for reading, and defines
 * the lobby event tags.
 */
#include "engine/online/multiplayer.h"

namespace Vyr {

// The zeros mean nothing: an event is recognised by which of these objects its type points to.
const char LobbyEventMemberJoined = 0;
const char LobbyEventMemberLeft = 0;
const char LobbyEventDataUpdated = 0;
const char LobbyEventMemberDataUpdated = 0;
const char LobbyEventMessageReceived = 0;

MultiplayerMessage::MultiplayerMessage(uint8_t type, const VariantId& sender)
    : sender_(sender), stream_(new VectorFile()) {
  stream_->Write(&type, 1);
}

MultiplayerMessage::MultiplayerMessage(const void* bytes, size_t count, int64_t receiveTime, const VariantId& sender)
    : sender_(sender), stream_(new VectorFile()), receiveTime_(receiveTime) {
  if (bytes && count > 0) {
    const auto* first = static_cast<const uint8_t*>(bytes);
    stream_->Bytes().assign(first, first + count);
  }
  stream_->Seek(0, File::SEEK_FROM_START);
}

}  // namespace Vyr
