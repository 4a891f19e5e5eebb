#pragma once
// Reference counting: the base of every object, weak and strong references, and the class declaration macro.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Vyr {

class Class;
class CppClass;
class RefObj;

// Shared record of the weak references to one object; it outlives the object while weak
// references remain. While the block is on the free list its first word links to the next block.
// Loader threads take references too, so the count and the object are only touched atomically.
struct WeakBlock {
  union {
    int32_t count;
    WeakBlock* next;
  };
  RefObj* object;
};

// The weak-block free list, refilled in pools of 100 blocks. Exposed for tests and diagnostics.
namespace WeakBlockPool {
constexpr int kBlocksPerPool = 100;
WeakBlock* Take();
void Give(WeakBlock* block);
size_t PoolCount();
WeakBlock* FreeListHead();
}  // namespace WeakBlockPool

// Declares the reflection members of a registered class: its static descriptor, GetClass and
// CastTo, which casts through the class's own descriptor with `this` seen as that class.
#define VYR_DECLARE_CLASS(Cls)                                                     \
 public:                                                                           \
  static ::Vyr::CppClass* StaticClass();                                           \
  ::Vyr::Class* GetClass() const override;                                         \
  void* CastTo(const ::Vyr::Class* target) override;                               \
                                                                                   \
 private:

// Intrusively reference-counted base of every object.
class RefObj {
 public:
  static ::Vyr::CppClass* StaticClass();
  // Registers a class's reflected properties; a class that has some declares its own.
  static void RegisterProperties(CppClass*) {}
  virtual void* CastTo(const Class* target);
  virtual Class* GetClass() const;
  virtual ~RefObj();
  // Destroys the object through its virtual destructor and frees it.
  virtual void DeleteThis();

  RefObj() = default;
  RefObj(const RefObj&) = delete;
  RefObj& operator=(const RefObj&) = delete;

  void AddRef() { refCount_.fetch_add(1, std::memory_order_relaxed); }
  // The last reference (count 1, or 0 for an object nobody referenced) destroys the object; the
  // count reads -2 while it dies, so balanced AddRef/Release pairs during destruction are harmless.
  void Release() {
    int32_t previous = refCount_.fetch_sub(1, std::memory_order_acq_rel);
    if (previous == 1 || previous == 0) {
      refCount_.store(-2, std::memory_order_relaxed);
      DeleteThis();
    }
  }
  int32_t GetRefCount() const { return refCount_.load(std::memory_order_relaxed); }
  // The object's weak block with its count incremented; attaches a new block when it has none.
  WeakBlock* GetWeakBlock();
  WeakBlock* PeekWeakBlock() const { return std::atomic_ref(const_cast<WeakBlock*&>(weakBlock_)).load(); }

  static size_t RefCountOffset();

 private:
  // Read as a plain 32-bit value by the reflection layer (its "Reference count" property).
  std::atomic<int32_t> refCount_ = 0;
  WeakBlock* weakBlock_ = nullptr;
};
static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t) && std::atomic<int32_t>::is_always_lock_free);

namespace WeakBlockPool {
// Called once the weak count reached zero with the object gone: of the threads that saw both, the
// one that claims the block returns it, so it is given back exactly once.
void GiveIfUnclaimed(WeakBlock* block);
}  // namespace WeakBlockPool

class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(RefObj* object) : block_(object ? object->GetWeakBlock() : nullptr) {}  // NOLINT
  WeakRef(const WeakRef& other) : block_(nullptr) { CopyFrom(other); }
  WeakRef(WeakRef&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  ~WeakRef() { Release(); }
  WeakRef& operator=(const WeakRef& other) {
    WeakRef copy(other);
    std::swap(block_, copy.block_);
    return *this;
  }
  WeakRef& operator=(WeakRef&& other) noexcept {
    if (this != &other) {
      Release();
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }
  WeakRef& operator=(RefObj* object) {
    Assign(object);
    return *this;
  }

  void Assign(RefObj* object) {
    Release();
    block_ = object ? object->GetWeakBlock() : nullptr;
  }
  RefObj* Get() const { return block_ ? std::atomic_ref(block_->object).load() : nullptr; }
  template <class T>
  T* GetAs() const;
  bool IsAlive() const { return Get() != nullptr; }
  // Drops the block; it returns to the free list once its object is gone and nobody holds it.
  void Release() {
    if (!block_) return;
    if (std::atomic_ref(block_->count).fetch_sub(1) == 1 && std::atomic_ref(block_->object).load() == nullptr)
      WeakBlockPool::GiveIfUnclaimed(block_);
    block_ = nullptr;
  }
  void Reset() { Release(); }
  const WeakBlock* Block() const { return block_; }

 private:
  void CopyFrom(const WeakRef& other) {
    if (other.block_ && std::atomic_ref(other.block_->object).load()) {
      block_ = other.block_;
      std::atomic_ref(block_->count).fetch_add(1);
    }
  }
  WeakBlock* block_ = nullptr;
};

using WeakRefVector = std::vector<WeakRef>;

// Holds one strong reference.
template <class T>
class StrongRef {
 public:
  StrongRef() = default;
  StrongRef(T* object) : object_(object) {  // NOLINT
    if (object_) object_->AddRef();
  }
  StrongRef(const StrongRef& other) : StrongRef(other.object_) {}
  StrongRef(StrongRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~StrongRef() {
    if (object_) object_->Release();
  }
  StrongRef& operator=(T* object) {
    Set(object);
    return *this;
  }
  StrongRef& operator=(const StrongRef& other) {
    Set(other.object_);
    return *this;
  }
  StrongRef& operator=(StrongRef&& other) noexcept {
    if (this != &other) {
      T* old = object_;
      object_ = std::exchange(other.object_, nullptr);
      if (old) old->Release();
    }
    return *this;
  }
  // The new object gets its reference before the old one is released.
  void Set(T* object) {
    if (object) object->AddRef();
    T* old = object_;
    object_ = object;
    if (old) old->Release();
  }
  void Reset() { Set(nullptr); }
  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

// Holds an object whose one reference a lookup or loader handed to the caller, taking that reference
// over.
template <class T>
StrongRef<T> AdoptRef(T* object) {
  StrongRef<T> held(object);
  if (object) object->Release();
  return held;
}

}  // namespace Vyr
