#pragma once
// The interface an object's Serialize reads and writes its fields through.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/object.h"

namespace Vyr {

class File;

// The field interface an object's Serialize receives. Each value operation reads while loading
// and writes otherwise. The object-tree reader and writer implement it.
class ObjectSerializator : public RefObj {
  VYR_DECLARE_CLASS(ObjectSerializator)
 public:
  virtual bool AddChild(Object* object, VyrGroup group) = 0;
  virtual void DetachChildList() = 0;
  virtual bool IsLoading() = 0;
  virtual uint8_t GetVersion() = 0;
  virtual File* GetFile() = 0;
  virtual bool SerializeBytes(void* buffer, uint32_t count) = 0;
  virtual bool SerializeBools(bool* values, uint32_t n) = 0;
  virtual bool Serialize16(uint16_t* values, uint32_t n) = 0;
  virtual bool Serialize32(uint32_t* values, uint32_t n) = 0;
  virtual bool Serialize64(uint64_t* values, uint32_t n) = 0;
  virtual bool SerializeString(std::string& value) = 0;
  virtual bool WriteObjectRef(Object* object) = 0;
  virtual bool ReadObjectRef(Object** slot) = 0;
  // Bytes a read may still consume: to the end of the record being read, or of the stream. Counts
  // read from a stream are bounded by it. A serializer that cannot tell answers INT64_MAX; its reads
  // then bound themselves.
  virtual int64_t BytesLeft() { return INT64_MAX; }
};

// Each value as an f32 word, in order; false at the first that fails.
bool SerializeFloats(ObjectSerializator* serializator, std::initializer_list<float*> values);
// The same, refusing a record that holds an infinity or a NaN: saved figures feed divisions and
// conversions to integers, where a non-finite value has no meaning.
bool SerializeFiniteFloats(ObjectSerializator* serializator, std::initializer_list<float*> values);

}  // namespace Vyr
