#include "launcher/menu/menu_hooks.h"

OrvMenuHooks& GetOrvMenuHooks() {
  static OrvMenuHooks hooks;
  return hooks;
}

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetOrvMenuHooks(), true);
}  // namespace
