#pragma once
// The script array type `array<T>`, reference counted only: it registers no garbage-collection
// behaviours, so arrays that end up holding handles to themselves are never freed.
#include <cstdint>
#include <vector>

#include "engine/app/angel_script_addons/angel_script.h"

namespace Vyr {

class ScriptArray {
 public:
  static ScriptArray* Create(asITypeInfo* arrayType, uint32_t length = 0);
  // From an initialisation list as the engine lays it out: a count, then the values.
  static ScriptArray* CreateFromList(asITypeInfo* arrayType, void* listBuffer);

  void AddRef() const { ++refCount_; }
  void Release() const;

  uint32_t Size() const { return size_; }
  bool IsEmpty() const { return size_ == 0; }
  void Resize(uint32_t length);
  void Reserve(uint32_t length);
  // The element at `index` as the script sees it (for handles: the address of the handle); null
  // outside the array, after a script exception has been set.
  void* At(uint32_t index);
  const void* At(uint32_t index) const { return const_cast<ScriptArray*>(this)->At(index); }
  // `value` points to an element value (for handles: to the handle).
  void InsertLast(const void* value);
  void SetValue(uint32_t index, const void* value);
  void InsertAt(uint32_t index, const void* value);
  void RemoveAt(uint32_t index);
  void RemoveLast();
  ScriptArray& operator=(const ScriptArray& other);

  asITypeInfo* GetArrayType() const { return type_; }
  int GetElementTypeId() const { return subTypeId_; }

  // Registers `array<T>`; `array<T>` is not made the default array type.
  static void Register(asIScriptEngine* engine);

 private:
  ScriptArray(asITypeInfo* arrayType, uint32_t length);
  ScriptArray(asITypeInfo* arrayType, void* listBuffer);
  ~ScriptArray();
  ScriptArray(const ScriptArray&) = delete;

  bool HoldsObjects() const { return (subTypeId_ & 0x1C000000) != 0; }  // any object type, handle or not
  bool HoldsHandles() const;
  void* Slot(uint32_t index) { return data_.data() + static_cast<size_t>(index) * elementSize_; }
  void ConstructRange(uint32_t from, uint32_t to);
  void DestroyRange(uint32_t from, uint32_t to);
  void CopyInto(uint32_t index, const void* value);
  bool CheckIndex(uint32_t index) const;

  mutable int refCount_ = 1;
  asITypeInfo* type_;
  int subTypeId_;
  asITypeInfo* subType_ = nullptr;
  size_t elementSize_;
  uint32_t size_ = 0;
  std::vector<uint8_t> data_;
};

}  // namespace Vyr
