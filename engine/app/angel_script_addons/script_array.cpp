/*
 * Implements the script language's array<T> over one byte buffer. A slot holds either a
 * primitive's bytes or a pointer, to an object or for a handle, so elements can be moved with
 * plain memory copies and no reference counting. Resize creates and destroys elements, and
 * CopyInto is the step that stores a value into an existing slot. Searching and sorting compare
 * primitives natively and objects through script methods run in a context of their own. Register
 * binds it all to the engine through the small free functions near the top.
 */
#include "engine/app/angel_script_addons/script_array.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>

using namespace AngelScript;

namespace Vyr {

namespace {
// Outside a running script there is no active context, and the message is dropped.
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
  // Tells the engine that arrays stay out of garbage collection and live by their reference count
  // alone.
  dontGarbageCollect = true;
  int subTypeId = arrayType->GetSubTypeId();
  if (subTypeId == asTYPEID_VOID) return false;
  // Primitives start as zero bytes and handles as null, so neither needs a constructor.
  if ((subTypeId & asTYPEID_MASK_OBJECT) == 0 || (subTypeId & asTYPEID_OBJHANDLE)) return true;
  asITypeInfo* sub = arrayType->GetSubType();
  asDWORD flags = sub->GetFlags();
  // Resize creates objects without arguments, so a value type must be plain data or have a
  // constructor that takes none.
  if (flags & asOBJ_VALUE) return (flags & asOBJ_POD) || HasDefaultConstructor(sub);
  if (flags & asOBJ_SCRIPT_OBJECT) return true;
  return HasDefaultFactory(sub);
}

ScriptArray* Factory(asITypeInfo* type) { return ScriptArray::Create(type); }
ScriptArray* FactoryLength(asITypeInfo* type, asUINT length) { return ScriptArray::Create(type, length); }
// Create first makes default elements, then each one is overwritten with the value. Null is
// returned when the array could not be allocated.
ScriptArray* FactoryFill(asITypeInfo* type, asUINT length, void* value) {
  ScriptArray* array = ScriptArray::Create(type, length);
  if (array)
    for (asUINT i = 0; i < length; ++i) array->SetValue(i, value);
  return array;
}

// These wrappers take the array as their last parameter because they are registered with the
// object-last calling convention.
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
void InsertArrayAt(asUINT i, const ScriptArray& other, ScriptArray* a) { a->InsertAt(i, other); }
void RemoveRangeArray(asUINT start, asUINT count, ScriptArray* a) { a->RemoveRange(start, count); }
void ReverseArray(ScriptArray* a) { a->Reverse(); }
int FindArray(void* value, ScriptArray* a) { return a->Find(0, value); }
int FindFromArray(asUINT startAt, void* value, ScriptArray* a) { return a->Find(startAt, value); }
int FindByRefArray(void* value, ScriptArray* a) { return a->FindByRef(0, value); }
int FindByRefFromArray(asUINT startAt, void* value, ScriptArray* a) { return a->FindByRef(startAt, value); }
void SortAscArray(ScriptArray* a) { a->SortAsc(0, a->Size()); }
void SortAscRangeArray(asUINT startAt, asUINT count, ScriptArray* a) { a->SortAsc(startAt, count); }
void SortDescArray(ScriptArray* a) { a->SortDesc(0, a->Size()); }
void SortDescRangeArray(asUINT startAt, asUINT count, ScriptArray* a) { a->SortDesc(startAt, count); }
void SortByArray(asIScriptFunction* less, asUINT startAt, asUINT count, ScriptArray* a) {
  a->Sort(less, startAt, count);
}
bool EqualsArray(const ScriptArray& other, ScriptArray* a) { return *a == other; }

// The values are copied out because slots are raw bytes, which need not be aligned for T.
template <class T>
int Order(const void* a, const void* b) {
  T x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return x < y ? -1 : (y < x ? 1 : 0);
}

// The order of two primitive values of the type; enumerations are 32-bit integers.
int PrimitiveOrder(int typeId, const void* a, const void* b) {
  switch (typeId) {
    case asTYPEID_BOOL: {
      // Any non-zero byte counts as true, so 1 and 2 compare equal.
      const bool x = *static_cast<const uint8_t*>(a) != 0, y = *static_cast<const uint8_t*>(b) != 0;
      return x == y ? 0 : (x ? 1 : -1);
    }
    case asTYPEID_INT8: return Order<int8_t>(a, b);
    case asTYPEID_INT16: return Order<int16_t>(a, b);
    case asTYPEID_INT64: return Order<int64_t>(a, b);
    case asTYPEID_UINT8: return Order<uint8_t>(a, b);
    case asTYPEID_UINT16: return Order<uint16_t>(a, b);
    case asTYPEID_UINT32: return Order<uint32_t>(a, b);
    case asTYPEID_UINT64: return Order<uint64_t>(a, b);
    case asTYPEID_FLOAT: return Order<float>(a, b);
    case asTYPEID_DOUBLE: return Order<double>(a, b);
    // Covers int32 as well as enumerations, each of which has a type id of its own.
    default: return Order<int32_t>(a, b);
  }
}

// The element type's "bool opEquals(const T&in) const" or "int opCmp(const T&in) const".
asIScriptFunction* FindOperator(asITypeInfo* type, const char* name, int returnTypeId) {
  if (!type) return nullptr;
  // The handle bits are removed here and from the parameter below, so that an array of T@ finds
  // the method declared on T.
  const int selfId = type->GetTypeId() & ~(asTYPEID_OBJHANDLE | asTYPEID_HANDLETOCONST);
  for (asUINT i = 0; i < type->GetMethodCount(); ++i) {
    // Asks for the virtual method, so a call reaches the override of a derived script class.
    asIScriptFunction* f = type->GetMethodByIndex(i, true);
    if (std::strcmp(f->GetName(), name) != 0 || f->GetParamCount() != 1 || f->GetReturnTypeId() != returnTypeId)
      continue;
    int paramId = 0;
    f->GetParam(0, &paramId);
    if ((paramId & ~(asTYPEID_OBJHANDLE | asTYPEID_HANDLETOCONST)) == selfId) return f;
  }
  return nullptr;
}

// Calls a method of `self` (or a function, without `self`) with the addresses of its arguments
// (objects for handles taken by value); false when the call did not finish.
bool CallScript(asIScriptEngine* engine, asIScriptFunction* f, const void* self, const void* a, const void* b,
                asDWORD& result) {
  // A separate context leaves the calling script's state alone. From here on each path must reach
  // ReturnContext.
  asIScriptContext* ctx = engine->RequestContext();
  if (!ctx) return false;
  bool finished = ctx->Prepare(f) >= 0;
  if (finished && self) finished = ctx->SetObject(const_cast<void*>(self)) >= 0;
  const void* args[2] = {a, b};
  // With a one-parameter method only `a` is passed, and `b` is ignored.
  for (asUINT i = 0; finished && i < f->GetParamCount() && i < 2; ++i) {
    int typeId = 0;
    asDWORD flags = 0;
    f->GetParam(i, &typeId, &flags);
    const bool reference = (flags & AngelScript::asTM_INOUTREF) != 0;
    finished = (reference ? ctx->SetArgAddress(i, const_cast<void*>(args[i]))
                          : ctx->SetArgObject(i, const_cast<void*>(args[i]))) >= 0;
  }
  finished = finished && ctx->Execute() == asEXECUTION_FINISHED;
  // A bool result occupies one byte, so it is read as such. An opCmp result comes back as
  // unsigned, and callers cast it to signed to see a negative.
  if (finished) result = f->GetReturnTypeId() == asTYPEID_BOOL ? ctx->GetReturnByte() : ctx->GetReturnDWord();
  engine->ReturnContext(ctx);
  return finished;
}
}  // namespace

