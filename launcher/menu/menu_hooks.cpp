#include "launcher/menu/menu_hooks.h"

OrvMenuHooks& GetOrvMenuHooks() { return Vyr::Edges::Kept<OrvMenuHooks>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetOrvMenuHooks(), true);
}  // namespace
