#pragma once
// Field helpers shared by the records of the content classes.
#include <cstdint>
#include <set>
#include <string>

#include "engine/core/dyn_group.h"

namespace Vyr {
class File;
}

namespace DskRecord {

// One version byte: written as `current`; a read value is stored in `stored`.
bool SerializeVersion(Vyr::ObjectSerializator* s, uint8_t current, uint8_t& stored);

bool SerializeByte(Vyr::ObjectSerializator* s, uint8_t& value);
bool SerializeBool(Vyr::ObjectSerializator* s, bool& value);
bool SerializeI16(Vyr::ObjectSerializator* s, int16_t& value);
bool SerializeU32(Vyr::ObjectSerializator* s, uint32_t& value);
bool SerializeI32(Vyr::ObjectSerializator* s, int32_t& value);
bool SerializeFloat(Vyr::ObjectSerializator* s, float& value);

// A 32-bit count and that many strings in ascending byte order. A read count larger than the bytes
// left in the file could hold fails before anything is read; duplicates collapse.
bool SerializeStringSet(Vyr::ObjectSerializator* s, std::set<std::string>& strings);

// Bytes a stream still holds after its position.
int64_t BytesLeft(Vyr::File* stream);
// A 32-bit length and that many bytes, as peers send names. A length beyond the bytes left reads
// nothing more and answers false.
bool ReadBoundedString(Vyr::File* stream, std::string& text);

}  // namespace DskRecord

// Whether a text holds only ASCII letters, digits and "_" (the empty text does).
bool DskIsPlainIdentifier(const std::string& text);
// The name check of content objects: not empty, only ASCII letters, digits and "_"; otherwise logs
// the error naming the object and answers false.
bool ValidateObjectName(const std::string& name);
bool DskValidateObjectName(const Vyr::Object& object);
// The path check of content objects: an empty path, or one a mounted package opens; otherwise logs
// the error naming the object and the path and answers false.
bool ValidateFilePath(const std::string& objectName, const std::string& path);
// The shared range report of content checks: logs "Object '<object>': <label> can only be in range
// <min> - <max>" (an empty label reads "Value").
void DskLogRange(const std::string& object, const std::string& label, int64_t min, int64_t max);
// True inside the bounds, else the range report and false.
bool DskCheckRange(const std::string& object, int64_t value, int64_t min, int64_t max, const std::string& label);
// Whether a mounted package opens the file. The packages refuse names that leave their root.
bool DskPackagesHold(const std::string& path);