ScriptArray* ScriptArray::Create(asITypeInfo* arrayType, uint32_t length) {
  return new (std::nothrow) ScriptArray(arrayType, length);
}

bool ScriptArray::HoldsHandles() const { return (subTypeId_ & asTYPEID_OBJHANDLE) != 0; }

// Objects and handles both take a pointer-sized slot, while primitives take their own size. Resize
// comes last because it needs the element size and, for objects, the element type.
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

// The buffer starts with a 32-bit count, followed by the values. The delegated constructor has
// already set up the types and an empty array.
ScriptArray::ScriptArray(asITypeInfo* arrayType, void* listBuffer) : ScriptArray(arrayType, 0u) {
  asUINT count;
  std::memcpy(&count, listBuffer, sizeof count);
  auto* values = static_cast<uint8_t*>(listBuffer) + sizeof(asUINT);
  if (!HoldsObjects()) {
    Resize(count);
    if (count) std::memcpy(data_.data(), values, count * elementSize_);
    return;
  }
  // Resize is avoided here: it would create default objects whose pointers the copy would then
  // overwrite. Clearing the list keeps the engine from releasing the same pointers when it cleans
  // up the buffer.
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
  // With a size of 12, element 2 starts 24 bytes after the count. Resize has already created the
  // objects that are assigned to.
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
  // The elements go first, since releasing them needs the engine obtained through type_.
  DestroyRange(0, size_);
  type_->Release();
}

