#pragma once
// Edges: the calls a layer makes to parts of the program it cannot link (a layer above it, a device
// or the platform). Each edge has a name, is bound explicitly at start-up (never at static
// initialisation) and, when the program needs it, is required: calling an unbound edge logs an
// error line naming it instead of silently doing nothing, and the wiring test asks the registry
// which required edges are unbound.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace OrvEdges {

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

}  // namespace OrvEdges

// A call through a function bound at start-up.
template <class Signature>
class OrvHook;

template <class R, class... Args>
class OrvHook<R(Args...)> {
 public:
  explicit OrvHook(const char* name, OrvEdges::Need need = OrvEdges::REQUIRED) : name_(name), need_(need) {
    Enrol();
  }
  // A copy carries the binding only (a saved table): the registry lists the original edge, never a copy.
  OrvHook(const OrvHook& other) : name_(other.name_), need_(other.need_), fn_(other.fn_) {}
  OrvHook& operator=(const OrvHook& other) {
    fn_ = other.fn_;
    return *this;
  }
  ~OrvHook() { OrvEdges::Unregister(this); }

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, OrvHook>>>
  OrvHook& operator=(F&& fn) {
    fn_ = std::forward<F>(fn);
    return *this;
  }
  OrvHook& operator=(std::nullptr_t) {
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
      OrvEdges::ReportUnbound(name_);
      if constexpr (!std::is_void_v<R>) return R{};
      else return;
    }
    return fn_(std::forward<Args>(args)...);
  }

 private:
  void Enrol() {
    OrvEdges::Register(this, name_, need_,
                       [](const void* edge) { return static_cast<bool>(static_cast<const OrvHook*>(edge)->fn_); });
  }

  const char* name_;
  OrvEdges::Need need_;
  std::function<R(Args...)> fn_;
};

// An object behind an interface, bound at start-up.
template <class T>
class OrvEdgeSlot {
 public:
  explicit OrvEdgeSlot(const char* name, OrvEdges::Need need = OrvEdges::REQUIRED) : name_(name) {
    OrvEdges::Register(this, name_, need,
                       [](const void* edge) { return static_cast<const OrvEdgeSlot*>(edge)->bound_ != nullptr; });
  }
  OrvEdgeSlot(const OrvEdgeSlot&) = delete;
  OrvEdgeSlot& operator=(const OrvEdgeSlot&) = delete;
  ~OrvEdgeSlot() { OrvEdges::Unregister(this); }

  // The object stays the caller's; null unbinds.
  void Bind(T* object) { bound_ = object; }
  bool IsBound() const { return bound_ != nullptr; }
  // The bound object; unbound: the error line and null.
  T* Get() const {
    if (!bound_) OrvEdges::ReportUnbound(name_);
    return bound_;
  }

 private:
  const char* name_;
  T* bound_ = nullptr;
};

// An edge's name as a template argument: the name identifies one edge of the program.
template <size_t N>
struct OrvEdgeName {
  constexpr OrvEdgeName(const char (&text)[N]) { std::copy_n(text, N, value); }
  char value[N];
};

// The edge of that name, made on first use and kept to process end (objects destroyed at exit may
// still call through it). Its type is the accessor's return type:
//   OrvHook<void()>& Close() { return OrvKeptEdge<"screens: close">(); }
template <OrvEdgeName Name>
struct OrvKeptEdge {
  template <class Edge>
  operator Edge&() const {
    static auto* edge = new Edge(Name.value);
    return *edge;
  }
};
