#pragma once
// Edges: the calls a layer makes to parts of the program it cannot link (a layer above it, a device
// or the platform). Each edge has a name, is bound explicitly at start-up (never at static
// initialisation) and, when the program needs it, is required: calling an unbound edge logs an
// error line naming it instead of silently doing nothing, and the wiring test asks the registry
// which required edges are unbound.
//
// Edges are declared one way: as members of a table, a struct of Hooks and EdgeSlots that its layer
// reaches through one getter returning Edges::Kept<Table>(). A table is copied to save and restore
// its bindings and assigned a default-made one to unbind them all.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vyr {

namespace Edges {

enum Need : bool { OPTIONAL = false, REQUIRED = true };

// Every live edge registers itself under its own address.
void Register(const void* edge, const char* name, Need need, bool (*isBound)(const void* edge));
void Unregister(const void* edge);
// The names of the required edges that are not bound, in name order.
std::vector<std::string> UnboundRequired();
// The names of all live edges, in name order.
std::vector<std::string> Names();
// The error line of a call through an unbound edge.
void ReportUnbound(const char* name);

// The program's table of this type, made on first use and kept to process end: objects destroyed
// at exit may still call through its edges.
template <class Table>
Table& Kept() {
  static Table* table = new Table;
  return *table;
}

}  // namespace Edges

// A call through a function bound at start-up.
template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
 public:
  explicit Hook(const char* name, Edges::Need need = Edges::REQUIRED) : name_(name) {
    Edges::Register(this, name_, need,
                    [](const void* edge) { return static_cast<bool>(static_cast<const Hook*>(edge)->fn_); });
  }
  // A copy carries the binding only (a saved table): the registry lists the original edge, never a copy.
  Hook(const Hook& other) : name_(other.name_), fn_(other.fn_) {}
  Hook& operator=(const Hook& other) {
    fn_ = other.fn_;
    return *this;
  }
  ~Hook() { Edges::Unregister(this); }

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Hook>>>
  Hook& operator=(F&& fn) {
    fn_ = std::forward<F>(fn);
    return *this;
  }
  Hook& operator=(std::nullptr_t) {
    fn_ = nullptr;
    return *this;
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  const char* Name() const { return name_; }
  // The bound callable when it is an F (a plain function: F is its pointer type), else null.
  template <class F>
  const F* Target() const {
    return fn_.template target<F>();
  }

  // Unbound: the error line and a value-initialised result.
  R operator()(Args... args) const {
    if (!fn_) {
      Edges::ReportUnbound(name_);
      if constexpr (!std::is_void_v<R>) return R{};
      else return;
    }
    return fn_(std::forward<Args>(args)...);
  }

 private:
  const char* name_;
  std::function<R(Args...)> fn_;
};

// An object behind an interface, bound at start-up.
template <class T>
class EdgeSlot {
 public:
  explicit EdgeSlot(const char* name, Edges::Need need = Edges::REQUIRED) : name_(name) {
    Edges::Register(this, name_, need,
                    [](const void* edge) { return static_cast<const EdgeSlot*>(edge)->bound_ != nullptr; });
  }
  // As a hook's: a copy carries the binding only.
  EdgeSlot(const EdgeSlot& other) : name_(other.name_), bound_(other.bound_) {}
  EdgeSlot& operator=(const EdgeSlot& other) {
    bound_ = other.bound_;
    return *this;
  }
  ~EdgeSlot() { Edges::Unregister(this); }

  // The object stays the caller's; null unbinds.
  void Bind(T* object) { bound_ = object; }
  bool IsBound() const { return bound_ != nullptr; }
  // The bound object; unbound: the error line and null.
  T* Get() const {
    if (!bound_) Edges::ReportUnbound(name_);
    return bound_;
  }

 private:
  const char* name_;
  T* bound_ = nullptr;
};

}  // namespace Vyr