void ScriptArray::Release() const {
  if (--refCount_ == 0) delete this;
}

// The buffer must already cover the range. Primitives become 0, handles become null, and object
// slots receive a newly created object each.
void ScriptArray::ConstructRange(uint32_t from, uint32_t to) {
  if (to <= from) return;
  if (!HoldsObjects() || HoldsHandles()) {
    std::memset(Slot(from), 0, (to - from) * elementSize_);
    return;
  }
  asIScriptEngine* engine = type_->GetEngine();
  for (uint32_t i = from; i < to; ++i) *static_cast<void**>(Slot(i)) = engine->CreateScriptObject(subType_);
}

// Empty slots are skipped, and released ones are set to null so that no stale pointer remains.
// Primitives need no release.
void ScriptArray::DestroyRange(uint32_t from, uint32_t to) {
  if (!HoldsObjects()) return;
  asIScriptEngine* engine = type_->GetEngine();
  for (uint32_t i = from; i < to; ++i) {
    void* object = *static_cast<void**>(Slot(i));
    if (object) engine->ReleaseScriptObject(object, subType_);
    *static_cast<void**>(Slot(i)) = nullptr;
  }
}

// Shrinking releases the elements before their bytes go. Growing from 3 to 5 extends the buffer
// first and then constructs slots 3 and 4.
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

// Changes the capacity only; the size and the elements stay as they are.
void ScriptArray::Reserve(uint32_t length) { data_.reserve(length * elementSize_); }

bool ScriptArray::CheckIndex(uint32_t index) const {
  if (index < size_) return true;
  SetScriptException("Index out of bounds");
  return false;
}

// A script reference to an object is the object itself, but one to a primitive or a handle is the
// address of its slot. A bad index raises a script exception and yields null.
void* ScriptArray::At(uint32_t index) {
  if (!CheckIndex(index)) return nullptr;
  if (HoldsObjects() && !HoldsHandles()) return *static_cast<void**>(Slot(index));
  return Slot(index);
}

// `value` is the address of a primitive or of a handle, but for object elements it is the object
// itself.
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
    // Referencing the incoming object first keeps it alive when the slot already holds it.
    if (incoming) engine->AddRefScriptObject(incoming, subType_);
    if (slot) engine->ReleaseScriptObject(slot, subType_);
    slot = incoming;
    return;
  }
  // The object is assigned in place, so the slot keeps its pointer.
  engine->AssignScriptObject(*static_cast<void**>(Slot(index)), const_cast<void*>(value), subType_);
}

void ScriptArray::InsertAt(uint32_t index, const void* value) {
  // An index equal to the size is allowed and appends.
  if (index > size_) {
    SetScriptException("Index out of bounds");
    return;
  }
  Resize(size_ + 1);
  if (index + 1 < size_) {
    // Rotate the new last slot into place; slots hold plain bytes or pointers, so moving is a copy.
    std::vector<uint8_t> last(static_cast<uint8_t*>(Slot(size_ - 1)), static_cast<uint8_t*>(Slot(size_ - 1)) + elementSize_);
    // Inserting at 1 into four elements: the size is now 5, so slots 1 to 3 move to 2 to 4, and
    // the new slot goes to 1.
    std::memmove(Slot(index + 1), Slot(index), (size_ - 1 - index) * elementSize_);
    std::memcpy(Slot(index), last.data(), elementSize_);
  }
  CopyInto(index, value);
}

void ScriptArray::InsertLast(const void* value) { InsertAt(size_, value); }

