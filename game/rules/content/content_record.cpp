/*
 * Reads and writes single fields of content records and checks names, ranges and paths. The
 * Serialize helpers work in both directions: the serializator writes the value passed in or
 * overwrites it, and a false answer lets callers chain fields with && and stop at the first
 * failure. The Validate functions and DskCheckRange log what they refuse, so a caller need only
 * pass the false on.
 */
#include "game/rules/content/content_record.h"

#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/storage/file.h"
#include "engine/storage/stream_serializator.h"
#include "engine/storage/root.h"

namespace DskRecord {

bool SerializeVersion(Vyr::ObjectSerializator* s, uint8_t current, uint8_t& stored) {
  // Set before the call so that saving writes `current`; loading replaces it with the byte read,
  // which the caller must compare with the versions it knows.
  stored = current;
  return s->SerializeBytes(&stored, 1);
}

bool SerializeByte(Vyr::ObjectSerializator* s, uint8_t& value) { return s->SerializeBytes(&value, 1); }

bool SerializeBool(Vyr::ObjectSerializator* s, bool& value) { return s->SerializeBools(&value, 1); }

bool SerializeI16(Vyr::ObjectSerializator* s, int16_t& value) {
  // The serializator takes unsigned words, so the sign travels in the bits: -2 goes through as
  // 65534 and the cast back gives -2 again.
  uint16_t word = static_cast<uint16_t>(value);
  if (!s->Serialize16(&word, 1)) return false;
  value = static_cast<int16_t>(word);
  return true;
}

bool SerializeU32(Vyr::ObjectSerializator* s, uint32_t& value) { return s->Serialize32(&value, 1); }

bool SerializeI32(Vyr::ObjectSerializator* s, int32_t& value) {
  uint32_t word = static_cast<uint32_t>(value);
  if (!s->Serialize32(&word, 1)) return false;
  value = static_cast<int32_t>(word);
  return true;
}

bool SerializeFloat(Vyr::ObjectSerializator* s, float& value) { return Vyr::SerializeFloats(s, {&value}); }

bool SerializeStringSet(Vyr::ObjectSerializator* s, std::set<std::string>& strings) {
  if (!s->IsLoading()) {
    uint32_t count = static_cast<uint32_t>(strings.size());
    if (!s->Serialize32(&count, 1)) return false;
    // Each string is copied because set elements are const, while SerializeString needs a string
    // it may also write to.
    for (std::string text : strings)
      if (!s->SerializeString(text)) return false;
    return true;
  }
  uint32_t count = 0;
  if (!s->Serialize32(&count, 1)) return false;
  // Every string takes at least its 4-byte length.
  if (!Vyr::CountFits(s, count, 4)) return false;
  // The set is not emptied first: loaded strings join those already in it, and a failure midway
  // leaves the ones read so far.
  for (uint32_t i = 0; i < count; ++i) {
    std::string text;
    if (!s->SerializeString(text)) return false;
    strings.insert(std::move(text));
  }
  return true;
}

int64_t BytesLeft(Vyr::File* stream) { return stream->BytesLeft(); }

bool ReadBoundedString(Vyr::File* stream, std::string& text) {
  uint32_t length = 0;
  // The length is checked before memory is taken for it, and in 64 bits, so that 4294967295 stays
  // a huge length instead of turning into -1.
  if (stream->ReadU32Array(&length, 1) != 1 || int64_t(length) > BytesLeft(stream)) return false;
  text.assign(length, '\0');
  return length == 0 || stream->Read(text.data(), int(length)) == int(length);
}

}  // namespace DskRecord

// The ranges are spelled out, so the answer does not depend on the locale, and a letter outside
// ASCII fails on its first byte.
bool DskIsPlainIdentifier(const std::string& text) {
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

bool DskValidateObjectName(const Vyr::Object& object) { return ValidateObjectName(object.GetName()); }

bool ValidateFilePath(const std::string& objectName, const std::string& path) {
  if (path.empty() || DskPackagesHold(path)) return true;
  return Vyr::Fail("Object '%s': Path <%s> is not a valid file path!", objectName.c_str(), path.c_str());
}

bool ValidateObjectName(const std::string& name) {
  // The empty name needs its own test, since the identifier check lets it pass.
  if (!name.empty() && DskIsPlainIdentifier(name)) return true;
  return Vyr::Fail("Object '%s': Name can only consist of alphanumeric characters %sand cannot be empty!",
                   name.c_str(), "or '_' ");
}

void DskLogRange(const std::string& object, const std::string& label, int64_t min, int64_t max) {
  Vyr::Log(Vyr::LOG_ERROR, "Object '%s': %s can only be in range %s - %s", object.c_str(),
           label.empty() ? "Value" : label.c_str(), std::to_string(min).c_str(), std::to_string(max).c_str());
}

bool DskCheckRange(const std::string& object, int64_t value, int64_t min, int64_t max, const std::string& label) {
  // Both bounds belong to the range: for 1 to 65535, 1 and 65535 pass and 0 is reported.
  if (min <= value && value <= max) return true;
  DskLogRange(object, label, min, max);
  return false;
}

bool DskPackagesHold(const std::string& path) {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(path, false));
  return file.Get() != nullptr;
}
