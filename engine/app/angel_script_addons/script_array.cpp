#include "engine/app/angel_script_addons/script_array.h"

#include <cstring>
#include <new>

using namespace AngelScript;

namespace Vyr {

namespace {
void SetScriptException(const char* message) {
  if (asIScriptContext* ctx = asGetActiveContext()) ctx->SetException(message);
}

bool HasDefaultConstructor(asITypeInfo* type) {
  for (asUINT i = 0; i < type->GetBehaviourCount(); ++i) {
    asEBehaviours behaviour;
    asIScriptFunction* f = type->GetBehaviourByIndex(i, &behaviour);
    if (behaviour == asBEHAVE_CONSTRUCT && f->GetParamCount() == 0) return true;
  }
  return false;
}

bool HasDefaultFactory(asITypeInfo* type) {
  for (asUINT i = 0; i < type->GetFactoryCount(); ++i)
    if (type->GetFactoryByIndex(i)->GetParamCount() == 0) return true;
  return false;
}

// Which element types an array may hold: primitives, handles, and objects it can create.
bool TemplateCallback(asITypeInfo* arrayType, bool& dontGarbageCollect) {
  dontGarbageCollect = true;
  int subTypeId = arrayType->GetSubTypeId();
  if (subTypeId == asTYPEID_VOID) return false;
  if ((subTypeId & asTYPEID_MASK_OBJECT) == 0 || (subTypeId & asTYPEID_OBJHANDLE)) return true;
  asITypeInfo* sub = arrayType->GetSubType();
  asDWORD flags = sub->GetFlags();
  if (flags & asOBJ_VALUE) return (flags & asOBJ_POD) || HasDefaultConstructor(sub);
  if (flags & asOBJ_SCRIPT_OBJECT) return true;
  return HasDefaultFactory(sub);
}

ScriptArray* Factory(asITypeInfo* type) { return ScriptArray::Create(type); }
ScriptArray* FactoryLength(asITypeInfo* type, asUINT length) { return ScriptArray::Create(type, length); }
ScriptArray* FactoryFill(asITypeInfo* type, asUINT length, void* value) {
  ScriptArray* array = ScriptArray::Create(type, length);
  if (array)
    for (asUINT i = 0; i < length; ++i) array->SetValue(i, value);
  return array;
}

void AddRefArray(ScriptArray* a) { a->AddRef(); }
void ReleaseArray(ScriptArray* a) { a->Release(); }
void* Index(asUINT i, ScriptArray* a) { return a->At(i); }
asUINT Length(ScriptArray* a) { return a->Size(); }
bool IsEmptyArray(ScriptArray* a) { return a->IsEmpty(); }
void ResizeArray(asUINT n, ScriptArray* a) { a->Resize(n); }
void ReserveArray(asUINT n, ScriptArray* a) { a->Reserve(n); }
void InsertLastArray(void* value, ScriptArray* a) { a->InsertLast(value); }
void InsertAtArray(asUINT i, void* value, ScriptArray* a) { a->InsertAt(i, value); }
void RemoveAtArray(asUINT i, ScriptArray* a) { a->RemoveAt(i); }
void RemoveLastArray(ScriptArray* a) { a->RemoveLast(); }
ScriptArray* ListFactory(asITypeInfo* type, void* list) { return ScriptArray::CreateFromList(type, list); }
ScriptArray& AssignArray(const ScriptArray& other, ScriptArray* a) { return *a = other; }
}  // namespace

ScriptArray* ScriptArray::Create(asITypeInfo* arrayType, uint32_t length) {
  return new (std::nothrow) ScriptArray(arrayType, length);
}

bool ScriptArray::HoldsHandles() const { return (subTypeId_ & asTYPEID_OBJHANDLE) != 0; }

ScriptArray::ScriptArray(asITypeInfo* arrayType, uint32_t length) : type_(arrayType), subTypeId_(arrayType->GetSubTypeId()) {
  type_->AddRef();
  if (HoldsObjects()) {
    subType_ = type_->GetSubType();
    elementSize_ = sizeof(void*);
  } else {
    elementSize_ = static_cast<size_t>(type_->GetEngine()->GetSizeOfPrimitiveType(subTypeId_));
  }
  Resize(length);
}

ScriptArray::ScriptArray(asITypeInfo* arrayType, void* listBuffer) : ScriptArray(arrayType, 0u) {
  asUINT count;
  std::memcpy(&count, listBuffer, sizeof count);
  auto* values = static_cast<uint8_t*>(listBuffer) + sizeof(asUINT);
  if (!HoldsObjects()) {
    Resize(count);
    if (count) std::memcpy(data_.data(), values, count * elementSize_);
    return;
  }
  if (HoldsHandles() || (subType_->GetFlags() & asOBJ_REF)) {
    // The list holds pointers; the array takes them over and leaves the list empty.
    data_.resize(count * elementSize_);
    if (count) {
      std::memcpy(data_.data(), values, count * elementSize_);
      std::memset(values, 0, count * elementSize_);
    }
    size_ = count;
    return;
  }
  // Value objects lie inline in the list.
  Resize(count);
  size_t stride = static_cast<size_t>(subType_->GetSize());
  for (asUINT i = 0; i < count; ++i) CopyInto(i, values + i * stride);
}

ScriptArray* ScriptArray::CreateFromList(asITypeInfo* arrayType, void* listBuffer) {
  return new (std::nothrow) ScriptArray(arrayType, listBuffer);
}

void ScriptArray::SetValue(uint32_t index, const void* value) {
  if (CheckIndex(index)) CopyInto(index, value);
}

ScriptArray::~ScriptArray() {
  DestroyRange(0, size_);
  type_->Release();
}

void ScriptArray::Release() const {
  if (--refCount_ == 0) delete this;
}

void ScriptArray::ConstructRange(uint32_t from, uint32_t to) {
  if (to <= from) return;
  if (!HoldsObjects() || HoldsHandles()) {
    std::memset(Slot(from), 0, (to - from) * elementSize_);
    return;
  }
  asIScriptEngine* engine = type_->GetEngine();
  for (uint32_t i = from; i < to; ++i) *static_cast<void**>(Slot(i)) = engine->CreateScriptObject(subType_);
}

void ScriptArray::DestroyRange(uint32_t from, uint32_t to) {
  if (!HoldsObjects()) return;
  asIScriptEngine* engine = type_->GetEngine();
  for (uint32_t i = from; i < to; ++i) {
    void* object = *static_cast<void**>(Slot(i));
    if (object) engine->ReleaseScriptObject(object, subType_);
    *static_cast<void**>(Slot(i)) = nullptr;
  }
}

void ScriptArray::Resize(uint32_t length) {
  if (length < size_) {
    DestroyRange(length, size_);
    size_ = length;
    data_.resize(length * elementSize_);
    return;
  }
  data_.resize(length * elementSize_);
  uint32_t from = size_;
  size_ = length;
  ConstructRange(from, length);
}

void ScriptArray::Reserve(uint32_t length) { data_.reserve(length * elementSize_); }

bool ScriptArray::CheckIndex(uint32_t index) const {
  if (index < size_) return true;
  SetScriptException("Index out of bounds");
  return false;
}

void* ScriptArray::At(uint32_t index) {
  if (!CheckIndex(index)) return nullptr;
  if (HoldsObjects() && !HoldsHandles()) return *static_cast<void**>(Slot(index));
  return Slot(index);
}

void ScriptArray::CopyInto(uint32_t index, const void* value) {
  if (!HoldsObjects()) {
    std::memcpy(Slot(index), value, elementSize_);
    return;
  }
  asIScriptEngine* engine = type_->GetEngine();
  if (HoldsHandles()) {
    void* incoming;
    std::memcpy(&incoming, value, sizeof incoming);
    void*& slot = *static_cast<void**>(Slot(index));
    if (incoming) engine->AddRefScriptObject(incoming, subType_);
    if (slot) engine->ReleaseScriptObject(slot, subType_);
    slot = incoming;
    return;
  }
  engine->AssignScriptObject(*static_cast<void**>(Slot(index)), const_cast<void*>(value), subType_);
}

void ScriptArray::InsertAt(uint32_t index, const void* value) {
  if (index > size_) {
    SetScriptException("Index out of bounds");
    return;
  }
  Resize(size_ + 1);
  if (index + 1 < size_) {
    // Rotate the new last slot into place; slots hold plain bytes or pointers, so moving is a copy.
    std::vector<uint8_t> last(static_cast<uint8_t*>(Slot(size_ - 1)), static_cast<uint8_t*>(Slot(size_ - 1)) + elementSize_);
    std::memmove(Slot(index + 1), Slot(index), (size_ - 1 - index) * elementSize_);
    std::memcpy(Slot(index), last.data(), elementSize_);
  }
  CopyInto(index, value);
}

void ScriptArray::InsertLast(const void* value) { InsertAt(size_, value); }

void ScriptArray::RemoveAt(uint32_t index) {
  if (!CheckIndex(index)) return;
  DestroyRange(index, index + 1);
  std::memmove(Slot(index), Slot(index + 1), (size_ - 1 - index) * elementSize_);
  --size_;
  data_.resize(size_ * elementSize_);
}

void ScriptArray::RemoveLast() {
  if (size_ == 0) {
    SetScriptException("Index out of bounds");
    return;
  }
  RemoveAt(size_ - 1);
}

ScriptArray& ScriptArray::operator=(const ScriptArray& other) {
  if (&other == this || other.type_ != type_) return *this;
  Resize(other.size_);
  for (uint32_t i = 0; i < size_; ++i) {
    const void* value = other.HoldsObjects() && !other.HoldsHandles()
                            ? *static_cast<void* const*>(const_cast<ScriptArray&>(other).Slot(i))
                            : const_cast<ScriptArray&>(other).Slot(i);
    CopyInto(i, value);
  }
  return *this;
}

void ScriptArray::Register(asIScriptEngine* engine) {
  engine->RegisterObjectType("array<class T>", 0, asOBJ_REF | asOBJ_TEMPLATE);
  engine->RegisterObjectBehaviour("array<T>", asBEHAVE_TEMPLATE_CALLBACK, "bool f(int&in, bool&out)",
                                  asFUNCTION(TemplateCallback), asCALL_CDECL);
  engine->RegisterObjectBehaviour("array<T>", asBEHAVE_FACTORY, "array<T>@ f(int&in)", asFUNCTION(Factory),
                                  asCALL_CDECL);
  engine->RegisterObjectBehaviour("array<T>", asBEHAVE_FACTORY, "array<T>@ f(int&in, uint length)",
                                  asFUNCTION(FactoryLength), asCALL_CDECL);
  engine->RegisterObjectBehaviour("array<T>", asBEHAVE_FACTORY, "array<T>@ f(int&in, uint length, const T &in value)",
                                  asFUNCTION(FactoryFill), asCALL_CDECL);
  engine->RegisterObjectBehaviour("array<T>", asBEHAVE_LIST_FACTORY, "array<T>@ f(int&in type, int&in list) {repeat T}",
                                  asFUNCTION(ListFactory), asCALL_CDECL);
  engine->RegisterObjectBehaviour("array<T>", asBEHAVE_ADDREF, "void f()", asFUNCTION(AddRefArray), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectBehaviour("array<T>", asBEHAVE_RELEASE, "void f()", asFUNCTION(ReleaseArray),
                                  asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "T &opIndex(uint index)", asFUNCTION(Index), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "const T &opIndex(uint index) const", asFUNCTION(Index),
                               asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "array<T> &opAssign(const array<T>&in)", asFUNCTION(AssignArray),
                               asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "uint length() const", asFUNCTION(Length), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "bool isEmpty() const", asFUNCTION(IsEmptyArray), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "void resize(uint)", asFUNCTION(ResizeArray), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "void reserve(uint)", asFUNCTION(ReserveArray), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "void insertLast(const T&in)", asFUNCTION(InsertLastArray),
                               asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "void insertAt(uint, const T&in)", asFUNCTION(InsertAtArray),
                               asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "void removeAt(uint)", asFUNCTION(RemoveAtArray), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "void removeLast()", asFUNCTION(RemoveLastArray), asCALL_CDECL_OBJLAST);
}

}  // namespace Vyr