void ScriptArray::RemoveAt(uint32_t index) {
  if (!CheckIndex(index)) return;
  DestroyRange(index, index + 1);
  // Removing index 1 of five moves three elements down by one.
  std::memmove(Slot(index), Slot(index + 1), (size_ - 1 - index) * elementSize_);
  --size_;
  // The buffer is cut directly, because Resize would release the last slot, whose pointer has just
  // moved down and is still in use.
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
  // An array of another type leaves this one unchanged.
  if (&other == this || other.type_ != type_) return *this;
  Resize(other.size_);
  for (uint32_t i = 0; i < size_; ++i) {
    // CopyInto expects the object for object elements and the slot's address for the rest.
    const void* value = other.HoldsObjects() && !other.HoldsHandles()
                            ? *static_cast<void* const*>(const_cast<ScriptArray&>(other).Slot(i))
                            : const_cast<ScriptArray&>(other).Slot(i);
    CopyInto(i, value);
  }
  return *this;
}

void ScriptArray::RemoveRange(uint32_t start, uint32_t count) {
  // Unlike RemoveAt, a start past the end does nothing and raises no exception.
  if (start >= size_ || count == 0) return;
  // Clamping against the remainder avoids overflow in start + count: with size 10 and start 7, a
  // huge count becomes 3.
  count = std::min(count, size_ - start);
  DestroyRange(start, start + count);
  std::memmove(Slot(start), Slot(start + count), (size_ - start - count) * elementSize_);
  size_ -= count;
  data_.resize(size_ * elementSize_);
}

void ScriptArray::InsertAt(uint32_t index, const ScriptArray& other) {
  if (index > size_) {
    SetScriptException("Index out of bounds");
    return;
  }
  if (other.type_ != type_) return;
  if (&other == this) {
    // Inserting an array into itself inserts what it held before: a copy is inserted.
    ScriptArray* copy = Create(type_, 0);
    if (!copy) return;
    *copy = *this;
    InsertAt(index, *copy);
    copy->Release();
    return;
  }
  // The source is a different array at this point, so growing this one does not move the collected
  // addresses.
  std::vector<const void*> values;
  values.reserve(other.size_);
  for (uint32_t i = 0; i < other.size_; ++i)
    values.push_back(other.HoldsObjects() && !other.HoldsHandles() ? other.Element(i)
                                                                    : const_cast<ScriptArray&>(other).Slot(i));
  const uint32_t count = static_cast<uint32_t>(values.size());
  if (count == 0) return;
  const uint32_t oldSize = size_;
  Resize(size_ + count);
  // The new slots at the end move into place; slots hold plain bytes or pointers.
  std::vector<uint8_t> added(static_cast<uint8_t*>(Slot(oldSize)), static_cast<uint8_t*>(Slot(oldSize)) + count * elementSize_);
  // With five elements, index 2 and three to insert, slots 2 to 4 move to 5 to 7, and the added
  // slots take 2 to 4. The added slots already hold default elements, which the loop then
  // overwrites.
  std::memmove(Slot(index + count), Slot(index), (oldSize - index) * elementSize_);
  std::memcpy(Slot(index), added.data(), added.size());
  for (uint32_t i = 0; i < count; ++i) CopyInto(index + i, values[i]);
}

void ScriptArray::Reverse() {
  // Also keeps size_ - 1 from wrapping round for an empty array.
  if (size_ < 2) return;
  std::vector<uint8_t> slot(elementSize_);
  for (uint32_t i = 0, j = size_ - 1; i < j; ++i, --j) {
    std::memcpy(slot.data(), Slot(i), elementSize_);
    std::memcpy(Slot(i), Slot(j), elementSize_);
    std::memcpy(Slot(j), slot.data(), elementSize_);
  }
}

// What comparisons work on: the object pointer, possibly null for a handle, or the address of a
// primitive.
const void* ScriptArray::Element(uint32_t index) const {
  auto* self = const_cast<ScriptArray*>(this);
  return HoldsObjects() ? *static_cast<void* const*>(self->Slot(index)) : self->Slot(index);
}

// A handle argument arrives as the address of the handle, so it is followed once to match what
// Element returns.
const void* ScriptArray::Argument(const void* value) const {
  return HoldsHandles() ? *static_cast<void* const*>(value) : value;
}

