#pragma once
// Peer identifiers: who sent a co-op message or should receive it. A platform id is a 64-bit number
// or a text; both ends of a stream agree on the kind, so the stream form carries no kind.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Vyr {

class File;
class ObjectSerializator;

class VariantId {
 public:
  enum Kind : int32_t { KIND_EMPTY = -1, KIND_NUMBER = 0, KIND_TEXT = 1 };

  VariantId() = default;
  explicit VariantId(uint64_t number) : value_(number) {}
  explicit VariantId(std::string text) : value_(std::move(text)) {}

  Kind GetKind() const;
  bool IsEmpty() const { return GetKind() == KIND_EMPTY; }
  // The 64-bit value; 0 for the other kinds.
  uint64_t GetNumber() const;
  // The text; empty for the other kinds.
  const std::string& GetText() const;

  // Same kind and same value.
  bool operator==(const VariantId& other) const { return value_ == other.value_; }
  // By kind (empty, number, text), then numbers by value and texts byte by byte.
  bool operator<(const VariantId& other) const;

 private:
  std::variant<std::monostate, uint64_t, std::string> value_;
};

// The peer id standing for no peer, and the form every new holder starts as: the 64-bit id 0 here.
const VariantId& NoPeerId();

// A 64-bit id other than 0 or a text other than the empty one.
bool PeerIdIsValid(const VariantId& id);
// The text itself, or the 64-bit value in decimal; empty for the empty id.
std::string PeerIdToString(const VariantId& id);
// The 64-bit value, or the number the text's leading digits form (none when there are none or it
// does not fit 64 bits).
std::optional<uint64_t> PeerIdToNumber(const VariantId& id);

// 64-bit id: its 8 bytes; text id: a 32-bit length and the bytes; the empty id writes nothing.
bool WritePeerId(const VariantId& id, File* stream);
// Reads in the form of the destination's current kind. A 64-bit read takes missing bytes as 0; a
// text longer than the bytes left reads as empty and the answer is false.
bool ReadPeerId(VariantId& id, File* stream);

// The peer-id field of versioned records. Reading data of version `threshold` or below reads a bare
// 64-bit id; later data holds a 32-bit kind (0 a 64-bit id, 1 a text) and the value, and an id of a
// kind other than this platform's (64-bit) is read past and leaves `id` as it was; an unknown kind
// fails. Writing always writes the kind and the value; the empty id is written as the 64-bit id 0.
bool SerializePeerId(ObjectSerializator* serializator, VariantId& id, uint8_t version, uint8_t threshold);

}  // namespace Vyr
