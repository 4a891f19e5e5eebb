/*
 * Implements the peer id, a value that is empty, a 64-bit number or a text, with its ordering, its
 * conversions and its two stored forms. WritePeerId and ReadPeerId use a bare form in which the
 * reader must already know the kind, while SerializePeerId stores the kind beside the value.
 */
#include "engine/online/peer_id.h"

#include <limits>

#include "engine/core/object_serializator.h"
#include "engine/storage/file.h"

namespace Vyr {

VariantId::Kind VariantId::GetKind() const {
  switch (value_.index()) {
    case 1:
      return KIND_NUMBER;
    case 2:
      return KIND_TEXT;
    default:
      return KIND_EMPTY;
  }
}

uint64_t VariantId::GetNumber() const {
  const uint64_t* number = std::get_if<uint64_t>(&value_);
  return number ? *number : 0;
}

// Returns a reference, so the other kinds need a string that outlives the call; the static one
// serves them all.
const std::string& VariantId::GetText() const {
  static const std::string kNone;
  const std::string* text = std::get_if<std::string>(&value_);
  return text ? *text : kNone;
}

// Two empty ids fall through to comparing two empty texts, so neither is less than the other, as
// an ordered container requires.
bool VariantId::operator<(const VariantId& other) const {
  if (value_.index() != other.value_.index()) return value_.index() < other.value_.index();
  if (GetKind() == KIND_NUMBER) return GetNumber() < other.GetNumber();
  // std::string compares its bytes as unsigned characters.
  return GetText() < other.GetText();
}

const VariantId& NoPeerId() {
  static const VariantId kNoPeer(uint64_t{0});
  return kNoPeer;
}

bool PeerIdIsValid(const VariantId& id) {
  switch (id.GetKind()) {
    case VariantId::KIND_NUMBER:
      return id.GetNumber() != 0;
    case VariantId::KIND_TEXT:
      return !id.GetText().empty();
    default:
      return false;
  }
}

std::string PeerIdToString(const VariantId& id) {
  switch (id.GetKind()) {
    case VariantId::KIND_NUMBER:
      return std::to_string(id.GetNumber());
    case VariantId::KIND_TEXT:
      return id.GetText();
    default:
      return std::string();
  }
}

// Reading stops at the first character that is not a digit: "12ab" gives 12, while "ab12" and "-5"
// give none.
std::optional<uint64_t> PeerIdToNumber(const VariantId& id) {
  if (id.GetKind() == VariantId::KIND_NUMBER) return id.GetNumber();
  if (id.GetKind() != VariantId::KIND_TEXT) return std::nullopt;
  const std::string& text = id.GetText();
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    uint64_t digit = uint64_t(c - '0');
    // Tests before multiplying, so the value never wraps. For 18446744073709551616 the last digit
    // is 6 and the limit 1844674407370955160, which the value 1844674407370955161 exceeds; with a
    // last digit of 5 it would just fit.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

bool WritePeerId(const VariantId& id, File* stream) {
  if (!stream) return false;
  switch (id.GetKind()) {
    case VariantId::KIND_NUMBER: {
      uint64_t number = id.GetNumber();
      return stream->WriteU64Array(&number, 1) == 1;
    }
    case VariantId::KIND_TEXT:
      return stream->WriteString(id.GetText());
    default:
      return true;
  }
}

// The destination's kind must be set before the call: an empty id takes the text path, not the
// number path. The id is overwritten even when the read comes up short.
bool ReadPeerId(VariantId& id, File* stream) {
  if (!stream) return false;
  if (id.GetKind() == VariantId::KIND_NUMBER) {
    uint8_t bytes[8] = {};
    int read = stream->Read(bytes, 8);
    uint64_t number = 0;
    // Builds the number from the last byte down, so the first byte in the stream is the least
    // significant.
    for (int i = 7; i >= 0; --i) number = (number << 8) | bytes[i];
    id = VariantId(number);
    return read == 8;
  }
  std::string text;
  bool complete = stream->ReadString(text);
  id = VariantId(std::move(text));
  return complete;
}

bool SerializePeerId(ObjectSerializator* s, VariantId& id, uint8_t version, uint8_t threshold) {
  if (!s->IsLoading()) {
    // The empty id shares kind 0 with numbers, so it comes back from a load as the number 0 and no
    // longer as empty.
    uint32_t kind = id.GetKind() == VariantId::KIND_TEXT ? 1u : 0u;
    if (!s->Serialize32(&kind, 1)) return false;
    if (kind == 1) {
      std::string text = id.GetText();
      return s->SerializeString(text);
    }
    uint64_t number = id.GetNumber();
    return s->Serialize64(&number, 1);
  }
  if (version <= threshold) {
    uint64_t number = 0;
    if (!s->Serialize64(&number, 1)) return false;
    id = VariantId(number);
    return true;
  }
  uint32_t kind = 0;
  if (!s->Serialize32(&kind, 1)) return false;
  if (kind == 0) {
    uint64_t number = 0;
    if (!s->Serialize64(&number, 1)) return false;
    id = VariantId(number);
    return true;
  }
  if (kind == 1) {
    std::string text;
    // The text is still consumed, so that the fields after this one are read from the right place.
    return s->SerializeString(text);
  }
  return false;
}

}  // namespace Vyr