bool ScriptArray::Equal(const void* a, const void* b, bool& failed) const {
  if (!HoldsObjects()) return PrimitiveOrder(subTypeId_, a, b) == 0;
  // Null equals only null, and the same object equals itself, both without calling any script.
  if (!a || !b) return a == b;
  if (a == b) return true;
  asDWORD result = 0;
  // opEquals has priority, and opCmp serves only when there is none. A call that does not finish
  // falls through to the failure below.
  if (asIScriptFunction* equals = FindOperator(subType_, "opEquals", asTYPEID_BOOL)) {
    if (CallScript(type_->GetEngine(), equals, a, b, nullptr, result)) return result != 0;
  } else if (asIScriptFunction* cmp = FindOperator(subType_, "opCmp", asTYPEID_INT32)) {
    if (CallScript(type_->GetEngine(), cmp, a, b, nullptr, result)) return static_cast<int32_t>(result) == 0;
  } else {
    SetScriptException("Type has no opEquals or opCmp method");
  }
  failed = true;
  return false;
}

bool ScriptArray::Less(const void* a, const void* b, bool& failed) const {
  if (!HoldsObjects()) return PrimitiveOrder(subTypeId_, a, b) < 0;
  // Empty handles sort first.
  if (!a || !b) return !a && b;
  asDWORD result = 0;
  if (asIScriptFunction* cmp = FindOperator(subType_, "opCmp", asTYPEID_INT32)) {
    if (CallScript(type_->GetEngine(), cmp, a, b, nullptr, result)) return static_cast<int32_t>(result) < 0;
  } else {
    SetScriptException("Type has no opCmp method");
  }
  failed = true;
  return false;
}

// A failed comparison ends the search with -1, the same answer as for a value not found or a start
// past the end.
int ScriptArray::Find(uint32_t startAt, const void* value) const {
  const void* wanted = Argument(value);
  bool failed = false;
  for (uint32_t i = startAt; i < size_ && !failed; ++i)
    if (Equal(Element(i), wanted, failed)) return static_cast<int>(i);
  return -1;
}

// Compares identity, not content: two equal but separate objects do not match. Primitives have no
// identity, so they are searched by value.
int ScriptArray::FindByRef(uint32_t startAt, const void* value) const {
  if (!HoldsObjects()) return Find(startAt, value);
  const void* wanted = Argument(value);
  for (uint32_t i = startAt; i < size_; ++i)
    if (Element(i) == wanted) return static_cast<int>(i);
  return -1;
}

void ScriptArray::SortRange(uint32_t startAt, uint32_t count,
                            const std::function<bool(uint32_t, uint32_t, bool&)>& before) {
  if (startAt >= size_) return;
  count = std::min(count, size_ - startAt);
  if (count < 2) return;
  // Indexes are sorted instead of elements, so the array stays unchanged while script comparisons
  // read it.
  std::vector<uint32_t> order(count);
  std::iota(order.begin(), order.end(), startAt);
  bool failed = false;
  // A failed comparison answers false from then on: the order stays consistent and the sort ends.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return !failed && before(a, b, failed); });
  // After a failure the array keeps its former order.
  if (failed) return;
  // The slots are gathered in sorted order and written back at once: an order of 2, 0, 1 puts old
  // slot 2 first. Pointers only change places, so no reference counts change.
  std::vector<uint8_t> sorted;
  sorted.reserve(count * elementSize_);
  for (uint32_t i : order)
    sorted.insert(sorted.end(), static_cast<uint8_t*>(Slot(i)), static_cast<uint8_t*>(Slot(i)) + elementSize_);
  std::memcpy(Slot(startAt), sorted.data(), sorted.size());
}

void ScriptArray::SortAsc(uint32_t startAt, uint32_t count) {
  SortRange(startAt, count, [this](uint32_t a, uint32_t b, bool& failed) { return Less(Element(a), Element(b), failed); });
}

void ScriptArray::SortDesc(uint32_t startAt, uint32_t count) {
  // The operands are swapped rather than the result negated, so equal elements still compare as
  // not less and keep their relative order.
  SortRange(startAt, count, [this](uint32_t a, uint32_t b, bool& failed) { return Less(Element(b), Element(a), failed); });
}

