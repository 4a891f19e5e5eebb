#pragma once
// The script array type `array<T>`, reference counted only: it registers no garbage-collection
// behaviours, so arrays that end up holding handles to themselves are never freed.
#include <cstdint>
#include <functional>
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
  // Removes up to `count` elements from `start`; a start past the end removes nothing.
  void RemoveRange(uint32_t start, uint32_t count);
  // Inserts the elements of `other` (which may be this array) before `index`.
  void InsertAt(uint32_t index, const ScriptArray& other);
  void Reverse();
  // The first element from `startAt` equal to `value` (for objects: their opEquals, else opCmp; for
  // handles: the objects they point to), -1 when none. `value` points as for InsertLast.
  int Find(uint32_t startAt, const void* value) const;
  // The same, comparing identity: handles and objects by address, primitives by value.
  int FindByRef(uint32_t startAt, const void* value) const;
  // Sorts `count` elements from `startAt` (clamped to the array) by the element type's order:
  // primitives by value, objects by their opCmp.
  void SortAsc(uint32_t startAt, uint32_t count);
  void SortDesc(uint32_t startAt, uint32_t count);
  // Sorts by a script function that answers whether its first argument goes before its second.
  void Sort(asIScriptFunction* less, uint32_t startAt, uint32_t count);
  // Same length and every element equal, as Find compares them.
  bool operator==(const ScriptArray& other) const;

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
  // What the element is compared by: the value's address (primitives), or the object (null for an
  // empty handle).
  const void* Element(uint32_t index) const;
  // The same for a value given the way InsertLast takes it.
  const void* Argument(const void* value) const;
  // Compares two elements as Element gives them; false (with a script exception) when the element
  // type cannot be compared that way.
  bool Equal(const void* a, const void* b, bool& failed) const;
  bool Less(const void* a, const void* b, bool& failed) const;
  void SortRange(uint32_t startAt, uint32_t count, const std::function<bool(uint32_t, uint32_t, bool&)>& before);

  mutable int refCount_ = 1;
  asITypeInfo* type_;
  int subTypeId_;
  asITypeInfo* subType_ = nullptr;
  size_t elementSize_;
  uint32_t size_ = 0;
  std::vector<uint8_t> data_;
};

}  // namespace Vyr
