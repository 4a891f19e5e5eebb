#pragma once
#include <cstdint>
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
};

}  // namespace Vyr