void ScriptArray::Sort(asIScriptFunction* less, uint32_t startAt, uint32_t count) {
  if (!less) {
    SetScriptException("Null comparison function");
    return;
  }
  // The function takes each element as a reference: the value, the handle, or the object.
  auto address = [this](uint32_t i) -> const void* {
    return HoldsObjects() && !HoldsHandles() ? Element(i) : const_cast<ScriptArray*>(this)->Slot(i);
  };
  // The callback is a free function, so no object is passed, and its bool answer means that the
  // first argument comes before the second.
  SortRange(startAt, count, [&](uint32_t a, uint32_t b, bool& failed) {
    asDWORD result = 0;
    if (!CallScript(type_->GetEngine(), less, nullptr, address(a), address(b), result)) {
      failed = true;
      return false;
    }
    return result != 0;
  });
}

// Arrays are equal when type, size and each pair of elements in order agree. A comparison that
// fails counts as unequal.
bool ScriptArray::operator==(const ScriptArray& other) const {
  if (other.type_ != type_ || other.size_ != size_) return false;
  bool failed = false;
  for (uint32_t i = 0; i < size_; ++i)
    if (!Equal(Element(i), other.Element(i), failed)) return false;
  return true;
}

void ScriptArray::Register(asIScriptEngine* engine) {
  // The type must exist before the behaviours and methods below can name it.
  engine->RegisterObjectType("array<class T>", 0, asOBJ_REF | asOBJ_TEMPLATE);
  engine->RegisterObjectBehaviour("array<T>", asBEHAVE_TEMPLATE_CALLBACK, "bool f(int&in, bool&out)",
                                  asFUNCTION(TemplateCallback), asCALL_CDECL);
  // The first parameter of each factory is the hidden array type that the engine passes for a
  // template.
  engine->RegisterObjectBehaviour("array<T>", asBEHAVE_FACTORY, "array<T>@ f(int&in)", asFUNCTION(Factory),
                                  asCALL_CDECL);
  engine->RegisterObjectBehaviour("array<T>", asBEHAVE_FACTORY, "array<T>@ f(int&in, uint length)",
                                  asFUNCTION(FactoryLength), asCALL_CDECL);
  engine->RegisterObjectBehaviour("array<T>", asBEHAVE_FACTORY, "array<T>@ f(int&in, uint length, const T &in value)",
                                  asFUNCTION(FactoryFill), asCALL_CDECL);
  // The repeat pattern gives the buffer its leading count, which the list constructor reads.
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
  engine->RegisterObjectMethod("array<T>", "void removeRange(uint start, uint count)", asFUNCTION(RemoveRangeArray),
                               asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "void insertAt(uint index, const array<T>& arr)",
                               asFUNCTION(InsertArrayAt), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "void reverse()", asFUNCTION(ReverseArray), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "int find(const T&in if_handle_then_const value) const",
                               asFUNCTION(FindArray), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "int find(uint startAt, const T&in if_handle_then_const value) const",
                               asFUNCTION(FindFromArray), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "int findByRef(const T&in if_handle_then_const value) const",
                               asFUNCTION(FindByRefArray), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "int findByRef(uint startAt, const T&in if_handle_then_const value) const",
                               asFUNCTION(FindByRefFromArray), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "bool opEquals(const array<T>&in) const", asFUNCTION(EqualsArray),
                               asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "void sortAsc()", asFUNCTION(SortAscArray), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "void sortAsc(uint startAt, uint count)", asFUNCTION(SortAscRangeArray),
                               asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "void sortDesc()", asFUNCTION(SortDescArray), asCALL_CDECL_OBJLAST);
  engine->RegisterObjectMethod("array<T>", "void sortDesc(uint startAt, uint count)", asFUNCTION(SortDescRangeArray),
                               asCALL_CDECL_OBJLAST);
  // Registered before sort, whose declaration names this function type.
  engine->RegisterFuncdef("bool array<T>::less(const T&in if_handle_then_const a, const T&in if_handle_then_const b)");
  // The default count is the largest unsigned value, which SortRange cuts down to the elements
  // that remain.
  engine->RegisterObjectMethod("array<T>", "void sort(const less &in, uint startAt = 0, uint count = uint(-1))",
                               asFUNCTION(SortByArray), asCALL_CDECL_OBJLAST);
}

}  // namespace Vyr
